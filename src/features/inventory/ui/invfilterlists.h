#pragma once

#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfrl2invfilter.h"

/// The lists the inventory filter tabs offer, from what the inventory windows take from the program.
InvFilterLists InventoryFilterListsOf(const InventoryFormContext &context);
