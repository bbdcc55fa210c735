/*
 * Exercises conversion between local time and UTC, and the older kind of zone rules that name a
 * transition as the nth weekday of a month. The ZoneTest cases first set a local zone for the
 * whole process, then convert and compare; the fixture resets it after each test. The rule tests
 * need no zone, because they pass their rules as arguments. Times in the tables are held as UTC so
 * that the zone of the machine has no influence.
 */
#include "platform/timezoneutils.h"

#include <gtest/gtest.h>

using namespace TimeZoneUtils;

namespace {

// Wall-clock fields, held as UTC so that the test machine's own zone cannot shift them.
QDateTime wall(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    // The same value as wall(); the separate name shows which side of a conversion a table entry
    // stands for.
    return wall(year, month, day, hour, minute);
}

class ZoneTest : public ::testing::Test
{
protected:
    void useZone(const char *ianaId)
    {
        const QTimeZone zone(ianaId);
        // A missing time zone database shows here. The assertion leaves only this helper, so the
        // calling test goes on with the zone set before.
        ASSERT_TRUE(zone.isValid()) << ianaId;
        SetLocalTimeZone(zone);
    }
    // A default-constructed zone is invalid and takes back the override, so that no zone leaks
    // into the next test.
    void TearDown() override { SetLocalTimeZone(QTimeZone()); }
};

struct ConversionCase
{
    const char *name;
    const char *zone;
    QDateTime local;
    QDateTime utc;
};

} // namespace

TEST_F(ZoneTest, converts_with_the_offset_in_force_at_the_date)
{
    // New York is five hours behind UTC in winter and four in summer, so 09:00 becomes 14:00 or
    // 13:00. On 20 March 2006 daylight time had not begun under the rules of that year; with the
    // present rules the result would be 16:00 and not 17:00. In January Sydney is eleven hours
    // ahead, which moves 09:00 to 22:00 of the previous day.
    const ConversionCase cases[] = {
        {"New York winter", "America/New_York", wall(2024, 1, 15, 9, 0), utc(2024, 1, 15, 14, 0)},
        {"New York summer", "America/New_York", wall(2024, 7, 15, 9, 0), utc(2024, 7, 15, 13, 0)},
        {"New York before the 2007 rule change", "America/New_York", wall(2006, 3, 20, 12, 0),
         utc(2006, 3, 20, 17, 0)},
        {"Sydney January is summer", "Australia/Sydney", wall(2024, 1, 15, 9, 0),
         utc(2024, 1, 14, 22, 0)},
        {"Sydney July is winter", "Australia/Sydney", wall(2024, 7, 15, 9, 0), utc(2024, 7, 14, 23, 0)},
        {"Tokyo has no daylight time", "Asia/Tokyo", wall(2024, 7, 15, 9, 0), utc(2024, 7, 15, 0, 0)},
        {"UTC", "UTC", wall(2024, 7, 15, 9, 0), utc(2024, 7, 15, 9, 0)},
    };
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(c.name);
        useZone(c.zone);
        const QDateTime toUtc = LocalToUTC(c.local);
        EXPECT_EQ(toUtc, c.utc);
        EXPECT_EQ(toUtc.timeSpec(), Qt::UTC);
        const QDateTime back = UTCToLocal(c.utc);
        // Date and time are compared apart from the zone, because comparing two QDateTime values
        // compares instants, and those would agree whatever zone the result was in.
        EXPECT_EQ(back.date(), c.local.date());
        EXPECT_EQ(back.time(), c.local.time());
        EXPECT_EQ(back.timeZone(), QTimeZone(c.zone));
    }
}

TEST_F(ZoneTest, reads_the_fields_whatever_the_time_spec)
{
    useZone("America/New_York");
    // The same fields marked as the machine's time or with another zone still
    // count as New York wall-clock time.
    EXPECT_EQ(LocalToUTC(QDateTime(QDate(2024, 7, 15), QTime(9, 0), Qt::LocalTime)),
              utc(2024, 7, 15, 13, 0));
    EXPECT_EQ(LocalToUTC(QDateTime(QDate(2024, 7, 15), QTime(9, 0), QTimeZone("Asia/Tokyo"))),
              utc(2024, 7, 15, 13, 0));
    // The other direction reads bare fields too: 13:00 counts as UTC and gives 09:00 in New York,
    // although it is marked as local time.
    EXPECT_EQ(UTCToLocal(QDateTime(QDate(2024, 7, 15), QTime(13, 0), Qt::LocalTime)).time(),
              QTime(9, 0));
}

