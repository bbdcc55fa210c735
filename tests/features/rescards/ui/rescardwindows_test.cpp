/*
 * Checks how a profile window's Res Cards tab, the manager window and the res card windows work
 * together once RescardWindows is installed. The fixture seeds one profile with one res card, and
 * openTab() builds a host form whose tab lists the result of a real query. A click on the tab ends
 * in a window in the MDI area, and saving there runs the host form's query again. Host form, query
 * module and windows point at one another, so releaseTabs() takes them down in a fixed order.
 */
#include "features/rescards/ui/rescardwindows.h"

#include "features/profiles/ui/profiletabfixture.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"
#include "ui/tvlprofileedit.h"
#include "features/query/ui/managertabs.h"
#include "features/rescards/client/tdmselectrescardclient.h"
#include "features/rescards/ui/tfrrescardmanager.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/cdslistview.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

/// A profile window with its Res Cards tab, and the program's res card windows installed.
class RescardFromProfile : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        // startTabs() with a cache that also has the profile look-up the desktop program gives it.
        startSession(1, {"RESCARDDESTINATION", "RESCARDPASSENGERS", "RESCARD", "PROFILE"});
        grantEveryRecordRight(*m_session);
        TDMAppServerClient *connection = m_factory->dmDBConnection();
        m_cache = makeCache({{TKSCache::Item::SelectProfile, [connection] {
                                  return TKSCache::made<TdmSelectProfileClient>(
                                      CreateClientDM<TdmSelectProfileClient>(connection));
                              }}});
        globalSettings.dmVelorSettings = &settingsValues;
        // These two entries are taken from the cache made just above, so the cache has to exist
        // first and they hold only as long as it does.
        globalSettings.dmTravelType = m_cache->GlobalSettings().dmTravelType;
        globalSettings.dmKSPLookupItems = m_cache->GlobalSettings().dmKSPLookupItems;
        context.connection = connection;
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();
        seedProfile(700, "I");
        seedProfile(300, "A", "AGENT/AMY");
        // The default agent is the profile 300 seeded above.
        login.SetDefAgentProfile_LinkNo(300);
        branches.add(QStringLiteral("Main"), 0);
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, CREATEDATE, AGENCY_LINKNO) "
            "values (91001, 700, 0, 'PARIS', '2026-01-03', 1)");
        login.SetAccess(TLoginSecurity::AccessKind::ResCard,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        // The context is built inside the function, not here, so each call reads m_cache as it is
        // at that moment and gets the overrides for the lists.
        windows = std::make_unique<RescardWindows>(
            [this] {
                RescardFormContext c = RescardFormContext::FromCache(*m_cache, &login);
                c.login = &login;
                c.globalSettings = &globalSettings;
                c.lookupItems = nullptr;
                c.destinations = nullptr;
                c.branches = &branches;
                return c;
            },
            &mdi, nullptr);
        windows->Install();
        mdi.show();
    }

    void releaseTabs() override
    {
        // Closed windows may still be waiting for their deferred deletion, which needs this push
        // because no event loop is running here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QMdiSubWindow *child : mdi.subWindowList())
            delete child;
        // From here the order follows who points at whom: the form holds a pointer to the data set
        // inside rescards and a query that uses it, so the form goes before rescards.
        windows.reset();
        form.reset();
        rescards.reset();
    }

    TfrProfResCardsDSP *openTab()
    {
        rescards = CreateClientDM<TdmSelectRescardClient>(context.connection);
        // Kept by the form as refreshRescards and run again after a save. It captures the fixture
        // rather than the module, so it uses whatever rescards points to when it runs.
        const auto query = [this] {
            // Prepared before the parameters are looked up by name and run last, on the first call
            // and on each refresh.
            rescards->PrepareQuery();
            rescards->ParamByName("PROFILE_LINKNO").setAsLargeInt(700);
            rescards->ParamByName("INCDEST").setAsString("Y");
            rescards->RunQuery();
        };
        query();
        form = std::make_unique<ProfileTabsHostForm>(context);
        form->rescards = &rescards->GetMainQueryDataset();
        form->refreshRescards = query;
        form->SetProfileType("I");
        form->PrepareProfileDataSet(700);
        auto *tab = new TfrProfResCardsDSP(form.get());
        tab->DoOnCreateFrame(form.get());
        tab->LoadFrameFromData();
        return tab;
    }

    LookupList branches;
    QMdiArea mdi;
    std::unique_ptr<RescardWindows> windows;
    std::unique_ptr<TdmSelectRescardClient> rescards;
    TabMessages messages;
};

