#pragma once

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/dashboard/ui/dashreportengine.h"
#include "features/query/ui/tfrmanager.h"
#include "features/profiles/client/profqueryl1sources.h"
#include "features/query/ui/tfrquerymanager.h"

#include <QDateTime>
#include <QPointer>
#include <QSplitter>

#include <functional>
#include <memory>

class DashBranchChoice;
class DataSet;
class LookupList;
class QComboBox;
class QLabel;
class QPushButton;
class TDMAppServerClient;
class TKSCache;
class TKSEnvironment;
class TLoginSecurity;
class TMarkCatList;
class TMarketingList;
class TMoreFieldsCats;
class TOPDBGrid;
class TQueryDoneSignal;
class TVLProfileEdit;
class TVlDateEdit;
class TdmDashActivityManagerClient;
class TdmDashProfileManagerClient;
class TdmManagerClient;
class ProfileFinder;
class TfmBaseQueryL2;
class TfrTCRViewer;
struct LastDashReportSettings;

/**
 * What the dashboard reads besides its widgets. Nothing is owned.
 * fromCache() fills it from the application cache.
 */
struct DashManagerSources
{
    TDMAppServerClient *connection = nullptr;
    const TLoginSecurity *login = nullptr;
    /// The user's workstation settings: report list, last report, top-area height; may be null.
    TKSEnvironment *environment = nullptr;
    /// The folder of the report files; empty: the environment's.
    QString reportFolder;
    /// The database the session works on (the last report is shown again only on the same one);
    /// unset: the path of the connection's database.
    std::function<QString()> databasePath;
    /// What the finder frame reads (branches, the agent look-up).
    ProfQueryL1Sources finder;
    /// The lists the result modules show.
    TfrQueryManager::ModuleLists moduleLists;
    const LookupList *specialDateTypes = nullptr;
    TMarketingList *marketingCodes = nullptr;
    TMarkCatList *marketingCategories = nullptr;
    /// The user-defined field categories, each a column of the profile list.
    const TMoreFieldsCats *moreFieldCats = nullptr;
    /// What the profile list's query takes from the login and the agency; unset: none of it.
    std::function<ProfileManagerSetup()> querySetup;
    /// The grid layouts kept per user (the grid column registry): loads or saves the layout
    /// of `grid` under `regPath`. Unset: layouts are not kept.
    std::function<void(TOPDBGrid &grid, const QString &regPath)> loadGridLayout;
    std::function<void(TOPDBGrid &grid, const QString &regPath)> saveGridLayout;

    static DashManagerSources fromCache(TKSCache &cache);
};

/**
 * The "Dashboard" tab: for the logged-in agent a profile finder, his open
 * reminders ("My To-Do List") and a report area in which the agency's
 * dashboard reports run with the chosen agent, branches and dates. The
 * last report run is remembered by its parameters and run again the next
 * time the report area starts on the same database.
 */
class TfrDashManager : public TfrManager
{
    Q_OBJECT

public:
    inline static const QString NoMatchingAgent = QStringLiteral("No Matching Agent Profiles Found.");
    inline static const QString SelectReport = QStringLiteral("Please select Dashboard Report");
    inline static const QString ReportNotFound = QStringLiteral("Dashboard Report not found.");
    inline static const QString AgentProfileRequired =
        QStringLiteral("Your login requires an associated Agent Profile in order to view Dashboard reports.");
    inline static const QString SelectAgent = QStringLiteral("Select Agent for Dashboard Report.");
    inline static const QString AgentRefused =
        QStringLiteral("Your user login does not have sufficient rights to run this query. Access denied.");

