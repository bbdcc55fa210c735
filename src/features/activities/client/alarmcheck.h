#pragma once

#include <optional>

class QDateTime;
class QTime;
enum class TAlarmType;

/**
 * The timing rules of the reminder alarm poll (the alarm window runs the
 * poll): which alarm mechanism polls how often, how many whole-minute ticks
 * pass until the next re-query, and the wait until the clock's next minute.
 */
class AlarmCheck final
{
public:
    AlarmCheck() = delete;

    /**
     * The poll minutes of an alarm mechanism: the agency's interval for the
     * agency's polling, the workstation's for its own, every minute where
     * database events would have been used; none where alarms are disabled.
     */
    static std::optional<int> PollMinutesFor(TAlarmType type, int agencyMinutes, int workstationMinutes);
    /**
     * The whole-minute ticks until the next check after one that ran at
     * `now`: `pollMinutes`, fewer when the next listed alarm is
     * `minutesToNextAlarm` (-1 for none) away or falls due before then
     * (`nextAlarm` the next alarm time, `lastCheck` the check's time); 1 at
     * least. UTC times.
     */
    static int PollCycles(int pollMinutes, int minutesToNextAlarm, const QDateTime &now, const QDateTime &nextAlarm,
                          const QDateTime &lastCheck);
    /// Milliseconds from `now` to the clock's next whole minute (a full minute on the minute itself).
    static int MsToNextMinute(const QTime &now);
};
