#pragma once

#include <QString>

/**
 * Stored codes turned into what users read: display texts, letters and the
 * positions of codes in the fixed choice lists. Unknown codes give an empty
 * text or -1.
 */

namespace Display_Activity {
/// Activity type 0 reminder "R", 1 note "N", 2 mailer "M".
QString ActivityTypeLetter(int type);
/// Priority 0 "High", 1 "Medium", 2 "Low".
QString PriorityText(int priority);
/// A text holding 0 reads "No", 1 "Yes"; anything else is empty.
QString YesNoText(const QString &value);
QString BoolToYN(bool flag);
} // namespace Display_Activity

namespace Display_Cardtype {
/// Position in the card type list to stored card type.
int CardTypeFromIndex(int index);
/// Stored card type to position in the card type list (card type 6 has none).
int CardTypeToIndex(int cardType);
} // namespace Display_Cardtype

namespace Display_Communication {
/// Communication type; social media (5) is named by its kind.
QString CommunicationTypeText(int type, int kind);
} // namespace Display_Communication

namespace Display_Rescardreservation {
/// The deposit name of a reservation's first-payment field; other names unchanged.
QString DepositFieldCaption(const QString &fieldName);
/// Booking status 1 "Quoted", 2 "Confirmed", 3 "Cancelled"; any other status gives `current` back.
QString BookingStatusText(int status, const QString &current = {});
/// Form of payment 0 "Voucher", 1 "Cash", 2 "Check" (or the agency's word), 3 "Credit Card",
/// 5 "CC Merchant", 6 "Debit Card"; 4 and 7 have no text; any other gives `current` back.
QString FormOfPaymentText(int method, const QString &current = {});
} // namespace Display_Rescardreservation

namespace Display_Invoice {
/// Pay status "C", "O", "V" or "N" as text; any other status gives `current` back.
QString PayStatusText(const QString &status, const QString &current = {});
/// Invoice type "A", "O", "R", "S" or "V" as text.
QString InvoiceTypeText(const QString &invoiceType);
} // namespace Display_Invoice

namespace Display_Travelcategory {
/// Travel category 1 to 10 as text.
QString TravelCategoryText(int category);
/// Category to position in the category lists (Air, Hotel, Car, Cruise,
/// Insurance, Miscellaneous, Rail, Tour, Service Fee, Transportation).
int TravelCategoryToIndex(int category);
/// Position in the category lists to category.
int TravelCategoryFromIndex(int index);
} // namespace Display_Travelcategory
