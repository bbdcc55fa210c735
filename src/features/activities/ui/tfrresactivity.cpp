/*
 * Shows the activities of one res card as a filtered list with remarks and buttons beside it, and
 * starts adding, changing and deleting them. The res card window, found through the owner form,
 * supplies the connection, login, profile and res card numbers. RefreshDataSet queries the rows
 * through a data module made on first use, hands them to the list and then reapplies filter,
 * columns and buttons. Rights are looked up by activity type, both when buttons are enabled and
 * again before a delete. Editing takes place in separate activity windows or the batch wizard, and
 * unsaved res card changes block adding, modifying and batching.
 */
#include "features/activities/ui/tfrresactivity.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/client/tdmlocalactivityquery.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/activities/client/activitywindows.h"
#include "features/activities/ui/tfmrembatchwizard.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/stringfuncs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Describes one list column; the constructor copies each entry into the list's defined columns in
// table order.
struct ActivityColumn
{
    // Untranslated text: the table marks it for translation and the constructor passes it through
    // tr() when the frame is built, so the context given in the table must stay the class name.
    const char *caption;
    const char *field;
    int width;
};

// The order matters, because SubCategoryColumn addresses an entry by its position. Inserting or
// moving a row above that entry means changing the constant too.
constexpr ActivityColumn ActivityColumns[] = {
    {QT_TRANSLATE_NOOP("TfrResActivity", "Type"), "ACTTYPE_LINKNO", 64},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Activity DateTime"), "ACTDATETIME", 150},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Subject"), "SUBJECT", 304},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Priority"), "PRIORITY", 64},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Login Name"), "USERNAME", 124},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Create Date"), "CREATEDATE", 150},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Create User"), "CREATEUSER", 124},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Private"), "PRIVATE", 45},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Reminder/Mailer Type"), "SUBCATEGORY", 154},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Duration"), "DURATION", 64},
    {QT_TRANSLATE_NOOP("TfrResActivity", "To Do"), "ISTODO", 42},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Mailer ID"), "MAILERID", 184},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Link To Details"), "LINKDETAILS", 200},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Completed By"), "COMPLETEAGENT", 94},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Completed Date"), "COMPLETIONDATE", 150},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Alarm Date"), "AlarmDateTimeLocal", 150},
    {QT_TRANSLATE_NOOP("TfrResActivity", "Name"), "PROFILENAME", 200},
};
// Zero-based index of the SUBCATEGORY entry above: Type is 0, Private is 7, so Reminder/Mailer
// Type is 8. SetupColumns uses it to exclude or recaption that column.
constexpr int SubCategoryColumn = 8;

// These three values are compared with the ACTTYPE_LINKNO content of a row and passed to the
// rights check, so they have to match the stored type numbers.
constexpr int ReminderType = 0;
constexpr int NoteType = 1;
constexpr int MailerType = 2;

// Reads from the current record of the set. A missing column and a null value both give an empty
// string, so callers need no check of their own.
QString rowText(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    return !field || field->isNull() ? QString() : field->asString();
}

} // namespace

