/*
 * Builds the tabs of the manager window and keeps its title, toolbar and main panel in step with
 * the tab in front. Create builds Profiles at once and queues the others in m_unbuiltTabs;
 * BuildTab runs a queued builder when its tab comes to the front or its manager is asked for.
 * Query managers pass through addQueryManager into m_mediators, page managers through createPage
 * into m_pages. ApplyLogin has to follow Create, since it reads m_profileManager, and it ends in
 * CurrentTabChanged, which builds the chosen tab if needed and shows its frame.
 */
#include "features/query/ui/managerwindowtabs.h"

#include "data/dataset/dataset.h"
#include "features/query/client/managerview.h"
#include "features/query/ui/managertabs.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/tfrqueryviews.h"
#include "features/query/ui/tquerymanagermediator.h"
#include "client/loginrights.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

// The order is deliberate: the frame gets its client, settings and lookups before its
// DoOnCreateFrame(), and the views get host, modules and login before theirs, so each start-up
// step finds its sources in place. pnMain and the sheet must already have layouts.
TfrQueryViews *ManagerWindowTabs::addQueryManager(QWidget *sheet, TfrQueryManager *frame,
                                                  const std::function<TfrQueryViews *(QWidget *sheet)> &createViews)
{
    auto mediator = std::make_unique<TQueryManagerMediator>();
    frame->SetAppServerClient(m_window.m_sources.connection);
    frame->SetAutoQuerySettings(m_window.m_sources.settings);
    frame->SetModuleLists(m_window.m_sources.moduleLists);
    frame->SetProfileColorLookup(m_window.m_sources.profileColors);
    // Handed over as a function because the current frame changes with the tab; a pointer taken
    // now would soon name the wrong one.
    frame->SetCurrentManagerFrame([this] { return m_window.GetCurrentManagerFrame(); });
    mediator->SetManagerFrame(frame);
    frame->DoOnCreateFrame();
    TfrQueryViews *views = createViews(sheet);
    views->SetHost(frame);
    views->SetModules(m_window.m_sources.views, m_window.m_sources.columns);
    views->SetLogin(m_window.m_sources.login);
    mediator->SetViewFrame(views);
    mediator->SetQuickQuery(m_window.tmQuickQuery);
    frame->SetFieldDeletedList(m_window.m_fieldDeletedList);
    QObject::connect(frame, &TfrQueryManager::OnQueryRunning, &m_window, [this](bool running) { m_window.ManagerQueryRunning(running); });
    QObject::connect(frame, &TfrQueryManager::OnTabLevelChange, &m_window, [this] {
        emit m_window.OnManagerLevelChange();
        ActiveManagerWindow::Changed();
    });
    m_window.pnMain->layout()->addWidget(frame);
    // The manager frames share pnMain, so a new one stays hidden until CurrentTabChanged picks it
    // through showOnlyManagerFrame.
    frame->hide();
    sheet->layout()->addWidget(views);
    views->DoOnCreateFrame();
    // A tab built after the window was first shown gets its tree now. Before that, the tree is
    // left empty here.
    if (m_window.m_shownOnce)
        FillViewTree(*mediator);
    // From here on the mediator can be found by its manager; a lookup made during the wiring above
    // would miss it.
    m_window.m_mediators.push_back(std::move(mediator));
    return views;
}

// A sheet without an entry in m_unbuiltTabs has been built already or has nothing to build, so
// repeated calls are harmless.
void ManagerWindowTabs::BuildTab(QWidget *sheet)
{
    const auto unbuilt = std::find_if(m_window.m_unbuiltTabs.begin(), m_window.m_unbuiltTabs.end(),
                                      [sheet](const auto &tab) { return tab.first == sheet; });
    if (unbuilt == m_window.m_unbuiltTabs.end())
        return;
    // The builder is copied out and its entry erased before it runs. Erasing destroys the stored
    // function, and a BuildTab for the same sheet raised during the build then finds no entry
    // instead of building the tab twice.
    const auto build = unbuilt->second;
    m_window.m_unbuiltTabs.erase(unbuilt);
    build();
}

void ManagerWindowTabs::BuildTabOf(TManager manager)
{
    if (QWidget *sheet = m_window.sheetOf(manager))
        BuildTab(sheet);
}

