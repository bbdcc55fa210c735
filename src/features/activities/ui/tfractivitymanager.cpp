/*
 * Provides the activity page of the query manager: it supplies the level frames, forms, client
 * module and query buffer the base asks for, and adds the commands that act on activities. What
 * lies outside the page, such as opening windows, merging and counting alarms, is reached through
 * the callbacks in m_sources, given by SetSources or taken from the cache; an empty callback turns
 * its command off. ProcessMyLogin and UpdateResultsPopup match the menus to the login's rights.
 * Adding works on whichever manager is in front, while modifying and deleting go from a result row
 * to its activity number and type.
 */
#include "features/activities/ui/tfractivitymanager.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/activities/client/activitywindows.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/query/client/managerview.h"
#include "features/activities/client/tdmactivitymanagerclient.h"
#include "features/activities/model/actmanagerquerybuffer.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/queryviewsframes.h"
#include "features/activities/ui/tfmactqueryl2.h"
#include "features/activities/ui/tfmactqueryl3.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/activities/ui/tfractquerylevel1.h"
#include "features/query/ui/windowsources.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/waitcursorscope.h"
#include "ui/loginnamekeys.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Column names used to read a result row. The type column holds the number that AccessOfType
// understands: 0 reminder, 1 note, 2 mailer.
const QString ActivityNoField = QStringLiteral("ACTIVITYNO");
const QString ActTypeField = QStringLiteral("ACTTYPE_LINKNO");

