#include "features/reference/server/lookupproviderserver.h"

#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdmbasedatabaseconnection.h"

#include <QCoreApplication>

#include <utility>

namespace {

const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");

void requireIdentifier(const QString &name, const QString &what)
{
    if (!IsPlainSqlIdentifier(name))
        throw Exception(QStringLiteral("LookupProviderServer: invalid %1 \"%2\"").arg(what, name));
}

QString oneRowMessage(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QCoreApplication::translate("LookupProviderServer", "Error Inserting record");
    case UpdateKind::Delete:
        return QCoreApplication::translate("LookupProviderServer", "Error Deleting record");
    case UpdateKind::Modify:
        break;
    }
    return QCoreApplication::translate("LookupProviderServer", "Error Updating record");
}

} // namespace

LookupProviderServer::LookupProviderServer(LookupTable table)
    : m_table(std::move(table))
{
    requireIdentifier(m_table.tableName, QStringLiteral("table"));
    requireIdentifier(m_table.keyField, QStringLiteral("key"));
    if (!m_table.alias.isEmpty())
        requireIdentifier(m_table.alias, QStringLiteral("alias"));
    if (!m_table.generatorName.isEmpty())
        requireIdentifier(m_table.generatorName, QStringLiteral("generator"));
    for (const QString &column : m_table.columns)
        requireIdentifier(column, QStringLiteral("column"));
    if (!m_table.columns.contains(m_table.keyField, Qt::CaseInsensitive))
        m_table.columns.prepend(m_table.keyField);
}

LookupProviderServer::~LookupProviderServer() = default;

void LookupProviderServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    DSServerModuleCreate();
}

void LookupProviderServer::DSServerModuleCreate()
{
    const QString prefix = m_table.alias.isEmpty() ? QString() : m_table.alias + u'.';
    QStringList selected;
    for (const QString &column : m_table.columns)
        selected << prefix + column;
    QString sql = QStringLiteral("select ")
        + (m_table.selectList.isEmpty() ? selected.join(QStringLiteral(", ")) : m_table.selectList)
        + QStringLiteral(" from ") + m_table.tableName;
    if (!m_table.alias.isEmpty())
        sql += u' ' + m_table.alias;
    if (!m_table.joins.isEmpty())
        sql += u' ' + m_table.joins;
    QStringList conditions;
    if (!m_table.where.isEmpty())
        conditions << u'(' + m_table.where + u')';
    if (m_table.byAgency)
        conditions << prefix + QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (!m_table.orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + m_table.orderBy;
    MainQuery().setSql(sql);

    if (m_table.readOnly)
        return;
    QStringList columns = m_table.columns;
    if (m_table.byAgency && !columns.contains(AgencyLinkNo, Qt::CaseInsensitive))
        columns << AgencyLinkNo;
    QStringList values;
    QStringList assignments;
    for (const QString &column : std::as_const(columns)) {
        values << u':' + column;
        if (column.compare(m_table.keyField, Qt::CaseInsensitive) != 0
            && column.compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
            assignments << column + QStringLiteral("=:") + column;
    }
    QString byKey = m_table.keyField + QStringLiteral("=:") + m_table.keyField;
    if (m_table.byAgency)
        byKey += QStringLiteral(" and AGENCY_LINKNO=:AGENCY_LINKNO");
    InsertQuery().setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(m_table.tableName, columns.join(QStringLiteral(", ")),
                                  values.join(QStringLiteral(", "))));
    // A table of nothing but its key has nothing to update.
    UpdateQuery().setSql(assignments.isEmpty() ? QString()
                                               : QStringLiteral("update %1 set %2 where %3")
                                                     .arg(m_table.tableName, assignments.join(QStringLiteral(", ")),
                                                          byKey));
    DeleteQuery().setSql(QStringLiteral("delete from %1 where %2").arg(m_table.tableName, byKey));
}

void LookupProviderServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                  UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    if (m_table.readOnly)
        throw Exception(oneRowMessage(updateKind));

    switch (updateKind) {
    case UpdateKind::Insert: {
        if (!m_table.generatorName.isEmpty()) {
            qint64 newKey = 0;
            AssignNewKey(deltaDS, m_table.keyField, {}, newKey, m_table.generatorName);
        }
        Binder().bindAllFields(InsertQuery().params(), deltaDS);
        executeOneRow(InsertQuery(), updateKind);
        return;
    }
    case UpdateKind::Modify: {
        ServerQuery &query = UpdateQuery();
        if (query.sql().isEmpty())
            return;
        Params &params = query.params();
        for (int i = 0; i < params.count(); ++i) {
            Param &param = params.at(i);
            if (param.name().compare(AgencyLinkNo, Qt::CaseInsensitive) == 0)
                continue;
            // The row is found by its key as loaded: a key edited on the client must not reach another row.
            const bool key = param.name().compare(m_table.keyField, Qt::CaseInsensitive) == 0;
            ParameterBinder::bindField(deltaDS.fieldByName(param.name()), param, key ? fvtOldValue : fvtDeltaValue);
        }
        Binder().bindAgency(query.params());
        executeOneRow(query, updateKind);
        return;
    }
    case UpdateKind::Delete:
        Binder().bindOldValues(DeleteQuery().params(), deltaDS);
        executeOneRow(DeleteQuery(), updateKind);
        return;
    }
}

void LookupProviderServer::executeOneRow(ServerQuery &query, UpdateKind kind)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    if (query.rowsAffected() != 1)
        throw Exception(oneRowMessage(kind));
}
