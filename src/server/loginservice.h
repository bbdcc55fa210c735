#pragma once

#include "data/firebird/evelordatabaseexception.h"
#include "data/passwordhash.h"

#include <QDateTime>
#include <QString>

#include <memory>

class DataSet;
class GlobalSettingsStore;
class GroupMembersSource;
class TBaseDatabaseDataModule;

/** A login failed for a reason no subclass names. */
class EVelorDatabaseLoginException : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
};

/** Unknown user or wrong password. */
class EVelorDatabaseLoginInvalidLoginException : public EVelorDatabaseLoginException
{
public:
    using EVelorDatabaseLoginException::EVelorDatabaseLoginException;
};

/** The user may not use the calling program. */
class EVelorDatabaseLoginUserDisabledException : public EVelorDatabaseLoginException
{
public:
    using EVelorDatabaseLoginException::EVelorDatabaseLoginException;
};

/** The password has expired; the login must bring a new one. */
class EVelorDatabaseLoginPasswordExpiredException : public EVelorDatabaseLoginException
{
public:
    using EVelorDatabaseLoginException::EVelorDatabaseLoginException;
};

/** The account is locked after repeated wrong passwords. */
class EVelorDatabaseLoginUserAccountLockedException : public EVelorDatabaseLoginException
{
public:
    using EVelorDatabaseLoginException::EVelorDatabaseLoginException;
};

/** The alias named does not exist. */
class EVelorDatabaseAliasNotFoundException : public EVelorDatabaseLoginException
{
public:
    using EVelorDatabaseLoginException::EVelorDatabaseLoginException;
};

/// What a login brings: the database login, the application user and the calling program.
struct TLoginRequest
{
    /// 0 InterBase/Firebird, 1 Oracle.
    int DBType = 0;
    QString AliasName;
    QString DatabasePath;
    QString DBUsername;
    QString DBPassword;
    QString AdminUserName;
    QString AdminPassword;
    QString AppUsername;
    QString AppPassword;
    int AppType = 0;
    QString AppName;
    int LoginCount = 0;
    qint64 AgencyNo = 0;
    QString DomainName;
    /// A new password to set with this login (an expired one is then not refused).
    QString NewPassword;
    /// The user an administrator logs in on behalf of.
    QString PseudoAppUsername;
    /// How refusals name the database; empty: by its alias, else by its file name.
    QString DatabaseName;
};

/// What a password recovery brings.
struct TRecoverPasswordRequest
{
    int DBType = 0;
    QString AliasName;
    QString DatabasePath;
    QString DBUsername;
    QString DBPassword;
    QString AdminUsername;
    QString AdminPassword;
    QString AppUsername;
    QString EmailAddress;
    qint64 AgencyNo = 0;
};

struct UserLoginState;

/**
 * The database login of a session: who the user is, lock-out after wrong
 * passwords, password expiry and the forced change, the user's rights, the
 * login audit rows, and the recovery of a forgotten password. Every login
 * gets a new session id the server makes and writes its audit row. A name no
 * user has is answered as a wrong password is, after the same work (a check
 * against a stand-in hash) and with the same texts, lock-out included; the
 * login history keeps "(unknown login)" for such a name, never the text
 * typed (it may be a password typed into the wrong field). The
 * administrator form of the database login counts and locks the same way.
 * Refusals name the database by its alias, never by its path. It gives the
 * session the settings store it reads the agency settings through; the
 * rights read the agency's groups through `groups`. Neither may be null for
 * a login or a recovery.
 */
class LoginService
{
public:
    /// Wrong passwords in a row that lock a user out.
    static constexpr int FailedLoginsToLock = 3;
    /// How long a lock-out lasts.
    static constexpr int LockMinutes = 30;

    LoginService(TBaseDatabaseDataModule &session, std::shared_ptr<GlobalSettingsStore> settings,
                 std::shared_ptr<GroupMembersSource> groups);

