#include "features/xmlimport/server/tdmupdates.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/xmlimport/server/importstatementlayouts.h"

TdmUpdates::TdmUpdates(TdmXml &xml) : ImportStatementSet(xml, ImportStatement::Kind::Update, TableCount) {}

ImportStatement *TdmUpdates::statement(Table table)
{
    // ADDRINSTANCE has a statement, but nothing the import updates in it: it gets no text.
    static constexpr ImportStatementLayout addrInstance{&ProfilesTables::AddrInstance, {}, {}};
    return cached(int(table), table == Table::AddrInstance ? &addrInstance : ImportStatementLayouts::update(table));
}

void TdmUpdates::ResetProfile()
{
    resetProfile(*statement(Table::Profile));
}
