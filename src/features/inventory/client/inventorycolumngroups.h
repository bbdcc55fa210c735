#pragma once

/**
 * The column catalogue groups of the inventory tables: the inventory record, its
 * destinations, details, detail counts and marketing, by the names column lists add them with.
 */
namespace InventoryColumnGroups {

inline constexpr char Inventory[] = "INVENTORY";
inline constexpr char InventoryDestination[] = "INVENTORYDESTINATION";
inline constexpr char InventoryDetail[] = "INVENTORYDETAIL";
inline constexpr char InventoryInstance[] = "INVENTORYINSTANCE";
inline constexpr char InventoryMarketing[] = "INVENTORYMARKETING";

/// Registers the groups above and the captions of their tables with the column catalogue (ColumnGroups).
void Register();

} // namespace InventoryColumnGroups
