/*
 * Fills the cached login, the edition and the end-of-period date from the session methods. Each
 * function reads what the session answers and stores it in objects reached through the cache, so
 * no state is kept here and later readers see the values there. The order of calls within a
 * function matters, because a later step relies on what an earlier one set.
 */
#include "shell/loginuser.h"

#include "client/tkscache.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmlocalappmethods.h"

#include <QAction>
#include <QStringList>

namespace LoginUser {

const TLoginSecurity &LoadRights(TKSCache &cache, TDMLocalAppMethods &methods, const QList<QAction *> &menuItems,
                                 bool dbEventsEnabled)
{
    // Asked before cache.MyLogin(), since fetching the login may itself raise the count; once an
    // instance exists, the number is left as it was.
    if (TLoginSecurity::InstanceCount() == 0)
        TLoginSecurity::SetMyPrivateLabelNo(methods.KSWPrivateLabelNo());
    TLoginSecurity &login = cache.MyLogin();
    QStringList names;
    for (QAction *item : menuItems)
        names << item->objectName();
    login.ProcessMainMenu(names);

    cache.GlobalSettings().DBEventsEnabled = dbEventsEnabled;

    // The rights object reads the login through the session; the password stays with the session.
    login.LoadFromSession(methods);
    // The login works in the branch of its default agent profile (-1 without one).
    TUserLoginInfo loginInfo;
    // Looked up by login name, so this follows LoadFromSession.
    cache.dmSelectUserProfile().GetUserLoginInfo(login.LoginName(), loginInfo);
    login.SetBranchNo(loginInfo.AgentBranch);
    login.RefreshAgentLogo();
    return login;
}

void LoadEdition(TKSCache &cache, TDMLocalAppMethods &methods)
{
    TdmPrivateLabelClient &edition = cache.dmPrivateLabel();
    edition.PrepareQuery();
    // LoadPrivateLabel takes no argument: the number has to be in place before it runs.
    edition.SetPrivateLabelNo(methods.KSWPrivateLabelNo());
    edition.LoadPrivateLabel();
}

void LoadEndOfPeriodDate(TKSCache &cache, TDMLocalAppMethods &methods)
{
    cache.GlobalSettings().GlobalJEDate = methods.EOPDate();
}

} // namespace LoginUser
