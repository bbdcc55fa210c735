#pragma once

#include "features/settings/client/tresinvsettings.h"
#include "util/registeredservice.h"

#include <QtGlobal>

class QWidget;

/**
 * The trip proposal of a res card as a document ("Client Quote Invoice Style"), for the res
 * card's Proposal command. The report windows install it at login; while none is installed
 * the command says that the trip proposal is not available.
 */
class TripProposalDocument : public RegisteredService<TripProposalDocument>
{
public:
    virtual ~TripProposalDocument() = default;
    /// Builds and shows the proposal of res card `rescardNo` with `settings` over `window`.
    virtual void ShowTripProposal(QWidget *window, qint64 rescardNo, const TResInvSettings &settings) = 0;
};
