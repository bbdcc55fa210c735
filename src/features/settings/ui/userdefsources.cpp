/*
 * Collects pointers to the cache's list modules in one struct that owns none of them, so the cache
 * has to outlive the result.
 */
#include "features/settings/ui/userdefsources.h"

#include "client/tkscache.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

UserDefSources UserDefSources::FromCache(TKSCache &cache, bool syncCopy)
{
    UserDefSources sources;
    sources.items = &cache.dmKSPLookupItems();
    sources.groups = &cache.dmGroups();
    sources.groupTypeSettings = &cache.dmGroupTypeSettings();
    sources.specialDateTypes = &cache.dmSpecialDateType();
    sources.cityStateZips = &cache.dmCityStateZip();
    sources.cards = &cache.dmCard();
    sources.airMeals = &cache.dmAirMeals();
    sources.destinations = &cache.dmDestByRegion();
    sources.cityCodes = &cache.dmCity();
    sources.moreFieldCats = &cache.dmMoreFieldCats();
    sources.resCardMoreFieldCats = &cache.dmResCardMoreFieldCats();
    // Unlike the modules, this object is created here; copies of the struct share it and the last
    // one frees it.
    sources.options = std::make_shared<UserOptions>(cache.KSPEnviron().Options());
    sources.syncCopy = syncCopy;
    return sources;
}
