/*
 * Turns typed date text into dates or 16-bit day numbers, and day numbers back into text, counting
 * 1 January 1980 as day 1. Text goes through parseTypedDate, which hands an expression starting
 * with "=" to relativeDate and otherwise cuts the text into day, month and year before checking
 * that the date exists. Parts left out are filled in from today's date. The month names, the order
 * of the parts and the source of today's date sit in one shared state behind a mutex, and the two
 * setters at the end replace them.
 */
#include "data/worddate.h"

#include "data/parsestr.h"

#include <QLocale>
#include <QMutex>

#include <algorithm>
#include <optional>

namespace {

QDate epoch()
{
    return QDate(1980, 1, 1);
}

struct DateLocale
{
    // 1-based positions of day, month and year in the short date format
    int dayIndex = 2;
    int monthIndex = 1;
    int yearIndex = 3;
    // twelve three-character upper-case abbreviations; month i starts at 3 * (i - 1)
    QString months;
};

DateLocale readLocale(const QLocale &locale)
{
    DateLocale result;
    for (int month = 1; month <= 12; ++month) {
        // Longer names (Sept., März) keep three characters so every month has its fixed slot.
        const QString name = locale.monthName(month, QLocale::ShortFormat).toUpper();
        result.months += name.left(3).leftJustified(3, u' ');
    }

    // The first character that is no letter, space or quote is taken as the separator:
    // "dd.MM.yyyy" splits at the dot into day 1, month 2, year 3. A format such as "d MMM yy" has
    // none, so it stays in one piece and falls back to the default order.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QChar separator = u'/';
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'') {
            separator = c;
            break;
        }
    }
    const QStringList parts = format.split(separator);
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < qMin(3, int(parts.size())); ++i) {
        const QString part = parts.at(i).trimmed().toUpper();
        if (part.startsWith(u'D'))
            day = i + 1;
        else if (part.startsWith(u'M'))
            month = i + 1;
        else
            year = i + 1;
    }
    // A format we cannot read keeps month-day-year rather than losing a part.
    if (day && month && year) {
        result.dayIndex = day;
        result.monthIndex = month;
        result.yearIndex = year;
    }
    return result;
}

// The mutex guards both the cached locale and the today source. An empty locale means it has not
// been read yet; an empty function means the system clock is used.
struct State
{
    QMutex mutex;
    std::optional<DateLocale> locale;
    std::function<QDate()> today;
};

State &state()
{
    static State instance;
    return instance;
}

// Reads the system locale on first use unless setWordDateLocale has already supplied one. A copy
// is returned, so callers can go on using it after the lock is released.
DateLocale dateLocale()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.locale)
        s.locale = readLocale(QLocale::system());
    return *s.locale;
}

QDate today()
{
    State &s = state();
    std::function<QDate()> source;
    {
        // Only the copy is made under the lock. The source runs after it is released, because one
        // that called back into this code would otherwise block on the same mutex.
        QMutexLocker lock(&s.mutex);
        source = s.today;
    }
    return source ? source() : QDate::currentDate();
}

// Maps two digits onto the hundred years that start at the epoch: 80 gives 1980, 99 gives 1999, 0
// gives 2000 and 79 gives 2079.
int fullYear(int twoDigitYear)
{
    return twoDigitYear >= 80 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

bool allLetters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

bool allLettersOrDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter() || isDigit(c); });
}

// A date part of a typed date: digits only, anything else is no number.
std::optional<int> partNumber(QStringView text)
{
    // The empty check is needed because allDigits is true for empty text. The limit of four digits
    // keeps toInt far from overflow.
    if (text.isEmpty() || text.size() > 4 || !allDigits(text))
        return std::nullopt;
    return text.toInt();
}

// A number inside a relative expression: its digits, the rest skipped;
// no digits at all gives nothing.
constexpr qint64 relativeLimit = 1'000'000'000;
struct RelativeNumber
{
    // Tells a typed 0 from a field without digits. The first is a value that may be refused, the
    // second leaves the part as it was.
    bool given = false;
    bool tooLarge = false;
    qint64 value = 0;
};