// Without a profiles source m_profileManager is left unset, and ApplyLogin hides the tab on that
// account. The pointer is stored before addQueryManager, so code called during the wiring can
// already compare against it.
void ManagerWindowTabs::createProfileManager()
{
    const QueryManagerTab &tab = m_window.m_sources.profiles;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(m_window.pnMain);
    m_window.m_profileManager = frame;
    m_window.m_profileViews = addQueryManager(m_window.tabProfiles, frame, tab.createViews);
}

// Runs from the queue, so m_activityManager is set only once the tab has been needed. To learn
// whether the tab exists at all, test m_sources.activities as ApplyLogin does, not this pointer;
// the same goes for the rescard and inventory managers.
void ManagerWindowTabs::createActivityManager()
{
    const QueryManagerTab &tab = m_window.m_sources.activities;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(m_window.pnMain);
    m_window.m_activityManager = frame;
    m_window.m_activityViews = addQueryManager(m_window.tabActivity, frame, tab.createViews);
}

void ManagerWindowTabs::createRescardManager()
{
    const QueryManagerTab &tab = m_window.m_sources.rescards;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(m_window.pnMain);
    m_window.m_rescardManager = frame;
    m_window.m_rescardViews = addQueryManager(m_window.tabResCards, frame, tab.createViews);
}

void ManagerWindowTabs::createInventoryManager()
{
    const QueryManagerTab &tab = m_window.m_sources.inventory;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(m_window.pnMain);
    m_window.m_inventoryManager = frame;
    m_window.m_inventoryViews = addQueryManager(m_window.tabInventory, frame, tab.createViews);
}

// nullptr means the manager is not a page at all. A non-null result points into m_sources and may
// still be an unset entry, which is why createPage tests the pointer and the entry separately.
const ManagerPageTab *ManagerWindowTabs::PageTabOf(TManager manager) const
{
    switch (manager) {
    case TManager::mDashboard:
        return &m_window.m_sources.dashboard;
    case TManager::mInternet:
        return &m_window.m_sources.internet;
    case TManager::mPrivLabHome:
        return &m_window.m_sources.home;
    default:
        return nullptr;
    }
}

void ManagerWindowTabs::createPage(TManager manager)
{
    const ManagerPageTab *tab = PageTabOf(manager);
    QWidget *sheet = m_window.sheetOf(manager);
    if (!tab || !*tab || !sheet)
        return;
    // The context lends the page pointers to the window's widgets and sources, and the current
    // frame as a function, since that changes with the tab.
    ManagerPageContext context;
    context.frameParent = m_window.pnMain;
    context.sheet = sheet;
    context.quickQuery = m_window.tmQuickQuery;
    context.deletedList = m_window.m_fieldDeletedList;
    context.splitter = m_window.spManagers;
    context.addresses = m_window.cbInternetAddr;
    context.currentFrame = [this] { return m_window.GetCurrentManagerFrame(); };
    context.profileColors = m_window.m_sources.profileColors;
    context.connection = m_window.m_sources.connection;
    context.login = m_window.m_sources.login;
    context.environment = m_window.m_sources.environment;
    context.moduleLists = m_window.m_sources.moduleLists;
    std::unique_ptr<ManagerPage> page = tab->create(context);
    // BuildTab has already dropped the queue entry, so a refused page is not tried again on the
    // next visit; CurrentTabChanged then finds no frame to show for the tab.
    if (!page)
        return;
    if (m_window.m_shownOnce)
        page->FillViewTree();
    m_window.m_pages.emplace_back(manager, std::move(page));
}

// The tree needs a view frame and both the views and the columns source; if one is missing it is
// left alone. Mediators of another kind are passed over.
void ManagerWindowTabs::FillViewTree(TBaseManagerMediator &mediator)
{
    if (auto *query = dynamic_cast<TQueryManagerMediator *>(&mediator))
        if (query->ViewFrame() && m_window.m_sources.views && m_window.m_sources.columns)
            query->RebuildTree();
}

