#pragma once

class TKSCache;

/**
 * Registers the General, remarks and agency remarks tabs with the profile
 * tab registry; their look-ups and rules come from `cache`, which must outlive every profile
 * window.
 */
void RegisterRemarksTabs(TKSCache &cache);
