#pragma once

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"

class TKSCache;
class TLoginSecurity;

/**
 * What the profile filters take from the login and the agency, as the
 * application cache holds them: the edition, travel categories, profile
 * colours, the profile and res card user-defined field categories the login
 * may read, the partner segmentation of `login` (none without one) and the
 * date expressions. Every profile query buffer is made with it, in the filter
 * forms as in the query module. The login's limits (`login`, `activityLogin`
 * of the setup) are the caller's.
 */
ProfileManagerSetup ProfileQuerySetup(TKSCache &cache, const TLoginSecurity *login);

/// The res card user-defined field categories of the cache, each with the login's read access in bit 0.
QList<TabValues::MoreFieldRows::Category> RescardMoreFieldCategories(TKSCache &cache);
