/*
 * Supplies the in-process TSelectPNREntryServer; preparing and running the query stay with the
 * base class.
 */
#include "features/profiles/client/tdmselectpnrentryclient.h"

#include "features/profiles/server/tselectpnrentryserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectPNREntryClient::CreateLocalAppServer() const
{
    return std::make_unique<TSelectPNREntryServer>();
}
