/*
 * Hosts the managers as tabs and answers the main window's questions about the current one. A tab
 * can be backed by a query mediator in m_mediators, which leads to a TfrQueryManager with grid and
 * dataset, or by a ManagerPage in m_pages; lookups go from the current sheet through m_tabs to the
 * manager and on to one of the two. RunViewOrNode disables the window while it runs a view, and
 * the disabled state doubles as the sign that a run is in progress. Layout, tabs, web access and
 * record actions are delegated to helpers that are given the window.
 */
#include "features/query/ui/tfmmanager.h"

#include "client/profilecolors.h"
#include "client/referencepicklists.h"
#include "features/query/ui/managerwindowlayout.h"
#include "features/query/ui/managerwindowmerges.h"
#include "features/query/ui/managerwindowrecordactions.h"
#include "features/query/ui/managerwindowtabs.h"
#include "features/query/ui/managerwindowweb.h"
#include "data/dataset/dataset.h"
#include "features/query/client/managerview.h"
#include "features/query/client/tdmcolumnsclient.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/query/sql/sharedcaptions.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/queryviewsframes.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/query/ui/tquerymanagermediator.h"
#include "client/loginrights.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/currentviewreport.h"
#include "ui/imagesdm.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace managerwindow {

// managerOfKind is the inverse, so a manager added to one switch belongs in the other too.
// ActiveName relies on this when it turns a manager into a kind and back: mPrivLabHome becomes
// PartnerHome and then mPrivLabHome again. A manager without a case becomes None.
ActiveManagerWindow::Kind kindOfManager(TManager manager)
{
    using Kind = ActiveManagerWindow::Kind;
    switch (manager) {
    case TManager::mProfile:
        return Kind::Profile;
    case TManager::mActivity:
        return Kind::Activity;
    case TManager::mResCard:
        return Kind::ResCard;
    case TManager::mInventory:
        return Kind::Inventory;
    case TManager::mInternet:
        return Kind::Internet;
    case TManager::mPrivLabHome:
        return Kind::PartnerHome;
    case TManager::mDashboard:
        return Kind::Dashboard;
    default:
        return Kind::None;
    }
}

// None and kinds without a case become mNone, which is why ShowManager checks that a sheet was
// found before it switches tabs.
TManager managerOfKind(ActiveManagerWindow::Kind kind)
{
    using Kind = ActiveManagerWindow::Kind;
    switch (kind) {
    case Kind::Profile:
        return TManager::mProfile;
    case Kind::Activity:
        return TManager::mActivity;
    case Kind::ResCard:
        return TManager::mResCard;
    case Kind::Inventory:
        return TManager::mInventory;
    case Kind::Internet:
        return TManager::mInternet;
    case Kind::PartnerHome:
        return TManager::mPrivLabHome;
    case Kind::Dashboard:
        return TManager::mDashboard;
    default:
        return TManager::mNone;
    }
}

/// Disables the window and the main window's query controls for a run, and gives them back however it ends.
class ManagerRunScope
{
public:
    // Meant as a local object around the run: its destructor also runs when the run throws, so an
    // error cannot leave the window disabled.
    explicit ManagerRunScope(TfmManager &window) : m_window(window)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // RunViewOrNode returns at once while the window is disabled, so this also keeps a second
        // run from starting inside the first.
        m_window.setEnabled(false);
        m_window.SetQueryControlsEnabled(false);
    }
    ~ManagerRunScope()
    {
        m_window.SetQueryControlsEnabled(true);
        m_window.setEnabled(true);
        // Qt keeps override cursors on a stack, so this has to match the one setOverrideCursor
        // call of the constructor.
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the state a second time and pop a cursor it had not pushed.
    ManagerRunScope(const ManagerRunScope &) = delete;
    ManagerRunScope &operator=(const ManagerRunScope &) = delete;

private:
    TfmManager &m_window;
};

/// The colour of a profile colour item as the agency's colour list stores it; invalid for an item not in it.
QColor profileColorOf(qint64 itemNo)
{
    ProfileColors *colors = ProfileColors::Instance();
    const QString shade = colors ? colors->ShadeOf(itemNo) : QString();
    // A missing colour list leaves shade empty as well, so both cases end in the invalid colour.
    return shade.isEmpty() ? QColor() : QColor(shade);
}

} // namespace managerwindow

