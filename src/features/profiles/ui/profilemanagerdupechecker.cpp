// The profile manager's "Dupe Checker" tab: its page, the duplicate search, the groups in the grid, masters and merging.

#include "features/profiles/ui/profilemanagerdupechecker.h"

#include "features/profiles/ui/tfrprofilemanager.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/bookmark.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/profiles/ui/dupecheckdialogs.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/waitcursorscope.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace profilemanagerdupe {

// Both names address columns of the duplicates dataset. The rights checks use them through
// fieldByName, while the painter caches their column indexes.
const QString DupeProfileNoField = QStringLiteral("PROFILENO");
const QString DupeGroupNoField = QStringLiteral("GroupNo");

/// Disables a dataset's controls for a scope, only when they were enabled.
class DupeControlsOff
{
public:
    // Whether controls were still enabled is recorded before anything is changed. In nested scopes
    // over one dataset, only the outermost disables and later enables; an inner one finds them
    // already off and does nothing.
    explicit DupeControlsOff(DataSet &set) : m_set(set), m_disabled(!set.controlsDisabled())
    {
        if (m_disabled)
            m_set.disableControls();
    }
    ~DupeControlsOff()
    {
        if (m_disabled)
            m_set.enableControls();
    }
    // A copy would carry the same m_disabled flag and enable the controls a second time, so
    // copying is ruled out.
    DupeControlsOff(const DupeControlsOff &) = delete;
    DupeControlsOff &operator=(const DupeControlsOff &) = delete;

private:
    // Held by reference, so the dataset must outlive the scope object.
    DataSet &m_set;
    bool m_disabled;
};

QPushButton *dupeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The active test comes first, so isEmpty() is not asked of a closed dataset.
bool dupeRowsIn(const DataSet &set)
{
    return set.isActive() && !set.isEmpty();
}

// Turns a tab level into the number the options dialog takes: ptLevel2 gives 2, while ptNone and
// every other value outside the three levels give 0.
int dupeLevelNumber(TTabLevel level)
{
    switch (level) {
    case ptLevel1:
        return 1;
    case ptLevel2:
        return 2;
    case ptLevel3:
        return 3;
    default:
        return 0;
    }
}

QString noRightsToInactivate()
{
    return QObject::tr("You do not have adequate rights.  Cannot set profile status to inactive.");
}

} // namespace profilemanagerdupe

using namespace profilemanagerdupe;

// --- the tab ----------------------------------------------------------------------------------

ProfileManagerDupeChecker::~ProfileManagerDupeChecker() = default;

