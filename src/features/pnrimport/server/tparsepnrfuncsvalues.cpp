// The date, time, amount and text conversions of the web-services reader.
#include "features/pnrimport/server/tparsepnrfuncs.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace TeskarWsValues {

namespace {

/// The integer of `count` characters from `from`; false when they are not all digits.
bool readNumber(const QString &text, qsizetype from, qsizetype count, int &value)
{
    // Callers pass fixed offsets, so a text that is too short fails here instead of being read
    // past its end.
    if (from + count > text.size())
        return false;
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

/// The first year from `notBefore`'s on in which month/day is a date not before it.
QDate firstDateNotBefore(int month, int day, const QDate &notBefore)
{
    // The range reaches four years on because 29 February is missing from most years: with
    // notBefore 2025-03-01, 02-29 gives 2028-02-29.
    for (int year = notBefore.year(); year <= notBefore.year() + 4; ++year) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= notBefore)
            return date;
    }
    return {};
}

// A year in the text wins and notBefore is then ignored. Without a year, the result is the first
// such date on or after notBefore, or on or after today when notBefore is invalid.
QDate dateOf(const TeskarDateParts &parts, const QDate &notBefore)
{
    if (!parts.Readable)
        return {};
    if (parts.HasYear)
        return QDate(parts.Year, parts.Month, parts.Day);
    return firstDateNotBefore(parts.Month, parts.Day, notBefore.isValid() ? notBefore : QDate::currentDate());
}

