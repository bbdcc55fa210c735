/*
 * Runs a reminder batch for a res card: pick a batch, adjust and tick its lines, create the
 * reminders. The constructor loads the batches once into m_batches; takeBatch dates the chosen one
 * and copies it to m_work, which the editing handlers change and fillGrid redraws. Rows below the
 * reminder count match m_work.Reminders by index, and blank rows may follow them. SetRescard has
 * to come before a batch is taken, since takeBatch reads the dates it stores. btnRunClick checks
 * the ticked lines, asks its questions and creates the reminders, after which RanBatch() tells the
 * caller that a run took place.
 */
#include "features/activities/ui/tfmrembatchwizard.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/query/model/intervaltext.h"
#include "features/activities/ui/tfmbatchreminderinstance.h"
#include "features/activities/ui/tfmopenrembatch.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Holds the tick as item data apart from the cell text. A cell without this data, such as one in a
// blank line, gets no tick box.
constexpr int TickRole = Qt::UserRole + 1;
// The user-defined lookup categories of the reminder types and the reminder subjects.
constexpr qint64 ReminderTypeCategory = 20;
constexpr qint64 ReminderSubjectCategory = 30;
// Painting and hit testing both go through tickBox, so a change of size affects the two alike.
constexpr int BoxSize = 13;

// The macro only marks the captions for translation; the constructor translates them with tr().
// Their order must match the texts array in fillGrid, which is filled by position.
const char *const GridColumns[] = {
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Selected"),       QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Date of Reminder"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Start Time"),     QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Reminder Type"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Subject"),        QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Duration"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Timeless"),       QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Login Name"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Priority"),       QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Private"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Set Alarm"),      QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Alarm Time"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Completed"),      QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Completed Date"),
    QT_TRANSLATE_NOOP("TfmRemBatchWizard", "Remarks"),
};
constexpr int ColumnCount = int(std::size(GridColumns));

// Free functions have no tr() of their own, so the class name is given as context to find the same
// translations.
QString wizardText(const char *text)
{
    return QCoreApplication::translate("TfmRemBatchWizard", text);
}

QString yesNo(bool value)
{
    return value ? wizardText("Yes") : wizardText("No");
}

// IntervalToText is given a fraction of a day: 90 minutes become 90 / 24 / 60 = 0.0625.
QString minutesText(int minutes)
{
    return Intcbox::IntervalToText(double(minutes) / 24.0 / 60.0);
}

/// The square in the middle of a cell where the tick is drawn and clicked.
QRect tickBox(const QRect &cell)
{
    // Half of 13 is 6 in integer division, which leaves 6 pixels on either side of the centre. A
    // cell 56 wide starting at x 0 has its centre at 27, so the box covers x 21 to 33.
    return QRect(cell.center().x() - BoxSize / 2, cell.center().y() - BoxSize / 2, BoxSize, BoxSize);
}

/// Draws the tick box of the first column: a sunken square, with an X when ticked.
class TickDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class goes first so that the cell background and selection lie under the box.
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant tick = index.data(TickRole);
        if (index.column() != 0 || !tick.isValid())
            return;
        const QRect box = tickBox(option.rect);
        painter->save();
        painter->fillRect(box, option.palette.base());
        // Dark lines at the top and left with light ones at the bottom and right give the sunken
        // look.
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(box.topLeft(), box.topRight());
        painter->drawLine(box.topLeft(), box.bottomLeft());
        painter->setPen(option.palette.color(QPalette::Light));
        painter->drawLine(box.bottomLeft(), box.bottomRight());
        painter->drawLine(box.topRight(), box.bottomRight());
        if (tick.toBool()) {
            painter->setPen(QPen(option.palette.color(QPalette::Text), 2));
            // Three pixels off each side leave a 7 by 7 square for the X, clear of the border.
            const QRect inner = box.adjusted(3, 3, -3, -3);
            painter->drawLine(inner.topLeft(), inner.bottomRight());
            painter->drawLine(inner.topRight(), inner.bottomLeft());
        }
        painter->restore();
    }
};

} // namespace

