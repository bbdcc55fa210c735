#pragma once

#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/profiles/ui/profilemanagerdupechecker.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/managertabs.h"
#include "features/query/ui/tfrquerymanager.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class IDupeCheckDialogs;
class LookupList;
class ProfileClientServices;
class QStyleOptionViewItem;
class QMdiArea;
class QMenu;
class TKSCache;
class TKSGlobalSettings;
class TLoginSecurity;
class TMoreFieldsCats;
class TMarkCatList;
class TMarketingList;
class TdmProfileClient;
class TdmProfileDupeCheckClient;

/**
 * Makes a profile anonymous on the server: first the check (a reason that
 * forbids it, a warning to confirm), then the change itself, which answers
 * the text shown to the user.
 */
class TDMAppServerClient;

class ProfileAnonymizer
{
public:
    virtual ~ProfileAnonymizer() = default;
    virtual void CheckAnonymize(qint64 profileNo, QString &errorMsg, QString &warningMsg) = 0;
    virtual QString Anonymize(qint64 profileNo) = 0;
};

/// One traveler marked for deletion from one profile.
struct TProfPassRec
{
    qint64 ProfileNo = 0;
    qint64 PassengerNo = 0;
    /// The profile's type code.
    QString ProfileType;
};

/**
 * What the profile manager reads besides its connection: the login's rights,
 * the forms it opens and the lists its query module shows. Nothing is owned.
 * fromCache() fills it from the application cache.
 */
struct ProfileManagerSources
{
    /// The logged-in user; without one no record action is allowed.
    const TLoginSecurity *login = nullptr;
    /// What a new profile's quick entry works with; without them Add opens nothing.
    std::function<ProfileFormContext()> profileFormContext;
    std::function<QuickEntrySources()> quickEntrySources;
    QMdiArea *mdiArea = nullptr;
    QMenu *windowsMenu = nullptr;
    /// Given to the profile modules that delete travelers and copy addresses.
    ProfileClientServices *profileServices = nullptr;
    TKSGlobalSettings *globalSettings = nullptr;
    /// The GDS profile-synchronisation pseudo-city list (agency setting 2070); empty when not set.
    std::function<QString()> profileSyncPCCs;
    /// The main window has traveler `passengerNo` open; unset: the open traveler windows are asked.
    std::function<bool(qint64 passengerNo)> haveTravelerOpen;
    /// The database's sync GUID number (above 0: the database synchronises). Unset: the session methods are asked.
    std::function<qint64()> syncGUIDNo;
    /// The main window's Export command is enabled (a Manager may export a profile only then).
    std::function<bool()> exportCommandEnabled;
    /// Makes the anonymization module; empty: Anonymize is shown disabled.
    std::function<std::unique_ptr<ProfileAnonymizer>()> anonymizer;
    /// The anonymization of the server modules, reached through `connection`.
    static std::function<std::unique_ptr<ProfileAnonymizer>()> ServerAnonymizer(TDMAppServerClient *connection);
    /// The file a profile is exported to; empty for none chosen. Unset: the save dialog.
    std::function<QString()> chooseExportFile;
    /// The privacy notice before an export; true to go on. Unset: TfmExportProfileDetails.
    std::function<bool()> confirmExport;
    /// The cache's lists the query module shows and filters with.
    const LookupList *specialDateTypes = nullptr;
    TMarketingList *marketingCodes = nullptr;
    TMarkCatList *marketingCategories = nullptr;
    /// The user-defined field categories, each a column the user may add.
    const TMoreFieldsCats *moreFieldCats = nullptr;
    /// What the profile filters take from the login and the agency; unset: none of it.
    std::function<ProfileManagerSetup()> querySetup;

    static ProfileManagerSources fromCache(TKSCache &cache);
};

/**
 * The "Profiles" tab of the manager window: the query manager over profiles
 * with the profile record actions on its result — add a profile of a type
 * in the quick entry, open, delete profiles or only travelers (with the
 * server's checks, rows stay in the result struck out), link a traveler to
 * another profile, anonymize, export as JSON, add a marketing code to the
 * marked profiles and copy an address to the clipboard.
 *
 * Its fourth tab, "Dupe Checker" (only for users allowed to use it), searches
 * duplicate profiles over the database or a level's results, lists them by
 * group in the result grid (groups in alternating colours, each master bold
 * between two rules), and merges the groups into their masters. The tab's
 * three dialogs are reached through IDupeCheckDialogs.
 */
