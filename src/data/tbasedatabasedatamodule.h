#pragma once

#include "data/agencysettingscache.h"
#include "data/changelogwriter.h"
#include "data/dataset/dataset.h"
#include "data/fieldcipher.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/itempool.h"
#include "data/rijndaelcipher.h"
#include "data/sessionconnection.h"
#include "data/sessionidentity.h"
#include "data/sessionsettings.h"
#include "data/tdatabaseinfo.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/userpermissions.h"
#include "data/userprofileservice.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class DatabaseQuery;
class FbAttachment;
class FbStatement;
class FbTransaction;
class QIODevice;

/** The database's schema is older than this program needs. */
class EVelorDatabaseVersionException : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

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

/** A new password breaks the password rules. */
class EVelorDatabasePasswordChangeException : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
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
    QString ExistingSessionID;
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

/**
 * The per-session facade over the database: one per logged-in session, in
 * the application server as in the desktop program's own process. It holds
 * the parts a session is made of (who it is, its pooled connection, its
 * agency settings, the field cipher with the agency key and the change-log
 * writer) and answers for them; every server data module reaches the
 * database through it. A login grabs and keeps the connection, so server
 * methods of a logged-in session share it and its counted transaction.
 *
 * One thread at a time uses a session.
 */
class TBaseDatabaseDataModule
{
public:
    /// The check value every agency key is proved with; the same for every database.
    static const QString TestCardNumber;
    static constexpr int MinTableVersion = 117;
    static constexpr int MinTableMinorVersionInterbase = 3;
    static constexpr int MinTableMinorVersionOracle = 0;
    /// Password-expiry days when the database has its own user authentication and sets none.
    static constexpr int DefaultEUAPasswordExpireDays = 90;

    explicit TBaseDatabaseDataModule(const TDatabaseInfo &databaseInfo = {});
    /// A session destroyed while holding its connection logs it at priority 9 and does not give it back.
    ~TBaseDatabaseDataModule();
    TBaseDatabaseDataModule(const TBaseDatabaseDataModule &) = delete;
    TBaseDatabaseDataModule &operator=(const TBaseDatabaseDataModule &) = delete;

    // --- the parts ----------------------------------------------------------
    SessionIdentity &Identity() { return m_identity; }
    const SessionIdentity &Identity() const { return m_identity; }
    SessionConnection &Connection() { return m_connection; }
    const SessionConnection &Connection() const { return m_connection; }
    SessionSettings &Settings() { return m_settings; }
    const SessionSettings &Settings() const { return m_settings; }
    const FieldCipher &Cipher() const { return m_cipher; }
    ChangeLogWriter &ChangeLog() { return m_changeLog; }

    // --- identity --------------------------------------------------------
    const TDatabaseInfo &DatabaseInfo() const { return m_identity.DatabaseInfo(); }
    void SetDatabaseInfo(const TDatabaseInfo &info) { m_identity.SetDatabaseInfo(info); }
    void SetSessionIdentity(const TSessionIdentity &identity) { m_identity.Set(identity); }
    const QString &SessionID() const { return m_identity.SessionID(); }
    void SetSessionID(const QString &sessionID) { m_identity.SetSessionID(sessionID); }
    QString AliasName() const { return m_identity.AliasName(); }
    QString DatabasePath() const { return m_identity.DatabasePath(); }
    qint64 AgencyNo() const { return m_identity.AgencyNo(); }
    QString AgencyCacheTag() const { return m_identity.AgencyCacheTag(); }
    int AppType() const { return m_identity.AppType(); }
    const QString &AppName() const { return m_identity.AppName(); }
    const QString &AppUserName() const { return m_identity.AppUserName(); }
    const QString &Username() const { return m_identity.Username(); }
    void SetUsername(const QString &value) { m_identity.SetUsername(value); }
    QString DBUsername() const { return m_identity.DBUsername(); }
    int DBType() const { return m_identity.DBType(); }
    qint64 UserProfileNo() const { return m_identity.UserProfileNo(); }
    void SetUserProfileNo(qint64 userProfileNo) { m_identity.SetUserProfileNo(userProfileNo); }
    qint64 KSAgentProfileNo() const { return m_identity.KSAgentProfileNo(); }
    int UserAuthorization() const { return m_identity.UserAuthorization(); }
    /// Set by a login; also for sessions that stand in for a logged-in user.
    void SetUserAuthorization(int level) { m_identity.SetUserAuthorization(level); }
    TVQZUserPermissions &VQZUserPermissions() { return m_identity.VQZUserPermissions(); }
    TKSUserPermissions &KSUserPermissions() { return m_identity.KSUserPermissions(); }
    bool LoggedIn() const { return m_identity.LoggedIn(); }
    bool PasswordExpired() const { return m_identity.PasswordExpired(); }
    int PasswordExpireXDays() const { return m_settings.PasswordExpireXDays(); }
    /// The current UTC time as the login sees it; tests put in a clock of their own.
    void SetClock(std::function<QDateTime()> utcNow);
    QDateTime CurrentUTCTime() const;

