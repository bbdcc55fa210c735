#pragma once

#include "server/serverquery.h"

#include <functional>

class ParameterBinder;
class TBaseDatabaseDataModule;

/**
 * The reads both res card modules make about a res card and its
 * reservations, each bound to the session's agency and run in the caller's
 * connection and transaction.
 */
namespace RescardChecks {

/// Logs a statement before it runs, the caller's way.
using LogStatement = std::function<void(ServerQuery &query)>;

/**
 * Refuses (a plain Exception with the user's text) to delete a res card that
 * activities, invoices (void ones included) or group-inventory reservations
 * still name, checked in that order.
 */
void requireDeletable(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                      qint64 rescardNo, const LogStatement &log);

/// The res card of the reservation; -1 when the agency has no such reservation.
qint64 rescardOfReservation(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                            qint64 reservationNo, const LogStatement &log);

/// True when the reservation's bookings that are not void add up to anything but 0.
bool reservationInvoiced(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                         qint64 reservationNo, const LogStatement &log);

} // namespace RescardChecks
