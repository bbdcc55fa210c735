/*
 * Carries out single-purpose operations on res cards: deleting one, flagging one as changed,
 * answering questions about a reservation, counting and updating departed cards, and revealing a
 * deposit card number. The writes check the user's rights first, then run in a named database
 * transaction that is rolled back when a std::exception is caught and committed once the try block
 * has ended. The reads check read rights, hold the connection while they query and release it once
 * the answer is in a local variable. The two UPDATE services share one query object, so each must
 * set its own SQL before executing.
 */
#include "features/rescards/server/tdmserverrescard.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/cardownership.h"
#include "features/rescards/server/rescardchecks.h"

#include "platform/exception.h"

#include "data/cardnumbers.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/rescards/model/rescardscolumns.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "server/writerights.h"

#include <exception>

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// A key of no res card of the session's agency.
const QString RescardNotFound = QStringLiteral("Record Not Found.");

// The type is set explicitly because record numbers are 64-bit: a key such as 3000000000 would not
// fit a 32-bit integer parameter.
void bindKey(ServerQuery &query, const QString &name, qint64 value)
{
    Param &param = query.paramByName(name);
    param.setDataType(ftLargeint);
    param.setValue(value);
}

} // namespace

// Made on first use and kept for later calls. It still holds the statement of whichever service
// ran last, so a caller has to call setSql() before binding or executing.
ServerQuery &TdmServerRescard::serviceWriteQuery()
{
    if (!m_serviceWrite)
        m_serviceWrite = &CreateWriteQuery(QStringLiteral("ServiceWrite"));
    return *m_serviceWrite;
}

// Clears the previous error text first, so that a message found after a failure belongs to this
// call. The right is checked before the transaction starts, so a refusal leaves nothing to roll
// back.
void TdmServerRescard::DeleteRescard(qint64 rescardNo)
{
    EnsureCreated();
    ClearExceptionMsg();
    WriteRights::requireResCardDelete(GetDatabaseDM());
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
        // Deleting nothing counts as a failure: with 0 rows the exception lands in the catch
        // below, which rolls back and passes it on, while 1 row goes on to the commit.
        if (rows < 1)
            throw Exception(RescardNotFound);
    } catch (const std::exception &error) {
        // Stored before the log line, which reads the text back through GetExceptionMsg().
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + QStringLiteral(".DeleteRescard Error: ") + GetExceptionMsg(), 2);
        TdmBaseDataSnap::RollbackTransaction(action);
        throw;
    }
    TdmBaseDataSnap::CommitTransaction(action);
}

// Writes nothing but DATECHANGEFLAG in its statement. The agency condition makes a card of another
// agency match no row, which is reported as not found.
void TdmServerRescard::DoDummyRescardUpdate(qint64 rescardNo)
{
    WriteRights::requireResCards(GetDatabaseDM());
    const QString action = QStringLiteral("DoDummyRescardUpdate");
    ServerQuery &query = serviceWriteQuery();
    query.setSql(QStringLiteral(
        "UPDATE RESCARD SET DATECHANGEFLAG=1 WHERE RESCARDNO=:RESCARDNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    bindKey(query, RescardCols::RESCARDNO, rescardNo);
    TdmBaseDataSnap::StartTransaction(action);
    try {
        if (ExecuteWrite(query) < 1)
            throw Exception(RescardNotFound);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + QStringLiteral(".DoDummyRescardUpdate Error: ") + GetExceptionMsg(), 2);
        TdmBaseDataSnap::RollbackTransaction(action);
        throw;
    }
    TdmBaseDataSnap::CommitTransaction(action);
}

// The look-up itself is done by RescardChecks; this method adds the read right, the held
// connection and a callback that logs the query with its parameters.
qint64 TdmServerRescard::GetRescardLinkNoFromReservation(qint64 reservationNo)
{
    ReadRights::requireResCards(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetRescardLinkNoFromReservation"));
    const qint64 rescardNo = RescardChecks::rescardOfReservation(m_checks, GetDatabaseDM(), Binder(),
                                                                 reservationNo, [this](ServerQuery &query) {
                                                                     LogQueryStart(query);
                                                                     LogQueryParams(query);
                                                                 });
    hold.release();
    return rescardNo;
}

// Works like GetRescardLinkNoFromReservation() and hands over the same m_checks, but asks for a
// yes or no.
bool TdmServerRescard::IsReservationInvoiced(qint64 reservationNo)
{
    ReadRights::requireResCards(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":IsReservationInvoiced"));
    const bool invoiced = RescardChecks::reservationInvoiced(m_checks, GetDatabaseDM(), Binder(),
                                                             reservationNo, [this](ServerQuery &query) {
                                                                 LogQueryStart(query);
                                                                 LogQueryParams(query);
                                                             });
    hold.release();
    return invoiced;
}

namespace {

// Active (0) res cards whose trip is over; the trip end is local time as stored.
const QString DepartedCondition = QStringLiteral(
    "WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND STATUS=0 AND TRIPENDDATE < LOCALTIMESTAMP");

} // namespace

// Uses the same condition as UpdateDepartedRescards(), so it tells how many cards that call would
// change at this moment. The comparison is strict: a trip ending at 10:00 counts at 10:01 but not
// at 10:00 sharp, and a card without a trip end never matches. The query is built on the first
// call, while the agency is bound on each one.
qint64 TdmServerRescard::CountDepartedRescards()
{
    ReadRights::requireResCards(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":CountDepartedRescards"));
    if (!m_departedCount) {
        m_departedCount = &CreateQuery(QStringLiteral("DepartedCount"), ServerQuery::TransactionKind::ReadOnly);
        m_departedCount->setSql(QStringLiteral("SELECT COUNT(*) FROM RESCARD ") + DepartedCondition);
    }
    ServerQuery &query = *m_departedCount;
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    qint64 count = 0;
    // The query object outlives the call, so it is closed on failure too; otherwise the next call
    // would find it still open.
    try {
        query.open(GetDatabaseDM());
        if (!query.eof())
            count = query.result().field(0).value().toLongLong();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    return count;
}

// Moves matching cards from status 0 to 1. Since the condition asks for status 0, a second run
// changes just the cards that departed in between. Unlike in DeleteRescard(), 0 rows is a normal
// result.
qint64 TdmServerRescard::UpdateDepartedRescards()
{
    EnsureCreated();
    ClearExceptionMsg();
    WriteRights::requireResCards(GetDatabaseDM());
    const QString action = QStringLiteral("UpdateDepartedRescards");
    ServerQuery &query = serviceWriteQuery();
    query.setSql(QStringLiteral("UPDATE RESCARD SET STATUS=1 ") + DepartedCondition);
    TdmBaseDataSnap::StartTransaction(action);
    qint64 rows = 0;
    try {
        rows = ExecuteWrite(query);
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(rows), 0);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + QStringLiteral(".UpdateDepartedRescards Error: ") + GetExceptionMsg(), 2);
        TdmBaseDataSnap::RollbackTransaction(action);
        throw;
    }
    TdmBaseDataSnap::CommitTransaction(action);
    return rows;
}

