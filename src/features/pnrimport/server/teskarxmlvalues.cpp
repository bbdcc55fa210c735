/*
 * Turns provider texts into model values: codes into captions, name numbers into integers, money
 * into hundredths, and day and time texts into Qt types. The helpers in the unnamed namespace do
 * the raw reading and the public routines add the rules, so DateFromText and SetProviderDates
 * share readDay, and the money routines share the digit filter. Unreadable numbers become 0 and
 * unreadable dates become invalid, while DateTimeFromText raises when its date part cannot be
 * read. The routines for totals, rental rates and provider dates write their results into the
 * structures passed in.
 */
#include "features/pnrimport/server/teskarxmlvalues.h"
#include "features/pnrimport/server/pnrimportfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

// Zero and negative years both stand for the current year of the local clock.
int yearOr(int currentYear)
{
    return currentYear > 0 ? currentYear : QDate::currentDate().year();
}

// Keeps ASCII digits, and points on request; signs, blanks, letters and thousands commas drop out.
// "USD1,234.50" gives "1234.50" with the point kept and "123450" without.
QString digitsOf(const QString &text, bool keepPoint)
{
    QString digits;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || (keepPoint && c == u'.'))
            digits.append(c);
    }
    return digits;
}

// An empty text or a number too large for 64 bits fails the conversion and gives 0.
qint64 wholeOrZero(const QString &digits)
{
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

/// The day text of a provider: a full date, a month and day in this year, or nothing.
struct DayText
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool full = false;
};

// The position of the first dash picks the layout, and the parts are then cut at fixed positions.
// "2017-05-12" has it at 4 and is full; "05-12" has it elsewhere, so month and day are read and
// the given year is filled in. Without a dash the parts stay 0, which makes an invalid QDate; an
// unreadable part also becomes 0.
DayText readDay(QStringView text, int currentYear)
{
    DayText d;
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return d;
    if (dash == 4) {
        d.year = TeskarXmlValues::StrToIntOrZero(text.mid(0, 4));
        d.month = TeskarXmlValues::StrToIntOrZero(text.mid(5, 2));
        d.day = TeskarXmlValues::StrToIntOrZero(text.mid(8, 2));
        d.full = true;
    } else {
        d.year = currentYear;
        d.month = TeskarXmlValues::StrToIntOrZero(text.mid(0, 2));
        d.day = TeskarXmlValues::StrToIntOrZero(text.mid(3, 2));
    }
    return d;
}

} // namespace

