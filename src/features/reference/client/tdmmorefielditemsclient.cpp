/*
 * Binds the shared lookup client to the more-field item table and builds the matching server
 * module; loading and key assignment for new rows are inherited.
 */
#include "features/reference/client/tdmmorefielditemsclient.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmmorefielditemsserver.h"

TdmMoreFieldItemsClient::TdmMoreFieldItemsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::MoreFieldItem)
{
}

TdmMoreFieldItemsClient::~TdmMoreFieldItemsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmMoreFieldItemsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMoreFieldItemsServer>();
}
