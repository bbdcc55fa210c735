#pragma once

#include "util/registeredservice.h"

#include <QString>

class QWidget;
class TdmRescardClient;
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
        /// The importer names each reservation's own travelers; otherwise every res card traveler goes on each.
        bool NamesReservationTravelers = false;
        /// The agent tied the imported travelers to the res card's (the agency asks for it).
        bool TravelersMatched = false;
    };

    virtual ~RescardPnrServices() = default;

    /**
     * The PNR import dialog, modal over `owner`, for the res card `card` holds
     * (its travelers are matched against); on OK `pnr` holds the booking read,
     * for the res card's booking service to land.
     */
    virtual Import ImportPnr(QWidget *owner, TdmRescardClient &card, TPnrRescard &pnr) = 0;
    /// The PNR builder dialog, modal over `owner`, for the res card's profile (and invoice `invoiceNo`, -1 for none).
    virtual void MergeToPnr(QWidget *owner, qint64 profileNo, const QString &profileType, qint64 invoiceNo) = 0;
    /// False while the PNR builder is not there: Merge To PNR then stays disabled.
    virtual bool OffersMergeToPnr() const { return true; }
};
