#pragma once

#include "data/agencysettingscache.h"
#include "data/dataset/dataset.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/itempool.h"
#include "data/rijndaelcipher.h"
#include "data/tdatabaseinfo.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/userpermissions.h"
#include "data/userprofileservice.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class FbAttachment;
class FbStatement;
class TDatabaseConnectionPool;
class FbTransaction;
class QIODevice;
class TBaseDatabaseDataModule;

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
 * Where the session reads and writes the rows of the agency settings table.
 * The settings server module plugs in here; without it the session uses its
 * own statements on VELOR_SETTINGS.
 */
class GlobalSettingsStore
{
public:
    virtual ~GlobalSettingsStore() = default;

    /// Replaces `rows` by every settings row of the session's agency (FIELDNO, FIELDNAME,
    /// FIELDSTRVALUE, APPTYPE_LINKNO and the sync columns), as loaded data.
    virtual void ReadGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) = 0;
    /// Writes the inserted and modified rows of `rows` in one (nested) transaction
    /// of the session and merges their change log.
    virtual void ApplyGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) = 0;
};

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
 * The per-session facade over the database: one per logged-in session, in
 * the application server as in the desktop program's own process. It holds
 * the session's identity, the agency settings record and, while logged in,
 * one pooled connection; every server data module reaches the database
 * through it.
 *
 * Connection holds are counted: GrabDatabaseConnection on a session that
 * holds its connection only counts up, and only the release that ends the
 * last hold gives the connection back to its pool. A login grabs and keeps
 * the connection, so server methods of a logged-in session share it and its
 * counted transaction.
 *
 * The login, logout and password recovery build on this class: they set the
 * identity (SetSessionIdentity and the protected fields), grab the
 * connection, run LoadAgencySettings and set fLoggedIn.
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
    virtual ~TBaseDatabaseDataModule();
    TBaseDatabaseDataModule(const TBaseDatabaseDataModule &) = delete;
    TBaseDatabaseDataModule &operator=(const TBaseDatabaseDataModule &) = delete;

    // --- identity --------------------------------------------------------
    const TDatabaseInfo &DatabaseInfo() const { return *fDatabaseInfo; }
    void SetDatabaseInfo(const TDatabaseInfo &info) { *fDatabaseInfo = info; }
    void SetSessionIdentity(const TSessionIdentity &identity);
    const QString &SessionID() const { return fSessionID; }
    void SetSessionID(const QString &sessionID) { fSessionID = sessionID; }
    /// The alias name, else host address + ":" + folder + file, else folder + file.
    QString AliasName() const;
    /// Folder + file; on InterBase/Firebird prefixed with a host that is not this machine.
    QString DatabasePath() const;
    qint64 AgencyNo() const { return fAgencyNo; }
    /**
     * The key of this agency's entries in the agency settings cache: the
     * alias and the agency, since one database may hold several agencies.
     */
    QString AgencyCacheTag() const { return AliasName() + u'/' + QString::number(fAgencyNo); }
    int AppType() const { return fAppType; }
    const QString &AppName() const { return fAppName; }
    const QString &AppUserName() const { return fAppUserName; }
    const QString &Username() const { return FUsername; }
    void SetUsername(const QString &value) { FUsername = value.toUpper(); }
    QString DBUsername() const { return fDatabaseInfo->fUsername; }
    int DBType() const { return fDatabaseInfo->fDBType; }
    qint64 UserProfileNo() const { return fUserProfileNo; }
    qint64 KSAgentProfileNo() const { return fKSAgentProfileNo; }
    int UserAuthorization() const { return fUserAuthorization; }
    TVQZUserPermissions &VQZUserPermissions() { return *fVQZUserPermissions; }
    TKSUserPermissions &KSUserPermissions() { return *FKSUserPermissions; }
    bool LoggedIn() const { return fLoggedIn; }
    bool ConnectionInvalid() const { return fConnectionInvalid; }
    int PasswordExpireXDays() const { return fPasswordExpireXDays; }
    bool PasswordExpired() const { return fPasswordExpired; }
    /// Set by a login; also for sessions that stand in for a logged-in user.
    void SetUserAuthorization(int level) { fUserAuthorization = level; }
    void SetUserProfileNo(qint64 userProfileNo) { fUserProfileNo = userProfileNo; }

    // --- login ---------------------------------------------------------------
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
    /// The current UTC time as the login sees it; tests put in a clock of their own.
    void SetClock(std::function<QDateTime()> utcNow);
    QDateTime CurrentUTCTime() const;

    // --- agency settings record -----------------------------------------
    const TAgencySettingsRec &AgencySettings() const { return fAgencySettings; }
    const CipherKey &CipherKey128() const { return fAgencySettings.CipherKey; }
    /// The agency key as 32 upper-case hexadecimal digits.
    QString CipherKeyString() const;
    const QString &MinVersion() const { return fAgencySettings.MinVersion; }
    int TableVersion() const { return fAgencySettings.TableVersion; }
    int TableMinorVersion() const { return fAgencySettings.TableMinorVersion; }
    int KSOUpgradeVersionNo() const { return fAgencySettings.KSOUpgradeVersionNo; }
    const QDateTime &KSOUpgradeVersionDate() const { return fAgencySettings.KSOUpgradeVersionDate; }
    bool EUAEnabled() const { return fAgencySettings.EUAEnabled; }
    int PasswordStrength() const { return fAgencySettings.PasswordStrength; }
    int AllowBranch() const { return fAgencySettings.AllowBranch; }
    /// Sets AllowBranch and stores the whole record in the agency settings cache.
    void SetAllowBranch(int value);
    int KSWPrivateLabelNo() const { return fAgencySettings.KSWPrivateLabelNo; }
    const QString &KSWUpdateURL() const { return fAgencySettings.KSWUpdateURL; }
    const QString &SyncGUID() const { return fAgencySettings.SyncGUID; }
    qint64 SyncGUIDNo() const { return fAgencySettings.SyncGUIDNo; }
    bool SyncCopyEnabled() const { return fAgencySettings.SyncGUIDNo > 1; }
    bool SyncAllowCC() const { return fAgencySettings.SyncAllowCC; }
    int CountryVersionNo() const { return fAgencySettings.CountryVersionNo; }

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
    void GrabDatabaseConnection(const QString &action);
    /// Ends one hold, or with `forceFree` all holds.
    void ReleaseDatabaseConnection(bool forceFree = false);
    bool Connected() const;
    int DatabaseConnectionCount() const { return fDatabaseConnectionCount; }

    // --- reads and statements -------------------------------------------
    /// The held connection's read query, prepared with `sql`.
    DatabaseQuery &PrepareQuery(const QString &sql);
    /**
     * Runs the prepared query and answers a dataset with its rows (only the
     * first with `eofOnly`), standing on the first. The rows stay readable
     * after the connection is released, until the session's next query.
     */
    DataSet &RunPreparedQuery(bool byAgencyNo, bool debugLog = false, bool eofOnly = false,
                              const TQueryParams *params = nullptr);
    DataSet &RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params = nullptr,
                      bool debugLog = false);
    /// True when the query returns no row.
    bool RunQueryEOF(const QString &sql, bool byAgencyNo, bool debugLog = false);
    bool RunPreparedQueryEOF(bool byAgencyNo, bool debugLog = false);
    /// The first of `count` newly reserved numbers of the generator.
    qint64 GetGeneratorValue(const QString &generatorName, int count = 1);
    /// The generator's next-value expression, for use inside statements.
    QString GetNextGeneratorValueSQL(const QString &generatorName);
    QString GetCurrentServerTimeSQL();
    QString GetGenericTableName();
    void *GetInterbaseDBHandle();
    bool GetDBWriteMode();
    int GetDBSweepInterval();
    QString GetPPSQL(const QString &tableAlias, const QString &profileNoColName, const QString &commType);
    /// The held connection (nullptr when none is held).
    TDMBaseDatabaseConnection *DatabaseConnection() const;
    FbAttachment *DBConnection() const;
    FbTransaction *ReadOnlyTransaction() const;
    FbTransaction *ReadWriteTransaction() const;
    void StartDBTransaction(bool allowNested);
    void CommitDBTransaction();
    void RollbackDBTransaction();
    /// Stops the statement running on the held connection (from another thread) and logs `queryName`.
    void CancelQuery(const QString &queryName);
    /// The agency's end-of-period date; null when none is set.
    QDate GetEOPDate();

    // --- logging ----------------------------------------------------------
    /// A debug-log line prefixed with the session.
    void LogMessage(const QString &msg, int priority);
    /// One change-log row (recNo -1 writes NULL).
    void LogMsg(const QString &tableName, const QString &logAction, qint64 recNo, const QString &description,
                const QString &fieldName, const QString &oldValue, const QString &newValue,
                const QString &userID = {});
    /// A change-log row of table "System"; serialised across sessions on InterBase/Firebird.
    void LogSystemEvent(const QString &logAction, const QString &description, qint64 recNo,
                        const QString &userID = {});

    // --- agency settings table ------------------------------------------
    /// FIELDSTRVALUE of the setting; empty when there is none.
    QString GetGlobalSetting(int settingNo);
    /// Stores a setting, adding its row (with `appTypeLinkNo` when not 0) when there is none.
    void SetGlobalSetting(int settingNo, const QString &fieldName, qint64 appTypeLinkNo, const QString &value);
    void SetGlobalSettingsStore(std::shared_ptr<GlobalSettingsStore> store);

    // --- field encryption with the agency key -----------------------------
    /// Empty text clears the field; otherwise it holds the enciphered bytes.
    void EncryptField(const QString &strValue, Field &field) const;
    /// The same into a blob parameter of `statement`.
    void EncryptParam(const QString &strValue, FbStatement &statement, const QString &paramName) const;
    void EncryptParamFromStream(QIODevice &sourceStream, FbStatement &statement, const QString &paramName) const;
    /// The deciphered text; empty for a null field.
    QString DecryptField(const Field &field) const;
    void DecryptFieldToStream(const Field &field, QIODevice &targetStream) const;
    /// The card or account number masked for display.
    QString MaskNo(const QString &numberStr, bool isCC) const;

    // --- database users (InterBase/Firebird only) ----------------------
    void AddModifyDBUser(const QString &username, const QString &password);
    void DeleteDBUser(const QString &username);
    void GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll);
    void ResetCurrentUserPassword(const QString &newPassword);

    // --- what the connection reports --------------------------------------
    virtual bool GetEUAEnabled();
    virtual QString GetDBUsersLoggedIn();
    virtual void LoadCipherKey(CipherKey &key);
    virtual void CreateCipherKey(CipherKey &key);
    virtual int GetDBServerVersion();
    virtual QString GetDBServerVersionStr();
    virtual int GetDBClientVersion();
    virtual QString GetDBClientVersionStr();
    virtual int GetDBODSVersion();

    /// {"Interbase": …, "AgencySettings": …, "UserProfile": …}: the three pools' status.
    static QString PoolStatusJSON();

