// The value readers of Teskar element texts.

#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/client/teskarrecords.h"
#include "features/pnrimport/server/pnrimportfuncs.h"
#include "platform/exception.h"
#include "util/lettercase.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

using PNRImportFuncs::DecimalRounding;

namespace {

/// 1 to 12; 0, with a log line, for a text that is no month abbreviation.
int monthOf(const QString &text, const TeskarValues::Log &log)
{
    // A bad month becomes 0 instead of an exception, so it costs the caller one date and nothing
    // more. With an empty log the failure stays silent.
    try {
        return PNRImportFuncs::MonthFromAbbreviation(text);
    } catch (const Exception &) {
        if (log)
            log(QCoreApplication::translate("TeskarRecords", "Unknown month: ") + text);
        return 0;
    }
}

// Gives a null date when the day is no number or the month is unknown. A day that the month lacks,
// such as 30FEB, gives an invalid QDate as well, so one isValid() test covers every failure.
QDate dayMonth(const QString &day, const QString &month, int year, const TeskarValues::Log &log)
{
    bool ok = false;
    const int d = day.toInt(&ok);
    if (!ok)
        return {};
    const int m = monthOf(month, log);
    if (m == 0)
        return {};
    return QDate(year, m, d);
}

/// The digits and the first decimal point of the text in hundredths; 0 without a digit.
qint64 hundredthsOfDigits(const QString &text)
{
    QString kept;
    bool point = false;
    for (const QChar c : text) {
        // isDigit() accepts digits of other scripts too, so the range test keeps ASCII ones.
        // Currency letters, commas and signs drop out: "USD1,234.50" is kept as "1234.50" and
        // gives 123450.
        if (c.isDigit() && c.unicode() < 128) {
            kept.append(c);
        } else if (c == u'.' && !point) {
            kept.append(c);
            point = true;
        }
    }
    return PNRImportFuncs::HundredthsOrZero(kept, DecimalRounding::Truncate);
}

} // namespace