TfrResActivity::TfrResActivity(QWidget *parent)
    : TfrListView(parent)
{
    setObjectName(QStringLiteral("frResActivity"));
    // Activities are saved by their own windows: the res card never becomes changed here.
    SetSetRecordChangedAfterChange(false);
    for (const ActivityColumn &column : ActivityColumns)
        listview->DefinedColumns().Add(tr(column.caption), QString::fromLatin1(column.field)).Width = column.width;

    rgFilters = new QGroupBox(tr("Filters"), this);
    rgFilters->setObjectName(QStringLiteral("rgFilters"));
    auto *filterGrid = new QGridLayout(rgFilters);
    // The group makes the radio buttons exclusive across the grid, and each button's id is its
    // Filter value. CurrentFilter and SetFilter rely on that id to convert between button and
    // filter.
    m_filters = new QButtonGroup(this);
    int column = 0;
    for (const Filter choice : ActivityListTexts::FilterChoices) {
        auto *button = new QRadioButton(ActivityListTexts::FilterCaption(choice), rgFilters);
        filterGrid->addWidget(button, 0, column++);
        m_filters->addButton(button, int(choice));
    }
    m_filters->button(int(Filter::All))->setChecked(true);
    // idClicked reports user clicks and not setChecked, so checking the All button above does not
    // run the filter code during construction.
    connect(m_filters, &QButtonGroup::idClicked, this, [this] { rgFiltersClick(); });

    // The list's menu: Add (Reminder, Note, Mailer), Modify, Delete, Refresh, Batched Reminder.
    auto *addMenu = new QMenu(this);
    miAddReminder = addMenu->addAction(tr("Reminder"));
    miAddNote = addMenu->addAction(tr("Note"));
    miAddMailer = addMenu->addAction(tr("Mailer"));
    miAdd->setMenu(addMenu);
    miRefresh = pmListView->addAction(tr("Refresh"));
    miRefresh->setObjectName(QStringLiteral("miRefresh"));
    miBatchedReminder = pmListView->addAction(tr("Batched Reminder"));
    miBatchedReminder->setObjectName(QStringLiteral("miBatchedReminder"));

    auto *title = new QLabel(tr("Activities"), this);
    btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(tr("Add"));
    btnAdd->setPopupMode(QToolButton::InstantPopup);
    // The button has its own menu with its own three actions, separate from those in the list's
    // menu. The pairs are connected to the same slots below, and updateAddItems has to enable both
    // of each pair.
    m_addButtonMenu = new QMenu(btnAdd);
    miBtnAddReminder = m_addButtonMenu->addAction(tr("Reminder"));
    miBtnAddNote = m_addButtonMenu->addAction(tr("Note"));
    miBtnAddMailer = m_addButtonMenu->addAction(tr("Mailer"));
    btnAdd->setMenu(m_addButtonMenu);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnDelete = button("btnDelete", tr("Delete"));
    btnModify = button("btnModify", tr("Modify"));
    btnRefresh = button("btnRefresh", tr("Refresh"));
    btnBatchRem = button("btnBatchRem", tr("Batched Reminder"));
    mmRemarks = new QPlainTextEdit(this);
    mmRemarks->setObjectName(QStringLiteral("mmRemarks"));
    mmRemarks->setReadOnly(true);
    // A few lines are enough beside the buttons.
    mmRemarks->setMinimumHeight(40);
    // These start disabled because no rows or login are known yet; the SetAddEnabled,
    // SetModifyEnabled and SetDeleteEnabled overrides switch them later. Refresh is left enabled,
    // as it needs no selection.
    for (QWidget *w : {static_cast<QWidget *>(btnAdd), static_cast<QWidget *>(btnDelete),
                       static_cast<QWidget *>(btnModify), static_cast<QWidget *>(btnBatchRem)})
        w->setEnabled(false);

    auto *side = new QVBoxLayout;
    // The buttons stand close together: the tab's least height is what keeps the res card inside a 1280x800
    // screen's MDI area.
    side->setSpacing(3);
    side->addWidget(title);
    btnAdd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QWidget *w : {static_cast<QWidget *>(btnAdd), static_cast<QWidget *>(btnDelete),
                       static_cast<QWidget *>(btnModify), static_cast<QWidget *>(btnRefresh),
                       static_cast<QWidget *>(btnBatchRem)})
        side->addWidget(w);
    side->addWidget(new QLabel(tr(" Remarks"), this));
    side->addWidget(mmRemarks, 1);
    // The base class has already put the list into its layout, and it must be the first item there
    // for this rearrangement to work. takeAt passes ownership of the layout item to the caller,
    // hence the delete after its widget has moved into the new row; the widget itself survives.
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        // The list with the buttons and remarks beside it, the filters above.
        QLayoutItem *list = main->takeAt(0);
        auto *row = new QHBoxLayout;
        row->addWidget(list->widget(), 1);
        delete list;
        row->addLayout(side);
        main->addWidget(rgFilters);
        main->addLayout(row, 1);
    }

    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(btnRefresh, &QPushButton::clicked, this, &TfrResActivity::RefreshDataSet);
    connect(miRefresh, &QAction::triggered, this, &TfrResActivity::RefreshDataSet);
    connect(btnBatchRem, &QPushButton::clicked, this, &TfrResActivity::LoadBatchReminder);
    connect(miBatchedReminder, &QAction::triggered, this, &TfrResActivity::LoadBatchReminder);
    for (QAction *reminder : {miAddReminder, miBtnAddReminder})
        connect(reminder, &QAction::triggered, this, &TfrResActivity::CreateSingleReminder);
    for (QAction *note : {miAddNote, miBtnAddNote})
        connect(note, &QAction::triggered, this, &TfrResActivity::CreateSingleNote);
    for (QAction *mailer : {miAddMailer, miBtnAddMailer})
        connect(mailer, &QAction::triggered, this, &TfrResActivity::CreateSingleMailer);
}

