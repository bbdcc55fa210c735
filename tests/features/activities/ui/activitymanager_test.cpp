/*
 * Drives the Activities tab of the manager window, and the level-3 query form beside it, against
 * seven seeded activities. The fixture seeds the rows and sets the tab's sources before the window
 * is opened; tests then choose a selection, refresh, and read the result through the tab's data
 * set and grid. Login rights and restrictions are changed on the shared login object, mostly
 * before the window or form is built, because that is when they are applied. Questions are
 * answered by a scripted presenter that also records every text, so the deletion test can compare
 * the whole dialogue in order.
 */
#include "features/activities/ui/tfractivitymanager.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/activities/ui/tfmactqueryl3.h"
#include "features/activities/ui/tfractquerylevel1.h"
#include "features/activities/ui/tfrl3proffilteractivity.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"
#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/sql/tcollist.h"
#include "platform/exception.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"

#include "features/profiles/ui/profilemanagerfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

/// Records every message and answers the questions in turn (Yes/OK for true).
class ActivityManagerAnswers final : public MessagePresenter
{
public:
    // Installs itself on construction and puts the previous presenter back on destruction, so
    // instances must be nested in scope.
    explicit ActivityManagerAnswers(std::deque<bool> answers)
        : m_answers(std::move(answers)), m_previous(MessagePresenter::setInstance(this))
    {
    }
    ~ActivityManagerAnswers() override { MessagePresenter::setInstance(m_previous); }
    ActivityManagerAnswers(const ActivityManagerAnswers &) = delete;
    ActivityManagerAnswers &operator=(const ActivityManagerAnswers &) = delete;

    // Errors, information and questions share one list, which lets a test check their order across
    // the three kinds.
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    // Takes the answers from the front, one per question. Once they are used up the answer is No,
    // so an unexpected extra question cannot confirm anything, yet its text still shows up in the
    // list.
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        shown << text;
        bool yes = false;
        if (!m_answers.empty()) {
            yes = m_answers.front();
            m_answers.pop_front();
        }
        return yes ? QMessageBox::Yes : QMessageBox::No;
    }

    QStringList shown;

private:
    std::deque<bool> m_answers;
    MessagePresenter *m_previous;
};

/**
 * The manager window on its Activities tab, logged in as AGENT1. Activities:
 * 1000 and 1003 open reminders of AGENT1, 1001 a completed one, 1002 a note
 * of AGENT1, 1004 an open reminder of OTHER and 1005 an open reminder of
 * AGENT1 due next month, 1006 a mailer of AGENT1.
 */