TfmRemBatchWizard::TfmRemBatchWizard(TDMAppServerClient *connection, const TLoginSecurity *login, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_connection(connection)
    , m_login(login)
{
    setObjectName(QStringLiteral("fmRemBatchWizard"));
    setWindowTitle(tr("Batch Reminder"));
    cbBatchName = new QComboBox(this);
    cbBatchName->setObjectName(QStringLiteral("cbBatchName"));
    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setReadOnly(true);
    sReminders = new QTableWidget(2, ColumnCount, this);
    sReminders->setObjectName(QStringLiteral("sReminders"));
    QStringList captions;
    for (const char *caption : GridColumns)
        captions << tr(caption);
    sReminders->setHorizontalHeaderLabels(captions);
    sReminders->setSelectionBehavior(QAbstractItemView::SelectRows);
    sReminders->setSelectionMode(QAbstractItemView::SingleSelection);
    sReminders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sReminders->verticalHeader()->hide();
    // A view does not take ownership of its delegate, so the table is made the parent to have it
    // deleted along with it.
    sReminders->setItemDelegateForColumn(0, new TickDelegate(sReminders));
    // Mouse events of a table arrive at its viewport, so a filter on the table itself would not
    // see clicks on cells.
    sReminders->viewport()->installEventFilter(this);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnAdd = button("btnAdd", tr("Add"));
    btnMod = button("btnMod", tr("Modify"));
    btnDel = button("btnDel", tr("Delete"));
    btnUp = button("btnUp", tr("Up"));
    btnDown = button("btnDown", tr("Down"));
    btnRun = button("btnRun", tr("Create Reminders"));
    btnClose = button("btnClose", tr("Cancel"));
    ckSendToCalendar = new QCheckBox(tr("Send to E-mail Calendar after Creating Reminders"), this);
    ckSendToCalendar->setObjectName(QStringLiteral("ckSendToCalendar"));
    // Calendar e-mail needs the program's e-mail and calendar export.
    ckSendToCalendar->setChecked(false);
    ckSendToCalendar->setEnabled(ReminderCalendarMailer::Instance() != nullptr);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Batch Name"), this));
    top->addWidget(cbBatchName, 1);
    top->addWidget(new QLabel(tr("Description"), this));
    top->addWidget(edDescription, 2);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {btnAdd, btnMod, btnDel, btnUp, btnDown})
        side->addWidget(b);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(sReminders, 1);
    middle->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnRun);
    bottom->addWidget(btnClose);
    bottom->addStretch();
    bottom->addWidget(ckSendToCalendar);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addLayout(bottom);
    resize(900, 420);

    connect(btnAdd, &QPushButton::clicked, this, &TfmRemBatchWizard::btnAddClick);
    connect(btnMod, &QPushButton::clicked, this, &TfmRemBatchWizard::btnModClick);
    connect(btnDel, &QPushButton::clicked, this, &TfmRemBatchWizard::btnDelClick);
    connect(btnUp, &QPushButton::clicked, this, &TfmRemBatchWizard::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfmRemBatchWizard::btnDownClick);
    connect(btnRun, &QPushButton::clicked, this, &TfmRemBatchWizard::btnRunClick);
    connect(btnClose, &QPushButton::clicked, this, &TfmRemBatchWizard::btnCloseClick);

    // The batches, once; their names fill the box in list order.
    if (BatchReminderStore *store = BatchReminderStore::Instance())
        m_batches = store->LoadBatches();
    // The position in the box equals the index in m_batches, which lets cbBatchNameChange hand its
    // index straight to takeBatch. The batch number goes along as item data for findData.
    for (const TBatchReminderBuffer &batch : m_batches)
        cbBatchName->addItem(batch.BatchName, batch.BatchNo);
    // Adding the first item to an empty box makes it current. The choice is cleared before the
    // signal is connected, so opening the wizard takes no batch.
    cbBatchName->setCurrentIndex(-1);
    connect(cbBatchName, &QComboBox::currentIndexChanged, this, &TfmRemBatchWizard::cbBatchNameChange);
    fillGrid();
}

