#pragma once

class TKSCache;

/**
 * Registers the marketing, travelers, partner segmentation, res card remarks
 * and travel history tabs with the profile tab registry; their look-ups come
 * from `cache`, which must outlive every profile window.
 */
void RegisterMarketingAndHistoryTabs(TKSCache &cache);
