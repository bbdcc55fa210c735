/*
 * Answers true for every query buffer without looking at it.
 */
#include "features/inventory/server/tdminventorypullmanagerserver.h"

bool TdmInventoryPullManagerServer::UsesClientDataSet(TManagerQueryBuffer &buffer)
{
    Q_UNUSED(buffer);
    return true;
}
