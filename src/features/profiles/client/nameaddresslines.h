#pragma once

#include <QString>

struct TBillShipAddresses;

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

/**
 * A profile's name lines (the company for a corporate profile, else the
 * name; then the additional name), the street lines, "City, State Zip" and
 * the country, one a line; blank lines left out. `parts` are address 1,
 * address 2, apartment, city, state, zip and country.
 */
QString AddressBlock(const QString &profType, const QString &company, const QString &name, const QString &addlName,
                     const QString (&parts)[7]);
/// The address block of the profile's bill-to address.
QString BillToBlock(const TBillShipAddresses &profile);
/// The address block of the profile's ship-to address.
QString ShipToBlock(const TBillShipAddresses &profile);

} // namespace NameAddressLines
