#pragma once

#include "server/tdmbasedsprovider.h"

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
