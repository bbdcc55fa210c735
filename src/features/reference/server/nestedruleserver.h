#pragma once

#include "data/columnname.h"
#include "data/tabledeclaration.h"
#include "server/settingsproviderserver.h"

#include <vector>

/**
 * Base of the rule modules whose rows carry nested detail rows (the profile
 * rules with their marketing and more-field rules, the res card more-field
 * rules with their travel categories). The tables serve every agency of the
 * database: no statement names an agency.
 *
 * A data request returns every row of the main table, by key, each with one
 * nested dataset per detail table holding the detail rows that link to it.
 *
 * Applying: a main row is written before its nested rows; an inserted main
 * row whose key is not positive takes the next value of its generator, and
 * every inserted nested row whose link is not positive takes that key. A
 * nested row is written on its own table by its own key, a new one with its
 * own generator's key. Each statement must touch exactly one row, else the
 * row fails with "Error Inserting record", "Error Updating record" or "Error
 * Deleting record" and the whole apply is rolled back. A deleted main row
 * takes its detail rows with it (a deleted row's nested rows are not part of
 * the changes sent). Only an
 * administrator saves or deletes (SettingsProviderServer).
 */
class NestedRuleServer : public SettingsProviderServer
{
public:
    struct Detail
    {
        /// The nested dataset's name in the main rows.
        const char *nestedName;
        const TableDecl *table;
        /// The detail column holding the main row's key.
        ColumnName linkColumn;
    };

    NestedRuleServer(const TableDecl &main, std::vector<Detail> details);
    ~NestedRuleServer() override;

    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;
    QString GetGeneratorName() const override;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    struct Statements
    {
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
        /// Every row of the detail table linked to one main row.
        ServerQuery *removeLinked = nullptr;
    };
    void applyRow(const TableDecl &table, const Statements &statements, DataSet &delta, UpdateKind kind);

    const TableDecl &m_main;
    std::vector<Detail> m_details;
    std::vector<Statements> m_detailStatements;
};