// Builds the page and wires its buttons without needing the duplicate-check module. The handlers
// test for that module themselves, so the order of this call and setUpDupeCheck matters only for
// the page, which must exist before it is added as a tab.
void ProfileManagerDupeChecker::buildDupeCheckTab()
{
    // The page joins the filter tabs only for a m_f.login that may use it (setUpDupeCheck); till then the frame owns it.
    tsDupeCheck = new QWidget;
    tsDupeCheck->setObjectName(QStringLiteral("tsDupeCheck"));
    auto *layout = new QHBoxLayout(tsDupeCheck);
    gbDupeCheck = new QGroupBox(TfrProfileManager::tr("Filters"), tsDupeCheck);
    gbDupeCheck->setObjectName(QStringLiteral("gbDupeCheck"));
    auto *box = new QVBoxLayout(gbDupeCheck);
    mmDupe = new QPlainTextEdit(gbDupeCheck);
    mmDupe->setObjectName(QStringLiteral("mmDupe"));
    mmDupe->setReadOnly(true);
    mmDupe->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmDupe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmDupe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->addWidget(mmDupe);
    layout->addWidget(gbDupeCheck, 1);

    pnlButtonsDC = new QWidget(tsDupeCheck);
    pnlButtonsDC->setObjectName(QStringLiteral("pnlButtonsDC"));
    auto *buttons = new QGridLayout(pnlButtonsDC);
    btnDupeFilter = dupeButton("btnDupeFilter", TfrProfileManager::tr("Filter"), pnlButtonsDC);
    btnDupeRefresh = dupeButton("btnDupeRefresh", TfrProfileManager::tr("Refresh"), pnlButtonsDC);
    btnDupeReset = dupeButton("btnDupeReset", TfrProfileManager::tr("Reset"), pnlButtonsDC);
    btnDupeSetAsMaster = dupeButton("btnDupeSetAsMaster", TfrProfileManager::tr("Set as Master"), pnlButtonsDC);
    btnDupeMerge = dupeButton("btnDupeMerge", TfrProfileManager::tr("Merge"), pnlButtonsDC);
    btnDupeMergeAll = dupeButton("btnDupeMergeAll", TfrProfileManager::tr("Merge All"), pnlButtonsDC);
    btnDupeAutoSetMasters = dupeButton("btnDupeAutoSetMasters", TfrProfileManager::tr("Auto Set Masters"), pnlButtonsDC);
    buttons->addWidget(btnDupeFilter, 0, 0);
    buttons->addWidget(btnDupeRefresh, 1, 0);
    buttons->addWidget(btnDupeReset, 2, 0);
    buttons->addWidget(btnDupeSetAsMaster, 0, 1);
    buttons->addWidget(btnDupeAutoSetMasters, 1, 1);
    buttons->addWidget(btnDupeMerge, 2, 1);
    buttons->addWidget(btnDupeMergeAll, 3, 1);
    buttons->setRowStretch(4, 1);
    layout->addWidget(pnlButtonsDC);
    // The four buttons that work on found groups start disabled, and a successful search enables
    // them. Filter, Refresh and Reset are not part of that set and stay usable.
    setDupeButtonsEnabled(false);

    // Filter and Refresh share one path: true asks for the dialog to be shown, false for a run
    // without it. The frame is the context object, so these connections end when it is destroyed.
    QObject::connect(btnDupeFilter, &QPushButton::clicked, &m_f, [this] { RunDupeCheckFilterDlgForDataset(true, ptNone); });
    QObject::connect(btnDupeRefresh, &QPushButton::clicked, &m_f, [this] { RunDupeCheckFilterDlgForDataset(false, ptNone); });
    QObject::connect(btnDupeReset, &QPushButton::clicked, &m_f, [this] { ResetDupeCheck(); });
    QObject::connect(btnDupeSetAsMaster, &QPushButton::clicked, &m_f, [this] { SetDupeMaster(); });
    QObject::connect(btnDupeMerge, &QPushButton::clicked, &m_f, [this] { MergeDupeGroup(); });
    QObject::connect(btnDupeMergeAll, &QPushButton::clicked, &m_f, [this] { MergeAllDupeGroups(); });
    QObject::connect(btnDupeAutoSetMasters, &QPushButton::clicked, &m_f, [this] { AutoSetDupeMasters(); });
    // The menu action passes the level of the page in view, so starting from the level 3 tab hands
    // 3 to the dialog as its default, where the Filter button hands 0.
    QObject::connect(m_f.miDupeCheck, &QAction::triggered, &m_f,
                     [this] { RunDupeCheckFilterDlgForDataset(true, m_f.ActivePageTabLevel()); });
}

// Runs its setup once, since an existing module makes it return early. With no login, or one for
// which the checker is disabled, the module stays null and the search, master and merge commands
// return without acting.
void ProfileManagerDupeChecker::setUpDupeCheck()
{
    const TLoginSecurity *user = m_f.login();
    if (!user || user->DisableDupeChecker() || dmCheckProfileDupe)
        return;
    dmCheckProfileDupe = CreateClientDM<TdmProfileDupeCheckClient>(m_f.AppServerClient());
    // The callback reads the source each time it is called, not at setup, and yields an empty
    // string when none is installed.
    dmCheckProfileDupe->SetPseudoCityListSource([this] {
        return m_f.m_sources.profileSyncPCCs ? m_f.m_sources.profileSyncPCCs() : QString();
    });
    // Recognises a level by the address of its dataset, not by its contents. A dataset that is
    // none of the three keeps the default level and gets no streams, though its SQL is still asked
    // for.
    dmCheckProfileDupe->SetScopeOfDataset([this](const DataSet &set) {
        TDupeSearchScope scope;
        TdmManagerClient &dm = m_f.GetManagerDM();
        if (&set == &dm.dsLevel1()) {
            scope.Level = 1;
            // A null stream pointer adds nothing. Levels 1 and 2 contribute at most one stream,
            // while level 3 supplies a whole list.
            if (QByteArray *stream = dm.FilesLevel1())
                scope.Streams << *stream;
        } else if (&set == &dm.dsLevel2()) {
            scope.Level = 2;
            if (QByteArray *stream = dm.FilesLevel2())
                scope.Streams << *stream;
        } else if (&set == &dm.dsLevel3()) {
            scope.Level = 3;
            if (QList<QByteArray> *streams = dm.FilesLevel3())
                scope.Streams = *streams;
        }
        try {
            scope.SQL = dm.GetSQL(set);
        } catch (const std::exception &) {
            // Off the in-process path the statement stays on the server: the level and streams name the set.
        }
        return scope;
    });
    m_f.pcFilterLevels->addTab(tsDupeCheck, TfrProfileManager::tr("Dupe Checker"));
}

