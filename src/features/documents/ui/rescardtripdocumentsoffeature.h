#pragma once

#include "features/rescards/client/rescardtripdocuments.h"

/**
 * The res card's itineraries, client quote and trip statement as the documents feature makes them: written into a
 * temporary file that the document editor opens with the document's header and footer designs.
 */
class RescardTripDocumentsOfFeature final : public RescardTripDocuments
{
public:
    void ShowItineraryDocument(const TripDocumentSource &source, const QString &format,
                               const TResInvSettings &settings) override;
    void ShowTripStatement(const TripDocumentSource &source, const TResInvSettings &settings,
                           const TripStatementOptions &options) override;
};
