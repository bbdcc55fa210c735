/*
 * Names the item table and makes the in-process server for it; loading and adding rows are left to
 * the base class's Load and InsertRow.
 */
#include "features/reference/client/tdmrescardmorefielditemsclient.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrescardmorefielditemsserver.h"

TdmRescardMoreFieldItemsClient::TdmRescardMoreFieldItemsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::RescardMoreFieldItem)
{
}

TdmRescardMoreFieldItemsClient::~TdmRescardMoreFieldItemsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmRescardMoreFieldItemsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardMoreFieldItemsServer>();
}
