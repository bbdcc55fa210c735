/*
 * Drives the manager window through its buttons, menu items and public methods, and checks which
 * window, request, message or exception comes back. The fixture fills `sources` with tabs and
 * callbacks, a test may change them, and openWindow then makes the window that is tested; a test
 * that changes `sources` later opens the window again. Record windows and merges are replaced by
 * lambdas that store their arguments, and message boxes are read from `messages`. The res card
 * callbacks and the database rows outlive a single test, so TearDown puts both back.
 */
#include "features/profiles/ui/profilemanagerfixture.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"

#include "features/profiles/client/profilepicklistsource.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/query/ui/tfmlabeldialog.h"
#include "features/activities/ui/tfractivitymanager.h"
#include "features/dashboard/ui/dashboardpages.h"
#include "features/reference/client/referencelookups.h"
#include "features/rescards/ui/tfrrescardmanager.h"
#include "platform/exception.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

/**
 * The record and merge actions of the manager window's toolbar and menus,
 * over the profile manager's agency (vendor profile 14 added) with res card
 * windows and merge windows that only record what they are asked.
 */
class ManagerActionsTest : public ProfileManagerFixture
{
protected:
    static void SetUpTestSuite()
    {
        ProfileManagerFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterActivitiesClient();
        RegisterInventoryClient();
    }
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        // The default label and a profile's credit are read as the program's own registration reads them.
        InstallProfilePickLists();
        InstallReferenceLookups();
        // The added vendor gives the tests a profile that a PNR merge refuses by its type; the
        // search for SMITHERS finds it.
        seedManagerProfile(14, "V", "Smithers Hotels", "null, 'Sam', 'Smithers', null");
        login.SetAccess(TLoginSecurity::AccessKind::ResCard,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        RescardManagerSources rescards;
        rescards.login = &login;
        rescards.globalSettings = &globalSettings;
        sources.rescards = TfrRescardManager::Tab(rescards);
        // The Activities, Dashboard and Internet tabs as their screens register them.
        sources.activities = TfrActivityManager::Tab({});
        sources.dashboard = DashboardPages::Dashboard({});
        sources.internet = DashboardPages::Internet(nullptr);
        // These callbacks are held statically, not by the window. The middle one stores the
        // profile number it is asked for and returns true without opening anything, so a test can
        // compare the list afterwards.
        TfrRescardManager::SetRescardWindows({[](qint64) {},
                                              [this](qint64 profileNo) {
                                                  newRescards << profileNo;
                                                  return true;
                                              },
                                              [](qint64) {}});
    }

    void TearDown() override
    {
        // The callback set in SetUp captures this fixture, so it is replaced by empty ones before
        // the fixture goes away. Left in place, a later call would write into a destroyed list.
        TfrRescardManager::SetRescardWindows({});
        window.reset();
        // The credit limit test changes profile 10 in the shared database. Clearing both columns
        // for every profile keeps a later PNR merge from meeting the credit question.
        run(QStringLiteral("update PROFILE set CREDITLIMIT = null, UNAPPLIEDBALANCE = null"));
        ProfileManagerFixture::TearDown();
    }

    // Finds the quick entry form by looking through the application's top-level widgets, because
    // triggering a menu item hands back no pointer. Hidden forms are skipped, and null means that
    // no form came up.
    static TfmProfQuickEntryDSP *shownQuickEntry()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TfmProfQuickEntryDSP *>(top); form && form->isVisible())
                return form;
        return nullptr;
    }

    // Profile numbers passed to the res card callback, in the order of the calls.
    QList<qint64> newRescards;
};

