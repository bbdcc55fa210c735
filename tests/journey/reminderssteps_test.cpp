// From the client's res card the agent sets a reminder for herself and the office manager: the Activities
// tab's Add opens the reminder window, two checked logins leave only Ok, and Ok stores one reminder each.

#include "agentsday.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace journey;

namespace {

// This text is both typed into the window and used to find the stored rows again. The query at the
// end expects exactly two rows with it, so no other activity of type 0 on a res card may carry the
// same remarks.
const QString ReminderRemarks = QStringLiteral("Call about the final payment");

// Checks `login` in the drop-down check list `logins`, as the agent clicks its box.
bool checkLogin(QWidget *logins, const QString &login)
{
    // The drop-down must be open first: the search below takes only a list that is visible.
    clickDropDown(logins);
    QListWidget *list = nullptr;
    if (!waitUntil([&list, logins] {
            // Hidden lists under the field are passed over, and the wait goes on until one is
            // visible. Running out of time gives false, not a null list to work on.
            for (QListWidget *candidate : logins->findChildren<QListWidget *>())
                if (candidate->isVisible())
                    list = candidate;
            return list != nullptr;
        }))
        return false;
    // The whole text must match, so a login that is only part of a longer one is not taken for it.
    // A login that is not listed gives false.
    const QList<QListWidgetItem *> found = list->findItems(login, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // The rectangle is in the viewport's coordinates, which is why the click goes to the viewport
    // and not to the list. With a row at left 0 and 20 pixels high, the click lands at x = 10,
    // half a row height in.
    const QRect row = list->visualItemRect(found.front());
    // The box sits at the left of the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + row.height() / 2, row.center().y()));
    // The click alone proves nothing, so the item's own check state decides the result. The helper
    // is meant for a box that is still clear.
    const bool checked = waitUntil([&found] { return found.front()->checkState() == Qt::Checked; });
    // Escape is sent whether or not the box took the click, so the list is not left open over the
    // window. The result was read before it and does not depend on what closing does to the items.
    QTest::keyClick(list, Qt::Key_Escape);
    return checked;
}

} // namespace

TEST_F(Journey, the_agent_sets_a_reminder_for_herself_and_the_office_manager_from_the_res_card)
{
    // The day runs under the agent's login because the reminder window is expected to start with
    // that login checked.
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    QWidget *rescards = waitForShown(QStringLiteral("frProfResCardsDSP"));
    ASSERT_NE(rescards, nullptr);
    auto *list = rescards->findChild<QAbstractItemView *>();
    // The wait makes sure a row with the client's name is there before the first row is opened.
    ASSERT_GE(waitForRow(list, Client.lastName), 0);
    doubleClickRow(list, 0);
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Activities"));
    QWidget *activities = waitForShown(QStringLiteral("frResActivity"));
    ASSERT_NE(activities, nullptr);
    // Counted before the window opens, so that the end can check the growth: 5 reminders now must
    // be 7 after Ok.
    const int before = value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 0")).toInt();

    // Add, then Reminder in its menu.
    auto *add = child<QToolButton>(activities, QStringLiteral("btnAdd"));
    // Stays null when no entry of the menu has this text, and the assertion then stops the test
    // before the trigger.
    QAction *reminder = nullptr;
    for (QAction *item : add->menu()->actions())
        if (item->text() == QLatin1String("Reminder"))
            reminder = item;
    ASSERT_NE(reminder, nullptr);
    // The action is triggered directly, without popping up the button's menu.
    reminder->trigger();
    QWidget *window = waitForShown(QStringLiteral("fmReminderDSP"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblHeader"))->text(), QStringLiteral("Reminder"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("New Reminder"));
    auto *logins = child<QLineEdit>(window, QStringLiteral("clLogins"));
    EXPECT_TRUE(logins->isVisible());
    EXPECT_FALSE(child<QWidget>(window, QStringLiteral("cbLoginName"))->isVisible());
    // The field shows the checked logins in square brackets with a slash between them: one login
    // here, and both after the manager's box is checked.
    EXPECT_EQ(logins->text(), u'[' + AgentLogin + u']') << "the agent's own login is checked";
    auto *apply = child<QAbstractButton>(window, QStringLiteral("btnApply"));
    auto *ok = child<QAbstractButton>(window, QStringLiteral("btnOk"));
    // With a single login checked Apply is offered. This is the state to compare with after the
    // second login is checked.
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(window, QStringLiteral("ckSetAlarm"))->isVisible());
    // The program sends reminders to calendars by e-mail: the box is offered.
    EXPECT_TRUE(child<QCheckBox>(window, QStringLiteral("ckUpdateCalendar"))->isEnabled());

    ASSERT_TRUE(checkLogin(logins, ManagerLogin)) << "the office manager's login is listed";
    EXPECT_FALSE(apply->isEnabled()) << "two logins are saved with Ok";
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(logins->text(), u'[' + AgentLogin + u'/' + ManagerLogin + u']');
    activate(window);
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), ReminderRemarks);
    // To Do hides the start time and takes the alarm off; unticked again, both come back as they were.
    auto *toDo = child<QCheckBox>(window, QStringLiteral("ckToDo"));
    // To Do is ticked and unticked again before Ok, so the reminder is saved with the box clear.
    click(toDo);
    EXPECT_FALSE(child<QWidget>(window, QStringLiteral("cbStartTime"))->isVisible());
    EXPECT_FALSE(child<QCheckBox>(window, QStringLiteral("ckSetAlarm"))->isChecked());
    click(toDo);
    EXPECT_TRUE(child<QWidget>(window, QStringLiteral("cbStartTime"))->isVisible());
    screenshot(day.main, QStringLiteral("reminder_window"));

    click(ok);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReminderDSP"))) << day.messages.seen().join(u'\n').toStdString();
    // The inner joins are part of the check: a reminder without its res card or its client drops
    // out and the count falls below two. The cast lets the remarks be compared as text, so the
    // remarks must fit in 100 characters. Sorting by USERNAME fixes the order of the rows for the
    // comparison below, which needs the agent's login to sort before the manager's.
    const QList<QVariantList> stored =
        rows(QStringLiteral("select A.ACTIVITYNO, A.USERNAME, P.LASTNAME, cast(A.REMARKS as varchar(100)) from ACTIVITY A "
                            "join RESCARD R on R.RESCARDNO = A.RESCARD_LINKNO join PROFILE P on "
                            "P.PROFILENO = A.PROFILE_LINKNO where A.ACTTYPE_LINKNO = 0 and "
                            "cast(A.REMARKS as varchar(100)) = :REMARKS order by A.USERNAME"),
             {{QStringLiteral("REMARKS"), ReminderRemarks}});
    // This has to stop the test on a wrong count, because the lines below index both rows.
    ASSERT_EQ(stored.size(), 2) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_NE(stored[0][0], stored[1][0]) << "each login's reminder has its own key";
    EXPECT_EQ((QStringList{stored[0][1].toString(), stored[1][1].toString()}),
              (QStringList{AgentLogin, ManagerLogin}));
    for (const QVariantList &row : stored) {
        EXPECT_EQ(row[2].toString(), Client.lastName) << "the reminder is on the client and her res card";
        EXPECT_EQ(row[3].toString(), ReminderRemarks);
    }
    // The total also catches a reminder that the query above would not show, such as one saved
    // with other remarks or without a res card.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 0")).toInt(), before + 2);
    EXPECT_EQ(day.messages.seen(), QStringList());
}
