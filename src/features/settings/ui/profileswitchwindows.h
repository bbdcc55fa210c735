#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the agency's profile switches for the main menu's Profile
 * Defaults: "Auto-Case Converter Settings" (AutoCaseConvertSettings1) and
 * "Membership ID Fields" (ClientIDFieldSettings1). `syncCopy` answers whether
 * the session's database is a synchronised copy (the switches are then only
 * shown). Called by RegisterSettingsWindows.
 */
void RegisterProfileSwitchWindows(std::function<bool(TKSCache &cache)> syncCopy);
