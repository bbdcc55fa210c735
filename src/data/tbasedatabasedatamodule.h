#pragma once

#include "data/agencysettingsrecord.h"
#include "data/changelogwriter.h"
#include "data/dataset/dataset.h"
#include "data/fieldcipher.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/rijndaelcipher.h"
#include "data/sessionconnection.h"
#include "data/sessionidentity.h"
#include "data/sessionsettings.h"
#include "data/tdatabaseinfo.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/userpermissions.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

struct TableDecl;

class DatabaseQuery;
class FbAttachment;
class FbStatement;
class FbTransaction;
class QIODevice;

/**
 * The per-session facade over the database: one per logged-in session, in
 * the application server as in the desktop program's own process. It holds
 * the parts a session is made of (who it is, its pooled connection, its
 * agency settings, the field cipher with the agency key and the change-log
 * writer) and answers for them; every server data module reaches the
 * database through it. A login (the server layer's login service) grabs and
 * keeps the connection, so server methods of a logged-in session share it
 * and its counted transaction.
 *
 * One thread at a time uses a session.
 */
class TBaseDatabaseDataModule
{
public:
    /// The check value every agency key is proved with; the same for every database.
    static const QString TestCardNumber;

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
    const std::function<QDateTime()> &Clock() const { return m_clock; }
    QDateTime CurrentUTCTime() const;

    // --- logout -----------------------------------------------------------
    /// Writes the logout row and gives the connection back.
    void Logout();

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

    // --- connection holding ---------------------------------------------
    /// Makes sure the session holds a connected connection; nested calls only count.
    void GrabDatabaseConnection(const QString &action) { m_connection.Grab(action); }
    /// Ends one hold, or with `forceFree` all holds.
    void ReleaseDatabaseConnection(bool forceFree = false) { m_connection.Release(forceFree); }
    bool Connected() const { return m_connection.Connected(); }
    /// See SessionConnection::DatabaseNamed.
    bool DatabaseNamed() const { return m_connection.DatabaseNamed(); }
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
    /// The first of `count` newly reserved keys of a declared table, from the generator its key declares.
    qint64 NextKey(const TableDecl &table, int count = 1);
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
    /// The settings store the session reads and writes single agency settings through; a login sets it.
    void SetGlobalSettingsStore(std::shared_ptr<GlobalSettingsStore> store) { m_settings.SetStore(std::move(store)); }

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

    /// {"Interbase": …, "AgencySettings": …, "UserProfile": …}: the three pools' status.
    static QString PoolStatusJSON();

private:
    SessionIdentity m_identity;
    SessionConnection m_connection;
    SessionSettings m_settings;
    FieldCipher m_cipher;
    ChangeLogWriter m_changeLog;
    std::function<QDateTime()> m_clock;
};
