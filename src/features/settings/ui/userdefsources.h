#pragma once

#include <memory>

class TKSCache;
class TdmAirMealsClient;
class TdmCardClient;
class TdmCityClient;
class TdmDestByRegionClient;
class TdmMoreFieldCatsClient;
class TdmRescardMoreFieldCatsClient;
class TdmCityStateZipClient;
class TdmGroupsClient;
class TdmGroupTypeSettingsClient;
class TdmKSPLookupItemsClient;
class TdmSpecialDateTypeClient;
class UserOptions;

/// The cached modules whose lists "User Defined Fields" edits, and the user's own choices it keeps.
struct UserDefSources
{
    TdmKSPLookupItemsClient *items = nullptr;
    TdmGroupsClient *groups = nullptr;
    TdmGroupTypeSettingsClient *groupTypeSettings = nullptr;
    TdmSpecialDateTypeClient *specialDateTypes = nullptr;
    TdmCityStateZipClient *cityStateZips = nullptr;
    TdmCardClient *cards = nullptr;
    TdmAirMealsClient *airMeals = nullptr;
    TdmDestByRegionClient *destinations = nullptr;
    TdmCityClient *cityCodes = nullptr;
    TdmMoreFieldCatsClient *moreFieldCats = nullptr;
    TdmRescardMoreFieldCatsClient *resCardMoreFieldCats = nullptr;
    /// Where "View Active Only" is kept per user; without it the box starts ticked and is not kept.
    std::shared_ptr<UserOptions> options;
    /// The database is a synchronised copy: the lists can be looked at only.
    bool syncCopy = false;

    /// The logged-in session's modules and options; `syncCopy` as the program tells it of the session.
    static UserDefSources FromCache(TKSCache &cache, bool syncCopy);
};