TfrResActivity::~TfrResActivity()
{
    // The list lets go of the activity rows before they go.
    listview->SetDataset(nullptr);
}

// The base class goes first, since the refresh and the rights below reach the res card through the
// owner form. The add items are set explicitly because they depend on the login and not on a row.
void TfrResActivity::DoOnCreateFrame(QWidget *sender)
{
    TfrListView::DoOnCreateFrame(sender);
    RefreshDataSet();
    UpdateButtons();
    updateAddItems();
}

// The filter goes back to All while the rows still exist, and the data module is released last,
// after the base class has finished with the frame.
void TfrResActivity::DoOnDestroyFrame()
{
    SetFilter(Filter::All);
    TfrListView::DoOnDestroyFrame();
    m_query.reset();
}

// When the sender is itself a res card window it becomes the owner. RescardForm casts the owner
// form to that interface, and without it the frame has no connection, login or res card number.
QWidget *TfrResActivity::GetOwnerForm(QWidget *sender)
{
    if (dynamic_cast<RescardFormView *>(sender))
        return sender;
    return TfrListView::GetOwnerForm(sender);
}

RescardFormView *TfrResActivity::RescardForm() const
{
    return dynamic_cast<RescardFormView *>(OwnerForm());
}

// Gives 0 when there is no res card window or it has no res card module, which RefreshDataSet
// takes as nothing to query.
qint64 TfrResActivity::RescardNo() const
{
    RescardFormView *form = RescardForm();
    TdmRescardClient *module = form ? form->ShownRescard().rescard : nullptr;
    return module ? module->RescardNo() : 0;
}

// True means the command was recognised, not that anything was created: the called method may
// still refuse, for example over unsaved changes. False leaves an unknown command to the caller.
bool TfrResActivity::RunTabCommand(const QString &command)
{
    if (command == QLatin1String(RescardTabRegistry::CreateSingleReminder))
        CreateSingleReminder();
    else if (command == QLatin1String(RescardTabRegistry::CreateBatchedReminders))
        LoadBatchReminder();
    else
        return false;
    return true;
}

// The login belongs to the res card window and is looked up on each call instead of being kept
// here. Callers must expect null when there is no window.
const TLoginSecurity *TfrResActivity::login() const
{
    RescardFormView *form = RescardForm();
    return form ? form->ShownRescard().login : nullptr;
}

bool TfrResActivity::hasRight(int actType, int right) const
{
    return ActivityListTexts::HasRight(login(), actType, TSecAccessType(right));
}

// Creates the query module on the first call that finds a connection and keeps it for later calls.
// Until then the result is null and the next call tries again. A non-null result guarantees that
// m_query is set, which RefreshDataSet relies on.
DataSet *TfrResActivity::GetDataSet()
{
    if (!m_query) {
        RescardFormView *form = RescardForm();
        TDMAppServerClient *connection = form ? form->ShownRescard().connection : nullptr;
        if (!connection)
            return nullptr;
        m_query = CreateClientDM<TDMLocalActivityQuery>(connection);
    }
    return &m_query->MainCDS();
}

