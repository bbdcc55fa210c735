#pragma once

#include "server/tdmbasedatasnap.h"
#include "remote/remotemethodcatalogue.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/// The database a login uses when it names neither an alias nor a database path.
struct AppServerDefaultDatabase
{
    QString DatabasePath;
    QString DBUsername;
    QString DBPassword;
    QString AdminUserName;
    QString AdminPassword;
    qint64 AgencyNo = 0;
    /// How refusals name the database; empty: its file name without folder or host.
    QString AliasName;
    /// The program every client session of the server runs as, whatever the client's login names.
    int AppType = 2000;
};

/// One client session of the application server, as the status methods list it.
struct AppServerSessionInfo
{
    QString Name;
    /// The user the session logged in as; empty before its login.
    QString UserName;
    QString RemoteIP;
    /// The database path of the session's database module; empty before its first login.
    QString DBPath;
};

/**
 * The live client sessions of the application server process. The hosting
 * program adds a session when its client connects, removes it when it goes,
 * and binds the thread that serves the session's calls (ThreadBinding); the
 * session methods fill in the database path at login. In process there are
 * none. Safe from any thread.
 */
class AppServerSessions
{
public:
    /// Adds the session `name` (not logged in yet), or replaces the one of that name.
    static void Add(const QString &name, const QString &remoteIP);
    static void Remove(const QString &name);
    /// Records who session `name` logged in as and on which database; nothing when there is no such session.
    static void SetLogin(const QString &name, const QString &userName, const QString &dbPath);
    static std::optional<AppServerSessionInfo> Find(const QString &name);
    /// Every session, in the order they were added.
    static QList<AppServerSessionInfo> List();
    /// The session the calling thread serves; empty when none (in process).
    static QString CurrentName();

    /// Binds the calling thread to session `name` for the binding's lifetime.
    class ThreadBinding
    {
    public:
        explicit ThreadBinding(const QString &name);
        ~ThreadBinding();
        ThreadBinding(const ThreadBinding &) = delete;
        ThreadBinding &operator=(const ThreadBinding &) = delete;

    private:
        QString m_previous;
    };
};

/**
 * The server module a client session talks to first and last: login and
 * logout, password recovery, audit rows, ad-hoc reads, and what a client asks
 * right after login (versions and settings of the database and agency, who
 * the user is, the state of the application server). Every method works on
 * the attached session (SetDatabaseDM); attaching grabs no connection.
 *
 * Administrator-only methods (authorization 0 or 2 of a logged-in session):
 * AdHocQueryJSON, GetStatus and GetServerStatusJSON.
 *
 * Called for a client of the application server (a session bound to the
 * calling thread, AppServerSessions), Login never opens a database the client
 * names: without a server alias it logs in to the server's default database,
 * and any other path is refused before anything is opened or connected.
 * The session id is always the server's own; the one a caller passes in is
 * ignored. So is the program a remote client names: its session runs as
 * DefaultDatabase().AppType, on which the checks of the login and of every
 * module depend.
 */
class TVelorAppServerMethods : public TdmBaseDataSnap
{
public:
    /// Login results.
    enum LoginResult {
        LoginOK = 0,
        LoginInvalid = 1,
        LoginUserDisabled = 2,
        LoginPasswordExpired = 3,
        LoginAccountLocked = 4,
        LoginPasswordChangeRefused = 8,
        LoginAliasNotFound = 9,
        LoginOtherFailure = 99,
    };

    TVelorAppServerMethods();
    /// Detaches a session that is still logged in.
    ~TVelorAppServerMethods() override;

    /// The process's default database; the hosting application server sets it at start.
    static void SetDefaultDatabase(const AppServerDefaultDatabase &settings);
    static AppServerDefaultDatabase DefaultDatabase();

