#pragma once

#include "features/dashboard/server/dashtableserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The dashboard settings of the session's agency (DASHSETTINGS): the agency
 * bulletin as HTML text and the moment it was last saved, stamped by the
 * server. The dashboard uses the first row read.
 */
class TdmDashSettingsServer : public DashTableServer
{
public:
    TdmDashSettingsServer();
    ~TdmDashSettingsServer() override;

    QString ClassName() const override { return QStringLiteral("TdmDashSettingsServer"); }
    QString GetTableName() const override { return QStringLiteral("DASHSETTINGS"); }

protected:
    void AfterCreateHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmDashSettingsServerRemoteClass{{
    .serverModule = "TdmDashSettingsServer",
    .clientModule = "TdmDashSettingsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
