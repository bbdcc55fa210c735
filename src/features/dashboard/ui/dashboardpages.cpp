/*
 * Builds the Dashboard, Internet and Home tabs of the manager window. Register gives each tab a
 * factory; when the tab is made, its page creates a manager frame and a view frame, places them in
 * the context's layouts and joins them through a mediator. The window then drives the page through
 * the ManagerPage calls, which pass on to the frames. The cache and client objects are borrowed,
 * so they must outlive the tabs that use them.
 */
#include "features/dashboard/ui/dashboardpages.h"

#include "features/dashboard/ui/tdashmanagermediator.h"
#include "features/dashboard/ui/tfrdashviews.h"
#include "features/dashboard/ui/tfrwebviews.h"
#include "features/dashboard/ui/twebmanagermediator.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/reference/client/tdmurlsclient.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "ui/embeddedbrowser.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tgridcolreg.h"

#include <QLayout>
#include <QPointer>

namespace {

/// The grid layouts kept per user in the grid column registry.
void keepGridLayouts(DashManagerSources &dashboard)
{
    // Load and save are checked separately, so a caller may supply one and keep the registry for
    // the other. The two defaults work on the same registry path, so a saved layout is found
    // again.
    if (!dashboard.loadGridLayout) {
        dashboard.loadGridLayout = [](TOPDBGrid &grid, const QString &regPath) {
            TGridColReg layout(&grid);
            layout.SetRegPath(regPath);
            layout.LoadGridLayout();
        };
    }
    if (!dashboard.saveGridLayout) {
        dashboard.saveGridLayout = [](TOPDBGrid &grid, const QString &regPath) {
            TGridColReg layout(&grid);
            layout.SetRegPath(regPath);
            layout.SaveGridLayout();
        };
    }
}

/// The Dashboard tab: the dashboard frame and the agency bulletin on its left.
class DashboardPage final : public ManagerPage
{
public:
    DashboardPage(DashManagerSources dashboard, const ManagerPageContext &context)
    {
        // Sources given by the caller win; the context only fills the gaps.
        if (!dashboard.connection)
            dashboard.connection = context.connection;
        if (!dashboard.environment)
            dashboard.environment = context.environment;
        // The branches stand for the whole set: without them all the module lists are taken from
        // the context, including those the caller did fill.
        if (!dashboard.moduleLists.branches)
            dashboard.moduleLists = context.moduleLists;
        keepGridLayouts(dashboard);
        auto *frame = new TfrDashManager(context.frameParent);
        // A frame given no login reads its sources from the cache, when there is one.
        if (dashboard.login || !Cache())
            frame->SetSources(dashboard);
        frame->SetCurrentManagerFrame(context.currentFrame);
        frame->SetProfileColorLookup(context.profileColors);
        frame->SetSpManagers(context.splitter);
        frame->SetFieldDeletedList(context.deletedList);
        m_mediator.SetManagerFrame(frame);
        m_mediator.SetQuickQuery(context.quickQuery);
        // Runs once the frame has its colours, splitter, deleted list and mediator, so that its
        // set-up can use them.
        frame->DoOnCreateFrame();
        auto *views = new TfrDashViews(context.sheet);
        views->SetConnection(context.connection);
        views->SetLogin(dashboard.login);
        context.sheet->layout()->addWidget(views);
        m_mediator.SetViewFrame(views);
        context.frameParent->layout()->addWidget(frame);
        frame->hide();
        m_frame = frame;
        m_views = views;
    }
    ~DashboardPage() override
    {
        // The frames go before their mediator.
        delete m_frame.data();
        delete m_views.data();
    }

    TBaseManagerMediator &Mediator() override { return m_mediator; }
    TfrManager *Frame() const override { return m_frame; }
    // Answers none although the page has views: they are placed in the sheet by the constructor
    // and known to the mediator.
    QWidget *ViewFrame() const override { return nullptr; }

