#pragma once

#include "client/tkscache.h"

/// The sources a window or frame takes from outside (a `Sources` struct with a `fromCache(TKSCache &)`).
namespace WindowSources {

/**
 * `sources` as the program handed them over (`given`); when it has not, made from the application cache
 * the first time one is there, and given from then on.
 */
template<typename Sources>
Sources &FromCacheUnlessGiven(Sources &sources, bool &given)
{
    if (!given)
        if (TKSCache *cache = Cache()) {
            sources = Sources::fromCache(*cache);
            given = true;
        }
    return sources;
}

} // namespace WindowSources
