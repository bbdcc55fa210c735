#pragma once

#include <QString>

/**
 * The texts of the trip documents that do not depend on a report being run: the pricing and
 * amount captions in the three languages (1 English, 2 French, 3 Spanish), the quantity a
 * reservation is charged by, the count phrases of a reservation heading, padding and the
 * signed amounts of the itemized rows. Amounts are whole hundredths.
 */
namespace ItineraryTexts {

/// The captions of the pricing block and the itemized amounts.
enum class Caption {
    Pricing,
    Base,
    PricingTax,
    ItemizedTax,
    Total,
    TotalBase,
    TotalTax,
    GrandTotal,
    Reservation,
    AmountDetails,
    Units,
    Travelers,
    Days,
    Nights,
    Rooms,
    Cars,
    Cabins,
    Policies,
};

/// `caption` in language `lang`; a language out of range reads as English.
QString Text(Caption caption, int lang);

/// The caption of the count a reservation is charged by (CHARGEDAS 1 duration, 2 units, 3 travelers); empty otherwise.
QString QuantityCaption(int chargedAs, int category, int lang);
/// The count CHARGEDAS names (1 `duration`, 2 `units`, 3 `travelers`), 0 for any other code.
qint64 QuantityCount(int chargedAs, qint64 duration, qint64 units, qint64 travelers);
/// The quantity a reservation is charged: the count CHARGEDAS names, at least 1; 1 for other codes.
qint64 SelectQuantity(int chargedAs, qint64 duration, qint64 units, qint64 travelers);
/// " x " + the English count caption of the grouped amounts, empty for codes other than 1, 2 and 3.
QString GroupedQuantityCaption(int chargedAs, int category);

/**
 * `count` + " " + `singular` or `plural` + ". " when `count` is above 0; empty otherwise.
 * A reservation heading takes two of these and prints nothing when both are empty.
 */
QString CountPhrase(qint64 count, const QString &singular, const QString &plural);

/// `text` filled with blanks to `width` (at most 56 added): before it when `padLeft`, else after it.
QString PadText(const QString &text, int width, bool padLeft);
/// A day or date cell: padded to 12 characters (left alone beyond 11), `friday` (the translated name) to 14.
QString PadTime(const QString &text, const QString &friday);

/// Hundredths in the money format; a minus amount in parentheses, a plus one followed by a blank; 10 wide, right-aligned.
QString SignedAmount(qint64 cents);
/// A total of the itemized list: the money text and a blank, a minus sign when negative; 10 wide, right-aligned.
QString TotalAmount(qint64 cents);
/// The quantity cell of an itemized row: "x 2" for whole units, "x 1.50" otherwise (QTY in hundredths).
QString QuantityCell(qint64 qtyHundredths);

/// The hours and minutes of a flight length "hh:mm" as "2 hours and 5 minutes"; empty for "", ":", "00:00"
/// and a length whose hours or minutes are no number.
QString DurationPhrase(const QString &flightLength);

} // namespace ItineraryTexts
