/*
 * Converts between day fractions and texts such as "2 hours", and holds the comma text of an
 * integer list. To write, an interval is split into days, hours and minutes and shown as one count
 * of the smallest non-zero unit. To read, a count and a unit word are cut from the text and passed
 * to EncodeInterval.
 */
#include "features/query/model/intervaltext.h"

#include "platform/exception.h"

#include <QStringList>

#include <cmath>

namespace Intcbox {
namespace {

// Singular and plural stand in pairs, so index / 2 gives the unit: 0 minutes, 1 hours, 2 days.
const QStringList &unitWords()
{
    static const QStringList words{QStringLiteral("minute"), QStringLiteral("minutes"), QStringLiteral("hour"),
                                   QStringLiteral("hours"), QStringLiteral("day"), QStringLiteral("days")};
    return words;
}

// Days carry the sign of the interval, while hours and minutes are 0 or more: -1.5 splits into -1
// day and 12 hours.
struct IntervalParts
{
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
};

// Whole days toward zero and the clock time of the absolute milliseconds.
IntervalParts splitInterval(double interval)
{
    IntervalParts parts;
    parts.days = static_cast<qint64>(std::trunc(interval));
    const double fraction = std::fabs(interval - static_cast<double>(parts.days));
    // Rounded to milliseconds first, since a binary fraction of a day can land just under a full
    // minute and truncating would lose that minute. Leftover seconds are dropped by the division
    // below.
    const qint64 ms = std::llround(fraction * 86400000.0);
    const qint64 clockMinutes = (ms / 60000) % 1440;
    parts.hours = clockMinutes / 60;
    parts.minutes = clockMinutes % 60;
    if (ms >= 86400000) // rounding reached the next day
        parts.days += interval < 0 ? -1 : 1;
    return parts;
}

QString countText(qint64 count, const QString &one, const QString &many)
{
    if (std::llabs(count) < 2)
        return QStringLiteral("1 ") + one;
    return QString::number(count) + QLatin1Char(' ') + many;
}

// The smallest non-zero unit sets the scale, so nothing is lost: 1 day, 2 hours and 30 minutes
// becomes 1440 + 150 = "1590 minutes", and 1.5 days "36 hours".
QString formatParts(const IntervalParts &p, bool signedTotals)
{
    // The clock part has no sign of its own and must follow the days: -1.5 gives -24 - 12 = -36
    // hours. Below one day the day count is 0, so -0.5 reads "12 hours".
    const qint64 sign = signedTotals && p.days < 0 ? -1 : 1;
    if (p.minutes != 0) {
        const qint32 total = static_cast<qint32>(p.days * 1440 + sign * (p.hours * 60 + p.minutes));
        return countText(total, QStringLiteral("minute"), QStringLiteral("minutes"));
    }
    if (p.hours != 0) {
        const qint32 total = static_cast<qint32>(p.days * 24 + sign * p.hours);
        return countText(total, QStringLiteral("hour"), QStringLiteral("hours"));
    }
    if (p.days != 0)
        return countText(p.days, QStringLiteral("day"), QStringLiteral("days"));
    // Reached by intervals of less than a minute, whose parts are all 0.
    return QStringLiteral("0 minutes");
}

// Splits off the next blank-delimited word; leading blanks are skipped.
QString nextWord(QString &rest)
{
    int start = 0;
    while (start < rest.size() && rest.at(start) == QLatin1Char(' '))
        ++start;
    const int blank = rest.indexOf(QLatin1Char(' '), start);
    QString word;
    if (blank < 0) {
        word = rest.mid(start);
        rest.clear();
    } else {
        word = rest.mid(start, blank - start);
        // Drops the one blank that ended the word; further blanks stay in `rest`.
        rest = rest.mid(blank + 1);
    }
    return word;
}

} // namespace

// Minutes carry into hours and hours into days: (1, 25, 90) makes 26 hours in total, so 1 + 1 days
// and (2 * 60 + 30) / 1440 of a day, about 2.104.
double EncodeInterval(int days, int hours, int minutes)
{
    const int totalHours = minutes / 60 + hours;
    const double clock = ((totalHours % 24) * 60 + minutes % 60) / 1440.0;
    return days + totalHours / 24 + clock;
}

QString IntervalToText(double interval)
{
    if (interval == 0)
        return QStringLiteral("0 minutes");
    return formatParts(splitInterval(interval), true);
}

QString IntervalToTextUnsigned(double interval)
{
    if (interval < 0)
        return QStringLiteral("0 minutes");
    return formatParts(splitInterval(interval), false);
}

double TextToInterval(const QString &text)
{
    const auto invalid = [&text] {
        return ConversionError(QStringLiteral("Invalid time interval \"%1\"").arg(text));
    };
    QString rest = text;
    const QString countWord = nextWord(rest);
    const QString unitWord = nextWord(rest);
    // The count is read up to its first non-digit; nothing but digits counts.
    qint64 count = 0;
    int i = 0;
    bool negative = false;
    if (i < countWord.size() && (countWord.at(i) == QLatin1Char('-') || countWord.at(i) == QLatin1Char('+'))) {
        negative = countWord.at(i) == QLatin1Char('-');
        ++i;
    }
    for (; i < countWord.size() && countWord.at(i).isDigit() && count <= 65535; ++i)
        count = count * 10 + countWord.at(i).digitValue();
    if (negative)
        count = -count;
    int unit = -1;
    for (int u = 0; u < unitWords().size(); ++u)
        if (unitWords().at(u).compare(unitWord, Qt::CaseInsensitive) == 0)
            unit = u;
    // Anything left after two words is refused, so "1 day 2 hours" throws. So does a negative
    // count, or an unknown or absent unit.
    if (!rest.isEmpty() || count < 0 || unit < 0)
        throw invalid();
    const int c = static_cast<int>(count & 0xFFFF); // counts are 16-bit in the carry
    switch (unit / 2) {
    case 0: return EncodeInterval(0, 0, c);
    case 1: return EncodeInterval(0, c, 0);
    default: return EncodeInterval(c, 0, 0);
    }
}

qint64 IntervalToMinutes(double interval)
{
    // Split as an absolute value so that days and clock add up with one sign, which is put back at
    // the end: -1.5 gives -(1440 + 720) = -2160.
    const IntervalParts p = splitInterval(std::fabs(interval));
    const qint64 minutes = p.days * 1440 + p.hours * 60 + p.minutes;
    return interval < 0 ? -minutes : minutes;
}

} // namespace Intcbox

QString TIntList::GetCommaText() const
{
    QStringList parts;
    parts.reserve(size());
    for (qint64 value : *this)
        parts << QString::number(value);
    return parts.join(QLatin1Char(','));
}

// Replaces the list; without clear() the old values would stay in front.
void TIntList::CopyList(const QList<qint64> &other)
{
    clear();
    append(other);
}
