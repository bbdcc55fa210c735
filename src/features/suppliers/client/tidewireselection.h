#pragma once

#include "features/suppliers/client/tidewirerequests.h"

#include <QString>

/**
 * The texts of the supplier-data selection lines: how a traveler's title is
 * shortened for a supplier, how an address text of several lines (as a res
 * card shows its bill-to and ship-to addresses) is read back into its parts,
 * and how an address line reads.
 */
namespace TidewireSelection {

/// The supplier's short form of a courtesy title ("Mrs." → "MRS"); a title it does not know comes back as written.
QString AbbreviateTitle(const QString &Title);

/**
 * The parts of an address text: the last line without a comma is the
 * country; a last line with a comma is "City, State Zip"; of the street lines
 * before it (a first line is the addressee) one is the street, and for a
 * leisure profile (`ProfileType` "I") of three lines the third is Address2.
 */
TidewireRequests::AddrInfo ParseAddressText(const QString &Text, const QString &ProfileType);

/// The selection line of an address: its parts up to the zip, each followed by a blank, then the country.
QString AddressLine(const TidewireRequests::AddrInfo &Address);

} // namespace TidewireSelection
