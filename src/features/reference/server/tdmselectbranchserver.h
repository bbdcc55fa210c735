#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's branches as the pick lists read them: the branch columns the
 * screens show and LinkedRecordsExist, 1 when a profile, invoice, res card or
 * payment of the agency names the branch (null otherwise: the branch may be
 * deleted). Read-only: the base's apply writes nothing, and the branch
 * record module owns the branches.
 *
 * Request parameters, each a condition only when given: BRANCHNO, PROFILENO
 * (the branch of that profile), BRANCHID and PSEUDOCITY. LINKEDRECORDS false
 * leaves LinkedRecordsExist out of the rows (null or true: it is there).
 * Rows come in no particular order; the client orders them.
 */
class TdmSelectBranchServer : public SettingsProviderServer
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectBranchServer"); }

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectBranchServerRemoteClass{{
    .serverModule = "TdmSelectBranchServer",
    .clientModule = "TdmSelectBranchClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
