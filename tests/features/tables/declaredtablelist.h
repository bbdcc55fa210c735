#pragma once

#include "features/accounting/server/accountingtables.h"
#include "features/activities/server/activitiestables.h"
#include "features/inventory/server/inventorytables.h"
#include "features/pnrimport/server/pnrimporttables.h"
#include "features/profiles/server/profilestables.h"
#include "features/query/server/querytables.h"
#include "features/reference/server/referencetables.h"
#include "features/rescards/server/rescardstables.h"
#include "features/security/server/securitytables.h"
#include "features/settings/server/settingstables.h"

#include <vector>

/// Every table the features declare, read-only ones included.
inline std::vector<const TableDecl *> declaredTables()
{
    std::vector<const TableDecl *> tables;
    for (std::span<const TableDecl *const> feature :
         {AccountingTables::All, ActivitiesTables::All, InventoryTables::All, PnrImportTables::All, ProfilesTables::All,
          QueryTables::All, ReferenceTables::All, RescardsTables::All, SecurityTables::All, SettingsTables::All,
          ReferenceTables::ReadOnly, RescardsTables::ReadOnly, SettingsTables::ReadOnly})
        tables.insert(tables.end(), feature.begin(), feature.end());
    return tables;
}