// Covers three ways to a new record: the menu items for profiles, AddManagerRecord for res cards,
// and the buttons for activities, which depend on a callback being supplied.
TEST_F(ManagerActionsTest, each_new_record_control_opens_its_editor_with_its_type)
{
    openWindow();
    const std::pair<QAction *, TProfType> profiles[] = {{window->Individual1, TProfType::ptIndividual},
                                                        {window->Commercial1, TProfType::ptCommercial},
                                                        {window->Vendor1, TProfType::ptVendor},
                                                        {window->Agent1, TProfType::ptAgent},
                                                        {window->Other1, TProfType::ptOther}};
    for (const auto &[item, type] : profiles) {
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger();
        TfmProfQuickEntryDSP *quickEntry = shownQuickEntry();
        ASSERT_NE(quickEntry, nullptr) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(quickEntry->ProfType(), type);
        // The form is deleted before the next item is triggered. Otherwise shownQuickEntry could
        // return this one again and the type check would look at the wrong form.
        delete quickEntry;
    }

    // A new res card takes the profile of the row in front.
    findProfiles(QStringLiteral("SMIRNOV"));
    window->AddManagerRecord(ActiveManagerWindow::Kind::ResCard, -1);
    // The search for SMIRNOV puts profile 13 in front, and that number must reach the callback
    // although the call itself names no profile.
    EXPECT_EQ(newRescards, QList<qint64>{13});

    // Without the activity windows the activity buttons stay off and the menu items unserved.
    for (QPushButton *b : {window->btnNewReminder, window->btnNewNote, window->btnNewMailer})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(window->Serves(QStringLiteral("Note1")));

    QList<MergeToActivityRequest> requests;
    ActivityManagerSources activitySources;
    activitySources.mergeToActivities = [&](const MergeToActivityRequest &request) { requests << request; };
    sources.activities = TfrActivityManager::Tab(activitySources);
    // The window is opened anew after the activity tab got its callback. The same buttons that
    // were disabled above must now be enabled, and Note1 must be served.
    openWindow();
    EXPECT_TRUE(window->Serves(QStringLiteral("Note1")));
    findProfiles(QStringLiteral("SMI"));
    const std::pair<QPushButton *, MergeToActivityRequest::Kind> activities[] = {
        {window->btnNewReminder, MergeToActivityRequest::Kind::Reminder},
        {window->btnNewNote, MergeToActivityRequest::Kind::Note},
        {window->btnNewMailer, MergeToActivityRequest::Kind::Mailer}};
    for (const auto &[button, kind] : activities) {
        ASSERT_TRUE(button->isEnabled());
        button->click();
        // Checked before last() is read, since last() on an empty list is not allowed. The total
        // of 3 after the loop then shows that each click made exactly one request.
        ASSERT_FALSE(requests.isEmpty()) << button->objectName().toStdString();
        EXPECT_EQ(requests.last().kind, kind);
        EXPECT_EQ(requests.last().manager, TManager::mProfile);
    }
    EXPECT_EQ(requests.size(), 3);
}

// The search matches several profiles, so marking row 11 proves that the marked row decides which
// profile opens, not the first one found.
TEST_F(ManagerActionsTest, go_to_opens_the_profile_of_the_row_in_front)
{
    openWindow();
    findProfiles(QStringLiteral("SMI"));
    markRows({rowOf(11)});
    ASSERT_TRUE(window->btnGotoProfile->isEnabled());
    window->btnGotoProfile->click();
    TfmProfileDSP *profileWindow = opener->OpenWindow(11);
    ASSERT_NE(profileWindow, nullptr) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(profileWindow->RecordNo(), 11);
    // OpenWindow looks up a window that is already open and does not create one: it answers null
    // for profile 10, which was in the result but was not marked.
    EXPECT_EQ(opener->OpenWindow(10), nullptr);

    // The Internet tab has no profile row to go to, so the call throws instead of quietly doing
    // nothing.
    window->SetActiveManager(TManager::mInternet);
    EXPECT_THROW(window->GotoProfile(), Exception);
}

