#pragma once

#include "server/serverquery.h"

#include <functional>

class ParameterBinder;
class TBaseDatabaseDataModule;

/**
 * The reads both res card modules make about a res card and its
 * reservations, each bound to the session's agency and run in the caller's
 * connection and transaction. Each read has its own statement, made once by
 * the module (Statements), so it stays prepared for as long as the module
 * holds its connection.
 */
namespace RescardChecks {

/// Logs a statement before it runs, the caller's way.
using LogStatement = std::function<void(ServerQuery &query)>;
/// Makes one of the module's own statements (given up with its connection).
using MakeStatement = std::function<ServerQuery &(const QString &name, ServerQuery::TransactionKind kind)>;

/// The module's statements of the checks, their texts set.
struct Statements
{
    /// The delete checks run in the delete's read-write transaction.
    explicit Statements(const MakeStatement &make);

    ServerQuery &activities;
    ServerQuery &invoices;
    ServerQuery &inventory;
    ServerQuery &rescardOfReservation;
    ServerQuery &reservationInvoiced;
};

/**
 * Refuses (a plain Exception with the user's text) to delete a res card that
 * activities, invoices (void ones included) or group-inventory reservations
 * still name, checked in that order.
 */
void requireDeletable(const Statements &statements, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                      qint64 rescardNo, const LogStatement &log);

/// The res card of the reservation; -1 when the agency has no such reservation.
qint64 rescardOfReservation(const Statements &statements, TBaseDatabaseDataModule &session,
                            const ParameterBinder &binder, qint64 reservationNo, const LogStatement &log);

/// True when the reservation's bookings that are not void add up to anything but 0.
bool reservationInvoiced(const Statements &statements, TBaseDatabaseDataModule &session,
                         const ParameterBinder &binder, qint64 reservationNo, const LogStatement &log);

} // namespace RescardChecks
