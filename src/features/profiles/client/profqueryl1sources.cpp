/*
 * Gathers, in one call, what the level-1 profile frames need from the application cache, so that
 * they read a plain struct.
 */
#include "features/profiles/client/profqueryl1sources.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"

// The two pointers lead into modules of the cache, which must outlive the result; the flags are
// values as of this call.
ProfQueryL1Sources ProfQueryL1Sources::fromCache(TKSCache &cache)
{
    ProfQueryL1Sources sources;
    sources.branches = &cache.dmSelectBranch().opBranchCache();
    sources.agentLookup = &cache.dmSelectProfile();
    sources.displayMembershipId = cache.GlobalSettings().DisplayMembershipId();
    sources.displayAssociateId = cache.GlobalSettings().DisplayAssociateId();
    const TLoginSecurity &login = cache.MyLogin();
    sources.viewOwnProfilesOnly = login.ViewOwnProfilesOnly();
    sources.multipleAgentsAllowed = login.HasMultipleAgentsAllowed();
    sources.singleAgentAllowedValue = login.SingleAgentAllowedValue();
    return sources;
}
