#pragma once

#include "features/inventory/server/tdminventorymanagerserver.h"

/**
 * The inventory pull list: the inventory manager's queries with the pull
 * list's columns (made by the client side). Level 2, and level 3 with one
 * filter, always read into the in-memory copy (cdsLevel2, cdsLevel3), top X
 * or not, so the pick list can be sorted and walked without the database;
 * IsTopXInUse keeps its value.
 */
class TdmInventoryPullManagerServer : public TdmInventoryManagerServer
{
public:
    using TdmInventoryManagerServer::TdmInventoryManagerServer;

protected:
    bool UsesClientDataSet(TManagerQueryBuffer &buffer) override;
};
