#include "features/query/ui/tfmmanager.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"

#include "data/dataset/dataset.h"
#include "features/activities/ui/tfractivitymanager.h"
#include "features/dashboard/ui/dashboardpages.h"
#include "features/profiles/ui/dupecheckdialogs.h"
#include "features/profiles/ui/tfrprofilemanager.h"
#include "features/rescards/ui/tfrrescardmanager.h"
#include "features/query/ui/managertabs.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/currentviewreport.h"

#include "features/profiles/ui/profilemanagerfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

/// Counts the events of one type that reach it.
class ManagerWindowEventCounter : public QObject
{
public:
    explicit ManagerWindowEventCounter(QEvent::Type type) : m_type(type) {}
    int count = 0;

protected:
    // Returning true marks the event as handled; matching events stop here, and the rest take the
    // normal QObject path.
    bool event(QEvent *event) override
    {
        if (event->type() == m_type) {
            ++count;
            return true;
        }
        return QObject::event(event);
    }

private:
    QEvent::Type m_type;
};

/// Records what the window hands to the current query results report.
class ManagerResultsReportRecorder final : public CurrentViewReportOpener
{
public:
    ManagerResultsReportRecorder() : m_previous(CurrentViewReportOpener::SetInstance(this)) {}
    ~ManagerResultsReportRecorder() override { CurrentViewReportOpener::SetInstance(m_previous); }

    void PreviewList(QWidget *, TCDSListView *, const CurrentViewReportOptions &) override {}
    void PreviewManagerResults(QWidget *, QTableView *grid, const ManagerResultsReport &report) override
    {
        // Both lists grow together: the grid and the report at one index belong to the same call.
        grids << grid;
        reports << report;
    }

    QList<QTableView *> grids;
    QList<ManagerResultsReport> reports;

private:
    CurrentViewReportOpener *m_previous;
};

/// Answers the duplicate checker's options dialog with OK (a full-name search) or Cancel.
class OpenDupeCheckerAnswers final : public IDupeCheckDialogs
{
public:
    explicit OpenDupeCheckerAnswers(bool accept) : m_accept(accept) {}

    // An empty result stands for Cancel and leaves params alone. For OK the params are reset
    // first, so that the search depends only on the values set here and not on what the caller
    // passed in.
    DupeCheckOptionsResult RunOptions(QWidget *, bool, int, TDupeCheckParams &params, QByteArray &) override
    {
        if (!m_accept)
            return {};
        params.Reset();
        params.SetIndvType(true);
        params.SetCommType(true);
        params.SetFullNameLen(10);
        params.SetDoNotFilter(false);
        return {true, 0, {}};
    }
    int RunAutoMergeOptions(QWidget *) override { return -1; }
    bool RunMergeProfile(QWidget *, const QString &, TMergeSection &) override { return false; }

private:
    bool m_accept;
};

class ManagerWindowTest : public ProfileManagerFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the base set-up has to be called
        // by name.
        ProfileManagerFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterActivitiesClient();
        RegisterInventoryClient();
    }
    void SetUp() override
    {
        // The base set-up comes first; the tabs are added afterwards and before a test builds its
        // window, which takes the sources in its constructor.
        ProfileManagerFixture::SetUp();
        // The Res Cards tab as the res card screens register it, reading the cache's sources.
        sources.rescards = TfrRescardManager::Tab({});
        sources.profiles = TfrProfileManager::Tab(profileSources);
        // The Activities, Dashboard and Internet tabs as their screens register them.
        sources.activities = TfrActivityManager::Tab({});
        sources.dashboard = DashboardPages::Dashboard({});
        sources.internet = DashboardPages::Internet(nullptr);
    }
};

