#pragma once

#include "data/tdatabaseinfo.h"
#include "data/userpermissions.h"

#include <QString>

/// The programs a login names (TSessionIdentity::AppType) that the server treats apart.
namespace LoginProgram {
constexpr int BackOffice = 1;
constexpr int ThisProgram = 2000;
/// The caller of the pseudo login (a login naming a pseudo application user).
constexpr int PseudoLogin = 2050;
} // namespace LoginProgram

/// Whether `userName` is the database owner's login (SYSDBA), in any letter case.
bool IsSysdbaLogin(const QString &userName);

/// The administrator login a new database is made with (stored with authorization 2).
inline constexpr char DatabaseAdministratorLogin[] = "ADMIN";
/**
 * Whether a login keeps the agency's logins, rights, security groups and card
 * key: SYSDBA, or the administrator login the database was made with
 * (DatabaseAdministratorLogin with authorization 2). Other administrators
 * (authorization 0 or 2) do not.
 */
bool IsDatabaseAdministratorLogin(const QString &userName, int authorization);

/// Who the session is: what a login establishes before the settings load.
struct TSessionIdentity
{
    QString AppName;
    /// 1 the back-office product, 2000 this program, 2005 and 2050 further callers.
    int AppType = 0;
    int LoginCount = 0;
    qint64 AgencyNo = 0;
    /// The application login name (upper case), or the name acted for; empty for a database login.
    QString AppUserName;
    QString DomainName;
    /// The database or application login name the session runs as.
    QString Username;
};

/**
 * Who a session is and where it works: the database it reaches, its id, the
 * calling program, the agency, the user it runs as (and acts for), and what
 * its login established (the user's key, authorization and rights, whether
 * it is logged in). Names of users are kept upper case.
 */
class SessionIdentity
{
public:
    explicit SessionIdentity(const TDatabaseInfo &databaseInfo);

    const TDatabaseInfo &DatabaseInfo() const { return m_databaseInfo; }
    void SetDatabaseInfo(const TDatabaseInfo &info) { m_databaseInfo = info; }
    /// Keeps the password a login has just changed, for the connections opened later.
    void SetDatabasePassword(const QString &password) { m_databaseInfo.fPassword = password; }
    int DBType() const { return m_databaseInfo.fDBType; }
    QString DBUsername() const { return m_databaseInfo.fUsername; }
    /// The alias name, else host address + ":" + folder + file, else folder + file.
    QString AliasName() const;
    /// Folder + file; on InterBase/Firebird prefixed with a host that is not this machine.
    QString DatabasePath() const;
    /**
     * The key of this agency's entries in the agency settings cache: the
     * alias and the agency, since one database may hold several agencies.
     */
    QString AgencyCacheTag() const;

    const QString &SessionID() const { return m_sessionID; }
    void SetSessionID(const QString &sessionID) { m_sessionID = sessionID; }
    /// Gives the session a new id (upper-case GUID in braces).
    void NewSessionID();

    /// Sets the calling program, the agency and the user names (upper-cased).
    void Set(const TSessionIdentity &identity);
    /// Takes every part of `source` but its session id and login state.
    void CopyUserFrom(const SessionIdentity &source);

    const QString &AppName() const { return m_appName; }
    int AppType() const { return m_appType; }
    int LoginCount() const { return m_loginCount; }
    qint64 AgencyNo() const { return m_agencyNo; }
    void SetAgencyNo(qint64 value) { m_agencyNo = value; }
    const QString &AppUserName() const { return m_appUserName; }
    void SetAppUserName(const QString &value) { m_appUserName = value.toUpper(); }
    const QString &DomainName() const { return m_domainName; }
    const QString &Username() const { return m_username; }
    void SetUsername(const QString &value) { m_username = value.toUpper(); }

    qint64 UserProfileNo() const { return m_userProfileNo; }
    void SetUserProfileNo(qint64 value) { m_userProfileNo = value; }
    qint64 KSAgentProfileNo() const { return m_ksAgentProfileNo; }
    void SetKSAgentProfileNo(qint64 value) { m_ksAgentProfileNo = value; }
    int UserAuthorization() const { return m_userAuthorization; }
    void SetUserAuthorization(int level) { m_userAuthorization = level; }
    TVQZUserPermissions &VQZUserPermissions() { return m_vqzPermissions; }
    const TVQZUserPermissions &VQZUserPermissions() const { return m_vqzPermissions; }
    TKSUserPermissions &KSUserPermissions() { return m_ksPermissions; }
    const TKSUserPermissions &KSUserPermissions() const { return m_ksPermissions; }

    bool LoggedIn() const { return m_loggedIn; }
    void SetLoggedIn(bool value) { m_loggedIn = value; }
    bool PasswordExpired() const { return m_passwordExpired; }
    void SetPasswordExpired(bool value) { m_passwordExpired = value; }

    /// How the audit rows of the session's login and logout name it: the program and the session id.
    QString AuditText() const;

    /// A debug-log line prefixed with the session.
    void LogMessage(const QString &msg, int priority) const;

private:
    TDatabaseInfo m_databaseInfo;
    QString m_sessionID;
    QString m_appName;
    int m_appType = 0;
    int m_loginCount = 0;
    qint64 m_agencyNo = 0;
    QString m_appUserName;
    QString m_domainName;
    QString m_username;
    qint64 m_userProfileNo = -1;
    qint64 m_ksAgentProfileNo = -1;
    int m_userAuthorization = -1;
    TVQZUserPermissions m_vqzPermissions;
    TKSUserPermissions m_ksPermissions;
    bool m_loggedIn = false;
    bool m_passwordExpired = false;
};
