#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The profile-level PNR entries (those of no traveler) of one profile of the
 * session's agency, request parameter "PROFILENO", ordered by reservation
 * system and entry number.
 */
class TSelectPNREntryServer : public TdmBaseDSProvider
{
protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TSelectPNREntryServerRemoteClass{{
    .serverModule = "TSelectPNREntryServer",
    .clientModule = "TdmSelectPNREntryClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