class ActivityManagerTest : public ProfileManagerFixture
{
protected:
    // Hides the base class's static function of the same name, so the base version has to be
    // called here explicitly.
    static void SetUpTestSuite()
    {
        ProfileManagerFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterActivitiesClient();
    }
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        // As the program does at start: "=" dates are today's.
        FilterValueAdapters::RegisterDateParser();
        // The level-2 and level-3 dialogs' tabs, as the profiles and activities features register them.
        RegisterProfileGeneralInfoFilterTab();
        RegisterActivityFilterTab();
        seedActivities();
        // The login goes in before the sources are handed to Tab. A test that fills in more
        // sources repeats the Tab call before it opens the window.
        activitySources.login = &login;
        sources.activities = TfrActivityManager::Tab(activitySources);
    }

    void TearDown() override
    {
        ProfileManagerFixture::TearDown();
        run(QStringLiteral("delete from ACTIVITY"));
    }

    // Can be called repeatedly: the old rows go first because the same numbers are inserted again.
    // Only ACTIVITY is cleared, which counts on the ACTDATETIME rows going with their activity.
    static void seedActivities()
    {
        run(QStringLiteral("delete from ACTIVITY"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDateTime past = now.addDays(-3);
        // Thirty days ahead, so 1005 stays out of results that end today.
        const QDateTime later = now.addDays(30);
        seedActivity(1000, 0, "AGENT1", "Call Anna", now.addDays(-5), false);
        seedActivity(1001, 0, "AGENT1", "Send visa forms", past, true);
        seedActivity(1002, 1, "AGENT1", "Prefers aisle", past, false);
        seedActivity(1003, 0, "AGENT1", "Confirm hotel", now.addDays(-1), false);
        seedActivity(1004, 0, "OTHER", "Call Carl", past, false);
        seedActivity(1005, 0, "AGENT1", "Final payment", later, false);
        seedActivity(1006, 2, "AGENT1", "Spring brochure", past, false);
    }

    // Writes the activity and its single date row, whose number is the activity's plus 5000, for
    // example 6000 for 1000. A completed activity gets its own date as completion date, an open
    // one gets null.
    static void seedActivity(qint64 activityNo, int type, const char *user, const char *subject, const QDateTime &when,
                             bool completed)
    {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, SUBJECT, "
                           "PRIORITY, PRIVATE, ISTODO, CREATEUSER, AGENCY_LINKNO) "
                           "values (%1, %2, 10, '%3', '%4', 0, '0', 'N', '%3', 1)")
                .arg(activityNo)
                .arg(type)
                .arg(QLatin1String(user), QLatin1String(subject)));
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', %4, 1)")
                .arg(activityNo + 5000)
                .arg(activityNo)
                .arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                     completed ? QStringLiteral("'%1'").arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                               : QStringLiteral("null")));
    }

    /// The Activities tab's own sources, handed to its tab as the activity screens do.
    ActivityManagerSources activitySources;

    // Valid only once the window is open, since the cast result is dereferenced unchecked.
    TfrActivityManager &activities() { return *qobject_cast<TfrActivityManager *>(window->ActivityManager()); }
    TfrActQueryLevel1 &actLevel1() { return *static_cast<TfrActQueryLevel1 *>(activities().QueryFrameLevel1()); }
    DataSet &actResult() { return *activities().CurrentDataSet(); }

    /// Opens the window on the Activities tab.
    TfrActivityManager &openActivities()
    {
        openWindow();
        window->SetActiveManager(TManager::mActivity);
        // Stops the timer so that no delayed query runs in the middle of a test and replaces the
        // result being checked.
        window->tmQuickQuery->stop();
        return activities();
    }

    /// Runs the level-1 query with selection `selection` at once.
    void refreshWith(const QString &selection)
    {
        // Changing the selection comes first and the timer is stopped after it, so the click is
        // the only thing that runs the query.
        actLevel1().cbActSelect->setCurrentText(selection);
        window->tmQuickQuery->stop();
        actLevel1().btnActionRefresh->click();
    }

    /// The result's activities in grid order.
    QList<qint64> gridOrder()
    {
        // Left unsorted on purpose, unlike foundActivities: the deletion test needs the order in
        // which the rows are worked through.
        QList<qint64> values;
        const Field &key = actResult().fieldByName(QStringLiteral("ACTIVITYNO"));
        for (int row = 0; row < actResult().recordCount(); ++row)
            values << actResult().valueAt(row, key).toLongLong();
        return values;
    }

    // Sorted by number, so comparisons hold whatever column the result is sorted by.
    QList<qint64> foundActivities()
    {
        QList<qint64> values;
        const Field &key = actResult().fieldByName(QStringLiteral("ACTIVITYNO"));
        for (int row = 0; row < actResult().recordCount(); ++row)
            values << actResult().valueAt(row, key).toLongLong();
        std::sort(values.begin(), values.end());
        return values;
    }

    // Replaces the current selection. Numbers that are not in the result are skipped silently, and
    // the data set's current record is not moved here; tests that need it call setRecNo
    // themselves.
    void markActivities(const QList<qint64> &activityNos)
    {
        const Field &key = actResult().fieldByName(QStringLiteral("ACTIVITYNO"));
        TOPDBGrid *grid = activities().gResults;
        grid->clearSelection();
        for (int row = 0; row < actResult().recordCount(); ++row)
            if (activityNos.contains(actResult().valueAt(row, key).toLongLong()))
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Asks the database, not the grid, and in ascending order, so the list compares directly with
    // the expected remainder.
    static QList<qint64> storedActivities()
    {
        QList<qint64> numbers;
        for (qint64 n : {1000, 1001, 1002, 1003, 1004, 1005, 1006})
            if (rows(QStringLiteral("select count(*) from ACTIVITY where ACTIVITYNO = %1").arg(n)) > 0)
                numbers << n;
        return numbers;
    }
};

