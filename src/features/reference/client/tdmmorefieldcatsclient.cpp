/*
 * Specialises the shared category client for profile more fields by supplying its two tables, its
 * list object and factories for the item module and the category objects. The base decides when
 * the factories run and does the loading and grouping.
 */
#include "features/reference/client/tdmmorefieldcatsclient.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmmorefieldcatsserver.h"

TdmMoreFieldCatsClient::TdmMoreFieldCatsClient(TDMAppServerClient *ParamDMAppServerClient)
    : MoreFieldCatsClient(ParamDMAppServerClient, ReferenceTables::MoreFieldCat, ReferenceTables::MoreFieldItem,
                          std::make_unique<TMoreFieldsCats>())
{
}

TdmMoreFieldCatsClient::~TdmMoreFieldCatsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmMoreFieldCatsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMoreFieldCatsServer>();
}

std::unique_ptr<LookupProviderClient> TdmMoreFieldCatsClient::makeItemsModule()
{
    // Must stay a TdmMoreFieldItemsClient: dmMoreFieldItems downcasts the result with an unchecked
    // static_cast.
    return CreateClientDM<TdmMoreFieldItemsClient>(&DMAppServerClient());
}

std::unique_ptr<TMoreFieldsCat> TdmMoreFieldCatsClient::makeCategory(const DataSet &, int, int catNo)
{
    return std::make_unique<TMoreFieldsCat>(catNo);
}
