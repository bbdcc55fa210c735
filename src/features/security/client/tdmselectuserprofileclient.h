#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "client/tkscache.h"

#include <QStringList>

/// A login's name and the data of its default agent profile, as GetUserLoginInfo fills it.
struct TUserLoginInfo
{
    QString Name;
    qint64 AgentNo = 0;
    QString AgentTitle;
    QString AgentName;
    QString AgentFirstName;
    QString AgentLastName;
    QString AgentCTitle;
    QString AgentPhone;
    QString AgentEmail;
    /// -1 when the login has no agent profile or the profile no branch.
    qint64 AgentBranch = -1;
};

/**
 * The user pick list (dmSelectUserProfile): the logins of the session's
 * agency with their flags. The list of all logins (both request parameters
 * cleared) stays in the main dataset until a query with other parameters
 * closes it; every list operation loads it again when it is closed.
 */
class TdmSelectUserProfileClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectUserProfileClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The login's name and agent data (AgentBranch -1 without one); the query is closed afterwards.
    void GetUserLoginInfo(const QString &LoginName, TUserLoginInfo &UserInfo);
    /// The login's own e-mail address, trimmed; empty for an unknown login. The name is trimmed and upper-cased.
    QString GetLoginEmail(const QString &LoginName);
    /// The login's option for reminders to the e-mail calendar; 0 for an unknown login.
    int GetRemToEmailCalOption(const QString &LoginName);
    /**
     * Fills `L` (when given) with the login names in name order: all of them
     * without ActiveOnly; with ActiveOnly those enabled for this program
     * (KSPENABLED 'X') when IncludeKSWUser, and those enabled for the
     * back-office program (ZRDENABLED above 0) when IncludeVQZUser.
     */
    void GetLoginNames(QStringList *L, bool ActiveOnly, bool IncludeKSWUser, bool IncludeVQZUser);

private:
    void loadList();
    /// Moves to the row of the trimmed, upper-cased login; false when there is none.
    bool locateLogin(const QString &LoginName);
};

/// The cache's user pick list, made and loaded.
TKSCache::Made MakeCachedSelectUserProfile();
