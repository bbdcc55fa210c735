#pragma once

#include "server/tdmbasedsqueryprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The receipt remarks (document kind 5) of one profile or of one branch,
 * read-only. The request sets "PROFILENO" (the profile's remarks that carry
 * a receipt instance, with the profile's name and the instance's kind) or
 * else "BRANCHNO" (the branch's remarks set up for receipts); with neither
 * no row is read. Agency, profile and branch are bound values.
 */
class TdmSelectItinInvRemarksServer : public TdmBaseDSQueryProvider
{
public:
    static constexpr int ReceiptKind = 5;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    QString BuildQuerySQL() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectItinInvRemarksServerRemoteClass{{
    .serverModule = "TdmSelectItinInvRemarksServer",
    .clientModule = "TdmSelectItinInvRemarksClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
