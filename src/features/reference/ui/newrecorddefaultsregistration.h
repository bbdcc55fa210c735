#pragma once

#include <functional>
#include <memory>

class NewRecordAgencySettings;
class TKSCache;

/// What the windows of the values new records start with take from the program.
struct NewRecordDefaultsHooks
{
    /// Whether the session's database is a synchronised copy (the defaults are then only shown).
    std::function<bool(TKSCache &cache)> syncCopy;
    /// Makes what the windows read and write of the agency settings, over the session's cache.
    std::function<std::unique_ptr<NewRecordAgencySettings>(TKSCache &cache)> settings;
    /// Whether the logged-in user may not edit the pick lists.
    std::function<bool(TKSCache &cache)> listsLocked;
};

/**
 * Registers the windows of the values new records start with for the main
 * menu: "Field Defaults for New Profiles" (DEFAULTFIELDVALUESFORNEWPROFILES1)
 * and "Field Defaults for Res Cards" (DefaultFieldValuesforNewRescards1).
 * The program's start-up calls it once per process with its hooks.
 */
void RegisterNewRecordDefaultsWindows(NewRecordDefaultsHooks hooks);
