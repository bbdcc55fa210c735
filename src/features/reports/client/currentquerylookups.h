#pragma once

#include "features/reports/client/currentqueryformat.h"

class TKSCache;

/// The report's names read from the application cache: profiles, partner segments, regions and special-date types.
CurrentQueryLookups CurrentQueryLookupsFromCache(TKSCache &cache);
