#include "features/security/client/securityclientregistration.h"

#include "client/tkscache.h"
#include "features/security/client/cachedloginnames.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"

namespace {

// The logged-in user reads the category lists of the cache's more-field modules, made and loaded here.
void linkLoggedInUser(TKSCache &cache, void *)
{
    CachedLoginUser &user = cache.MyLoginUser();
    user.SetMoreFieldsCats(&cache.dmMoreFieldCats().MoreFieldCats());
    user.SetRescardMoreFieldsCats(&cache.dmResCardMoreFieldCats().RescardMoreFieldCats());
}

// The segments of the database's edition: its stored number, read through the session methods.
void loadPrivLabelSegCodes(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmPrivLabelSegCodesClient *>(object);
    module.PrepareQuery();
    module.SetPrivLabelNo(cache.DMLocalAppMethods().KSWPrivateLabelNo());
    module.LoadPrivLabelSegCodes();
}

} // namespace

void RegisterSecurityClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalAppMethods>(QStringLiteral("TDMServerTVelorAppServerMethods"));
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalUserProfile>();
    RegisterSecurityCacheEntries();
}

void RegisterSecurityCacheEntries()
{
    TKSCache::RegisterEntry(
        TKSCache::Item::MyLogin, [] { return TKSCache::made<TLoginSecurity>(std::make_unique<TLoginSecurity>()); },
        linkLoggedInUser);
    TKSCache::RegisterEntry(TKSCache::Item::SelectUserProfile, MakeCachedSelectUserProfile);
    RegisterEditionSegmentCodes();
    InstallCachedLoginNames();
}

void RegisterEditionSegmentCodes()
{
    TKSCache::RegisterEntry(TKSCache::Item::PrivLabelSegCodes,
                            TKSCache::madeClientModule<TdmPrivLabelSegCodesClient>, loadPrivLabelSegCodes);
}