namespace TeskarXmlValues {

QString PassengerTypeText(const QString &code)
{
    if (code == u"INF" || code == u"INS")
        return QCoreApplication::translate("TeskarXmlValues", "Infant");
    if (code == u"CNN")
        return QCoreApplication::translate("TeskarXmlValues", "Child");
    if (code.startsWith(u'C')) {
        // At most the two characters after the "C" are tested, and a bare "C" passes because there
        // is nothing to test. C05 is a child, while CMA fails on its "M" and falls through to
        // adult.
        bool digits = true;
        for (qsizetype i = 1; i < 3 && i < code.size(); ++i)
            digits = digits && code.at(i).isDigit();
        if (digits)
            return QCoreApplication::translate("TeskarXmlValues", "Child");
    }
    return QCoreApplication::translate("TeskarXmlValues", "Adult");
}

QString NormalizeName(const QString &text)
{
    QString name = ProperCaseName(text);
    // The longest numeral has to come first: replacing " Ii" earlier would turn " Iii" into "
    // IIi", which this case-sensitive search would no longer find.
    name.replace(QStringLiteral(" Iii"), QStringLiteral(" III"));
    name.replace(QStringLiteral(" Ii"), QStringLiteral(" II"));
    name.replace(QStringLiteral(" Iv"), QStringLiteral(" IV"));
    return name;
}

std::pair<int, int> SplitNameNumber(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return {0, StrToIntOrZero(text)};
    return {StrToIntOrZero(text.left(point)), StrToIntOrZero(text.mid(point + 1))};
}

QString AccountingNameNumber(const QString &passengerName)
{
    qsizetype n = 0;
    while (n < passengerName.size() && (passengerName.at(n).isDigit() || passengerName.at(n) == u'.'))
        ++n;
    // A number with nothing after it also counts as no match: "1.1" alone gives an empty text, as
    // does a name without a leading number.
    if (n == 0 || n == passengerName.size())
        return {};
    return passengerName.left(n);
}

int StrToIntOrZero(QStringView text)
{
    bool ok = false;
    const int value = PNRImportFuncs::TextInt(text, &ok);
    return ok ? value : 0;
}

qint64 CentsFromText(const QString &text)
{
    return PNRImportFuncs::HundredthsOrZero(text, PNRImportFuncs::DecimalRounding::Truncate);
}

qint64 DigitsAmount(const QString &text)
{
    return PNRImportFuncs::HundredthsOrZero(digitsOf(text, true), PNRImportFuncs::DecimalRounding::Truncate);
}

void TotalAndTaxFromText(const QString &text, TPnrReservation &reservation)
{
    // For "250.00 USD INCL 20.00MC" the total is the part before the first blank, 25000, and the
    // tax is the word that ends at "MC", 2000, which leaves a base of 23000. The point is dropped
    // and nothing is scaled, so it is the two decimals in the text that make these digits
    // hundredths. Without "MC" the tax is 0 and the total becomes the base.
    const qsizetype blank = text.indexOf(u' ');
    const qint64 total = wholeOrZero(digitsOf(blank < 0 ? text : text.left(blank), false));
    qint64 tax = 0;
    const qsizetype mc = text.indexOf(QStringLiteral("MC"));
    if (mc >= 0) {
        QString before = text.left(mc);
        before = before.mid(before.lastIndexOf(u' ') + 1);
        tax = wholeOrZero(digitsOf(before, false));
    }
    reservation.TotalBase = total - tax;
    reservation.TotalTax = tax;
}

void RentalRateToBase(const QString &rateText, TPnrReservation &reservation, const TPnrProvider &provider)
{
    // An empty rate leaves TotalBase as it was; a text that is not empty replaces it.
    if (rateText.isEmpty())
        return;
    qint64 days = provider.StartDate.isValid() && provider.EndDate.isValid()
                      ? provider.StartDate.daysTo(provider.EndDate)
                      : 0;
    // A same-day rental, or one with a missing date, is charged as one day.
    if (days == 0)
        days = 1;
    reservation.TotalBase = 0;
    // Call it only for a code known to be in the text: left() with the -1 of a failed search would
    // return the whole text.
    const auto before = [&](QStringView code) { return rateText.left(rateText.indexOf(code)); };
    if (rateText.contains(u"WY")) {
        const qint64 weekly = DigitsAmount(before(u"WY"));
        // Up to 7 days cost the full week. Beyond that a day costs a seventh, cut to whole
        // hundredths before multiplying: a weekly 20000 over 10 days gives 2857 * 10 = 28570.
        reservation.TotalBase = days > 7 ? days * (weekly / 7) : weekly;
    } else if (rateText.contains(u"WD")) {
        // A rate without a blank before its code is the amount itself.
        QString amount = before(u"WD");
        const qsizetype blank = amount.indexOf(u' ');
        if (blank >= 0)
            amount = amount.left(blank);
        qsizetype digit = 0;
        while (digit < amount.size() && !amount.at(digit).isDigit())
            ++digit;
        reservation.TotalBase = days * DigitsAmount(amount.mid(digit));
    } else if (rateText.contains(u"DY")) {
        QString amount = before(u"DY").trimmed();
        const qsizetype blank = amount.indexOf(u' ');
        if (blank >= 0)
            amount = amount.left(blank);
        reservation.TotalBase = days * DigitsAmount(amount);
    } else if (rateText.contains(u"MY")) {
        reservation.TotalBase = PNRImportFuncs::MonthlyRateOverDays(DigitsAmount(before(u"MY").trimmed()), days);
    } else {
        // A rate without a known code is taken as the amount for the whole rental and is not
        // multiplied by days.
        reservation.TotalBase = DigitsAmount(rateText);
    }
}

QDate DateFromText(const QString &text, int currentYear)
{
    if (!text.contains(u'-'))
        return {};
    const DayText d = readDay(text, yearOr(currentYear));
    return QDate(d.year, d.month, d.day);
}

QTime TimeFromText(const QString &text)
{
    if (!text.contains(u':'))
        return {};
    const qsizetype dash = text.indexOf(u'-');
    const bool hasT = text.contains(u'T');
    // Start of the hour, fixed by the layout: 11 in "2017-05-12T10:30", 6 in "05-12T07:05", 0 in a
    // text without a dash. A text with a dash that fits neither dated layout keeps -1 and gives a
    // null time.
    int from = -1;
    if (dash == 4 && hasT)
        from = 11;
    else if (dash == 2 && hasT)
        from = 6;
    else if (dash < 0)
        from = 0;
    if (from < 0)
        return {};
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = PNRImportFuncs::TextInt(QStringView(text).mid(from, 2), &hourOk);
    const int minute = PNRImportFuncs::TextInt(QStringView(text).mid(from + 3, 2), &minuteOk);
    if (!hourOk || !minuteOk)
        return {};
    return QTime(hour, minute);
}

QDateTime DateTimeFromText(const QString &text, int currentYear)
{
    if (text.isEmpty())
        return {};
    const QDate date = DateFromText(text, currentYear);
    if (!date.isValid())
        throw Exception(QCoreApplication::translate("TeskarXmlValues", "'%1' is not a valid date and time").arg(text));
    const QTime time = TimeFromText(text);
    // A missing or unreadable time becomes midnight. The UTC label keeps the hour and minute as
    // written, without any shift to local time.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

void SetProviderDates(const QString &dayOfWeek, const QString &startText, const QString &endText,
                      TPnrProvider &provider, TPnrReservation &reservation, int currentYear)
{
    const int year = yearOr(currentYear);
    const DayText s = readDay(startText, year);
    const DayText e = readDay(endText, year);
    QDate start(s.year, s.month, s.day);
    QDate end(e.year, e.month, e.day);
    const int weekday = StrToIntOrZero(dayOfWeek);
    if (dayOfWeek.trimmed().isEmpty()) {
        // A short end date after a full start may fall in the next year: start 2017-12-30 with end
        // 01-03 gives 2018-01-03, because month 12 is greater than 1.
        if (s.full && !e.full && e.month > 0)
            end = QDate(s.month > e.month ? s.year + 1 : year, e.month, e.day);
    } else if (!startText.isEmpty() && !endText.isEmpty()) {
        // Qt counts Monday 1 .. Sunday 7, the same as the weekday of the segment.
        bool matched = false;
        // Tries four years and stops at the first hit. With weekday 5, start 05-12 and current
        // year 2018, it begins at 2017, where May 12 is a Friday, and takes that year. Dates given
        // in full keep their own year, and a short end in an earlier month than the start moves to
        // the year after.
        for (int y = s.year - 1; y <= s.year + 2 && !matched; ++y) {
            if (QDate(y, s.month, s.day).dayOfWeek() != weekday)
                continue;
            matched = true;
            if (!s.full)
                start = QDate(y, s.month, s.day);
            if (!e.full)
                end = QDate(s.month > e.month ? y + 1 : y, e.month, e.day);
        }
        // If the weekday fits none of the four years, the texts are not used and the provider
        // keeps the dates it had.
        if (!matched) {
            start = provider.StartDate;
            end = provider.EndDate;
        }
    }
    if (start.isValid())
        provider.StartDate = start;
    if (end.isValid())
        provider.EndDate = end;
    // Runs last, because it passes on the provider's final dates, including any old date kept
    // above.
    reservation.FixStartEndDate(provider.StartDate, provider.EndDate);
}

void AppendLine(QString &dest, const QString &value, const QString &prefix)
{
    if (value.isEmpty())
        return;
    if (dest.isEmpty())
        dest = prefix + value;
    else
        dest += QStringLiteral("\r\n") + prefix + value;
}

} // namespace TeskarXmlValues
