#include "features/xmlimport/server/importstatementset.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/xmlimport/server/importtables.h"

ImportStatementSet::ImportStatementSet(TdmXml &xml, ImportStatement::Kind kind, int tableCount)
    : m_xml(xml)
    , m_kind(kind)
    , m_statements(std::size_t(tableCount))
{
}

ImportStatementSet::~ImportStatementSet() = default;

void ImportStatementSet::SetWithKSPlusFields(bool value)
{
    if (value != m_options.withKSPlusFields) {
        for (auto &statement : m_statements)
            statement.reset();
    }
    m_options.withKSPlusFields = value;
}

ImportStatement *ImportStatementSet::cached(int index, const ImportStatementSpec *spec)
{
    std::unique_ptr<ImportStatement> &slot = m_statements[std::size_t(index)];
    if (!slot && spec)
        slot = std::make_unique<ImportStatement>(m_xml, *spec, m_kind, m_options);
    return slot.get();
}

void ImportStatementSet::resetProfile(ImportStatement &statement)
{
    statement.reset({{ImportTables::sqlName(ProfilesTables::ProfileCols::PreferredVendor), QStringLiteral("N")}});
}
