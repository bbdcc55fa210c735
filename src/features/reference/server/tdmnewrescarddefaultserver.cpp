/*
 * Keeps a one-row settings table and saves it together with the more-field defaults. The module
 * builds its own update, insert and delete statements around the fixed key, and the record hook
 * runs them, so a client's key is never bound. A second module for the more fields is created on
 * first use and kept on the same database session, which lets one transaction cover both deltas.
 */
#include "features/reference/server/tdmnewrescarddefaultserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/deltastogether.h"
#include "features/reference/server/tdmnewrescardmorefielddefaultserver.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const TableDecl &settingsTable()
{
    return ReferenceTables::NewRescardDefault;
}

// The row's key is a literal in every statement: there is only ever row 1.
const QString TheRow = QStringLiteral("NEWRESCARDDEFAULTNO=1");

// Looks the text up in the LookupProviderServer context, so the translations filed there apply
// here too.
QString rowMessage(const char *text)
{
    return QCoreApplication::translate("LookupProviderServer", text);
}

} // namespace

TdmNewRescardDefaultServer::TdmNewRescardDefaultServer()
    : LookupProviderServer({.table = &settingsTable(), .where = TheRow})
{
}

// Defined here because the header only forward-declares the more-field module, and unique_ptr
// needs the complete type to delete it.
TdmNewRescardDefaultServer::~TdmNewRescardDefaultServer() = default;

// The base runs first, so the statements set here are the ones that stay. For non-key columns A
// and B the update reads "set A=:A, B=:B" and the insert "values (1, :A, :B)".
void TdmNewRescardDefaultServer::DSServerModuleCreate()
{
    LookupProviderServer::DSServerModuleCreate();
    QStringList columns;
    QStringList values;
    QStringList assignments;
    for (const ColumnDecl &column : settingsTable().columns) {
        // The statements write the key as the literal 1, so it gets no parameter.
        if (column.kind == ColumnKind::Key)
            continue;
        columns << column.columnName();
        values << u':' + column.columnName();
        assignments << column.columnName() + QStringLiteral("=:") + column.columnName();
    }
    const QString table = settingsTable().tableName();
    UpdateQuery().setSql(QStringLiteral("update ") + table + QStringLiteral(" set ")
                         + assignments.join(QStringLiteral(", ")) + QStringLiteral(" where ") + TheRow);
    InsertQuery().setSql(QStringLiteral("insert into ") + table + QStringLiteral(" (NEWRESCARDDEFAULTNO, ")
                         + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (1, ")
                         + values.join(QStringLiteral(", ")) + u')');
    DeleteQuery().setSql(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + TheRow);
}

void TdmNewRescardDefaultServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                        UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    auto run = [this](ServerQuery &query) {
        LogQueryStart(query);
        LogQueryParams(query);
        query.execute(GetDatabaseDM());
        return query.rowsAffected();
    };
    // An edited row carries only what changed: the rest keeps its loaded value.
    auto bindRow = [&deltaDS](ServerQuery &query) {
        // Parameters are named after their columns, so each one finds its delta field by name; the
        // delta must hold every non-key column.
        Params &params = query.params();
        for (int i = 0; i < params.count(); ++i) {
            Param &param = params.at(i);
            ParameterBinder::bindField(deltaDS.fieldByName(param.name()), param, fvtDeltaValue);
        }
    };

    if (updateKind == UpdateKind::Delete) {
        // Unlike an edit, deleting a row that is not there is an error.
        if (run(DeleteQuery()) != 1)
            throw Exception(rowMessage("Error Deleting record"));
        return;
    }
    // Inserts and edits both try the update first. On an empty table it touches 0 rows and the
    // insert below adds row 1; the next save touches 1 row and returns early, so a client's
    // "insert" never collides with the existing key.
    bindRow(UpdateQuery());
    const qint64 updated = run(UpdateQuery());
    if (updated > 1)
        throw Exception(rowMessage("Error Updating record"));
    if (updated == 1)
        return;
    bindRow(InsertQuery());
    if (run(InsertQuery()) != 1)
        throw Exception(rowMessage("Error Inserting record"));
}

// The more-field module must follow a session change, or the two deltas would no longer share a
// transaction. If it does not exist yet, moreFields() gives it the session on creation.
void TdmNewRescardDefaultServer::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    LookupProviderServer::SetDatabaseDM(value);
    if (m_moreFields)
        m_moreFields->SetDatabaseDM(value);
}

TdmNewResCardMoreFieldDefaultServer &TdmNewRescardDefaultServer::moreFields()
{
    if (!m_moreFields) {
        m_moreFields = std::make_unique<TdmNewResCardMoreFieldDefaultServer>();
        m_moreFields->SetDatabaseDM(&GetDatabaseDM());
    }
    return *m_moreFields;
}

void TdmNewRescardDefaultServer::ApplyNewRescardDefaults(DataSet &settingsDelta, DataSet &moreFieldDelta)
{
    ApplyDeltasTogether(*this, QStringLiteral("ApplyNewRescardDefaults"),
                        {{this, &settingsDelta}, {&moreFields(), &moreFieldDelta}});
}
