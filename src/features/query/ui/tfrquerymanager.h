#pragma once

#include "features/query/model/managertypes.h"
#include "features/query/ui/queryviewshost.h"
#include "features/query/ui/tfrmanager.h"
#include "features/query/ui/topdbgrid.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class TKSEnvironment;
class AutoQuerySettings;
class DataSet;
class LookupList;
class QAction;
class QColor;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QGroupBox;
class QTimer;
class QTreeWidgetItem;
class TBaseQueryManagerMediator;
class TColList;
class TDMAppServerClient;
class TManagerQueryBuffer;
class QueryManagerColumns;
class QueryManagerForms;
class QueryManagerLayout;
class QueryManagerLevel1;
class QueryManagerLevel3List;
class QueryManagerLevelTabs;
class QueryManagerRun;
class QueryManagerStoredLevels;
class QueryManagerWait;
class QueryResultGrid;
class TdmManagerClient;
class TfmBaseQueryL2;
class TfmBaseQueryL3;
class TfrBaseFilterLevel1;
class TfrmProcessing;

/// What the Columns dialog reports back to the manager frame after it closed.
struct TColumnsDialogResult
{
    bool accepted = false;
    bool columnsAdded = false;
    bool columnsRemoved = false;
    bool columnsReordered = false;
    bool sortChanged = false;
    /// The last column of the PASSENGER table was removed: one row per profile again needs a query.
    bool forceManagerToRequery = false;
};

/**
 * Base of the managers that query records (profiles, activities, res cards,
 * inventory): three filter levels on tabs above one result grid.
 *
 * Level 1 is a one-line frame that runs while the user types (the manager
 * window's one-shot quick-query timer); level 2 a tabbed dialog whose state
 * is one stream; level 3 a list of up to 30 filters, one stream each, whose
 * results are united. Every run goes through the manager's client module,
 * which starts the query in the background and calls WaitForRunningQuery:
 * the frame waits in a nested event loop until the module says the query
 * ended, shows "Processing..." (or "Counting...") with Cancel only after 2 s,
 * and cancels the database job once when asked.
 *
 * Only one level-1 query runs at a time in the whole process (QueryRunning).
 * The level-1 handlers act only for the frame in front (CurrentManagerFrame),
 * never while a query runs or the level-1 frame loads.
 *
 * Descendants give the level-1 frame, the level-2 and level-3 forms, the
 * client module, the key field and the record actions.
 *
 * The frame is the host of its saved-views frame (IQueryViewsHost): the views
 * side reads and writes the levels' criteria and runs a stored level through it.
 */
class TfrQueryManager : public TfrManager, public IQueryViewsHost
{
    Q_OBJECT
    // The parts of the frame, one concern each: they reach the frame's own hooks.
    friend class QueryManagerColumns;
    friend class QueryManagerForms;
    friend class QueryManagerLayout;
    friend class QueryManagerLevel1;
    friend class QueryManagerLevel3List;
    friend class QueryManagerLevelTabs;
    friend class QueryManagerRun;
    friend class QueryManagerStoredLevels;
    friend class QueryResultGrid;

public:
    explicit TfrQueryManager(QWidget *parent = nullptr);
    ~TfrQueryManager() override;

    inline static const QString Level3LimitReached =
        QStringLiteral("Profile Query Level 3 limit of 30 filters have been reached!");
    inline static const QString DeleteFilterQuestion = QStringLiteral("Delete Filter?");
    inline static const QString ResetAllQuestion = QStringLiteral("Reset all Level 3 filters?");
    static constexpr int MaxLevel3Filters = 30;
    /// The login's rights on the frame; the manager window runs it when the frame's tab comes to the front.
    using TfrManager::ProcessMyLogin;