using namespace managerwindow;

ManagerMergeTargets &ManagerMergeTargets::Registered()
{
    // Created at the first call and shared by the whole program from then on.
    static ManagerMergeTargets targets;
    return targets;
}

// Collects pointers to objects reached through the cache, so those objects have to outlive the
// window that uses them. mainWindow and setQueryControlsEnabled are not filled here; the window
// tests both before use.
TfmManager::Sources TfmManager::Sources::fromCache(TKSCache &cache)
{
    Sources sources;
    // Assigned by value: a target registered after this call does not reach these sources, and
    // Serves would then report its merge command as unavailable.
    sources.merges = ManagerMergeTargets::Registered();
    sources.login = &cache.MyLoginUser();
    sources.settings = &cache.AutoQuery();
    sources.environment = &cache.KSPEnviron();
    sources.views = &cache.dmViews();
    sources.columns = &cache.dmColumns();
    // The words the result columns show for branch, region and partner segment numbers.
    if (ReferencePickLists *reference = ReferencePickLists::Instance()) {
        // Without a ReferencePickLists instance the four list pointers keep their defaults.
        sources.moduleLists.lumrSegNoItemList = &reference->PartnerSegmentNumbers();
        sources.moduleLists.lumrSegItemList = &reference->PartnerSegmentNames();
        sources.moduleLists.branches = &reference->Branches();
        sources.moduleLists.regions = &reference->Regions();
    }
    sources.moduleLists.lumrSegVisible = cache.MyLoginUser().IsLumrSegAllowed();
    // Passed as a function, so a colour is looked up when it is needed and not while the sources
    // are collected.
    sources.profileColors = profileColorOf;
    sources.globalSettings = &cache.AgencySettings();
    sources.profiles = ManagerTabs::Make(TManager::mProfile, cache);
    sources.activities = ManagerTabs::Make(TManager::mActivity, cache);
    sources.rescards = ManagerTabs::Make(TManager::mResCard, cache);
    sources.dashboard = ManagerTabs::MakePage(TManager::mDashboard, cache);
    sources.internet = ManagerTabs::MakePage(TManager::mInternet, cache);
    sources.home = ManagerTabs::MakePage(TManager::mPrivLabHome, cache);
    return sources;
}

// The helpers receive the window in the initialiser list, before the body has set anything up, so
// their real work waits for the calls further down: layout first, then the tabs, then the
// connections.
TfmManager::TfmManager(const Sources &sources, QWidget *parent)
    : QWidget(parent)
    , m_sources(sources)
    , m_merges(std::make_unique<ManagerWindowMerges>(*this))
    , m_tabParts(std::make_unique<ManagerWindowTabs>(*this))
    , m_web(std::make_unique<ManagerWindowWeb>(*this))
    , m_recordActions(std::make_unique<ManagerWindowRecordActions>(*this))
{
    setObjectName(QStringLiteral("fmManager"));
    setWindowTitle(tr("Query Manager"));
    m_fieldDeletedList = new TFieldDeletedList(this);
    tmQuickQuery = new QTimer(this);
    tmQuickQuery->setObjectName(QStringLiteral("tmQuickQuery"));
    // Starting a running timer again restarts its wait, so several starts within the one second
    // end in a single refresh.
    tmQuickQuery->setSingleShot(true);
    tmQuickQuery->setInterval(1000);
    tmDashSettings = new QTimer(this);
    tmDashSettings->setObjectName(QStringLiteral("tmDashSettings"));
    // The interval is set but the timer is not started here. Once it runs, tmDashSettingsTimer
    // stops and restarts it by itself.
    tmDashSettings->setInterval(DashTimerInterval);
    connect(tmQuickQuery, &QTimer::timeout, this, [this] {
        tmQuickQuery->stop();
        RefreshView();
    });
    connect(tmDashSettings, &QTimer::timeout, this, [this] { tmDashSettingsTimer(); });

    // pcMain, spManagers and btnNewResCard are used right below, so the layout has to be built
    // before anything is connected.
    ManagerWindowLayout::Build(*this);
    m_tabParts->Create();
    connectNewResCard();
    m_web->Connect();
    m_recordActions->Connect();
    // Chosen before currentChanged is connected, so picking the first tab does not run
    // pcMainChange during construction.
    pcMain->setCurrentWidget(tabProfiles);
    if (TKSEnvironment *environment = m_sources.environment) {
        WorkstationLayout layout = environment->Layout();
        // A negative width is ignored. A stored width of 240 in a window 1000 wide gives panes of
        // 240 and 760; the lower bound of 1 keeps the right pane from getting a zero or negative
        // size.
        if (layout.MgrListWidth() >= 0)
            spManagers->setSizes({layout.MgrListWidth(), std::max(width() - layout.MgrListWidth(), 1)});
        // Applied after the width so that a closed list wins. The splitter shares out its space in
        // proportion to the sizes, so 0 and 1 give the right pane all of it.
        if (layout.MgrListHotSpotClosed())
            spManagers->setSizes({0, 1});
    }
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(); });
    connect(spManagers, &QSplitter::splitterMoved, this, [this] { spManagersMoved(); });
    RefreshImageList();
    // Registered last, when tabs and connections are in place, so that Instance does not hand out
    // a half-built window.
    ActiveManagerWindow::SetInstance(this);
}

