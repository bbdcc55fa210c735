#include "features/query/ui/tfmmanager.h"

#include "client/profilecolors.h"
#include "client/referencepicklists.h"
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
#include "features/security/client/tloginsecurity.h"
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

QPushButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint, int image)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setProperty("imageIndex", image);
    b->setProperty("caption", caption);
    parent->layout()->addWidget(b);
    return b;
}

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
    explicit ManagerRunScope(TfmManager &window) : m_window(window)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_window.setEnabled(false);
        m_window.SetQueryControlsEnabled(false);
    }
    ~ManagerRunScope()
    {
        m_window.SetQueryControlsEnabled(true);
        m_window.setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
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
    return shade.isEmpty() ? QColor() : QColor(shade);
}

} // namespace managerwindow

using namespace managerwindow;

TfmManager::Sources TfmManager::Sources::fromCache(TKSCache &cache)
{
    Sources sources;
    sources.login = &cache.MyLogin();
    sources.settings = &cache.KSSettings();
    sources.environment = &cache.KSPEnviron();
    sources.views = &cache.dmViews();
    sources.columns = &cache.dmColumns();
    // The words the result columns show for branch, region and partner segment numbers.
    if (ReferencePickLists *reference = ReferencePickLists::Instance()) {
        sources.moduleLists.lumrSegNoItemList = &reference->PartnerSegmentNumbers();
        sources.moduleLists.lumrSegItemList = &reference->PartnerSegmentNames();
        sources.moduleLists.branches = &reference->Branches();
        sources.moduleLists.regions = &reference->Regions();
    }
    sources.moduleLists.lumrSegVisible = cache.MyLogin().IsLumrSegAllowed();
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

TfmManager::TfmManager(const Sources &sources, QWidget *parent) : QWidget(parent), m_sources(sources)
{
    setObjectName(QStringLiteral("fmManager"));
    setWindowTitle(tr("Query Manager"));
    m_fieldDeletedList = new TFieldDeletedList(this);
    tmQuickQuery = new QTimer(this);
    tmQuickQuery->setObjectName(QStringLiteral("tmQuickQuery"));
    tmQuickQuery->setSingleShot(true);
    tmQuickQuery->setInterval(1000);
    tmDashSettings = new QTimer(this);
    tmDashSettings->setObjectName(QStringLiteral("tmDashSettings"));
    tmDashSettings->setInterval(DashTimerInterval);
    connect(tmQuickQuery, &QTimer::timeout, this, [this] {
        tmQuickQuery->stop();
        RefreshView();
    });
    connect(tmDashSettings, &QTimer::timeout, this, [this] { tmDashSettingsTimer(); });

    buildComponents();
    createProfileManager();
    m_unbuiltTabs = {{tabActivity, [this] { createActivityManager(); }},
                     {tabResCards, [this] { createRescardManager(); }},
                     {tabDashboard, [this] { createPage(TManager::mDashboard); }},
                     {tabInternet, [this] { createPage(TManager::mInternet); }},
                     {tabPrivLabHome, [this] { createPage(TManager::mPrivLabHome); }}};
    connectNewResCard();
    connectWebCommands();
    connectRecordActions();
    pcMain->setCurrentWidget(tabProfiles);
    if (TKSEnvironment *environment = m_sources.environment) {
        WorkstationLayout layout = environment->Layout();
        if (layout.MgrListWidth() >= 0)
            spManagers->setSizes({layout.MgrListWidth(), std::max(width() - layout.MgrListWidth(), 1)});
        if (layout.MgrListHotSpotClosed())
            spManagers->setSizes({0, 1});
    }
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(); });
    connect(spManagers, &QSplitter::splitterMoved, this, [this] { spManagersMoved(); });
    RefreshImageList();
    ActiveManagerWindow::SetInstance(this);
}

