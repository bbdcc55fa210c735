#include "platform/timezoneutils.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace TimeZoneUtils {

namespace {

QMutex zoneMutex;
QTimeZone injectedZone;

QTimeZone localZone()
{
    {
        const QMutexLocker locker(&zoneMutex);
        if (injectedZone.isValid())
            return injectedZone;
    }
    // Asked each time so that a change of the machine's zone is seen at once.
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? system : QTimeZone::utc();
}

// The date and time fields of `dateTime` as they read, held as UTC so that no
// zone rule shifts them.
QDateTime wallClock(const QDateTime &dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

} // namespace

QDateTime TransitionDate(const TransitionRule &rule, int year)
{
    const QTime time(rule.hour, rule.minute, rule.second, rule.milliseconds);
    if (!time.isValid())
        return {};
    if (rule.year != 0)
        return QDateTime(QDate(rule.year, rule.month, rule.day), time, Qt::UTC);

    if (rule.month < 1 || rule.month > 12 || rule.dayOfWeek < 0 || rule.dayOfWeek > 6
        || rule.day < 1)
        return {};
    const QDate first(year, rule.month, 1);
    if (!first.isValid())
        return {};
    const int firstWeekday = first.dayOfWeek() % 7; // 0 Sunday to 6 Saturday
    int dayOfMonth = (rule.dayOfWeek - firstWeekday + 7) % 7 + 1 + 7 * (rule.day - 1);
    // n = 5 means the last such weekday; a larger n means the same.
    while (dayOfMonth > first.daysInMonth())
        dayOfMonth -= 7;
    return QDateTime(QDate(year, rule.month, dayOfMonth), time, Qt::UTC);
}

bool IsDaylightTime(const ZoneRules &zoneRules, const QDateTime &time)
{
    if (zoneRules.standardDate.month == 0 || zoneRules.daylightDate.month == 0 || !time.isValid())
        return false;
    const QDateTime wall = wallClock(time);
    const int year = wall.date().year();
    const QDateTime daylightStart = TransitionDate(zoneRules.daylightDate, year);
    const QDateTime standardStart = TransitionDate(zoneRules.standardDate, year);
    if (!daylightStart.isValid() || !standardStart.isValid())
        return false;
    return daylightStart <= wall && wall <= standardStart;
}

void SetLocalTimeZone(const QTimeZone &zone)
{
    const QMutexLocker locker(&zoneMutex);
    injectedZone = zone;
}

QDateTime LocalToUTC(const QDateTime &localTime)
{
    if (!localTime.isValid())
        return localTime;
    const QTimeZone zone = localZone();
    const QDateTime wall = wallClock(localTime);

    // The offsets a day either side cover every offset the wall time can have
    // (offsets stay within ±14 hours); an offset fits when the UTC moment it
    // gives is one at which the zone has that offset.
    constexpr qint64 oneDay = 24 * 60 * 60;
    const std::array<int, 3> candidates = {zone.offsetFromUtc(wall.addSecs(-oneDay)),
                                           zone.offsetFromUtc(wall),
                                           zone.offsetFromUtc(wall.addSecs(oneDay))};
    QDateTime earliest;
    for (const int offset : candidates) {
        const QDateTime utc = wall.addSecs(-offset);
        if (zone.offsetFromUtc(utc) == offset && (!earliest.isValid() || utc < earliest))
            earliest = utc;
    }
    if (earliest.isValid())
        return earliest;
    // No offset fits: the time lies in a gap the clocks skip.
    return wall.addSecs(-candidates.front());
}

QDateTime UTCToLocal(const QDateTime &utcTime)
{
    if (!utcTime.isValid())
        return utcTime;
    return wallClock(utcTime).toTimeZone(localZone());
}

} // namespace TimeZoneUtils
