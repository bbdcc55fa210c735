#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsprovider.h"

/**
 * Two read-only look-ups of inventory records of the session's agency.
 * Request parameters GROUPS (text), VENDOR_LINKNO and GROUPID. With GROUPS
 * null: the INVENTORYNO of the records of that vendor whose group ID equals
 * GROUPID regardless of case (the group-contract import's duplicate check).
 * Otherwise: GROUPID and MARKETINGVALUE of the records linked to inventory
 * group GROUPS that carry a group ID. Every value is bound.
 */
class TdmSelectInventoryServer : public TdmBaseDSProvider
{
public:
    TdmSelectInventoryServer();

    QString ClassName() const override { return QStringLiteral("TdmSelectInventoryServer"); }

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectInventoryServerRemoteClass{{
    .serverModule = "TdmSelectInventoryServer",
    .clientModule = "TdmSelectInventoryClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