    // --- login -------------------------------------------------------------
    /// Wrong passwords in a row that lock a user out.
    static constexpr int FailedLoginsToLock = 3;
    /// How long a lock-out lasts.
    static constexpr int LockMinutes = 30;

    /**
     * Opens the session: the database login, who the user is, lock-out and
     * expiry, the user's rights, the login audit rows. A failure leaves the
     * session logged out, without id and connection, and raises one of the
     * login exceptions.
     */
    void Login(const TLoginRequest &request);
    /// Writes the logout row and gives the connection back.
    void Logout();
    /**
     * Opens this session as a second session of the user logged in on
     * `source`: the same database connection parameters, agency, program,
     * user and rights, a connection of its own and a new session id. No
     * password is asked for or kept apart from the connection parameters
     * `source` holds anyway: `source` proved the user at its login. Writes the
     * login audit row; Logout closes it as any session. Raises when this
     * session is open already or `source` is not logged in.
     */
    void LoginAsSecondSessionOf(const TBaseDatabaseDataModule &source);
    /**
     * Mails the user a new temporary password (expired at once). Answers 0
     * when mailed, 2 when refused for the database administrator on
     * InterBase/Firebird; raises otherwise.
     */
    int RecoverPassword(const TRecoverPasswordRequest &request);

    /// The user profile rules of the process (the server library registers them).
    static void SetUserProfileService(std::shared_ptr<UserProfileService> service);
    static std::shared_ptr<UserProfileService> GetUserProfileService();

    // --- agency settings record -----------------------------------------
    const TAgencySettingsRec &AgencySettings() const { return m_settings.Record(); }
    const CipherKey &CipherKey128() const { return m_settings.Record().CipherKey; }
    /// The agency key as 32 upper-case hexadecimal digits.
    QString CipherKeyString() const;
    const QString &MinVersion() const { return AgencySettings().MinVersion; }
    int TableVersion() const { return AgencySettings().TableVersion; }
    int TableMinorVersion() const { return AgencySettings().TableMinorVersion; }
    int KSOUpgradeVersionNo() const { return AgencySettings().KSOUpgradeVersionNo; }
    const QDateTime &KSOUpgradeVersionDate() const { return AgencySettings().KSOUpgradeVersionDate; }
    bool EUAEnabled() const { return AgencySettings().EUAEnabled; }
    int PasswordStrength() const { return AgencySettings().PasswordStrength; }
    int AllowBranch() const { return AgencySettings().AllowBranch; }
    /// Sets AllowBranch and stores the whole record in the agency settings cache.
    void SetAllowBranch(int value) { m_settings.SetAllowBranch(value); }
    int KSWPrivateLabelNo() const { return AgencySettings().KSWPrivateLabelNo; }
    const QString &KSWUpdateURL() const { return AgencySettings().KSWUpdateURL; }
    const QString &SyncGUID() const { return AgencySettings().SyncGUID; }
    qint64 SyncGUIDNo() const { return AgencySettings().SyncGUIDNo; }
    bool SyncCopyEnabled() const { return AgencySettings().SyncGUIDNo > 1; }
    bool SyncAllowCC() const { return AgencySettings().SyncAllowCC; }
    int CountryVersionNo() const { return AgencySettings().CountryVersionNo; }

