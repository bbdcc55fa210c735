#pragma once

#include "features/xmlimport/server/importstatement.h"

#include <QString>

#include <memory>
#include <vector>

class TdmXml;

/**
 * The statements of one kind the import writes with, one a table, each built
 * on its first use under the database's options. Changing WithKSPlusFields
 * drops every statement built, so that the next use builds it with the other
 * columns; the versions only count for statements built after they are set.
 */
class ImportStatementSet
{
public:
    ~ImportStatementSet();
    ImportStatementSet(const ImportStatementSet &) = delete;
    ImportStatementSet &operator=(const ImportStatementSet &) = delete;

    bool WithKSPlusFields() const { return m_options.withKSPlusFields; }
    void SetWithKSPlusFields(bool value);
    const QString &TableVersion() const { return m_options.tableVersion; }
    void SetTableVersion(const QString &value) { m_options.tableVersion = value; }
    const QString &KSPTableVersion() const { return m_options.kspTableVersion; }
    void SetKSPTableVersion(const QString &value) { m_options.kspTableVersion = value; }

protected:
    ImportStatementSet(TdmXml &xml, ImportStatement::Kind kind, int tableCount);

    /// The statement of table `index`, built from `layout` when it is not yet; nullptr without a layout.
    ImportStatement *cached(int index, const ImportStatementLayout *layout);
    /// Resets `statement` with a profile's defaults: PREFERREDVENDOR 'N'.
    static void resetProfile(ImportStatement &statement);

private:
    TdmXml &m_xml;
    ImportStatement::Kind m_kind;
    ImportOptions m_options;
    std::vector<std::unique_ptr<ImportStatement>> m_statements;
};
