#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The session's agency's groups as the pick lists read them: every group of
 * the types 1 to 6, 8 and 9 (invoice-payment groups, type 7, are never
 * listed) by name. Groups are added with keys from GROUPNO_GEN and deleted;
 * editing one raises "GROUPS Update Not Allowed.". Reads and writes reach the
 * session's agency only. TdmServerGroup serves the same table with the
 * member rows of branch, bank and ledger groups.
 */
class TdmGroupsServer : public LookupProviderServer
{
public:
    TdmGroupsServer();

    QString ClassName() const override { return QStringLiteral("TdmGroupsServer"); }

protected:
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmGroupsServerRemoteClass{{
    .serverModule = "TdmGroupsServer",
    .clientModule = "TdmGroupsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
