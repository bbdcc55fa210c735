#pragma once

/// Makes the traveler search and the traveler windows the TravelerWindows of other features' screens.
void RegisterTravelerWindows();
void UnregisterTravelerWindows();
