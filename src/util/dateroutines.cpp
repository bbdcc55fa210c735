/*
 * Calendar arithmetic and text helpers for dates, written as free functions that keep no state.
 * Week calculations turn Qt's weekday into a number from 0 and then into a position within a week
 * that may start on any day. Short typed years are widened to four digits, and partial dates
 * become text keys whose month and day are padded to two digits so that they can be compared as
 * strings.
 */
#include "util/dateroutines.h"

#include "util/stringfuncs.h"

#include <QCoreApplication>

namespace {

// Weekday numbered 0 (Sunday) to 6.
int weekday(const QDate &date)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder moves Sunday to 0 and leaves the other
    // days alone.
    return date.dayOfWeek() % 7;
}

// Position (1 to 7) of a weekday in a week starting on `firstDay`.
int positionInWeek(int day, int firstDay)
{
    // With firstDay 1, Wednesday (3) gives 3 and Sunday (0) wraps to 0 - 1 + 8 = 7.
    return day >= firstDay ? day - firstDay + 1 : day - firstDay + 8;
}

QString twoDigits(const QString &text)
{
    return StringFuncs::PadLeft(text, u'0', 2);
}

} // namespace

namespace DateRoutines {

int MonthFromAbbrev(const QString &text)
{
    for (std::size_t i = 0; i < MonthAbbreviations.size(); ++i) {
        if (text == MonthAbbreviations[i])
            return int(i) + 1;
    }
    return 1;
}

QString DayName(const QDate &date)
{
    switch (date.dayOfWeek()) {
    case 1:
        return QCoreApplication::translate("DateRoutines", "Monday");
    case 2:
        return QCoreApplication::translate("DateRoutines", "Tuesday");
    case 3:
        return QCoreApplication::translate("DateRoutines", "Wednesday");
    case 4:
        return QCoreApplication::translate("DateRoutines", "Thursday");
    case 5:
        return QCoreApplication::translate("DateRoutines", "Friday");
    case 6:
        return QCoreApplication::translate("DateRoutines", "Saturday");
    case 7:
        return QCoreApplication::translate("DateRoutines", "Sunday");
    default:
        return {};
    }
}

QDate MonthStart(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QDate(date.year(), date.month(), 1);
}

QDate MonthEnd(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QDateTime EndOfDayTime(const QDate &date)
{
    return QDateTime(date, QTime(23, 59, 59));
}

QTime TimePart(const QDateTime &dateTime)
{
    return dateTime.time();
}

QDateTime CombineDateAndTime(const QDate &date, const QTime &time)
{
    // Seconds are dropped, so 14:35:50 becomes 14:35:00.
    const QTime hoursAndMinutes = time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0);
    return QDateTime(date, hoursAndMinutes);
}

QDate WeekDayDate(int firstDay, int day, const QDate &date)
{
    // Qt gives an invalid date the weekday 0, which would otherwise be taken for a Sunday.
    if (!date.isValid())
        return {};
    // For a Wednesday, WeekDayDate(1, 0, d) adds 7 - 3 = 4 days; the difference is negative when
    // the wanted day comes earlier in the week.
    return date.addDays(positionInWeek(day, firstDay) - positionInWeek(weekday(date), firstDay));
}

QDateTime WeekDayDate(int firstDay, int day, const QDateTime &dateTime)
{
    QDateTime result = dateTime;
    result.setDate(WeekDayDate(firstDay, day, dateTime.date()));
    return result;
}

QString ExpandYear(const QString &text)
{
    return ExpandYear(text, QDate::currentDate().year());
}

QString ExpandYear(const QString &text, int currentYear)
{
    // In 2024 the century is "20": "5" gives "2005", "24" gives "2024" and "987" gives "0987".
    // This needs a currentYear of four digits.
    const QString century = QString::number(currentYear).left(2);
    switch (text.size()) {
    case 1:
        return century + u'0' + text;
    case 2:
        return century + text;
    case 3:
        return u'0' + text;
    default:
        return text;
    }
}

DateRangeKeys MakeDateRangeKeys(const QString &year1, int month1, const QString &day1,
                                const QString &year2, int month2, const QString &day2)
{
    DateRangeKeys keys;
    keys.lower = year1 + twoDigits(QString::number(month1))
                 + (day1.isEmpty() ? QStringLiteral("00") : twoDigits(day1));

    const bool openMonth = month2 == 0 && !year2.isEmpty();
    keys.upper = year2 + (openMonth ? QStringLiteral("??") : twoDigits(QString::number(month2)));
    if (!day2.isEmpty())
        keys.upper += twoDigits(day2);
    else if (!year2.isEmpty() || month2 > 0)
        keys.upper += QStringLiteral("??");
    else
        keys.upper += QStringLiteral("00");
    return keys;
}

QString GetPNRRuleText(int value)
{
    switch (value) {
    case 0:
        return QCoreApplication::translate("DateRoutines", "Use Global PNR Rule");
    case 1:
        return QCoreApplication::translate("DateRoutines", "Always");
    case 2:
        return QCoreApplication::translate("DateRoutines", "Optional");
    default:
        return {};
    }
}

} // namespace DateRoutines
