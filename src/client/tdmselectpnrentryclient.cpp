#include "client/tdmselectpnrentryclient.h"

#include "server/tselectpnrentryserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectPNREntryClient::CreateLocalAppServer() const
{
    return std::make_unique<TSelectPNREntryServer>();
}