    // --- components ---------------------------------------------------------------
    QWidget *pnlMain = nullptr;
    QWidget *pnlResults = nullptr;
    QWidget *bgHeader = nullptr;
    QLabel *lblHeader = nullptr;
    QPushButton *btnCount = nullptr;
    QPushButton *btnColumns = nullptr;
    TOPDBGrid *gResults = nullptr;
    QSplitter *pnlSplitter = nullptr;
    QWidget *pnlTop = nullptr;
    QTabWidget *pcFilterLevels = nullptr;
    QWidget *tsLevel1 = nullptr;
    QWidget *tsLevel2 = nullptr;
    QWidget *tsLevel3 = nullptr;
    QGroupBox *gbLevel1 = nullptr;
    QGroupBox *gbLevel2 = nullptr;
    QPlainTextEdit *mmLevel2 = nullptr;
    QWidget *pnlButtonsL2 = nullptr;
    QPushButton *btnRefreshL2 = nullptr;
    QPushButton *btnFilterL2 = nullptr;
    QGroupBox *gbLevel3 = nullptr;
    QListWidget *boxQueriesL3 = nullptr;
    QWidget *pnlButtonsL3 = nullptr;
    QPushButton *btnAddFilter = nullptr;
    QPushButton *btnDeleteFilter = nullptr;
    QPushButton *btnModifyFilter = nullptr;
    QPushButton *btnRefreshL3 = nullptr;
    QPushButton *btnResetAllFilters = nullptr;
    QPushButton *btnSummarize = nullptr;
    QPushButton *btnDuplicateFilter = nullptr;
    QMenu *pmResults = nullptr;
    QAction *miAdd = nullptr;
    QAction *miModify = nullptr;
    QAction *miDelete = nullptr;
    QAction *miRefresh = nullptr;
    QAction *miInvertAll = nullptr;
    QAction *miSelectAll = nullptr;
    QAction *miUnselectAll = nullptr;
    QAction *miColumns = nullptr;
    QAction *miVAQ = nullptr;
    QMenu *pmFiltersL3 = nullptr;
    QAction *DuplicateFilter1 = nullptr;

    // --- what the manager window sets ---------------------------------------------------
    /// The connection manager the client module is made with (not owned).
    void SetAppServerClient(TDMAppServerClient *client) { m_appServerClient = client; }
    TDMAppServerClient *AppServerClient() const { return m_appServerClient; }
    void SetCurrentManagerFrame(TGetCurrentManagerFrame getter) { m_currentManagerFrame = std::move(getter); }
    TfrManager *CurrentManagerFrame() const;
    /// The settings AutoQueryEnabled reads (not owned); without them nothing runs by itself.
    void SetAutoQuerySettings(const AutoQuerySettings *settings) { m_settings = settings; }
    /// The lists the client module shows in its columns (not owned; they outlive the frame).
    struct ModuleLists
    {
        const LookupList *lumrSegNoItemList = nullptr;
        const LookupList *lumrSegItemList = nullptr;
        const LookupList *branches = nullptr;
        const LookupList *regions = nullptr;
        /// The login may see partner segments: their columns are offered.
        bool lumrSegVisible = false;
    };
    void SetModuleLists(const ModuleLists &lists) { m_moduleLists = lists; }

    // --- state ----------------------------------------------------------------------------
    TdmManagerClient &GetManagerDM();
    TfrBaseFilterLevel1 *QueryFrameLevel1();
    TfmBaseQueryL2 *GetQueryFormLevel2();
    TfmBaseQueryL3 *GetQueryFormLevel3();
    void FreeQueryForms();

    QString CurrentFilterText();
    DataSet *CurrentDataSet() { return GetCurrentDataSet(); }
    qint64 CurrentDataSetCount();
    virtual int DataSetCode() const { return -1; }
    TTabLevel TabLevel() const { return ActivePageTabLevel(); }
    TColList *ColumnList();
    TBaseQueryManagerMediator *QueryMediator() const;
    QStringList *MergeToQuery();
    bool GetIsTopXInUse(TTabLevel tabLevel) const;
    /// The level-3 filter streams (the list's line i describes stream i).
    QList<QByteArray> &FilesLevel3();

    // --- operations -------------------------------------------------------------------
    void RunLevel2Query();
    /// The level-2 dialog run for the manager window; it runs after OK whatever the auto-query setting.
    void ReQuery();
    /// False when the stored level-2 filter uses Top X: such a filter cannot be merged by re-query.
    bool MergeToReQuery();
    /// The record actions for the manager window's toolbar and menus.
    void AddManagerRecord(int typeID, DataSet *dataset) { AddRecord(typeID, dataset); }
    void ModifyManagerRecord(DataSet *dataset) { ModifyRecord(dataset); }
    void DeleteManagerRecord() { DeleteRecord(); }
    /// Sets the results popup's items for the current row and marks, as before it shows.
    void RefreshResultsPopup() { UpdateResultsPopup(); }
    bool ManagerDataSetCanBeUsedForReports() { return CurrentDataSetCanBeUsedForReports(); }
    /// Whether the current result has one row per record detail (the inventory manager's detail columns).
    virtual bool CurrentQueryHasDetailColumn() { return false; }
    void RunCount();
    void ResetCount() override;
    void UpdateCountDisplay();
    void SetTabSheetByTabLevel(TTabLevel tabLevel) override;
    /// Switches the quick-query timer off.
    void StopQuickQuery() override;
    void CloseCurrentResult() override;
    void ExtractManagerColumns(DataSet *dataset);
    void ReinitializeColumnList();