class TfrProfileManager : public TfrQueryManager
{
    Q_OBJECT

public:
    explicit TfrProfileManager(QWidget *parent = nullptr);
    ~TfrProfileManager() override;

    inline static const QString TopXOneFilter =
        QStringLiteral("Top X queries can ONLY be run with ONE filter. To add more filters, you must remove the "
                       "Travel History Top X entry in the first filter.");

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const ProfileManagerSources &sources);
    /// The manager window's Profiles tab over `sources`.
    static QueryManagerTab Tab(const ProfileManagerSources &sources);
    /// From now on the manager window's Profiles tab is made by `maker`; an empty one withdraws it.
    static void RegisterTab(ManagerTabs::Maker maker);
    const ProfileManagerSources &Sources() const { return m_sources; }

    /// Makes the level-3 form instead of TfmProfQueryL3 (a screen or test that needs another one); empty: TfmProfQueryL3.
    using Level3FormFactory = std::function<TfmBaseQueryL3 *(const TLoginSecurity *login)>;
    static void SetLevel3FormFactory(Level3FormFactory factory);

    TManager Manager() const override { return TManager::mProfile; }
    int GetViewManagerID() const override { return 0; }
    int DataSetCode() const override { return 0; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    TTabLevel TabLevelOfDialogID(int dialogID) override;
    /// Enables each Add item by its right, Add when any is.
    void ProcessMyLogin() override;

    // --- the components the frame adds -------------------------------------------------
    QMenu *pmAdd = nullptr;
    QAction *miAddIndProf = nullptr;
    QAction *miAddComProf = nullptr;
    QAction *miAddVenProf = nullptr;
    QAction *miAddAgtProf = nullptr;
    QAction *miAddOthProf = nullptr;
    QAction *miLinkProf = nullptr;
    QAction *miAnonymize = nullptr;
    QAction *miSendPrimary = nullptr;
    QAction *miSendBillTo = nullptr;
    QAction *miSendShipTo = nullptr;
    QAction *miSendSecondary = nullptr;
    QAction *miSendAlternate = nullptr;
    QAction *miExportProfile = nullptr;
    QAction *miAddMarketingCode = nullptr;
    QAction *miDupeCheck = nullptr;

    /// The dupe checker tab and its module, when the login may use them; then the base.
    void DoOnCreateFrame() override;

    // --- the dupe checker ------------------------------------------------------------------
    /// The dialogs the tab opens (by default the real ones); nullptr: its commands do nothing.
    void SetDupeCheckDialogs(std::unique_ptr<IDupeCheckDialogs> dialogs) { m_dupe->m_dupeDialogs = std::move(dialogs); }
    /// The duplicate-check module; nullptr when the login may not use the dupe checker.
    TdmProfileDupeCheckClient *DupeCheckModule() const { return m_dupe->dmCheckProfileDupe.get(); }
    TDupeCheckParams &DupeParams() { return m_dupe->DupeParams(); }
    /// The tab's page, buttons and state.
    ProfileManagerDupeChecker &DupeChecker() const { return *m_dupe; }
    /// The merge options last confirmed in the merge dialog.
    const TMergeSection &MergeSection() const { return m_dupe->m_mergeSection; }
    /// The options dialog (shown or not), then the search over the scope chosen; false when nothing ran.
    /// `level` 1-3 presets the scope to that level's results.
    bool RunDupeCheckFilterDlgForDataset(bool show, TTabLevel level) { return m_dupe->RunDupeCheckFilterDlgForDataset(show, level); }
    void ResetDupeCheck() { m_dupe->ResetDupeCheck(); }
    /// Set as Master: the current row becomes its group's master, or the group loses its master when it is one.
    void SetDupeMaster() { m_dupe->SetDupeMaster(); }
    void MergeDupeGroup() { m_dupe->MergeDupeGroup(); }
    void MergeAllDupeGroups() { m_dupe->MergeAllDupeGroups(); }
    void AutoSetDupeMasters() { m_dupe->AutoSetDupeMasters(); }
    /// The rights to merge the current row (All false) or every row with a master (All true); Error says why not.
    bool CheckMergeRights(DataSet &set, bool All, QString &Error) { return m_dupe->CheckMergeRights(set, All, Error); }
    bool CheckMergeRowRights(QString &Error) { return m_dupe->CheckMergeRowRights(Error); }
    /// False (with Error) when the current row's vendor, linked to bookings, would become a service provider.
    bool CheckServiceProviderMerge(QString &Error) { return m_dupe->CheckServiceProviderMerge(Error); }
    /// Drops the rows of profiles recorded as deleted.
    void RemoveDeletedFromDupeList(DataSet &DataSet) { m_dupe->RemoveDeletedFromDupeList(DataSet); }

    // --- record actions ------------------------------------------------------------------
    /// Add with a type number: 1 Leisure, 2 Corporate, 3 Vendor, 5 Agent, 6 Other; others add nothing.
    void AddProfile(int typeID) { AddRecord(typeID, CurrentDataSet()); }
    /// A new profile of `profType` ("I", "C", "V", "A", "O") in the quick entry, shown non-modally.
    QWidget *CreateNewProfile(const QString &profType);
    /// Opens the current row's profile (or brings its open window forward).
    void EditProfile(DataSet *dataset);
    void DeleteSelectedProfiles();
    void DeleteSelectedTravelers(const QList<TProfPassRec> &list);
    void DeleteTraveler(const TProfPassRec &rec);
    void LinkTraveler();
    void AnonymizeProfile();
    void ExportProfile();
    void AddMarketingCode();
    /// Copies the profile's address of `addrType` (1 Primary, 2 Bill To, 3 Ship To, 4 Second, 5 Alternate).
    void SendAddressToClipboard(int addrType, qint64 profileNo);
    /// The passenger field of the grid's result: the first of PASSENGERNO, PASSENGER_LINKNO,
    /// PASSENGERNO_PASS, PASSENGER_LINKNO_PASS that exists; empty when none.
    QString FindPassengerField() const;
    /// The result popup's state for the current row.
    void UpdateResultsPopup() override;

protected:
    void Translate() override;
    void InitControls() override;
    void CloseRecordForm(qint64) override {}
    void BeforeRunQuery() override;
    QString GetColumnsRegPath() override;
    void InitManagerDM(TdmManagerClient &dm) override;
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override;
    TfmBaseQueryL2 *CreateQueryFormLevel2() override;
    TfmBaseQueryL3 *CreateQueryFormLevel3() override;
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override;
    QString GetKeyFieldName() override { return QStringLiteral("PROFILENO"); }
    bool CanAddLevel3Filter(QStringList &errors) override;
    QString GetColumnsCaption() override { return QStringLiteral("Profile Columns"); }
    void LinkQueryFrameLevel1() override;
    bool CanRunLevel1Query() override;
    void UpdateSelectedCount() override;
    void AddRecord(int typeID, DataSet *dataset) override;
    void ModifyRecord(DataSet *dataset) override { EditProfile(dataset); }
    void DeleteRecord() override;
    QString BuildFilterText() override;
    DataSet *GetCurrentDataSet() override;
    void RunCurrentLevelQuery() override;
    void SetTopPanelConstraints() override;
    TTabLevel ActivePageTabLevel() const override;
    bool ShowCountButton() override;
    QString GetCurrentSQL() override;
    int GetTopPanelMinHeight() override;
    bool CurrentDataSetCanBeUsedForReports() override;
    QWidget *TabSheetOfTabLevel(TTabLevel tabLevel) const override;
    void SetActivePageByTabLevel(TTabLevel tabLevel) override;

private:
    bool dupeTabActive() const;

    void buildProfileMenus();
    const TLoginSecurity *login() const;
    std::unique_ptr<TdmProfileClient> newProfileModule();
    /// The access set of a profile type code; any other code raises "Unknown Profile Type: <code>".
    TSecAccessTypes accessOf(const QString &type) const;
    bool passengerColumnsShown();
    /// The marked rows in grid order.
    QList<int> markedRows() const;
    void collectMarkedRecords(const QString &passengerField, QList<qint64> &profiles, QList<TProfPassRec> &travelers);
    qint64 currentProfileNo() const;

    // Made from the cache on the first need when the program has handed none over.
    mutable ProfileManagerSources m_sources;
    mutable bool m_sourcesSet = false;

    friend class ProfileManagerDupeChecker;
    std::unique_ptr<ProfileManagerDupeChecker> m_dupe;
};
