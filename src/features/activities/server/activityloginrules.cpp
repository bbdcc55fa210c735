#include "features/activities/server/activityloginrules.h"

#include "features/profiles/server/profileloginsteps.h"
#include "features/query/sql/sqlfuncs.h"

using namespace Qt::StringLiterals;

namespace ActivityLoginRules {

void RequireRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &ac, const QString &p)
{
    const int own = login.permissions.ViewOwnActivitiesOnly();
    if (!login.administrator) {
        const QString user = ac + u".USERNAME"_s;
        const QString name = SQLFuncs::QuotedStr(login.loginName.toUpper());
        // The activity tab's texts for the same rules.
        if (own == 1)
            ManagerSteps::AddWhereOnce(g, user + u'=' + name);
        else
            ManagerSteps::AddWhereOnce(g, u"(%1.PRIVATE='0' OR %1.PRIVATE IS NULL OR %2=%3)"_s.arg(ac, user, name));
    }
    // Own activities by the profile's agent (2) are own profiles of the activities' profiles.
    const ManagerSteps::ProfileLink profile{p, u"LEFT /*OVERRIDE*/ OUTER JOIN"_s, ac + u".PROFILE_LINKNO"_s};
    ManagerSteps::AddLinkedProfileRestrictions(g, login.permissions, profile, own == 2);
}

} // namespace ActivityLoginRules
