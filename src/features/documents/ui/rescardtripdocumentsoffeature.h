#pragma once

#include "features/rescards/client/rescardtripdocuments.h"

class TKSCache;

/**
 * The res card's trip documents as the documents feature makes them: the print dialogs over
 * the res card's remark rows, and the reservation-order document written into a temporary file
 * that the document editor opens with the document's header and footer designs.
 */
class RescardTripDocumentsOfFeature final : public RescardTripDocuments
{
public:
    QString ChooseItineraryFormat(const TripDocumentSource &source, TResInvSettings &settings) override;
    QString ChooseProposalFormat(const TripDocumentSource &source, TResInvSettings &settings) override;
    bool ChooseStatementOptions(const TripDocumentSource &source, TResInvSettings &settings) override;
    void ShowReservationOrderDocument(const TripDocumentSource &source, const QString &format,
                                      const TResInvSettings &settings) override;
};
