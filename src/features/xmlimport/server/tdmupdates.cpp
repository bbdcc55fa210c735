#include "features/xmlimport/server/tdmupdates.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/xmlimport/server/importstatementspecs.h"
#include "features/xmlimport/server/importtables.h"

TdmUpdates::TdmUpdates(TdmXml &xml) : m_xml(xml) {}

TdmUpdates::~TdmUpdates() = default;

void TdmUpdates::SetWithKSPlusFields(bool value)
{
    if (value != m_options.withKSPlusFields) {
        for (auto &statement : m_statements)
            statement.reset();
    }
    m_options.withKSPlusFields = value;
}

ImportStatement *TdmUpdates::statement(Table table)
{
    std::unique_ptr<ImportStatement> &slot = m_statements[std::size_t(table)];
    if (!slot) {
        // ADDRINSTANCE has a statement, but nothing the import updates in it: it gets no text.
        static constexpr ImportStatementSpec addrInstance{&ProfilesTables::AddrInstance, {}, {}};
        const ImportStatementSpec *spec =
            table == Table::AddrInstance ? &addrInstance : ImportStatementSpecs::update(table);
        if (!spec)
            return nullptr;
        slot = std::make_unique<ImportStatement>(m_xml, *spec, ImportStatement::Kind::Update, m_options);
    }
    return slot.get();
}

void TdmUpdates::ResetProfile()
{
    statement(Table::Profile)
        ->reset({{ImportTables::sqlName(ProfilesTables::ProfileCols::PreferredVendor), QStringLiteral("N")}});
}