// Creates the parameters on first use and returns a reference, so assigning to the result replaces
// the stored search settings.
TDupeCheckParams &ProfileManagerDupeChecker::DupeParams()
{
    if (!FDupeParams)
        FDupeParams = std::make_unique<TDupeCheckParams>();
    return *FDupeParams;
}

// Prefers the option stream kept by the module and falls back to the member when the module is
// absent or has none. The result is a reference, so writing to it updates whichever one was
// chosen.
QByteArray &ProfileManagerDupeChecker::dupeOptionStream()
{
    QByteArray *kept = dmCheckProfileDupe ? dmCheckProfileDupe->DupeCheckFile() : nullptr;
    return kept ? *kept : m_dupeOptionStream;
}

void ProfileManagerDupeChecker::setDupeButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {btnDupeSetAsMaster, btnDupeMerge, btnDupeAutoSetMasters, btnDupeMergeAll})
        button->setEnabled(enabled);
}

// --- the search -----------------------------------------------------------------------------------

bool ProfileManagerDupeChecker::RunDupeCheckFilterDlgForDataset(bool ShowDlg, TTabLevel DefLevel)
{
    if (!dmCheckProfileDupe || !m_dupeDialogs)
        return false;
    // The dialog works on copies of the parameters and the option stream. Cancelling therefore
    // leaves the stored settings as they were.
    TDupeCheckParams params = DupeParams();
    QByteArray options = dupeOptionStream();
    const DupeCheckOptionsResult chosen =
        m_dupeDialogs->RunOptions(&m_f, ShowDlg, dupeLevelNumber(DefLevel), params, options);
    if (!chosen.Accepted)
        return false;

    WaitCursorScope wait;
    // Controls stay off until the function is left, also when the search throws, because the
    // destructor turns them on again.
    DupeControlsOff off(dmCheckProfileDupe->GetMainQueryDataset());
    // The accepted settings must be stored before the search, since RunDupeSearch reads
    // DupeParams() and not the local copy. They and the summary text remain even if the search
    // then throws, so Refresh starts from them.
    dupeOptionStream() = options;
    DupeParams() = params;
    mmDupe->setPlainText(chosen.Summary.join(u'\n'));
    RunDupeSearch(chosen.Scope);
    return true;
}

