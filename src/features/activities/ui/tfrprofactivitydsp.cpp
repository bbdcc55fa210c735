/*
 * Shows the activities of one profile as a filterable list with a remarks box, and hands adding
 * and editing to separate activity windows. Profile number, login and connection are fetched from
 * the hosting profile form at each use, so the tab keeps no copy of them. RefreshDataset is the
 * central path: it runs the query for the current profile, reattaches the list, then reapplies
 * columns, filter and buttons. The query is created on first use and released in DoOnDestroyFrame,
 * after the list has let go of its rows. Rights decide which add items, buttons and captions are
 * offered, and deletion checks them again for the picked row.
 */
#include "features/activities/ui/tfrprofactivitydsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitywindows.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/client/tdmlocalactivityquery.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/client/profileformhost.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/listtabwidgets.h"
#include "ui/messagepresenter.h"
#include "ui/tfmbasetransactionrecord.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One row of the column table. The constructor translates the caption and turns the field name
// into a QString when it adds the column to the list.
struct ProfActivityColumn
{
    const char *caption;
    const char *field;
    int width;
};

// The order matters: the constructor adds the columns in this sequence and TypeColumn addresses
// one of them by position. Inserting, removing or moving a row above "SUBCATEGORY" means adjusting
// TypeColumn too.
constexpr ProfActivityColumn ProfActivityColumns[] = {
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Type"), "ACTTYPE_LINKNO", 99},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Create Date"), "CREATEDATE", 208},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Create User"), "CREATEUSER", 124},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Login Name"), "USERNAME", 124},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Subject"), "SUBJECT", 304},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Priority"), "PRIORITY", 64},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Private"), "PRIVATE", 50},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Reminder/Mailer Type"), "SUBCATEGORY", 154},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Duration"), "DURATION", 64},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "To Do"), "ISTODO", 45},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Mailer ID"), "MAILERID", 184},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Link To Details"), "LINKDETAILS", 300},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Activity DateTime"), "ACTDATETIME", 208},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Completed By"), "COMPLETEAGENT", 99},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Completed Date"), "COMPLETIONDATE", 208},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Alarm Date"), "ALARMMINOFFSET", 102},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Name"), "PROFILENAME", 484},
    {QT_TRANSLATE_NOOP("TfrProfActivityDSP", "Trip Name"), "RC_TRIPNAME", 184},
};
// Zero-based position of "SUBCATEGORY" in the table above: "ACTTYPE_LINKNO" is 0, "SUBJECT" is 4,
// "PRIVATE" is 6, so "SUBCATEGORY" is 7.
constexpr int TypeColumn = 7;

// The context string has to equal the one in the QT_TRANSLATE_NOOP entries, otherwise the column
// captions are not found in the translations and stay in their source language.
QString profActivityText(const char *text)
{
    return QCoreApplication::translate("TfrProfActivityDSP", text);
}

} // namespace

