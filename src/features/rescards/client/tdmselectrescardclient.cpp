#include "features/rescards/client/tdmselectrescardclient.h"

#include "features/rescards/server/tdmselectrescardserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectRescardClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectRescardServer>();
}