    /**
     * Logs the attached session in and answers a LoginResult; a login
     * failure never raises: `LoginErrorMsg` gets its message. With an alias
     * (and DBType or AgencyNo 0) the database comes from the server's alias
     * settings; without alias and path from DefaultDatabase(). A remote
     * client names no path (see the class comment). `SessionId` answers the
     * new session's id.
     */
    int Login(const QString &AliasName, const QString &DatabasePath, const QString &DBUsername,
              const QString &DBPassword, const QString &AdminUserName, const QString &AdminPassword,
              const QString &AppUsername, const QString &AppPassword, int AppType, const QString &AppName,
              int LoginCount, int DBType, qint64 AgencyNo, QString &SessionId, QString &LoginErrorMsg,
              const QString &DomainName = {}, const QString &NewPassword = {},
              const QString &PseudoAppUserName = {});
    /**
     * After a Login answered LoginPasswordExpired: the agency's password
     * strength level (0 low, 1 medium, 2 high) the new password must meet,
     * known only once the old password was accepted; -1 after any other
     * answer.
     */
    int ExpiredPasswordStrength();
    /// Mails the user of the alias's database a new temporary password: 0 when mailed, else 1 (or 2, see session).
    int RecoverPassword(const QString &AliasName, const QString &Username, const QString &AppName,
                        const QString &EmailAddress);
    void Logout(const QString &SessionID);
    /**
     * One change-log row for the client, in the session's own login and
     * agency: only that its user was shown a stored card or account number
     * ("View Encrypted Field" on PROFILE, PASSENGER, BOOKING or PAYMENT);
     * any other kind is refused and nothing is written. The record must be
     * one the login reads: "Record Not Found." for none of its agency, the
     * kind's read refusal ("No permission to view profiles." and the like)
     * for one its rights hide.
     */
    void LogMsg(const QString &TableName, const QString &LogAction, qint64 RecNo, const QString &Description,
                const QString &FieldName, const QString &OldValue);
    /**
     * The rows of one read-only SELECT (or WITH … SELECT) as dataset JSON,
     * run in a read-only transaction; administrators only. `JSONParams`
     * (a parameter object) fills the statement's parameters.
     */
    QString AdHocQueryJSON(const QString &SQLText, const QString &JSONParams);
    void UpdateSession(const QString &SessionID, const QString &SessionMsg);

    // --- the application server ----------------------------------------------
    /// The program's version "major.minor.release.build", computed once per process.
    QString GetVersionStr();
    /// The program file name, a blank, the computer name.
    QString GetServerName();
    QString GetDBXSessionID();
    QString GetSessionClientIP();
    QString GetAliasList();
    QString GetAliasListJSON();
    QString GetStatus();
    /// Version, server, memory, recent logs, pools and sessions; administrators only.
    QString GetServerStatusJSON();
    QString GetPoolStatusJSON();

    // --- the session and its database --------------------------------------
    QString GetWhoIsLoggedIn();
    int GetDBType();
    QString GetDBPath();
    int GetDBServerVersion();
    QString GetDBServerVersionStr();
    QString GetDBClientVersionStr();
    int GetDBODSVersion();
    int GetDBSweepInterval();
    int GetDBWriteMode();
    qintptr InterbaseDBHandle();
    int TableVersion();
    int TableMinorVersion();
    QString MinVersion();
    /// The agency's end-of-period date; null when none is set.
    QDate EOPDate();
    bool EUAEnabled();
    bool SyncCopyEnabled();
    bool SyncAllowCC();
    QString SyncGUID();
    qint64 SyncGUIDNo();
    /// The agency key as 32 hex digits for an administrator; empty unless the session is logged in.
    QString CipherKeyString();
    /// A key-display password is set for the agency (administrators only).
    bool HasCardKeyPassword();
    /// SYSDBA sets the key-display password while none is set; it is kept as a salted hash.
    void SetCardKeyPassword(const QString &Password);
    /**
     * The agency key as 32 hex digits after the key-display password, with a
     * change-log row; a wrong password is logged and refused with "Invalid
     * Encryption Key Password".
     */
    QString ShowCardKey(const QString &Password);
    int KSWPrivateLabelNo();
    /// The online edition's scheduled upgrade: its version number (0: none) and date.
    int KSOUpgradeVersionNo();
    QDateTime KSOUpgradeVersionDate();
    QString KSWUpdateURL();
    int GetCountryVersionNo();
    qint64 GetUserProfileNo();
    int GetUserAuthorization();
    qint64 GetKSAgentProfileNo();
    int GetAppType();

    // --- TdmBaseDataSnap: the module takes no request parameters -------------
    QString GetParamAsString(const QString &name) override;
    qint32 GetParamAsInteger(const QString &name) override;
    qint64 GetParamAsLargeInt(const QString &name) override;
    QDateTime GetParamAsDate(const QString &name) override;
    bool GetParamAsBoolean(const QString &name) override;
    double GetParamAsFloat(const QString &name) override;
    bool ParamIsNull(const QString &name) override;
    QString ExpandSQLMacros(const QString &sql) override;

private:
    /// Raises unless the attached session is logged in at an administrator level.
    void requireAdministrator(const QString &what) const;
    /// Raises unless record `recNo` of `table` (one of the kinds LogMsg takes) is one the login reads.
    void requireReadableRecord(const QString &table, qint64 recNo);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TVelorAppServerMethodsRemoteClass{{
    .serverModule = "TVelorAppServerMethods",
    .clientModule = "TDMLocalAppMethods",
    .clientBase = "TDMBaseLocalDatasnap",
    .sharedSet = "TdmBaseDataSnap"}};