    void AddLevel3Filter();

    // --- the result grid ---------------------------------------------------------------
    void SelectAll();
    void InvertAll();
    void UnselectAll();
    void SelectCurrentRowIfNone();
    bool ResultHasRows();
    /// Adds the current row's key of `keyField` to the shared deleted list.
    void MarkRecordDeleted(const QString &keyFieldName, qint64 key);
    void HandleResultsEnterKey();
    /// How the Columns dialog runs (given by the screen that has one); without it Columns does nothing.
    using ColumnsDialogRunner = std::function<TColumnsDialogResult(TfrQueryManager &frame, TColList &columns,
                                                                   const QString &caption)>;
    static void SetColumnsDialogRunner(ColumnsDialogRunner runner);

    // --- saved views ---------------------------------------------------------------------
    /// Opens the view of `node` through the views frame; nothing in the base.
    virtual void RunNodeQuery(bool runQuery, QTreeWidgetItem *node);
    /// Writes the current tab into a view through the views frame; nothing in the base.
    virtual void SaveCurrentTab();
    /// The tab of a saved-view DIALOG id; raises "<id> is an unknown dialog id." in the base.
    virtual TTabLevel TabLevelOfDialogID(int dialogID);

    // --- IQueryViewsHost ------------------------------------------------------------------
    TTabLevel GetCurrentTabLevel() const override { return ActivePageTabLevel(); }
    bool IsAutoQuery() const override;
    TColList &GetColumnList() override;
    void ExtractManagerColumns() override;
    void WriteLevel1Controls(DataSet &controls, qint64 dialogNo) override;
    void ReadLevel1Controls(DataSet &controls) override;
    void WriteLevel2Controls(DataSet &controls, qint64 dialogNo) override;
    void ReadLevel2Controls(DataSet &controls) override;
    QList<QByteArray> GetLevel3Streams() const override;
    void SetLevel3Streams(const QList<QByteArray> &streams) override;
    void RunStoredLevel(TTabLevel level, bool runQuery) override;
    /// A new level-3 query buffer of the manager's kind (the login's rights applied by its user).
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override = 0;

    // --- the query wait --------------------------------------------------------------
    /// The client module's handler right after it started a query in the background.
    void WaitForRunningQuery();
    /// The processing window of the running wait; nullptr when none runs.
    TfrmProcessing *ProcessingWindow() const;
    bool IsWaiting() const;

    // --- TfrManager ---------------------------------------------------------------------
    void SetQueryControlsEnabled(bool enabled) override;
    /// Frame creation, the translation, then the count caption.
    void DoOnCreateFrame() override;
    void RestoreFocusedControl() override;
    void SaveFocusedControl() override;
    void Translate() override;

    // --- level-1 handlers (wired by LinkQueryFrameLevel1 of the descendants) ---------------
    void MarkLevel1Changed();
    void OnLevel1QuickQueryChange(QObject *sender);
    void OnLevel1ValueChange();
    void OnLevel1FilterChange(QObject *sender);
    void OnLevel1FindClick();
    void OnLevel1ResetClick();

signals:
    void OnTabLevelChange();
    /// True while a query wait runs: the manager window disables the main window's query controls.
    void OnQueryRunning(bool running);

protected:
    /// Appends an action named `name` captioned `caption` to `menu`.
    static QAction *AddMenuItem(QMenu *menu, const char *name, const QString &caption);
    /// The title bar's background: a left-to-right gradient from `start` to `end`.
    void SetHeaderGradient(const QColor &start, const QColor &end);