TEST_F(ActivityManagerTest, a_fresh_level_1_shows_the_own_login_and_open_reminders_and_reset_puts_today_in_to_date)
{
    openActivities();
    EXPECT_TRUE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabActivity)));
    EXPECT_EQ(window->ActiveKind(), ActiveManagerWindow::Kind::Activity);
    TfrActQueryLevel1 &frame = actLevel1();
    EXPECT_EQ(frame.edActionUserName->currentText(), QStringLiteral("AGENT1"));
    EXPECT_TRUE(frame.edActionUserName->isEnabled());
    // Guards the number of selections; adding or removing one has to be reflected here.
    EXPECT_EQ(frame.cbActSelect->count(), 12);
    EXPECT_EQ(frame.cbActSelect->currentText(), QStringLiteral("Open Reminders Only"));
    EXPECT_TRUE(frame.deActFromDate->text().isEmpty());

    // Each field is moved away from its reset value first, since otherwise the checks below would
    // pass without Reset doing anything. The to-date is emptied because Reset fills it with "=".
    frame.edActionUserName->setEditText(QStringLiteral("OTHER"));
    frame.cbActSelect->setCurrentIndex(0);
    frame.deActFromDate->setText(QStringLiteral("="));
    frame.deActToDate->clear();
    frame.btnResetFilters->click();
    EXPECT_EQ(frame.edActionUserName->currentText(), QStringLiteral("AGENT1"));
    EXPECT_EQ(frame.cbActSelect->currentText(), QStringLiteral("Open Reminders Only"));
    EXPECT_TRUE(frame.deActFromDate->text().isEmpty());
    EXPECT_EQ(frame.deActToDate->text(), QStringLiteral("="));
    EXPECT_FALSE(actResult().isActive()) << "Reset closes the result";

    // Typing a login name: a blank becomes "_", lower case becomes upper case.
    frame.edActionUserName->setEditText(QString());
    frame.edActionUserName->lineEdit()->setFocus();
    // Real key events are needed, as the conversion is tested on typing and not on text set by
    // code: "ann b" has to arrive as "ANN_B".
    QTest::keyClicks(frame.edActionUserName->lineEdit(), QStringLiteral("ann b"));
    EXPECT_EQ(frame.edActionUserName->currentText(), QStringLiteral("ANN_B"));
}

TEST_F(ActivityManagerTest, refresh_lists_the_login_s_activities_of_the_selection_up_to_today)
{
    openActivities();
    const struct
    {
        const char *selection;
        // 1004 belongs to OTHER and 1005 lies 30 days ahead, so neither appears in any of the
        // lists, not even the one for all types.
        QList<qint64> found;
    } cases[] = {
        {"Open Reminders Only", {1000, 1003}},
        {"Closed Reminders Only", {1001}},
        {"All Notes", {1002}},
        {"All Mailers", {1006}},
        {"All Notes, Reminders, and Mailers", {1000, 1001, 1002, 1003, 1006}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selection);
        refreshWith(QLatin1String(c.selection));
        // Stops here if the query failed, because reading fields of a closed result would hide the
        // cause; the recorded messages are printed instead.
        ASSERT_TRUE(actResult().isActive()) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(foundActivities(), c.found);
    }

    refreshWith(QStringLiteral("Open Reminders Only"));
    activities().resize(1000, 600);
    const QString shot = QDir::current().filePath(QStringLiteral("activity-manager.png"));
    ASSERT_TRUE(window->grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());
    saveScreenshot(window.get(), QStringLiteral("activity-manager"));
}

