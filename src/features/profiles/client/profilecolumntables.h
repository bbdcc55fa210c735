#pragma once

#include "features/query/sql/tcollist.h"

#include <QStringList>

/// What the profile queries need to know of the profile tables a column list fetches.
namespace ProfileColumnTables {

/// The traveler primary communication roles.
const QStringList &TravelerCommRoles();

/// Display positions of the first fetched column of the traveler, address, address-definition and
/// communication tables (with their roles); -1 when none.
int ContainsPassengerTables(const TColList &list);
int ContainsAddressTables(const TColList &list);
int ContainsAddrInstTables(const TColList &list);
int ContainsCommunTables(const TColList &list);

/**
 * Before a profile query: the traveler key columns (PASSENGER.PASSENGERNO,
 * PROFILEPASSENGER.PASSENGER_LINKNO) are fetched, hidden, exactly when
 * other traveler columns are, so that the result has one row per traveler.
 */
void ForceOneRowPerPassenger(TColList &list);

} // namespace ProfileColumnTables
