#pragma once

#include "features/dashboard/server/dashtableserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's list of dashboard reports (DASHREPORTS): each row a report
 * file the dashboard offers, with its description, the path of the file and
 * the default mark, listed in no particular order.
 */
class TdmDashReportsServer : public DashTableServer
{
public:
    TdmDashReportsServer();
    ~TdmDashReportsServer() override;

    QString ClassName() const override { return QStringLiteral("TdmDashReportsServer"); }
    QString GetTableName() const override { return QStringLiteral("DASHREPORTS"); }

protected:
    void AfterCreateHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmDashReportsServerRemoteClass{{
    .serverModule = "TdmDashReportsServer",
    .clientModule = "TdmDashReportsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