TEST_F(ActivityManagerTest, a_login_kept_to_its_own_activities_cannot_load_another_user_s_view)
{
    // Set before the window opens, so the level-1 frame is built with the name already fixed.
    login.SetViewOwnActivitiesOnly(1);
    openActivities();
    TfrActQueryLevel1 &frame = actLevel1();
    EXPECT_EQ(frame.edActionUserName->currentText(), QStringLiteral("AGENT1"));
    EXPECT_FALSE(frame.edActionUserName->isEnabled());
    EXPECT_EQ(frame.edActionUserName->focusPolicy(), Qt::NoFocus);

    const struct
    {
        const char *name;
        const char *stored;
        // Whether the load throws. The comparison ignores case, so "agent1" counts as the own
        // name, and a view without a name is accepted as well.
        bool refused;
    } cases[] = {{"another user's view", "OTHER", true}, {"a view without a name", "", false},
                 {"the own name in other case", "agent1", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet controls;
        controlsdataset::Create(controls);
        const QString stored = QLatin1String(c.stored);
        const QString selection = QStringLiteral("All Notes");
        // The nameless view has no row at all for the user name, rather than a row with an empty
        // value.
        if (!stored.isEmpty())
            ControlRows::Append(controls, QStringLiteral("EDACTIONUSERNAME"), 1, 10001, &stored, nullptr);
        ControlRows::Append(controls, QStringLiteral("CBACTSELECT"), 1, 10002, &selection, nullptr);
        controls.first();
        if (c.refused) {
            try {
                frame.ReadControlsFromDataSet(controls);
                ADD_FAILURE() << "the view was loaded";
            } catch (const Exception &error) {
                EXPECT_EQ(error.message(), QStringLiteral("Your user login does not have sufficient rights to run "
                                                          "this query. Access denied."));
            }
        } else {
            EXPECT_NO_THROW(frame.ReadControlsFromDataSet(controls));
        }
        // Holds after a refusal too: the foreign name never reaches the control. Upper case is
        // applied because the view may have stored the own name in another case.
        EXPECT_EQ(frame.edActionUserName->currentText().toUpper(), QStringLiteral("AGENT1"));
        // Also checked for the refused view, which comes first: the frame then goes from its
        // default selection to "All Notes" although the load threw.
        EXPECT_EQ(frame.cbActSelect->currentText(), selection);
    }
}

TEST_F(ActivityManagerTest, the_level_3_form_fixes_the_login_name_of_a_kept_login_but_never_for_sysdba)
{
    const struct
    {
        const char *loginName;
        int own;
        // Locked only when the setting is on and the login is not SYSDBA: AGENT1 with 1 is locked,
        // SYSDBA with 1 and AGENT1 with 0 stay free.
        bool locked;
    } cases[] = {{"AGENT1", 1, true}, {"SYSDBA", 1, false}, {"AGENT1", 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.loginName) + " " + std::to_string(c.own));
        login.SetLoginName(QLatin1String(c.loginName));
        login.SetViewOwnActivitiesOnly(c.own);
        // Built anew for each case, after the login was changed, so the form starts from that
        // case's rights.
        TfmActQueryL3 form(nullptr, &login);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Activity Query Level 3"));
        EXPECT_EQ(form.pcTabs->currentWidget(), form.tabActivity);
        // Present because SetUp registered the profile tab.
        EXPECT_EQ(form.pcTabs->tabText(1), QStringLiteral("General Info"));
        TfrL3ProfFilterActivity2 *activity = form.FfrL3ProfFilterActivity1();
        EXPECT_TRUE(activity->AlwaysInclude());
        EXPECT_EQ(!activity->fbUserName->isEnabled(), c.locked);
        if (c.locked) {
            // A locked name must also be an active condition: the operator is "equal" and the
            // value the login's own name, so the query cannot run without it.
            EXPECT_EQ(activity->fbUserName->GetFieldOp(), foEqual);
            EXPECT_EQ(activity->cbUserName->text(), QLatin1String(c.loginName));
        }
    }
}

