#include "features/security/client/securityclientregistration.h"

#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tkscache.h"

void RegisterSecurityClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalUserProfile>();
    TKSCache::RegisterEntry(TKSCache::Item::MyLogin,
                            [] { return TKSCache::made<TLoginSecurity>(std::make_unique<TLoginSecurity>()); });
    TKSCache::RegisterEntry(TKSCache::Item::SelectUserProfile, MakeCachedSelectUserProfile);
}
