#pragma once

#include "features/reference/client/lookupproviderclient.h"

/// The travel categories with the agency's default travel types (TdmTravelCatDefaultsServer); read only.
class TdmTravelCatDefaultsClient : public LookupProviderClient
{
public:
    explicit TdmTravelCatDefaultsClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmTravelCatDefaultsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