protected:
    using ConnectionMember = TPoolMember<std::unique_ptr<TDMBaseDatabaseConnection>>;

    /// The held connection; raises "Database Connection Not Assigned" when none is held.
    TDMBaseDatabaseConnection &heldConnection() const;
    /// Loads every field of the record from the database (the cache missed).
    virtual void loadAgencySettingsFromDatabase();

    bool fConnectionInvalid = false;
    int fPasswordExpireXDays = 0;
    bool fPasswordExpired = false;
    QString fAppName;
    int fAppType = 0;
    int fLoginCount = 0;
    ConnectionMember *fDatabaseConnectionPoolMember = nullptr;
    qint64 fAgencyNo = 0;
    QString fAppUserName;
    QString fDomainName;
    qint64 fUserProfileNo = -1;
    qint64 fKSAgentProfileNo = -1;
    int fUserAuthorization = -1;
    std::unique_ptr<TDatabaseInfo> fDatabaseInfo;
    int fDatabaseConnectionCount = 0;
    bool fLoggedIn = false;
    QString FUsername;
    std::unique_ptr<TVQZUserPermissions> fVQZUserPermissions;
    std::unique_ptr<TKSUserPermissions> FKSUserPermissions;
    QString fSessionID;
    TAgencySettingsRec fAgencySettings;

private:
    void loginSteps(const TLoginRequest &request);
    void userCheck(const TLoginRequest &request);
    void checkPasswordExpiry(const QDateTime &pswdLastMod);
    void logLoginException(const QString &description, qint64 recNo, const QString &user, const QString &detail,
                           bool debugLine = true);
    UserProfileService &userProfileService() const;
    void sendRecoveryMail(const TRecoverPasswordRequest &request, const QString &password);
    void readSettingsRows(DataSet &rows);
    void readPasswordPolicy();
    void loadCardTypeList();

    DataSet fReadOnlyCDS;
    // The pool the held connection came from.
    TDatabaseConnectionPool *m_connectionPool = nullptr;
    std::shared_ptr<GlobalSettingsStore> m_settingsStore;
    std::function<QDateTime()> m_clock;
};