// Runs on the base fixture on purpose: ManagerWindowTest would have registered the tab. The
// Profiles tab stays visible, so one missing screen does not affect another.
TEST_F(ProfileManagerFixture, without_a_registered_res_cards_tab_the_tab_and_its_command_stay_off)
{
    // No res card screens installed: the window has no frame to show on the tab.
    ASSERT_FALSE(sources.rescards);
    TfmManager &manager = openWindow();
    EXPECT_FALSE(manager.pcMain->isTabVisible(manager.pcMain->indexOf(manager.tabResCards)));
    EXPECT_EQ(manager.RescardManager(), nullptr);
    EXPECT_FALSE(manager.btnNewResCard->isEnabled());
    EXPECT_TRUE(manager.pcMain->isTabVisible(manager.pcMain->indexOf(manager.tabProfiles)));
}

TEST_F(ProfileManagerFixture, without_a_registered_profiles_tab_the_tab_and_its_command_stay_off)
{
    // No profile screens installed: nothing makes the Profiles tab's frame.
    ASSERT_FALSE(sources.profiles);
    // Built by hand, because a window from openWindow does have its Profiles tab, as the test
    // above shows.
    TfmManager manager(sources);
    manager.ProcessMyLogin();
    EXPECT_FALSE(manager.pcMain->isTabVisible(manager.pcMain->indexOf(manager.tabProfiles)));
    EXPECT_EQ(manager.ProfileManager(), nullptr);
    EXPECT_FALSE(manager.btnNewProfile->isEnabled());
    // With no profile frame to work on, the command must do nothing rather than fail.
    EXPECT_NO_THROW(manager.OpenDupeChecker());
    EXPECT_FALSE(manager.DupeCheckTabActive());
}

TEST_F(ManagerWindowTest, opens_as_the_query_manager_on_profiles_and_installs_itself)
{
    // Built without openWindow so that the state before the login can be seen: the general title
    // is there and the window is already installed as the active one. Only after ProcessMyLogin
    // does the title follow the manager in front.
    window = std::make_unique<TfmManager>(sources);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Query Manager"));
    EXPECT_EQ(ActiveManagerWindow::Instance(), window.get());
    window->resize(1100, 700);
    window->ProcessMyLogin();
    window->show();
    EXPECT_EQ(window->pcMain->currentWidget(), window->tabProfiles);
    EXPECT_EQ(window->GetActiveManager(), TManager::mProfile);
    EXPECT_EQ(window->ActiveKind(), ActiveManagerWindow::Kind::Profile);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Profile Manager"));
    EXPECT_TRUE(frame().isVisible());
    // The first group of tabs has a source in SetUp and must be visible; the second has none and
    // stays hidden. The two button groups below follow the same pattern of enabled and disabled
    // commands.
    for (QWidget *shown : {window->tabActivity, window->tabResCards, window->tabDashboard, window->tabInternet})
        EXPECT_TRUE(window->pcMain->isTabVisible(window->pcMain->indexOf(shown))) << shown->objectName().toStdString();
    for (QWidget *later : {window->tabPrivLabHome, window->tabInventory})
        EXPECT_FALSE(window->pcMain->isTabVisible(window->pcMain->indexOf(later))) << later->objectName().toStdString();
    for (QPushButton *record : {window->btnLabel, window->btnDocTemp, window->btnPNR, window->btnEMail, window->btnDelete})
        EXPECT_TRUE(record->isEnabled()) << record->objectName().toStdString();
    for (QPushButton *later : {window->btnAtGlanceTool, window->btnNewInventory})
        EXPECT_FALSE(later->isEnabled()) << later->objectName().toStdString();
    EXPECT_TRUE(window->btnNewProfile->isEnabled());

    // The Windows menu brings the manager forward on its tab.
    window->ShowManager(ActiveManagerWindow::Kind::Profile);
    EXPECT_EQ(window->pcMain->currentWidget(), window->tabProfiles);
    EXPECT_THROW(window->SetActiveManager(TManager::mEmail), Exception);

    const QString shot = folder.filePath(QStringLiteral("query-manager.png"));
    // Reading the saved picture back shows that the window could be painted and the file written.
    ASSERT_TRUE(window->grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());
    saveScreenshot(window.get(), QStringLiteral("query-manager"));

    // Destroying the window must also take it out of ActiveManagerWindow, or Instance() would
    // point to a deleted object.
    window.reset();
    EXPECT_EQ(ActiveManagerWindow::Instance(), nullptr);
}

