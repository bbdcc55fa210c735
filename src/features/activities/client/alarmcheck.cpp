/*
 * Computes the timing of the alarm poll as pure functions that keep no state. PollMinutesFor gives
 * the interval, PollCycles turns it into a number of minute ticks, and MsToNextMinute gives the
 * wait that lines a tick up with the clock.
 */
#include "features/activities/client/alarmcheck.h"

#include "features/activities/client/tdmalarmsclone.h"
#include "features/settings/client/settingscache.h"

#include <QDateTime>
#include <QTime>

#include <cmath>

std::optional<int> AlarmCheck::PollMinutesFor(TAlarmType type, int agencyMinutes, int workstationMinutes)
{
    switch (type) {
    case TAlarmType::atGlobalPolling:
        return agencyMinutes;
    case TAlarmType::atLocalPolling:
        return workstationMinutes;
    case TAlarmType::atGlobalIBEvents:
    case TAlarmType::atLocalIBEvents:
    case TAlarmType::atOverrideWithPolling:
        return 1;
    case TAlarmType::atUnknown:
    case TAlarmType::atGlobalDisabled:
    case TAlarmType::atLocalDisabled:
        break;
    }
    return std::nullopt;
}

int AlarmCheck::PollCycles(int pollMinutes, int minutesToNextAlarm, const QDateTime &now, const QDateTime &nextAlarm,
                           const QDateTime &lastCheck)
{
    int cycles = pollMinutes;
    // Zero and -1 leave the interval alone; with a poll of 10 and an alarm 3 minutes away the
    // result is 3.
    if (minutesToNextAlarm > 0 && minutesToNextAlarm < cycles)
        cycles = minutesToNextAlarm;
    const QDateTime nowUtc = now.toUTC();
    // Seconds are cut off before the cycles are added: 10:00:30 with 10 cycles gives a target of
    // 10:10:01.
    const QDateTime minute(nowUtc.date(), QTime(nowUtc.time().hour(), nowUtc.time().minute()), Qt::UTC);
    const QDateTime target = minute.addSecs(qint64(cycles) * 60 + 1);
    if (nextAlarm.isValid() && lastCheck.isValid()) {
        // An alarm already due is looked at again on the very next tick.
        if (nextAlarm <= nowUtc) {
            cycles = 1;
        } else if (lastCheck < nextAlarm && nextAlarm < target) {
            const int ms = TdmAlarmsClone::CalcNextAlarmIntervalMSec(nowUtc, target);
            cycles = (int(std::lround(ms / 1000.0)) + (ms % 1000 > 0 ? 1 : 0)) / 60;
        }
    }
    // An interval setting of zero or less still yields one tick.
    return cycles > 0 ? cycles : 1;
}

int AlarmCheck::MsToNextMinute(const QTime &now)
{
    // At 10:00:45 the wait is 15000 ms; fractions of a second are not subtracted.
    const int seconds = now.second();
    return seconds > 0 ? 60000 - seconds * 1000 : 60000;
}
