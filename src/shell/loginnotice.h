#pragma once

#include <functional>

/**
 * Runs `show` (a message box of the login) where the user can see and answer it: the splash
 * that covers the screen from the login's OK goes first (`hideSplash`; the next OK shows it
 * again) and the wait cursors of the login rest while the box is open.
 */
void ShowAboveLogin(const std::function<void()> &hideSplash, const std::function<void()> &show);