TEST_F(ActivityManagerTest, the_level_3_form_refuses_an_agent_the_login_may_not_see)
{
    login.SetViewOwnActivitiesOnly(2);
    // The login's own agent 501 and the added 502 make two permitted agents, which is what leaves
    // the agent field enabled below.
    login.SetDefAgentProfile_LinkNo(501);
    login.AddAgentAllowed(QStringLiteral("Bob Agent"), 502);
    ASSERT_TRUE(login.HasMultipleAgentsAllowed());
    TfmActQueryL3 form(nullptr, &login);
    auto *gi = qobject_cast<TfrL3ProfFilterGenInfo *>(form.FfrL3ProfFilterGenInfo1());
    EXPECT_TRUE(gi->fbPrimaryAgent->isEnabled()) << "with several agents the agent is the user's choice";
    // A stored filter naming an agent the login may not see.
    const auto storedWithAgent = [&](qint64 agentNo) {
        // Fills the controls as a user would, then saves them to the buffer before taking the
        // stream. The reset at the end empties the form again, so whatever a later load leaves in
        // the controls came from that load.
        form.ResetForm();
        gi->cbMainFilterType->setCurrentIndex(1);
        gi->fbPrimaryAgent->SetFieldOp(foEqual);
        gi->cbPrimaryAgent->SetProfileNameAndNo(QStringLiteral("Some Agent"), agentNo);
        form.SaveFramesToBuffer();
        const QByteArray stream = form.SaveToStream();
        form.ResetForm();
        return stream;
    };
    // 900 is neither the own agent nor an added one. The agent's name is the same in both streams,
    // so only the number can decide.
    const QByteArray refused = storedWithAgent(900);
    try {
        form.LoadFromStream(refused);
        ADD_FAILURE() << "the filter was loaded";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Your user login does not have sufficient rights to run this query. Access denied."));
    }
    // The refused agent must not stay behind in the form, where the user could run the query with
    // it.
    EXPECT_TRUE(gi->cbPrimaryAgent->text().isEmpty());
    EXPECT_NO_THROW(form.LoadFromStream(storedWithAgent(502)));
    EXPECT_EQ(gi->cbPrimaryAgent->Value(), 502);
}

