#pragma once

#include "features/query/model/managertypes.h"
#include "features/query/ui/managertabs.h"
#include "ui/activemanagerwindow.h"
#include "ui/mainmanagerwindow.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DataSet;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class TBaseManagerMediator;
class TColList;
class TDMAppServerClient;
class TFieldDeletedList;
class TKSCache;
class TKSEnvironment;
class AutoQuerySettings;
class CachedAgencySettings;
class LoginRights;
class TOPDBGrid;
class TQueryManagerMediator;
class TdmColumnsClient;
class TdmViewsClient;
class TfrManager;
class TfrQueryManager;
class ManagerWindowMerges;
class ManagerWindowRecordActions;
class ManagerWindowTabs;
class ManagerWindowWeb;
class TfrQueryViews;
class QTableView;

/// What a label merge hands to the label report.
struct ManagerLabelMerge
{
    bool isRequery = false;
    QStringList mergeList;
    QTableView *grid = nullptr;
    DataSet *query = nullptr;
    int sortBy = 0;
    qint64 curCount = 0;
    bool isCurrentView = false;
    bool incMarkPermitOnly = false;
    /// The lines of the manager's query behind `query`; none when no query of the manager made it.
    std::optional<QStringList> managerSql;
};

/// What a document template merge starts from; the template dialog and editor do the rest.
struct ManagerLetterMerge
{
    QTableView *grid = nullptr;
    DataSet *query = nullptr;
    QString managerCaption;
    bool onlyReQuery = false;
    bool includeRescard = false;
    /// The Run button of the template dialog: re-queries the manager.
    std::function<void()> setMergeToRequery;
    /// The manager's merge list, filled by a re-query.
    std::function<QStringList()> mergeList;
};

/// What Merge To > E-mail hands over: the manager's result, its selection and the query behind it.
struct ManagerEmailMerge
{
    QTableView *grid = nullptr;
    DataSet *query = nullptr;
    TManager manager = TManager::mProfile;
    QString managerCaption;
    bool includeRescard = false;
    /// The manager's SQL query behind the result; empty when it is not a database query's.
    QStringList managerSql;
};

/// The windows the merges end in; an empty one is not part of this version.
struct ManagerMergeTargets
{
    /// Previews the labels.
    std::function<void(QWidget *parent, const ManagerLabelMerge &merge)> labels;
    /// Shows the merge-to-e-mail form over the grid of the manager named.
    std::function<void(QWidget *parent, const ManagerEmailMerge &merge)> email;
    /// The template dialog, then the document editor.
    std::function<void(QWidget *parent, const ManagerLetterMerge &merge)> docTemplates;
    /// The Merge to PNR dialog for a profile.
    std::function<void(QWidget *parent, qint64 profileNo, const QString &profileType)> pnr;

    /// The targets the features registered; every manager window the program opens takes them.
    static ManagerMergeTargets &Registered();
};

/// The messages of the manager window, sent as events of these types.
namespace ManagerMessage {
/// wParam: a manager's DataSetCode; that manager's open result is read again in place.
inline constexpr QEvent::Type RefreshManagerResult = QEvent::Type(3025);
/// Posted to the main window: refresh the dashboard bulletin when next idle.
inline constexpr QEvent::Type RefreshDashBulletin = QEvent::Type(3030);
} // namespace ManagerMessage

/// One message to the manager window with its argument.
class ManagerMessageEvent : public QEvent
{
public:
    ManagerMessageEvent(QEvent::Type type, qint64 wParam) : QEvent(type), m_wParam(wParam) {}
    qint64 WParam() const { return m_wParam; }

private:
    qint64 m_wParam;
};

/**
 * "Query Manager": the program's browsing window, one tab per manager. Each
 * tab shows the manager's saved views on the left (in a splitter the user
 * can close) and the manager frame on the right, under the record toolbar.
 * The main window reaches every manager only through this window, which
 * installs itself as the ActiveManagerWindow while it exists.
 *
 * Only the managers this version has get a tab that can be shown; the
 * others stay hidden, and the toolbar commands whose actions are not part of
 * this version are shown disabled.
 */
