#pragma once

#include "features/query/server/managersqlsteps.h"

#include <QString>

class TKSUserPermissions;

/*
 * The login's limits on the profiles a manager's statement may answer: own
 * profiles, allowed branches and no profile of type Other. The profile
 * manager adds them on its own profile; the activity and res card managers
 * on the profile their records belong to, joined when the statement has none.
 */
namespace ManagerSteps {

/**
 * The login's limits on the profile alias `p`, whatever the filter holds:
 * own profiles (with `ownProfiles`), allowed branches and no profile of type
 * Other when the login may not see them. Each is added unless g's WHERE
 * holds it already (the general-information tab adds the same texts).
 */
void AddLoginRestrictions(TKSPlusSQLGenerator &g, const TKSUserPermissions *login, const QString &p,
                          bool ownProfiles);
QString OwnProfilesItem(const TKSUserPermissions &login, const QString &p);
QString AllowedBranchesItem(const TKSUserPermissions &login, const QString &p);
QString HiddenTypeOtherItem(const QString &p);

/// How another record's statement reaches its profile for the login's limits.
struct ProfileLink
{
    /// The profile's alias ("P").
    QString alias;
    /// The join's opening words, e.g. "LEFT JOIN".
    QString join;
    /// The record's column holding the profile number, with its alias.
    QString linkColumn;
};

/**
 * The login's limits on the profile of another record (an activity, a res
 * card): nothing while none applies; else the profile is joined through
 * `link` unless the statement reads it already, and AddLoginRestrictions adds
 * the limits on it.
 */
void AddLinkedProfileRestrictions(TKSPlusSQLGenerator &g, const TKSUserPermissions &login, const ProfileLink &link,
                                  bool ownProfiles);

} // namespace ManagerSteps