// Scope 0 searches from the parameters alone; 1 to 3 search within that level's query result,
// running its query first if the dataset is closed. Anything else throws. The grid is detached
// throughout so that it does not follow the datasets while they change.
void ProfileManagerDupeChecker::RunDupeSearch(int Scope)
{
    DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
    m_f.gResults->SetDataSource(nullptr);
    // The grid shows the tab's result again, whatever the search ends with.
    struct Rebind
    {
        TfrProfileManager &frame;
        // Runs on every exit, exceptions included. The dataset is looked up at that moment, so
        // after a successful search the tab has already been switched, while after a failure the
        // grid returns to the tab that was in view. A closed dataset leaves the grid empty.
        ~Rebind()
        {
            DataSet *shown = frame.CurrentDataSet();
            frame.gResults->SetDataSource(shown && shown->isActive() ? shown : nullptr);
        }
    } rebind{m_f};

    TdmManagerClient &dm = m_f.GetManagerDM();
    DataSet *searched = &dupes;
    switch (Scope) {
    case 0:
        dmCheckProfileDupe->ActivateDupeSearch(DupeParams());
        break;
    case 1:
    case 2:
    case 3: {
        // Scope 2, for example, picks dsLevel2 here and, if that is closed, runs the stored level
        // 2 query below.
        searched = Scope == 1 ? &dm.dsLevel1() : Scope == 2 ? &dm.dsLevel2() : &dm.dsLevel3();
        if (!searched->isActive()) {
            if (Scope == 1)
                m_f.StartLevel1Query();
            else if (Scope == 2)
                m_f.RunStoredLevel2Query();
            else
                m_f.RunStoredLevel3Query();
        }
        // Starting the query does not guarantee an open dataset, so it is tested again. If it is
        // still closed the search is skipped and the check after the switch throws.
        if (searched->isActive())
            dmCheckProfileDupe->DupeSearchFromDataset(searched, DupeParams());
        break;
    }
    default:
        throw Exception(QStringLiteral("D.cbFilterData.ItemIndex not supported."));
    }
    // For scope 0 the dataset tested is the duplicates set itself; for the levels it is the one
    // searched. Throwing here skips the tab change and leaves the buttons in their previous state.
    if (!searched->isActive())
        throw Exception(TfrProfileManager::tr("Please run a Profile Query in that level before checking for duplicates. No profiles to "
                           "process."));
    m_f.SetTabSheetByTabLevel(ptDupeCheck);
    m_f.UpdateCountDisplay();
    setDupeButtonsEnabled(true);
}

// Clears the result but not the stored parameters or option stream, so the next dialog starts from
// the last accepted settings. The display is cleared even when there is no module.
void ProfileManagerDupeChecker::ResetDupeCheck()
{
    if (dmCheckProfileDupe) {
        DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
        // The grid is detached before the dataset closes, but only if it is showing the
        // duplicates; another tab's result stays in place.
        if (m_f.gResults->DataSource() == &dupes)
            m_f.gResults->SetDataSource(nullptr);
        dupes.close();
        dupes.setTag(0);
        dmCheckProfileDupe->ResetMasterRecord(true);
    }
    m_f.UpdateCountDisplay();
    mmDupe->clear();
    setDupeButtonsEnabled(false);
}

// --- masters --------------------------------------------------------------------------------------

void ProfileManagerDupeChecker::SetDupeMaster()
{
    if (!dmCheckProfileDupe)
        return;
    // Acts on the module's current record: one that can be a master becomes it, otherwise the
    // master is reset. The false argument sets this apart from the reset done by ResetDupeCheck,
    // which passes true.
    if (dmCheckProfileDupe->CanBeMasterRecord())
        dmCheckProfileDupe->SetAsMasterRecord();
    else
        dmCheckProfileDupe->ResetMasterRecord(false);
    // Master status is looked up while cells are painted, so a change to it becomes visible only
    // through a repaint.
    m_f.gResults->viewport()->update();
}

void ProfileManagerDupeChecker::AutoSetDupeMasters()
{
    if (!dmCheckProfileDupe || !m_dupeDialogs)
        return;
    const int option = m_dupeDialogs->RunAutoMergeOptions(&m_f);
    // A negative option means the dialog gave no choice, so the masters stay unchanged.
    if (option < 0)
        return;
    {
        WaitCursorScope wait;
        dmCheckProfileDupe->AutoSetMasters(option, DupeParams());
    }
    m_f.gResults->viewport()->update();
}

// --- merging --------------------------------------------------------------------------------------

bool ProfileManagerDupeChecker::syncActivated()
{
    // An installed source decides alone. Otherwise the number comes from the connection's local
    // methods module, or from a client module created for this one call. With neither source nor
    // connection the answer is false.
    if (m_f.m_sources.syncGUIDNo)
        return m_f.m_sources.syncGUIDNo() > 0;
    TDMAppServerClient *connection = m_f.AppServerClient();
    if (!connection)
        return false;
    if (TDMLocalAppMethods *methods = connection->LocalAppMethodsDM())
        return methods->SyncGUIDNo() > 0;
    return CreateClientDM<TDMLocalAppMethods>(connection)->SyncGUIDNo() > 0;
}

