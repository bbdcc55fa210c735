#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The payments already recorded against the bookings of one res card
 * (request parameter "RESCARD_LINKNO"): the payment details of its bookings
 * submitted to A or S, not voided for the client, paid by a leisure or
 * corporate client, with the booking's foreign currency, conversion rate and
 * converted total fare. A request without a res card has no statement and
 * fails.
 */
class TdmSelectPaymentServer : public TdmBaseDSProvider
{
protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectPaymentServerRemoteClass{{
    .serverModule = "TdmSelectPaymentServer",
    .clientModule = "TdmSelectPaymentClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