    void Shown() override
    {
        if (!m_built) {
            // Set before the build, so a build that throws is not tried again at the next showing.
            m_built = true;
            m_frame->ReBuildDashboard();
        }
        m_mediator.RebuildTree();
        try {
            // An open activity dataset is kept, so coming back to the tab does not query again;
            // one that is still closed gets another try.
            if (!m_frame->IsActivityDataSetOpen())
                m_frame->RunDashQuery(1);
        } catch (const std::exception &error) {
            // The tab still shows; the failure is told rather than thrown through the tab change.
            MessagePresenter::instance().showError(m_frame->window(), messageOf(error));
        }
        // Outside the try block: a failed query does not keep the viewer from loading, but an
        // error from the loading itself reaches the caller.
        if (!m_frame->frTCRViewer())
            m_frame->LoadTCRViewer();
    }
    // Nothing to do here, as Shown rebuilds the tree each time.
    void FillViewTree() override {}
    void FreeQueryForms() override { m_frame->FreeQueryForms(); }
    void ReinitializeColumnLists() override { m_frame->ReinitializeColumnLists(); }
    // Unlike in Shown, a query error is passed on to the caller.
    bool RunPageQuery(int which) override
    {
        m_frame->RunDashQuery(which);
        return true;
    }

private:
    TDashManagerMediator m_mediator;
    // The frames also have Qt parents that may delete them first; the guarded pointer is then null
    // and the delete in the destructor does nothing.
    QPointer<TfrDashManager> m_frame;
    QPointer<TfrDashViews> m_views;
    bool m_built = false;
};

/// What the Internet and the Home tab share: a browser frame, its views and the mediator between them.
class WebPage : public ManagerPage
{
public:
    ~WebPage() override
    {
        // The frames go before their mediator.
        delete m_frame.data();
        delete m_views.data();
    }

    TBaseManagerMediator &Mediator() override { return m_mediator; }
    TfrManager *Frame() const override { return m_frame; }
    QWidget *ViewFrame() const override { return m_views; }
    bool HasBrowser() const override { return true; }
    void Browse(BrowserCommand command) override
    {
        // Back, Forward and Stop go straight to the browser, while Home and Print need the frame,
        // which knows the home page and how to print.
        switch (command) {
        case BrowserCommand::Back:
            m_frame->WebBrowser->GoBack();
            break;
        case BrowserCommand::Forward:
            m_frame->WebBrowser->GoForward();
            break;
        case BrowserCommand::Stop:
            m_frame->WebBrowser->Stop();
            break;
        case BrowserCommand::Home:
            m_frame->GoHome();
            break;
        case BrowserCommand::Print:
            m_frame->PrintWeb();
            break;
        }
    }

protected:
    /// Joins `frame` and `views`, made on the context's places, and lays them out.
    void place(TfrWebManager *frame, TfrWebViews *views, const ManagerPageContext &context)
    {
        // The environment and the mediator are in place before the frame's own set-up runs; the
        // views get theirs last, after they are joined and laid out.
        m_mediator.SetEnvironment(context.environment);
        m_mediator.SetManagerFrame(frame);
        frame->DoOnCreateFrame();
        views->SetLogin(context.login);
        m_mediator.SetViewFrame(views);
        m_mediator.SetQuickQuery(context.quickQuery);
        context.frameParent->layout()->addWidget(frame);
        frame->hide();
        context.sheet->layout()->addWidget(views);
        views->DoOnCreateFrame();
        // The members are null until here, so a derived constructor must call place before it uses
        // them.
        m_frame = frame;
        m_views = views;
    }

    TWebManagerMediator m_mediator;
    QPointer<TfrWebManager> m_frame;
    QPointer<TfrWebViews> m_views;
};

/// The Internet tab: the saved web links and the window's address box.
class InternetPage final : public WebPage
{
public:
    InternetPage(TdmURLsClient *urls, const ManagerPageContext &context) : m_urls(urls)
    {
        // The address box is handed over before the frames are joined, and filled only once they
        // are.
        m_mediator.SetInternetAddressesComboBox(context.addresses);
        auto *frame = new TfrInternetManager(context.frameParent);
        frame->SetURLs(urls);
        auto *views = new TfrInternetViews(context.sheet);
        views->SetURLs(urls);
        place(frame, views, context);
        m_mediator.FillAddresses();
    }

    void Shown() override
    {
        // Without a main node the tree has not been built yet and there is nothing to run.
        if (m_views->MainNode())
            m_views->SelectAndRunNode(true);
    }
    void FillViewTree() override
    {
        // Without a link client the tree is left as it is.
        if (m_urls)
            m_views->RebuildTree();
    }
    void RunSelectedView(bool runQuery) override { m_views->SelectAndRunNode(runQuery); }
    void SetAddress(const QString &url) override
    {
        // The list is refilled before the text is set, so that refilling cannot replace the new
        // address.
        m_mediator.FillAddresses();
        m_mediator.SetAddressText(url);
    }
    void SaveView() override { m_views->SaveView(); }

private:
    // Not owned; may be null.
    TdmURLsClient *m_urls;
};

/// The Home tab: the edition's partner home page, with an empty tree.
class HomePage final : public WebPage
{
public:
    HomePage(std::function<PartnerHomePage()> homePage, const TLoginSecurity *login, const ManagerPageContext &context)
        : m_homePage(std::move(homePage))
    {
        auto *frame = new TfrPrivateLabelManager(context.frameParent);
        frame->setObjectName(QStringLiteral("frPrivateLabelManager"));
        // Takes the member, since the parameter has already been moved from.
        frame->SetHomePageSource(m_homePage);
        frame->SetLogin(login);
        m_homeViews = new TfrPrivateLabelViews(context.sheet);
        place(frame, m_homeViews, context);
    }

