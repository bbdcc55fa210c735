#include "features/settings/client/tdmlumrpubclient.h"

#include "features/settings/server/tdmlumrpubserver.h"

TdmLumrPubClient::TdmLumrPubClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmLumrPubClient::~TdmLumrPubClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmLumrPubClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmLumrPubServer>();
}