/// Reads "[+-]digits[.digits]" into whole units and the fraction's digits; false for anything else.
bool splitDecimal(const QString &text, bool &negative, qint64 &units, QString &fraction)
{
    QStringView rest(text);
    negative = false;
    if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    const qsizetype point = rest.indexOf(u'.');
    const QStringView whole = point < 0 ? rest : rest.left(point);
    fraction = point < 0 ? QString() : rest.mid(point + 1).toString();
    // One side of the point may be empty, as in ".5" or "5."; an empty text, a lone sign or a lone
    // point is refused.
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    units = 0;
    for (const QChar c : whole) {
        // The limit is tested before the next digit goes in: units is at most 9,000,000,000,000
        // here, so it ends below 10^14 and the callers can multiply it by 100 within qint64.
        if (c < u'0' || c > u'9' || units > 9'000'000'000'000'000LL / 10 / 100)
            return false;
        units = units * 10 + (c.unicode() - u'0');
    }
    for (const QChar c : fraction) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

// The place of the first dash picks the layout: at 4 the text starts like "2024-05-17", otherwise
// it must start like "05-17". What follows the day is not looked at, so a time may be attached.
TeskarDateParts DateParts(const QString &text)
{
    TeskarDateParts parts;
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return parts;
    if (dash == 4) {
        parts.HasYear = true;
        parts.Readable = readNumber(text, 0, 4, parts.Year) && readNumber(text, 5, 2, parts.Month)
                         && readNumber(text, 8, 2, parts.Day);
    } else {
        parts.Readable = readNumber(text, 0, 2, parts.Month) && readNumber(text, 3, 2, parts.Day);
    }
    // A date without a year is checked against 2000, a leap year, so that 02-29 stays readable
    // until dateOf finds a year for it.
    if (parts.Readable && !QDate::isValid(parts.HasYear ? parts.Year : 2000, parts.Month, parts.Day))
        parts.Readable = false;
    return parts;
}

QDate ParseItinDate(const QString &text, const QDate &notBefore)
{
    return dateOf(DateParts(text), notBefore);
}

// The hour starts at 11 in "2024-05-17T10:30", at 6 in "05-17T10:30" and at 0 in "10:30". Other
// layouts give a null time, and seconds are ignored.
QTime ParseItinTime(const QString &text)
{
    if (!text.contains(u':'))
        return {};
    const qsizetype dash = text.indexOf(u'-');
    const bool hasT = text.contains(u'T');
    qsizetype at = -1;
    if (dash == 4 && hasT)
        at = 11;
    else if (dash == 2 && hasT)
        at = 6;
    else if (dash < 0)
        at = 0;
    int hour = 0;
    int minute = 0;
    if (at < 0 || !readNumber(text, at, 2, hour) || !readNumber(text, at + 3, 2, minute))
        return {};
    return QTime(hour, minute);
}

// A weekday from 1 (Monday) to 7 fixes the year of a yearless start: 05-17 on weekday 5, with
// today in 2024, skips 2023 (a Wednesday) and takes 2024 (a Friday). This path uses today, the one
// without a weekday uses notBefore. An unreadable start also drops the end.
std::pair<QDate, QDate> ItemDates(const QString &weekday, const QString &startText, const QString &endText,
                                  const QDate &today, const QDate &notBefore)
{
    const TeskarDateParts start = DateParts(startText);
    const TeskarDateParts end = DateParts(endText);
    if (!start.Readable)
        return {};
    bool numbered = false;
    const int day = weekday.trimmed().toInt(&numbered);
    if (!weekday.trimmed().isEmpty() && numbered && day >= 1 && day <= 7) {
        const int from = start.HasYear ? start.Year : today.year();
        for (int year = from - 1; year <= from + 2; ++year) {
            const QDate tried(year, start.Month, start.Day);
            if (!tried.isValid() || tried.dayOfWeek() != day)
                continue;
            const QDate startDate = start.HasYear ? QDate(start.Year, start.Month, start.Day) : tried;
            QDate endDate;
            // A yearless end in an earlier month than the start falls in the following year, as
            // with 12-30 to 01-02.
            if (end.Readable)
                endDate = end.HasYear ? QDate(end.Year, end.Month, end.Day)
                                      : QDate(year + (end.Month < start.Month ? 1 : 0), end.Month, end.Day);
            return {startDate, endDate};
        }
        // No year fits the weekday, so both dates stay invalid; notBefore is not tried instead.
        return {};
    }
    const QDate startDate = dateOf(start, notBefore);
    return {startDate, startDate.isValid() ? dateOf(end, startDate) : QDate()};
}

QString DigitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

// Signs, currency marks and separators are dropped. "$1,250.00" gives 125000 because its decimals
// are already among the digits, while "15" first becomes "1500".
qint64 DigitsToCents(const QString &text)
{
    QString digits = DigitsOnly(text);
    if (!text.contains(u'.'))
        digits += QStringLiteral("00");
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

qint64 AmountToCents(const QString &text)
{
    bool negative = false;
    qint64 units = 0;
    QString fraction;
    if (!splitDecimal(text.trimmed(), negative, units, fraction))
        return 0;
    // Hundredths: further decimals are cut, a single one counts as tenths.
    const QString cents = (fraction + QStringLiteral("00")).left(2);
    const qint64 value = units * 100 + cents.toLongLong();
    // The sign is kept apart from the units because "-0.50" has zero units and would otherwise
    // lose it.
    return negative ? -value : value;
}

qint64 AmountToHundredths(const QString &text)
{
    QString cleaned = text.trimmed();
    cleaned.remove(u'$');
    cleaned.remove(u',');
    if (cleaned.isEmpty())
        return 0;
    // Without a point the text already counts hundredths: "1250" and "12.50" both give 1250,
    // whereas AmountToCents reads "1250" as 125000.
    if (!cleaned.contains(u'.')) {
        bool ok = false;
        const qint64 value = cleaned.toLongLong(&ok);
        return ok ? value : 0;
    }
    bool negative = false;
    qint64 units = 0;
    QString fraction;
    if (!splitDecimal(cleaned, negative, units, fraction) || negative)
        return 0;
    const QString padded = fraction + QStringLiteral("00");
    qint64 value = units * 100 + padded.left(2).toLongLong();
    const QString rest = fraction.mid(2);
    if (!rest.isEmpty()) {
        // Halves go to the even hundredth.
        const QString half = QStringLiteral("5").leftJustified(rest.size(), u'0');
        // Both texts have the same length, so comparing them as text orders them as numbers.
        // "1.005" stays at 100, "1.015" goes from 101 to 102, and "1.0051" is above half and gives
        // 101.
        const int order = rest.compare(half);
        if (order > 0 || (order == 0 && value % 2 == 1))
            ++value;
    }
    return value > 0 ? value : 0;
}

// An empty text counts as 0, but one of blanks only throws, as does a number outside the range of
// int.
int SafeStrToInt(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QCoreApplication::translate("TParsePNRFuncs", "'%1' is not a valid integer value").arg(text));
    return value;
}

// Unlike SafeStrToInt, which reads an empty text as 0, this answers false for it.
bool IsInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

// "2.1" gives {2, 1}. A number without a point goes into the second place, so "3" gives {0, 3}; an
// unreadable part becomes 0.
std::pair<int, int> NameNumbers(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return {0, text.trimmed().toInt()};
    return {text.left(point).trimmed().toInt(), text.mid(point + 1).trimmed().toInt()};
}

void AddRemark(QString &remarks, const QString &line)
{
    // The separator is four visible characters, backslash, r, backslash, n, and not a real line
    // break.
    if (!remarks.isEmpty())
        remarks += QStringLiteral("\\r\\n");
    remarks += line;
}

} // namespace TeskarWsValues