bool isEnterKey(const QEvent *event)
{
    // The event type is tested first because the cast below is valid only for key events.
    // Key_Return is the main key and Key_Enter the one on the keypad; both count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ActivityManagerSources ActivityManagerSources::fromCache(TKSCache &cache)
{
    // Keeps a pointer to the cache's login, so the cache must outlive the users of these sources.
    // The merge, At a Glance, login name and alarm callbacks stay empty, and the commands behind
    // them remain off for such a frame.
    ActivityManagerSources sources;
    sources.login = &cache.MyLogin();
    // Open acts once a feature has installed the activity windows; without them it stays disabled.
    if (ActivityWindowOpener::Instance()) {
        // The opener is looked up again at each call instead of being captured, so a window
        // feature that has gone by then makes the call do nothing rather than use a stale pointer.
        sources.openActivity = [](qint64 activityNo, int actType) {
            if (ActivityWindowOpener *windows = ActivityWindowOpener::Instance())
                windows->ShowActivity(activityNo, actType);
        };
        sources.closeActivityForm = [](qint64 activityNo) {
            if (ActivityWindowOpener *windows = ActivityWindowOpener::Instance())
                windows->CloseActivityWindow(activityNo);
        };
    }
    return sources;
}

TfrActivityManager::TfrActivityManager(QWidget *parent) : TfrQueryManager(parent)
{
    setObjectName(QStringLiteral("frActivityManager"));

    btnAtAGlance = new QPushButton(tr("At a Glance"), bgHeader);
    btnAtAGlance->setObjectName(QStringLiteral("btnAtAGlance"));
    btnAtAGlance->setFlat(true);
    // Between Count and Columns: Columns keeps the right edge, At a Glance left of it, Count left of that.
    if (auto *header = qobject_cast<QHBoxLayout *>(bgHeader->layout()))
        header->insertWidget(header->indexOf(btnColumns), btnAtAGlance);
    // The callback is tested at the click, because the sources are normally set after the
    // constructor has run.
    connect(btnAtAGlance, &QPushButton::clicked, this, [this] {
        if (m_sources.showAtAGlance)
            m_sources.showAtAGlance();
    });

    pmAdd = new QMenu(this);
    pmAdd->setObjectName(QStringLiteral("pmAdd"));
    miAddRemAct = AddMenuItem(pmAdd, "miAddRemAct", tr("Reminder"));
    miAddNoteAct = AddMenuItem(pmAdd, "miAddNoteAct", tr("Note"));
    miAddMailerAct = AddMenuItem(pmAdd, "miAddMailerAct", tr("Mailer"));
    miAdd->setMenu(pmAdd);
    // These numbers are the activity types that AddRecord switches on, in the same numbering
    // AccessOfType uses. The loop variable is captured by value, so each item keeps its own type.
    const std::pair<QAction *, int> adds[] = {{miAddRemAct, 0}, {miAddNoteAct, 1}, {miAddMailerAct, 2}};
    for (const auto &[item, typeID] : adds)
        connect(item, &QAction::triggered, this, [this, typeID] { AddRecord(typeID, CurrentDataSet()); });
    SetTopPanelConstraints();
}

TfrActivityManager::~TfrActivityManager() = default;

QueryManagerTab TfrActivityManager::Tab(const ActivityManagerSources &sources)
{
    // A frame given no login reads its sources from the cache, when there is one.
    const bool takesSources = sources.login || !Cache();
    QueryManagerTab tab;
    // The sources are captured by value because the frame may be created long after the caller's
    // object is gone.
    tab.createFrame = [sources, takesSources](QWidget *parent) -> TfrQueryManager * {
        auto *frame = new TfrActivityManager(parent);
        if (takesSources)
            frame->SetSources(sources);
        return frame;
    };
    tab.createViews = [](QWidget *sheet) -> TfrQueryViews * { return new TfrActivityViews(sheet); };
    // The cache's own sources offer no merge.
    tab.addsToOtherManagers = takesSources && bool(sources.mergeToActivities);
    return tab;
}

void TfrActivityManager::SetSources(const ActivityManagerSources &sources)
{
    // The flag records that sources were given, so that login() can tell a deliberately empty set
    // from one not yet supplied.
    m_sources = sources;
    m_sourcesSet = true;
}

const TLoginSecurity *TfrActivityManager::login() const
{
    // Resolves the sources on the way: given ones are used as they are, otherwise the cache may
    // supply them. Methods of this class therefore ask for the login here instead of reading
    // m_sources.login. Null means nobody is known to be logged in.
    return WindowSources::FromCacheUnlessGiven(m_sources, m_sourcesSet).login;
}

QStringList TfrActivityManager::loginNames()
{
    // The result is dropped on purpose: the call lets m_sources be filled from the cache before
    // its callback is tested. After that the callback wins, then the server; without a server
    // client the list is empty.
    login();
    if (m_sources.loginNames)
        return m_sources.loginNames();
    if (!AppServerClient())
        return {};
    QStringList names;
    CreateClientDM<TdmSelectUserProfileClient>(AppServerClient())->GetLoginNames(&names, false, false, false);
    return names;
}

// --- what the query manager asks ------------------------------------------------------------

void TfrActivityManager::Translate()
{
    LoadTranslations(QStringLiteral("frActivityManager"));
    TfrQueryManager::Translate();
}

void TfrActivityManager::InitControls()
{
    TfrQueryManager::InitControls();
    const ViewsTitleColors colors = TfrActivityViews::TitleColors();
    SetHeaderGradient(colors.gradientStart, colors.gradientEnd);
    // With a blur radius of 0 and an offset of 1,1 the shadow is a sharp copy of the caption one
    // pixel to the right and down. The label takes ownership of the effect in setGraphicsEffect.
    auto *shadow = new QGraphicsDropShadowEffect(lblHeader);
    shadow->setColor(colors.shadow);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    lblHeader->setGraphicsEffect(shadow);
    gResults->setStyleSheet(QStringLiteral("QTableView { background: #F6F6CF; }"));
}

void TfrActivityManager::ProcessMyLogin()
{
    TfrQueryManager::ProcessMyLogin();
    // Comes before the reads of m_sources below, since asking for the login may fill the sources
    // from the cache.
    const TLoginSecurity *user = login();
    // The items show whatever the rights; they act once the merge-to-activities dialog is there.
    const bool merge = bool(m_sources.mergeToActivities);
    // Pairs each item with the right it needs; without a login all three are false. An item is
    // enabled only if the merge callback exists too, so a user with the note right alone gets Note
    // enabled, and through it the Add menu.
    const std::pair<QAction *, bool> rights[] = {
        {miAddRemAct, user && user->MergeToReminderEnabled()},
        {miAddNoteAct, user && user->MergeToNoteEnabled()},
        {miAddMailerAct, user && user->MergeToMailerEnabled()},
    };
    bool any = false;
    for (const auto &[item, enabled] : rights) {
        item->setEnabled(enabled && merge);
        any = any || (enabled && merge);
    }
    // The menu too: a menu re-enabled with its window would enable its item again.
    pmAdd->setEnabled(any);
    miAdd->setEnabled(any);
    btnAtAGlance->setEnabled(bool(m_sources.showAtAGlance));
}

void TfrActivityManager::SetQueryControlsEnabled(bool enabled)
{
    TfrQueryManager::SetQueryControlsEnabled(enabled);
    // Applied after the base so that re-enabling the controls does not switch on a button that has
    // no callback behind it.
    btnAtAGlance->setEnabled(enabled && bool(m_sources.showAtAGlance));
}

void TfrActivityManager::CloseRecordForm(qint64 recordNo)
{
    // DeleteRecord calls this before it deletes, so an open window does not go on showing an
    // activity that no longer exists. Without a callback nothing is closed.
    if (m_sources.closeActivityForm)
        m_sources.closeActivityForm(recordNo);
}

QString TfrActivityManager::GetColumnsRegPath()
{
    // The keys are listed in level order, one for each of the three query levels, so that the
    // levels keep separate column settings.
    return LevelColumnsRegPath({&TKSEnvironment::GetACTMANCOL1REGKEY, &TKSEnvironment::GetACTMANCOL2REGKEY,
                                &TKSEnvironment::GetACTMANCOL3REGKEY});
}

void TfrActivityManager::InitManagerDM(TdmManagerClient &dm)
{
    // The cast below holds because CreateManagerDM creates this very type; a change there has to
    // be matched here. With no login, SetLogin is not called.
    TfrQueryManager::InitManagerDM(dm);
    // The filters are built for the login the frame was given, as its level-2 and level-3 forms build theirs.
    if (const TLoginSecurity *user = login())
        static_cast<TdmActivityManagerClient &>(dm).SetLogin(QueryManagerLoginOf(user));
}

TfrBaseFilterLevel1 *TfrActivityManager::CreateQueryFrameLevel1()
{
    // The names are handed over as a function, so the server is asked when the frame wants them
    // and not while it is being built. The function captures this manager, which must outlive the
    // frame.
    return new TfrActQueryLevel1(login(), [this] { return loginNames(); });
}

TfmBaseQueryL2 *TfrActivityManager::CreateQueryFormLevel2()
{
    return new TfmActQueryL2(this, login());
}

TfmBaseQueryL3 *TfrActivityManager::CreateQueryFormLevel3()
{
    return new TfmActQueryL3(this, login());
}

std::unique_ptr<TdmManagerClient> TfrActivityManager::CreateManagerDM()
{
    return CreateClientDM<TdmActivityManagerClient>(AppServerClient());
}

std::unique_ptr<TManagerQueryBuffer> TfrActivityManager::CreateQueryBuffer()
{
    return std::make_unique<TActManagerQueryL3Buffer>(QueryManagerLoginOf(login()));
}

TTabLevel TfrActivityManager::TabLevelOfDialogID(int dialogID)
{
    // Maps dialog numbers to levels, for example 1002 to level 2. Other numbers go to the base.
    switch (dialogID) {
    case 1001:
        return ptLevel1;
    case 1002:
        return ptLevel2;
    case 1003:
        return ptLevel3;
    default:
        return TfrQueryManager::TabLevelOfDialogID(dialogID);
    }
}

bool TfrActivityManager::CanSortByColumn(int column)
{
    // A column that is not in the list, or a missing list, gives index -1 and counts as not
    // sortable.
    TColList *columns = ColumnList();
    const int index = columns ? columns->GetIndexOfID(column) : -1;
    if (index < 0)
        return false;
    // Table and field must both match, in either case of letters: ACTIVITY.REMARKS is refused,
    // while a REMARKS column of another table can be sorted.
    const TColItem *item = columns->GetColItems(index);
    // A memo cannot be ordered by.
    return !(item->TableName.compare(QLatin1String("ACTIVITY"), Qt::CaseInsensitive) == 0
             && item->FieldName.compare(QLatin1String("REMARKS"), Qt::CaseInsensitive) == 0);
}

void TfrActivityManager::LinkQueryFrameLevel1()
{
    // The cast relies on CreateQueryFrameLevel1 having made the frame. Without a frame nothing is
    // linked and m_level1 is left as it was.
    auto *frame = static_cast<TfrActQueryLevel1 *>(QueryFrameLevel1());
    if (!frame)
        return;
    connect(frame->btnResetFilters, &QPushButton::clicked, this, [this] { OnLevel1ResetClick(); });
    connect(frame->btnActionRefresh, &QPushButton::clicked, this, [this] { OnLevel1FindClick(); });
    connect(frame->edActionUserName, &QComboBox::editTextChanged, this,
            [this, frame] { OnLevel1QuickQueryChange(frame->edActionUserName); });
    connect(frame->cbActSelect, &QComboBox::currentIndexChanged, this,
            [this, frame] { OnLevel1QuickQueryChange(frame->cbActSelect); });
    // The date fields are line edits and report Enter through returnPressed. The two combo boxes
    // are served by eventFilter instead, which also has to see the keys typed into the login name.
    for (TVlDateEdit *date : {frame->deActFromDate, frame->deActToDate}) {
        connect(date, &QLineEdit::textChanged, this, [this, date] { OnLevel1QuickQueryChange(date); });
        connect(date, &QLineEdit::returnPressed, this, [this] { HandleResultsEnterKey(); });
    }
    // Set before the filters are installed, because eventFilter compares the watched object with
    // the members of this frame.
    m_level1 = frame;
    // The filter sits on the inner line edit, since that is the widget that receives the typing in
    // an editable combo.
    frame->edActionUserName->lineEdit()->installEventFilter(this);
    frame->cbActSelect->installEventFilter(this);
}

bool TfrActivityManager::eventFilter(QObject *watched, QEvent *event)
{
    TfrActQueryLevel1 *frame = m_level1;
    if (frame && event->type() == QEvent::KeyPress
        && (watched == frame->edActionUserName->lineEdit() || watched == frame->cbActSelect)) {
        // Enter starts the same action as in the date fields. Returning true ends the handling
        // here, so the combo does not react to the key as well.
        if (isEnterKey(event)) {
            HandleResultsEnterKey();
            return true;
        }
        auto *key = static_cast<QKeyEvent *>(event);
        // Login names take keys through LoginNameKeyFilter. If it gives 'A' for a typed 'a', the
        // 'A' is inserted and the original press is swallowed, otherwise both would appear. An
        // unchanged character goes on to normal handling, as do keys without text, such as the
        // arrows.
        if (watched == frame->edActionUserName->lineEdit() && !key->text().isEmpty()) {
            const QChar typed = key->text().at(0);
            const QChar filtered = LoginNameKeyFilter(typed);
            if (filtered != typed) {
                frame->edActionUserName->lineEdit()->insert(QString(filtered));
                return true;
            }
        }
    }
    return TfrQueryManager::eventFilter(watched, event);
}

// --- rights and the result popup ------------------------------------------------------------------

TSecAccessTypes TfrActivityManager::AccessOfType(int actType) const
{
    // No login or an unknown type gives an empty set of rights. The -1 that currentActivityType
    // returns for a missing type ends up there too, so such a row can be neither modified nor
    // deleted.
    const TLoginSecurity *user = login();
    if (!user)
        return {};
    switch (actType) {
    case 0:
        return user->ReminderAccess();
    case 1:
        return user->NoteAccess();
    case 2:
        return user->MailerAccess();
    default:
        return {};
    }
}

int TfrActivityManager::currentActivityType() const
{
    // Reads the type of the current row. A grid with no data set, a closed or empty one, a result
    // without the type column and a null value all give -1.
    DataSet *rows = gResults->DataSource();
    const Field *type = rows && rows->isActive() && !rows->isEmpty() ? rows->findField(ActTypeField) : nullptr;
    return type && !type->isNull() ? type->asInteger() : -1;
}

void TfrActivityManager::UpdateResultsPopup()
{
    // The base prepares the popup first, and the lines below then override the items that depend
    // on the row's type. In a mixed result the same user may see Modify on a note and Open on a
    // mailer.
    TfrQueryManager::UpdateResultsPopup();
    const bool hasRows = ResultHasRows();
    const TSecAccessTypes access = hasRows ? AccessOfType(currentActivityType()) : TSecAccessTypes();
    miDelete->setEnabled(hasRows && access.testFlag(TSecAccessType::atDelete));
    miModify->setText(access.testFlag(TSecAccessType::atWrite)
                          ? LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify"))
                          : LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")));
    // Shown always; it acts once the activity windows are there.
    miModify->setEnabled(hasRows && bool(m_sources.openActivity));
}

// --- adding, opening, deleting ----------------------------------------------------------------------

void TfrActivityManager::AddRecord(int typeID, DataSet *dataset)
{
    Q_UNUSED(dataset);
    // The records to merge come from the manager in front, which need not be this one. A front
    // frame that is no query manager, or no frame at all, raises an exception; the latter is
    // worded with mNone.
    auto *front = qobject_cast<TfrQueryManager *>(CurrentManagerFrame());
    if (!front) {
        TfrManager *other = CurrentManagerFrame();
        throw Exception(ManagerView::ManagerCaption(other ? other->Manager() : TManager::mNone)
                        + tr(" cannot add activities."));
    }
    DataSet *result = front->CurrentDataSet();
    if (!result || !result->isActive() || result->isEmpty()) {
        MessagePresenter::instance().showInformation(
            this, ManagerView::ManagerCaption(front->Manager()) + u' '
                      + LookupString(QStringLiteral("NOOPENQRYFORMERGE"),
                                     tr("has no active query. You must first run a query that return record "
                                        "results.")));
        return;
    }
    // Counts before the request is filled, so that curCount below describes the present result.
    front->RunCount();
    MergeToActivityRequest request;
    switch (typeID) {
    case 0:
        request.kind = MergeToActivityRequest::Kind::Reminder;
        break;
    case 1:
        request.kind = MergeToActivityRequest::Kind::Note;
        break;
    case 2:
        request.kind = MergeToActivityRequest::Kind::Mailer;
        break;
    default:
        throw Exception(QStringLiteral("ActivityType not supported"));
    }
    // Without a merge callback the command ends quietly, but an unsupported type has already
    // raised its exception above.
    if (!m_sources.mergeToActivities)
        return;
    // The request holds pointers to the front frame and its grid, so it is meant for use while
    // that frame exists.
    request.frame = front;
    request.manager = front->Manager();
    request.grid = front->gResults;
    request.curCount = front->CurrentDataSetCount();
    // Lets the receiver run the query again and learn the new count. The front frame is looked up
    // anew, since another may have come forward meanwhile. Managers other than profile, activity
    // and rescard yield no count. If the level 2 query leaves no active result, the view is
    // refreshed before counting.
    request.rerun = [this]() -> std::optional<qint64> {
        auto *again = qobject_cast<TfrQueryManager *>(CurrentManagerFrame());
        if (!again) {
            TfrManager *other = CurrentManagerFrame();
            throw Exception(ManagerView::ManagerCaption(other ? other->Manager() : TManager::mNone)
                            + tr(" cannot add activities."));
        }
        const TManager manager = again->Manager();
        if (manager != TManager::mProfile && manager != TManager::mActivity && manager != TManager::mResCard)
            return std::nullopt;
        again->RunLevel2Query();
        if (DataSet *rows = again->CurrentDataSet(); !rows || !rows->isActive())
            again->RefreshView();
        again->RunCount();
        return again->CurrentDataSetCount();
    };
    m_sources.mergeToActivities(request);
}

void TfrActivityManager::ModifyRecord(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return;
    FQueuedOpenedSelected = false;
    TdmManagerClient &dm = GetManagerDM();
    // The manager's own three results are read by ACTIVITYNO. Another data set is too if it has
    // that field; otherwise its key is expected in ACTIVITY_LINKNO, and fieldByName is asked for
    // that one.
    const bool managerResult = dataset == &dm.dsLevel1() || dataset == &dm.dsLevel2() || dataset == &dm.dsLevel3();
    const QString keyField =
        managerResult || dataset->findField(ActivityNoField) ? ActivityNoField : QStringLiteral("ACTIVITY_LINKNO");
    const qint64 activityNo = dataset->fieldByName(keyField).asLargeInt();
    // The type is optional here: a data set without it, or with a null in it, passes -1 to the
    // opener.
    const Field *type = dataset->findField(ActTypeField);
    if (m_sources.openActivity)
        m_sources.openActivity(activityNo, type && !type->isNull() ? type->asInteger() : -1);
}

QList<int> TfrActivityManager::markedRows() const
{
    // The selection model lists rows in the order of its selection ranges, so they are sorted into
    // grid order. Marking rows 7, 2 and 5 gives 2, 5, 7.
    QList<int> rows;
    for (const QModelIndex &index : gResults->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrActivityManager::DeleteRecord()
{
    if (!ResultHasRows())
        return;
    DataSet *rows = gResults->DataSource();
    if (gResults->isVisible() && gResults->focusPolicy() != Qt::NoFocus)
        gResults->setFocus();
    // With nothing marked, the current row is taken, so the command also works on a row that
    // merely has the cursor. The marks are then copied, as the loop below removes them one by one.
    SelectCurrentRowIfNone();
    const QList<int> marked = markedRows();
    const int count = int(marked.size());
    if (count == 0)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    const QString question = count == 1 ? tr("Delete %1 Activity?") : tr("Delete %1 Activities?");
    if (!messages.askYesNo(this, FormatTabArgs(question, QString::number(count))))
        return;

    // Created once for the whole run; the loop uses it when no program-wide deleter is installed.
    std::unique_ptr<TdmActivityClient> module = CreateClientDM<TdmActivityClient>(AppServerClient());
    DataSet *counted = CurrentDataSet();
    // Values are read by row number through these two fields. The numbers were collected before
    // the loop, so it depends on rows keeping their positions while MarkRecordDeleted works on
    // them.
    const Field &key = rows->fieldByName(ActivityNoField);
    const Field &type = rows->fieldByName(ActTypeField);
    QItemSelectionModel *selection = gResults->selectionModel();
    int deleted = 0;
    bool cancelled = false;
    // Every marked row is visited once, in grid order, whatever happens to the marks meanwhile.
    for (const int row : marked) {
        const QVariant typeValue = rows->valueAt(row, type);
        const int actType = typeValue.isNull() ? -1 : typeValue.toInt();
        // Rights are checked row by row because the types may be mixed. OK skips this record and
        // goes on; Cancel ends the loop, and records deleted up to then stay deleted.
        if (!AccessOfType(actType).testFlag(TSecAccessType::atDelete)) {
            if (!messages.askOkCancel(this, tr("You do not have adequate rights to delete this record."))) {
                cancelled = true;
                break;
            }
            continue;
        }
        const qint64 activityNo = rows->valueAt(row, key).toLongLong();
        // The window is closed and the mark removed before the deletion, so what remains marked
        // afterwards are the rows that were skipped or not reached.
        CloseRecordForm(activityNo);
        selection->select(gResults->model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        {
            WaitCursorScope wait;
            // The program's deleter also cancels the calendar entry of an e-mailed reminder.
            if (ActivityDeleter *deleter = ActivityDeleter::Instance())
                deleter->DeleteActivity(activityNo);
            else
                module->DeleteActivityNo(activityNo);
        }
        // Reached only if the deletion raised no exception, so a record that could not be deleted
        // is not shown as gone. The wait cursor has ended by now and does not cover the next
        // question.
        MarkRecordDeleted(ActivityNoField, activityNo);
        // Keeps the tag of the data set in step with the deletions. A tag that is zero or negative
        // is left alone.
        if (counted && counted->tag() > 0)
            counted->setTag(counted->tag() - 1);
        ++deleted;
    }
    if (cancelled)
        messages.showInformation(this, tr("Canceled by user"));
    // A single record deleted as asked needs no summary. With three marked and one refused,
    // deleted is 2 and count is 3, and the text reads "2 of 3 Activities were deleted."; the tab
    // separates the two arguments.
    if (deleted > 0 && (count > 1 || deleted != count)) {
        UpdateCountDisplay();
        messages.showInformation(this, FormatTabArgs(tr("%1 of %2 Activities were deleted."),
                                                     QString::number(deleted) + u'\t' + QString::number(count)));
    }
    // Runs after a cancelled loop as well, because reminders deleted before the cancel may have
    // had alarms due.
    if (m_sources.checkForActiveAlarms)
        m_sources.checkForActiveAlarms();
}
