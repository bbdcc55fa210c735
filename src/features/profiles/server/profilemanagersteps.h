#pragma once

#include "features/profiles/model/communtabbuffer.h"
#include "features/profiles/server/profgeninfotabsql.h"
#include "features/query/server/managersqlsteps.h"

class TKSUserPermissions;

/*
 * The steps of the profile's own criteria that the profile, activity and res card managers share while they
 * build their statements: the profile's communications and general information.
 */
namespace ManagerSteps {

/// The profile's communications in a manager whose records belong to a profile ("P"): the exclusion form for
/// "does NOT have" and in the grouping pass, else the join and its criteria. True when the join may repeat rows.
bool AddProfileCommunications(TKSPlusSQLGenerator &g, const TCommunTabBuffer2 &comm, bool forceComm,
                              bool groupingPass);

/// The general-information tab's joins that the result columns need.
ProfGenInfoTabSql::Forces GenInfoForces(const ColumnFlags &f);

/// Raises "No permissions to view profiles of type Other" when the login may not see them and they are checked.
void CheckTypeOtherRight(const TProfGenInfoTabBuffer2 &genInfo, const TKSUserPermissions *login);

} // namespace ManagerSteps
