#pragma once

#include <functional>
#include <memory>

class NewRecordAgencySettings;
class TKSCache;

/// Makes the agency settings the defaults windows read, over the session's cache.
using NewRecordSettingsMaker = std::function<std::unique_ptr<NewRecordAgencySettings>(TKSCache &cache)>;

/**
 * Registers the windows of the values new records start with for the main
 * menu: "Field Defaults for New Profiles" (DEFAULTFIELDVALUESFORNEWPROFILES1)
 * and "Field Defaults for Res Cards" (DefaultFieldValuesforNewRescards1).
 * `syncCopy` answers whether the session's database is a synchronised copy
 * (the defaults are then only shown); `settings` makes what they read of
 * the agency settings. The program's start-up calls it once per process.
 */
void RegisterNewRecordDefaultsWindows(std::function<bool(TKSCache &cache)> syncCopy, NewRecordSettingsMaker settings);