RelativeNumber relativeNumber(QStringView text)
{
    RelativeNumber number;
    for (const QChar c : text) {
        if (!isDigit(c))
            continue;
        number.given = true;
        number.value = number.value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so the value never passes about ten times the limit and cannot
        // overflow 64 bits, however long the input is.
        if (number.value > relativeLimit) {
            number.tooLarge = true;
            return number;
        }
    }
    return number;
}

// Division that rounds down where C++ rounds towards zero: -1 by 12 gives -1, not 0. Months before
// January need this to land in the previous year.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Reads a weekday with an optional number of weeks, such as "MON" or "FRI+1". The letters before
// the sign are cut to three and at least two are required, so "MO" and "MONDAY" both match while
// "T" is refused as ambiguous.
std::optional<QDate> weekdayDate(const QString &field, const QDate &base)
{
    static const QString names[] = {QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"),
                                    QStringLiteral("WED"), QStringLiteral("THU"), QStringLiteral("FRI"),
                                    QStringLiteral("SAT")};
    qsizetype signAt = 0;
    while (signAt < field.size() && field.at(signAt) != u'+' && field.at(signAt) != u'-')
        ++signAt;
    const QString name = field.left(qMin<qsizetype>(signAt, 3));
    if (name.size() < 2)
        return std::nullopt;
    int weekday = -1; // 0 = Sunday
    for (int i = 0; i < 7; ++i) {
        if (names[i].startsWith(name)) {
            weekday = i;
            break;
        }
    }
    if (weekday < 0)
        return std::nullopt;

    qint64 weeks = 0;
    if (signAt < field.size()) {
        const RelativeNumber number = relativeNumber(QStringView(field).mid(signAt + 1));
        if (number.tooLarge)
            return std::nullopt;
        weeks = field.at(signAt) == u'-' ? -number.value : number.value;
    }
    const int target = weekday == 0 ? 7 : weekday; // QDate counts Monday 1 to Sunday 7
    // Steps back 0 to 6 days to the latest such weekday on or before the base. From a Wednesday
    // (3), Friday (5) gives (3 - 5 + 7) % 7 = 5 days back; "FRI+1" adds 7 and lands two days
    // ahead.
    const int back = (base.dayOfWeek() - target + 7) % 7;
    return base.addDays(7 * weeks - back);
}

// Reads up to three comma-separated fields for day, month and year. A plain number replaces that
// part of the base date, a signed one shifts it, and an empty field keeps it. The expression must
// already be upper case and free of spaces, as parseTypedDate leaves it.
std::optional<QDate> relativeDate(const QString &expression, const QDate &base)
{
    ParseStr fields;
    fields.Parse(expression, u',');
    if (fields.FieldCount() > 3)
        return std::nullopt;

    const QString first = fields.GetField(1);
    // These are the initials of the weekday names. A weekday is accepted only as the sole field.
    if (fields.FieldCount() == 1 && !first.isEmpty() && QStringLiteral("FMSTW").contains(first.front()))
        return weekdayDate(first, base);

    qint64 day = base.day();
    qint64 month = base.month();
    qint64 year = base.year() % 100;
    qint64 dayOffset = 0;
    qint64 monthOffset = 0;

    for (int index = 1; index <= 3; ++index) {
        const QString field = fields.GetField(index);
        if (field.isEmpty() || (index == 2 && field.front().isLetter()))
            continue;
        const bool isOffset = field.front() == u'+' || field.front() == u'-';
        const RelativeNumber number = relativeNumber(field);
        if (number.tooLarge)
            return std::nullopt;
        if (!number.given)
            continue;
        const qint64 value = isOffset && field.front() == u'-' ? -number.value : number.value;
        switch (index) {
        case 1:
            if (isOffset)
                dayOffset = value;
            else if (value < 1)
                return std::nullopt;
            else
                day = value;
            break;
        case 2:
            if (isOffset)
                monthOffset = value;
            else if (value < 1 || value > 12)
                return std::nullopt;
            else
                month = value;
            break;
        default:
            year = isOffset ? year + value : value % 100;
            break;
        }
    }

    // Months past December or before January carry into the next or previous
    // year; two-digit years wrap, so 99 is followed by 00.
    const qint64 monthIndex = month - 1 + monthOffset;
    year += floorDiv(monthIndex, 12);
    month = monthIndex - 12 * floorDiv(monthIndex, 12) + 1;
    year = ((year % 100) + 100) % 100;

    const QDate firstOfMonth(fullYear(int(year)), int(month), 1);
    // The day is cut to the month's length before the day offset is added, so 31 in February 2025
    // becomes 28. From 31 January 2025, "=+1,+1" first reaches 28 February and then 1 March.
    day = qMin<qint64>(day, firstOfMonth.daysInMonth());
    return firstOfMonth.addDays(day - 1 + dayOffset);
}

