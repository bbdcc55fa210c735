#pragma once

#include "features/reference/client/lookupproviderclient.h"

/// The PNR builder's terminal settings per reservation system (TdmPNRSettingsServer); no lists of its own.
class TdmPNRSettingsClient : public LookupProviderClient
{
public:
    explicit TdmPNRSettingsClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmPNRSettingsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
