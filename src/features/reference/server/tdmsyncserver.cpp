/*
 * Answers when the last import or export ran and how many log entries are unresolved.
 * AfterCreateHook creates the queries, in pairs that match either the given remote database or
 * every other one. The public methods pick from a pair and run it through firstValue, which
 * returns the first column of the first row or an empty value. The query pointers are set in that
 * hook and not in the constructor, so EnsureCreated has to come before their use.
 */
#include "features/reference/server/tdmsyncserver.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencetables.h"

namespace {

const QString NumberParam = QStringLiteral("NUMBER");

// The index must agree with the order of `compare` in AfterCreateHook: 0 is "<>", 1 is "=".
int remoteIndex(bool only)
{
    return only ? 1 : 0;
}

} // namespace

TdmSyncServer::TdmSyncServer()
    : LookupProviderServer({.table = &ReferenceTables::SyncDBGuid, .readOnly = true})
{
}

void TdmSyncServer::AfterCreateHook()
{
    LookupProviderServer::AfterCreateHook();
    using Kind = ServerQuery::TransactionKind;
    m_unresolved = &CreateQuery(QStringLiteral("SyncUnresolvedCount"), Kind::ReadOnly);
    m_unresolved->setSql(QStringLiteral("select count(SYNCUNRESOLVEDLOGNO) from SYNCUNRESOLVEDLOG "
                                        "where AGENCY_LINKNO=:AGENCY_LINKNO and STATUS='A'"));
    const QString compare[2] = {QStringLiteral("<>"), QStringLiteral("=")};
    for (int only = 0; only < 2; ++only) {
        // With `only` at 1 this is LastSyncImportNo1, ending in
        // "REMOTE_SYNCDBGUID_LINKNO=:NUMBER".
        m_lastImportNo[only] = &CreateQuery(QStringLiteral("LastSyncImportNo%1").arg(only), Kind::ReadOnly);
        m_lastImportNo[only]->setSql(
            QStringLiteral("select max(SYNCIMPHISTORYNO) from SYNCIMPHISTORY where AGENCY_LINKNO=:AGENCY_LINKNO "
                           "and REMOTE_END_SYNCCHANGELOGNO>0 and REMOTE_SYNCDBGUID_LINKNO")
            + compare[only] + QStringLiteral(":NUMBER"));
        m_lastExport[only] = &CreateQuery(QStringLiteral("LastSyncExport%1").arg(only), Kind::ReadOnly);
        // The bracket after :NUMBER closes the inner select, which finds the newest run; the outer
        // one reads that run's time.
        m_lastExport[only]->setSql(
            QStringLiteral("select EXPDATETIME from SYNCEXPHISTORY where AGENCY_LINKNO=:AGENCY_LINKNO and "
                           "SYNCEXPHISTORYNO=(select max(SYNCEXPHISTORYNO) from SYNCEXPHISTORY "
                           "where AGENCY_LINKNO=:AGENCY_LINKNO and REMOTE_SYNCDBGUID_LINKNO")
            + compare[only] + QStringLiteral(":NUMBER)"));
    }
    m_importDate = &CreateQuery(QStringLiteral("SyncImportDate"), Kind::ReadOnly);
    m_importDate->setSql(QStringLiteral("select IMPDATETIME from SYNCIMPHISTORY "
                                        "where AGENCY_LINKNO=:AGENCY_LINKNO and SYNCIMPHISTORYNO=:NUMBER"));
}

QVariant TdmSyncServer::firstValue(ServerQuery &query, const QString &label, const QVariant &number)
{
    ConnectionHold hold(*this, ClassName() + u'.' + label);
    // The unresolved count has no NUMBER parameter, so the empty value passed for it is simply not
    // used.
    if (Param *given = query.findParam(NumberParam))
        given->setValue(number);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    QVariant answer;
    // The query object serves later calls too, so it is closed on failure before the exception
    // passes on.
    try {
        query.open(GetDatabaseDM());
        // No row and a null column both leave the answer empty, which callers turn into 0 or an
        // invalid date-time.
        if (!query.eof() && !query.result().field(0).isNull())
            answer = query.result().field(0).value();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    return answer;
}

qint64 TdmSyncServer::GetTotalSyncUnresolved()
{
    EnsureCreated();
    return firstValue(*m_unresolved, QStringLiteral("GetTotalSyncUnresolved"), {}).toLongLong();
}

QDateTime TdmSyncServer::lastImport(qint64 guidNo, Remote remote)
{
    EnsureCreated();
    const QString label = QStringLiteral("GetLastSyncInDate");
    const QVariant run = firstValue(*m_lastImportNo[remoteIndex(remote == Remote::Only)], label, guidNo);
    // max() over no rows still returns one row, holding null; without a run there is no date to
    // look up.
    if (run.isNull() || run.toLongLong() < 0)
        return {};
    return firstValue(*m_importDate, label, run.toLongLong()).toDateTime();
}

QDateTime TdmSyncServer::lastExport(qint64 guidNo, Remote remote)
{
    EnsureCreated();
    return firstValue(*m_lastExport[remoteIndex(remote == Remote::Only)], QStringLiteral("GetLastSyncOutDate"),
                      guidNo)
        .toDateTime();
}

QDateTime TdmSyncServer::GetLastSyncInDateForGuidNo(qint64 GuidNo)
{
    // For number 3 this takes the newest import from any remote but 3.
    return lastImport(GuidNo, Remote::Others);
}

QDateTime TdmSyncServer::GetLastSyncInDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo)
{
    Q_UNUSED(ForGuidNo);
    // `ForGuidNo` does not affect the answer; only the remote in `FromGuidNo` selects the run.
    return lastImport(FromGuidNo, Remote::Only);
}

QDateTime TdmSyncServer::GetLastSyncOutDateForGuidNo(qint64 GuidNo)
{
    return lastExport(GuidNo, Remote::Others);
}

QDateTime TdmSyncServer::GetLastSyncOutDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo)
{
    Q_UNUSED(ForGuidNo);
    return lastExport(FromGuidNo, Remote::Only);
}
