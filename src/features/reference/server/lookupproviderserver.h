#pragma once

#include "data/tabledeclaration.h"
#include "server/tdmbasedsupdateprovider.h"

#include <QString>
#include <QStringList>

/**
 * Base of the provider-style server modules of reference tables (air meals,
 * rail, home hosts, regions, cards, ...): one declared table read by one
 * statement and written row by row. The module declares no result shape:
 * clients get the columns of the main query.
 *
 * A concrete module names its table's declaration and says how it is read
 * (LookupTable, given to the constructor); on creation the base writes the
 * statements:
 * - main: "select <selectList> from <table> <alias> <joins> where ... order by ...",
 *   the select list being every declared column but the agency's unless given;
 * - insert, update and delete: the declaration's (every column, by the key).
 * A read-only table gets the main statement only.
 *
 * Applying: only rows of the main dataset are written (nested rows are the
 * business of the module that declares them). An inserted row whose key is
 * not positive gets the next value of the key's generator, written into the
 * delta so it travels back. Each statement must touch exactly one row, else
 * the row fails with "Error Inserting record", "Error Updating record" or
 * "Error Deleting record" and the whole apply is rolled back; a read-only
 * table fails the same way, since it writes nothing.
 *
 * Only an administrator saves or deletes (WriteRights::requireSettings),
 * unless the table is every login's own (its rows kept per login).
 *
 * Tables without an agency column serve every agency of the database; with
 * one, every statement is restricted to, and inserts write, the session's
 * agency.
 */
class LookupProviderServer : public TdmBaseDSUpdateProvider
{
public:
    struct LookupTable
    {
        /// The table; its one key column identifies a row.
        const TableDecl *table = nullptr;
        /// The main query's select list when it is more than the table's columns (joined columns).
        QString selectList{};
        QString alias{};
        /// Text after the table in the main query ("left join ... on ...").
        QString joins{};
        QString where{};
        QString orderBy{};
        bool readOnly = false;
        /// The rows are kept by every login for itself, not by the administrator for the agency.
        bool everyLoginWrites = false;
    };

    /// Raises when no table is given, the table has not exactly one key, or the alias is not a plain identifier.
    explicit LookupProviderServer(LookupTable table);
    ~LookupProviderServer() override;

    const LookupTable &Table() const { return m_table; }

    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;
    QString GetGeneratorName() const override;

protected:
    void AfterCreateHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

    /// Writes the text of the module's statements from its table.
    virtual void DSServerModuleCreate();

    /**
     * Runs `count`, a statement answering one number, with `value` in the
     * parameter `paramName` and the session's agency; answers its number
     * (0 without a row). The statement is closed also on failure.
     */
    qint64 CountForAgency(ServerQuery &count, const QString &paramName, qint64 value);

private:
    LookupTable m_table;
    const ColumnDecl *m_key = nullptr;
};