TEST_F(RescardFromProfile, the_tab_opens_a_res_card_once_and_a_new_one_for_the_profile)
{
    TfrProfResCardsDSP *tab = openTab();
    tab->listview->SelectRow(0);
    tab->btnModify->click();
    // Asks for the number the click has just opened. It returns the window already there, as the
    // count of one further down shows.
    TfmRescard *opened = windows->OpenWindow(91001);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->edTripName->text(), "PARIS");
    EXPECT_EQ(opened->edProfile->ProfileNo(), 700);
    // Opening it again brings the same window forward.
    tab->btnModify->click();
    EXPECT_EQ(mdi.subWindowList().size(), 1);

    // The number -1 asks for a new res card; the profile comes from the form passed along with it.
    TfrProfResCardsDSP::GetRescardCreator()(form.get(), -1);
    ASSERT_EQ(mdi.subWindowList().size(), 2);
    // subWindowList() lists windows in creation order by default, so the last one is the one just
    // made.
    auto *created = qobject_cast<TfmRescard *>(mdi.subWindowList().last()->widget());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsNewRecord());
    EXPECT_EQ(created->edProfile->ProfileNo(), 700);
    // Saving it reads the profile window's list again.
    created->edTripName->setText("ROME");
    ASSERT_TRUE(created->ApplyAndRefresh());
    // The stored PARIS and the new ROME. The count can reach 2 only if the save ran the host
    // form's query again.
    EXPECT_EQ(rescards->GetMainQueryDataset().recordCount(), 2);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(" | ").toStdString();
}

TEST_F(RescardFromProfile, a_refusal_is_shown_and_no_window_opens)
{
    login.SetUseBranchRestrictions(true);
    login.SetBranchesAllowed({"5"});
    // Branch 7 lies outside the single allowed branch 5, so the window is refused although the
    // login has every res card right.
    run("update RESCARD set BRANCH_LINKNO = 7 where RESCARDNO = 91001");
    TfrProfResCardsDSP *tab = openTab();
    tab->listview->SelectRow(0);
    tab->btnModify->click();
    EXPECT_EQ(messages.shown, QStringList{"You do not have permission to view this Res Card"});
    EXPECT_TRUE(mdi.subWindowList().isEmpty());
}

TEST_F(RescardFromProfile, installing_the_windows_gives_the_manager_window_its_res_cards_tab_until_they_go)
{
    // The manager window reads its tabs over the cache of the logged-in user.
    m_cache.reset();
    m_cache = makeCache({{TKSCache::Item::MyLogin, [] {
        return TKSCache::made<TLoginSecurity>(std::make_unique<TLoginSecurity>());
    }}});
    QueryManagerTab tab = ManagerTabs::Make(TManager::mResCard, *m_cache);
    // A tab converts to false when nothing is installed for that manager, which is also how the
    // end of this test sees that it has gone.
    ASSERT_TRUE(tab);
    ASSERT_TRUE(tab.newRecord);
    QWidget host;
    auto *frame = qobject_cast<TfrRescardManager *>(tab.createFrame(&host));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Manager(), TManager::mResCard);
    EXPECT_NE(tab.createViews(&host), nullptr);

    // Destroying the windows object takes its entry back, so the same call that gave a tab above
    // now gives an empty one.
    windows.reset();
    EXPECT_FALSE(ManagerTabs::Make(TManager::mResCard, *m_cache));
}