void ManagerWindowTabs::showOnlyManagerFrame(QWidget *frame)
{
    // Limited to direct children because a deeper search would also hide the widgets inside the
    // chosen frame, as none of them equals it. Passing nullptr hides all the frames.
    for (QWidget *child : m_window.pnMain->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setVisible(child == frame);
}

void ManagerWindowTabs::CurrentTabChanged()
{
    // The timer is shared by the managers' tabs, so a quick query still pending for the tab just
    // left must not go off on the new one.
    m_window.tmQuickQuery->stop();
    // Needed before mediatorOf and pageOf below, which can return only what has been built.
    BuildTab(m_window.pcMain->currentWidget());
    // Stays mNone when the current sheet is not in m_tabs; the record buttons and the query
    // toolbar then hide.
    TManager active = TManager::mNone;
    for (const TfmManager::Tab &tab : m_window.m_tabs)
        if (tab.sheet == m_window.pcMain->currentWidget())
            active = tab.manager;
    QString caption = ManagerView::ManagerCaption(active);
    // A page that supplies its own caption overrides the general one. If the outcome is empty, the
    // title falls back to "Query Manager".
    if (const ManagerPageTab *page = PageTabOf(active); page && page->caption)
        caption = page->caption();
    m_window.setWindowTitle(caption.isEmpty() ? TfmManager::tr("Query Manager") : caption);
    const bool recordTab =
        active == TManager::mProfile || active == TManager::mActivity || active == TManager::mResCard;
    // The nine buttons show on the three record tabs, with one more condition for btnNewResCard:
    // on Activities with DisableResCardManager() true, eight show and it stays hidden. On
    // Inventory all nine hide while tbManager stays visible.
    for (QPushButton *b : {m_window.btnLabel, m_window.btnDocTemp, m_window.btnPNR, m_window.btnEMail, m_window.btnGotoProfile, m_window.btnNewReminder, m_window.btnNewNote,
                           m_window.btnNewMailer, m_window.btnNewResCard})
        b->setVisible(recordTab && (b != m_window.btnNewResCard || !(m_window.m_sources.login && m_window.m_sources.login->DisableResCardManager())));
    const bool queryTab = recordTab || active == TManager::mInventory;
    m_window.tbManager->setVisible(queryTab);
    m_window.cbWeb->setVisible(active == TManager::mInternet || active == TManager::mPrivLabHome);
    if (auto *addressCaption = m_window.pnWebAddress->findChild<QLabel *>())
        addressCaption->setText(active == TManager::mInternet ? TfmManager::tr("Address:") : QString());
    m_window.cbInternetAddr->setVisible(active == TManager::mInternet);
    m_window.btnGoWeb->setVisible(active == TManager::mInternet);
    m_window.tbDashboard->setVisible(false);

    TQueryManagerMediator *mediator = m_window.mediatorOf(active);
    TfrQueryManager *frame = mediator ? mediator->ManagerFrame() : nullptr;
    if (frame) {
        if (frame == m_window.m_profileManager || frame == m_window.m_activityManager
            || frame == m_window.m_inventoryManager)
            frame->ProcessMyLogin();
        showOnlyManagerFrame(frame);
        DataSet *result = frame->CurrentDataSet();
        auto *views = dynamic_cast<TfrQueryViews *>(mediator->ViewFrame() ? mediator->ViewFrame()->ViewsWidget() : nullptr);
        // A view runs only when the frame has no open result, so coming back to a tab keeps the
        // rows already there.
        if ((!result || !result->isActive()) && views && mediator->ViewFrame()
            && mediator->ViewFrame()->ViewsWidget() == views) {
            // A tree not filled so far is built now, because SelectAndRunNode below is called only
            // when there is a main node.
            if (views->MainNode() == nullptr && m_window.m_sources.views && m_window.m_sources.columns)
                views->RebuildTree();
            if (views->MainNode())
                views->SelectAndRunNode(frame->IsAutoQuery());
        }
    } else if (ManagerPage *page = m_window.pageOf(active); page && page->Frame()) {
        showOnlyManagerFrame(page->Frame());
        page->Shown();
        if (active == TManager::mDashboard && !(m_window.m_sources.login && m_window.m_sources.login->DisableDashboard()))
            m_window.tmDashSettings->start();
    } else {
        showOnlyManagerFrame(nullptr);
    }
    m_window.SetButtonSize(m_window.m_sources.environment && m_window.m_sources.environment->UseBigToolBtns);
    // The signals come last, when frame, buttons and title already match the new tab, so listeners
    // that query the window do not see a half-finished switch.
    emit m_window.OnManagerTypeChange();
    ActiveManagerWindow::Changed();
    m_window.update();
}

void ManagerWindowTabs::Create()
{
    // Built at once because ApplyLogin shows the Profiles tab only if its frame exists; the queued
    // tabs are judged by their sources instead.
    createProfileManager();
    // The queued lambdas hold `this`, so this object must live as long as entries remain in
    // m_unbuiltTabs.
    m_window.m_unbuiltTabs = {{m_window.tabActivity, [this] { createActivityManager(); }},
                              {m_window.tabResCards, [this] { createRescardManager(); }},
                              {m_window.tabInventory, [this] { createInventoryManager(); }},
                              {m_window.tabDashboard, [this] { createPage(TManager::mDashboard); }},
                              {m_window.tabInternet, [this] { createPage(TManager::mInternet); }},
                              {m_window.tabPrivLabHome, [this] { createPage(TManager::mPrivLabHome); }}};
}

// A missing login cuts both ways: `!(login && ...)` leaves the tabs unrestricted, while `login &&
// ...` further down withholds the right to add profiles of any type.
void ManagerWindowTabs::ApplyLogin()
{
    const LoginRights *login = m_window.m_sources.login;
    const auto show = [this](QWidget *sheet, bool visible) { m_window.pcMain->setTabVisible(m_window.pcMain->indexOf(sheet), visible); };
    // A tab shows only for a manager this version has, when the login allows it.
    const auto pageShown = [](const ManagerPageTab &tab) { return tab && (!tab.shown || tab.shown()); };
    show(m_window.tabProfiles, m_window.m_profileManager && !(login && login->DisableProfileManager()));
    show(m_window.tabActivity, m_window.m_sources.activities && !(login && login->DisableActivityManager()));
    show(m_window.tabResCards, m_window.m_sources.rescards && !(login && login->DisableResCardManager()));
    show(m_window.tabInventory, m_window.m_sources.inventory && !(login && login->DisableInventoryManager()));
    show(m_window.tabDashboard, pageShown(m_window.m_sources.dashboard) && !(login && login->DisableDashboard()));
    show(m_window.tabInternet, pageShown(m_window.m_sources.internet));
    show(m_window.tabPrivLabHome, pageShown(m_window.m_sources.home));

    const int defTab = login ? login->DefManagerTab() : 1;
    // The position in this array is the value of DefManagerTab(), so the order must not change: 0
    // is tabPrivLabHome, 3 is tabResCards, 6 is tabDashboard. A value outside 0 to 6, such as 7,
    // falls back to tabProfiles, as does a missing login through its default of 1.
    QWidget *const byDefTab[] = {m_window.tabPrivLabHome, m_window.tabProfiles, m_window.tabActivity, m_window.tabResCards,
                                 m_window.tabInventory,   m_window.tabInternet, m_window.tabDashboard};
    QWidget *wanted = defTab >= 0 && defTab <= 6 ? byDefTab[defTab] : m_window.tabProfiles;
    {
        // Signals are held back so that nothing reacts to the switch before the buttons below are
        // set. CurrentTabChanged() is called directly at the end instead, which also covers the
        // case where the current tab does not change and no signal would come.
        const QSignalBlocker block(m_window.pcMain);
        // If the login hides the wanted tab, the tab that is current stays in front.
        if (m_window.pcMain->isTabVisible(m_window.pcMain->indexOf(wanted)))
            m_window.pcMain->setCurrentWidget(wanted);
    }

    m_window.btnNewResCard->setVisible(!(login && login->DisableResCardManager()));
    m_window.btnNewInventory->setVisible(!(login && login->DisableInventoryManager()));
    const std::pair<QAction *, bool> adds[] = {
        {m_window.Individual1, login && login->AddIndividualProfileEnabled()},
        {m_window.Commercial1, login && login->AddCommercialProfileEnabled()},
        {m_window.Vendor1, login && login->AddVendorProfileEnabled()},
        {m_window.Agent1, login && login->AddAgentProfileEnabled()},
        {m_window.Other1, login && login->AddOtherProfileEnabled()},
    };
    // Collects whether at least one profile type may be added. With only the vendor right, Vendor1
    // alone is enabled and btnNewProfile still opens its menu; with no right at all, or no profile
    // frame, the button is disabled.
    bool any = false;
    for (const auto &[item, enabled] : adds) {
        item->setEnabled(enabled);
        any = any || enabled;
    }
    m_window.btnNewProfile->setEnabled(any && m_window.m_profileManager);
    CurrentTabChanged();
}