TfmManager::~TfmManager()
{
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

void TfmManager::buildComponents()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    cbWeb = new QWidget(this);
    cbWeb->setObjectName(QStringLiteral("cbWeb"));
    auto *web = new QHBoxLayout(cbWeb);
    web->setContentsMargins(0, 0, 0, 0);
    tbWeb = new QWidget(cbWeb);
    tbWeb->setObjectName(QStringLiteral("tbWeb"));
    new QHBoxLayout(tbWeb);
    for (const auto &[name, caption] : {std::pair{"btnWebBack", "Back"}, std::pair{"btnWebNext", "Forward"},
                                        std::pair{"btnWebStop", "Stop"}, std::pair{"btnWebRefresh", "Refresh"},
                                        std::pair{"btnWebHome", "Home"}, std::pair{"btnWebPrint", "Print"}})
        toolButton(tbWeb, name, tr(caption), tr(caption), -1);
    web->addWidget(tbWeb);
    pnWebAddress = new QWidget(cbWeb);
    pnWebAddress->setObjectName(QStringLiteral("pnWebAddress"));
    auto *address = new QHBoxLayout(pnWebAddress);
    address->addWidget(new QLabel(tr("Address:"), pnWebAddress));
    cbInternetAddr = new QComboBox(pnWebAddress);
    cbInternetAddr->setObjectName(QStringLiteral("cbInternetAddr"));
    cbInternetAddr->setEditable(true);
    cbInternetAddr->setInsertPolicy(QComboBox::NoInsert);
    address->addWidget(cbInternetAddr, 1);
    btnGoWeb = new QPushButton(tr("Go"), pnWebAddress);
    btnGoWeb->setObjectName(QStringLiteral("btnGoWeb"));
    address->addWidget(btnGoWeb);
    web->addWidget(pnWebAddress, 1);
    cbWeb->hide();
    outer->addWidget(cbWeb);

    buildToolbar();
    outer->addWidget(tbManager);
    tbDashboard = new QWidget(this);
    tbDashboard->setObjectName(QStringLiteral("tbDashboard"));
    tbDashboard->hide();
    outer->addWidget(tbDashboard);

    spManagers = new QSplitter(Qt::Horizontal, this);
    spManagers->setObjectName(QStringLiteral("spManagers"));
    spManagers->setHandleWidth(7);
    spManagers->setChildrenCollapsible(true);
    pcMain = new QTabWidget(spManagers);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    ManagerView::StyleManagerControl(pcMain);
    const std::pair<QWidget **, std::pair<const char *, TManager>> tabs[] = {
        {&tabDashboard, {"Dashboard", TManager::mDashboard}},  {&tabPrivLabHome, {"Home", TManager::mPrivLabHome}},
        {&tabProfiles, {"Profiles", TManager::mProfile}},      {&tabActivity, {"Activities", TManager::mActivity}},
        {&tabResCards, {"Res Cards", TManager::mResCard}},     {&tabInventory, {"Inventory", TManager::mInventory}},
        {&tabInternet, {"Internet", TManager::mInternet}},
    };
    const char *names[] = {"tabDashboard", "tabPrivLabHome", "tabProfiles", "tabActivity",
                           "tabResCards",  "tabInventory",   "tabInternet"};
    int at = 0;
    for (const auto &[sheet, tab] : tabs) {
        *sheet = new QWidget;
        (*sheet)->setObjectName(QLatin1String(names[at++]));
        auto *layout = new QVBoxLayout(*sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        const QString caption = tab.second == TManager::mProfile ? SharedCaptions::TextProfiles()
                                : tab.second == TManager::mActivity ? SharedCaptions::TextActivities()
                                                                    : tr(tab.first);
        pcMain->addTab(*sheet, caption);
        m_tabs.push_back({*sheet, tab.second});
    }
    pnMain = new QWidget(spManagers);
    pnMain->setObjectName(QStringLiteral("pnMain"));
    auto *main = new QVBoxLayout(pnMain);
    main->setContentsMargins(0, 0, 0, 0);
    spManagers->addWidget(pcMain);
    spManagers->addWidget(pnMain);
    spManagers->setStretchFactor(0, 0);
    spManagers->setStretchFactor(1, 1);
    outer->addWidget(spManagers, 1);
}

void TfmManager::buildToolbar()
{
    tbManager = new QWidget(this);
    tbManager->setObjectName(QStringLiteral("tbManager"));
    auto *layout = new QHBoxLayout(tbManager);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    btnNewProfile = toolButton(tbManager, "btnNewProfile", tr("Profile"), tr("Create Profile"), 30);
    btnNewReminder = toolButton(tbManager, "btnNewReminder", tr("Remind"), tr("New Reminder"), 5);
    btnNewNote = toolButton(tbManager, "btnNewNote", tr("Note"), tr("New Note"), 20);
    btnNewMailer = toolButton(tbManager, "btnNewMailer", tr("Mailer"), tr("New Mailer"), 17);
    btnNewResCard = toolButton(tbManager, "btnNewResCard", tr("Res Card"), tr("New Res Card"), 6);
    btnPrintQueryResult = toolButton(tbManager, "btnPrintQueryResult", tr("Print"), tr("Print Query Results"), 14);
    btnLabel = toolButton(tbManager, "btnLabel", tr("Label"), tr("Merge to Label"), 7);
    btnDocTemp = toolButton(tbManager, "btnDocTemp", tr("Letter"), tr("Merge to Document Template"), 8);
    btnPNR = toolButton(tbManager, "btnPNR", tr("PNR"), tr("Merge to PNR"), 11);
    btnEMail = toolButton(tbManager, "btnEMail", tr("E-mail"), tr("Merge to E-mail"), 21);
    btnAtGlanceTool = toolButton(tbManager, "btnAtGlanceTool", tr("Glance"), tr("At a Glance"), 26);
    btnGotoProfile = toolButton(tbManager, "btnGotoProfile", tr("Go To"), tr("Go to Profile"), 19);
    btnDelete = toolButton(tbManager, "btnDelete", tr("Delete"), tr("Delete"), 13);
    btnNewInventory = toolButton(tbManager, "btnNewInventory", tr("Inventory"), tr("New Inventory"), 27);
    layout->addStretch();

    pmNewProfile = new QMenu(this);
    pmNewProfile->setObjectName(QStringLiteral("pmNewProfile"));
    Individual1 = pmNewProfile->addAction(SharedCaptions::TextIndividual());
    Individual1->setObjectName(QStringLiteral("Individual1"));
    Commercial1 = pmNewProfile->addAction(SharedCaptions::TextCommercial());
    Commercial1->setObjectName(QStringLiteral("Commercial1"));
    Vendor1 = pmNewProfile->addAction(tr("Vendor"));
    Vendor1->setObjectName(QStringLiteral("Vendor1"));
    Agent1 = pmNewProfile->addAction(tr("Agent"));
    Agent1->setObjectName(QStringLiteral("Agent1"));
    Other1 = pmNewProfile->addAction(tr("Other"));
    Other1->setObjectName(QStringLiteral("Other1"));
    btnNewProfile->setMenu(pmNewProfile);
    const std::pair<QAction *, int> types[] = {{Individual1, 1}, {Commercial1, 2}, {Vendor1, 3}, {Agent1, 5}, {Other1, 6}};
    for (const auto &[item, type] : types)
        connect(item, &QAction::triggered, this, [this, type] { AddManagerRecord(Kind::Profile, type); });

    connect(btnPrintQueryResult, &QPushButton::clicked, this, [this] { PrintQueryResults(); });

    // Enabled by the managers that serve them; the inventory manager and the glance tool are not part of this version.
    for (QPushButton *b : {btnNewReminder, btnNewNote, btnNewMailer, btnNewResCard, btnLabel,
                           btnDocTemp, btnPNR, btnEMail, btnAtGlanceTool, btnGotoProfile, btnDelete, btnNewInventory})
        b->setEnabled(false);
}

template <class Frame, class Views, class FrameSources>
std::pair<Frame *, Views *> TfmManager::addQueryManager(QWidget *sheet, const FrameSources &sources)
{
    auto *frame = new Frame(pnMain);
    if (takesGivenSources(sources.login))
        frame->SetSources(sources);
    auto *views = addQueryManager(sheet, frame, [](QWidget *viewSheet) { return new Views(viewSheet); });
    return {frame, static_cast<Views *>(views)};
}

TfrQueryViews *TfmManager::addQueryManager(QWidget *sheet, TfrQueryManager *frame,
                                           const std::function<TfrQueryViews *(QWidget *sheet)> &createViews)
{
    auto mediator = std::make_unique<TQueryManagerMediator>();
    frame->SetAppServerClient(m_sources.connection);
    frame->SetKSSettings(m_sources.settings);
    frame->SetModuleLists(m_sources.moduleLists);
    frame->SetProfileColorLookup(m_sources.profileColors);
    frame->SetCurrentManagerFrame([this] { return GetCurrentManagerFrame(); });
    mediator->SetManagerFrame(frame);
    frame->DoOnCreateFrame();
    TfrQueryViews *views = createViews(sheet);
    views->SetHost(frame);
    views->SetModules(m_sources.views, m_sources.columns);
    views->SetLogin(m_sources.login);
    mediator->SetViewFrame(views);
    mediator->SetQuickQuery(tmQuickQuery);
    frame->SetFieldDeletedList(m_fieldDeletedList);
    connect(frame, &TfrQueryManager::OnQueryRunning, this, [this](bool running) { ManagerQueryRunning(running); });
    connect(frame, &TfrQueryManager::OnTabLevelChange, this, [this] {
        emit OnManagerLevelChange();
        ActiveManagerWindow::Changed();
    });
    pnMain->layout()->addWidget(frame);
    frame->hide();
    sheet->layout()->addWidget(views);
    views->DoOnCreateFrame();
    if (m_shownOnce)
        fillViewTree(*mediator);
    m_mediators.push_back(std::move(mediator));
    return views;
}

void TfmManager::buildTab(QWidget *sheet)
{
    const auto unbuilt = std::find_if(m_unbuiltTabs.begin(), m_unbuiltTabs.end(),
                                      [sheet](const auto &tab) { return tab.first == sheet; });
    if (unbuilt == m_unbuiltTabs.end())
        return;
    const auto build = unbuilt->second;
    m_unbuiltTabs.erase(unbuilt);
    build();
}

bool TfmManager::takesGivenSources(const TLoginSecurity *login)
{
    // A frame given no login reads its sources from the cache, when there is one.
    return login || !Cache();
}

void TfmManager::buildTabOf(TManager manager)
{
    if (QWidget *sheet = sheetOf(manager))
        buildTab(sheet);
}

void TfmManager::createProfileManager()
{
    const QueryManagerTab &tab = m_sources.profiles;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(pnMain);
    m_profileManager = frame;
    m_profileViews = addQueryManager(tabProfiles, frame, tab.createViews);
}

void TfmManager::createActivityManager()
{
    const QueryManagerTab &tab = m_sources.activities;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(pnMain);
    m_activityManager = frame;
    m_activityViews = addQueryManager(tabActivity, frame, tab.createViews);
}

bool TfmManager::activitiesMergeAvailable() const
{
    return m_sources.activities && m_sources.activities.addsToOtherManagers;
}

void TfmManager::createRescardManager()
{
    const QueryManagerTab &tab = m_sources.rescards;
    if (!tab)
        return;
    TfrQueryManager *frame = tab.createFrame(pnMain);
    m_rescardManager = frame;
    m_rescardViews = addQueryManager(tabResCards, frame, tab.createViews);
}

void TfmManager::connectNewResCard()
{
    if (!m_sources.rescards || !m_sources.rescards.newRecord)
        return;
    btnNewResCard->setEnabled(true);
    connect(btnNewResCard, &QPushButton::clicked, this, [this] {
        try {
            if (TfrQueryManager *frame = RescardManager())
                m_sources.rescards.newRecord(*frame);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
}

const ManagerPageTab *TfmManager::pageTabOf(TManager manager) const
{
    switch (manager) {
    case TManager::mDashboard:
        return &m_sources.dashboard;
    case TManager::mInternet:
        return &m_sources.internet;
    case TManager::mPrivLabHome:
        return &m_sources.home;
    default:
        return nullptr;
    }
}

void TfmManager::createPage(TManager manager)
{
    const ManagerPageTab *tab = pageTabOf(manager);
    QWidget *sheet = sheetOf(manager);
    if (!tab || !*tab || !sheet)
        return;
    ManagerPageContext context;
    context.frameParent = pnMain;
    context.sheet = sheet;
    context.quickQuery = tmQuickQuery;
    context.deletedList = m_fieldDeletedList;
    context.splitter = spManagers;
    context.addresses = cbInternetAddr;
    context.currentFrame = [this] { return GetCurrentManagerFrame(); };
    context.profileColors = m_sources.profileColors;
    context.connection = m_sources.connection;
    context.login = m_sources.login;
    context.environment = m_sources.environment;
    context.moduleLists = m_sources.moduleLists;
    std::unique_ptr<ManagerPage> page = tab->create(context);
    if (!page)
        return;
    if (m_shownOnce)
        page->FillViewTree();
    m_pages.emplace_back(manager, std::move(page));
}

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
    for (const Tab &tab : m_tabs)
        if (tab.sheet == pcMain->currentWidget())
            return pageOf(tab.manager);
    return nullptr;
}

void TfmManager::fillViewTree(TBaseManagerMediator &mediator)
{
    if (auto *query = dynamic_cast<TQueryManagerMediator *>(&mediator))
        if (query->ViewFrame() && m_sources.views && m_sources.columns)
            query->RebuildTree();
}

void TfmManager::connectWebCommands()
{
    using Command = ManagerPage::BrowserCommand;
    const auto command = [this](const char *name, Command action, bool swallow) {
        auto *button = tbWeb->findChild<QPushButton *>(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, [this, action, swallow] { webCommand(action, swallow); });
    };
    command("btnWebBack", Command::Back, true);
    command("btnWebNext", Command::Forward, true);
    command("btnWebStop", Command::Stop, false);
    command("btnWebHome", Command::Home, true);
    command("btnWebPrint", Command::Print, false);
    const auto refresh = [this] {
        try {
            RefreshView();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    };
    connect(tbWeb->findChild<QPushButton *>(QStringLiteral("btnWebRefresh")), &QPushButton::clicked, this, refresh);
    connect(btnGoWeb, &QPushButton::clicked, this, refresh);
    connect(cbInternetAddr->lineEdit(), &QLineEdit::returnPressed, this, refresh);
    connect(cbInternetAddr->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (ManagerPage *page = activePage(); page && page->HasBrowser())
            page->Mediator().UnselectFolder();
    });
}

ManagerPage &TfmManager::activeBrowserPage() const
{
    ManagerPage *page = activePage();
    if (!page || !page->HasBrowser())
        throw Exception(QStringLiteral("Manager is not valid"));
    return *page;
}

void TfmManager::webCommand(ManagerPage::BrowserCommand command, bool swallowBrowserErrors)
{
    try {
        ManagerPage &page = activeBrowserPage();
        try {
            page.Browse(command);
        } catch (const std::exception &) {
            // Back, forward and home with nowhere to go are no error for the user.
            if (!swallowBrowserErrors)
                throw;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

bool TfmManager::PartnerHomeTabVisible() const
{
    return pcMain->isTabVisible(pcMain->indexOf(tabPrivLabHome));
}

void TfmManager::SaveWebSite()
{
    if (ManagerPage *internet = pageOf(TManager::mInternet))
        internet->SaveView();
}

// --- lookups -------------------------------------------------------------------------------------

TQueryManagerMediator *TfmManager::mediatorOf(TManager manager) const
{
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
    if (!frame)
        throw Exception(QStringLiteral("Manager is not valid"));
    text = frame->CurrentFilterText();
}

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
    const TLoginSecurity *login = m_sources.login;
    const auto show = [this](QWidget *sheet, bool visible) { pcMain->setTabVisible(pcMain->indexOf(sheet), visible); };
    // A tab shows only for a manager this version has, when the login allows it.
    const auto pageShown = [](const ManagerPageTab &tab) { return tab && (!tab.shown || tab.shown()); };
    show(tabProfiles, m_profileManager && !(login && login->DisableProfileManager()));
    show(tabActivity, m_sources.activities && !(login && login->DisableActivityManager()));
    show(tabResCards, m_sources.rescards && !(login && login->DisableResCardManager()));
    show(tabInventory, false);
    show(tabDashboard, pageShown(m_sources.dashboard) && !(login && login->DisableDashboard()));
    show(tabInternet, pageShown(m_sources.internet));
    show(tabPrivLabHome, pageShown(m_sources.home));

    const int defTab = login ? login->DefManagerTab() : 1;
    QWidget *const byDefTab[] = {tabPrivLabHome, tabProfiles, tabActivity, tabResCards,
                                 tabInventory,   tabInternet, tabDashboard};
    QWidget *wanted = defTab >= 0 && defTab <= 6 ? byDefTab[defTab] : tabProfiles;
    {
        const QSignalBlocker block(pcMain);
        if (pcMain->isTabVisible(pcMain->indexOf(wanted)))
            pcMain->setCurrentWidget(wanted);
    }

    btnNewResCard->setVisible(!(login && login->DisableResCardManager()));
    btnNewInventory->setVisible(!(login && login->DisableInventoryManager()));
    const std::pair<QAction *, bool> adds[] = {
        {Individual1, login && login->AddIndividualProfileEnabled()},
        {Commercial1, login && login->AddCommercialProfileEnabled()},
        {Vendor1, login && login->AddVendorProfileEnabled()},
        {Agent1, login && login->AddAgentProfileEnabled()},
        {Other1, login && login->AddOtherProfileEnabled()},
    };
    bool any = false;
    for (const auto &[item, enabled] : adds) {
        item->setEnabled(enabled);
        any = any || enabled;
    }
    btnNewProfile->setEnabled(any && m_profileManager);
    pcMainChange();
}

void TfmManager::ShowOnlyManagerFrame(QWidget *frame)
{
    for (QWidget *child : pnMain->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setVisible(child == frame);
}

void TfmManager::pcMainChange()
{
    tmQuickQuery->stop();
    buildTab(pcMain->currentWidget());
    TManager active = TManager::mNone;
    for (const Tab &tab : m_tabs)
        if (tab.sheet == pcMain->currentWidget())
            active = tab.manager;
    QString caption = ManagerView::ManagerCaption(active);
    if (const ManagerPageTab *page = pageTabOf(active); page && page->caption)
        caption = page->caption();
    setWindowTitle(caption.isEmpty() ? tr("Query Manager") : caption);
    const bool recordTab =
        active == TManager::mProfile || active == TManager::mActivity || active == TManager::mResCard;
    for (QPushButton *b : {btnLabel, btnDocTemp, btnPNR, btnEMail, btnGotoProfile, btnNewReminder, btnNewNote,
                           btnNewMailer, btnNewResCard})
        b->setVisible(recordTab && (b != btnNewResCard || !(m_sources.login && m_sources.login->DisableResCardManager())));
    const bool queryTab = recordTab || active == TManager::mInventory;
    tbManager->setVisible(queryTab);
    cbWeb->setVisible(active == TManager::mInternet || active == TManager::mPrivLabHome);
    if (auto *addressCaption = pnWebAddress->findChild<QLabel *>())
        addressCaption->setText(active == TManager::mInternet ? tr("Address:") : QString());
    cbInternetAddr->setVisible(active == TManager::mInternet);
    btnGoWeb->setVisible(active == TManager::mInternet);
    tbDashboard->setVisible(false);

    TQueryManagerMediator *mediator = mediatorOf(active);
    TfrQueryManager *frame = mediator ? mediator->ManagerFrame() : nullptr;
    if (frame) {
        if (frame == m_profileManager || frame == m_activityManager)
            frame->ProcessMyLogin();
        ShowOnlyManagerFrame(frame);
        DataSet *result = frame->CurrentDataSet();
        auto *views = dynamic_cast<TfrQueryViews *>(mediator->ViewFrame() ? mediator->ViewFrame()->ViewsWidget() : nullptr);
        if ((!result || !result->isActive()) && views && mediator->ViewFrame()
            && mediator->ViewFrame()->ViewsWidget() == views) {
            if (views->MainNode() == nullptr && m_sources.views && m_sources.columns)
                views->RebuildTree();
            if (views->MainNode())
                views->SelectAndRunNode(frame->IsAutoQuery());
        }
    } else if (ManagerPage *page = pageOf(active); page && page->Frame()) {
        ShowOnlyManagerFrame(page->Frame());
        page->Shown();
        if (active == TManager::mDashboard && !(m_sources.login && m_sources.login->DisableDashboard()))
            tmDashSettings->start();
    } else {
        ShowOnlyManagerFrame(nullptr);
    }
    SetButtonSize(m_sources.environment && m_sources.environment->UseBigToolBtns);
    emit OnManagerTypeChange();
    ActiveManagerWindow::Changed();
    update();
}

void TfmManager::SetButtonSize(bool bigButtons)
{
    const int height = bigButtons ? 50 : 30;
    const int width = bigButtons ? 65 : 30;
    const QList<QPixmap> &images = bigButtons ? dmImages().BigImageList : dmImages().MainImageList;
    for (QWidget *panel : {tbManager, tbWeb}) {
        for (QPushButton *b : panel->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
            const int image = b->property("imageIndex").toInt();
            const bool glyph = image >= 0 && image < images.size();
            if (glyph)
                b->setIcon(QIcon(images.at(image)));
            // Without a glyph the caption is the only thing that tells the buttons apart.
            b->setText(bigButtons || !glyph ? b->property("caption").toString() : QString());
            const int wide = width + (b == btnNewProfile || b == btnNewInventory ? 15 : 0);
            b->setFixedHeight(height);
            b->setMinimumWidth(wide);
            if (glyph || bigButtons)
                b->setFixedWidth(wide);
        }
        panel->setFixedHeight(height);
    }
}

void TfmManager::SetQueryControlsEnabled(bool enabled)
{
    if (m_sources.setQueryControlsEnabled)
        m_sources.setQueryControlsEnabled(enabled);
}

void TfmManager::ManagerQueryRunning(bool running)
{
    setEnabled(!running);
    SetQueryControlsEnabled(!running);
}

// --- running -------------------------------------------------------------------------------------

void TfmManager::RefreshImageList()
{
    SetButtonSize(m_sources.environment && m_sources.environment->UseBigToolBtns);
}

void TfmManager::GotoWebPage(const QString &url)
{
    ShowManager(Kind::Internet);
    ManagerPage *internet = pageOf(TManager::mInternet);
    if (!internet || pcMain->currentWidget() != tabInternet)
        return;
    internet->SetAddress(url);
    RefreshView();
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

void TfmManager::RunViewOrNode(int mode, bool runQuery)
{
    tmQuickQuery->stop();
    if (!isEnabled())
        return; // a run is going on
    TfrManager *frame = GetCurrentManagerFrame();
    ManagerPage *dashboard = pageOf(TManager::mDashboard);
    if ((mode == 3 || mode == 4) && (!frame || !dashboard || frame != dashboard->Frame()))
        throw Exception(QStringLiteral("CurrentManagerFrame is not dashboard"));
    const TManager remembered = frame ? frame->Manager() : TManager::mNone;
    if (frame)
        frame->SaveFocusedControl();
    {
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
            dashboard->RunPageQuery(mode - 2);
            break;
        default:
            throw Exception(QStringLiteral("Unknown Mode"));
        }
    }
    TfrManager *after = GetCurrentManagerFrame();
    if (after && after->Manager() == remembered)
        after->RestoreFocusedControl();
}

void TfmManager::ReQuery()
{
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
    report.requery = [this, manager] {
        if (TfrQueryManager *frame = GetManagerFrameByManager(manager))
            frame->RunLevel2Query();
    };
    reports->PreviewManagerResults(this, grid, report);
}

void TfmManager::OpenDupeChecker()
{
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
    if (auto *views = dynamic_cast<TfrQueryViews *>(GetCurrentViewFrame()))
        views->SaveView();
}

void TfmManager::FreeQueryForms()
{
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
                frame->RefreshView();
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
    m_shownOnce = true;
    for (const auto &mediator : m_mediators)
        fillViewTree(*mediator);
    for (const auto &page : m_pages)
        page.second->FillViewTree();
}

void TfmManager::tmDashSettingsTimer()
{
    tmDashSettings->stop();
    if (m_sources.login && m_sources.login->DisableDashboard())
        return;
    if (m_sources.mainWindow)
        QCoreApplication::postEvent(m_sources.mainWindow, new QEvent(ManagerMessage::RefreshDashBulletin));
    tmDashSettings->start();
}

void TfmManager::spManagersMoved()
{
    if (!isVisible() || !m_sources.environment)
        return;
    const int width = spManagers->sizes().value(0);
    m_sources.environment->Layout().SetMgrListHotSpotClosed(width == 0);
    if (width > 0)
        m_sources.environment->Layout().SetMgrListWidth(width);
}

// --- what the main window asks --------------------------------------------------------------------

ActiveManagerWindow::Kind TfmManager::ActiveKind() const
{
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
    frame->btnColumns->click();
    return true;
}

void TfmManager::SelectRows(RowSelection selection)
{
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
    AddManagerRecord(managerOfKind(kind), type);
}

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

bool TfmManager::Serves(const QString &item) const
{
    // The commands of the manager this version lacks; new activities wait for the activity windows.
    static const QStringList activityItems{QStringLiteral("Reminder1"), QStringLiteral("Note1"),
                                           QStringLiteral("Mailer1"),   QStringLiteral("Reminder2"),
                                           QStringLiteral("Note2"),     QStringLiteral("Mailer2")};
    static const QStringList unserved{QStringLiteral("Inventory1"), QStringLiteral("InventoryManager1")};
    if (activityItems.contains(item, Qt::CaseInsensitive))
        return activitiesMergeAvailable();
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
