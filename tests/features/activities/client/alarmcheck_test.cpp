/*
 * Checks the timing arithmetic of alarm polling with fixed inputs. An alarm mechanism gives a poll
 * interval in minutes, the interval and the next alarm give a number of minute cycles to wait, and
 * the clock gives the wait until the next whole minute.
 */
#include "features/activities/client/alarmcheck.h"

#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"

#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

QDateTime utc(int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute, second, ms), Qt::UTC);
}

} // namespace

TEST(AlarmCheckTest, each_alarm_mechanism_polls_at_its_own_interval_or_not_at_all)
{
    const struct
    {
        TAlarmType type;
        std::optional<int> minutes;
    } cases[] = {
        {TAlarmType::atGlobalPolling, 15},      {TAlarmType::atLocalPolling, 2},
        {TAlarmType::atOverrideWithPolling, 1}, {TAlarmType::atGlobalIBEvents, 1},
        {TAlarmType::atLocalIBEvents, 1},       {TAlarmType::atGlobalDisabled, std::nullopt},
        {TAlarmType::atLocalDisabled, std::nullopt}, {TAlarmType::atUnknown, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        // 15 is the global interval and 2 the local one, unequal so that a swap would show.
        // Disabled and unknown types give no value rather than 0, because PollCycles reads 0 as a
        // check each minute.
        EXPECT_EQ(AlarmCheck::PollMinutesFor(c.type, 15, 2), c.minutes);
    }
}

TEST(AlarmCheckTest, the_next_check_comes_after_the_interval_or_when_the_next_alarm_falls_due)
{
    const QDateTime now = utc(10, 20, 30);
    const struct
    {
        const char *what;
        int pollMinutes;
        // -1 stands both for no alarm and for one already due; nextAlarm tells the two apart.
        int minutesToNextAlarm;
        QDateTime nextAlarm;
        QDateTime lastCheck;
        int cycles;
    } cases[] = {
        {"no alarm to come: the interval", 10, -1, QDateTime(), now, 10},
        {"an alarm in 3 minutes of a 10-minute interval: at its minute", 10, 3, utc(10, 23, 10), now, 3},
        {"an alarm beyond the interval: the interval", 5, 40, utc(11, 0), now, 5},
        {"an alarm already due: the next minute", 10, -1, utc(10, 19), now, 1},
        {"an interval of 0: every minute", 0, -1, QDateTime(), now, 1},
        {"never checked: the interval", 10, 3, utc(10, 23, 10), QDateTime(), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AlarmCheck::PollCycles(c.pollMinutes, c.minutesToNextAlarm, now, c.nextAlarm, c.lastCheck), c.cycles);
    }
}

TEST(AlarmCheckTest, the_poll_keeps_to_the_whole_minutes_of_the_clock)
{
    // Milliseconds are dropped before subtracting: 9:00:00.400 gives 60000, not 59600, and
    // 9:00:59.999 gives 1000, not 1.
    EXPECT_EQ(AlarmCheck::MsToNextMinute(QTime(9, 0, 0, 400)), 60000);
    EXPECT_EQ(AlarmCheck::MsToNextMinute(QTime(9, 0, 1)), 59000);
    EXPECT_EQ(AlarmCheck::MsToNextMinute(QTime(9, 0, 59, 999)), 1000);
}
