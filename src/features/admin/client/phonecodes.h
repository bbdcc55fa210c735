#pragma once

#include <QString>

/// The country and area code replacements of stored phone numbers ("+1 (555) 123-4567").
namespace PhoneCodes {

/// The digits after a leading "+" become `newCode`; a number without a leading "+" is answered unchanged.
QString ReplaceCountryCode(const QString &phone, const QString &newCode);
/**
 * The area code in parentheses after the country code becomes `newCode`;
 * with an empty `newCode` the parentheses go too. A number without an area
 * code gets "(<newCode>)" where the area code stands.
 */
QString ReplaceAreaCode(const QString &phone, const QString &newCode);

} // namespace PhoneCodes