TfrProfActivityDSP::TfrProfActivityDSP(QWidget *parent)
    : TfrButtonListView(parent)
{
    setObjectName(QStringLiteral("frProfActivityDSP"));
    // Activities are saved by their own windows: the profile never becomes changed here.
    SetSetRecordChangedAfterChange(false);
    for (const ProfActivityColumn &column : ProfActivityColumns)
        listview->DefinedColumns().Add(profActivityText(column.caption), QString::fromLatin1(column.field)).Width = column.width;

    MakeRecordButtons();
    btnRefresh = MakeTabButton("btnRefresh", "Refresh");
    QWidget *panel = MakeListTabPanel(this, profActivityText("Activities"), {btnAdd, btnDelete, btnModify, btnRefresh});
    mmRemarks = new QPlainTextEdit(panel);
    mmRemarks->setObjectName(QStringLiteral("mmRemarks"));
    mmRemarks->setReadOnly(true);
    // The remarks box joins the button panel only when that panel has a box layout; with another
    // layout it stays a child of the panel without a place in the layout.
    if (auto *side = qobject_cast<QBoxLayout *>(panel->layout())) {
        side->addWidget(new QLabel(profActivityText(" Remarks"), panel));
        side->addWidget(mmRemarks, 1);
    }
    // Captions are added in the order of FilterChoices because CurrentFilter uses the checked
    // button's id as an index into that same array.
    QStringList captions;
    for (const Filter choice : ActivityListTexts::FilterChoices)
        captions << ActivityListTexts::FilterCaption(choice);
    rgFilters = MakeFilterChoices(this, profActivityText("Filters"), captions, 5);

    auto *addMenu = new QMenu(this);
    miAddReminder = addMenu->addAction(profActivityText("Reminder"));
    miAddNote = addMenu->addAction(profActivityText("Note"));
    miAddMailer = addMenu->addAction(profActivityText("Mailer"));
    miAdd->setMenu(addMenu);
    // The button gets its own menu with its own three actions, apart from the pop-up menu's. Each
    // kind therefore exists twice, and updateAddItems has to switch both actions of a pair.
    auto *buttonMenu = new QMenu(btnAdd);
    miBtnAddReminder = buttonMenu->addAction(profActivityText("Reminder"));
    miBtnAddNote = buttonMenu->addAction(profActivityText("Note"));
    miBtnAddMailer = buttonMenu->addAction(profActivityText("Mailer"));
    // Add is a drop-down of the three kinds, not the list's own add.
    disconnect(btnAdd, &QPushButton::clicked, nullptr, nullptr);
    btnAdd->setMenu(buttonMenu);
    pmListView->addSeparator();
    miRefresh = pmListView->addAction(profActivityText("Refresh"));
    miRefresh->setObjectName(QStringLiteral("miRefresh"));

    // Builds the handler for one kind of activity: 0 reminder, 1 note, 2 mailer, the numbers
    // AddActivity switches on. Exceptions are caught here and shown, because they must not travel
    // out of a slot into Qt's event loop.
    const auto guarded = [this](int actType) {
        return [this, actType] {
            try {
                AddActivity(actType);
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(this, messageOf(error));
            }
        };
    };
    for (QAction *item : {miAddReminder, miBtnAddReminder})
        connect(item, &QAction::triggered, this, guarded(0));
    for (QAction *item : {miAddNote, miBtnAddNote})
        connect(item, &QAction::triggered, this, guarded(1));
    for (QAction *item : {miAddMailer, miBtnAddMailer})
        connect(item, &QAction::triggered, this, guarded(2));
    connect(btnRefresh, &QPushButton::clicked, this, &TfrProfActivityDSP::RefreshDataset);
    connect(miRefresh, &QAction::triggered, this, &TfrProfActivityDSP::RefreshDataset);
    // idClicked fires on a user's click but not on setChecked, so SetFilter calls filterClicked
    // itself.
    connect(rgFilters, &QButtonGroup::idClicked, this, [this] { filterClicked(); });
    // The pop-up menu brings the profile window forward and gives the list the focus.
    connect(pmListView, &QMenu::aboutToShow, this, [this] {
        if (TfmBaseTransactionRecord *form = profileWindow())
            form->BringFormToFront();
        listview->setFocus();
    });
}

// As a member, m_query is destroyed before the base class deletes the child widgets, so the list
// would otherwise outlive the rows it is attached to.
TfrProfActivityDSP::~TfrProfActivityDSP()
{
    // The list lets go of the activity rows before they go.
    listview->SetDataset(nullptr);
}

// Tries the owner form first, then searches upwards from the parent of the owner form, or of this
// tab when there is no owner form. The result may be null, so callers test it before use.
ProfileFormView *TfrProfActivityDSP::profileForm() const
{
    if (auto *form = dynamic_cast<ProfileFormView *>(OwnerForm()))
        return form;
    QWidget *from = OwnerForm() ? OwnerForm() : const_cast<TfrProfActivityDSP *>(this);
    return ProfileFormViewOf(from->parentWidget());
}

// Casts across from the view interface to the window class. The result is null when there is no
// profile form and also when the form is not a TfmBaseTransactionRecord.
TfmBaseTransactionRecord *TfrProfActivityDSP::profileWindow() const
{
    return dynamic_cast<TfmBaseTransactionRecord *>(profileForm());
}

// A sender that is itself a profile view counts as the owner form; the base class decides in other
// cases.
QWidget *TfrProfActivityDSP::GetOwnerForm(QWidget *sender)
{
    if (dynamic_cast<ProfileFormView *>(sender))
        return sender;
    return TfrButtonListView::GetOwnerForm(sender);
}

// Null when no profile form is found; updateAddItems treats that as having no rights.
const TLoginSecurity *TfrProfActivityDSP::login() const
{
    ProfileFormView *form = profileForm();
    return form ? form->ShownProfile().login : nullptr;
}

// Gives -1 for a new, unsaved record or when there is no profile window. Callers test for a value
// above 0 before they query or add.
qint64 TfrProfActivityDSP::profileNo() const
{
    TfmBaseTransactionRecord *form = profileWindow();
    return form && !form->IsNewRecord() ? form->RecordNo() : -1;
}

void TfrProfActivityDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrButtonListView::DoOnCreateFrame(sender);
    SetFilter(Filter::All);
}

void TfrProfActivityDSP::DoOnDestroyFrame()
{
    // The layout is kept with every column of All Activities.
    SetFilter(Filter::All);
    TfrButtonListView::DoOnDestroyFrame();
    // The rows belong to m_query, so the list is detached before the query is released. A later
    // GetDataSet would create a new query.
    listview->SetDataset(nullptr);
    m_query.reset();
}

void TfrProfActivityDSP::LoadFrameFromData()
{
    RefreshDataset();
    TfrButtonListView::LoadFrameFromData();
    // Add may depend on the loaded profile.
    UpdateAddEnabled(true);
    updateAddItems();
}

// Creates the query on first use and reuses it afterwards. Without a profile form or connection it
// returns null and tries again at the next call. The dataset lives inside m_query, so the pointer
// must not be kept beyond DoOnDestroyFrame.
DataSet *TfrProfActivityDSP::GetDataSet()
{
    if (!m_query) {
        ProfileFormView *form = profileForm();
        TDMAppServerClient *connection = form ? form->ShownProfile().connection : nullptr;
        if (!connection)
            return nullptr;
        m_query = CreateClientDM<TDMLocalActivityQuery>(connection);
    }
    return &m_query->MainCDS();
}

void TfrProfActivityDSP::RefreshDataset()
{
    DataSet *rows = GetDataSet();
    if (!rows)
        return;
    // The list follows the rows once they are read, not while the query reopens them.
    const bool wasDisabled = rows->controlsDisabled();
    // Controls are enabled again only if this call disabled them. When a caller has already
    // disabled them, wasDisabled is true and they stay disabled until that caller is done.
    if (!wasDisabled)
        rows->disableControls();
    try {
        // A saved profile is queried by its number; for a new one (profileNo is -1) the rows are
        // closed, so the list is detached below and shows nothing from an earlier profile.
        if (profileNo() > 0) {
            m_query->PrepareQuery();
            m_query->ParamByName(QStringLiteral("profileNo")).setAsLargeInt(profileNo());
            // The index is cleared before the query runs; sorting is applied again by SortCDS once
            // the new rows are attached.
            rows->setIndexName(QString());
            m_query->RunQuery();
        } else {
            rows->close();
        }
    } catch (...) {
        if (!wasDisabled)
            rows->enableControls();
        // Passed on after the controls are restored, so the caller learns of the failure; the
        // steps below are skipped.
        throw;
    }
    if (!wasDisabled)
        rows->enableControls();
    // Attached again, the list takes the new rows as opened (it let go of them while they were read).
    listview->SetDataset(nullptr);
    listview->SetDataset(rows->isActive() ? rows : nullptr);
    if (listview->AllowSort && rows->isActive())
        listview->SortCDS();
    // Columns come before the filter here for the same reason as in filterClicked.
    SetupColumns();
    RefreshFilter();
    UpdateButtons();
}

// Does nothing when the profile number is not above 0, no opener is registered, the profile has no
// open form, or that form holds no activity tab.
void TfrProfActivityDSP::RefreshOpenProfile(qint64 profileNo)
{
    ProfileOpener *profiles = ProfileOpener::Instance();
    QWidget *form = profiles && profileNo > 0 ? profiles->OpenProfileForm(profileNo) : nullptr;
    if (auto *tab = form ? form->findChild<TfrProfActivityDSP *>() : nullptr)
        tab->RefreshDataset();
}

// Offers the field to ActivityListTexts first. The base class supplies the text when there are no
// open rows, the column index is out of range, or FieldText returns false.
void TfrProfActivityDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()
        || !ActivityListTexts::FieldText(*rows, listview->QueryColFields().Items(columnIndex).FieldName(), text))
        TfrButtonListView::GetFieldText(columnIndex, text);
}

// Keeps the add items and remarks in step with the selection. The remarks are read from the
// dataset's current record, not looked up by row, so the base call comes first. ClearFrame passes
// -1 and false to empty the box.
void TfrProfActivityDSP::ItemSelected(int row, bool selected)
{
    TfrButtonListView::ItemSelected(row, selected);
    updateAddItems();
    DataSet *rows = listview->Dataset();
    const Field *remarks = rows && rows->isActive() ? rows->findField(ActivitiesTables::ActivityCols::Remarks) : nullptr;
    if (selected && row >= 0 && remarks && !rows->isEmpty())
        mmRemarks->setPlainText(remarks->asString());
    else
        mmRemarks->clear();
}