// A null date for empty text, nothing for text that is no date. With
// `fullYears` a four-digit year is taken as written; without it only its
// last two digits count, as the 16-bit day numbers need.
std::optional<QDate> parseTypedDate(const QString &input, int mode, bool fullYears)
{
    QString text = input;
    text.remove(u' ');
    text = text.toUpper();
    if (text.isEmpty())
        return QDate();
    // Read once, so that a missing month and a missing year come from the same day even if
    // midnight passes meanwhile.
    const QDate base = today();
    if (text.startsWith(u'='))
        return relativeDate(text.mid(1), base);

    const DateLocale locale = dateLocale();
    QString dayText;
    QString monthText;
    QString yearText;
    auto split = [&](QChar separator, int dayIndex, int monthIndex, int yearIndex) {
        ParseStr fields;
        fields.Parse(text, separator);
        dayText = fields.GetField(dayIndex);
        monthText = fields.GetField(monthIndex);
        yearText = fields.GetField(yearIndex);
    };
    auto splitByLocale = [&](QChar separator) {
        split(separator, locale.dayIndex, locale.monthIndex, locale.yearIndex);
    };

    if (text.contains(u'/')) {
        if (mode == 2)
            split(u'/', 1, 2, 3);
        else
            splitByLocale(u'/');
    } else if (text.contains(u'-')) {
        // Mode 1 reads year-month-day only with hyphens, as in "2024-3-5"; with slashes it follows
        // the locale order.
        if (mode == 2)
            split(u'-', 1, 2, 3);
        else if (mode == 1)
            split(u'-', 3, 2, 1);
        else
            splitByLocale(u'-');
    } else if (text.contains(u'.')) {
        splitByLocale(u'.');
    } else if (allDigits(text) && (text.size() <= 2 || text.size() == 4 || text.size() == 6)) {
        if (text.size() <= 2) {
            dayText = text;
        } else {
            // Four digits carry no year and six end with one. "0312" is 3 December in mode 2 and
            // 12 March otherwise.
            const bool dayFirst = mode == 2;
            dayText = text.mid(dayFirst ? 0 : 2, 2);
            monthText = text.mid(dayFirst ? 2 : 0, 2);
            yearText = text.mid(4);
        }
    } else if (isDigit(text.front()) && allLettersOrDigits(text)) {
        // "5MAR24" splits into 5, MAR and 24. Digit runs of other lengths, such as "123", also
        // arrive here; the whole run becomes the day text and the length check below refuses it.
        qsizetype i = 0;
        while (i < text.size() && isDigit(text.at(i)))
            ++i;
        qsizetype j = i;
        while (j < text.size() && text.at(j).isLetter())
            ++j;
        dayText = text.left(i);
        monthText = text.mid(i, j - i);
        yearText = text.mid(j);
    } else {
        return std::nullopt;
    }

    if (dayText.size() >= 3 || (yearText.size() >= 3 && yearText.size() != 4))
        return std::nullopt;
    // Stays 0 unless a full year was asked for and typed. A typed "0000" also leaves it 0 and is
    // therefore read as 00, that is 2000.
    int fourDigitYear = 0;
    if (yearText.size() == 4) {
        if (fullYears && partNumber(yearText))
            fourDigitYear = yearText.toInt();
        yearText = yearText.right(2); // without full years 1975 is read as 75, that is 2075
    }

    const std::optional<int> day = partNumber(dayText);
    if (!day || *day == 0)
        return std::nullopt;

    int month = base.month();
    // Longer names are compared by their first three letters, so "MARCH" matches a MAR slot. One
    // or two letters are too few for a name and are refused further down.
    if (monthText.size() >= 3 && monthText.front().isLetter()) {
        const QStringView wanted = QStringView(monthText).left(3);
        int found = 0;
        // Only whole slots count, so letters spanning two abbreviations are no month.
        for (int i = 0; i < 12 && !found; ++i) {
            if (QStringView(locale.months).mid(3 * i, 3) == wanted)
                found = i + 1;
        }
        if (!found)
            return std::nullopt;
        month = found;
    } else if (!monthText.isEmpty() && monthText.size() <= 2 && !allLetters(monthText)) {
        const std::optional<int> number = partNumber(monthText);
        if (!number)
            return std::nullopt;
        month = *number;
    } else if (!monthText.isEmpty()) {
        return std::nullopt;
    }

    int year = base.year() % 100;
    if (!yearText.isEmpty()) {
        const std::optional<int> number = partNumber(yearText);
        if (!number)
            return std::nullopt;
        year = *number;
    }

    // Refuses what does not exist: 31 April, 29 February outside leap years, month 13.
    const QDate date(fourDigitYear > 0 ? fourDigitYear : fullYear(year), month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

// Unreadable text and dates outside the day number range both give WordDateInvalid; empty text
// gives WordDateNone.
quint16 TextToWordDate(const QString &text, int mode)
{
    const std::optional<QDate> date = parseTypedDate(text, mode, false);
    if (!date)
        return WordDateInvalid;
    return date->isValid() ? dateToWordDate(*date) : WordDateNone;
}

// An empty optional means the text is no date, while an optional holding a null date means the
// text was blank. Callers have to check both.
std::optional<QDate> TextToFullDate(const QString &text, int mode)
{
    return parseTypedDate(text, mode, true);
}

QString WordDateToText(quint16 day, int mode)
{
    const QDate date = wordDateToDate(day);
    if (!date.isValid())
        return {};
    const QString dd = twoDigits(date.day());
    const QString yy = twoDigits(date.year() % 100);
    // Without letters the result is six digits in the order parseTypedDate expects for the same
    // mode: day first in mode 2, month first by default.
    switch (mode) {
    case 1:
        return dd + dateLocale().months.mid(3 * (date.month() - 1), 3) + yy;
    case 2:
        return dd + twoDigits(date.month()) + yy;
    default:
        return twoDigits(date.month()) + dd + yy;
    }
}

quint16 TodayWordDate()
{
    return dateToWordDate(today());
}

qint64 DaysInDateRange(const QDate &toDate, const QDate &fromDate)
{
    if (toDate.isValid() && fromDate.isValid())
        return fromDate.daysTo(toDate) + 1;
    if (toDate.isValid())
        return epoch().daysTo(toDate);
    // An open end runs to the last day that a two-digit year can reach.
    if (fromDate.isValid())
        return fromDate.daysTo(QDate(2079, 12, 31));
    return 0;
}

QDate wordDateToDate(quint16 day)
{
    if (day == WordDateNone || day == WordDateInvalid)
        return {};
    return epoch().addDays(day - 1);
}

quint16 dateToWordDate(const QDate &date)
{
    if (!date.isValid())
        return WordDateNone;
    // The range is checked in 64 bits before narrowing, since a cast alone would wrap an early or
    // late date into a wrong but plausible number. 31 December 1979 gives 0 and is refused.
    const qint64 day = epoch().daysTo(date) + 1;
    if (day < 1 || day >= WordDateInvalid)
        return WordDateInvalid;
    return quint16(day);
}

void setWordDateLocale(const QLocale &locale)
{
    // The locale is read before locking, so other threads wait only for the assignment.
    const DateLocale values = readLocale(locale);
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.locale = values;
}

// Passing an empty function brings back the system clock.
void setWordDateToday(std::function<QDate()> today)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.today = std::move(today);
}