namespace TeskarValues {

// Reads fixed positions, so the hour needs its leading zero: "0930" works, while "930" would read
// hour 93 and give a null time. Characters after the fourth are ignored.
QTime ParseTimeHHMM(const QString &text)
{
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = PNRImportFuncs::TextInt(QStringView(text).mid(0, 2), &hoursOk);
    const int minutes = PNRImportFuncs::TextInt(QStringView(text).mid(2, 2), &minutesOk);
    if (!hoursOk || !minutesOk || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return {};
    return QTime(hours, minutes);
}

QTime ParseTime12(const QString &text)
{
    // Long form with a suffix: "930P" loses its P, is padded to "0930", and 930 + 1200 makes
    // "2130", which is 21:30. An hour of 12 with P is left alone, since adding 1200 would pass the
    // end of the day.
    if (text.size() > 3 && (text.contains(u'A') || text.contains(u'P'))) {
        const QChar suffix = text.back();
        QString clock = text.chopped(1);
        if (clock.size() == 3)
            clock.prepend(u'0');
        if (suffix == u'P' && !clock.startsWith(QStringLiteral("12"))) {
            bool ok = false;
            const int value = clock.toInt(&ok);
            if (!ok)
                return {};
            clock = QStringLiteral("%1").arg(value + 1200, 4, 10, QChar(u'0'));
        }
        return ParseTimeHHMM(clock);
    }
    // Four characters that reach this point hold no A or P and are read as a 24-hour time.
    if (text.size() == 4)
        return ParseTimeHHMM(text);
    if (text.size() < 2)
        return {};
    bool ok = false;
    // Short form, a bare hour and one letter: "9A" gives 9:00 and "3P" gives 15:00.
    int hour = text.chopped(1).toInt(&ok);
    if (!ok)
        return {};
    if (text.back() != u'A')
        hour += 12;
    if (hour < 0 || hour > 23)
        return {};
    return QTime(hour, 0);
}

// Expects day, month letters and a two-digit year, which is placed in the 2000s: "05MAR24" is 5
// March 2024. Text past the seventh character is ignored.
QDate ParseDate7(const QString &text, const Log &log)
{
    if (text.size() < 7)
        return {};
    bool ok = false;
    const int year = PNRImportFuncs::TextInt(QStringView(text).mid(5, 2), &ok);
    if (!ok)
        return {};
    return dayMonth(text.mid(0, 2), text.mid(2, 3), 2000 + year, log);
}

// Passes the text on unfiltered; for amounts mixed with letters or separators use
// ParseAmountDigits.
qint64 ParseAmount(const QString &text)
{
    return PNRImportFuncs::HundredthsOrZero(text, DecimalRounding::Truncate);
}

qint64 ParseAmountDigits(const QString &text)
{
    return hundredthsOfDigits(text);
}

bool IsInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

void SetProviderDates(const QString &weekday, const QString &start, TPnrProvider &provider, const QString &end,
                      int currentYear, const Log &log)
{
    // Without a weekday nothing can settle the year, so both dates take the current one.
    if (weekday.isEmpty() && start.size() == 5 && end.size() == 5) {
        provider.StartDate = dayMonth(start.mid(0, 2), start.mid(2, 3), currentYear, log);
        provider.EndDate = dayMonth(end.mid(0, 2), end.mid(2, 3), currentYear, log);
        return;
    }
    if (start.size() == 7 && end.size() == 7) {
        provider.StartDate = ParseDate7(start, log);
        provider.EndDate = ParseDate7(end, log);
        return;
    }
    // A missing or out-of-range weekday leaves the provider's dates as they were. Four characters
    // are the shortest start, a one-digit day and three month letters.
    bool ok = false;
    const int day = weekday.toInt(&ok);
    if (!ok || day < 1 || day > 7 || start.size() < 4)
        return;
    // Qt counts Monday as 1, as the weekday element does.
    const QString startMonth = start.right(3);
    const QString startDay = start.chopped(3);
    // The weekday picks the year, and the earliest match from last year onwards wins. For 05MAR
    // with weekday 2 and current year 2024, 2023 gives a Sunday and is passed over, and 2024 gives
    // a Tuesday and is taken. If no year fits, the dates stay unchanged.
    for (int year = currentYear - 1; year <= currentYear + 2; ++year) {
        // The empty log keeps an unknown month from being reported once for each year tried.
        const QDate date = dayMonth(startDay, startMonth, year, {});
        if (!date.isValid() || date.dayOfWeek() != day)
            continue;
        provider.StartDate = date;
        if (end.size() >= 4) {
            const int endMonth = monthOf(end.right(3), log);
            // An end month before the start month means the stay crosses New Year: 28DEC to 03JAN
            // puts the end in year + 1.
            const int endYear = endMonth != 0 && endMonth < date.month() ? year + 1 : year;
            provider.EndDate = dayMonth(end.chopped(3), end.right(3), endYear, {});
        }
        return;
    }
}

// Returns the total for the rental in hundredths. The markers are tested in a fixed order and the
// first one found decides; a rate without a marker is taken as the total, whatever the number of
// days.
qint64 ComputeCarRate(const QString &rate, qint64 days)
{
    const qint64 length = days == 0 ? 1 : days;
    const auto before = [&rate](const char *marker) { return rate.left(rate.indexOf(QLatin1String(marker))); };
    if (rate.contains(QLatin1String("WY"))) {
        const qint64 week = hundredthsOfDigits(before("WY"));
        // Up to seven days cost the full week. Beyond that a day is a seventh, cut to whole
        // hundredths before multiplying: a week of 20000 over 10 days is 2857 * 10 = 28570.
        return length > 7 ? length * (week / 7) : week;
    }
    if (rate.contains(QLatin1String("WD"))) {
        QString part = before("WD");
        // Cutting at the blank matters because hundredthsOfDigits joins all digits it meets: "45
        // 100" would otherwise be read as 45100.
        part = part.left(part.indexOf(u' ') < 0 ? part.size() : part.indexOf(u' '));
        return length * hundredthsOfDigits(part);
    }
    if (rate.contains(QLatin1String("DY"))) {
        QString part = before("DY").trimmed();
        if (part.contains(u' '))
            part = part.left(part.indexOf(u' '));
        return length * hundredthsOfDigits(part);
    }
    if (rate.contains(QLatin1String("MY"))) {
        return PNRImportFuncs::MonthlyRateOverDays(hundredthsOfDigits(before("MY").trimmed()), length);
    }
    return hundredthsOfDigits(rate);
}

// Returns false for a blank text and leaves the provider untouched. Otherwise the number of words
// decides which of them are city, state, zip or country.
bool SplitCityStateZip(const QString &text, TPnrProvider &p)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    switch (words.size()) {
    case 0: return false;
    case 1: p.AddrCity = words[0]; break;
    case 2:
        // "DALLAS 75201" is city and zip, "NEW YORK" a city of two words.
        if (IsInteger(words[1])) {
            p.AddrCity = words[0];
            p.AddrZip = words[1];
        } else {
            p.AddrCity = words.join(u' ');
        }
        break;
    case 3:
        if (!words[0].contains(u',')) {
            p.AddrCity = words[0];
            p.AddrState = words[1];
            p.AddrZip = words[2];
        } else {
            // A comma after the first word marks the city, so the third word may be a country:
            // "TORONTO, ON CANADA" gives the state ON and adds CANADA to the country.
            p.AddrCity = QString(words[0]).remove(words[0].indexOf(u','), 1);
            p.AddrState = words[1];
            if (IsInteger(words[2]))
                p.AddrZip = words[2];
            else
                p.AddrCountry = (p.AddrCountry + u' ' + words[2]).trimmed();
        }
        break;
    default: {
        // With four or more words the last two are state and zip, and the city takes the rest:
        // "SALT LAKE CITY UT 84101".
        p.AddrZip = words.last();
        p.AddrState = words.at(words.size() - 2);
        for (qsizetype i = 0; i < words.size() - 2; ++i)
            p.AddrCity += u' ' + words[i];
        p.AddrCity = p.AddrCity.trimmed();
    }
    }
    p.AddrCity = StringFuncs::ProperCase(p.AddrCity);
    p.AddrState = LetterCase::CodeOrCapitalized(p.AddrState);
    p.AddrCountry = LetterCase::CodeOrCapitalized(p.AddrCountry);
    return true;
}

// The line is read by position: airline number at 3 to 5, ticket number at 6 to 15, then an
// optional range suffix and the passenger name. An unreadable airline number becomes 0.
TTeskarTRMTix TicketLine(const QString &line)
{
    TTeskarTRMTix tix;
    bool ok = false;
    const int airline = PNRImportFuncs::TextInt(QStringView(line).mid(3, 3), &ok);
    tix.AirlineNo = ok ? airline : 0;
    tix.StartTicketNo = line.mid(6, 10);
    tix.EndTicketNo = tix.StartTicketNo;
    QString rest = line.mid(16);
    if (rest.startsWith(u'/')) {
        const qsizetype dash = rest.indexOf(u'-');
        const QString suffix = rest.mid(1, dash < 0 ? -1 : dash - 1);
        // The suffix replaces the last digits of the start number: 1234567890 with "/92-" ends at
        // 1234567892. A suffix longer than the number is ignored, which leaves a range of one
        // ticket.
        if (suffix.size() <= tix.StartTicketNo.size())
            tix.EndTicketNo = tix.StartTicketNo.chopped(suffix.size()) + suffix;
        rest = dash < 0 ? QString() : rest.mid(dash + 1);
    }
    // Three characters stand between the number part and the name.
    rest = rest.mid(3);
    const qsizetype slash = rest.indexOf(u'/');
    tix.PassLastName = rest.left(slash < 0 ? rest.size() : slash);
    if (slash >= 0) {
        const QString first = rest.mid(slash + 1);
        // The first name ends at the first blank, so "SMITH/JOHN MR" gives JOHN.
        const qsizetype blank = first.indexOf(u' ');
        tix.PassFirstName = first.left(blank < 0 ? first.size() : blank);
    }
    return tix;
}

} // namespace TeskarValues
