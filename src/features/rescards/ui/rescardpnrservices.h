#pragma once

#include "util/registeredservice.h"

#include <QString>

class TfmRescard;
struct TPnrRescard;

/**
 * What the res card window needs of the PNR features: the PNR import dialog
 * that reads a booking of a reservation system into the res card model, and
 * the PNR builder (Merge to PNR). The PNR features register one; without it
 * the PNR commands of the Reservations tab stay disabled.
 */
class RescardPnrServices : public RegisteredService<RescardPnrServices>
{
public:
    /// What the PNR import dialog answered.
    struct Import
    {
        bool Accepted = false;
        /// The reservation system the booking came from ("Sabre", "Apollo/Galileo", ...).
        QString ReservationSystem;
    };

    virtual ~RescardPnrServices() = default;

    /// The PNR import dialog, modal, for the res card of `form`; on OK `pnr` holds the booking read.
    virtual Import ImportPnr(TfmRescard &form, TPnrRescard &pnr) = 0;
    /// The PNR builder dialog, modal, for the profile of the res card (and invoice `invoiceNo`, -1 for none).
    virtual void MergeToPnr(TfmRescard &form, qint64 profileNo, const QString &profileType, qint64 invoiceNo) = 0;
    /// False while the PNR builder is not there: Merge To PNR then stays disabled.
    virtual bool OffersMergeToPnr() const { return true; }
};
