#pragma once

#include "features/rescards/client/rescardpnrservices.h"

class TDMAppServerClient;
class TKSCache;

/**
 * The PNR import of the res card's Reservations tab: "PNR Import" opens the
 * import dialog with the login's cache. Merge to PNR opens the PNR builder's
 * dialogs that its feature registered (the profile's, or a res card invoice's);
 * without them it is not offered.
 */
class PnrImportRescardServices final : public RescardPnrServices
{
public:
    explicit PnrImportRescardServices(TKSCache &cache) : m_cache(cache) {}

    Import ImportPnr(QWidget *owner, TdmRescardClient &card, TPnrRescard &pnr) override;
    void MergeToPnr(QWidget *owner, qint64 profileNo, const QString &profileType, qint64 invoiceNo) override;
    bool OffersMergeToPnr() const override;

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