void TfrProfActivityDSP::ClearFrame()
{
    TfrButtonListView::ClearFrame();
    ItemSelected(-1, false);
}

// Enables each pair of add actions by the right for that kind. Without a login all six are
// disabled.
void TfrProfActivityDSP::updateAddItems()
{
    const TLoginSecurity *user = login();
    const std::pair<std::initializer_list<QAction *>, bool> rules[] = {
        {{miAddReminder, miBtnAddReminder}, user && user->AddReminderEnabled()},
        {{miAddNote, miBtnAddNote}, user && user->AddNoteEnabled()},
        {{miAddMailer, miBtnAddMailer}, user && user->AddMailerEnabled()},
    };
    for (const auto &[items, enabled] : rules)
        for (QAction *item : items)
            item->setEnabled(enabled);
}

void TfrProfActivityDSP::GetColumnsRegKey(QString &key)
{
    ProfileFormView *form = profileForm();
    const TKSEnvironment *environment = form ? form->ShownProfile().environment : nullptr;
    key = environment ? environment->GetPROFACTIVITYGRIDREGKEY() : QString();
}

// Translates the checked button's id into a filter. No checked button gives -1, which falls back
// to Filter::All, as does an id beyond the choices.
TfrProfActivityDSP::Filter TfrProfActivityDSP::CurrentFilter() const
{
    const int index = rgFilters ? rgFilters->checkedId() : -1;
    return index >= 0 && index < int(std::size(ActivityListTexts::FilterChoices)) ? ActivityListTexts::FilterChoices[index]
                                                                                 : Filter::All;
}

// The reverse of CurrentFilter: finds a filter's position among the choices, or -1 when it is not
// offered.
int TfrProfActivityDSP::GetFilterIndex(int code) const
{
    for (int i = 0; i < int(std::size(ActivityListTexts::FilterChoices)); ++i)
        if (int(ActivityListTexts::FilterChoices[i]) == code)
            return i;
    return -1;
}

// A filter without a button leaves the current choice checked; columns and filter are still
// reapplied for whatever is checked.
void TfrProfActivityDSP::SetFilter(Filter filter)
{
    if (QAbstractButton *button = rgFilters->button(GetFilterIndex(int(filter))))
        button->setChecked(true);
    filterClicked();
}

void TfrProfActivityDSP::filterClicked()
{
    // The columns first: the list lays them out again as the filter applies.
    SetupColumns();
    RefreshFilter();
}

void TfrProfActivityDSP::GetFilterText(QString &text)
{
    text = ActivityListTexts::FilterText(CurrentFilter());
}

void TfrProfActivityDSP::SetupColumns()
{
    ActivityListTexts::ApplyTypeColumn(CurrentFilter(), TypeColumn, listview->ExcludedColumns,
                                       listview->DefinedColumns().Items(TypeColumn).Caption);
}

void TfrProfActivityDSP::GetDefaultSortField(QString &fieldName)
{
    fieldName = QStringLiteral("ACTDATETIME");
}

// Kind of the selected activity, or -1 when nothing is selected or the field is missing or null.
// The selection is synchronised to the record before reading, because the value comes from the
// dataset's current record.
int TfrProfActivityDSP::selectedType()
{
    if (!HasSelectedRecord())
        return -1;
    SyncSelectionToRecord();
    DataSet *rows = listview->Dataset();
    const Field *type = rows ? rows->findField(ActivitiesTables::ActivityCols::ActType_LinkNo) : nullptr;
    return !type || type->isNull() ? -1 : int(type->asLargeInt());
}

// A new profile reports -1 as its number, so adding stays disabled until it has been saved.
bool TfrProfActivityDSP::CanAdd()
{
    return TfrButtonListView::CanAdd() && profileNo() > 0 && ActivityListTexts::MayAddAny(login());
}

// Read access is enough here, since the button also serves to open an activity. Someone with read
// but not write access to the kind gets true together with the changed caption. The caption is set
// on every call, even when the result is false.
bool TfrProfActivityDSP::CanModify()
{
    const int type = selectedType();
    const bool allowed = TfrButtonListView::CanModify()
                         && ActivityListTexts::HasRight(login(), type, TSecAccessType::atRead);
    SetModifyCaption(!ActivityListTexts::HasRight(login(), type, TSecAccessType::atWrite));
    return allowed;
}