// Tries four merge targets on two tabs, eight refusals in all. The refusal must come as an
// exception carrying the text for that target, and no message box may appear.
TEST_F(ManagerActionsTest, merges_outside_the_record_managers_are_refused_with_their_texts)
{
    openWindow();
    using Target = ActiveManagerWindow::MergeTarget;
    const std::pair<Target, const char *> cases[] = {
        {Target::Labels, "ActiveManager does not support MergeToLabel"},
        {Target::Email, "ActiveManager does not support MergeToEmail"},
        {Target::DocumentTemplates, "ActiveManager does not support MergeToDocTemp"},
        {Target::Pnr, "ActiveManager does not support MergeToPNR"}};
    for (TManager tab : {TManager::mInternet, TManager::mDashboard}) {
        window->SetActiveManager(tab);
        for (const auto &[target, text] : cases) {
            SCOPED_TRACE(text);
            try {
                window->MergeTo(target);
                // Reached only if MergeTo returned normally. Without it a merge that was wrongly
                // accepted would pass unnoticed, as the text is compared only in the catch block.
                ADD_FAILURE() << "no error";
            } catch (const Exception &error) {
                EXPECT_EQ(messageOf(error), QLatin1String(text));
            }
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Walks through the checks of a PNR merge in the order they stop it: no result, wrong profile
// type, credit limit, and at last no merge window. Each step clears or answers what stopped the
// one before.
TEST_F(ManagerActionsTest, a_pnr_merge_takes_only_leisure_and_corporate_profiles_and_asks_over_the_credit_limit)
{
    QList<std::pair<qint64, QString>> pnrs;
    openWindow();
    window->btnPNR->click();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("You must first run a query that return record results.")});

    findProfiles(QStringLiteral("SMITHERS"));
    // Emptied here so that the later check after answering No can require an empty list; the
    // message about the missing query would otherwise still be in it.
    messages.informations.clear();
    window->btnPNR->click();
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Cannot merge profile type.")});

    // Profile 10 owes one hundredth more than its limit.
    settingsValues.values.creditLimitPrompting = true;
    // The balance is negative when the client owes. Here 10001 is owed against a limit of 10000,
    // so the excess is 1, the smallest amount that must bring up the question.
    run(QStringLiteral("update PROFILE set CREDITLIMIT = 10000, UNAPPLIEDBALANCE = -10001 where PROFILENO = 10"));
    findProfiles(QStringLiteral("SMITH, A"));
    ASSERT_EQ(result().recordCount(), 1);
    messages.answer = QMessageBox::No;
    window->btnPNR->click();
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(messages.questions.first(), QStringLiteral("This profile has exceeded their credit limit.\r\nContinue?"));
    EXPECT_TRUE(messages.informations.isEmpty()) << "No stops the merge";

    // With Yes the merge goes on past the credit question and stops at the next step, because no
    // PNR callback has been set yet. The answer stays Yes for the last merge below, which meets
    // the same question.
    messages.answer = QMessageBox::Yes;
    window->btnPNR->click();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Merge to PNR is not available in this version.")});

    sources.merges.pnr = [&](QWidget *, qint64 profileNo, const QString &type) { pnrs.append({profileNo, type}); };
    openWindow();
    findProfiles(QStringLiteral("SMITH, A"));
    window->btnPNR->click();
    // The callback gets the profile number and the type code, here I, exactly once.
    EXPECT_EQ(pnrs, (QList<std::pair<qint64, QString>>{{10, QStringLiteral("I")}}));
}

TEST_F(ManagerActionsTest, a_label_merge_of_an_empty_result_offers_only_a_re_query_and_an_empty_one_does_nothing)
{
    int labelMerges = 0;
    sources.merges.labels = [&](QWidget *, const ManagerLabelMerge &) { ++labelMerges; };
    openWindow();
    findProfiles(QStringLiteral("ZZZ"));
    ASSERT_TRUE(result().isActive());
    ASSERT_TRUE(result().isEmpty());

    bool onlyReQuery = false;
    bool level2Shown = false;
    // The handler has to be registered before the button is clicked, since the click does not
    // return until the modal dialog is closed. The handler then plays the user from inside the
    // dialog.
    whenModalShows([&](QWidget &dialog) {
        auto *labels = qobject_cast<TfmLabelDialog *>(&dialog);
        // A failed ASSERT leaves just this lambda, not the test. The flags start as false so that
        // the checks after the click fail too if the dialog was not the expected one.
        ASSERT_NE(labels, nullptr);
        onlyReQuery = labels->OnlyReQuery() && labels->rbReQuery->isChecked() && !labels->rbCurrentView->isEnabled();
        // OK on a re-query runs it: the level-2 filter comes up, and is left without a change.
        whenModalShows([&](QWidget &filter) {
            level2Shown = true;
            static_cast<QDialog &>(filter).reject();
        });
        labels->bOK->click();
    });
    window->btnLabel->click();
    EXPECT_TRUE(onlyReQuery);
    EXPECT_TRUE(level2Shown);
    // Rejecting the filter leaves the window marked as merging by re-query, yet the label callback
    // must not have been called.
    EXPECT_TRUE(window->IsMergeToRequery());
    EXPECT_EQ(labelMerges, 0);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
}

TEST_F(ManagerActionsTest, delete_on_the_toolbar_refuses_without_the_right_and_asks_the_server_per_row)
{
    // Gives read and write rights but leaves out delete. The button stays enabled all the same;
    // the refusal comes at the click, and the count query proves that the row is still there.
    login.SetAccess(TLoginSecurity::AccessKind::IndProf, TSecAccessType::atRead | TSecAccessType::atWrite);
    openWindow();
    findProfiles(QStringLiteral("SMI"));
    markRows({rowOf(10)});
    ASSERT_TRUE(window->btnDelete->isEnabled());
    window->btnDelete->click();
    EXPECT_EQ(messages.informations,
              QStringList{QStringLiteral("You do not have adequate rights to delete this record.")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO = 10")), 1);

    // Profile 13 has a res card: the server refuses it.
    markRows({rowOf(13)});
    messages.answer = QMessageBox::Cancel;
    window->btnDelete->click();
    EXPECT_FALSE(messages.questions.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO = 13")), 1);
}

TEST_F(ManagerActionsTest, a_label_merge_needs_a_default_label_and_a_re_query_merge_closes_the_result)
{
    QList<ManagerLabelMerge> merges;
    sources.merges.labels = [&](QWidget *, const ManagerLabelMerge &merge) { merges << merge; };
    run(QStringLiteral("delete from LABELS"));
    openWindow();
    findProfiles(QStringLiteral("SMI"));
    // Plays one label merge from click to OK, either with the current view or with a re-query. The
    // handler for the level-2 filter is registered from inside the label dialog, because that
    // filter opens during the OK click.
    const auto mergeOn = [&](bool reQuery) {
        whenModalShows([reQuery](QWidget &dialog) {
            auto &labels = static_cast<TfmLabelDialog &>(dialog);
            if (reQuery) {
                // The level-2 filter of the re-query is taken as it stands.
                whenModalShows([](QWidget &filter) { static_cast<QDialog &>(filter).accept(); });
                labels.rbReQuery->click();
            } else {
                labels.rbCurrentView->click();
            }
            labels.bOK->click();
        });
        window->btnLabel->click();
    };

    mergeOn(false);
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral(
                                   "Default Label not found. Please set-up default Label at Global Defaults - Label Setup.")});
    EXPECT_TRUE(merges.isEmpty());

    // Now a default label exists, so the same merge that just failed gets through to the callback.
    run(QStringLiteral("insert into LABELS (LABELNO, LBLNAME, DEFAULTLBL, AGENCY_LINKNO) values (1, 'Avery', 'T', 0)"));
    mergeOn(false);
    ASSERT_EQ(merges.size(), 1);
    EXPECT_FALSE(merges.first().isRequery);
    EXPECT_TRUE(merges.first().isCurrentView);
    EXPECT_EQ(merges.first().query, &result());
    EXPECT_EQ(merges.first().grid, frame().gResults);
    EXPECT_EQ(merges.first().sortBy, 5);
    // A merge of the current view passes the open result itself and leaves it open. The re-query
    // below hands over a non-empty merge list instead and closes the result.
    EXPECT_TRUE(result().isActive());

    mergeOn(true);
    ASSERT_EQ(merges.size(), 2);
    EXPECT_TRUE(merges.last().isRequery);
    EXPECT_FALSE(merges.last().mergeList.isEmpty());
    EXPECT_FALSE(result().isActive()) << "a re-query merge closes the result";
    run(QStringLiteral("delete from LABELS"));
}

TEST_F(ManagerActionsTest, missing_merge_windows_say_so_and_managers_without_a_query_frame_are_refused)
{
    openWindow();
    window->btnEMail->click();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("You must first run a query that return record results.")});

    findProfiles(QStringLiteral("SMI"));
    messages.informations.clear();
    window->btnEMail->click();
    window->btnDocTemp->click();
    EXPECT_EQ(messages.informations, (QStringList{QStringLiteral("Merge to E-mail is not available in this version."),
                                                  QStringLiteral("Merge to Document Template is not available in "
                                                                 "this version.")}));
    EXPECT_TRUE(window->ManagerCurrentDataSetCanBeUsedForReports(TManager::mProfile));
    EXPECT_FALSE(window->ManagerCurrentDataSetCanBeUsedForReports(TManager::mInventory));
    // The fixture supplies no inventory tab, and for a manager without a tab the call returns
    // quietly. The Internet and Dashboard managers below do have tabs and are refused with an
    // exception.
    EXPECT_NO_THROW(window->AddManagerRecord(TManager::mInventory, -1)) << "no inventory tab: nothing";

    // The first three actions name their manager as an argument. The last two take the manager in
    // front, which is why the Internet tab is activated before the loop runs.
    const struct
    {
        const char *name;
        std::function<void()> action;
        const char *text;
    } refused[] = {
        {"add", [this] { window->AddManagerRecord(TManager::mInternet, -1); }, "Manager is not valid"},
        {"modify", [this] { window->ModifyManagerRecord(TManager::mDashboard, nullptr); }, "Manager is not valid"},
        {"re-query", [this] { window->RequeryManager(TManager::mInternet); }, "Manager is not valid"},
        {"merge re-query", [this] { window->SetMergeToRequery(); }, "CurrentManagerFrame is not TfrQueryManager"},
        {"delete", [this] { window->DeleteRecords(); }, "CurrentManagerFrame is not TfrQueryManager"},
    };
    window->SetActiveManager(TManager::mInternet);
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        try {
            r.action();
            ADD_FAILURE() << "no error";
        } catch (const Exception &error) {
            EXPECT_EQ(messageOf(error), QLatin1String(r.text));
        }
    }
}
