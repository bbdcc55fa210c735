#pragma once

#include "util/amountrounding.h"
#include "util/countrycodetype.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class DataSet;
struct TResCardInvoiceRemark;

/**
 * Captions of the res card's codes and the small value rules that the res
 * card, reservation, invoice, receipt and document windows share.
 */
namespace ResCardFuncs {

/// Looks a translated text up by key; answers `defaultText` when there is none.
using TextLookup = std::function<QString(const QString &key, const QString &defaultText)>;
/// The program's translation look-up (the user interface installs it; without one the English default is used).
void SetTextLookup(TextLookup lookup);

/// "Air" -> "Air Reservation" and the like; anything else as given.
QString TravelTypeResCaption(const QString &travelType);
/// The translated description of a travel type ("Flights", "Air", ...); anything else as given.
QString TravelTypeDescCaption(const QString &travelType);
/// "Service Fee" and "Agency Fee" translated; anything else as given.
QString FeeCaption(const QString &fee);
/// 1 "Quoted", 2 "Confirmed", 3 "Cancelled"; empty otherwise.
QString ResStatusCaption(int status);
/// 0 "Active", 1 "Departed", 2 "Cancelled"; `caption` is left as it was for any other number.
void RescardStatusCaption(int status, QString &caption);
/// 1 "Air" ... 10 "Miscellaneous"; empty otherwise.
QString TravelCategoryCaption(int category);
/**
 * The form of payment of a receipt (`number` as text): empty text gives empty;
 * numbers outside 0..7 leave `caption` as it was. Raises ConversionError for a
 * text that is not a number.
 */
void FormOfPaymentCaption(const QString &number, QString &caption);
/// The same for payment lists (4 "Other", 6 "EFT", 7 "ACH").
void PayMethodCaption(const QString &number, QString &caption);
/// " " for the United Kingdom and AMEA editions, "$" for every other.
QString CurrencySign(TCountryCodeType country);

/// Q1 for kind 1, Q2 for kind 2, Q3 for kind 3 (each at least 1); 1 for any other kind.
int SelectQuantity(int kind, int q1, int q2, int q3);

/**
 * The quantity line printed for a reservation by its charge basis
 * (`chargedAs` 1 per duration, 2 per unit, 3 per traveler; as text) in
 * `language` 1 English, 2 French, 3 Spanish. Any other basis gives an empty
 * label and 0; a count that is not a number gives 0 with the label built.
 */
void ChargedAsLabel(int &quantity, QString &label, int travelCategory, const QString &noOfPax,
                    const QString &noOfUnits, const QString &duration, const QString &chargedAs, int language);

/**
 * Empties `remarks`, then appends one remark per row whose ALWAYSINCLUDE is
 * 'Y': the agent rows ("A"), the vendor rows ("V"), then the client rows ("C").
 */
void BuildInvoiceRemarks(DataSet &agentRemarks, DataSet &vendorRemarks, DataSet &clientRemarks,
                         std::vector<TResCardInvoiceRemark> &remarks);

/// A computed amount as a whole number (of cents): halves away from zero (2.5 → 3, −2.7 → −3, −10.5 → −11).
using AmountRounding::RoundAmount;

/**
 * The day of `date` at the hours and minutes of `time`; a time typed as
 * midnight (`timeText` not empty, `time` exactly 00:00) gets one second, so
 * that it differs from no time at all.
 */
QDateTime CombineDateAndTimeEntry(const QString &timeText, const QTime &time, const QDate &date);

} // namespace ResCardFuncs
