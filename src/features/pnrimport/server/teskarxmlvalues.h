#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <utility>

struct TPnrProvider;
struct TPnrReservation;

/**
 * The value texts of a Teskar GetReservationRS document as the PNR model
 * keeps them: passenger types, names and name numbers, money texts (all in
 * hundredths), dates and times, the days of a provider and car rental rates.
 * Plain routines without state; `currentYear` 0 stands for this year.
 */
namespace TeskarXmlValues {

/// "Infant" for INF and INS; "Child" for CNN and a "C" with digits after it (C05, C); else "Adult".
QString PassengerTypeText(const QString &code);
/// Proper case, with " Iii", " Ii" and " Iv" as roman numerals (SMITH III gives Smith III).
QString NormalizeName(const QString &text);
/// The numbers before and after the "." of a name number (2.1 gives 2 and 1; 3 gives 0 and 3).
std::pair<int, int> SplitNameNumber(QStringView text);
inline std::pair<int, int> SplitNameNumber(const QString &text)
{
    return SplitNameNumber(QStringView(text));
}
/// The leading name number of an accounting line's passenger ("1.1SMITH/JOHN" gives "1.1"); else empty.
QString AccountingNameNumber(const QString &passengerName);
/// The integer of the text; 0 for an empty text or one that is no integer.
int StrToIntOrZero(QStringView text);
inline int StrToIntOrZero(const QString &text)
{
    return StrToIntOrZero(QStringView(text));
}
/// Hundredths of a decimal text ("123.45", "-7.50", "12.5" gives 1250, "123" gives 12300); 0 when unreadable.
qint64 CentsFromText(const QString &text);
/// Hundredths of the digits and the point of the text, signs dropped ("USD1,234.50" gives 123450, "45" 4500).
qint64 DigitsAmount(const QString &text);
/// A car's approximate total charge ("250.00 USD INCL 20.00MC"): base and tax of the reservation.
void TotalAndTaxFromText(const QString &text, TPnrReservation &reservation);
/// A car's base from its rate text (WY weekly, WD weekend day, DY daily, MY monthly) over the provider's days.
void RentalRateToBase(const QString &rateText, TPnrReservation &reservation, const TPnrProvider &provider);

/// "2017-05-12..." or "05-12..." (this year); a null date for anything else.
QDate DateFromText(const QString &text, int currentYear = 0);
/// The hour and minute of "2017-05-12T10:30", "05-12T07:05" or "10:30"; a null time otherwise.
QTime TimeFromText(const QString &text);
/// Date and time together; null for an empty text; raises when the text holds no valid date.
QDateTime DateTimeFromText(const QString &text, int currentYear = 0);
/**
 * StartDate and EndDate of the provider from its start and end texts; with a
 * weekday (1 Monday .. 7 Sunday) the first year from last year on whose start
 * day falls on it. The reservation's dates widen to the provider's.
 */
void SetProviderDates(const QString &dayOfWeek, const QString &startText, const QString &endText,
                      TPnrProvider &provider, TPnrReservation &reservation, int currentYear = 0);
/// Appends Prefix + Value as a new line of Dest; nothing for an empty value.
void AppendLine(QString &dest, const QString &value, const QString &prefix = {});

} // namespace TeskarXmlValues
