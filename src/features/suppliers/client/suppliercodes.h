#pragma once

#include <QString>

/**
 * The codes suppliers expect in place of stored values (country, phone
 * service, gender by title, relationship, the QIXO provider's numbers, card
 * types), from fixed tables of the program. Each answers its default (empty,
 * or the code named) when nothing matches.
 */
namespace SupplierCodes {

/// The two-letter code of a country's name (trimmed, any case); empty when unknown.
QString CountryCode(const QString &country);
/// The service digit of a phone type (any case, not trimmed); the last matching entry counts.
QString PhoneServiceCode(const QString &phoneType);
/// "M" or "F" for a courtesy title (any case, without a full stop); empty when unknown.
QString TitleGender(const QString &title);
/// The stored gender when it is exactly "M" or "F", else TitleGender(title).
QString GenderCode(const QString &gender, const QString &title);
/// "FR", "SP" or "CH" for a relationship found in the table (any case); the last containing entry counts.
QString RelationshipCode(const QString &relationship);
/// QIXO's salutation number, "1" by default.
QString QIXOTitleCode(const QString &title);
/// QIXO's frequent-flyer program number of a description found in a program's name (any case), "0" by default.
QString QIXOFlyerProgramCode(const QString &program);
/// QIXO's state number of a state found (case-sensitively) in the table, "0" by default.
QString QIXOStateCode(const QString &state);
/// "0", "1" or "2" for seat preferences 0 to 2, "0" for any other.
QString QIXOSeatCode(int seatPreference);
/// "2" for a smoking mark of exactly "X", else "1".
QString QIXOSmokingCode(const QString &smoking);
/// "0" for MC, "1" for VI, "2" for AX, "0" for any other card type.
QString QIXOCardCode(const QString &cardType);
/// AX becomes AM; any other card type is kept.
QString TravelGuardCardCode(const QString &cardType);
/// VI becomes VS; any other card type is kept.
QString AccessAmCardCode(const QString &cardType);
/// "LAST/FIRST" becomes "FIRST LAST"; a name without "/" is kept.
QString AccessAmHolderName(const QString &holder);
/// The phone type's first character in upper case; empty for a blank type.
QString PhoneDescCode(const QString &phoneType);
/// The number without what precedes the first "(", the next "(", the first ")", dashes and blanks.
QString CleanPhoneNumber(const QString &number);
/**
 * The trip cost (commas ignored, read in the C locale) divided by the
 * travelers, shortest decimal text; with no travelers the cleaned text; "0"
 * when the text is no number.
 */
QString TripCostPerTraveler(const QString &tripCost, int travelers);

} // namespace SupplierCodes