TfmRemBatchWizard::~TfmRemBatchWizard() = default;

// Gives an empty name when the wizard was made without a login.
QString TfmRemBatchWizard::currentLogin() const
{
    return m_login ? m_login->LoginName() : QString();
}

// The values are only stored here. The dates reach a batch when takeBatch runs, so a batch taken
// earlier keeps the old ones; the two numbers are read when the reminders are created.
void TfmRemBatchWizard::SetRescard(qint64 profileNo, qint64 rescardNo, const QString &createDate,
                                   const QString &startDate, const QString &returnDate)
{
    m_profileNo = profileNo;
    m_rescardNo = rescardNo;
    m_createDate = createDate;
    m_startDate = startDate;
    m_returnDate = returnDate;
}

// The chooser's position is used as an index into m_batches, the list it was given. Cancelling
// leaves the current batch and its edits as they are.
bool TfmRemBatchWizard::LoadBatch()
{
    TfmOpenRemBatch chooser(this);
    chooser.SetBatches(m_batches);
    if (chooser.exec() != QDialog::Accepted || m_batches.empty() || chooser.CurrentBatch() < 0)
        return false;
    ChooseBatch(chooser.CurrentBatch());
    return true;
}

void TfmRemBatchWizard::ChooseBatch(int index)
{
    takeBatch(index);
}

// Taking a batch replaces m_work, so edits made to the previous one are lost, also when the same
// batch is taken again. An index out of range, such as -1 from a cleared combo box, empties the
// wizard.
void TfmRemBatchWizard::takeBatch(int index)
{
    if (index < 0 || index >= int(m_batches.size())) {
        m_origBatch = -1;
        m_work = TBatchReminderBuffer();
        edDescription->clear();
        fillGrid();
        return;
    }
    m_origBatch = index;
    TBatchReminderBuffer &original = m_batches[std::size_t(index)];
    // The res card dates go in before PrepareBatchForRun, which dates the reminders. This changes
    // the batch in m_batches, in memory, and the working copy is made from the dated result.
    original.ResCardCreateDateStr = m_createDate;
    original.ResCardStartDateStr = m_startDate;
    original.ResCardReturnDateStr = m_returnDate;
    PrepareBatchForRun(original, Today.isValid() ? Today : QDate::currentDate());
    m_work = original;
    if (cbBatchName->currentIndex() != index) {
        // Setting the box emits currentIndexChanged at once, and cbBatchNameChange would take the
        // batch a second time. When the user changed the box, its index already matches and this
        // block is skipped.
        m_filling = true;
        cbBatchName->setCurrentIndex(cbBatchName->findData(original.BatchNo));
        m_filling = false;
    }
    edDescription->setText(m_work.Description);
    fillGrid();
    m_emailDefault = EmailCalendarDefault(m_work, m_login && !m_login->UserProfileEmail().isEmpty(),
                                          m_login ? m_login->ExportToEmailCalendar() : 0);
    // m_emailDefault keeps the computed default even where the box is disabled and therefore stays
    // unticked.
    ckSendToCalendar->setChecked(ckSendToCalendar->isEnabled() && m_emailDefault);
}

