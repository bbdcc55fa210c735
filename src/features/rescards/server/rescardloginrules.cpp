/*
 * Appends a login's res card limits to a statement through add-once helpers, so running it after
 * the filter tabs does not double their conditions.
 */
#include "features/rescards/server/rescardloginrules.h"

#include "features/profiles/server/profileloginsteps.h"
#include "features/query/sql/sqlfuncs.h"

using namespace Qt::StringLiterals;

namespace ResCardLoginRules {

void RequireRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &rc, const QString &p)
{
    // The res card tab's texts for the same rules.
    if (login.permissions.ViewOwnResCardsOnly())
        ManagerSteps::AddWhereOnce(g, rc + u".CREATEAGENT_LINKNO IN ("_s
                                          + ManagerSteps::IntListOrNoKey(login.permissions.AgentsAllowedCommaText())
                                          + u')');
    // An empty branch text adds no branch condition, whereas a login limited to its own res cards
    // gets the agent condition even when its agent list is empty.
    const QString branches = login.permissions.AllowedBranchesCommaText();
    if (!branches.isEmpty())
        ManagerSteps::AddWhereOnce(g, rc + u".BRANCH_LINKNO IN ("_s + SQLFuncs::IntListLiteral(branches) + u')');
    const ManagerSteps::ProfileLink profile{p, u"LEFT JOIN"_s, rc + u".PROFILE_LINKNO"_s};
    ManagerSteps::AddLinkedProfileRestrictions(g, login.permissions, profile, false);
}

} // namespace ResCardLoginRules