// Codes are matched exactly, so callers trim them first. V and S share the vendor rights. An
// unknown code or a missing login yields an empty set, which fails every testFlag and so refuses
// the merge.
TSecAccessTypes ProfileManagerDupeChecker::mergeRightsOf(const QString &type) const
{
    const TLoginSecurity *user = m_f.login();
    if (!user)
        return {};
    if (type == QLatin1String("I"))
        return user->IndProfAccess();
    if (type == QLatin1String("C"))
        return user->ComProfAccess();
    if (type == QLatin1String("A"))
        return user->AgtProfAccess();
    if (type == QLatin1String("O"))
        return user->OthProfAccess();
    if (type == QLatin1String("V") || type == QLatin1String("S"))
        return user->VenProfAccess();
    return {};
}

// Judges the current row, so the module must exist and the dataset must stand on a record. Write
// access to the master's type is always required. A row that is not the master also needs delete
// or write access to its own type, depending on what happens to it after the merge.
bool ProfileManagerDupeChecker::CheckMergeRowRights(QString &Error)
{
    Error.clear();
    DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
    const int group = dupes.fieldByName(DupeGroupNoField).asInteger();
    const bool master = dupes.fieldByName(DupeProfileNoField).asLargeInt()
                        == dmCheckProfileDupe->GetMasterProfileNoByGroupNo(group);
    const TSecAccessType needed = m_mergeSection.AfterMerge == amDelete ? TSecAccessType::atDelete
                                                                         : TSecAccessType::atWrite;
    const QString modifyRecord = TfrProfileManager::tr("You do not have adequate rights to modify this record.");
    if (!mergeRightsOf(dmCheckProfileDupe->GetMasterProfileTypeByGroupNo(group).trimmed())
             .testFlag(TSecAccessType::atWrite)) {
        // The wording depends on the row: the master itself is "this record", while any other row
        // is told that its master is the obstacle.
        Error = master ? modifyRecord : TfrProfileManager::tr("You do not have adequate rights to modify this profile's master.");
    } else if (!master) {
        const QString type = dupes.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString().trimmed();
        if (!mergeRightsOf(type).testFlag(needed))
            Error = needed == TSecAccessType::atWrite ? modifyRecord
                                                      : TfrProfileManager::tr("You do not have adequate rights to delete this record.");
    }
    return Error.isEmpty();
}

// The row check reads the module's own dataset, so the one passed in must be that same dataset;
// otherwise the loop would move one cursor and test the other. No module or no rows counts as
// allowed.
bool ProfileManagerDupeChecker::CheckMergeRights(DataSet &DataSet, bool All, QString &Error)
{
    Error.clear();
    if (!dmCheckProfileDupe || !dupeRowsIn(DataSet))
        return true;
    const TLoginSecurity *user = m_f.login();
    // Deleting is refused on a synchronised database. Every other choice needs a login that may
    // change the profile status.
    if (m_mergeSection.AfterMerge == amDelete) {
        if (syncActivated())
            Error = TfrProfileManager::tr("Sync activated database.  Unable to delete profile(s).");
    } else if (!user || user->DisableProfileStatus()) {
        Error = TfrProfileManager::tr("You do not have adequate rights to inactivate profile(s).");
    }
    if (!Error.isEmpty())
        return false;
    if (!All)
        return CheckMergeRowRights(Error);

    // The position is taken before the walk so that the user's row can be restored when every row
    // passes.
    const Bookmark place = DataSet.bookmark();
    {
        DupeControlsOff off(DataSet);
        for (DataSet.first(); !DataSet.eof(); DataSet.next()) {
            const int group = DataSet.fieldByName(DupeGroupNoField).asInteger();
            // Rows whose group has a negative master number are passed over, so their types cannot
            // block the run. The first refusal stops the walk with Error set, which keeps the
            // cursor on that row.
            if (dmCheckProfileDupe->GetMasterProfileNoByGroupNo(group) >= 0 && !CheckMergeRowRights(Error))
                break;
        }
    }
    // A refused row stays current, so the user sees which one.
    if (Error.isEmpty() && DataSet.bookmarkValid(place))
        DataSet.gotoBookmark(place);
    return Error.isEmpty();
}