// Returning true with sendCalendar false means the run goes on without calendar mail. That happens
// when no mailer exists, when the box is unticked, and when the user continues despite an invalid
// e-mail connection.
bool TfmRemBatchWizard::calendarChecks(bool &sendCalendar)
{
    sendCalendar = false;
    ReminderCalendarMailer *mailer = ReminderCalendarMailer::Instance();
    if (!mailer || !ckSendToCalendar->isChecked())
        return true;
    const QString crlf = QStringLiteral("\r\n");
    QString reasons;
    if (!mailer->ConnectionValid(reasons))
        return MessagePresenter::instance().askYesNo(
            this, tr("Your E-mail connection settings are invalid.") + crlf + tr("Reason: ") + reasons + crlf + crlf
                      + tr("Do you wish to continue?"));
    QStringList without;
    // Looks at ticked reminders only, as the others are not created, and lists a login once
    // however many reminders it has. Testing the list first also spares a second address lookup
    // for a login already in it.
    for (const TReminderBuffer &reminder : m_work.Reminders) {
        const QString login = reminder.ResolvedLogin(currentLogin());
        if (reminder.Selected && !without.contains(login) && mailer->LoginEmail(login).isEmpty())
            without << login;
    }
    // Set before the question: a user who continues despite missing addresses still gets a
    // calendar run.
    sendCalendar = true;
    if (without.isEmpty())
        return true;
    QString question;
    // A single login is named in the sentence, for example "AGENT1 does not have ...", or
    // addressed as "You do" if it is the current one. Several logins are listed one per line.
    if (without.size() == 1)
        question = (without.front() == currentLogin() ? tr("You do") : without.front() + tr(" does"))
                   + tr(" not have an E-mail address in User Settings.");
    else
        question = tr("The following users do not have an E-mail address in User Settings.") + crlf + crlf
                   + without.join(crlf);
    return MessagePresenter::instance().askYesNo(this, question + crlf + crlf + tr("Do you wish to continue?"));
}

void TfmRemBatchWizard::cbBatchNameChange(int index)
{
    if (!m_filling)
        takeBatch(index);
}

// Clearing the flag first makes RanBatch() speak of this showing of the window and not of an
// earlier one.
void TfmRemBatchWizard::Execute()
{
    m_ranBatch = false;
    exec();
}

// Rebuilds the table from m_work and is needed after each change to the list or its order. The
// current row is read first because clearContents also drops the selection; it is set again at the
// end if that row still exists.
void TfmRemBatchWizard::fillGrid()
{
    const int current = sReminders->currentRow();
    sReminders->clearContents();
    const int count = m_work.GetReminderCount();
    // An empty batch still shows two empty lines.
    sReminders->setRowCount(qMax(2, count));
    for (int row = 0; row < count; ++row) {
        const TReminderBuffer &r = m_work.Reminders[std::size_t(row)];
        // The entries follow the order of GridColumns. Column 0 has no text since its tick is
        // drawn. The start time counts minutes from midnight, so 870 gives 2:30 PM; a timeless
        // reminder shows neither start nor duration. Any priority other than 0 or 2 reads Medium.
        const QString texts[ColumnCount] = {
            QString(),
            r.EventDateText,
            r.Timeless ? QString() : QTime(0, 0).addSecs(qint64(r.EventTimeMinutes) * 60).toString(QStringLiteral("h:mm AP")),
            r.ReminderType,
            r.Description,
            r.Timeless ? QString() : minutesText(r.DurationMinutes),
            yesNo(r.Timeless),
            r.ResolvedLogin(currentLogin()),
            r.Priority == 0 ? tr("High") : r.Priority == 2 ? tr("Low") : tr("Medium"),
            yesNo(r.Private),
            yesNo(r.SetAlarm),
            r.SetAlarm ? minutesText(r.AlarmPriorMinutes) : QString(),
            yesNo(r.Completed),
            r.Completed && r.CompletedDate.isValid() ? r.CompletedDate.toString(QLocale().dateFormat(QLocale::ShortFormat))
                                                     : QString(),
            r.Details.join(u' '),
        };
        for (int column = 0; column < ColumnCount; ++column)
            sReminders->setItem(row, column, new QTableWidgetItem(texts[column]));
        // Only rows with a reminder receive the tick data, which keeps the box off the blank
        // lines.
        sReminders->item(row, 0)->setData(TickRole, r.Selected);
    }
    if (current >= 0 && current < sReminders->rowCount())
        sReminders->setCurrentCell(current, 0);
}

// Checks against the table's rows, so a blank line can become current too; currentTemplateRow
// tells the two kinds apart.
void TfmRemBatchWizard::selectRow(int row)
{
    if (row >= 0 && row < sReminders->rowCount())
        sReminders->setCurrentCell(row, 0);
}

// Gives -1 for a blank line as well as for no current row. With one reminder the table has two
// rows, and row 1 yields -1.
int TfmRemBatchWizard::currentTemplateRow() const
{
    const int row = sReminders->currentRow();
    return row >= 0 && row < m_work.GetReminderCount() ? row : -1;
}

