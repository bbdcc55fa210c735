#include "features/xmlimport/server/tdminserts.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/xmlimport/server/importstatementspecs.h"
#include "features/xmlimport/server/importtables.h"

TdmInserts::TdmInserts(TdmXml &xml) : m_xml(xml) {}

TdmInserts::~TdmInserts() = default;

void TdmInserts::SetWithKSPlusFields(bool value)
{
    if (value != m_options.withKSPlusFields) {
        for (auto &statement : m_statements)
            statement.reset();
    }
    m_options.withKSPlusFields = value;
}

ImportStatement *TdmInserts::statement(Table table)
{
    std::unique_ptr<ImportStatement> &slot = m_statements[std::size_t(table)];
    if (!slot) {
        const ImportStatementSpec *spec = ImportStatementSpecs::insert(table);
        if (!spec)
            return nullptr;
        slot = std::make_unique<ImportStatement>(m_xml, *spec, ImportStatement::Kind::Insert, m_options);
    }
    return slot.get();
}

void TdmInserts::PrepareSqls()
{
    for (int table = 0; table < TableCount; ++table)
        statement(Table(table));
}

void TdmInserts::reset(Table table)
{
    ImportStatement *insert = statement(table);
    if (!insert)
        return;
    if (table == Table::Profile)
        insert->reset({{ImportTables::sqlName(ProfilesTables::ProfileCols::PreferredVendor), QStringLiteral("N")}});
    else
        insert->reset();
}
