#pragma once

#include <QDateTime>
#include <QTimeZone>

/**
 * Conversion between the workstation's local time and UTC. Activity times are
 * stored in UTC and shown in local time; the offset is the one in force at the
 * date converted (a summer date converted in winter gets the summer offset),
 * taken from the zone's full history in the time-zone database.
 */
namespace TimeZoneUtils {

/**
 * One transition of a two-rule zone description. With year 0 the rule recurs
 * every year on the n-th `dayOfWeek` (0 Sunday to 6 Saturday) of `month`,
 * n being `day` (1 to 5, 5 = the last); with any other year it is that one
 * date, `day` being the day of the month. Month 0 means the zone has no
 * daylight time.
 */
struct TransitionRule
{
    int year = 0;
    int month = 0;
    int dayOfWeek = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

/** The two yearly transitions of a zone: into standard and into daylight time. */
struct ZoneRules
{
    TransitionRule standardDate;
    TransitionRule daylightDate;
};

/**
 * The wall-clock moment `rule` fires in `year` (the rule's own year when it is
 * absolute). The result carries Qt::UTC only as a gap-free holder of the
 * fields; it is invalid when the rule does not describe a day.
 */
QDateTime TransitionDate(const TransitionRule &rule, int year);

/**
 * Whether the wall-clock fields of `time` lie from the daylight transition to
 * the standard transition of their year, both included. A zone whose
 * standard transition comes first in the year is never in daylight time.
 */
bool IsDaylightTime(const ZoneRules &zoneRules, const QDateTime &time);

/**
 * The zone LocalToUTC and UTCToLocal use as "local"; an invalid zone restores
 * the system's zone (the default). Meant for tests and for a workstation
 * that is told its zone.
 */
void SetLocalTimeZone(const QTimeZone &zone);

/**
 * The UTC moment (Qt::UTC) of the local wall-clock date and time of
 * `localTime`, whatever its time spec. A time that the spring-forward gap
 * skips is read with the offset in force before the gap (02:30 on a night
 * that jumps from 02:00 to 03:00 is 03:30 daylight time); a time that the
 * fall-back overlap repeats is its first, daylight occurrence. A null or
 * invalid input is returned unchanged.
 */
QDateTime LocalToUTC(const QDateTime &localTime);

/**
 * The local date-time (in the local zone) of the UTC wall-clock date and time
 * of `utcTime`, whatever its time spec. A null or invalid input is returned
 * unchanged.
 */
QDateTime UTCToLocal(const QDateTime &utcTime);

} // namespace TimeZoneUtils