// Unticking needs no condition, while ticking asks OkToRun() first.
void TfmRemBatchWizard::ToggleRow(int row)
{
    if (row < 0 || row >= m_work.GetReminderCount())
        return;
    TReminderBuffer &reminder = m_work.Reminders[std::size_t(row)];
    if (reminder.Selected) {
        reminder.Selected = false;
    } else if (reminder.OkToRun()) {
        reminder.Selected = true;
    } else {
        MessagePresenter::instance().showInformation(this, tr("Cannot select Reminder without a valid Reminder Date."));
        return;
    }
    // Updating the item is enough to repaint the box. The item exists only if fillGrid has run
    // since the reminder was added to m_work.
    sReminders->item(row, 0)->setData(TickRole, reminder.Selected);
}

// A double click arrives as a press followed by a double-click event, not as two presses. On the
// tick box each of the two toggles, so two quick clicks restore the tick; elsewhere in a row the
// second opens the entry dialog. m_clickedBox carries the place of the first press over to the
// second event.
bool TfmRemBatchWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sReminders->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = sReminders->indexAt(at);
        if (event->type() == QEvent::MouseButtonPress) {
            m_clickedBox = index.isValid() && index.column() == 0
                           && tickBox(sReminders->visualRect(index)).contains(at);
            // The event is not swallowed after a press, so the table can still make the clicked
            // row current.
            if (m_clickedBox)
                ToggleRow(index.row());
        } else {
            if (m_clickedBox && index.isValid())
                ToggleRow(index.row());
            else if (index.isValid())
                QMetaObject::invokeMethod(this, &TfmRemBatchWizard::btnModClick, Qt::QueuedConnection);
            m_clickedBox = false;
            return true;
        }
    }
    return TfmKSBase::eventFilter(watched, event);
}

