#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the agency's "Service Fee" (RescardServiceFee1) and "Home Page URL" (HomePageURL1) dialogs for the
 * main menu. `syncCopy` tells whether the session's database is a synchronised copy (the settings are then only
 * shown); `editionNo` gives the database's stored edition number, whose home page the second one edits.
 */
void RegisterServiceFeeWindows(std::function<bool(TKSCache &cache)> syncCopy, std::function<int()> editionNo);
