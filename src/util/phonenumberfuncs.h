#pragma once

#include <QString>

/**
 * Phone numbers in the one stored form, the international display form:
 * "+" country code, a space, the area code in parentheses and a space, then
 * the local number; a North American local number is NNN-NNNN.
 *
 * The agency's default country and area codes fill what a typed number
 * leaves out.
 */
namespace PhoneNumberFuncs {

/**
 * Reads a phone number as an agent types it or a reservation system sends it.
 *
 * `formatted` receives the display form, or the text as typed when it is not
 * recognised but not rejected; `extra` what was left over (an extension, a
 * label) or, when nothing could be formatted, the whole text. Callers split
 * `formatted` into its parts only when it is non-empty and `extra` is empty.
 * Returns false for an empty text, for a text that could not be formatted and
 * for a number of another country whose country or area code was assumed.
 */
bool NormalizePhoneNumber(const QString &defCountryCode, const QString &defAreaCode,
                          const QString &text, QString &formatted, QString &extra);

/**
 * Splits a display-form text into its parts. A text that does not start with
 * "+" is all number.
 */
void SplitInternationalPhone(const QString &text, QString &countryCode, QString &areaCode,
                             QString &number);

/**
 * Builds the display form from its parts. A blank country code gives the
 * default one; when both codes are blank the default area code is used too.
 */
QString FormatInternationalPhone(const QString &defCountryCode, const QString &defAreaCode,
                                 const QString &countryCode, const QString &areaCode,
                                 const QString &number);

} // namespace PhoneNumberFuncs
