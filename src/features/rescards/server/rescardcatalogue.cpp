/*
 * Registers the res card table declarations with the column catalogue, then the table aliases for
 * SQL.
 */
#include "features/rescards/server/rescardcatalogue.h"

#include "features/rescards/model/rescardstables.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/sql/tableprefix.h"

namespace {

// The aliases are all distinct, so these tables can be joined in one statement without a clash.
constexpr TablePrefix Prefixes[] = {
    {"RESCARDRESERVATION", "RV"},
    {"RESCARDPROVIDER", "RP"},
    {"RESCARD", "RC"},
    {"RESCARDDESTINATION", "RDST"},
    {"TRAVELCATEGORY", "TCAT"},
    {"TRAVELTYPE", "TTYP"},
    {"BOOKING", "B"},
    {"INVOICE", "I"},
};

} // namespace

void RegisterRescardCatalogueTables()
{
    CatalogueDeclarations::Register(RescardsTables::All);
    RegisterTablePrefixes(Prefixes);
}
