#pragma once

#include "features/profiles/client/profilesclientregistration.h"

/// The profile feature's client entries, registered once per test process whichever suite runs first.
inline void RegisterProfilesClientOnce()
{
    static const bool registered = [] {
        RegisterProfilesClient();
        return true;
    }();
    (void)registered;
}
