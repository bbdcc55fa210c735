/*
 * Serves one agency-bound table with a key of several columns, deriving its statements from the
 * table declaration. AfterCreateHook sets the four query texts; after that each delta row of an
 * apply reaches BeforeUpdateRecordHook, which binds it into the insert, update or delete query and
 * runs it for exactly one row. An update takes its new values from the delta but its key as
 * loaded. A failure leaves as an exception, which stops the remaining steps.
 */
#include "features/settings/server/tdmlumrpubserver.h"

#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "features/settings/model/settingstables.h"
#include "server/parameterbinder.h"
#include "server/writerights.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const TableDecl &PubTable = SettingsTables::LumrPub;

// Joins the key columns in declared order, with commas and no spaces. The list serves both as the
// provider's key list and as the sort order of the main select.
QString pubKeyFieldList()
{
    QStringList keys;
    for (const ColumnDecl *key : PubTable.keyColumns())
        keys << key->columnName();
    return keys.join(u',');
}

/// True when the client changed a key column of the row (a key is never rewritten in place).
bool pubKeyChanged(const DataSet &delta)
{
    // A key column the client did not assign counts as unchanged, and so does one assigned its old
    // value: loaded 0 and sent 0 gives false, loaded 0 and sent 5 gives true.
    for (const ColumnDecl *key : PubTable.keyColumns()) {
        const Field &field = delta.fieldByName(key->columnName());
        if (field.isAssigned() && ParameterBinder::deltaValue(field) != field.oldValue())
            return true;
    }
    return false;
}

} // namespace

QString TdmLumrPubServer::GetTableName() const
{
    return PubTable.tableName();
}

QString TdmLumrPubServer::GetPrimaryKeyFields() const
{
    // Built on the first call and kept, since the declaration it comes from is constant.
    static const QString keys = pubKeyFieldList();
    return keys;
}

QString TdmLumrPubServer::DuplicateMessage()
{
    return QCoreApplication::translate(
        "TdmLumrPubServer", "This Lumerra Custom Publication (Branch/Agent/Publication combination) already exists.");
}

void TdmLumrPubServer::AfterCreateHook()
{
    SettingsProviderServer::AfterCreateHook();
    const ColumnDecl &agency = *PubTable.agencyColumn();
    QStringList columns;
    for (const ColumnDecl &column : PubTable.columns) {
        // Compared by address, so agencyColumn() has to point into the same column list this loop
        // walks. The agency column serves as a filter and is not sent to the client.
        if (&column != &agency)
            columns << column.columnName();
    }
    MainQuery().setSql(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                       + PubTable.tableName() + QStringLiteral(" where ") + agency.columnName() + QStringLiteral("=:")
                       + agency.columnName() + QStringLiteral(" order by ") + pubKeyFieldList());
    InsertQuery().setSql(TableStatements::insertStatement(PubTable));
    UpdateQuery().setSql(TableStatements::updateStatement(PubTable));
    DeleteQuery().setSql(TableStatements::deleteStatement(PubTable));
}

void TdmLumrPubServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    SettingsProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A delta held in a dataset field of a parent has no row of this table to write.
    if (deltaDS.dataSetField())
        return;
    switch (updateKind) {
    case UpdateKind::Insert:
        insertRow(deltaDS);
        return;
    case UpdateKind::Modify:
        updateRow(deltaDS);
        return;
    case UpdateKind::Delete:
        // A deleted row has no new values, so the statement finds it by the values as loaded.
        Binder().bindOldValues(DeleteQuery().params(), deltaDS);
        ExecuteOneRow(DeleteQuery(), updateKind);
        return;
    }
}

void TdmLumrPubServer::insertRow(DataSet &delta)
{
    Binder().bindAllFields(InsertQuery().params(), delta);
    try {
        // Just the unique-key error is reworded, with the database's own text passed along; other
        // errors go up unchanged.
        ExecuteOneRow(InsertQuery(), UpdateKind::Insert);
    } catch (const DatabaseUniqueKeyError &error) {
        throw Exception(DuplicateMessage(), messageOf(error));
    }
}

void TdmLumrPubServer::updateRow(DataSet &delta)
{
    // Tested first because the keys are bound as loaded below: a changed key would otherwise be
    // dropped without a word while the other columns were written.
    if (pubKeyChanged(delta))
        throw Exception(OneRowFailure(UpdateKind::Modify));
    ServerQuery &query = UpdateQuery();
    Params &params = query.params();
    const QString keys = GetPrimaryKeyFields();
    // The key columns are left out here and bound from their old values in the loop, so the update
    // finds the row that was loaded. The as-loaded condition has to be in place before the query
    // runs.
    Binder().bindDeltaExcept(params, delta, keys);
    for (const ColumnDecl *key : PubTable.keyColumns())
        ParameterBinder::bindField(delta.fieldByName(key->columnName()), query.paramByName(key->columnName()),
                                   fvtOldValue);
    Binder().bindAgency(params);
    RequireRowAsLoaded(delta, query, GetTableName(), keys);
    ExecuteOneRow(query, UpdateKind::Modify);
}

void TdmLumrPubServer::InternalDeleteRecord(qint64 recNo)
{
    // The rights check comes first, so a login it refuses does not get as far as the message
    // below.
    WriteRights::requireSettings(GetDatabaseDM());
    throw Exception(QStringLiteral("Delete Query Not Defined for ") + ClassName() + QStringLiteral(" record ")
                    + QString::number(recNo));
}
