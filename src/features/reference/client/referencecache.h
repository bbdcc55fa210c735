#pragma once

class LookupList;
class TKSCache;

/**
 * Makes the application cache's reference items (the lookup tables, the
 * more-field categories, the mandatory-field rules, defaults and codes) on
 * the process's connection manager, each loaded when first read.
 */
void RegisterReferenceCacheEntries();

/// Clears `L`, then " " with 0 and "UDID 1" .. "UDID 999" each with its number.
void SetupUdidList(LookupList &L);
/// Clears `L`, then " " with 0 and each profile more-field category's name (the cache's) with its number.
void SetupMoreFieldCatList(TKSCache &cache, LookupList &L);
/// Clears `L`, then each res card more-field category's number (as text, the cache's) with its UDID number
/// (0 for none).
void RefreshResMFCatUdidNoList(TKSCache &cache, LookupList &L);
