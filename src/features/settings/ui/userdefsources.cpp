#include "features/settings/ui/userdefsources.h"

#include "client/tkscache.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

UserDefSources UserDefSources::FromCache(TKSCache &cache)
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
    sources.options = std::make_shared<UserOptions>(cache.KSPEnviron().Options());
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    sources.syncCopy = methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    return sources;
}
