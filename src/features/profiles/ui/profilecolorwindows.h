#pragma once

/// The main menu's "Profile Colors": the profile colour list over the cached lookup items.
void RegisterProfileColorWindows();
void UnregisterProfileColorWindows();