// Members are destroyed before QWidget deletes the remaining children, so frames left to Qt would
// outlive m_mediators and m_pages. That is why frames and views are deleted here by hand.
TfmManager::~TfmManager()
{
    // Another window may have registered itself in the meantime; its registration is left alone.
    if (ActiveManagerWindow::Instance() == this)
        ActiveManagerWindow::SetInstance(nullptr);
    tmDashSettings->stop();
    tmQuickQuery->stop();
    // The frames go before their mediators, the views after the frames.
    delete m_profileManager.data();
    m_pages.clear();
    delete m_profileViews.data();
    delete m_activityManager.data();
    delete m_activityViews.data();
    delete m_rescardManager.data();
    delete m_rescardViews.data();
    m_mediators.clear();
}

void TfmManager::buildTab(QWidget *sheet)
{
    m_tabParts->BuildTab(sheet);
}

void TfmManager::buildTabOf(TManager manager)
{
    m_tabParts->BuildTabOf(manager);
}

bool TfmManager::activitiesMergeAvailable() const
{
    return m_sources.activities && m_sources.activities.addsToOtherManagers;
}

void TfmManager::connectNewResCard()
{
    // Without a newRecord callback the button keeps the state the layout gave it and is connected
    // to nothing here.
    if (!m_sources.rescards || !m_sources.rescards.newRecord)
        return;
    btnNewResCard->setEnabled(true);
    // Errors are caught inside the slot because Qt does not support an exception passing through
    // signal delivery. The frame is looked up at each click, not captured.
    connect(btnNewResCard, &QPushButton::clicked, this, [this] {
        try {
            if (TfrQueryManager *frame = RescardManager())
                m_sources.rescards.newRecord(*frame);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
}

// Asks for the tab to be built before looking the page up, so this call can have side effects;
// pageOf merely searches what is there.
ManagerPage *TfmManager::Page(TManager manager)
{
    buildTabOf(manager);
    return pageOf(manager);
}

ManagerPage *TfmManager::pageOf(TManager manager) const
{
    for (const auto &[served, page] : m_pages)
        if (served == manager)
            return page.get();
    return nullptr;
}

ManagerPage *TfmManager::activePage() const
{
    // Null if the current sheet is not in m_tabs or its manager has no page.
    for (const Tab &tab : m_tabs)
        if (tab.sheet == pcMain->currentWidget())
            return pageOf(tab.manager);
    return nullptr;
}

void TfmManager::fillViewTree(TBaseManagerMediator &mediator)
{
    m_tabParts->FillViewTree(mediator);
}

bool TfmManager::PartnerHomeTabVisible() const
{
    return pcMain->isTabVisible(pcMain->indexOf(tabPrivLabHome));
}

void TfmManager::SaveWebSite()
{
    // Goes through pageOf and not Page, so saving does not build a tab: without a page there is
    // nothing to save.
    if (ManagerPage *internet = pageOf(TManager::mInternet))
        internet->SaveView();
}

// --- lookups -------------------------------------------------------------------------------------

TQueryManagerMediator *TfmManager::mediatorOf(TManager manager) const
{
    // m_mediators holds a common base type, so the cast skips mediators that do not serve a query
    // manager.
    for (const auto &mediator : m_mediators)
        if (auto *query = dynamic_cast<TQueryManagerMediator *>(mediator.get()); query && query->Manager() == manager)
            return query;
    return nullptr;
}

TQueryManagerMediator *TfmManager::activeMediator() const
{
    for (const Tab &tab : m_tabs)
        if (tab.sheet == pcMain->currentWidget())
            return mediatorOf(tab.manager);
    return nullptr;
}

QWidget *TfmManager::sheetOf(TManager manager) const
{
    for (const Tab &tab : m_tabs)
        if (tab.manager == manager)
            return tab.sheet;
    return nullptr;
}

// The getters below build on this one: a manager without a mediator, or whose mediator has no
// frame, gives null here, and null or ptNone in them.
TfrQueryManager *TfmManager::GetManagerFrameByManager(TManager manager) const
{
    TQueryManagerMediator *mediator = mediatorOf(manager);
    return mediator ? mediator->ManagerFrame() : nullptr;
}

DataSet *TfmManager::GetCurrentDataSetByManager(TManager manager) const
{
    TfrQueryManager *frame = GetManagerFrameByManager(manager);
    return frame ? frame->CurrentDataSet() : nullptr;
}

TOPDBGrid *TfmManager::GetGridByManager(TManager manager) const
{
    TfrQueryManager *frame = GetManagerFrameByManager(manager);
    return frame ? frame->gResults : nullptr;
}

TColList *TfmManager::GetColListByManager(TManager manager) const
{
    TfrQueryManager *frame = GetManagerFrameByManager(manager);
    return frame ? frame->ColumnList() : nullptr;
}

TTabLevel TfmManager::GetTabLevelByManager(TManager manager) const
{
    TfrQueryManager *frame = GetManagerFrameByManager(manager);
    return frame ? frame->TabLevel() : ptNone;
}

void TfmManager::GetCurrentFilterTextByManager(TManager manager, QString &text) const
{
    // A manager without a tab here leaves the text as it is.
    if (!sheetOf(manager) || !mediatorOf(manager))
        return;
    TfrQueryManager *frame = GetManagerFrameByManager(manager);
    // A mediator without a frame is an error, unlike a manager with no tab or no mediator, for
    // which the method has already returned.
    if (!frame)
        throw Exception(QStringLiteral("Manager is not valid"));
    text = frame->CurrentFilterText();
}

// Raises for an unknown sheet instead of returning mNone. GetCurrentManagerFrame and
// GetCurrentViewFrame call it for that exception alone and drop the result.
TManager TfmManager::GetActiveManager() const
{
    for (const Tab &tab : m_tabs)
        if (tab.sheet == pcMain->currentWidget())
            return tab.manager;
    throw Exception(QStringLiteral("ActiveManager is unknown"));
}

void TfmManager::SetActiveManager(TManager manager)
{
    QWidget *sheet = sheetOf(manager);
    if (!sheet)
        throw Exception(QStringLiteral("Manager is unknown"));
    // The tab widget emits no currentChanged for a tab that is already current, so the work of a
    // tab change is started by hand.
    if (pcMain->currentWidget() == sheet)
        pcMainChange();
    else
        pcMain->setCurrentWidget(sheet); // the tab change runs
}

void TfmManager::GetActiveManagerName(QString &text) const
{
    text = ManagerView::ManagerCaption(GetActiveManager());
}

TfrManager *TfmManager::GetCurrentManagerFrame() const
{
    // Query managers are tried first, pages second. The result can still be null, when the
    // mediator has no frame or the manager no page, so callers have to test it.
    if (TQueryManagerMediator *mediator = activeMediator())
        return mediator->ManagerFrame();
    GetActiveManager(); // raises for a tab the window does not know
    ManagerPage *page = activePage();
    return page ? page->Frame() : nullptr;
}

QWidget *TfmManager::GetCurrentViewFrame() const
{
    if (TQueryManagerMediator *mediator = activeMediator())
        return mediator->ViewFrame() ? mediator->ViewFrame()->ViewsWidget() : nullptr;
    GetActiveManager(); // raises for a tab the window does not know
    ManagerPage *page = activePage();
    return page ? page->ViewFrame() : nullptr;
}

DataSet *TfmManager::GetCurrentManagerDataset() const
{
    // A tab without a query mediator gives null here, which PrintQueryResults, RecordCount and
    // HasActiveResultSet treat as having no open result.
    TQueryManagerMediator *mediator = activeMediator();
    TfrQueryManager *frame = mediator ? mediator->ManagerFrame() : nullptr;
    return frame ? frame->CurrentDataSet() : nullptr;
}

TTabLevel TfmManager::GetCurrentTabLevel() const
{
    TQueryManagerMediator *mediator = activeMediator();
    TfrQueryManager *frame = mediator ? mediator->ManagerFrame() : nullptr;
    return frame ? frame->TabLevel() : ptNone;
}

// --- rights and tabs ------------------------------------------------------------------------------

void TfmManager::ProcessMyLogin()
{
    m_tabParts->ApplyLogin();
}

void TfmManager::pcMainChange()
{
    m_tabParts->CurrentTabChanged();
}

void TfmManager::SetButtonSize(bool bigButtons)
{
    ManagerWindowLayout::SetButtonSize(*this, bigButtons);
}

void TfmManager::SetQueryControlsEnabled(bool enabled)
{
    if (m_sources.setQueryControlsEnabled)
        m_sources.setQueryControlsEnabled(enabled);
}

// The same locking as ManagerRunScope, but split over two calls and without the wait cursor. A
// call with true has to be followed by one with false, or RunViewOrNode keeps returning early.
void TfmManager::ManagerQueryRunning(bool running)
{
    setEnabled(!running);
    SetQueryControlsEnabled(!running);
}

// --- running -------------------------------------------------------------------------------------

void TfmManager::RefreshImageList()
{
    // Without an environment the buttons are small.
    SetButtonSize(m_sources.environment && m_sources.environment->UseBigToolBtns);
}

void TfmManager::GotoWebPage(const QString &url)
{
    m_web->GotoWebPage(url);
}

void TfmManager::RefreshDashBulletin()
{
    if (ManagerPage *dashboard = pageOf(TManager::mDashboard))
        dashboard->Mediator().RebuildTree();
}

void TfmManager::RefreshView()
{
    RunViewOrNode(2, true);
}

// Mode 1 runs the node selected in the current tab's view tree, mode 2 refreshes the current
// frame, and modes 3 and 4 run a page query of the dashboard, which must be the current tab.
// runQuery matters in mode 1 alone. Exceptions reach the caller after ManagerRunScope has enabled
// the window again.
void TfmManager::RunViewOrNode(int mode, bool runQuery)
{
    // A direct run replaces a pending delayed refresh. The timer is stopped before the test below,
    // so the refresh is dropped even if this call then returns early.
    tmQuickQuery->stop();
    if (!isEnabled())
        return; // a run is going on
    TfrManager *frame = GetCurrentManagerFrame();
    ManagerPage *dashboard = pageOf(TManager::mDashboard);
    // Tested before the focus is saved and the window disabled. It also guarantees that dashboard
    // is non-null where modes 3 and 4 use it.
    if ((mode == 3 || mode == 4) && (!frame || !dashboard || frame != dashboard->Frame()))
        throw Exception(QStringLiteral("CurrentManagerFrame is not dashboard"));
    // The manager is remembered rather than the frame pointer, so the comparison after the run
    // does not depend on this frame still existing.
    const TManager remembered = frame ? frame->Manager() : TManager::mNone;
    if (frame)
        frame->SaveFocusedControl();
    {
        // The inner block ends this scope before the focus is restored, since a widget in a
        // disabled window cannot take the focus.
        ManagerRunScope scope(*this);
        switch (mode) {
        case 1:
            if (m_profileViews && pcMain->currentWidget() == tabProfiles)
                m_profileViews->SelectAndRunNode(runQuery);
            else if (m_activityViews && pcMain->currentWidget() == tabActivity)
                m_activityViews->SelectAndRunNode(runQuery);
            else if (ManagerPage *internet = pageOf(TManager::mInternet); internet && pcMain->currentWidget() == tabInternet)
                internet->RunSelectedView(runQuery);
            break;
        case 2:
            if (frame)
                frame->RefreshView();
            break;
        case 3:
        case 4:
            // Mode 3 gives page query 1 and mode 4 gives 2.
            dashboard->RunPageQuery(mode - 2);
            break;
        default:
            throw Exception(QStringLiteral("Unknown Mode"));
        }
    }
    // Looked up again because the run may have ended on another tab. The focus goes back only if
    // the same manager is current.
    TfrManager *after = GetCurrentManagerFrame();
    if (after && after->Manager() == remembered)
        after->RestoreFocusedControl();
}

void TfmManager::ReQuery()
{
    // The cast fails for a null frame as well as for a frame of another type, so both cases raise.
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    frame->ReQuery();
}

void TfmManager::PrintQueryResults()
{
    const TManager manager = managerOfKind(ActiveKind());
    DataSet *result = GetCurrentManagerDataset();
    if (!result || !result->isActive() || result->isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("You must first run a query that return record results."));
        return;
    }
    // A true answer from the login object ends the call before a report is opened. Without a login
    // object the report goes ahead.
    if (m_sources.login && !m_sources.login->PrintQueryResults(manager))
        return;
    ProcessCurrentQuery(manager);
}

void TfmManager::ProcessCurrentQuery(TManager manager)
{
    CurrentViewReportOpener *reports = CurrentViewReportOpener::Instance();
    TOPDBGrid *grid = GetGridByManager(manager);
    if (!reports || !grid)
        return;
    ManagerResultsReport report;
    report.manager = kindOfManager(manager);
    report.caption = ManagerView::ManagerCaption(manager);
    GetCurrentFilterTextByManager(manager, report.filter);
    // The frame is looked up when the report asks for a re-query, so if the manager has no frame
    // by then, nothing runs.
    report.requery = [this, manager] {
        if (TfrQueryManager *frame = GetManagerFrameByManager(manager))
            frame->RunLevel2Query();
    };
    reports->PreviewManagerResults(this, grid, report);
}

void TfmManager::OpenDupeChecker()
{
    // The tests run from left to right, so the callback is not called without a profile frame. The
    // tab changes only when it returns true.
    if (m_profileManager && m_sources.profiles.openDupeChecker && m_sources.profiles.openDupeChecker(*m_profileManager))
        SetActiveManager(TManager::mProfile);
}

void TfmManager::Level2FilterClick()
{
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    frame->RunLevel2Query();
}

void TfmManager::SaveCurrentQuery()
{
    // A missing view frame, or one of another type, fails the cast and is passed over without a
    // message.
    if (auto *views = dynamic_cast<TfrQueryViews *>(GetCurrentViewFrame()))
        views->SaveView();
}

void TfmManager::FreeQueryForms()
{
    // Mediators and pages are kept in separate lists, so both have to be walked here, as in
    // ReinitializeColumnLists and PrepareForClose.
    for (const auto &mediator : m_mediators)
        if (auto *query = dynamic_cast<TQueryManagerMediator *>(mediator.get()); query && query->ManagerFrame())
            query->ManagerFrame()->FreeQueryForms();
    for (const auto &page : m_pages)
        page.second->FreeQueryForms();
}

void TfmManager::ReinitializeColumnLists()
{
    for (const auto &mediator : m_mediators)
        if (auto *query = dynamic_cast<TQueryManagerMediator *>(mediator.get()); query && query->ManagerFrame())
            query->ManagerFrame()->ReinitializeColumnList();
    for (const auto &page : m_pages)
        page.second->ReinitializeColumnLists();
}

QWidget *TfmManager::Widget()
{
    return this;
}

void TfmManager::ReleaseQueries()
{
    PrepareForClose();
    FreeQueryForms();
}

void TfmManager::PrepareForClose()
{
    for (const auto &mediator : m_mediators)
        mediator->ClearTree();
    for (const auto &page : m_pages)
        page.second->Mediator().ClearTree();
}

bool TfmManager::event(QEvent *event)
{
    if (event->type() == ManagerMessage::RefreshManagerResult) {
        // The event carries a dataset code; the first frame whose DataSetCode matches is the one
        // refreshed. The event counts as handled even if no frame matches.
        const qint64 code = static_cast<ManagerMessageEvent *>(event)->WParam();
        for (const auto &mediator : m_mediators) {
            auto *query = dynamic_cast<TQueryManagerMediator *>(mediator.get());
            TfrQueryManager *frame = query ? query->ManagerFrame() : nullptr;
            if (!frame || frame->DataSetCode() != code)
                continue;
            DataSet *result = frame->CurrentDataSet();
            if (result && result->isActive()) {
                // Read again, the cursor back on the same row where it still exists.
                const int at = result->recNo();
                // If rows arrive in packets of 25 and the cursor was on row 40, the loop below
                // fetches until 50 are there. It also ends when no source is pending or a packet
                // brings no rows, so it cannot wait for a row that no longer exists.
                frame->RefreshView();
                // A result still being read is read up to that row first.
                while (result->isActive() && result->recordCount() < at && result->pendingRowSource()
                       && result->getNextPacket() > 0) {
                }
                // With row 40 current before and 35 rows now, the cursor goes to 35; a position
                // below 1 becomes 1. An empty result is left out because clamp needs an upper
                // bound of at least 1.
                if (result->isActive() && !result->isEmpty())
                    result->setRecNo(std::clamp(at, 1, result->recordCount()));
            }
            break;
        }
        return true;
    }
    return QWidget::event(event);
}

void TfmManager::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    // Set before the trees are filled, so another show event during the filling does not start it
    // again.
    m_shownOnce = true;
    for (const auto &mediator : m_mediators)
        fillViewTree(*mediator);
    for (const auto &page : m_pages)
        page.second->FillViewTree();
}

void TfmManager::tmDashSettingsTimer()
{
    // Stopped while the tick is handled and started again at the end, so the next interval counts
    // from there. If the login disables the dashboard, the timer stays stopped.
    tmDashSettings->stop();
    if (m_sources.login && m_sources.login->DisableDashboard())
        return;
    // Posted rather than sent, so the main window handles it later from its event loop. Qt deletes
    // posted events, which is why it is allocated with new.
    if (m_sources.mainWindow)
        QCoreApplication::postEvent(m_sources.mainWindow, new QEvent(ManagerMessage::RefreshDashBulletin));
    tmDashSettings->start();
}

void TfmManager::spManagersMoved()
{
    // Splitter moves while the window is hidden do not change the stored layout.
    if (!isVisible() || !m_sources.environment)
        return;
    const int width = spManagers->sizes().value(0);
    // Width 0 marks the list as closed but leaves the stored width alone: after 240 and then 0 the
    // layout holds closed and 240, so the old width is still known.
    m_sources.environment->Layout().SetMgrListHotSpotClosed(width == 0);
    if (width > 0)
        m_sources.environment->Layout().SetMgrListWidth(width);
}

// --- what the main window asks --------------------------------------------------------------------

ActiveManagerWindow::Kind TfmManager::ActiveKind() const
{
    // A current tab that is hidden counts as no manager here, whereas GetActiveManager ignores
    // visibility and raises when nothing matches.
    for (const Tab &tab : m_tabs)
        if (tab.sheet == pcMain->currentWidget() && pcMain->isTabVisible(pcMain->indexOf(tab.sheet)))
            return kindOfManager(tab.manager);
    return Kind::None;
}

QString TfmManager::ActiveName() const
{
    const Kind kind = ActiveKind();
    return kind == Kind::None ? QString() : ManagerView::ManagerCaption(managerOfKind(kind));
}

bool TfmManager::HasActiveResultSet() const
{
    DataSet *result = GetCurrentManagerDataset();
    return result && result->isActive();
}

// -1 stands for no open result and also for an unknown total. The total is taken from the
// dataset's tag: an open result with rows gives 250 for a tag of 250 and -1 for a tag of 0, while
// an empty one gives 0 whatever its tag.
qint64 TfmManager::RecordCount() const
{
    DataSet *result = GetCurrentManagerDataset();
    if (!result || !result->isActive())
        return -1;
    if (result->isEmpty())
        return 0;
    return result->tag() > 0 ? result->tag() : -1;
}

bool TfmManager::ProfileResultUsableForReports() const
{
    DataSet *result = GetCurrentDataSetByManager(TManager::mProfile);
    return result && result->isActive();
}

bool TfmManager::DupeCheckTabActive() const
{
    // This can throw, because GetActiveManager raises for a sheet that is not in m_tabs.
    return GetActiveManager() == TManager::mProfile && m_profileManager
           && m_profileManager->TabLevel() == ptDupeCheck;
}

QWidget *TfmManager::Grid() const
{
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    return frame ? frame->gResults : nullptr;
}

QWidget *TfmManager::Frame() const
{
    return GetCurrentManagerFrame();
}

bool TfmManager::ClickColumns()
{
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        return false;
    // Goes through the button, so the same slots run as for a mouse click.
    frame->btnColumns->click();
    return true;
}

void TfmManager::SelectRows(RowSelection selection)
{
    // A tab without a query frame ignores the command, where ReQuery and Level2FilterClick would
    // raise.
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        return;
    switch (selection) {
    case RowSelection::Invert:
        frame->InvertAll();
        break;
    case RowSelection::All:
        frame->SelectAll();
        break;
    case RowSelection::None:
        frame->UnselectAll();
        break;
    }
}

void TfmManager::CloseResultSet()
{
    if (auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame())) {
        frame->CloseCurrentResult();
        frame->ResetCount();
    }
}

