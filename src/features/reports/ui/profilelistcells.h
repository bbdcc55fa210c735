#pragma once

#include <QString>

class DataSet;

/// The cells the profile list reports share, read from the current row of a list query.
namespace ProfileListCells {

/// The first letter of the profile type's caption ("L" for Leisure).
QString TypeLetter(const DataSet &row);
/// The profile's `column` (PHONE, FAX, EMAIL); when null, its primary traveler's (PP_ + `column`).
QString CommOrTraveler(const DataSet &row, const QString &column);
/// Street, apartment and city, then ", " and state, zip and country, one blank between words: ", " alone for no address.
QString OneLineAddress(const DataSet &row);
/// Address 1, address 2 with the apartment, and the city line, joined by ", "; empty for no address.
QString JoinedAddress(const DataSet &row);
/// PROFILEID and a blank: the membership cell.
QString Membership(const DataSet &row);

} // namespace ProfileListCells