    /**
     * Loads the agency settings record after connecting: from the agency
     * settings cache when it is fresh, else from the database (stored in the
     * cache again), and the password-expiry days in both cases. Raises when
     * the database is too old, its last update failed, its key does not
     * match, or it is a sync copy the application type may not use.
     */
    void LoadAgencySettings();

    // --- connection holding ---------------------------------------------
    /// Makes sure the session holds a connected connection; nested calls only count.
    void GrabDatabaseConnection(const QString &action) { m_connection.Grab(action); }
    /// Ends one hold, or with `forceFree` all holds.
    void ReleaseDatabaseConnection(bool forceFree = false) { m_connection.Release(forceFree); }
    bool Connected() const { return m_connection.Connected(); }
    int DatabaseConnectionCount() const { return m_connection.Count(); }

    // --- reads and statements -------------------------------------------
    DatabaseQuery &PrepareQuery(const QString &sql) { return m_connection.PrepareQuery(sql); }
    /// See SessionConnection::RunPreparedQuery.
    DataSet &RunPreparedQuery(bool byAgencyNo, bool debugLog = false, bool eofOnly = false,
                              const TQueryParams *params = nullptr)
    {
        return m_connection.RunPreparedQuery(byAgencyNo, debugLog, eofOnly, params);
    }
    DataSet &RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params = nullptr,
                      bool debugLog = false)
    {
        return m_connection.RunQuery(sql, byAgencyNo, params, debugLog);
    }
    /// True when the query returns no row.
    bool RunQueryEOF(const QString &sql, bool byAgencyNo, bool debugLog = false)
    {
        return m_connection.RunQueryEOF(sql, byAgencyNo, debugLog);
    }
    /// The first of `count` newly reserved numbers of the generator.
    qint64 GetGeneratorValue(const QString &generatorName, int count = 1)
    {
        return m_connection.GetGeneratorValue(generatorName, count);
    }
    /// The generator's next-value expression, for use inside statements.
    QString GetNextGeneratorValueSQL(const QString &generatorName);
    QString GetCurrentServerTimeSQL();
    QString GetGenericTableName();
    void *GetInterbaseDBHandle();
    bool GetDBWriteMode();
    int GetDBSweepInterval();
    QString GetPPSQL(const QString &tableAlias, const QString &profileNoColName, const QString &commType);
    /// The held connection (nullptr when none is held).
    TDMBaseDatabaseConnection *DatabaseConnection() const { return m_connection.Connection(); }
    FbAttachment *DBConnection() const { return m_connection.Attachment(); }
    FbTransaction *ReadOnlyTransaction() const { return m_connection.ReadOnlyTransaction(); }
    FbTransaction *ReadWriteTransaction() const { return m_connection.ReadWriteTransaction(); }
    void StartDBTransaction(bool allowNested) { m_connection.StartTransaction(allowNested); }
    void CommitDBTransaction() { m_connection.CommitTransaction(); }
    void RollbackDBTransaction() { m_connection.RollbackTransaction(); }
    /// Stops the statement running on the held connection (from another thread) and logs `queryName`.
    void CancelQuery(const QString &queryName);
    /// The agency's end-of-period date; null when none is set.
    QDate GetEOPDate();

    // --- logging ----------------------------------------------------------
    /// A debug-log line prefixed with the session.
    void LogMessage(const QString &msg, int priority) const { m_identity.LogMessage(msg, priority); }
    /// One change-log row (recNo -1 writes NULL).
    void LogMsg(const QString &tableName, const QString &logAction, qint64 recNo, const QString &description,
                const QString &fieldName, const QString &oldValue, const QString &newValue,
                const QString &userID = {})
    {
        m_changeLog.LogMsg(tableName, logAction, recNo, description, fieldName, oldValue, newValue, userID);
    }
    /// A change-log row of table "System"; serialised across sessions on InterBase/Firebird.
    void LogSystemEvent(const QString &logAction, const QString &description, qint64 recNo,
                        const QString &userID = {})
    {
        m_changeLog.LogSystemEvent(logAction, description, recNo, userID);
    }

    // --- agency settings table ------------------------------------------
    /// FIELDSTRVALUE of the setting; empty when there is none.
    QString GetGlobalSetting(int settingNo) { return m_settings.GetGlobalSetting(settingNo); }
    /// Stores a setting, adding its row (with `appTypeLinkNo` when not 0) when there is none.
    void SetGlobalSetting(int settingNo, const QString &fieldName, qint64 appTypeLinkNo, const QString &value)
    {
        m_settings.SetGlobalSetting(settingNo, fieldName, appTypeLinkNo, value);
    }
    void SetGlobalSettingsStore(std::shared_ptr<GlobalSettingsStore> store);

    // --- field encryption with the agency key -----------------------------
    void EncryptField(const QString &strValue, Field &field) const { m_cipher.EncryptField(strValue, field); }
    void EncryptParam(const QString &strValue, FbStatement &statement, const QString &paramName) const
    {
        m_cipher.EncryptParam(strValue, statement, paramName);
    }
    void EncryptParamFromStream(QIODevice &sourceStream, FbStatement &statement, const QString &paramName) const
    {
        m_cipher.EncryptParamFromStream(sourceStream, statement, paramName);
    }
    QString DecryptField(const Field &field) const { return m_cipher.DecryptField(field); }
    void DecryptFieldToStream(const Field &field, QIODevice &targetStream) const
    {
        m_cipher.DecryptFieldToStream(field, targetStream);
    }
    QString MaskNo(const QString &numberStr, bool isCC) const { return m_cipher.MaskNo(numberStr, isCC); }

    // --- database users (InterBase/Firebird only) ----------------------
    void AddModifyDBUser(const QString &username, const QString &password)
    {
        m_connection.AddModifyDBUser(username, password);
    }
    void DeleteDBUser(const QString &username) { m_connection.DeleteDBUser(username); }
    void GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll)
    {
        m_connection.GrantOrRevoke(isGrant, lName, grantAll);
    }
    void ResetCurrentUserPassword(const QString &newPassword) { m_connection.ResetCurrentUserPassword(newPassword); }

    // --- what the connection reports --------------------------------------
    bool GetEUAEnabled();
    QString GetDBUsersLoggedIn();
    void LoadCipherKey(CipherKey &key);
    void CreateCipherKey(CipherKey &key);
    int GetDBServerVersion();
    QString GetDBServerVersionStr();
    int GetDBClientVersion();
    QString GetDBClientVersionStr();
    int GetDBODSVersion();

    /// {"Interbase": …, "AgencySettings": …, "UserProfile": …}: the three pools' status.
    static QString PoolStatusJSON();

private:
    void loadAgencySettingsFromDatabase();
    void loginSteps(const TLoginRequest &request);
    void userCheck(const TLoginRequest &request);
    void checkPasswordExpiry(const QDateTime &pswdLastMod);
    void logLoginException(const QString &description, qint64 recNo, const QString &user, const QString &detail,
                           bool debugLine = true);
    UserProfileService &userProfileService() const;
    void sendRecoveryMail(const TRecoverPasswordRequest &request, const QString &password);
    void loadCardTypeList();

    SessionIdentity m_identity;
    SessionConnection m_connection;
    SessionSettings m_settings;
    FieldCipher m_cipher;
    ChangeLogWriter m_changeLog;
    std::function<QDateTime()> m_clock;
};