// Without a connection or with a res card number of 0 or less, it returns early and leaves the
// list as it was.
void TfrResActivity::RefreshDataSet()
{
    DataSet *rows = GetDataSet();
    if (!rows || RescardNo() <= 0)
        return;
    // Remembers whether a caller had already disabled the controls, so that this method re-enables
    // them only if it disabled them itself.
    const bool wasDisabled = rows->controlsDisabled();
    if (!wasDisabled)
        rows->disableControls();
    try {
        m_query->PrepareQuery();
        m_query->ParamByName(QStringLiteral("resCardNo")).setAsLargeInt(RescardNo());
        rows->setIndexName(QString());
        m_query->RunQuery();
    } catch (...) {
        // A failed query must not leave the controls disabled. They are restored before the error
        // goes on to the caller, and the steps after the query are skipped.
        if (!wasDisabled)
            rows->enableControls();
        throw;
    }
    if (!wasDisabled)
        rows->enableControls();
    listview->SetDataset(rows);
    LoadFrameFromData();
    RefreshFilter();
    SetupColumns();
    UpdateButtons();
}

// Two cases fall back to the base class: no active rows or a column index outside the list, and a
// field for which ActivityListTexts has no special text. The index refers to the list's query
// columns, not to the ActivityColumns table.
void TfrResActivity::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName();
    if (!ActivityListTexts::FieldText(*rows, name, text))
        TfrListView::GetFieldText(columnIndex, text);
}

void TfrResActivity::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    updateAddItems();
    DataSet *rows = GetDataSet();
    // The remarks are taken from the dataset's current record, and row is just checked for being
    // valid. Deselecting, or a set that is closed or empty, clears the box so that it does not
    // show another activity's text.
    if (selected && row >= 0 && rows && rows->isActive() && !rows->isEmpty())
        mmRemarks->setPlainText(rowText(*rows, ActivitiesTables::ActivityCols::Remarks));
    else
        mmRemarks->clear();
}

// Each kind of activity has its own add right, so one item can be disabled while the Add button
// stays enabled. With no login all of them are disabled.
void TfrResActivity::updateAddItems()
{
    const TLoginSecurity *user = login();
    const bool reminder = user && user->AddReminderEnabled();
    const bool note = user && user->AddNoteEnabled();
    const bool mailer = user && user->AddMailerEnabled();
    for (QAction *item : {miAddReminder, miBtnAddReminder})
        item->setEnabled(reminder);
    for (QAction *item : {miAddNote, miBtnAddNote})
        item->setEnabled(note);
    for (QAction *item : {miAddMailer, miBtnAddMailer})
        item->setEnabled(mailer);
}

void TfrResActivity::GetColumnsRegKey(QString &key)
{
    key = QStringLiteral("ResActivityGrid");
}

void TfrResActivity::AfterLoadColumns()
{
    TfrListView::AfterLoadColumns();
}

// checkedId is -1 when no button is checked, which counts as All.
TfrResActivity::Filter TfrResActivity::CurrentFilter() const
{
    const int id = m_filters->checkedId();
    return id < 0 ? Filter::All : Filter(id);
}

void TfrResActivity::SetFilter(Filter filter)
{
    if (QAbstractButton *button = m_filters->button(int(filter)))
        button->setChecked(true);
    // setChecked does not raise idClicked, so the click handler is called directly to bring
    // columns and filter in line with the button.
    rgFiltersClick();
}

void TfrResActivity::rgFiltersClick()
{
    SetupColumns();
    RefreshFilter();
}

void TfrResActivity::GetFilterText(QString &text)
{
    text = ActivityListTexts::FilterText(CurrentFilter());
}

// The chosen filter decides both whether the subcategory column is excluded and what its caption
// is. The list's exclusions and the column's caption are handed over to be changed in place.
void TfrResActivity::SetupColumns()
{
    ActivityListTexts::ApplyTypeColumn(m_filters ? CurrentFilter() : Filter::All, SubCategoryColumn,
                                       listview->ExcludedColumns,
                                       listview->DefinedColumns().Items(SubCategoryColumn).Caption);
}

void TfrResActivity::GetDefaultSortField(QString &fieldName)
{
    fieldName = QStringLiteral("ACTDATETIME");
}

// Gives -1 when no record is selected or the type is missing or null. The selection is first
// synchronised to the dataset, because the type is read from the current record and could
// otherwise belong to a different row.
int TfrResActivity::selectedType()
{
    if (!HasSelectedRecord())
        return -1;
    SyncSelectionToRecord();
    DataSet *rows = GetDataSet();
    const Field *type = rows ? rows->findField(ActivitiesTables::ActivityCols::ActType_LinkNo) : nullptr;
    return !type || type->isNull() ? -1 : int(type->asLargeInt());
}

