/*
 * Answers three questions about stored res cards: whether one may be deleted, which one a
 * reservation belongs to, and whether a reservation has been invoiced. Statements prepares the SQL
 * of five queries once, and the check functions then reuse those queries, binding the record
 * number anew before each run. All of them run through firstValue, which adds the agency, logs,
 * opens, reads one value and closes. Its result keeps "no row" apart from "a row holding NULL",
 * and the callers rely on that difference.
 */
#include "features/rescards/server/rescardchecks.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/rescards/model/rescardscolumns.h"
#include "server/parameterbinder.h"

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// The name has to match a placeholder in the query's SQL. The type is set explicitly so that the
// number is bound as a 64-bit integer.
void bindLargeInt(ServerQuery &query, const QString &name, qint64 value)
{
    Param &param = query.paramByName(name);
    param.setDataType(ftLargeint);
    param.setValue(value);
}

/// Opens the bound query and answers its first row's first column (invalid without a row), closing it always.
QVariant firstValue(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                    const RescardChecks::LogStatement &log)
{
    binder.bindAgency(query.params());
    log(query);
    // Stays invalid when no row is found. A NULL in the first column becomes 0 instead, which is
    // still a valid QVariant, so a caller testing isValid() sees that a row exists.
    QVariant result;
    try {
        query.open(session);
        if (!query.eof())
            result = query.result().field(0).isNull() ? QVariant(0) : query.result().field(0).value();
    } catch (...) {
        // The query object is reused by later calls, so it is closed on failure too before the
        // exception goes on to the caller.
        query.close();
        throw;
    }
    query.close();
    return result;
}

} // namespace

namespace RescardChecks {

Statements::Statements(const MakeStatement &make)
    : activities(make(QStringLiteral("DeleteCheckActivities"), ServerQuery::TransactionKind::ReadWrite))
    , invoices(make(QStringLiteral("DeleteCheckInvoices"), ServerQuery::TransactionKind::ReadWrite))
    , inventory(make(QStringLiteral("DeleteCheckInventory"), ServerQuery::TransactionKind::ReadWrite))
    , rescardOfReservation(make(QStringLiteral("RescardOfReservation"), ServerQuery::TransactionKind::ReadOnly))
    , reservationInvoiced(make(QStringLiteral("ReservationInvoiced"), ServerQuery::TransactionKind::ReadOnly))
{
    activities.setSql(QStringLiteral(
        "SELECT ACTIVITYNO FROM ACTIVITY WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESCARD_LINKNO=:RESCARDNO"));
    // Void bookings count here as well, unlike in reservationInvoiced: any booking of the card's
    // reservations blocks the deletion.
    invoices.setSql(QStringLiteral(
        "SELECT B.BOOKINGNO FROM RESCARDRESERVATION R JOIN BOOKING B ON B.RESERVATION_LINKNO = R.RESERVATIONNO "
        "WHERE R.AGENCY_LINKNO=:AGENCY_LINKNO AND R.RESCARD_LINKNO=:RESCARDNO"));
    // Inventory can be linked to the reservation itself or to one of its passengers, hence the two
    // halves. They return different kinds of number, which does no harm because only the presence
    // of a row is used.
    inventory.setSql(QStringLiteral(
        "SELECT R.RESERVATIONNO FROM RESCARDRESERVATION R WHERE R.AGENCY_LINKNO=:AGENCY_LINKNO AND "
        "R.INVENTORYINSTANCE_LINKNO IS NOT NULL AND R.RESCARD_LINKNO=:RESCARDNO UNION "
        "SELECT RP.RESRVTNPASSENGERNO FROM RESCARDRESERVATION R "
        "JOIN RESRVTNPASSENGERS RP ON R.RESERVATIONNO = RP.RESERVATION_LINKNO "
        "WHERE R.AGENCY_LINKNO=:AGENCY_LINKNO AND RP.INVENTORYINSTANCE_LINKNO IS NOT NULL "
        "AND R.RESCARD_LINKNO=:RESCARDNO"));
    rescardOfReservation.setSql(QStringLiteral("SELECT RESCARD_LINKNO FROM RESCARDRESERVATION "
                                               "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESERVATIONNO=:RESERVATIONNO"));
    // Base and taxes make up the total fare. A missing amount counts as 0 rather than hiding its booking,
    // and only a booking marked void ("V") is left out.
    reservationInvoiced.setSql(QStringLiteral(
        "SELECT SUM(COALESCE(TOTALFARE, 0) + COALESCE(CLIENTGSTAMT, 0) + COALESCE(COMMAMT, 0)) FROM BOOKING "
        "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESERVATION_LINKNO=:RESERVATIONNO "
        "AND (CLIENTPAYSTATUS_LINKCODE IS NULL OR CLIENTPAYSTATUS_LINKCODE <> 'V')"));
}

void requireDeletable(const Statements &statements, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                      qint64 rescardNo, const LogStatement &log)
{
    // The order decides which message the user gets when several obstacles exist: with both
    // activities and invoices present, only the activities are reported.
    const std::pair<ServerQuery *, const char *> checks[] = {
        {&statements.activities,
         "Activities exist for this Res Card. Delete those Activities before deleting this Res Card."},
        {&statements.invoices, "Invoices exist for this record. Cannot delete this record."},
        {&statements.inventory,
         "Inventory Reservations exist for this Res Card.  Delete the Reservations before deleting this Res Card."},
    };
    for (const auto &[query, message] : checks) {
        bindLargeInt(*query, RescardCols::RESCARDNO, rescardNo);
        // Any row blocks the deletion, whatever its value. The throw ends the loop, so the
        // remaining checks do not run; returning normally means that none of the three found a
        // row.
        if (firstValue(*query, session, binder, log).isValid())
            throw Exception(QString::fromLatin1(message));
    }
}

// Gives -1 when the reservation is not found for this agency, and also when its link is NULL or 0;
// a link of 57 gives 57.
qint64 rescardOfReservation(const Statements &statements, TBaseDatabaseDataModule &session,
                            const ParameterBinder &binder, qint64 reservationNo, const LogStatement &log)
{
    ServerQuery &query = statements.rescardOfReservation;
    bindLargeInt(query, RescardReservationCols::RESERVATIONNO, reservationNo);
    const QVariant rescardNo = firstValue(query, session, binder, log);
    // A reservation of no res card has none to give either.
    return rescardNo.isValid() && rescardNo.toLongLong() != 0 ? rescardNo.toLongLong() : -1;
}

bool reservationInvoiced(const Statements &statements, TBaseDatabaseDataModule &session,
                         const ParameterBinder &binder, qint64 reservationNo, const LogStatement &log)
{
    ServerQuery &query = statements.reservationInvoiced;
    bindLargeInt(query, RescardReservationCols::RESERVATIONNO, reservationNo);
    // A SUM without GROUP BY returns one row even when no booking matches. Its value is then NULL,
    // which firstValue turns into 0, so the answer is false. The test is therefore on the amount
    // and not on isValid(), which would be true every time.
    return firstValue(query, session, binder, log).toLongLong() != 0;
}

} // namespace RescardChecks