TEST_F(ManagerWindowTest, rights_choose_the_tabs_the_default_tab_and_the_new_profile_items)
{
    struct Case
    {
        const char *name;
        bool disableProfiles;
        int defManagerTab;
        bool addLeisure;
        bool profilesShown;
        ActiveManagerWindow::Kind active;
    };
    // The numbers are the login's default tab: 1 opens Profiles, 2 Activities, 3 Res Cards. For 4,
    // a hidden tab, and 9, an unknown one, the window falls back to Profiles. If Profiles is
    // disabled, default 1 leads to Activities.
    const Case cases[] = {
        {"default tab Activities", false, 2, true, true, ActiveManagerWindow::Kind::Activity},
        {"default tab Res Cards", false, 3, true, true, ActiveManagerWindow::Kind::ResCard},
        {"default tab Inventory, which is hidden, keeps the page", false, 4, true, true,
         ActiveManagerWindow::Kind::Profile},
        {"an unknown default tab opens Profiles", false, 9, true, true, ActiveManagerWindow::Kind::Profile},
        {"no leisure right", false, 1, false, true, ActiveManagerWindow::Kind::Profile},
        {"the profile manager disabled shows the next tab, Activities", true, 1, true, false,
         ActiveManagerWindow::Kind::Activity},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The login is changed before openWindow, since the tabs, the page in front and the menu
        // items are settled while the window opens.
        login.SetFlag(TLoginSecurity::Restriction::DisableProfileManager, c.disableProfiles);
        login.SetDefManagerTab(c.defManagerTab);
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        // Read access alone is not enough to add a profile. Only the leisure right varies, so the
        // item for commercial profiles must stay enabled in each case.
        login.SetAccess(TLoginSecurity::AccessKind::IndProf, c.addLeisure ? all : TSecAccessTypes(TSecAccessType::atRead));
        openWindow();
        EXPECT_EQ(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabProfiles)), c.profilesShown);
        EXPECT_EQ(window->ActiveKind(), c.active);
        EXPECT_EQ(window->Individual1->isEnabled(), c.addLeisure);
        EXPECT_TRUE(window->Commercial1->isEnabled());
    }
}

TEST_F(ManagerWindowTest, a_run_disables_the_window_and_a_second_run_meanwhile_returns_at_once)
{
    openWindow();
    level1().edProfField1->setText(QStringLiteral("SMI"));
    // With this timer stopped, the explicit calls below are the only runs that the count can come
    // from.
    window->tmQuickQuery->stop();
    int waits = 0;
    bool enabledDuringRun = true;
    // The signal reports both the start and the end of a run; only the start is counted. The
    // nested call is made from inside the outer run, so if it were not refused it would signal
    // again and waits would go past 1.
    QObject::connect(&frame(), &TfrQueryManager::OnQueryRunning, window.get(), [&](bool running) {
        if (!running)
            return;
        ++waits;
        enabledDuringRun = window->isEnabled();
        window->RunViewOrNode(2, true); // refused: the window is disabled
    });
    window->RunViewOrNode(2, true);
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(result().isActive());
    // Nodes 3 and 7 both fail here. The exception has to reach the caller, and the window must be
    // enabled again on that way out too.
    EXPECT_THROW(window->RunViewOrNode(3, true), Exception);
    EXPECT_THROW(window->RunViewOrNode(7, true), Exception);
    EXPECT_TRUE(window->isEnabled()) << "a failing run gives the window back";
}

