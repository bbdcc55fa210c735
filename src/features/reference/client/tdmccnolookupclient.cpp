/*
 * Ties the card-prefix look-up to its table and its in-process server module, while the look-up
 * itself reads no dataset and passes on whatever CardTypeList holds at the moment of the call.
 */
#include "features/reference/client/tdmccnolookupclient.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmccnolookupserver.h"

TdmCCNOLookupClient::TdmCCNOLookupClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::CCNOLookup)
{
}

TdmCCNOLookupClient::~TdmCCNOLookupClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmCCNOLookupClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmCCNOLookupServer>();
}

std::optional<CardTypePrefixes> TdmCCNOLookupClient::CCCodeLookupList()
{
    return CardTypeList();
}
