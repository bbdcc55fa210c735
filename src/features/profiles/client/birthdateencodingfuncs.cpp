/*
 * Reads birth dates that may lack a day, month or year and turns them into ages, sortable codes
 * and display text. The row readers reduce the columns to BirthDateParts, with 0 for what is
 * unknown, and the other functions judge each part by the same three range checks. Text is built
 * either straight from the parts, from the eight-character code, or through a stored date format
 * that is cut down to the known parts and translated for Qt. Month names come from the default
 * QLocale.
 */
#include "features/profiles/client/birthdateencodingfuncs.h"

#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

namespace BirthDateEncodingFuncs {

namespace {

constexpr int firstValidYear = 1900;

bool validYear(int year)
{
    return year >= firstValidYear;
}

bool validMonth(int month)
{
    return month >= 1 && month <= 12;
}

// Checks the range only. A day that its month does not have, such as 31 April, passes here and is
// caught where a QDate is built.
bool validDay(int day)
{
    return day >= 1 && day <= 31;
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

int partValue(const QVariant &value)
{
    // A null or unconvertible value becomes 0, which the range checks treat as unknown.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

// A stored date format ("mm/dd/yyyy" style) as a QDate format; everything but the
// date letters becomes quoted literal text.
QString qtDateFormat(const QString &format)
{
    // Other characters collect in `literal` until a date letter or the end flushes them in quotes:
    // "mm/dd/yyyy" becomes MM'/'dd'/'yyyy.
    QString result;
    QString literal;
    const auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        // Inside quoted text Qt reads two single quotes as one, so each is doubled.
        result += QLatin1Char('\'') + QString(literal).replace(QLatin1Char('\''), QLatin1String("''"))
                  + QLatin1Char('\'');
        literal.clear();
    };

    const qsizetype size = format.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = format.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            // Without a closing quote the rest of the format counts as literal text.
            const qsizetype stop = end < 0 ? size : end;
            literal += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar letter = c.toLower();
        if (letter != u'd' && letter != u'm' && letter != u'y') {
            literal += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < size && format.at(i + run).toLower() == letter)
            ++run;
        i += run;
        flushLiteral();
        // Longer runs are cut to four letters, the longest form Qt knows. The month must be a
        // capital M, because a small m means minutes in Qt formats.
        const qsizetype width = qMin<qsizetype>(run, 4);
        if (letter == u'd')
            result += QString(width, u'd');
        else if (letter == u'm')
            result += QString(width, u'M');
        else
            result += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    }
    flushLiteral();
    return result;
}

bool isFormatEdge(QChar c)
{
    return c == u' ' || c == u',' || c == u'/';
}

QString stripFormatEdges(const QString &format)
{
    qsizetype begin = 0;
    qsizetype end = format.size();
    while (begin < end && isFormatEdge(format.at(begin)))
        ++begin;
    while (end > begin && isFormatEdge(format.at(end - 1)))
        --end;
    return format.mid(begin, end - begin);
}

void collapse(QString &text, const QString &pair, const QString &single)
{
    // One pass is not enough: "///" becomes "//" and only then "/". `single` must not contain
    // `pair`, or the loop would not end.
    while (text.contains(pair))
        text.replace(pair, single);
}

} // namespace

BirthDateParts ReadBirthDateParts(const ColumnReader &row, const QString &suffix)
{
    if (!row)
        return {};
    return {partValue(row(QStringLiteral("BIRTHMDYYEAR") + suffix)),
            partValue(row(QStringLiteral("BIRTHMDYMONTH") + suffix)),
            partValue(row(QStringLiteral("BIRTHMDYDAY") + suffix))};
}

BirthDateParts ReadBirthDateParts(const QVariantMap &row, const QString &suffix)
{
    // The lambda refers to `row` directly, which is fine because the reader is used only during
    // this call. A missing column gives a null QVariant.
    return ReadBirthDateParts([&row](const QString &column) { return row.value(column); }, suffix);
}

int AgeOf(const BirthDateParts &parts, const QDate &today)
{
    if (!validYear(parts.year))
        return -1;
    const int month = validMonth(parts.month) ? parts.month : 1;
    // The day counts only when the month is known. For 1980, 2, 31 the date is invalid, so the age
    // is taken from 1 February 1980.
    const int day = validMonth(parts.month) ? qMax(parts.day, 1) : 1;
    QDate birth(parts.year, month, day);
    if (!birth.isValid())
        birth = QDate(parts.year, month, 1);
    return YearsBetween(today.isValid() ? today : QDate::currentDate(), birth);
}

int YearsBetween(const QDate &later, const QDate &earlier)
{
    int years = later.year() - earlier.year();
    // Takes a year off while the birthday is still to come: from 2000-03-11 to 2024-03-10 is 24 -
    // 1 = 23. Someone born on 29 February turns a year older on 1 March in common years.
    if (later.month() < earlier.month()
        || (later.month() == earlier.month() && later.day() < earlier.day()))
        --years;
    return years;
}

QDate BirthDateFrom(const BirthDateParts &parts)
{
    // Year 0 and negative years are not dates here, although QDate has them.
    const QDate date(parts.year, parts.month, parts.day);
    return parts.year >= 1 && date.isValid() ? date : QDate();
}

QString BirthDateCode(const BirthDateParts &parts)
{
    if (!validYear(parts.year) && !validMonth(parts.month) && !validDay(parts.day))
        return {};
    const QString year = validYear(parts.year) ? QString::number(parts.year) : QStringLiteral("????");
    if (!validMonth(parts.month))
        return year + QStringLiteral("????");
    return year + BirthMonthDayCode(parts);
}

QString BirthMonthDayCode(const BirthDateParts &parts)
{
    if (!validMonth(parts.month))
        return {};
    return twoDigits(parts.month) + (validDay(parts.day) ? twoDigits(parts.day) : QStringLiteral("??"));
}

QString FormatMonthDayYear(int month, int day, int year, bool shortNames)
{
    QString text;
    if (validMonth(month))
        text = QLocale().monthName(month, shortNames ? QLocale::ShortFormat : QLocale::LongFormat);
    if (validDay(day))
        text += QLatin1Char(' ') + twoDigits(day);
    if (validYear(year))
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(year);
    return text;
}

QString LongMonthDayYear(int month, int day, int year)
{
    return FormatMonthDayYear(month, day, year, false);
}

QString ShortMonthDayYear(int month, int day, int year)
{
    return FormatMonthDayYear(month, day, year, true);
}

QString PartialBirthDateText(const BirthDateParts &parts)
{
    return LongMonthDayYear(parts.month, parts.day, parts.year);
}

QString ShortPartialBirthDateText(const BirthDateParts &parts)
{
    return ShortMonthDayYear(parts.month, parts.day, parts.year);
}

QString FormatPartialDate(const QString &monthDay, const QString &code)
{
    if (monthDay.isEmpty() && code.isEmpty())
        return {};
    const QString work = code.isEmpty() ? QStringLiteral("????") + monthDay : code;

    QString year = work.left(4);
    if (year == QLatin1String("????"))
        year.clear();

    bool ok = false;
    const int month = work.mid(4, 2).toInt(&ok);
    const QString monthName = ok && validMonth(month) ? QLocale().monthName(month) : QString();

    QString day = work.mid(6, 2);
    if (day.startsWith(u'?'))
        day.clear();
    if (!day.isEmpty()) {
        // Checked before the month is considered, so bad day characters throw even where the day
        // would not be shown.
        if (!StringFuncs::IsAllDigits(day))
            throw ConversionError(QCoreApplication::translate("BirthDateEncodingFuncs",
                                                              "'%1' is not a valid integer value")
                                      .arg(day));
        day = twoDigits(day.toInt());
    }

    QString text;
    if (monthName.isEmpty()) {
        text = year;
    } else {
        text = monthName;
        if (!day.isEmpty())
            text += QLatin1Char(' ') + day;
        if (!year.isEmpty())
            text += QStringLiteral(", ") + year;
    }
    return text.trimmed();
}

QString FormatPartialDateOf(const QString &monthDay, const QDate &date)
{
    QString code;
    // A null date leaves the code empty, which makes FormatPartialDate fall back to `monthDay`.
    if (date.isValid())
        code = QStringLiteral("%1%2%3")
                   .arg(date.year(), 4, 10, QLatin1Char('0'))
                   .arg(twoDigits(date.month()), twoDigits(date.day()));
    return FormatPartialDate(monthDay, code);
}

QString FormatBirthDate(const BirthDateParts &parts, const QString &format)
{
    if (!validMonth(parts.month))
        return {};
    QString cleaned = format;
    int day = parts.day;
    int year = parts.year;
    if (!validDay(day)) {
        // Day 1 only serves to form a valid QDate; removing the letter d keeps it out of the text.
        // The year below is handled the same way.
        day = 1;
        cleaned.remove(QLatin1Char('d'), Qt::CaseInsensitive);
    }
    if (!validYear(year)) {
        year = firstValidYear;
        cleaned.remove(QLatin1Char('y'), Qt::CaseInsensitive);
    }
    // Tidies the separators left behind. With an unknown day "mm/dd/yyyy" shrinks to "mm//yyyy"
    // and then "mm/yyyy"; with an unknown year "mmmm d, yyyy" ends as "mmmm d".
    cleaned = stripFormatEdges(cleaned);
    collapse(cleaned, QStringLiteral("//"), QStringLiteral("/"));
    collapse(cleaned, QStringLiteral(" ,"), QStringLiteral(","));

    const QDate date(year, parts.month, day);
    if (!date.isValid())
        return {};
    return QLocale().toString(date, qtDateFormat(cleaned));
}

} // namespace BirthDateEncodingFuncs
