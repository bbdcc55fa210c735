/*
 * Registers the activity tables' declarations and their aliases, AC and D, with the column
 * catalogue and the SQL builders.
 */
#include "features/activities/server/activitycatalogue.h"

#include "features/activities/model/activitiestables.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/sql/tableprefix.h"

namespace {

// The profile step passes these same aliases to ActivityTabSql.
constexpr TablePrefix Prefixes[] = {
    {"ACTIVITY", "AC"},
    {"ACTDATETIME", "D"},
};

} // namespace

void RegisterActivityCatalogueTables()
{
    CatalogueDeclarations::Register(ActivitiesTables::All);
    RegisterTablePrefixes(Prefixes);
}
