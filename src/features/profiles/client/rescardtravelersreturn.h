#pragma once

#include "util/registeredservice.h"

#include <QtGlobal>

/**
 * The res card travelers window that a profile window was opened for: the
 * traveler editor of that profile tells it when it closes. The res card
 * travelers window installs it; while none is installed nothing more happens.
 */
class RescardTravelersReturn : public RegisteredService<RescardTravelersReturn>
{
public:
    virtual ~RescardTravelersReturn() = default;
    /// The travelers window of res card `rescardNo` comes forward, and refreshes when the profile was applied.
    virtual void ReturnToRescardTravelers(qint64 rescardNo, bool applied) = 0;
};