class TfmManager : public QWidget, public ActiveManagerWindow, public MainManagerWindow
{
    Q_OBJECT
    // The parts of the window, one concern each: they reach the window's own state.
    friend class ManagerWindowLayout;
    friend class ManagerWindowMerges;
    friend class ManagerWindowRecordActions;
    friend class ManagerWindowTabs;
    friend class ManagerWindowWeb;

public:
    /// What the window works with; nothing is owned.
    struct Sources
    {
        TDMAppServerClient *connection = nullptr;
        const LoginRights *login = nullptr;
        /// The auto-query switches of the managers.
        const AutoQuerySettings *settings = nullptr;
        /// The user's workstation settings: views-panel width, big buttons; may be null.
        TKSEnvironment *environment = nullptr;
        TdmViewsClient *views = nullptr;
        TdmColumnsClient *columns = nullptr;
        TfrQueryManager::ModuleLists moduleLists;
        /// The colour a profile's colour item draws its rows in; unset: rows keep the grid's colour.
        TfrManager::ProfileColorLookup profileColors;
        /// The agency's settings: the credit-limit prompt of the PNR merge; may be null.
        const CachedAgencySettings *globalSettings = nullptr;
        /// The Profiles tab, made by the profile screens (ManagerTabs); empty: the tab stays hidden.
        QueryManagerTab profiles;
        /// The Activities tab, made by the activity screens (ManagerTabs); empty: the tab stays hidden.
        QueryManagerTab activities;
        /// The Res Cards tab, made by the res card screens (ManagerTabs); empty: the tab stays hidden.
        QueryManagerTab rescards;
        /// The Inventory tab, made by the inventory screens (ManagerTabs); empty: the tab stays hidden.
        QueryManagerTab inventory;
        /// The Dashboard, Internet and Home tabs, made by the dashboard screens (ManagerTabs); empty: hidden.
        ManagerPageTab dashboard;
        ManagerPageTab internet;
        ManagerPageTab home;
        /// The main window's query-sensitive controls; empty: none.
        std::function<void(bool enabled)> setQueryControlsEnabled;
        /// Receives the dashboard-bulletin message; may be null.
        QObject *mainWindow = nullptr;
        /// Where the merges of the results go.
        ManagerMergeTargets merges;

        static Sources fromCache(TKSCache &cache);
    };

    explicit TfmManager(const Sources &sources, QWidget *parent = nullptr);
    ~TfmManager() override;

    inline static const int DashTimerInterval = 60000;

    // --- components ---------------------------------------------------------------------
    QWidget *cbWeb = nullptr;
    QWidget *tbWeb = nullptr;
    QWidget *pnWebAddress = nullptr;
    QComboBox *cbInternetAddr = nullptr;
    QPushButton *btnGoWeb = nullptr;
    QWidget *tbManager = nullptr;
    QPushButton *btnNewProfile = nullptr;
    QPushButton *btnNewReminder = nullptr;
    QPushButton *btnNewNote = nullptr;
    QPushButton *btnNewMailer = nullptr;
    QPushButton *btnNewResCard = nullptr;
    QPushButton *btnPrintQueryResult = nullptr;
    QPushButton *btnLabel = nullptr;
    QPushButton *btnDocTemp = nullptr;
    QPushButton *btnPNR = nullptr;
    QPushButton *btnEMail = nullptr;
    QPushButton *btnAtGlanceTool = nullptr;
    QPushButton *btnGotoProfile = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnNewInventory = nullptr;
    QWidget *tbDashboard = nullptr;
    QSplitter *spManagers = nullptr;
    QTabWidget *pcMain = nullptr;
    QWidget *pnMain = nullptr;
    QWidget *tabDashboard = nullptr;
    QWidget *tabPrivLabHome = nullptr;
    QWidget *tabProfiles = nullptr;
    QWidget *tabActivity = nullptr;
    QWidget *tabResCards = nullptr;
    QWidget *tabInventory = nullptr;
    QWidget *tabInternet = nullptr;
    QTimer *tmQuickQuery = nullptr;
    QTimer *tmDashSettings = nullptr;
    QMenu *pmNewProfile = nullptr;
    QAction *Individual1 = nullptr;
    QAction *Commercial1 = nullptr;
    QAction *Vendor1 = nullptr;
    QAction *Agent1 = nullptr;
    QAction *Other1 = nullptr;
    QMenu *pmNewInventory = nullptr;
    QAction *CreateKestrovaneInventory1 = nullptr;
    /// Shown once the group-contract import has registered its window (ManagerWindowOpeners).
    QAction *ImportGroupContract1 = nullptr;

