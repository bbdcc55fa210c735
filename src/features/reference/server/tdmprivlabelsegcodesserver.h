#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The partner segmentation codes of one edition (request parameter
 * PRIVLABELNO, the stored edition number), in segment number order. The rows
 * come with the database and serve every agency; the module only reads them,
 * so an apply writes nothing.
 */
class TdmPrivLabelSegCodesServer : public SettingsProviderServer
{
public:
    QString ClassName() const override { return QStringLiteral("TdmPrivLabelSegCodesServer"); }

protected:
    void CreateQueryParams(Params &params) override;
    void AfterCreateHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmPrivLabelSegCodesServerRemoteClass{{
    .serverModule = "TdmPrivLabelSegCodesServer",
    .clientModule = "TdmPrivLabelSegCodesClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
