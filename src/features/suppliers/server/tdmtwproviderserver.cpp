/*
 * Writes the shared provider rows and tells whether vendors are linked to one. A saved delta and a
 * direct delete both pass the shared-data check first. For a delta, BeforeUpdateRecordHook then
 * binds each row by its kind of change, and executeOneProviderRow runs the statement and throws
 * unless it touched exactly one row.
 */
#include "features/suppliers/server/tdmtwproviderserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "server/writerights.h"

#include <QCoreApplication>

namespace TidewireProviderCols = ProfilesTables::TidewireProviderCols;

// count(PROFILE_LINKNO) passes over links whose PROFILE_LINKNO is null, so only links that name a
// vendor are counted.
TdmTWProviderServer::TdmTWProviderServer()
    : LookupProviderServer({.table = &ProfilesTables::TidewireProvider})
    , m_linkCount(CreateQuery(QStringLiteral("VendorLinkCount"), ServerQuery::TransactionKind::ReadOnly))
{
    // Every agency's links count: the provider row is theirs as much as the session's agency's.
    m_linkCount.setSql(QStringLiteral("select count(PROFILE_LINKNO) from VENDORTIDEWIRE where "
                                      "TIDEWIRE_LINKNO=:TIDEWIRENO"));
}

bool TdmTWProviderServer::IsProviderLinkedToVendors(qint64 TWNo)
{
    // The statement names no agency, so the count is every agency's.
    return CountForAgency(m_linkCount, QStringLiteral("TIDEWIRENO"), TWNo) > 0;
}

void TdmTWProviderServer::BeforeApplyUpdates()
{
    // Refused before the transaction opens.
    WriteRights::requireSharedData(GetDatabaseDM());
    LookupProviderServer::BeforeApplyUpdates();
}

void TdmTWProviderServer::InternalDeleteRecord(qint64 recNo)
{
    // This path makes the check itself, before the base touches the row, and so does not depend on
    // BeforeApplyUpdates having run.
    WriteRights::requireSharedData(GetDatabaseDM());
    LookupProviderServer::InternalDeleteRecord(recNo);
}

QString TdmTWProviderServer::ProviderWriteFailure(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QCoreApplication::translate("TdmTWProviderServer", "Error inserting Tide Wire provider.");
    case UpdateKind::Delete:
        return QCoreApplication::translate("TdmTWProviderServer", "Error deleting Tide Wire provider.");
    // Modify leaves the switch for the return below, so the function ends in a message for every
    // value.
    case UpdateKind::Modify:
        break;
    }
    return QCoreApplication::translate("TdmTWProviderServer", "Error updating Tide Wire provider.");
}

void TdmTWProviderServer::executeOneProviderRow(ServerQuery &query, UpdateKind kind)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    // 0 rows means the key found nothing to write; it fails just as 2 rows would, with the message
    // for this kind.
    if (query.rowsAffected() != 1)
        throw Exception(ProviderWriteFailure(kind));
}

void TdmTWProviderServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                 UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it; the rows of a nested set are none of ours.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    const QString key = TidewireProviderCols::TidewireNo;
    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        // The key has to be in the row before the bind, because the insert takes its values from
        // the delta; newKey itself is not used further.
        AssignNewKey(deltaDS, ProfilesTables::TidewireProvider, {}, newKey);
        Binder().bindAllFields(InsertQuery().params(), deltaDS);
        executeOneProviderRow(InsertQuery(), updateKind);
        return;
    }
    case UpdateKind::Modify:
        BindUpdateByLoadedKey(UpdateQuery().params(), deltaDS, key);
        // Stands between bind and execution: it is handed the update with its parameters set, and
        // a throw here leaves the row unwritten.
        RequireRowAsLoadedBy(deltaDS, UpdateQuery(), key);
        executeOneProviderRow(UpdateQuery(), updateKind);
        return;
    case UpdateKind::Delete:
        // A deleted row is found by the values it was loaded with, hence the old ones.
        Binder().bindOldValues(DeleteQuery().params(), deltaDS);
        executeOneProviderRow(DeleteQuery(), updateKind);
        return;
    }
}
