#pragma once

#include <QString>

/**
 * A profile's name and address columns as printable lines (the clipboard
 * addresses and the profile list reports). Each part joins the line with one
 * blank, so an empty part leaves no doubled, leading or trailing blank.
 */
namespace NameAddressLines {

/// Title, first, middle and last name.
QString NameLine(const QString &title, const QString &firstName, const QString &middleName, const QString &lastName);
QString Address1Line(const QString &address1);
QString Address2Line(const QString &address2, const QString &aptSuite);
/// "Miami, FL 33101 USA": the comma only between a city and a state.
QString CityLine(const QString &city, const QString &state, const QString &zip, const QString &country);

} // namespace NameAddressLines
