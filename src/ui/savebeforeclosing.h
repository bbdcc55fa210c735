#pragma once

#include <functional>

class QWidget;

namespace SaveBeforeClosing {

/**
 * Asks "Save changes before closing?" (Yes, No, Cancel) over `window`. Yes runs `save`, whose
 * failure is shown and keeps the window open; No answers `discard` (true when empty); Cancel keeps
 * the window. Answers whether the window may close.
 */
bool Ask(QWidget *window, const std::function<bool()> &save, const std::function<bool()> &discard = {});

} // namespace SaveBeforeClosing
