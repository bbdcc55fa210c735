/*
 * Turns one table declaration into SQL when the module is created, then runs those statements for
 * one delta row at a time. The constructor settles the table and its key column first, because the
 * name getters, the statement writer and the row hook use both without checking again. Write
 * rights are tested before the base class starts its own work, and the row hook picks the
 * statement by update kind.
 */
#include "features/reference/server/lookupproviderserver.h"

#include "server/agencynumberquery.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdmbasedatabaseconnection.h"
#include "server/writerights.h"

#include <utility>

namespace {

// The name becomes part of the SQL text, where no parameter can stand for it, so anything but a
// plain identifier raises.
void requireIdentifier(const QString &name, const QString &what)
{
    if (!IsPlainSqlIdentifier(name))
        throw Exception(QStringLiteral("LookupProviderServer: invalid %1 \"%2\"").arg(what, name));
}

} // namespace

LookupProviderServer::LookupProviderServer(LookupTable table)
    : m_table(std::move(table))
{
    // Must come before the key check, whose message reads the table's name through this pointer.
    if (!m_table.table)
        throw Exception(QStringLiteral("LookupProviderServer: no table declared"));
    const std::vector<const ColumnDecl *> keys = m_table.table->keyColumns();
    if (keys.size() != 1)
        throw Exception(QStringLiteral("LookupProviderServer: the table %1 has no single key").arg(GetTableName()));
    // Points into the declaration instead of copying the column, so the declaration must outlive
    // the module.
    m_key = keys.front();
    if (!m_table.alias.isEmpty())
        requireIdentifier(m_table.alias, QStringLiteral("alias"));
}

LookupProviderServer::~LookupProviderServer() = default;

QString LookupProviderServer::GetTableName() const
{
    return m_table.table->tableName();
}

QString LookupProviderServer::GetPrimaryKeyFields() const
{
    return m_key->columnName();
}

QString LookupProviderServer::GetGeneratorName() const
{
    return m_key->generator ? QString::fromLatin1(m_key->generator) : QString();
}

void LookupProviderServer::BeforeApplyUpdates()
{
    // Refused before the transaction opens.
    if (!m_table.everyLoginWrites)
        WriteRights::requireSettings(GetDatabaseDM());
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
}

void LookupProviderServer::InternalDeleteRecord(qint64 recNo)
{
    if (!m_table.everyLoginWrites)
        WriteRights::requireSettings(GetDatabaseDM());
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}

void LookupProviderServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // Called from this hook and not from the constructor, where a virtual call would not reach a
    // derived class's override.
    DSServerModuleCreate();
}

void LookupProviderServer::DSServerModuleCreate()
{
    const TableDecl &table = *m_table.table;
    const ColumnDecl *agency = table.agencyColumn();
    const QString prefix = m_table.alias.isEmpty() ? QString() : m_table.alias + u'.';
    QStringList selected;
    bool anyData = false;
    for (const ColumnDecl &column : table.columns) {
        if (column.kind == ColumnKind::Agency)
            continue;
        selected << prefix + column.columnName();
        // Compares addresses, not names. The agency column was skipped above, so a table of key
        // and agency alone leaves this false.
        anyData = anyData || &column != m_key;
    }
    QString sql = QStringLiteral("select ")
        + (m_table.selectList.isEmpty() ? selected.join(QStringLiteral(", ")) : m_table.selectList)
        + QStringLiteral(" from ") + table.tableName();
    if (!m_table.alias.isEmpty())
        sql += u' ' + m_table.alias;
    if (!m_table.joins.isEmpty())
        sql += u' ' + m_table.joins;
    QStringList conditions;
    // The brackets keep an "or" inside the condition: without them "A or B and agency" would let
    // rows matching A through for every agency.
    if (!m_table.where.isEmpty())
        conditions << u'(' + m_table.where + u')';
    // The alias qualifies only the column; with alias a and column G the text is "a.G=:G", so the
    // parameter is named G.
    if (agency)
        conditions << prefix + agency->columnName() + QStringLiteral("=:") + agency->columnName();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (!m_table.orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + m_table.orderBy;
    MainQuery().setSql(sql);

    if (m_table.readOnly)
        return;
    InsertQuery().setSql(TableStatements::insertStatement(table));
    // A table of nothing but its key has nothing to update.
    UpdateQuery().setSql(anyData ? TableStatements::updateStatement(table) : QString());
    DeleteQuery().setSql(TableStatements::deleteStatement(table));
}

void LookupProviderServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                  UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // Stands before the read-only test, so nested rows do not raise there.
    if (deltaDS.dataSetField())
        return;
    if (m_table.readOnly)
        throw Exception(OneRowFailure(updateKind));

    switch (updateKind) {
    case UpdateKind::Insert: {
        if (m_key->generator) {
            qint64 newKey = 0;
            // Has to run before the binding below, so that the insert carries the new key.
            AssignNewKey(deltaDS, GetPrimaryKeyFields(), {}, newKey, GetGeneratorName());
        }
        Binder().bindAllFields(InsertQuery().params(), deltaDS);
        ExecuteOneRow(InsertQuery(), updateKind);
        return;
    }
    case UpdateKind::Modify: {
        ServerQuery &query = UpdateQuery();
        // Empty when the table has no column to update; the row then counts as applied without a
        // statement.
        if (query.sql().isEmpty())
            return;
        BindUpdateByLoadedKey(query.params(), deltaDS, GetPrimaryKeyFields());
        // Follows the binding, since it receives the bound query, and precedes the write, so a
        // failure here leaves the row unchanged.
        RequireRowAsLoadedBy(deltaDS, query, GetPrimaryKeyFields());
        ExecuteOneRow(query, updateKind);
        return;
    }
    case UpdateKind::Delete:
        Binder().bindOldValues(DeleteQuery().params(), deltaDS);
        ExecuteOneRow(DeleteQuery(), updateKind);
        return;
    }
}

qint64 LookupProviderServer::CountForAgency(ServerQuery &count, const QString &paramName, qint64 value)
{
    count.paramByName(paramName).setValue(value);
    return ReadAgencyNumber(*this, count, Name() + u':' + count.name());
}
