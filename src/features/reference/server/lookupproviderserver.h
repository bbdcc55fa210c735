#pragma once

#include "server/tdmbasedsupdateprovider.h"

#include <QString>
#include <QStringList>

/**
 * Base of the provider-style server modules of reference tables (air meals,
 * rail, home hosts, regions, cards, ...): one table read by one statement
 * and written row by row. The module declares no result shape: clients get
 * the columns of the main query.
 *
 * A concrete module describes its table once (LookupTable, given to the
 * constructor); on creation the base writes the statements from it:
 * - main: "select <selectList> from <table> <alias> <joins> where ... order by ...";
 * - insert: every column, key included, as a parameter of the same name;
 * - update: every non-key column as COLUMN=:COLUMN, by the key;
 * - delete: by the key.
 * A read-only table gets the main statement only.
 *
 * Applying: only rows of the main dataset are written (nested rows are the
 * business of the module that declares them). An inserted row whose key is
 * not positive gets the next generator value, written into the delta so it
 * travels back. Each statement must touch exactly one row, else the row
 * fails with "Error Inserting record", "Error Updating record" or "Error
 * Deleting record" and the whole apply is rolled back; a read-only table
 * fails the same way, since it writes nothing.
 *
 * Tables without an agency column serve every agency of the database; with
 * `byAgency` every statement is restricted to, and inserts write, the
 * session's agency.
 */
class LookupProviderServer : public TdmBaseDSUpdateProvider
{
public:
    struct LookupTable
    {
        QString tableName{};
        QString keyField{};
        /// The key's generator; empty when the client gives the keys.
        QString generatorName{};
        /// Every column written, key included.
        QStringList columns{};
        /// The main query's select list when it is more than `columns` (joined columns).
        QString selectList{};
        QString alias{};
        /// Text after the table in the main query ("left join ... on ...").
        QString joins{};
        QString where{};
        QString orderBy{};
        bool readOnly = false;
        bool byAgency = false;
    };

    /// Raises when a table, key or column name is not a plain identifier.
    explicit LookupProviderServer(LookupTable table);
    ~LookupProviderServer() override;

    const LookupTable &Table() const { return m_table; }

    QString GetTableName() const override { return m_table.tableName; }
    QString GetPrimaryKeyFields() const override { return m_table.keyField; }
    QString GetGeneratorName() const override { return m_table.generatorName; }

protected:
    void AfterCreateHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

    /// Writes the text of the module's statements from its table.
    virtual void DSServerModuleCreate();

private:
    void executeOneRow(ServerQuery &query, UpdateKind kind);

    LookupTable m_table;
};