// Concerns only the current row, and only when its group is marked "S" in ServiceProviderOnly. The
// merge is then refused if that profile is linked to bookings.
bool ProfileManagerDupeChecker::CheckServiceProviderMerge(QString &Error)
{
    Error.clear();
    DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
    const int group = dupeRowsIn(dupes) ? dupes.fieldByName(DupeGroupNoField).asInteger() : 0;
    const QList<TMasterGroup> &groups = dmCheckProfileDupe->MasterGroups();
    // The group number serves directly as an index into the list, hence the range test before
    // at(). With four groups, 0 to 3 are looked up and 4 passes with nothing to check. The
    // bookings query is made only for groups that get past this line.
    if (group < 0 || group >= groups.size() || groups.at(group).ServiceProviderOnly.trimmed() != QLatin1String("S"))
        return true;
    const qint64 profileNo = dupes.fieldByName(DupeProfileNoField).asLargeInt();
    std::unique_ptr<TdmProfileClient> profiles = m_f.newProfileModule();
    if (profiles->IsVendorLinkedToBookings(profileNo))
        Error = TfrProfileManager::tr("Vendor [") + dupes.fieldByName(QStringLiteral("NAME")).asString()
                + TfrProfileManager::tr("] profile cannot be changed to a Service Provider profile because some Invoice/Bookings are "
                     "already linked to this Vendor");
    return Error.isEmpty();
}

// Merges for the current record in a fixed order: general refusals, group checks, confirmation,
// merge options, then rights. The rights check comes last because it depends on the option chosen
// in the dialog.
void ProfileManagerDupeChecker::MergeDupeGroup()
{
    if (!dmCheckProfileDupe || !m_dupeDialogs)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    const TLoginSecurity *user = m_f.login();
    // With both conditions true no choice could succeed, since synchronisation rules out deleting
    // and the login rules out inactivating. Stopping here spares the user the dialogs.
    if (user && user->DisableProfileStatus() && syncActivated()) {
        messages.showInformation(&m_f, noRightsToInactivate());
        return;
    }
    QString error;
    // The second check runs only if the first passes. Both write to the same text, so the message
    // shown belongs to the one that failed.
    if (!dmCheckProfileDupe->CanMergeToMasterRecord(error, DupeParams()) || !CheckServiceProviderMerge(error)) {
        messages.showInformation(&m_f, error);
        return;
    }
    if (!messages.askYesNo(&m_f, LookupString(QStringLiteral("MERGETOMASTERPROFILETEXT"),
                                              QStringLiteral("Merge to Master Profile?"))))
        return;
    TMergeSection section = m_mergeSection;
    if (!m_dupeDialogs->RunMergeProfile(&m_f, dmCheckProfileDupe->GetMasterProfileType(), section))
        return;
    // CheckMergeRights reads m_mergeSection, so the accepted choice must be stored before it is
    // called. A cancelled dialog touches only the copy; an accepted choice is remembered even if
    // the rights are then refused.
    m_mergeSection = section;
    DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
    if (!CheckMergeRights(dupes, false, error)) {
        messages.showInformation(&m_f, error);
        return;
    }
    dmCheckProfileDupe->MergeToMasterRecord(false, m_mergeSection);
    m_f.gResults->viewport()->update();
    messages.showInformation(&m_f, LookupString(QStringLiteral("DONEMSG"), QStringLiteral("Done.")));
}

