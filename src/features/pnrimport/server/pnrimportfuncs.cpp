/*
 * Small conversions from the texts of a reservation system to the values of a res card, each a
 * free function without state of its own. The code-table lookups hand their work to TeskarCodes,
 * while rates, months, amounts and columns are worked out here. Amounts go through
 * DecimalToScaled, which HundredthsOrZero wraps for callers that want a number in every case.
 */
#include "features/pnrimport/server/pnrimportfuncs.h"

#include "features/pnrimport/server/teskarcodes.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <array>

namespace PNRImportFuncs {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PNRImportFuncs", text);
}

} // namespace

qint64 MonthlyRateOverDays(qint64 monthlyRate, qint64 days)
{
    // 45 days at 1515 give 1 month and 15 days: 1515 + 15 * 50 = 2265. The daily rate is rounded
    // before it is multiplied, so the rounding difference grows with the days left.
    const qint64 months = days / 30;
    return months * monthlyRate + (days - 30 * months) * DivideRoundedHalfEven(monthlyRate, 30);
}

QString RemoveTrailingTitle(const QString &text)
{
    return TeskarCodes::StripNameTitle(text);
}

QString CleanPhoneNumber(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u' ' || c == u'(' || c == u')' || c == u'+')
            kept += c;
    }
    return kept;
}

QString ClassOfServiceText(const QString &code)
{
    return TeskarCodes::CabinClass(code);
}

void SetCarTypeTexts(const QString &code, TPnrProvider &provider)
{
    TeskarCodes::SetCarType(code, provider);
}

void SetHotelRoomTexts(const QString &code, TPnrProvider &provider)
{
    // An empty code leaves the provider's room texts as they were.
    if (!code.isEmpty())
        TeskarCodes::SetRoomType(code, provider);
}

int MonthFromAbbreviation(const QString &text)
{
    static const std::array<const char *, 12> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString month = text.trimmed().toUpper();
    for (size_t i = 0; i < months.size(); ++i) {
        if (month == QLatin1String(months[i]))
            return int(i) + 1;
    }
    throw Exception(tr("M is not valid"));
}

QString TaxCodeList(const QString &codes)
{
    // A list that already ends in a comma is returned unchanged, so a second call adds nothing.
    return codes.endsWith(u',') ? codes : codes + u',';
}

void AddProviderSegment(TPnrProvider &provider)
{
    // The times are the airport's or hotel's own clock: held as Qt::UTC fields, the workstation's zone neither
    // moves a time that its own spring-forward gap skips nor is looked up for every segment.
    const auto wallClock = [](const QDate &date, const QTime &time) {
        // A missing or invalid time becomes midnight, which keeps the date in the segment.
        return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
    };
    TPnrSegment &segment = provider.Segments.add();
    segment.StartDateTime = wallClock(provider.StartDate, provider.StartTime);
    segment.EndDateTime = wallClock(provider.EndDate, provider.EndTime);
}

bool DecimalToScaled(const QString &text, DecimalRounding rounding, qint64 &value, int places)
{
    const QString t = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < t.size() && (t[at] == u'-' || t[at] == u'+'))
        negative = t[at++] == u'-';
    // No money the program keeps comes near a billion; bigger texts are not amounts.
    constexpr qint64 Limit = 1000000000000000LL;
    qint64 whole = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    int nextDigit = -1; // the first digit past the places kept
    for (; at < t.size(); ++at) {
        const QChar c = t[at];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        // Digits on both sides of the point count, so ".5" and "5." are numbers but "." alone is
        // not.
        ++digits;
        const int d = c.unicode() - u'0';
        if (point && fraction >= places) {
            if (nextDigit < 0)
                nextDigit = d;
            continue;
        }
        // Checked before the multiplication, so that a long row of digits is refused before it can
        // overflow.
        if (whole > Limit)
            return false;
        whole = whole * 10 + d;
        if (point)
            ++fraction;
    }
    if (digits == 0)
        return false;
    // Missing places are filled with zeros: "7.5" with two places goes from 75 to 750.
    for (; fraction < places; ++fraction)
        whole *= 10;
    // The sign is applied only at the end, so rounding up here moves away from zero: "-12.345"
    // gives 1234, then 1235, then -1235.
    if (rounding == DecimalRounding::HalfAwayFromZero && nextDigit >= 5)
        ++whole;
    qint64 largest = 1000000000;
    for (int p = 0; p < places; ++p)
        largest *= 10;
    if (whole > largest)
        return false;
    value = negative ? -whole : whole;
    return true;
}

qint64 HundredthsOrZero(const QString &text, DecimalRounding rounding)
{
    // Zero also stands for a refused text; callers that must tell the two apart need
    // DecimalToScaled.
    qint64 value = 0;
    return DecimalToScaled(text, rounding, value) ? value : 0;
}

QString Columns(const QString &line, int from, int count)
{
    if (from < 1 || count <= 0 || from > line.size())
        return {};
    return line.mid(from - 1, count);
}

} // namespace PNRImportFuncs