    explicit TfrDashManager(QWidget *parent = nullptr);
    ~TfrDashManager() override;

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const DashManagerSources &sources);
    const DashManagerSources &Sources() const { return m_sources; }
    void SetCurrentManagerFrame(TGetCurrentManagerFrame getter) { m_currentManagerFrame = std::move(getter); }

    // --- components ---------------------------------------------------------------------
    QWidget *pnDashboard = nullptr;
    QSplitter *spDashboard = nullptr;
    QWidget *pnTopDashboard = nullptr;
    QWidget *pnlProfile = nullptr;
    QWidget *bgDashProfile = nullptr;
    QLabel *lbDashProfile = nullptr;
    QWidget *pnlProfileQuery = nullptr;
    TOPDBGrid *gDashProfile = nullptr;
    QWidget *pnlActivity = nullptr;
    QWidget *bgDashToDo = nullptr;
    QLabel *lbDashToDo = nullptr;
    QPushButton *btnDashRefReminder = nullptr;
    TOPDBGrid *gDashActivity = nullptr;
    QWidget *pnlReport = nullptr;
    QWidget *pnlDashToolbar = nullptr;
    QComboBox *cbDashRep = nullptr;
    TVlDateEdit *deDashFromDate = nullptr;
    TVlDateEdit *deDashToDate = nullptr;
    TVLProfileEdit *cbDashAgent = nullptr;
    QPushButton *btnRefreshDashRep = nullptr;
    QPushButton *bPrintDashRep = nullptr;
    QPushButton *btnDashMinMax = nullptr;
    QLabel *lblDashRepDate = nullptr;
    QWidget *sbDashboard = nullptr;
    /// The "Find A Profile" box; nullptr while the profile windows installed none.
    ProfileFinder *frDashQueryLevel11 = nullptr;

    TfrTCRViewer *frTCRViewer() const { return m_viewer; }
    /// The manager window's splitter of the views list, collapsed while the report area is maximised.
    void SetSpManagers(QSplitter *splitter) { m_spManagers = splitter; }

    // --- TfrManager -----------------------------------------------------------------------
    TManager Manager() const override { return TManager::mDashboard; }
    void DoOnCreateFrame() override;
    void SetQueryControlsEnabled(bool enabled) override;
    void Translate() override;

    // --- what the manager window calls -------------------------------------------------------
    /// 1 the to-do list, 2 the profile finder; others raise "Unknown Dash Mode".
    void RunDashQuery(int mode);
    bool IsActivityDataSetOpen() const;
    DataSet *ProfileDataSet() const;
    DataSet *ActivityDataSet() const;
    void ReBuildDashboard();
    void LoadTCRViewer();
    void SaveLastDashReport();
    void RefreshDashRepList();
    void ReinitializeColumnLists();
    void FreeQueryForms();

    // --- report area -----------------------------------------------------------------------
    /// The Refresh button: checks the choices and runs the chosen report.
    void btnRefreshDashRepClick();
    void bPrintDashRepClick();
    void btnDashMinMaxClick();
    bool MaxDashReport() const { return m_maxDashReport; }
    /// The "Branch" box of the report area.
    DashBranchChoice &Branches() const { return *m_branches; }
    /// The report file of a report name.
    QString ReportFile(const QString &reportName) const;

    /// The current row of each grid opened (a profile's window, an activity's).
    void OpenCurrentProfile();
    void OpenCurrentActivity();

protected:
    void InitControls() override;
    void DoRefreshView() override {}
    void DeletedListChanged() override;

private:
    void buildComponents();
    void buildTop();
    void buildReportArea();
    /// The "Find A Profile" box from the installed profile filter windows, calling this tab.
    void makeFinder();
    const TLoginSecurity *login() const;
    TKSEnvironment *environment() const;
    QString databasePath() const;
    TdmManagerClient &profileModule();
    TdmManagerClient &activityModule();
    void setUpModule(TdmManagerClient &dm);
    /// The level-2 filter dialogs the two lists run, made on first use; nullptr while none is installed.
    TfmBaseQueryL2 *profileForm();
    TfmBaseQueryL2 *activityForm();
    void runProfileFinder();
    void runToDoList();
    void showResult(TdmManagerClient &dm, TOPDBGrid &grid, const QString &regPath, const QStringList &hidden);
    void closeProfileResult();
    void waitForQuery(TdmManagerClient &dm);
    void finderFieldChanged();
    void restoreTopArea();
    void topAreaMoved();
    void runLastReport(const LastDashReportSettings &last);
    /// The agent a User login without several agents is kept to; 0 when none.
    qint64 singleAgent() const;

    DashManagerSources m_sources;
    bool m_sourcesSet = false;
    TGetCurrentManagerFrame m_currentManagerFrame;
    std::unique_ptr<TdmDashProfileManagerClient> m_dmProfileManager;
    std::unique_ptr<TdmDashActivityManagerClient> m_dmActivityManager;
    TfmBaseQueryL2 *m_profileQueryFormLevel2 = nullptr;
    TfmBaseQueryL2 *m_activityQueryFormLevel2 = nullptr;
    std::shared_ptr<TQueryDoneSignal> m_doneSignal;
    DashBranchChoice *m_branches = nullptr;
    TfrTCRViewer *m_viewer = nullptr;
    QPointer<QWidget> m_notInstalled;
    QPointer<QSplitter> m_spManagers;
    QList<int> m_spManagersSizes;
    QList<int> m_topSizes;

    // The last report run.
    QString m_dashRepPath;
    QString m_dashDBName;
    int m_dashReportNo = -1;
    qint64 m_dashAgentNo = 0;
    QDateTime m_dashRepDate;
    QString m_dashBranchNo;
    QString m_dashRepName;
    qint64 m_dashRepAgentNo = 0;
    bool m_dashSaveRep = false;

    bool m_loadingDash = false;
    bool m_maxDashReport = false;
    int m_loadingTopDashArea = 0;
};
