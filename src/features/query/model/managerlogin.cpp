/*
 * Derives from a login's permissions the agent and branch limits and the activity login that
 * filters read.
 */
#include "features/query/model/managerlogin.h"

using namespace Qt::StringLiterals;

bool ManagerLogin::HasMultipleAgentsAllowed() const
{
    return permissions.AgentsAllowedCommaText().contains(u',');
}

qint64 ManagerLogin::SingleAgentAllowedValue() const
{
    // "7" gives 7, while "7,8" gives 0, as does text that is no number.
    if (HasMultipleAgentsAllowed())
        return 0;
    bool ok = false;
    const qint64 agent = permissions.AgentsAllowedCommaText().trimmed().toLongLong(&ok);
    return ok ? agent : 0;
}

QStringList ManagerLogin::BranchesAllowed() const
{
    // Skipping empty parts turns an empty text into an empty list, not one blank item.
    return permissions.AllowedBranchesCommaText().split(u',', Qt::SkipEmptyParts);
}

ActivityLogin ManagerLogin::Activity() const
{
    ActivityLogin login;
    login.loginName = loginName.toUpper();
    login.viewOwnActivitiesOnly = permissions.ViewOwnActivitiesOnly();
    login.administrator = administrator;
    return login;
}

QString ManagerLogin::ProfileGone(qint64 profileNo)
{
    return u"Profile number %1 no longer exists!"_s.arg(profileNo);
}
