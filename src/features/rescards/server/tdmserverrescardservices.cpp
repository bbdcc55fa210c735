#include "features/rescards/server/tdmserverrescard.h"

#include "platform/exception.h"

#include "data/tbasedatabasedatamodule.h"
#include "server/readrights.h"

#include <exception>

namespace {

void bindKey(ServerQuery &query, const QString &name, qint64 value)
{
    Param &param = query.paramByName(name);
    param.setDataType(ftLargeint);
    param.setValue(value);
}

} // namespace

ServerQuery &TdmServerRescard::serviceWriteQuery()
{
    if (!m_serviceWrite)
        m_serviceWrite = &CreateWriteQuery(QStringLiteral("ServiceWrite"));
    return *m_serviceWrite;
}

void TdmServerRescard::DeleteRescard(qint64 rescardNo)
{
    EnsureCreated();
    ClearExceptionMsg();
    const QString action = QStringLiteral("DeleteRescard");
    // The database transaction, not the in-memory edit session of the same name.
    TdmBaseDataSnap::StartTransaction(action);
    try {
        // Checked inside the transaction, so nothing can come to name the res card between check and delete.
        checkRescardDeletable(rescardNo);
        ServerQuery &query = DeleteQuery();
        bindKey(query, GetPrimaryKeyFields(), rescardNo);
        const qint64 rows = ExecuteWrite(query);
        LogDebug(QStringLiteral("Rows Deleted=") + QString::number(rows), 0);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + QStringLiteral(".DeleteRescard Error: ") + GetExceptionMsg(), 2);
        TdmBaseDataSnap::RollbackTransaction(action);
        throw;
    }
    TdmBaseDataSnap::CommitTransaction(action);
}

void TdmServerRescard::DoDummyRescardUpdate(qint64 rescardNo)
{
    const QString action = QStringLiteral("DoDummyRescardUpdate");
    ServerQuery &query = serviceWriteQuery();
    query.setSql(QStringLiteral(
        "UPDATE RESCARD SET DATECHANGEFLAG=1 WHERE RESCARDNO=:RESCARDNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    bindKey(query, QStringLiteral("RESCARDNO"), rescardNo);
    TdmBaseDataSnap::StartTransaction(action);
    try {
        ExecuteWrite(query);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + QStringLiteral(".DoDummyRescardUpdate Error: ") + GetExceptionMsg(), 2);
        TdmBaseDataSnap::RollbackTransaction(action);
        throw;
    }
    TdmBaseDataSnap::CommitTransaction(action);
}

qint64 TdmServerRescard::GetRescardLinkNoFromReservation(qint64 reservationNo)
{
    ReadRights::requireResCards(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetRescardLinkNoFromReservation"));
    ServerQuery &query = DetailQuery();
    query.setSql(QStringLiteral("SELECT RESCARD_LINKNO FROM RESCARDRESERVATION "
                                "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESERVATIONNO=:RESERVATIONNO"));
    bindKey(query, QStringLiteral("RESERVATIONNO"), reservationNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    qint64 rescardNo = -1;
    try {
        query.open(GetDatabaseDM());
        // A reservation of no res card has none to give either.
        if (!query.eof() && !query.result().field(0).isNull())
            rescardNo = query.result().field(0).asLargeInt();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    return rescardNo;
}

bool TdmServerRescard::IsReservationInvoiced(qint64 reservationNo)
{
    ReadRights::requireResCards(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":IsReservationInvoiced"));
    ServerQuery &query = DetailQuery();
    // Base and taxes make up the total fare. A missing amount counts as 0 rather than hiding its booking,
    // and only a booking marked void ("V") is left out.
    query.setSql(QStringLiteral(
        "SELECT SUM(COALESCE(TOTALFARE, 0) + COALESCE(CLIENTGSTAMT, 0) + COALESCE(COMMAMT, 0)) FROM BOOKING "
        "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND RESERVATION_LINKNO=:RESERVATIONNO "
        "AND (CLIENTPAYSTATUS_LINKCODE IS NULL OR CLIENTPAYSTATUS_LINKCODE <> 'V')"));
    bindKey(query, QStringLiteral("RESERVATIONNO"), reservationNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    qint64 total = 0;
    try {
        query.open(GetDatabaseDM());
        if (!query.eof() && !query.result().field(0).isNull())
            total = query.result().field(0).asLargeInt();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    return total > 0;
}
