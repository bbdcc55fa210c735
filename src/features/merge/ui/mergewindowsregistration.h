#pragma once

#include <functional>

class TKSCache;

/// Registers the windows and menu commands of mail merge, merge fields, e-mail and e-mail signatures with
/// the main window; `syncCopy` tells whether the login's database is a synchronised copy.
void RegisterMergeWindows(std::function<bool(TKSCache &cache)> syncCopy = {});
