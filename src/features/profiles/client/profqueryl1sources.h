#pragma once

#include <QtGlobal>

class LookupList;
class TDMBaseLocalDatasnap;
class TKSCache;

/// What the level-1 profile frames read from the application cache.
struct ProfQueryL1Sources
{
    /// The branches the user may access (the branch combos' list); not owned.
    const LookupList *branches = nullptr;
    /// The profile look-up module the agent edits search; not owned.
    TDMBaseLocalDatasnap *agentLookup = nullptr;
    bool displayMembershipId = false;
    bool displayAssociateId = false;
    /// The user sees only his own profiles ...
    bool viewOwnProfilesOnly = false;
    /// ... unless he may see several agents'.
    bool multipleAgentsAllowed = true;
    qint64 singleAgentAllowedValue = 0;

    static ProfQueryL1Sources fromCache(TKSCache &cache);
};
