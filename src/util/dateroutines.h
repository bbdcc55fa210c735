#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <array>

namespace DateRoutines {

/// Month abbreviations, January first; also the names of the per-month address columns.
inline constexpr std::array<QStringView, 12> MonthAbbreviations{
    u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

/// The month (1 to 12) whose abbreviation equals `text` exactly; 1 when none does.
int MonthFromAbbrev(const QString &text);
/// "Sunday" .. "Saturday", translated; empty for an invalid date.
QString DayName(const QDate &date);
QDate MonthStart(const QDate &date);
QDate MonthEnd(const QDate &date);
/// The date's day at 23:59:59 local time.
QDateTime EndOfDayTime(const QDate &date);
QTime TimePart(const QDateTime &dateTime);
/// The day of `date` at the hours and minutes of `time` (an invalid time reads as midnight).
QDateTime CombineDateAndTime(const QDate &date, const QTime &time);

/**
 * The date of weekday `day` in the week that contains `date`, for weeks that
 * start on weekday `firstDay`; weekdays are numbered 0 (Sunday) to 6. The
 * calendar's weeks start on Monday: WeekDayDate(1, 0, d) is the Sunday ending
 * the week of d.
 */
QDate WeekDayDate(int firstDay, int day, const QDate &date);
/// As above, keeping the time of day.
QDateTime WeekDayDate(int firstDay, int day, const QDateTime &dateTime);

/// A typed year of one or two digits put in the current century, one of three
/// digits padded to four; any other text unchanged.
QString ExpandYear(const QString &text);
/// As above, with the current year given.
QString ExpandYear(const QString &text, int currentYear);

/** Text keys "year, month, day" bounding a range of partial dates. */
struct DateRangeKeys
{
    QString lower;
    QString upper;
};

/**
 * The keys of a range of partial dates: years and days as typed, months 0
 * (none) to 12. A part left open on the upper side becomes "??", which sorts
 * after every digit, so the range covers the whole year or month.
 */
DateRangeKeys MakeDateRangeKeys(const QString &year1, int month1, const QString &day1,
                                const QString &year2, int month2, const QString &day2);

/// The text of a card's PNR rule: 0 "Use Global PNR Rule", 1 "Always",
/// 2 "Optional" (translated); empty for any other value.
QString GetPNRRuleText(int value);

} // namespace DateRoutines
