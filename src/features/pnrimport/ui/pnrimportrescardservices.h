#pragma once

#include "features/rescards/ui/rescardpnrservices.h"

class TDMAppServerClient;
class TKSCache;

/**
 * The PNR import of the res card's Reservations tab: "PNR Import" opens the
 * import dialog with the login's cache. The PNR builder comes separately, so
 * Merge To PNR is not offered by this one.
 */
class PnrImportRescardServices final : public RescardPnrServices
{
public:
    explicit PnrImportRescardServices(TKSCache &cache) : m_cache(cache) {}

    Import ImportPnr(TfmRescard &form, TPnrRescard &pnr) override;
    void MergeToPnr(TfmRescard &, qint64, const QString &, qint64) override {}
    bool OffersMergeToPnr() const override { return false; }

    /**
     * The agent sine and pool name of the first Worldspan row of the user's
     * PNR import settings, the pool name as the server deciphers it; both stay
     * as they are when the user has no such row.
     */
    static void WorldspanLogin(TDMAppServerClient &manager, qint64 userProfileNo, QString &agentSine,
                               QString &poolName);

private:
    TKSCache &m_cache;
};
