#include "features/rescards/server/rescardchecks.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/parameterbinder.h"

namespace {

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
    QVariant result;
    try {
        query.open(session);
        if (!query.eof())
            result = query.result().field(0).isNull() ? QVariant(0) : query.result().field(0).value();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    return result;
}

} // namespace

namespace RescardChecks {

void requireDeletable(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                      qint64 rescardNo, const LogStatement &log)
{
    const std::pair<const char *, const char *> checks[] = {
        {"SELECT ACTIVITYNO FROM ACTIVITY WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESCARD_LINKNO=:RESCARDNO",
         "Activities exist for this Res Card. Delete those Activities before deleting this Res Card."},
        {"SELECT B.BOOKINGNO FROM RESCARDRESERVATION R JOIN BOOKING B ON B.RESERVATION_LINKNO = R.RESERVATIONNO "
         "WHERE R.AGENCY_LINKNO=:AGENCY_LINKNO AND R.RESCARD_LINKNO=:RESCARDNO",
         "Invoices exist for this record. Cannot delete this record."},
        {"SELECT R.RESERVATIONNO FROM RESCARDRESERVATION R WHERE R.AGENCY_LINKNO=:AGENCY_LINKNO AND "
         "R.INVENTORYINSTANCE_LINKNO IS NOT NULL AND R.RESCARD_LINKNO=:RESCARDNO UNION "
         "SELECT RP.RESRVTNPASSENGERNO FROM RESCARDRESERVATION R "
         "JOIN RESRVTNPASSENGERS RP ON R.RESERVATIONNO = RP.RESERVATION_LINKNO "
         "WHERE R.AGENCY_LINKNO=:AGENCY_LINKNO AND RP.INVENTORYINSTANCE_LINKNO IS NOT NULL "
         "AND R.RESCARD_LINKNO=:RESCARDNO",
         "Inventory Reservations exist for this Res Card.  Delete the Reservations before deleting this Res Card."},
    };
    for (const auto &[sql, message] : checks) {
        query.setSql(QString::fromLatin1(sql));
        bindLargeInt(query, QStringLiteral("RESCARDNO"), rescardNo);
        if (firstValue(query, session, binder, log).isValid())
            throw Exception(QString::fromLatin1(message));
    }
}

qint64 rescardOfReservation(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                            qint64 reservationNo, const LogStatement &log)
{
    query.setSql(QStringLiteral("SELECT RESCARD_LINKNO FROM RESCARDRESERVATION "
                                "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESERVATIONNO=:RESERVATIONNO"));
    bindLargeInt(query, QStringLiteral("RESERVATIONNO"), reservationNo);
    const QVariant rescardNo = firstValue(query, session, binder, log);
    // A reservation of no res card has none to give either.
    return rescardNo.isValid() && rescardNo.toLongLong() != 0 ? rescardNo.toLongLong() : -1;
}

bool reservationInvoiced(ServerQuery &query, TBaseDatabaseDataModule &session, const ParameterBinder &binder,
                         qint64 reservationNo, const LogStatement &log)
{
    // Base and taxes make up the total fare. A missing amount counts as 0 rather than hiding its booking,
    // and only a booking marked void ("V") is left out.
    query.setSql(QStringLiteral(
        "SELECT SUM(COALESCE(TOTALFARE, 0) + COALESCE(CLIENTGSTAMT, 0) + COALESCE(COMMAMT, 0)) FROM BOOKING "
        "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESERVATION_LINKNO=:RESERVATIONNO "
        "AND (CLIENTPAYSTATUS_LINKCODE IS NULL OR CLIENTPAYSTATUS_LINKCODE <> 'V')"));
    bindLargeInt(query, QStringLiteral("RESERVATIONNO"), reservationNo);
    return firstValue(query, session, binder, log).toLongLong() != 0;
}

} // namespace RescardChecks