    // --- lookups ------------------------------------------------------------------------
    TfrQueryManager *GetManagerFrameByManager(TManager manager) const;
    DataSet *GetCurrentDataSetByManager(TManager manager) const;
    TOPDBGrid *GetGridByManager(TManager manager) const;
    TColList *GetColListByManager(TManager manager) const;
    TTabLevel GetTabLevelByManager(TManager manager) const;
    void GetCurrentFilterTextByManager(TManager manager, QString &text) const;
    TManager GetActiveManager() const;
    void SetActiveManager(TManager manager);
    void GetActiveManagerName(QString &text) const;
    TfrManager *GetCurrentManagerFrame() const;
    QWidget *GetCurrentViewFrame() const;
    DataSet *GetCurrentManagerDataset() const;
    TTabLevel GetCurrentTabLevel() const;
    // The managers of the tabs other than Profiles are built when first needed; these build them.
    /// The Profiles tab's frame; null without a registered tab.
    TfrQueryManager *ProfileManager() const { return m_profileManager; }
    /// The Activities tab's frame; null without a registered tab.
    TfrQueryManager *ActivityManager() { return builtOn(tabActivity, m_activityManager); }
    /// The Res Cards tab's frame; null without a registered tab.
    TfrQueryManager *RescardManager() { return builtOn(tabResCards, m_rescardManager); }
    /// The Inventory tab's frame; null without a registered tab.
    TfrQueryManager *InventoryManager() { return builtOn(tabInventory, m_inventoryManager); }
    /// The page of the Dashboard, Internet or Home tab, built first; null without a registered tab.
    ManagerPage *Page(TManager manager);
    TFieldDeletedList *GetFieldDeletedList() const { return m_fieldDeletedList; }

    // --- operations -----------------------------------------------------------------------
    /// The login's rights on tabs and toolbar, then the user's default tab.
    void ProcessMyLogin() override;
    void SetButtonSize(bool bigButtons);
    /// The toolbar's images and button size, from the workstation's big-button setting.
    void RefreshImageList() override;
    /// Brings the window forward on the Internet tab and opens `url` there, among the recent addresses.
    void GotoWebPage(const QString &url) override;
    /// Reads the agency bulletin into the dashboard again; nothing while the dashboard is not built.
    void RefreshDashBulletin() override;
    QWidget *Widget() override;
    /// PrepareForClose, then FreeQueryForms.
    void ReleaseQueries() override;
    void SetQueryControlsEnabled(bool enabled);
    void RefreshView();
    /// 1 the selected view, 2 the active manager's refresh, 3 and 4 the dashboard's lists.
    void RunViewOrNode(int mode, bool runQuery);
    void ReQuery();
    void Level2FilterClick();
    /// Prints the active manager's results, when it holds some and the login may print them.
    void PrintQueryResults();
    /// The current query results report of `manager`'s grid, after its options dialog.
    void ProcessCurrentQuery(TManager manager);
    void SaveCurrentQuery();
    void FreeQueryForms() override;
    void ReinitializeColumnLists();
    void PrepareForClose();
    /// Record actions of `manager`'s query frame; "Manager is not valid" for another frame, nothing without one.
    void AddManagerRecord(TManager manager, int typeID);
    void ModifyManagerRecord(TManager manager, DataSet *dataset);
    bool ManagerCurrentDataSetCanBeUsedForReports(TManager manager);
    /// Runs `manager`'s level-2 query again; refreshes the view when that leaves no result.
    void RequeryManager(TManager manager);
    void ProfileReQuery() { RequeryManager(TManager::mProfile); }
    void ActivityReQuery() { RequeryManager(TManager::mActivity); }
    void RescardReQuery() { RequeryManager(TManager::mResCard); }
    void InventoryReQuery() { RequeryManager(TManager::mInventory); }
    void ActiveManagerReQuery() { RequeryManager(GetActiveManager()); }
    /// Run of the label and letter dialogs: the active frame's merge re-query.
    void SetMergeToRequery();
    void MergeToLabel();
    void MergeToEmail();
    void MergeToDocTemp();
    void MergeToPNR();
    /// Go To: the profile of the active result's current row.
    void GotoProfile();
    /// Delete: the active frame's own delete.
    void DeleteRecords();
    bool IsMergeToRequeryFlag() const { return m_isMergeToRequery; }
    void SetIsMergeToRequery(bool value) { m_isMergeToRequery = value; }

