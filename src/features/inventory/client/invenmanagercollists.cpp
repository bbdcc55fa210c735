/*
 * Sets up the columns that the inventory manager and the inventory pull list start with. Both
 * InitCols first add the five inventory groups as selectable but not selected, then change single
 * columns by name. The groups have to come first, because the later steps work on columns that are
 * already in the list.
 */
#include "features/inventory/client/invenmanagercollists.h"

#include "features/inventory/client/inventorycolumngroups.h"
#include "features/query/client/managercolumnrules.h"

namespace {

void offerInventoryGroups(TKSPColList &list)
{
    list.AddGroup(InventoryColumnGroups::Inventory, cisVisibleToUserAndNotSelected);
    list.AddGroup(InventoryColumnGroups::InventoryDestination, cisVisibleToUserAndNotSelected);
    list.AddGroup(InventoryColumnGroups::InventoryMarketing, cisVisibleToUserAndNotSelected);
    list.AddGroup(InventoryColumnGroups::InventoryDetail, cisVisibleToUserAndNotSelected);
    list.AddGroup(InventoryColumnGroups::InventoryInstance, cisVisibleToUserAndNotSelected);
}

} // namespace

void TInvenManagerColList::InitCols()
{
    offerInventoryGroups(*this);
    ManagerColumnRules::AlwaysInclude(*this, {"INVENTORYNO"});
    // Unlike INVENTORYNO, the detail number is not forced into the list; it is only flagged to
    // follow its sibling columns.
    if (TColItem *detail = ColByFieldAlias(QStringLiteral("INVENTORYDETAILNO")))
        detail->IncludeIfSiblingsIncluded = true;
    ManagerColumnRules::AlwaysIncludeAs(*this, "TRAVELCATEGORY_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    ManagerColumnRules::AlwaysIncludeAs(*this, "VENDOR_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    // Its caption in the detail group is the same as that of INVENTORYNO, so leaving it in use
    // would offer Inventory Record# twice.
    ManagerColumnRules::SetState(*this, "INVENTORY_LINKNO", cisNotUsed);
    ManagerColumnRules::SetState(*this, "SERVICEPROVIDER_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    const struct
    {
        // Positions 6 and 9 are not taken: STARTDATE at 7 follows directly on SERVICEPROVIDERNAME
        // at 5.
        const char *alias;
        int position;
        int width;
    } shown[] = {{"TRAVELCATEGORY", 0, 46},    {"QUANTITY", 1, 46}, {"INVDTLUSEDCOUNT", 2, 36},
                 {"INVDTLUNUSEDCOUNT", 3, 48}, {"VENDOR", 4, 104},  {"SERVICEPROVIDERNAME", 5, 100},
                 {"STARTDATE", 7, 55},         {"ENDDATE", 8, 55},  {"DESCRIPTION", 10, 128},
                 {"INVENTORYID", 11, 61}};
    for (const auto &s : shown) {
        // An alias the list does not know is passed over without an error, so a misspelled one
        // just leaves its column unselected.
        if (TColItem *item = ColByFieldAlias(QLatin1String(s.alias))) {
            item->ColState = cisVisibleToUserAndSelected;
            item->DisplayWidth = s.width;
            item->SetSortNo(s.position);
        }
    }
}

void TInvenPullColList::InitCols()
{
    offerInventoryGroups(*this);
    // Both numbers are included here, so that a row identifies its detail and not only its
    // inventory record.
    ManagerColumnRules::AlwaysInclude(*this, {"INVENTORYNO", "INVENTORYDETAILNO"});
    ManagerColumnRules::AlwaysIncludeAs(*this, "TRAVELCATEGORY_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    ManagerColumnRules::AlwaysIncludeAs(*this, "VENDOR_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    ManagerColumnRules::Show(*this, {"TRAVELCATEGORY", "VENDOR", "SERVICEPROVIDERNAME", "SERVICEPROVIDERCODE",
                                     "INVENTORYID", "DESCRIPTION", "DURATION", "STARTDATE", "ENDDATE", "GROUPID"});
    // The inventory record and the detail both have a DESCRIPTION, so the detail's one is picked
    // by table and field.
    if (TColItem *detail = ColByTableFieldName(QStringLiteral("INVENTORYDETAIL"), QStringLiteral("DESCRIPTION")))
        detail->ColState = cisVisibleToUserAndSelected;
    ManagerColumnRules::Show(*this, {"CATEGORY",         "DECK",          "MISC",
                                     "UNITBASE",         "UNITTAX",       "UNITCOMM",
                                     "PERPERSONBASE",    "PERPERSONTAX",  "PERPERSONCOMM",
                                     "SINGLESUPPBASE",   "SINGLESUPPTAX", "SINGLESUPPCOMM",
                                     "ADULTSUPPBASE",    "ADULTSUPPTAX",  "ADULTSUPPCOMM",
                                     "CHILDSUPPBASE",    "CHILDSUPPTAX",  "CHILDSUPPCOMM",
                                     "GROUPRATECODE",    "QUANTITY",      "INVDTLUSEDCOUNT",
                                     "INVDTLUNUSEDCOUNT"});
}
