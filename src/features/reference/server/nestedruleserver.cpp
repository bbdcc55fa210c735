/*
 * Reads and writes a main table and its nested detail tables with SQL built from their
 * declarations. The constructor creates four queries per detail table and AfterCreateHook sets
 * their text. GetData loads the main rows and then their details, while the update hook sends each
 * delta row to applyRow with the statements of its table. m_detailStatements runs parallel to
 * m_details, so index i must stand for the same detail table in both.
 */
#include "features/reference/server/nestedruleserver.h"

#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"

#include <QStringList>

namespace {

// Only the first key column is used, so every table served here must be identified by that one
// column.
QString keyOf(const TableDecl &table)
{
    return table.keyColumns().front()->columnName();
}

void addColumns(FieldDefs &defs, const TableDecl &table)
{
    for (const ColumnDecl &column : table.columns)
        defs.add(column.columnName(), column.fieldType(), column.size);
}

// For a table T with columns A and B, ordered by A, this gives "select A, B from T order by A".
// The parts are joined as plain text, so callers pass only declared names.
QString selectAll(const TableDecl &table, const QString &orderBy)
{
    return QStringLiteral("select ") + table.columnNames().join(QStringLiteral(", ")) + QStringLiteral(" from ")
        + table.tableName() + QStringLiteral(" order by ") + orderBy;
}

} // namespace

// The main declaration is held by reference and the detail tables and names by pointer, so all of
// them must outlive the module.
NestedRuleServer::NestedRuleServer(const TableDecl &main, std::vector<Detail> details)
    : m_main(main)
    , m_details(std::move(details))
{
    // The loop reads the member because the parameter has already been moved from.
    for (const Detail &detail : m_details) {
        const QString name = QString::fromLatin1(detail.nestedName);
        // The pointers fill Statements in member order: insert, update, remove, removeLinked.
        // Changing the order in one place only would run the wrong statement without a compile
        // error.
        m_detailStatements.push_back(
            {&CreateQuery(QStringLiteral("Insert") + name, ServerQuery::TransactionKind::ReadWrite),
             &CreateQuery(QStringLiteral("Update") + name, ServerQuery::TransactionKind::ReadWrite),
             &CreateQuery(QStringLiteral("Delete") + name, ServerQuery::TransactionKind::ReadWrite),
             &CreateQuery(QStringLiteral("DeleteLinked") + name, ServerQuery::TransactionKind::ReadWrite)});
    }
}

NestedRuleServer::~NestedRuleServer() = default;

QString NestedRuleServer::GetTableName() const
{
    return m_main.tableName();
}

QString NestedRuleServer::GetPrimaryKeyFields() const
{
    return keyOf(m_main);
}

QString NestedRuleServer::GetGeneratorName() const
{
    return m_main.generatorName();
}

// Each detail table becomes one dataset field whose child definitions are that table's columns.
// The nested name given here is the one that GetData fills and the update hook matches.
void NestedRuleServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    addColumns(fieldDefs, m_main);
    for (const Detail &detail : m_details)
        addColumns(*fieldDefs.add(QString::fromLatin1(detail.nestedName), ftDataSet).childDefs, *detail.table);
}

void NestedRuleServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(m_main));
    UpdateQuery().setSql(TableStatements::updateStatement(m_main));
    DeleteQuery().setSql(TableStatements::deleteStatement(m_main));
    for (std::size_t i = 0; i < m_details.size(); ++i) {
        const TableDecl &table = *m_details[i].table;
        m_detailStatements[i].insert->setSql(TableStatements::insertStatement(table));
        m_detailStatements[i].update->setSql(TableStatements::updateStatement(table));
        m_detailStatements[i].remove->setSql(TableStatements::deleteStatement(table));
        // The parameter takes the name of the link column, as in "delete from D where L = :L". It
        // is the statement's only parameter, and the update hook sets it by position.
        const QString link = m_details[i].linkColumn;
        m_detailStatements[i].removeLinked->setSql(QStringLiteral("delete from ") + table.tableName()
                                                   + QStringLiteral(" where ") + link + QStringLiteral(" = :")
                                                   + link);
    }
}

void NestedRuleServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    const QString key = GetPrimaryKeyFields();
    dataSet.setIndexFieldNames(key);
    // The main rows have to be loaded first, since the detail rows read below are placed into
    // them.
    ProcessMasterQuery(DetailQuery(), dataSet, selectAll(m_main, key), {}, false, nullptr, 0, 0, 0, false);
    for (const Detail &detail : m_details) {
        SubQueryRequest sub;
        const QString link = detail.linkColumn;
        // Rows of one parent together, so that each parent row is found once.
        sub.sql = selectAll(*detail.table, link + QStringLiteral(", ") + keyOf(*detail.table));
        sub.linkField = link;
        sub.nestedFieldName = QString::fromLatin1(detail.nestedName);
        sub.skipMissingTarget = true;
        ProcessSubQuery(DetailQuery(), dataSet, sub);
    }
    // Loading moves the cursor, so the caller gets the dataset back at its first row.
    dataSet.first();
}

void NestedRuleServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A nested row finds its table through the name of the dataset field that holds it, ignoring
    // case. The return keeps it away from the key assignment and the linked deletion below, which
    // concern main rows only.
    if (const Field *nested = deltaDS.dataSetField()) {
        for (std::size_t i = 0; i < m_details.size(); ++i) {
            if (nested->fieldName().compare(QString::fromLatin1(m_details[i].nestedName), Qt::CaseInsensitive) == 0)
                applyRow(*m_details[i].table, m_detailStatements[i], deltaDS, updateKind);
        }
        return;
    }
    if (updateKind == UpdateKind::Insert) {
        qint64 newKey = 0;
        // The key is settled before the main row is written, and the nested rows still to come
        // receive it as their link. If no new key was assigned, the nested links stay as they were
        // sent.
        if (AssignNewKey(deltaDS, GetPrimaryKeyFields(), {}, newKey, GetGeneratorName())) {
            for (const Detail &detail : m_details) {
                FillNestedNewKeys(deltaDS, QString::fromLatin1(detail.nestedName),
                                  QString(detail.linkColumn), newKey);
            }
        }
    }
    if (updateKind == UpdateKind::Delete) {
        // A deleted row is identified by its key as loaded, hence the old value.
        const qint64 key = deltaDS.fieldByName(GetPrimaryKeyFields()).oldValue().toLongLong();
        // The details go before their main row, so that no detail row is left pointing to a
        // missing parent, which a foreign key would reject.
        for (const Statements &statements : m_detailStatements) {
            statements.removeLinked->params().at(0).setAsLargeInt(key);
            LogQueryStart(*statements.removeLinked);
            // Plain execution is used instead of ExecuteOneRow because a main row may have no
            // detail rows or many.
            statements.removeLinked->execute(GetDatabaseDM());
        }
    }
    // The braces give three pointers, so removeLinked stays null; applyRow does not use it.
    applyRow(m_main, {&InsertQuery(), &UpdateQuery(), &DeleteQuery()}, deltaDS, updateKind);
}

void NestedRuleServer::applyRow(const TableDecl &table, const Statements &statements, DataSet &delta,
                                UpdateKind kind)
{
    const QString key = keyOf(table);
    switch (kind) {
    case UpdateKind::Insert: {
        // The hook has already dealt with a main row's key, so this mainly serves nested rows. A
        // key of 12 is kept, while 0 or -1 is replaced. It must happen before the binding below,
        // which reads the key from the delta.
        if (delta.fieldByName(key).asLargeInt() <= 0) {
            qint64 newKey = 0;
            AssignNewKey(delta, table, {}, newKey);
        }
        Binder().bindAllFields(statements.insert->params(), delta);
        ExecuteOneRow(*statements.insert, kind);
        return;
    }
    case UpdateKind::Modify: {
        Params &params = statements.update->params();
        // The statement's parameters drive the loop, so each parameter name must also be a field
        // of the delta.
        for (int i = 0; i < params.count(); ++i) {
            Param &param = params.at(i);
            // The row is found by its key as loaded.
            const bool isKey = param.name().compare(key, Qt::CaseInsensitive) == 0;
            ParameterBinder::bindField(delta.fieldByName(param.name()), param, isKey ? fvtOldValue : fvtDeltaValue);
        }
        RequireRowAsLoadedBy(delta, *statements.update, key);
        ExecuteOneRow(*statements.update, kind);
        return;
    }
    case UpdateKind::Delete:
        // The row to remove is described by its values as loaded, not by any edited ones.
        Binder().bindOldValues(statements.remove->params(), delta);
        ExecuteOneRow(*statements.remove, kind);
        return;
    }
}