TEST_F(ZoneTest, skipped_and_repeated_local_times_have_one_answer)
{
    struct Case
    {
        const char *name;
        const char *zone;
        QDateTime local;
        QDateTime utc;
    };
    // In the New York gap 02:30 plus the winter offset of five hours is 07:30 UTC. In the overlap
    // 01:30 plus four hours is 05:30, where the second occurrence would give 06:30. Sydney goes
    // the same way with ten hours in the gap and eleven in the overlap.
    const Case cases[] = {
        // The gap is read with the offset before it: 02:30 is 03:30 daylight time.
        {"New York spring-forward gap", "America/New_York", wall(2024, 3, 10, 2, 30),
         utc(2024, 3, 10, 7, 30)},
        // The repeated hour is its first, daylight occurrence.
        {"New York fall-back overlap", "America/New_York", wall(2024, 11, 3, 1, 30),
         utc(2024, 11, 3, 5, 30)},
        {"Sydney spring-forward gap", "Australia/Sydney", wall(2024, 10, 6, 2, 30),
         utc(2024, 10, 5, 16, 30)},
        {"Sydney fall-back overlap", "Australia/Sydney", wall(2024, 4, 7, 2, 30),
         utc(2024, 4, 6, 15, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useZone(c.zone);
        const QDateTime result = LocalToUTC(c.local);
        EXPECT_TRUE(result.isValid());
        EXPECT_EQ(result, c.utc);
    }
}

TEST_F(ZoneTest, null_and_invalid_inputs_come_back_unchanged)
{
    useZone("America/New_York");
    EXPECT_TRUE(LocalToUTC(QDateTime()).isNull());
    EXPECT_TRUE(UTCToLocal(QDateTime()).isNull());
    // February has no 30th, so the date is invalid although the time of day is fine.
    const QDateTime invalid(QDate(2024, 2, 30), QTime(9, 0), Qt::UTC);
    EXPECT_FALSE(LocalToUTC(invalid).isValid());
    EXPECT_FALSE(UTCToLocal(invalid).isValid());
}

// A rule lists year, month, weekday with Sunday as 0, occurrence, hour, minute and smaller units.
// With a year of 0 it recurs every year; with a year set, the fourth number is the day of the
// month, so {2030, 4, 0, 14, 1, 30} is 14 April 2030 at 01:30.
TEST(TransitionDate, finds_the_nth_weekday_of_the_month)
{
    // Second Sunday of March at 02:00 and first Sunday of November.
    const TransitionRule secondSundayOfMarch{0, 3, 0, 2, 2, 0, 0, 0};
    const TransitionRule firstSundayOfNovember{0, 11, 0, 1, 2, 0, 0, 0};
    const TransitionRule fifthSundayOfMarch{0, 3, 0, 5, 3, 0, 0, 0};
    const TransitionRule fifthSaturdayOfFebruary{0, 2, 6, 5, 0, 0, 0, 0};
    struct Case
    {
        const char *name;
        TransitionRule rule;
        int year;
        QDateTime expected;
    };
    // March 2023 has its first Sunday on the 5th, so the second is the 12th. A fifth would be 5 +
    // 28 = 33, past the end of the month, and the result steps back a week to the 26th. A rule
    // whose month is 0 gives a null QDateTime.
    const Case cases[] = {
        {"second Sunday of March 2024", secondSundayOfMarch, 2024, utc(2024, 3, 10, 2, 0)},
        {"second Sunday of March 2023", secondSundayOfMarch, 2023, utc(2023, 3, 12, 2, 0)},
        {"first Sunday, month starting on Friday", firstSundayOfNovember, 2024, utc(2024, 11, 3, 2, 0)},
        {"first Sunday, month starting on Sunday", firstSundayOfNovember, 2026, utc(2026, 11, 1, 2, 0)},
        // A fifth Sunday of March is the last one: March 2024 has five, 2023 has four.
        {"fifth Sunday of March 2024", fifthSundayOfMarch, 2024, utc(2024, 3, 31, 3, 0)},
        {"fifth Sunday of March 2023", fifthSundayOfMarch, 2023, utc(2023, 3, 26, 3, 0)},
        {"fifth Saturday of a leap February", fifthSaturdayOfFebruary, 2020, utc(2020, 2, 29, 0, 0)},
        {"fifth Saturday of a common February", fifthSaturdayOfFebruary, 2021, utc(2021, 2, 27, 0, 0)},
        {"absolute rule ignores the year", {2030, 4, 0, 14, 1, 30, 0, 0}, 2024, utc(2030, 4, 14, 1, 30)},
        {"rule without a month", {}, 2024, QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TransitionDate(c.rule, c.year), c.expected);
    }
}

TEST(IsDaylightTime, counts_both_transitions_as_daylight_time)
{
    // United States rules: daylight from the second Sunday of March 02:00,
    // standard from the first Sunday of November 02:00.
    const ZoneRules northern{{0, 11, 0, 1, 2, 0, 0, 0}, {0, 3, 0, 2, 2, 0, 0, 0}};
    // Southern rules written with standard time first in the year.
    const ZoneRules southern{{0, 4, 0, 1, 3, 0, 0, 0}, {0, 10, 0, 1, 2, 0, 0, 0}};
    // The standard rule comes first in ZoneRules and the daylight rule second. A month of 0 in the
    // first is enough to mean no daylight time, even though the second is filled in.
    const ZoneRules noDaylight{{0, 0, 0, 0, 0, 0, 0, 0}, {0, 3, 0, 2, 2, 0, 0, 0}};
    struct Case
    {
        const char *name;
        ZoneRules rules;
        QDateTime time;
        bool daylight;
    };
    // Both ends of the northern period belong to daylight time: 02:00 on 3 November still counts
    // and 02:01 does not.
    const Case cases[] = {
        {"just before the daylight transition", northern, wall(2024, 3, 10, 1, 59), false},
        {"exactly at the daylight transition", northern, wall(2024, 3, 10, 2, 0), true},
        {"summer", northern, wall(2024, 7, 1, 12, 0), true},
        {"exactly at the standard transition", northern, wall(2024, 11, 3, 2, 0), true},
        {"just after the standard transition", northern, wall(2024, 11, 3, 2, 1), false},
        {"winter", northern, wall(2024, 1, 15, 12, 0), false},
        {"southern rules in January", southern, wall(2024, 1, 15, 12, 0), false},
        {"southern rules in July", southern, wall(2024, 7, 15, 12, 0), false},
        {"southern rules at the daylight transition", southern, wall(2024, 10, 6, 2, 0), false},
        {"zone without daylight rules", noDaylight, wall(2024, 7, 1, 12, 0), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDaylightTime(c.rules, c.time), c.daylight);
    }
}
