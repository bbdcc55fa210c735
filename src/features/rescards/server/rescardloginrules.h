#pragma once

#include "features/query/model/managerlogin.h"

#include <QString>

class TKSPlusSQLGenerator;

/**
 * What a login may see of the res cards, added to every statement of the res
 * card manager whatever its tabs hold: a stored filter whose tab is of type
 * "none" or "does NOT have", or an operator edited in a stored stream, cannot
 * widen it. Each item is added unless the WHERE clause holds it already, so
 * the texts match the ones the res card tab writes for the same rule.
 */
namespace ResCardLoginRules {

/// Own res cards (their creating agent), the res card's and its profile's
/// branches and profiles of type Other; `rc` and `p` are the res card's and
/// its profile's aliases.
void RequireRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &rc, const QString &p);

} // namespace ResCardLoginRules