    /**
     * Opens the session: the database login, who the user is, lock-out and
     * expiry, the user's rights, the login audit rows. A failure leaves the
     * session logged out, without id and connection, and raises one of the
     * login exceptions.
     */
    void Login(const TLoginRequest &request);
    /**
     * Mails the user a new temporary password (expired at once). Answers 0
     * when mailed, 2 when refused for the database administrator on
     * InterBase/Firebird; raises otherwise.
     */
    int RecoverPassword(const TRecoverPasswordRequest &request);

    /**
     * Opens `session` as a second session of the user logged in on `source`:
     * the same database connection parameters, agency, program, user, rights
     * and settings store, a connection of its own and a new session id. No
     * password is asked for or kept apart from the connection parameters
     * `source` holds anyway: `source` proved the user at its login. Writes the
     * login audit row; Logout closes it as any session. Raises when `session`
     * is open already or `source` is not logged in.
     */
    static void LoginAsSecondSessionOf(TBaseDatabaseDataModule &session, const TBaseDatabaseDataModule &source);
    /**
     * LoginAsSecondSessionOf in two steps, for a caller that opens the session on
     * another thread: PrepareSecondSessionOf copies what the session takes from
     * `source` (on the thread that owns `source`), OpenPreparedSecondSession then
     * grabs its connection, loads its settings and writes its login row.
     */
    static void PrepareSecondSessionOf(TBaseDatabaseDataModule &session, const TBaseDatabaseDataModule &source);
    static void OpenPreparedSecondSession(TBaseDatabaseDataModule &session);

    /// How many password checks of this process ran against the stand-in hash (no such user, no stored hash).
    static quint64 StandInPasswordChecks();

private:
    void setIdentity(const TLoginRequest &request, bool &runUserCheck, bool &failedAdminLogin);
    void loginSteps(const TLoginRequest &request, bool runUserCheck, bool failedAdminLogin);
    void performMinorUpdates();
    void userCheck(const TLoginRequest &request);
    void readUserRows(DataSet &rows, const QString &tag);
    void checkUser(const TLoginRequest &request, DataSet &rows, const QString &detail, bool &programAccess,
                   bool &ksoAccess);
    static bool administratorForm(const TLoginRequest &request);
    void checkAdministratorLogin(const TLoginRequest &request, bool failed);
    void refuseUnknownUser(const TLoginRequest &request, const QString &detail);
    void beginPasswordCheck(const TLoginRequest &request, const CipherKey &key);
    /// The statements the start runs after the login, prepared while the password hash runs.
    void prepareAheadWhileHashing();
    void checkAgainstStandIn(const QString &password);
    /**
     * Raises "is locked until" while a lock from `lockedDate` lasts; `name` is the login as refusals show it,
     * `loggedName` (when not empty) as the login history keeps it.
     */
    void checkLock(const QDateTime &lockedDate, const QDateTime &now, const QString &name, qint64 recNo,
                   const QString &detail, const QString &loggedName = {});
    /// The key of `name` in the failure ledger: the database, the agency and the name.
    QString ledgerKey(const QString &name) const;
    /// The database as refusals name it: the request's name for it, its alias, else its file name without folder or host.
    QString databaseName() const;
    QString lockedNowText(const QString &name) const;
    void checkPassword(const TLoginRequest &request, const UserLoginState &state, const QDateTime &now,
                       const QString &detail);
    void checkApplicationPassword(const TLoginRequest &request, const UserLoginState &state, const QDateTime &now,
                                  const QString &detail);
    void checkProgramAccess(bool programAccess, bool ksoAccess, const QString &detail);
    void checkPasswordExpiry(const QDateTime &pswdLastMod);
    QString recoverUserPassword(const TRecoverPasswordRequest &request);
    QString generateAcceptedPassword(const QString &appUser, qint64 userProfileNo);
    void closeRecoveryConnection();
    void logLoginException(const QString &description, qint64 recNo, const QString &user, const QString &detail,
                           bool debugLine = true);
    void openSession(const QString &action);
    void abandonSession();

    TBaseDatabaseDataModule &m_session;
    QString m_databaseName;
    std::shared_ptr<GlobalSettingsStore> m_settings;
    std::shared_ptr<GroupMembersSource> m_groups;
    PasswordCheckAhead m_passwordCheck;
};