// Applies the merge to all groups. Unlike the single merge, it checks for mixed types and barred
// profiles across the groups before asking, and checks the rights row by row afterwards.
void ProfileManagerDupeChecker::MergeAllDupeGroups()
{
    if (!dmCheckProfileDupe || !m_dupeDialogs)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    bool mixedTypes = false;
    {
        // The block ends the wait cursor before a message box can open.
        WaitCursorScope wait;
        mixedTypes = dmCheckProfileDupe->GotoInvalidMassMergeGroup(DupeParams());
    }
    if (mixedTypes) {
        messages.showInformation(&m_f, TfrProfileManager::tr("Cannot merge profiles that are of different types."));
        return;
    }
    const TLoginSecurity *user = m_f.login();
    if (user && user->DisableProfileStatus() && syncActivated()) {
        messages.showInformation(&m_f, noRightsToInactivate());
        return;
    }
    QString badProfileNos;
    if (dmCheckProfileDupe->GotoInvalidSPMassMergeGroup(badProfileNos)) {
        messages.showInformation(&m_f, TfrProfileManager::tr("Some profiles selected for merge (%1) are unique profiles in Teskar Profiles "
                                          "and cannot be merged.")
                                           .arg(badProfileNos));
        return;
    }
    int profiles = 0;
    int masters = 0;
    dmCheckProfileDupe->GetMergeAllAffected(profiles, masters);
    // Masters are counted among the affected profiles but are not merged themselves: 12 profiles
    // with 5 masters give 7 to merge. Zero or less ends the command without a message.
    const int merged = profiles - masters;
    if (merged <= 0)
        return;
    if (!messages.askYesNo(&m_f, QString::number(merged) + TfrProfileManager::tr(" Profiles will be merged into ")
                                     + QString::number(masters)
                                     + TfrProfileManager::tr(" Masters.  Merge ALL profiles to their masters?")))
        return;
    TMergeSection section = m_mergeSection;
    if (!m_dupeDialogs->RunMergeProfile(&m_f, dmCheckProfileDupe->GetMasterProfileTypes(), section))
        return;
    m_mergeSection = section;
    DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
    QString error;
    {
        WaitCursorScope wait;
        // The merge runs only if every checked row passes, so one refusal stops it for all groups.
        // Error stays empty exactly when the check succeeds, which is why it decides between the
        // two messages below.
        if (CheckMergeRights(dupes, true, error))
            dmCheckProfileDupe->MergeToMasterRecord(true, m_mergeSection);
    }
    m_f.gResults->viewport()->update();
    if (error.isEmpty())
        messages.showInformation(&m_f, LookupString(QStringLiteral("DONEMSG"), QStringLiteral("Done.")));
    else
        messages.showError(&m_f, error);
}

// --- deleted profiles -------------------------------------------------------------------------------

void ProfileManagerDupeChecker::RemoveDeletedFromDupeList(DataSet &DataSet)
{
    if (!DataSet.isActive())
        return;
    WaitCursorScope wait;
    DupeControlsOff off(DataSet);
    const auto deleted = [this, &DataSet] {
        return m_f.IsKeyDeleted(DupeProfileNoField, DataSet.fieldByName(DupeProfileNoField).asLargeInt());
    };
    // A deleted current row is removed before the bookmark is taken, so the saved place is not on
    // a row already known to be gone.
    if (!DataSet.isEmpty() && deleted())
        DataSet.deleteRow();
    if (DataSet.isEmpty())
        return;
    const Bookmark place = DataSet.bookmark();
    DataSet.first();
    while (!DataSet.eof()) {
        // The loop does not advance after a deletion, because it counts on the following row
        // becoming current. Calling next() as well would step over that row, and two deleted
        // profiles in succession would leave the second in the list.
        if (deleted())
            DataSet.deleteRow();
        else
            DataSet.next();
    }
    // The bookmarked row may itself have been removed by the loop, so its validity is tested
    // before going back.
    if (DataSet.bookmarkValid(place))
        DataSet.gotoBookmark(place);
}

// --- the painter -------------------------------------------------------------------------------------