// A new res card cannot take activities yet. Beyond that, one add right out of the three is
// enough, and updateAddItems narrows the menu to the permitted kinds.
bool TfrResActivity::CanAdd()
{
    RescardFormView *form = RescardForm();
    const TLoginSecurity *user = login();
    return TfrListView::CanAdd() && form && !form->RescardIsNew() && user
           && (user->AddReminderEnabled() || user->AddNoteEnabled() || user->AddMailerEnabled());
}

// Read right is enough to open an activity; without write right the caption changes to the
// read-only one. The caption is therefore updated as a side effect of this check, according to the
// selected row's type.
bool TfrResActivity::CanModify()
{
    const int type = selectedType();
    const bool allowed = TfrListView::CanModify() && hasRight(type, int(TSecAccessType::atRead));
    SetModifyCaption(!hasRight(type, int(TSecAccessType::atWrite)));
    return allowed;
}

// Delete right for one of the three types is enough to enable the button, whatever row is
// selected. DoDeleteRecord then checks the right for the type of the actual record.
bool TfrResActivity::CanDelete()
{
    return TfrListView::CanDelete()
           && (hasRight(ReminderType, int(TSecAccessType::atDelete)) || hasRight(NoteType, int(TSecAccessType::atDelete))
               || hasRight(MailerType, int(TSecAccessType::atDelete)));
}

// Here the caption is the editable one when the login may write all three types; CanModify sets it
// again for the selected row. The readOnly argument itself goes to the base class alone.
void TfrResActivity::SetControlsReadOnly(bool readOnly)
{
    TfrListView::SetControlsReadOnly(readOnly);
    const int write = int(TSecAccessType::atWrite);
    SetModifyCaption(!(hasRight(ReminderType, write) && hasRight(NoteType, write) && hasRight(MailerType, write)));
}

void TfrResActivity::SetModifyCaption(bool readOnly)
{
    TfrListView::SetModifyCaption(readOnly);
    // The base class sets the menu item's text, and copying it keeps the button and the menu
    // worded alike.
    if (btnModify)
        btnModify->setText(miModify->text());
}

void TfrResActivity::SetAddEnabled(bool value)
{
    TfrListView::SetAddEnabled(value);
    btnAdd->setEnabled(value);
    const TLoginSecurity *user = login();
    // Batched reminders need more than adding in general: the right to add reminders and a
    // registered batch store. A login that may add just notes gets the Add button but not this
    // one.
    const bool batches = value && user && user->AddReminderEnabled() && BatchReminderStore::Instance() != nullptr;
    btnBatchRem->setEnabled(batches);
    miBatchedReminder->setEnabled(batches);
}

void TfrResActivity::SetModifyEnabled(bool value)
{
    TfrListView::SetModifyEnabled(value);
    btnModify->setEnabled(value);
}

void TfrResActivity::SetDeleteEnabled(bool value)
{
    TfrListView::SetDeleteEnabled(value);
    btnDelete->setEnabled(value);
}

// CanAdd refuses a res card that is still new, so the add state is evaluated again once the
// changes have been applied.
void TfrResActivity::DoAfterApplyChanges()
{
    UpdateAddEnabled(true);
}

// True tells the caller to stop, the user having already been shown the message. With no res card
// window there is nothing unsaved and the result is false.
bool TfrResActivity::refusedForChanges(const QString &message)
{
    RescardFormView *form = RescardForm();
    if (!form || !form->RescardChanged())
        return false;
    MessagePresenter::instance().showInformation(this, message);
    return true;
}

// Returns false on every path, even after a window was opened, because the activity is edited and
// saved in that window and not in this list.
bool TfrResActivity::DoModifyRecord()
{
    if (refusedForChanges(tr("Please save changes before continuing.")))
        return false;
    DataSet *rows = GetDataSet();
    if (!rows)
        return false;
    ActivityWindowOpener *windows = ActivityWindowOpener::Instance();
    if (!windows) {
        MessagePresenter::instance().showInformation(this, ActivityListTexts::WindowsNotAvailableText());
        return false;
    }
    windows->ShowActivity(rows->fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt(), selectedType());
    return false;
}

