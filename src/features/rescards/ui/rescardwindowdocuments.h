#pragma once

#include "features/rescards/ui/tfmrescard.h"

struct TripDocumentSource;

/**
 * The documents a res card window prints or starts: a new invoice, the
 * itinerary, the trip statement and the trip proposal, with the checks they
 * run first (the insurance rule among them) and the report defaults.
 */
class RescardWindowDocuments final
{
public:
    explicit RescardWindowDocuments(TfmRescard &window) : m_w(window) {}

    /// Fills `settings` with the print defaults of document kind `setupInd` for the res card's branch, agent and profile.
    void GetReportDefaults(int setupInd, TResInvSettings &settings);
    void addInsuranceReservation(qint64 vendorNo);
    /// The Itinerary, Trip Statement and Trip Proposal commands: their checks, then the document.
    void bPrintItinClick();
    void bTripStmntClick();
    /// The Invoice command: the res card's checks, then the invoice window (when one is registered).
    void btnNewInvoiceClick();
    void btnTripProposalClick();
    /// The checks every document command starts with; false (the user told) when one refuses.
    bool checkBeforeDocument(TfmRescard::DocumentKind kind);
    bool hasInsurance();
    /// The insurance rule in invoice or itinerary mode; false when the command stops.
    bool insuranceRule(bool invoiceMode);

private:
    /// The res card as the trip documents read it.
    TripDocumentSource documentSource();
    /// A document was attached: the attachments show and the res card counts as changed.
    void documentAttached();

    TfmRescard &m_w;
};
