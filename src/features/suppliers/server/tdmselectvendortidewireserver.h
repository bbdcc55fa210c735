#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsprovider.h"

/**
 * A vendor's links to supplier-connection providers (VENDORTIDEWIRE) with
 * each provider's name and address, by provider name; read only. Request
 * parameters PROFILENO (the vendor), TIDEWIRENO (null or below 0: every
 * provider) and ISACTIVE (the providers' active flag; null reads 'Y', an
 * empty text every provider). Only the session's agency's links are read.
 */
class TdmSelectVendorTidewireServer : public TdmBaseDSProvider
{
public:
    TdmSelectVendorTidewireServer();

    QString ClassName() const override { return QStringLiteral("TdmSelectVendorTidewireServer"); }

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectVendorTidewireServerRemoteClass{{
    .serverModule = "TdmSelectVendorTidewireServer",
    .clientModule = "TdmSelectVendorTidewireClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