bool ProfileManagerDupeChecker::DrawDupeCheckCell(QPainter &painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    DataSet *dupes = m_f.gResults->DataSource();
    // Returning false means nothing was drawn. A null data source fails the address comparison
    // first, so it is never dereferenced.
    if (!dmCheckProfileDupe || dupes != &dmCheckProfileDupe->GetMainQueryDataset() || !dupes->isActive()
        || index.row() < 0 || index.row() >= dupes->recordCount())
        return false;
    // Keeps column indexes between cells, but trusts one only while it is in range and the field
    // there still has the expected name. If the dataset reopens with another column order, the
    // name test fails and the index is searched again; -1 means the field is absent.
    const auto lookUp = [dupes](int &cached, const QString &name) {
        if (cached < 0 || cached > dupes->fieldCount() - 1
            || dupes->field(cached).fieldName().compare(name, Qt::CaseInsensitive) != 0) {
            const Field *field = dupes->findField(name);
            cached = -1;
            for (int i = 0; field && i < dupes->fieldCount(); ++i)
                if (&dupes->field(i) == field)
                    cached = i;
        }
        return cached;
    };
    if (lookUp(FGroupNoIdx, DupeGroupNoField) < 0 || lookUp(FProfileNoIdx, DupeProfileNoField) < 0)
        return false;
    // Values are read by row number, so painting does not depend on the dataset's current record.
    const int group = dupes->valueAt(index.row(), dupes->field(FGroupNoIdx)).toInt();
    const qint64 profileNo = dupes->valueAt(index.row(), dupes->field(FProfileNoIdx)).toLongLong();
    // Parity picks the colour pair, so groups 7 and 8 look different when they follow each other.
    const bool odd = group % 2 != 0;

    const TKSEnvironment *environment = KSPEnviron();
    // Colours come from the environment, then from the cache's environment, and from fixed
    // defaults if neither exists.
    if (!environment && Cache())
        environment = &Cache()->KSPEnviron();
    const EnvColor groupColor = environment ? (odd ? environment->DupeCheckColor1 : environment->DupeCheckColor2)
                                            : (odd ? kEnvColorInfoBk : kEnvColorWindow);
    const EnvColor fontColor = environment ? (odd ? environment->DupeCheckFontColor1 : environment->DupeCheckFontColor2)
                                           : kEnvColorWindowText;
    const EnvColor masterColor = environment ? environment->DupeCheckMasterColor : kEnvColorRed;

    QColor background = EnvColorToQColor(groupColor);
    // The current rows stay recognisable in their group's colour.
    if (option.state & QStyle::State_Selected)
        background = background.darker(115);
    // The fill reaches one pixel beyond the cell on each side, so the group colour also covers the
    // edges between cells.
    painter.fillRect(option.rect.adjusted(-1, -1, 1, 1), background);

    QFont font = option.font;
    const QColor master = EnvColorToQColor(masterColor);
    const bool isMaster = profileNo == dmCheckProfileDupe->GetMasterProfileNoByGroupNo(group);
    font.setBold(isMaster);
    painter.setFont(font);
    painter.setPen(isMaster ? master : EnvColorToQColor(fontColor));
    const QRect area = option.rect.adjusted(2, 2, -3, 0);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    // Only the horizontal part of the model's alignment is used. If it holds just a vertical flag
    // the mask leaves zero, and drawText falls back to left; the text is placed at the top in
    // either case.
    const Qt::Alignment horizontal =
        (alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft) & Qt::AlignHorizontal_Mask;
    painter.drawText(area, int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                     index.data(Qt::DisplayRole).toString());
    // Lines run the full width of each cell, so they join up across a master's row. In a cell 20
    // pixels high starting at 0, they lie at 1 and 17.
    if (isMaster) {
        const QPen previous = painter.pen();
        painter.setPen(master);
        const QRect &r = option.rect;
        painter.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        painter.drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
        painter.setPen(previous);
    }
    return true;
}

void ProfileManagerDupeChecker::DropDeletedProfiles()
{
    if (!dmCheckProfileDupe)
        return;
    DataSet &dupes = dmCheckProfileDupe->GetMainQueryDataset();
    // Rows are removed only in the Browse state, so an edit or insert in progress is not
    // disturbed.
    if (!dupes.isActive() || dupes.state() != DataSetState::Browse)
        return;
    WaitCursorScope wait;
    RemoveDeletedFromDupeList(dupes);
    // The group clean-up follows the row removal because it has to work on the rows that remain,
    // and the numbers are validated once invalid groups are gone. The repaint comes last, since
    // the painter takes colours and masters from those numbers.
    dmCheckProfileDupe->RemoveInvalidGroups();
    dmCheckProfileDupe->ValidateGroupNos();
    if (m_f.gResults->DataSource() == &dupes)
        m_f.gResults->viewport()->update();
}
