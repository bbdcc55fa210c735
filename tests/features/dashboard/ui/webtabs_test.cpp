/*
 * Tests the Internet and Home tabs inside the complete manager window. SetUp() fills URLS and puts
 * both page sources in place, and openWindow() then builds a window from them, so anything a test
 * changes in home, login or sources has to be set before that call. The tests then switch tabs
 * through the window's own methods and check which frames, panels and commands belong to the
 * active tab. Pages and frames are looked up in the current window on each use, because opening a
 * new window replaces them.
 */
#include "features/query/ui/tfmmanager.h"
#include "features/dashboard/ui/dashboardpages.h"
#include "features/dashboard/ui/tfmsaveinternet.h"
#include "features/dashboard/ui/tfrinternetmanager.h"
#include "features/dashboard/ui/tfrwebviews.h"
#include "features/reference/client/tdmurlsclient.h"

#include "features/profiles/ui/profilemanagerfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

/// The manager window with its web tabs: AGENT1's links in URLS and an edition home page when given.
class ManagerWebTabsTest : public ProfileManagerFixture
{
protected:
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        // Leaves the link below as the only one, so the tests can count child nodes exactly.
        run(QStringLiteral("delete from URLS"));
        // A null LOGINNAME puts "Weather" under the global links; a link saved with AGENT1 in that
        // column appears under the personal ones.
        run(QStringLiteral("insert into URLS (URLNO, APPTYPE_LINKNO, SORTNO, LOGINNAME, TITLE, ADDRESS, AGENCY_LINKNO) "
                           "values (1001, 2000, 1, null, 'Weather', 'https://weather.example', 1)"));
        urls = CreateClientDM<TdmURLsClient>(m_manager.get());
        // The Internet and Home tabs as the dashboard screens register them.
        sources.internet = DashboardPages::Internet(urls.get());
        // Captures the fixture rather than a copy of home, so a window opened later sees the
        // address assigned in the meantime.
        sources.home = DashboardPages::Home([this] { return home; }, &login);
    }

    void TearDown() override
    {
        // The window goes first because its Internet source holds a plain pointer to urls, which
        // in turn was created on the manager that the base fixture looks after.
        window.reset();
        urls.reset();
        ProfileManagerFixture::TearDown();
    }

    TfrInternetManager *internetManager() { return qobject_cast<TfrInternetManager *>(page(TManager::mInternet)->Frame()); }
    TfrInternetViews *internetViews() { return dynamic_cast<TfrInternetViews *>(page(TManager::mInternet)->ViewFrame()); }
    TfrPrivateLabelViews *homeViews()
    {
        return dynamic_cast<TfrPrivateLabelViews *>(page(TManager::mPrivLabHome)->ViewFrame());
    }
    // Reports a missing page as a test failure at the place where it was asked for.
    ManagerPage *page(TManager manager)
    {
        ManagerPage *built = window->Page(manager);
        EXPECT_NE(built, nullptr);
        return built;
    }

    // Asks whether the tab can be chosen at all, not whether its page is in front: the Internet
    // tab counts as shown while another tab is active.
    bool tabShown(QWidget *sheet) const { return window->pcMain->isTabVisible(window->pcMain->indexOf(sheet)); }

    std::unique_ptr<TdmURLsClient> urls;
    PartnerHomePage home;
};