    void Shown() override
    {
        // Goes home only while the browser shows no page, so a user returning to the tab finds the
        // page they left.
        if (m_frame->WebBrowser->LocationURL().isEmpty())
            m_frame->GoHome();
    }
    void FillViewTree() override
    {
        // The source is asked again at each fill, so the label follows the current edition;
        // without a source it is empty.
        m_homeViews->SetHomePageLabel(m_homePage ? m_homePage().label : QString());
        m_homeViews->RebuildTree();
    }

private:
    std::function<PartnerHomePage()> m_homePage;
    // The same object as m_views, kept under its own type for the label call that the base type is
    // not used for.
    QPointer<TfrPrivateLabelViews> m_homeViews;
};

/// The edition's home page as the cache read it at login; before that there is none.
PartnerHomePage homePageOf(TKSCache &cache)
{
    TdmPrivateLabelClient &edition = cache.dmPrivateLabel();
    // The empty page has no address, so the Home tab's shown test answers false and the tab stays
    // away until the edition is read.
    if (!edition.GetMainQueryDataset().isActive())
        return PartnerHomePage{};
    return PartnerHomePage{edition.HomePageLabel(), edition.HomePageURL(), edition.SendLogin(),
                           GetPrivateLabelID(TLoginSecurity::MyPrivateLabelNo())};
}

} // namespace

ManagerPageTab DashboardPages::Dashboard(std::function<DashManagerSources()> sources)
{
    ManagerPageTab tab;
    // The sources function is called when the page is created, not when the tab is declared;
    // without one the page starts from empty sources.
    tab.create = [sources = std::move(sources)](const ManagerPageContext &context) -> std::unique_ptr<ManagerPage> {
        return std::make_unique<DashboardPage>(sources ? sources() : DashManagerSources{}, context);
    };
    return tab;
}

ManagerPageTab DashboardPages::Internet(TdmURLsClient *urls)
{
    ManagerPageTab tab;
    tab.create = [urls](const ManagerPageContext &context) -> std::unique_ptr<ManagerPage> {
        return std::make_unique<InternetPage>(urls, context);
    };
    return tab;
}

ManagerPageTab DashboardPages::Home(std::function<PartnerHomePage()> homePage, const TLoginSecurity *login)
{
    ManagerPageTab tab;
    tab.create = [homePage, login](const ManagerPageContext &context) -> std::unique_ptr<ManagerPage> {
        return std::make_unique<HomePage>(homePage, login, context);
    };
    // Asked anew at each call. An address of blanks only trims to nothing and hides the tab, as
    // does a missing source.
    tab.shown = [homePage] { return homePage && !homePage().address.trimmed().isEmpty(); };
    if (homePage)
        tab.caption = [homePage] { return homePage().label; };
    return tab;
}

void DashboardPages::Register()
{
    // The inner function holds the cache by reference and reads it later, so the cache must still
    // exist when the tab is built.
    ManagerTabs::RegisterPage(TManager::mDashboard, [](TKSCache &cache) {
        // Read when the tab is built: the cache's objects of that moment.
        return Dashboard([&cache] { return DashManagerSources::fromCache(cache); });
    });
    ManagerTabs::RegisterPage(TManager::mInternet, [](TKSCache &cache) { return Internet(&cache.dmURLs()); });
    ManagerTabs::RegisterPage(TManager::mPrivLabHome,
                              [](TKSCache &cache) {
                                  // Here the cache is read at every call of the function, so a
                                  // home page loaded after registration is still picked up.
                                  return Home([&cache] { return homePageOf(cache); }, &cache.MyLogin());
                              });
}

void DashboardPages::Unregister()
{
    // An empty factory replaces each one set by Register; a tab added there must be added to this
    // list too.
    for (TManager manager : {TManager::mDashboard, TManager::mInternet, TManager::mPrivLabHome})
        ManagerTabs::RegisterPage(manager, {});
}