TEST_F(ManagerWindowTest, message_3025_refreshes_the_open_result_of_its_manager_only)
{
    openWindow();
    findProfiles(QStringLiteral("SMI"));
    ASSERT_EQ(result().recordCount(), 3);
    // Added after the search, so the open result still has 3 rows and can reach 4 only by being
    // read again.
    seedManagerProfile(14, "I", "Smitty, Dan", "null, 'Dan', 'Smitty', null");

    ManagerMessageEvent unknown(ManagerMessage::RefreshManagerResult, 7);
    // sendEvent handles the message before it returns, so the row count can be checked on the next
    // line. Code 0 is the profile manager.
    QCoreApplication::sendEvent(window.get(), &unknown);
    EXPECT_EQ(result().recordCount(), 3) << "no manager has code 7";
    ManagerMessageEvent profiles(ManagerMessage::RefreshManagerResult, 0);
    QCoreApplication::sendEvent(window.get(), &profiles);
    EXPECT_EQ(result().recordCount(), 4);
}

TEST_F(ManagerWindowTest, message_3025_puts_the_cursor_back_on_its_row_of_a_result_still_being_read)
{
    // Inserts 3,000 profiles in one statement, numbered 20000 to 22999, which is enough for the
    // result to be read in parts.
    run(QStringLiteral("execute block as declare i integer = 0; begin while (i < 3000) do begin "
                       "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
                       "values (20000 + :i, 'I', 'Walker ' || :i, 1, 1); i = i + 1; end end"));
    openWindow();
    findProfiles(QStringLiteral("WALKER"));
    // Going to the last row first brings in the whole result, so that row 2,500 exists to be
    // chosen.
    result().last();
    result().setRecNo(2500);
    // The row number alone could match while the cursor stood on another profile, so the key is
    // compared as well.
    const qint64 key = result().fieldByName(QStringLiteral("PROFILENO")).asLargeInt();

    // Read again, the result shows its first rows at once: the cursor still goes back to row 2,500.
    ManagerMessageEvent profiles(ManagerMessage::RefreshManagerResult, 0);
    QCoreApplication::sendEvent(window.get(), &profiles);
    EXPECT_EQ(result().recNo(), 2500);
    EXPECT_EQ(result().fieldByName(QStringLiteral("PROFILENO")).asLargeInt(), key);
    run(QStringLiteral("delete from PROFILE where PROFILENO between 20000 and 22999"));
}

TEST_F(ManagerWindowTest, the_dashboard_timer_asks_the_main_window_unless_the_dashboard_is_disabled)
{
    ManagerWindowEventCounter mainWindow(ManagerMessage::RefreshDashBulletin);
    // Set before the window is built, as the sources are handed over at that point.
    sources.mainWindow = &mainWindow;
    openWindow();
    EXPECT_EQ(window->tmDashSettings->interval(), 60000);
    window->tmDashSettings->start();
    // The interval is a full minute, so the signal is raised by hand. It is invoked by name
    // because QTimer's timeout is a private signal that other classes cannot emit directly.
    QMetaObject::invokeMethod(window->tmDashSettings, "timeout");
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow.count, 1);
    EXPECT_TRUE(window->tmDashSettings->isActive());

    // The flag changes while the window is open: the right is looked up at each tick, and a tick
    // without it sends nothing and stops the timer.
    login.SetFlag(TLoginSecurity::Restriction::DisableDashboard, true);
    QMetaObject::invokeMethod(window->tmDashSettings, "timeout");
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow.count, 1);
    EXPECT_FALSE(window->tmDashSettings->isActive());
}