// Needs the permission to see full numbers as well as the read right. A positive cardNo reads that
// card from CC; 0 or less reads the number stored on the reservation itself.
QString TdmServerRescard::ViewDepositCardNumber(qint64 reservationNo, qint64 cardNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    ReadRights::requireResCards(session);
    ConnectionHold hold(*this, Name() + QStringLiteral(":ViewDepositCardNumber"));
    ServerQuery query(QStringLiteral("DepositCardQuery"));
    if (cardNo > 0) {
        // A card chosen but not yet saved: only one of the res card profile's own cards.
        query.setSql(QStringLiteral(
            "select C.CCNUMBER, C.NUMBERENCRYPT, R.BRANCH_LINKNO from CC C join RESCARDRESERVATION V on "
            "V.RESERVATIONNO=:RESERVATIONNO and V.AGENCY_LINKNO=:AGENCY_LINKNO join RESCARD R on "
            "R.RESCARDNO=V.RESCARD_LINKNO and R.AGENCY_LINKNO=:AGENCY_LINKNO where C.CCNO=:CCNO and "
            "C.AGENCY_LINKNO=:AGENCY_LINKNO and ")
            + CardOfProfileOrTravelersCondition(QStringLiteral("R.PROFILE_LINKNO")));
        bindKey(query, QStringLiteral("CCNO"), cardNo);
    } else {
        // The aliases give this statement the same column names as the one above, so the code
        // below reads either result alike.
        query.setSql(QStringLiteral(
            "select V.PAY1CHECKCCNO as CCNUMBER, V.PAY1CHECKCCNOENCRYPT as NUMBERENCRYPT, R.BRANCH_LINKNO from "
            "RESCARDRESERVATION V join RESCARD R on R.RESCARDNO=V.RESCARD_LINKNO and R.AGENCY_LINKNO=V.AGENCY_LINKNO "
            "where V.RESERVATIONNO=:RESERVATIONNO and V.AGENCY_LINKNO=:AGENCY_LINKNO"));
    }
    bindKey(query, RescardReservationCols::RESERVATIONNO, reservationNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    QString shown;
    QString number;
    try {
        query.open(session);
        if (query.eof())
            throw Exception(QStringLiteral("Record Not Found."));
        // The res card's branch limit holds here as for its load.
        requireBranchAllowed(query.result());
        // Both texts are taken while the result is open; `encrypted` refers to one of its fields
        // and is not used after close().
        shown = query.result().fieldByName(ProfilesTables::CardCols::CCNumber).asString();
        const Field &encrypted = query.result().fieldByName(ProfilesTables::CardCols::NumberEncrypt);
        // A number kept without its enciphered twin has only the stored text.
        number = encrypted.isNull() ? shown : session.DecryptField(encrypted);
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    // A number stored without its cipher is whole in the stored text: the log keeps its mask only.
    session.LogMsg(QStringLiteral("RESERVATION"), QStringLiteral("View Encrypted Field"), reservationNo, {},
                   QStringLiteral("CC No"), IsMaskedCardNumber(shown) ? shown : session.MaskNo(shown, true), {});
    // Reached only after the viewing has been logged: an exception from the log call would keep
    // the number from the caller.
    return number;
}