// Asks first, then checks the right for the record's type, and returns false on every path because
// it removes the activity and reloads the list itself.
bool TfrResActivity::DoDeleteRecord()
{
    DataSet *rows = GetDataSet();
    RescardFormView *form = RescardForm();
    if (!rows || !form)
        return false;
    const RescardFormView::Shown shown = form->ShownRescard();
    const qint64 activityNo = rows->fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt();
    const int type = selectedType();
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete Activity?")))
        return false;
    if (!hasRight(type, int(TSecAccessType::atDelete))) {
        MessagePresenter::instance().showInformation(this,
                                                     tr("You do not have adequate rights to delete this record."));
        return false;
    }
    try {
        // A registered deleter takes precedence; without one, a data module made just for this
        // call deletes the activity over the res card's connection.
        if (ActivityDeleter *deleter = ActivityDeleter::Instance()) {
            deleter->DeleteActivity(activityNo);
        } else {
            auto module = CreateClientDM<TdmActivityClient>(shown.connection);
            module->DeleteActivityNo(activityNo);
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    // Runs after a failed delete too, so the list shows what is really stored once the error
    // message is closed. The alarm check follows, since a deleted reminder may have had an alarm
    // pending.
    RefreshDataSet();
    if (shown.checkForActiveAlarms)
        shown.checkForActiveAlarms();
    return false;
}

// Passes the work to the activity windows with the profile and res card numbers, and does not
// refresh the list itself. A type other than the three constants raises an exception.
void TfrResActivity::addActivity(int actType)
{
    if (refusedForChanges(tr("Please save changes before continuing.")))
        return;
    RescardFormView *form = RescardForm();
    if (!form)
        return;
    ActivityWindowOpener *windows = ActivityWindowOpener::Instance();
    if (!windows) {
        MessagePresenter::instance().showInformation(this, ActivityListTexts::WindowsNotAvailableText());
        return;
    }
    const qint64 profileNo = form->ShownRescard().profileNo;
    switch (actType) {
    case ReminderType: {
        // Today, at the quarter hour nearest to now.
        const QDateTime now = QDateTime::currentDateTime();
        // Adding 7 before the whole-number division rounds to the nearest quarter: 10:52 is 652
        // minutes, 659 / 15 gives 43, so 10:45; 10:53 gives 660 / 15 = 44, so 11:00.
        const int minutes = (now.time().hour() * 60 + now.time().minute() + 7) / 15 * 15;
        const QDateTime slot(now.date(), QTime(0, 0));
        // The minutes are added to midnight as seconds because they can reach 1440: from 23:53 on,
        // the slot becomes 00:00 of the next day, which a QTime built from hours and minutes could
        // not hold.
        windows->CreateResCardReminder(profileNo, RescardNo(), slot.addSecs(qint64(minutes) * 60));
        break;
    }
    case NoteType: windows->CreateResCardNote(profileNo, RescardNo()); break;
    case MailerType: windows->CreateNewMailer(profileNo, RescardNo()); break;
    default: throw Exception(QStringLiteral("ActType not supported"));
    }
}

void TfrResActivity::CreateSingleReminder()
{
    addActivity(ReminderType);
}

void TfrResActivity::CreateSingleNote()
{
    addActivity(NoteType);
}

void TfrResActivity::CreateSingleMailer()
{
    addActivity(MailerType);
}

// The wizard receives the lookup items and the res card's numbers and dates before LoadBatch, and
// it is not run when LoadBatch returns false.
void TfrResActivity::LoadBatchReminder()
{
    if (refusedForChanges(tr("Apply changes to Res Card before creating Batched Reminder.")))
        return;
    RescardFormView *form = RescardForm();
    if (!form)
        return;
    const RescardFormView::Shown shown = form->ShownRescard();
    TfmRemBatchWizard wizard(shown.connection, shown.login, this);
    wizard.SetLookupItems(shown.lookupItems);
    wizard.SetRescard(shown.profileNo, RescardNo(), shown.createDate, shown.startDate, shown.returnDate);
    if (!wizard.LoadBatch())
        return;
    wizard.Execute();
    // The list is reloaded according to whether a batch really ran, not according to how the
    // wizard was closed.
    if (wizard.RanBatch())
        RefreshDataSet();
}