    // --- what a manager answers, in this order ---------------------------------------------
    virtual void BeforeRunQuery() {}
    virtual QString BuildFilterText();
    virtual void CloseRecordForm(qint64 recordNo) = 0;
    virtual void MakeLevel1Filter();
    virtual TfrBaseFilterLevel1 *CreateQueryFrameLevel1() = 0;
    virtual TfmBaseQueryL2 *CreateQueryFormLevel2() = 0;
    virtual TfmBaseQueryL3 *CreateQueryFormLevel3() = 0;
    virtual DataSet *GetCurrentDataSet();
    /// Where the grid layout of each level is kept in the settings store; empty: not kept.
    virtual QString GetColumnsRegPath() { return {}; }
    /// The key of the current level's layout among the user's workstation settings, read by `levelKeys`
    /// (levels 1, 2 and 3); the base's for any other level; empty without settings.
    using ColumnsKeyOf = QString (TKSEnvironment::*)() const;
    QString LevelColumnsRegPath(const std::array<ColumnsKeyOf, 3> &levelKeys);
    virtual void RunCurrentLevelQuery();
    virtual void InitManagerDM(TdmManagerClient &dm);
    virtual void SetTopPanelConstraints();
    virtual bool CanSortByColumn(int column);
    virtual TTabLevel ActivePageTabLevel() const;
    virtual std::unique_ptr<TdmManagerClient> CreateManagerDM() = 0;
    virtual QString GetPluralCaption();
    virtual QString GetKeyFieldName() = 0;
    virtual QWidget *TabSheetOfTabLevel(TTabLevel tabLevel) const;
    virtual void SetActivePageByTabLevel(TTabLevel tabLevel);
    /// The index of the tab the level operations read (while the tab changes: the one being left).
    int ActivePageIndex() const;
    /// The level queries as the tabs run them (a descendant may run one from another tab).
    void StartLevel1Query();
    void RunStoredLevel2Query();
    void RunStoredLevel3Query();
    virtual bool CanAddLevel3Filter(QStringList &errors);
    virtual bool ShowCountButton() { return true; }
    virtual QString GetCurrentSQL();
    virtual bool AutoQueryEnabled();
    virtual QString GetColumnsCaption() = 0;
    virtual void UpdateResultsPopup();
    virtual void LinkQueryFrameLevel1() = 0;
    virtual bool CanRunLevel1Query() { return true; }
    virtual int GetTopPanelMinHeight();
    virtual void UpdateSelectedCount();
    virtual void AddRecord(int typeID, DataSet *dataset) = 0;
    virtual void ModifyRecord(DataSet *dataset) = 0;
    virtual void DeleteRecord() = 0;
    virtual bool CurrentDataSetCanBeUsedForReports() { return true; }

    void DoRefreshView() override;
    void DeletedListChanged() override;
    void SetControlsReadOnly(bool readOnly) override;
    void InitControls() override;
    void showEvent(QShowEvent *event) override;

    /// Runs the level-2 form modally; answers its result (a test may answer for the user).
    virtual int ShowLevel2Form(TfmBaseQueryL2 &form);
    /// Runs a small modal window of the frame (the SQL viewer, the summary).
    virtual void ShowModalWindow(QDialog &window);

    bool FQueuedOpenedSelected = false;
    bool TitleClicked = false;
    bool SortActivate = false;

private:
    void buildComponents();
    void connectFilterLevels();
    void BindGrid();
    bool IsFrontFrame() const;

    TDMAppServerClient *m_appServerClient = nullptr;
    const AutoQuerySettings *m_settings = nullptr;
    ModuleLists m_moduleLists;
    TGetCurrentManagerFrame m_currentManagerFrame;
    std::unique_ptr<TdmManagerClient> m_dmManager;
    std::array<bool, 3> m_isTopXInUse{};

    /// The frame goes while its wait runs: the query is cancelled and the wait ends.
    void AbandonWait();
    std::unique_ptr<QueryManagerForms> m_forms;
    std::unique_ptr<QueryManagerColumns> m_columns;
    std::unique_ptr<QueryManagerLevel1> m_level1;
    std::unique_ptr<QueryManagerRun> m_run;
    std::unique_ptr<QueryManagerStoredLevels> m_storedLevels;
    std::unique_ptr<QueryManagerWait> m_wait;
    QueryManagerLevelTabs *m_levelTabs = nullptr;
    QueryManagerLevel3List *m_level3 = nullptr;
    QueryResultGrid *m_grid = nullptr;

};