TEST_F(ActivityManagerTest, deleting_marked_rows_skips_a_type_without_the_right_and_counts_what_was_deleted)
{
    // Takes the delete right away for notes only, so of the marked rows just 1002 is refused.
    login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead | TSecAccessType::atWrite);
    const QList<qint64> all{1000, 1001, 1002, 1003, 1004, 1005, 1006};
    const QString refusal = QStringLiteral("You do not have adequate rights to delete this record.");
    const struct
    {
        const char *name;
        QList<qint64> marked;
        // The first answer goes to the opening question, the second to the refusal of the note,
        // where true means OK and false Cancel.
        std::deque<bool> answers;
    } cases[] = {
        {"OK on the refusal goes on", {1000, 1002, 1006}, {true, true}},
        {"Cancel on the refusal stops", {1000, 1002, 1006}, {true, false}},
        {"one permitted row needs no summary", {1003}, {true}},
        {"No deletes nothing", {1000, 1003}, {false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have deleted rows, so each one starts from the full set with a
        // newly opened window.
        seedActivities();
        openActivities();
        refreshWith(QStringLiteral("All Notes, Reminders, and Mailers"));
        ASSERT_EQ(foundActivities(), (QList<qint64>{1000, 1001, 1002, 1003, 1006}));
        // What the user is told and what is left follow the grid's order of the marked rows.
        QList<qint64> marked;
        for (qint64 n : gridOrder())
            if (c.marked.contains(n))
                marked << n;
        if (c.marked.contains(1002)) {
            // With the note in the middle, Cancel leaves one row deleted before it and one
            // untouched after it, so stopping and going on give different results.
            ASSERT_EQ(marked.indexOf(1002), 1) << "a row on either side of the refused note";
        }
        const bool confirmed = c.answers.front();
        const bool cancelAtRefusal = c.answers.size() > 1 && !c.answers.back();
        QList<qint64> deleted;
        QStringList told{(marked.size() == 1 ? QStringLiteral("Delete %1 Activity?")
                                             : QStringLiteral("Delete %1 Activities?"))
                             .arg(marked.size())};
        // Replays the expected run. For three marked rows with OK, the note is skipped and two are
        // deleted; with Cancel, one is deleted and the loop ends at the note with "Canceled by
        // user".
        for (qint64 n : marked) {
            if (!confirmed)
                break;
            if (n == 1002) {
                told << refusal;
                if (cancelAtRefusal) {
                    told << QStringLiteral("Canceled by user");
                    break;
                }
                continue;
            }
            deleted << n;
        }
        // The summary appears when something was deleted and more than one row was marked, as in
        // "2 of 3 Activities were deleted." or, after Cancel, "1 of 3". A single deleted row gets
        // none.
        if (!deleted.isEmpty() && (marked.size() > 1 || deleted.size() != marked.size()))
            told << QStringLiteral("%1 of %2 Activities were deleted.").arg(deleted.size()).arg(marked.size());
        QList<qint64> left = all;
        for (qint64 n : deleted)
            left.removeAll(n);

        markActivities(c.marked);
        // Installed only now, after opening and refreshing, so the list holds nothing but the
        // texts of the deletion itself.
        ActivityManagerAnswers answers(c.answers);
        activities().DeleteSelectedActivities();
        EXPECT_EQ(answers.shown, told);
        EXPECT_EQ(storedActivities(), left);
        // The tab remembers the deleted keys itself; refused and unreached rows must not be among
        // them.
        for (qint64 n : c.marked)
            EXPECT_EQ(activities().IsKeyDeleted(QStringLiteral("ACTIVITYNO"), n), deleted.contains(n)) << n;
        // Rows that were not deleted stay marked: one after OK, two after Cancel, and both when
        // the question is answered No.
        EXPECT_EQ(activities().gResults->SelectedRowCount(), int(marked.size() - deleted.size()));
    }
}

TEST_F(ActivityManagerTest, rights_set_delete_and_the_modify_caption_and_the_missing_windows_stay_disabled)
{
    // Read only, which is why the note is offered as "Open" and cannot be deleted while the
    // reminder keeps "Modify".
    login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
    openActivities();
    refreshWith(QStringLiteral("All Notes, Reminders, and Mailers"));
    const struct
    {
        qint64 activityNo;
        const char *caption;
        bool deletable;
    } cases[] = {{1000, "Modify", true}, {1002, "Open", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.activityNo);
        markActivities({c.activityNo});
        const Field &key = actResult().fieldByName(QStringLiteral("ACTIVITYNO"));
        // Marking a row does not make it the current record, so that is set separately. Record
        // numbers start at 1 and rows at 0, hence row + 1.
        for (int row = 0; row < actResult().recordCount(); ++row)
            if (actResult().valueAt(row, key).toLongLong() == c.activityNo)
                actResult().setRecNo(row + 1);
        activities().UpdateResultsPopup();
        EXPECT_EQ(activities().miModify->text(), QLatin1String(c.caption));
        EXPECT_EQ(activities().miDelete->isEnabled(), c.deletable);
        EXPECT_TRUE(activities().miModify->isVisible());
        // The fixture's sources contain no openActivity callback, so the item is shown but
        // disabled whatever the rights are.
        EXPECT_FALSE(activities().miModify->isEnabled()) << "no activity window to open it in";
    }
    // The add actions depend on the mergeToActivities callback, which is not set here either.
    for (QAction *add : {activities().miAdd, activities().miAddRemAct, activities().miAddNoteAct,
                         activities().miAddMailerAct})
        EXPECT_FALSE(add->isEnabled()) << add->objectName().toStdString();
    EXPECT_FALSE(activities().btnAtAGlance->isEnabled());
    EXPECT_TRUE(activities().btnAtAGlance->isVisible());

    // Given the activity windows, a row opens in its window with its type.
    QList<std::pair<qint64, int>> opened;
    // Starts from the tab's present sources, so adding the callback keeps the login and the rest.
    ActivityManagerSources given = activities().Sources();
    given.openActivity = [&](qint64 activityNo, int type) { opened << std::pair{activityNo, type}; };
    activities().SetSources(given);
    markActivities({1002});
    for (int row = 0; row < actResult().recordCount(); ++row)
        if (actResult().valueAt(row, actResult().fieldByName(QStringLiteral("ACTIVITYNO"))).toLongLong() == 1002)
            actResult().setRecNo(row + 1);
    activities().OpenCurrentActivity();
    // 1002 was seeded with type 1, and that type must be passed along with the number.
    EXPECT_EQ(opened, (QList<std::pair<qint64, int>>{{1002, 1}}));
}

TEST_F(ActivityManagerTest, a_login_without_the_activity_manager_has_no_activities_tab)
{
    login.SetFlag(TLoginSecurity::Restriction::DisableActivityManager, true);
    openWindow();
    EXPECT_FALSE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabActivity)));
    login.SetFlag(TLoginSecurity::Restriction::DisableActivityManager, false);
    // Changing the flag alone does not touch an open window; the login has to be processed again
    // before the tab appears.
    window->ProcessMyLogin();
    EXPECT_TRUE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabActivity)));
    window->ShowManager(ActiveManagerWindow::Kind::Activity);
    EXPECT_EQ(window->pcMain->currentWidget(), window->tabActivity);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Activity Manager"));
}

