/*
 * Builds and caches the statements of one import kind by table index, so a table that is never
 * written costs nothing.
 */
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
    // Setting the same value again keeps the statements. A real change destroys them, so a pointer
    // obtained from cached() must not be held across this call.
    if (value != m_options.withKSPlusFields) {
        for (auto &statement : m_statements)
            statement.reset();
    }
    m_options.withKSPlusFields = value;
}

ImportStatement *ImportStatementSet::cached(int index, const ImportStatementLayout *layout)
{
    std::unique_ptr<ImportStatement> &slot = m_statements[std::size_t(index)];
    // Without a layout an empty slot stays empty and nullptr is returned, while a filled slot
    // ignores the layout.
    if (!slot && layout)
        slot = std::make_unique<ImportStatement>(m_xml, *layout, m_kind, m_options);
    return slot.get();
}

void ImportStatementSet::resetProfile(ImportStatement &statement)
{
    statement.reset({{ImportTables::sqlName(ProfilesTables::ProfileCols::PreferredVendor), QStringLiteral("N")}});
}