void TfmManager::AddManagerRecord(Kind kind, int type)
{
    // A kind without a manager is passed on as mNone.
    AddManagerRecord(managerOfKind(kind), type);
}

// Brings the window forward through its sub-window when it sits in an MDI area, otherwise as a
// widget of its own. The tab is switched only if it exists and is visible; for a hidden one the
// window comes up on the tab it had.
void TfmManager::ShowManager(Kind kind)
{
    QWidget *sheet = sheetOf(managerOfKind(kind));
    if (auto *holder = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        holder->showMaximized();
        if (QMdiArea *area = holder->mdiArea())
            area->setActiveSubWindow(holder);
    } else {
        show();
        raise();
    }
    if (sheet && pcMain->isTabVisible(pcMain->indexOf(sheet)))
        SetActiveManager(managerOfKind(kind));
}

// Decides by item name, compared without regard to case, whether this window can carry out a
// command. The special groups are tested first and give their own answer. A name found in none of
// them falls through to the last line and counts as served, so a command that is not supported has
// to be listed in unserved.
bool TfmManager::Serves(const QString &item) const
{
    // The commands of the manager this version lacks; new activities wait for the activity windows.
    static const QStringList activityItems{QStringLiteral("Reminder1"), QStringLiteral("Note1"),
                                           QStringLiteral("Mailer1"),   QStringLiteral("Reminder2"),
                                           QStringLiteral("Note2"),     QStringLiteral("Mailer2")};
    static const QStringList unserved{QStringLiteral("InventoryManager1")};
    if (activityItems.contains(item, Qt::CaseInsensitive))
        return activitiesMergeAvailable();
    // Asked at each call, unlike the merge targets below, which were copied when the sources were
    // made.
    if (item.compare(QLatin1String("Inventory1"), Qt::CaseInsensitive) == 0)
        return bool(ManagerTabs::NewRecord(TManager::mInventory));
    // A merge command waits for the window its target opens.
    const std::pair<const char *, bool> merges[] = {
        {"MergeToLabels1", bool(m_sources.merges.labels)},
        {"MergeToDocumentTemplates1", bool(m_sources.merges.docTemplates)},
        {"MergeToPNR1", bool(m_sources.merges.pnr)},
        {"MergeToEmail2", bool(m_sources.merges.email)}};
    for (const auto &[name, available] : merges)
        if (item.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return available;
    return !unserved.contains(item, Qt::CaseInsensitive);
}