TEST_F(ActivityManagerTest, a_shift_click_sorts_by_a_column_but_never_by_the_remarks)
{
    openActivities();
    TColList &columns = *activities().ColumnList();
    TColItem *remarks = columns.ColByTableFieldName(QStringLiteral("ACTIVITY"), QStringLiteral("REMARKS"));
    TColItem *subject = columns.ColByTableFieldName(QStringLiteral("ACTIVITY"), QStringLiteral("SUBJECT"));
    ASSERT_NE(remarks, nullptr);
    ASSERT_NE(subject, nullptr);
    // Selected before the refresh, so the remarks become part of the result and the column gets an
    // ID.
    remarks->ColState = cisVisibleToUserAndSelected;
    refreshWith(QStringLiteral("Open Reminders Only"));
    // Both IDs are passed to TitleClick as columns below, so a negative one must end the test
    // here.
    ASSERT_GE(remarks->ID, 0);
    ASSERT_GE(subject->ID, 0);
    TOPDBGrid *grid = activities().gResults;
    TColItem *before = columns.GetSortByColItem(0);

    // The click signal carries only the column. Button and Shift come from the mouse-down before
    // it, so the pair has to be emitted in this order for every click.
    emit grid->TitleMouseDown(Qt::LeftButton, Qt::ShiftModifier);
    emit grid->TitleClick(remarks->ID);
    EXPECT_EQ(columns.GetSortByColItem(0), before) << "the remarks do not sort";

    emit grid->TitleMouseDown(Qt::LeftButton, Qt::ShiftModifier);
    emit grid->TitleClick(subject->ID);
    EXPECT_EQ(columns.GetSortByColItem(0), subject);
    // The new sort order must leave the same two open reminders in the result.
    EXPECT_EQ(foundActivities(), (QList<qint64>{1000, 1003}));
}

TEST_F(ActivityManagerTest, add_hands_the_front_manager_s_selection_to_the_merge_dialog_or_says_there_is_none)
{
    QList<MergeToActivityRequest> requests;
    // Has to be set before Tab is called again and the window opened; this is what enables the add
    // actions checked below.
    activitySources.mergeToActivities = [&](const MergeToActivityRequest &request) { requests << request; };
    sources.activities = TfrActivityManager::Tab(activitySources);
    openActivities();
    EXPECT_TRUE(activities().miAddRemAct->isEnabled());
    EXPECT_TRUE(activities().miAdd->isEnabled());

    // The profile manager in front without a result: a message, no dialog.
    window->SetActiveManager(TManager::mProfile);
    // The request is built from the manager in front, not from the Activities tab it is called on.
    // No profile query has been run, so there is nothing to hand over.
    activities().AddActivity(1);
    EXPECT_TRUE(requests.isEmpty());
    ASSERT_FALSE(messages.informations.isEmpty());
    EXPECT_EQ(messages.informations.last(),
              QStringLiteral("Profile Manager has no active query. You must first run a query that return record "
                             "results."));

    window->SetActiveManager(TManager::mActivity);
    refreshWith(QStringLiteral("Open Reminders Only"));
    activities().AddActivity(1);
    ASSERT_EQ(requests.size(), 1);
    // Type 1 is translated to the Note kind.
    EXPECT_EQ(requests.first().kind, MergeToActivityRequest::Kind::Note);
    EXPECT_EQ(requests.first().manager, TManager::mActivity);
    EXPECT_EQ(requests.first().grid, activities().gResults);
    // The two open reminders of AGENT1 up to today, 1000 and 1003.
    EXPECT_EQ(requests.first().curCount, 2);
    // A type that has no kind is rejected before the callback runs, so the number of requests
    // stays at one.
    EXPECT_THROW(activities().AddActivity(7), Exception);
    EXPECT_EQ(requests.size(), 1);
}
