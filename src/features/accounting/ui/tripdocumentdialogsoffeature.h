#pragma once

#include "features/rescards/client/rescardtripdocuments.h"

/// The res card's trip document print dialogs over the login's branches, header/footers and groups.
class TripDocumentDialogsOfFeature final : public TripDocumentDialogs
{
public:
    QString ChooseItineraryFormat(const TripDocumentSource &source, TResInvSettings &settings) override;
    QString ChooseProposalFormat(const TripDocumentSource &source, TResInvSettings &settings) override;
    bool ChooseStatementOptions(const TripDocumentSource &source, TResInvSettings &settings,
                                TripStatementOptions &options) override;
};
