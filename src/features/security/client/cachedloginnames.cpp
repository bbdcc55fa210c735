/*
 * Supplies login names from the application cache through the LoginNames interface.
 */
#include "features/security/client/cachedloginnames.h"

#include "client/loginnames.h"
#include "client/tkscache.h"
#include "features/security/client/tdmselectuserprofileclient.h"

namespace {

class CachedLoginNames final : public LoginNames
{
public:
    QStringList Names() override
    {
        TKSCache *cache = Cache();
        // Without a cache or its user pick list the names are simply empty.
        if (!cache || !cache->IsAvailable(TKSCache::Item::SelectUserProfile))
            return {};
        QStringList names;
        cache->dmSelectUserProfile().GetLoginNames(&names, false, true, true);
        return names;
    }
};

} // namespace

void InstallCachedLoginNames()
{
    // Static, because SetInstance is handed its address and it must outlive this call.
    static CachedLoginNames names;
    LoginNames::SetInstance(&names);
}
