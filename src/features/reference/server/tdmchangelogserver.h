#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The change-log rows of one record (request parameters "RECNO" and
 * "TABLENAME") of the session's agency, oldest first. The rows of a res card
 * or a reservation need the res card read right. A request without both
 * parameters has no statement and fails.
 */
class TdmChangeLogServer : public TdmBaseDSProvider
{
protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmChangeLogServerRemoteClass{{
    .serverModule = "TdmChangeLogServer",
    .clientModule = "TdmChangeLogClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
