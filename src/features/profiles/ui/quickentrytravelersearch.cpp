/*
 * Holds the one installed traveler search in a plain pointer, null until one is set and never
 * deleted here.
 */
#include "features/profiles/ui/quickentrytravelersearch.h"

namespace {
QuickEntryTravelerSearch *installedTravelerSearch = nullptr;
}

QuickEntryTravelerSearch *QuickEntryTravelerSearch::Instance()
{
    return installedTravelerSearch;
}

// Returns the former search so that a caller can put it back; null uninstalls.
QuickEntryTravelerSearch *QuickEntryTravelerSearch::SetInstance(QuickEntryTravelerSearch *search)
{
    QuickEntryTravelerSearch *previous = installedTravelerSearch;
    installedTravelerSearch = search;
    return previous;
}
