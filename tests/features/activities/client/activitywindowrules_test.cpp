/*
 * Checks the rules of the activity window that need no window: converting entered times to UTC and
 * back, finding a spot for a new window among the open ones, and wording its menu entry. The time
 * tests set a fixed workstation zone and undo it afterwards; the others are plain tables of input
 * and expected result.
 */
#include "features/activities/client/activitywindowrules.h"

#include "platform/timezoneutils.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Carries the wall-clock values only; the rules take the workstation's zone from TimeZoneUtils.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

} // namespace

/// The workstation west of Greenwich: New York, five hours behind in winter, four in summer.
class WestOfGreenwich : public ::testing::Test
{
protected:
    void SetUp() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York")); }
    // An invalid zone withdraws the New York setting, so that it does not reach other tests.
    void TearDown() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

TEST_F(WestOfGreenwich, TimedActivitiesAreStoredInUtcAndShownAtTheLocalTimeAgain)
{
    struct Case
    {
        const char *name;
        QDateTime entered;
        bool isToDo;
        QDateTime stored;
    };
    // In winter 22:00 plus five hours is 03:00 the next day, in summer plus four is 02:00. The
    // clocks change on 8 March 2026, so the evenings of the 7th and the 8th differ by that hour. A
    // to-do is not shifted at all: midnight read as UTC would show as 19:00 on the day before.
    const Case cases[] = {
        {"late evening in winter is the next day in UTC", local(2026, 1, 15, 22, 0), false, utc(2026, 1, 16, 3, 0)},
        {"late evening in summer time", local(2026, 7, 15, 22, 0), false, utc(2026, 7, 16, 2, 0)},
        {"the evening after the spring change", local(2026, 3, 8, 22, 0), false, utc(2026, 3, 9, 2, 0)},
        {"the evening before the spring change", local(2026, 3, 7, 22, 0), false, utc(2026, 3, 8, 3, 0)},
        {"a to-do keeps its bare date", local(2026, 1, 15, 22, 0), true, local(2026, 1, 15, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime stored = ActivityWindowRules::StoredActDateTime(c.entered, c.isToDo);
        // Date and time are compared separately because comparing whole QDateTime values compares
        // instants, which would bring in the zone of the machine running the test.
        EXPECT_EQ(stored.date(), c.stored.date());
        EXPECT_EQ(stored.time(), c.stored.time());
        const QDateTime shown = ActivityWindowRules::ShownActDateTime(stored, c.isToDo);
        EXPECT_EQ(shown.date(), c.entered.date());
        // A to-do loses its time when stored, so it comes back at midnight and not at the entered
        // 22:00.
        EXPECT_EQ(shown.time(), c.isToDo ? QTime(0, 0) : c.entered.time());
    }
    // An invalid date and time stays invalid in both directions.
    EXPECT_FALSE(ActivityWindowRules::StoredActDateTime(QDateTime(), false).isValid());
    EXPECT_FALSE(ActivityWindowRules::ShownActDateTime(QDateTime(), false).isValid());
}

TEST(ActivityWindowPlacement, AWindowOnATakenSpotCascadesThenTakesAColumnThenTheCorner)
{
    struct Case
    {
        const char *name;
        QPoint own;
        QList<QPoint> others;
        // The area in which the window has to find room; the window itself measures 400 by 300 in
        // every case.
        QSize client;
        QPoint placed;
    };
    const QSize big(1000, 800);
    // In the narrow case a left edge of 16 gives 16 + 400 = 416, which is more than 410, so
    // neither cascade nor column fits and (4, 4) is used. From (0, 460) the next step would be
    // (16, 476), which is turned down although 476 + 300 = 776 is below 800: the limit lies above
    // the bottom edge.
    const Case cases[] = {
        {"a free spot is kept", {100, 100}, {{0, 0}}, big, {100, 100}},
        {"a window alone keeps its spot", {0, 0}, {}, big, {0, 0}},
        {"on a taken spot it moves 16 right and down", {0, 0}, {{0, 0}}, big, {16, 16}},
        {"it follows the last of a cascade", {0, 0}, {{0, 0}, {16, 16}}, big, {32, 32}},
        {"windows at a negative spot do not count", {0, 0}, {{-8, 0}}, big, {0, 0}},
        {"a cascade leaving the area takes the first column at top 16", {0, 460}, {{0, 460}}, big, {16, 16}},
        {"a taken column is passed over", {0, 460}, {{0, 460}, {16, 16}}, big, {32, 16}},
        {"a column that does not fit sends it to (4, 4)", {0, 0}, {{0, 0}}, {410, 800}, {4, 4}},
        {"a negative left becomes 0", {-5, 10}, {}, big, {0, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ActivityWindowRules::Placement(QRect(c.own, QSize(400, 300)), c.others, c.client), c.placed);
    }
}

TEST(ActivityWindowMenu, TheMenuTextIsTheProfilesNameWithTheNewMarkWhileUnsaved)
{
    struct Case
    {
        const char *name;
        bool hasProfile;
        bool isNew;
        QString text;
    };
    // The mark brings its own leading space, so a new activity without a profile reads " (New)"
    // with the space in front.
    const Case cases[] = {
        {"new with a profile", true, true, QStringLiteral("Smith, Anna (New)")},
        {"saved with a profile", true, false, QStringLiteral("Smith, Anna")},
        {"new without a profile", false, true, QStringLiteral(" (New)")},
        {"saved without a profile", false, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ActivityWindowRules::MenuItemText(c.hasProfile ? QStringLiteral("Smith, Anna") : QString(),
                                                    c.hasProfile, c.isNew),
                  c.text);
    }
}
