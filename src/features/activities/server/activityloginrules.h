#pragma once

#include "features/query/model/managerlogin.h"

#include <QString>

class TKSPlusSQLGenerator;

/**
 * What a login may see of the activities, added to every statement of the
 * activity manager whatever its tabs hold: a stored filter whose tab is of
 * type "none" or "does NOT have", or an operator edited in a stored stream,
 * cannot widen it. Each item is added unless the WHERE clause holds it
 * already, so the texts match the ones the activity tab writes for the same rule.
 */
namespace ActivityLoginRules {

/// Own activities (by login or by the profile's agent), other logins' private
/// activities, the profile's branches and profiles of type Other; `ac` and `p`
/// are the activity's and its profile's aliases. Joins the profile when a rule
/// needs it and the statement has none.
void RequireRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &ac, const QString &p);

} // namespace ActivityLoginRules
