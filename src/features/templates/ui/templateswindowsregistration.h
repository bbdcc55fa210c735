#pragma once

#include <functional>

class TKSCache;

/// Registers the windows and menu commands of page sections as data, the section designer and document
/// templates with the main window; `syncCopy` tells whether the login's database is a synchronised copy.
void RegisterTemplatesWindows(std::function<bool(TKSCache &cache)> syncCopy = {});