TEST_F(ManagerWebTabsTest, the_internet_tab_shows_the_browser_the_address_box_and_the_saved_links)
{
    openWindow();
    EXPECT_TRUE(tabShown(window->tabInternet));
    EXPECT_FALSE(tabShown(window->tabPrivLabHome)) << "no home page address, no Home tab";
    EXPECT_FALSE(window->PartnerHomeTabVisible());
    EXPECT_TRUE(window->Serves(QStringLiteral("SaveWebSiteAs1")));
    EXPECT_TRUE(window->Serves(QStringLiteral("InternetManager1")));

    window->ShowManager(ActiveManagerWindow::Kind::Internet);
    EXPECT_EQ(window->GetActiveManager(), TManager::mInternet);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Internet Manager"));
    EXPECT_EQ(window->GetCurrentManagerFrame(), internetManager());
    EXPECT_EQ(window->GetCurrentViewFrame(), internetViews());
    EXPECT_TRUE(internetManager()->isVisible());
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(window->cbWeb->isVisible());
    EXPECT_FALSE(window->tbManager->isVisible());
    EXPECT_TRUE(window->cbInternetAddr->isVisible());
    EXPECT_EQ(window->pnWebAddress->findChild<QLabel *>()->text(), QStringLiteral("Address:"));
    TfrInternetViews &views = *internetViews();
    // The lines below follow this pointer, so the test stops here if the node is missing.
    ASSERT_NE(views.GlobalViewsNode(), nullptr);
    ASSERT_EQ(views.GlobalViewsNode()->childCount(), 1);
    EXPECT_EQ(views.GlobalViewsNode()->child(0)->text(0), QStringLiteral("Weather"));

    // "Save Web Site As" of the main window saves a link from the Internet tab.
    whenModalShows([](QWidget &dialog) {
        // Casting to a reference throws if some other dialog comes up, so the wrong dialog cannot
        // pass unnoticed.
        auto &form = dynamic_cast<TfmSaveInternet &>(dialog);
        form.edViewName->setText(QStringLiteral("Rail"));
        form.edURL->setText(QStringLiteral("https://rail.example"));
        form.btnOk->click();
    });
    // Returns after the lambda above has pressed OK, so the new node and its row can be checked at
    // once.
    window->SaveWebSite();
    ASSERT_EQ(views.PersonalViewsNode()->childCount(), 1);
    EXPECT_EQ(views.PersonalViewsNode()->child(0)->text(0), QStringLiteral("Rail"));
    EXPECT_EQ(value(QStringLiteral("select LOGINNAME from URLS where TITLE = 'Rail'")).toString(),
              QStringLiteral("AGENT1"));

    // The picture is written beside the test program and read back, which proves that the grabbed
    // window gave a readable image file.
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("internet-tab.png"));
    ASSERT_TRUE(window->grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());
    saveScreenshot(window.get(), QStringLiteral("internet-tab"));

    // The browser's toolbar acts on the Internet page; with no page shown there is nothing to do.
    auto *back = window->tbWeb->findChild<QPushButton *>(QStringLiteral("btnWebBack"));
    // Going back with no page loaded is silently ignored as long as the Internet tab is active.
    back->click();
    window->tbWeb->findChild<QPushButton *>(QStringLiteral("btnWebPrint"))->click();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();

    // Back on a query tab the web panel goes away, and its commands have no page to act on.
    window->ShowManager(ActiveManagerWindow::Kind::Profile);
    EXPECT_FALSE(window->cbWeb->isVisible());
    EXPECT_TRUE(frame().isVisible());
    // The panel is hidden, but a click from code still reaches the button. It now reports an
    // error, because the active manager is the profile one.
    back->click();
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Manager is not valid")});
}

TEST_F(ManagerWebTabsTest, the_home_tab_shows_only_for_an_edition_with_a_home_page_address)
{
    home = {QStringLiteral("Partner Home"), QStringLiteral("https://partner.example"), true,
            TPrivateLabelID::privHarloxTavrel};
    login.SetDefManagerTab(1); // Profiles: showing Home would open the partner's site
    openWindow();
    EXPECT_EQ(window->GetActiveManager(), TManager::mProfile);
    EXPECT_TRUE(tabShown(window->tabPrivLabHome));
    EXPECT_TRUE(window->PartnerHomeTabVisible());
    EXPECT_EQ(homeViews()->lblViews()->text(), QStringLiteral("Partner Home"));
    EXPECT_EQ(homeViews()->tvViews()->topLevelItemCount(), 0);

    // An address made of blanks counts as none. The window has to be opened again, as this test
    // checks the tab on a newly built window.
    home.address = QStringLiteral("  ");
    openWindow();
    EXPECT_FALSE(tabShown(window->tabPrivLabHome));
}

TEST_F(ManagerWebTabsTest, a_web_page_opens_on_the_internet_tab_among_the_recent_addresses)
{
    // Set before openWindow() so that the new window can offer the address saved on the next line.
    sources.environment = &environment;
    environment.SaveWebSiteURL(QStringLiteral("https://rail.example/"));
    const QString site = QStringLiteral("https://www.airfrance.example/");
    // From the Profiles tab, before the Internet tab was ever built.
    openWindow();
    // Makes sure the test starts on another tab, so the switch checked below can be credited to
    // GotoWebPage().
    ASSERT_EQ(window->pcMain->currentWidget(), window->tabProfiles);
    window->GotoWebPage(site);
    EXPECT_EQ(window->pcMain->currentWidget(), window->tabInternet);
    EXPECT_EQ(window->GetActiveManager(), TManager::mInternet);
    EXPECT_EQ(window->cbInternetAddr->currentText(), site);
    // findText() gives -1 for an absent entry, so any index from 0 up means that the earlier
    // address is still listed beside the new one.
    EXPECT_GE(window->cbInternetAddr->findText(QStringLiteral("https://rail.example/")), 0) << "the recent addresses";
}
