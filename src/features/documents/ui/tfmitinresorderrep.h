#pragma once

#include "features/documents/ui/tfmbaseitinrep.h"

#include "data/currency.h"

/**
 * A res card's itinerary ("Itinerary No Pricing") or client quote ("Client Quote") with the
 * reservations in the res card's own order: a heading for each run of reservations of one travel
 * category (the vendor's name for each reservation of a client quote), each reservation's block
 * and its providers, the cruise and tour itineraries, and for a client quote the service fees,
 * never printed one by one, totalled per currency at the end.
 */
class TfmItinResOrderRep final : public TfmBaseItinRep
{
    Q_OBJECT

public:
    explicit TfmItinResOrderRep(QWidget *parent = nullptr);

protected:
    void PrintBody(ReportCanvas &report) override;

private:
    bool isClientQuote() const;
    void rsItineraryBodyHeader(ReportCanvas &report);
    void rsItineraryRowPrint(ReportCanvas &report);
    /// Moves to the next reservation; false after the last.
    bool rsItineraryGroupAfter(ReportCanvas &report);
    void addServiceFee();
    /// The fee of the current reservation in its vendor's currency: (base + tax) times the charged quantity.
    Currency GetVendorFeeAmount();
    void runProviders(ReportCanvas &report);
    void PrintProviderHeader(ReportCanvas &report);
    void printProviderRow(ReportCanvas &report);
    void printFeeTotals(ReportCanvas &report);

    int LastResType = 0;
    qint64 LastReservationNo = 0;
    bool PrintItin = false;
};