TEST_F(ManagerWindowTest, print_needs_results_and_the_right_and_hands_the_grid_to_the_report)
{
    // Three clicks on one button: with no result there is a message and no report, without the
    // right there is neither, and with both in place there is one report. The button stays enabled
    // throughout, since the checks are made at the click.
    ManagerResultsReportRecorder printed;
    openWindow();
    ASSERT_TRUE(window->btnPrintQueryResult->isEnabled());
    window->btnPrintQueryResult->click();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("You must first run a query that return record results.")});
    EXPECT_TRUE(printed.reports.isEmpty());

    findProfiles(QStringLiteral("SMI"));
    ASSERT_EQ(result().recordCount(), 3);
    login.SetFlag(TLoginSecurity::Restriction::DisablePrintingFromQuery, true);
    window->btnPrintQueryResult->click();
    EXPECT_TRUE(printed.reports.isEmpty()) << "without the right nothing happens";

    login.SetFlag(TLoginSecurity::Restriction::DisablePrintingFromQuery, false);
    window->btnPrintQueryResult->click();
    ASSERT_EQ(printed.reports.size(), 1);
    EXPECT_EQ(printed.grids.constFirst(), frame().gResults);
    EXPECT_EQ(printed.reports.constFirst().manager, ActiveManagerWindow::Kind::Profile);
    EXPECT_EQ(printed.reports.constFirst().caption, window->ActiveName());
    // Still the single message from the first click: neither the refused nor the successful print
    // added one.
    EXPECT_EQ(messages.informations.size(), 1);
}

TEST_F(ManagerWindowTest, the_open_dupe_checker_command_brings_profiles_forward_only_after_ok)
{
    openWindow();
    // Begins on Activities so that bringing Profiles forward is a visible change; after Cancel the
    // window must still be there.
    window->SetActiveManager(TManager::mActivity);
    frame().SetDupeCheckDialogs(std::make_unique<OpenDupeCheckerAnswers>(false));
    window->OpenDupeChecker();
    EXPECT_EQ(window->ActiveKind(), ActiveManagerWindow::Kind::Activity) << "cancelled";

    frame().SetDupeCheckDialogs(std::make_unique<OpenDupeCheckerAnswers>(true));
    window->OpenDupeChecker();
    EXPECT_EQ(window->ActiveKind(), ActiveManagerWindow::Kind::Profile);
    EXPECT_TRUE(window->DupeCheckTabActive());
}

TEST_F(ManagerWindowTest, the_inventory_button_offers_a_new_inventory_and_the_contract_import_once_registered)
{
    int newRecords = 0;
    int imports = 0;
    // The handlers capture local counters by reference, so they must not stay registered once the
    // test returns.
    ManagerTabs::RegisterNewRecord(TManager::mInventory, [&newRecords](int typeID) {
        EXPECT_EQ(typeID, -1);
        ++newRecords;
    });
    window = std::make_unique<TfmManager>(sources);
    window->ProcessMyLogin();
    EXPECT_EQ(window->btnNewInventory->menu(), window->pmNewInventory);
    EXPECT_EQ(window->CreateKestrovaneInventory1->text(), QStringLiteral("Create Kestrovane Inventory"));
    EXPECT_EQ(window->ImportGroupContract1->text(), QStringLiteral("Import Group Contract from Teskar Cruises"));

    // The menu decides what to show when it is about to open. Emitting the signal runs that step
    // without a popup, which would wait for input.
    emit window->pmNewInventory->aboutToShow();
    EXPECT_FALSE(window->ImportGroupContract1->isVisible()) << "hidden while no import window is registered";
    window->CreateKestrovaneInventory1->trigger();
    EXPECT_EQ(newRecords, 1);

    // Registered with the window already open: the next aboutToShow must find it, without a new
    // window being built. The handler also checks that it gets this window both as parent and as
    // manager.
    ManagerWindowOpeners::Register(QStringLiteral("ImportGroupContract1"), [&](QWidget *parent, ActiveManagerWindow &manager) {
        EXPECT_EQ(parent, window.get());
        EXPECT_EQ(&manager, window.get());
        ++imports;
        return false;
    });
    emit window->pmNewInventory->aboutToShow();
    EXPECT_TRUE(window->ImportGroupContract1->isVisible());
    window->ImportGroupContract1->trigger();
    EXPECT_EQ(imports, 1);
    // Empty functions replace both handlers, which would otherwise refer to counters that no
    // longer exist.
    ManagerWindowOpeners::Register(QStringLiteral("ImportGroupContract1"), {});
    ManagerTabs::RegisterNewRecord(TManager::mInventory, {});
}