// Reads the names on first use and keeps them for later dialogs. Without a connection the list is
// empty.
QStringList TfmRemBatchWizard::loginNames()
{
    if (!m_loginNamesRead && m_connection) {
        // Set before the attempt, so a failed read shows its error once and is not repeated each
        // time a dialog opens.
        m_loginNamesRead = true;
        try {
            auto users = CreateClientDM<TdmSelectUserProfileClient>(m_connection);
            users->GetLoginNames(&m_loginNames, true, true, false);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    }
    return m_loginNames;
}

// Without lookup items the dialog keeps the lists it was made with.
void TfmRemBatchWizard::prepareEntry(TfmBatchReminderInstance &entry) const
{
    if (!m_lookupItems)
        return;
    // Joins the item texts with the two settings of their category, whether free text is allowed
    // and the maximum length, so the list and the category number passed must belong together.
    auto pickList = [this](const LookupList &items, qint64 category) {
        return TfmBatchReminderInstance::PickList{items.texts(), m_lookupItems->GetKSPLookupCatIsFreeFlow(category),
                                                  m_lookupItems->GetKSPLookupCatMaxLen(category)};
    };
    entry.SetLists(pickList(m_lookupItems->ReminderTypeItemList(), ReminderTypeCategory),
                   pickList(m_lookupItems->ReminderRegardingItemList(), ReminderSubjectCategory));
}

// The reminder is written only after OK, so a reference into m_work can be passed and survives a
// cancel unchanged.
bool TfmRemBatchWizard::editReminder(TReminderBuffer &reminder)
{
    TfmBatchReminderInstance entry(currentLogin(), loginNames(), this);
    prepareEntry(entry);
    entry.LoadFromReminder(reminder);
    if (entry.exec() != QDialog::Accepted)
        return false;
    entry.SaveToReminder(reminder);
    return true;
}

void TfmRemBatchWizard::btnAddClick()
{
    TReminderBuffer reminder;
    // The new reminder starts with the current login, and the dialog's fields are then saved over
    // this buffer. Nothing is loaded into the dialog, unlike in editReminder.
    reminder.LoginName = currentLogin();
    TfmBatchReminderInstance entry(currentLogin(), loginNames(), this);
    prepareEntry(entry);
    if (entry.exec() != QDialog::Accepted)
        return;
    entry.SaveToReminder(reminder);
    // A reminder that can run is ticked at once; one without a usable date stays unticked, in line
    // with the rule in ToggleRow.
    reminder.Selected = reminder.OkToRun();
    m_work.Reminders.push_back(reminder);
    fillGrid();
    selectRow(m_work.GetReminderCount() - 1);
}

void TfmRemBatchWizard::btnModClick()
{
    const int row = currentTemplateRow();
    // On a blank line, or with no current row, Modify acts as Add.
    if (row < 0) {
        btnAddClick();
        return;
    }
    if (editReminder(m_work.Reminders[std::size_t(row)]))
        fillGrid();
}

void TfmRemBatchWizard::btnDelClick()
{
    const int row = currentTemplateRow();
    if (row < 0 || !MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    m_work.Reminders.erase(m_work.Reminders.begin() + row);
    fillGrid();
    // Deleting the last of three leaves two rows, and row 1 becomes current. Deleting the second
    // of two also leaves two rows, so row 1 is chosen although it is now blank.
    selectRow(qMin(row, sReminders->rowCount() - 1));
}

void TfmRemBatchWizard::btnUpClick()
{
    const int row = currentTemplateRow();
    // Covers both the first reminder and the -1 of a blank line.
    if (row <= 0)
        return;
    m_work.MoveReminder(row, row - 1);
    fillGrid();
    selectRow(row - 1);
}

void TfmRemBatchWizard::btnDownClick()
{
    const int row = currentTemplateRow();
    if (row < 0 || row >= m_work.GetReminderCount() - 1)
        return;
    m_work.MoveReminder(row, row + 1);
    fillGrid();
    // Moves the selection along with the reminder, which fillGrid alone would leave on the old row
    // number.
    selectRow(row + 1);
}

void TfmRemBatchWizard::btnRunClick()
{
    if (m_work.Reminders.empty())
        return;
    // The date is checked again because Modify makes no such check after an edit. The first
    // offending line is selected and the run stops before anything has been created.
    for (int row = 0; row < m_work.GetReminderCount(); ++row) {
        const TReminderBuffer &reminder = m_work.Reminders[std::size_t(row)];
        if (reminder.Selected && !reminder.OkToRun()) {
            selectRow(row);
            MessagePresenter::instance().showInformation(
                this, tr("Invalid Reminder Date. Please modify reminder and provide a Reminder Date."));
            return;
        }
    }
    bool sendCalendar = false;
    // The calendar questions come before the final confirmation. A No to any of them returns with
    // the wizard still open and m_work unchanged.
    if (!calendarChecks(sendCalendar) || !MessagePresenter::instance().askYesNo(this, tr("Create reminders?")))
        return;
    QString failure;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when this block ends, also after an exception, so the
        // error message below appears with the normal cursor.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            auto activities = CreateClientDM<TdmActivityClient>(m_connection);
            if (sendCalendar)
                CreateBatchRemindersWithCalendar(*activities, m_work, m_profileNo, m_rescardNo, currentLogin(),
                                                 *ReminderCalendarMailer::Instance());
            else
                CreateBatchReminders(*activities, m_work, m_profileNo, m_rescardNo, currentLogin());
        } catch (const std::exception &error) {
            // The text is only kept here, as the message box has to wait until the wait cursor is
            // gone.
            failure = messageOf(error);
        }
    }
    // Reminders created before a failure stay; the caller's list shows them.
    m_ranBatch = true;
    if (!failure.isEmpty())
        MessagePresenter::instance().showError(this, failure);
    // The wizard closes as accepted after a failure too, so the caller should rely on RanBatch()
    // to decide whether to refresh its list.
    accept();
}

// Answering No keeps the wizard open with its edits.
void TfmRemBatchWizard::btnCloseClick()
{
    if (MessagePresenter::instance().askYesNo(this, tr("Cancel Batched Reminders?")))
        reject();
}
