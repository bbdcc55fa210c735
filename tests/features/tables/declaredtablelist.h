/*
 * Joins the table lists of the features into one vector, which the tests walk to compare
 * declarations with a database or with the fields of the server modules. A feature's new list has
 * to be added here to be covered by them.
 */
#pragma once

#include "features/accounting/model/accountingtables.h"
#include "features/activities/model/activitiestables.h"
#include "features/dashboard/server/dashboardtables.h"
#include "features/inventory/model/inventorytables.h"
#include "features/pnrimport/model/pnrimporttables.h"
#include "features/profiles/model/profilestables.h"
#include "features/query/model/querytables.h"
#include "features/reference/model/referencetables.h"
#include "features/reports/model/reportstables.h"
#include "features/rescards/model/rescardstables.h"
#include "features/security/model/securitytables.h"
#include "features/settings/model/settingstables.h"
#include "features/templates/model/templatestables.h"

#include <vector>

/// Every table the features declare, read-only ones included.
inline std::vector<const TableDecl *> declaredTables()
{
    // Holds pointers to the features' own declarations; table identity can therefore be tested by
    // address.
    std::vector<const TableDecl *> tables;
    // Viewing the lists as spans lets arrays of different lengths share one loop. Nothing removes
    // duplicates, so a table in both an All and a ReadOnly list would come out twice.
    for (std::span<const TableDecl *const> feature :
         {AccountingTables::All, ActivitiesTables::All, DashboardTables::All, InventoryTables::All, PnrImportTables::All, ProfilesTables::All,
          QueryTables::All, ReferenceTables::All, ReportsTables::All, RescardsTables::All, SecurityTables::All, SettingsTables::All, TemplatesTables::All,
          ReferenceTables::ReadOnly, RescardsTables::ReadOnly, SettingsTables::ReadOnly})
        tables.insert(tables.end(), feature.begin(), feature.end());
    return tables;
}