    // --- ActiveManagerWindow ------------------------------------------------------------------
    Kind ActiveKind() const override;
    QString ActiveName() const override;
    bool HasActiveResultSet() const override;
    qint64 RecordCount() const override;
    bool ProfileResultUsableForReports() const override;
    bool InventoryDetailColumnPresent() const override;
    bool DupeCheckTabActive() const override;
    bool PartnerHomeTabVisible() const override;
    bool Serves(const QString &item) const override;
    QWidget *Grid() const override;
    QWidget *Frame() const override;
    bool ClickColumns() override;
    void SelectRows(RowSelection selection) override;
    bool IsMergeToRequery() const override { return m_isMergeToRequery; }
    void CloseResultSet() override;
    void SaveQuery() override { SaveCurrentQuery(); }
    void SaveWebSite() override;
    void MergeTo(MergeTarget target) override;
    /// The profile manager's duplicate checker, its options dialog first; Profiles comes to the front after OK.
    void OpenDupeChecker() override;
    void AddManagerRecord(Kind kind, int type) override;
    void ShowManager(Kind kind) override;

signals:
    void OnManagerTypeChange();
    void OnManagerLevelChange();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Tab
    {
        QWidget *sheet = nullptr;
        TManager manager = TManager::mNone;
    };

    /// Builds the manager of `sheet` if it is not built yet.
    void buildTab(QWidget *sheet);
    /// Builds the tab that serves `manager`, if it has one.
    void buildTabOf(TManager manager);
    /// `part` of the manager on `sheet`, built first if need be.
    template <class Part>
    Part *builtOn(QWidget *sheet, const QPointer<Part> &part)
    {
        buildTab(sheet);
        return part;
    }
    /// Whether the activity manager offers new activities (its sources merge them).
    bool activitiesMergeAvailable() const;
    /// The page tab of `manager`; null while it is not built.
    ManagerPage *pageOf(TManager manager) const;
    /// The page tab in front; null on a query tab.
    ManagerPage *activePage() const;
    void pcMainChange();
    void ManagerQueryRunning(bool running);
    void tmDashSettingsTimer();
    void spManagersMoved();
    TQueryManagerMediator *mediatorOf(TManager manager) const;
    TQueryManagerMediator *activeMediator() const;
    QWidget *sheetOf(TManager manager) const;
    void connectNewResCard();
    /// Reads a tab's saved views (the Home tab: its edition's label) into its tree: for the tabs built by the
    /// window's first show then, and at once for a tab built after it.
    void fillViewTree(TBaseManagerMediator &mediator);
    /// The "has no active query." error box of the active manager.
    void showNoActiveQuery();

    Sources m_sources;
    std::unique_ptr<ManagerWindowMerges> m_merges;
    std::unique_ptr<ManagerWindowTabs> m_tabParts;
    std::unique_ptr<ManagerWindowWeb> m_web;
    std::unique_ptr<ManagerWindowRecordActions> m_recordActions;
    std::vector<std::unique_ptr<TBaseManagerMediator>> m_mediators;
    std::vector<Tab> m_tabs;
    /// The tabs whose manager is not built yet, with what builds it.
    std::vector<std::pair<QWidget *, std::function<void()>>> m_unbuiltTabs;
    TFieldDeletedList *m_fieldDeletedList = nullptr;
    QPointer<TfrQueryManager> m_profileManager;
    QPointer<TfrQueryViews> m_profileViews;
    QPointer<TfrQueryManager> m_activityManager;
    QPointer<TfrQueryViews> m_activityViews;
    QPointer<TfrQueryManager> m_rescardManager;
    QPointer<TfrQueryViews> m_rescardViews;
    QPointer<TfrQueryManager> m_inventoryManager;
    QPointer<TfrQueryViews> m_inventoryViews;
    /// The page tabs built so far.
    std::vector<std::pair<TManager, std::unique_ptr<ManagerPage>>> m_pages;
    TManager m_focusedControlActiveManager = TManager::mNone;
    bool m_isMergeToRequery = false;
    bool m_shownOnce = false;
};