// Delete access to any one kind enables the button, whatever row is selected. DoDeleteRecord then
// checks the selected activity's own kind, so a user who may delete notes but not mailers is
// refused on a mailer.
bool TfrProfActivityDSP::CanDelete()
{
    return TfrButtonListView::CanDelete() && ActivityListTexts::HasAnyRight(login(), TSecAccessType::atDelete);
}

void TfrProfActivityDSP::SetControlsReadOnly(bool)
{
    // Activities stay editable in a read-only profile window; Modify reads "Open" without write access to all kinds.
    SetModifyCaption(!ActivityListTexts::HasAllRights(login(), TSecAccessType::atWrite));
}

// Keeps the pop-up menu's add entry in step with the add button.
void TfrProfActivityDSP::SetAddEnabled(bool value)
{
    TfrButtonListView::SetAddEnabled(value);
    miAdd->setEnabled(value);
}

// Returns true after telling the user to save first, and callers then stop. With no profile window
// there is nothing to save, so the action goes ahead.
bool TfrProfActivityDSP::refusedForChanges()
{
    TfmBaseTransactionRecord *form = profileWindow();
    if (!form || !form->RecordChanged())
        return false;
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("SAVEPROFILECHANGESMSG"),
                           profActivityText("Please save changes to profile before continuing.")));
    return true;
}

// The unsaved-changes message comes first; a profile without a number then ends the call silently.
// An unknown kind throws, which the constructor's guarded handlers show as an error.
void TfrProfActivityDSP::AddActivity(int actType)
{
    if (refusedForChanges() || profileNo() <= 0)
        return;
    ActivityWindowOpener *windows = ActivityWindowOpener::Instance();
    if (!windows) {
        MessagePresenter::instance().showInformation(this, ActivityListTexts::WindowsNotAvailableText());
        return;
    }
    switch (actType) {
    case 0: windows->CreateNewReminder(profileNo(), -1, QDateTime::currentDateTime()); break;
    case 1: windows->CreateNewNote(profileNo(), -1); break;
    case 2: windows->CreateNewMailer(profileNo(), -1); break;
    default: throw Exception(QStringLiteral("ActType not supported"));
    }
}

// Returns false on every path, even after the activity was shown: the editing happens in the
// activity's own window, not in this list.
bool TfrProfActivityDSP::DoModifyRecord()
{
    if (refusedForChanges())
        return false;
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || rows->isEmpty())
        return false;
    ActivityWindowOpener *windows = ActivityWindowOpener::Instance();
    if (!windows) {
        MessagePresenter::instance().showInformation(this, ActivityListTexts::WindowsNotAvailableText());
        return false;
    }
    // An open window of the activity comes forward; otherwise it opens in the window of its kind.
    windows->ShowActivity(rows->fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt(), selectedType());
    return false;
}

bool TfrProfActivityDSP::DoDeleteRecord()
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || rows->isEmpty())
        return false;
    // This call also synchronises the selection to the record, so the activity number read further
    // down belongs to the selected row. Keep it ahead of that read.
    const int type = selectedType();
    if (!ActivityListTexts::HasRight(login(), type, TSecAccessType::atDelete)) {
        MessagePresenter::instance().showInformation(this,
                                                     profActivityText("You do not have adequate rights to delete this record."));
        return false;
    }
    // The activity the user picked: the list may be refreshed while the question is open.
    const qint64 activityNo = rows->fieldByName(ActivitiesTables::ActivityCols::ActivityNo).asLargeInt();
    if (!MessagePresenter::instance().askYesNo(this, profActivityText("Delete Activity?")))
        return false;
    try {
        // An open window of this activity is closed before the deletion, so that it does not go on
        // showing a deleted record.
        if (ActivityWindowOpener *windows = ActivityWindowOpener::Instance())
            windows->CloseActivityWindow(activityNo);
        // A registered deleter takes precedence; without one the activity is deleted through a
        // client on the profile's own connection.
        if (ActivityDeleter *deleter = ActivityDeleter::Instance()) {
            deleter->DeleteActivity(activityNo);
        } else {
            ProfileFormView *form = profileForm();
            CreateClientDM<TdmActivityClient>(form ? form->ShownProfile().connection : nullptr)->DeleteActivityNo(activityNo);
        }
    } catch (const std::exception &error) {
        // The activity may be gone all the same (a calendar entry that could not be removed): the list shows it.
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    // Runs after a failed deletion as well as a successful one. The alarm check follows the
    // refresh and is optional: an unset callback is skipped.
    RefreshDataset();
    if (checkForActiveAlarms)
        checkForActiveAlarms();
    // The list has already been refreshed above, so false is returned after a deletion too.
    return false;
}
