#pragma once

#include <QString>

class DataSet;

/**
 * The one rule by which an imported traveler (of a booking read from a
 * reservation system, a supplier session or an interchange file) is a
 * traveler the res card already has. Row by row of the res card's travelers
 * (`resPass`), the first that matches:
 * - its linked traveler's last name and one of the forms "GIVEN TITLE M",
 *   "GIVEN TITLE", "GIVEN M", "GIVEN" of its first name (M: the middle
 *   initial), or
 * - the res card traveler's own last name and one of "GIVEN M", "GIVEN
 *   MIDDLE", "GIVEN" of its own first name, or
 * - its full name ("LAST/FIRST") as the import spelled it,
 * each in any case; an imported traveler without a last name is found by
 * the full name alone.
 */
namespace RescardTravelerMatch {

/// The key of the res card traveler the imported one is; -1 when none. `fullName` may be empty.
qint64 FindTraveler(DataSet &resPass, const QString &firstName, const QString &lastName,
                    const QString &fullName = QString());

} // namespace RescardTravelerMatch
