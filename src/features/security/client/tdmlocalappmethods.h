#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class TDMLocalGlobalSettings;
class TVelorAppServerMethods;
class TVelorAppServerMethodsClient;

/**
 * The client module of the session methods: logs a user in and out, reads
 * the version, aliases and status of the server, and the properties of the
 * logged-in session and its database; writes audit rows and runs ad-hoc
 * reads. Each manager has one (the client factory creates it with the
 * manager); the alarm poller makes its own for its second connection.
 *
 * Every operation takes the module's path: in process (Login logs the
 * manager's database module in and hands it to every module of the
 * manager), through the session methods' proxy on the application server's
 * channel, or as named calls on the JSON path; each asks the declared
 * session method (AppServerMethods). The agency's cipher key, free SQL and
 * the database handle never leave the server: off the in-process path they
 * raise that they are not served.
 */
class TDMLocalAppMethods : public TDMBaseLocalDatasnap
{
public:
    explicit TDMLocalAppMethods(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalAppMethods() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalAppMethods"); }
    static QString ServerModuleName() { return QStringLiteral("TVelorAppServerMethods"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    DataSet &GetMainQueryDataset() override { return m_noRows; }
    Params &GetParams() override { return m_noParams; }
    /// The base, then not logged in (the session id stays).
    void Disconnect() override;
    void ConnectLocal(TBaseDatabaseDataModule *DatabaseDM) override;
    /// The base, and on the channel the session methods' proxy.
    void ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection) override;

    /**
     * Logs in and answers the server's result: 0 success, 1 invalid user or
     * password, 2 user disabled, 3 password expired (log in again with
     * NewPassword), 4 account locked, 8 new password refused, 9 alias not
     * found, 99 any other failure; LoginErrorMsg then holds the server's
     * message. A second login while logged in does nothing and answers 0.
     * An empty aAppName stands for the program file name and its version.
     *
     * Through the application server the login carries only the alias and
     * the application user (the server chooses the database and its login);
     * RegisterCallbacks then registers the manager's query-status callback
     * for the session. A refusal that comes with a message but the result 0
     * answers 99, so a refused login never reads as success.
     */
    int Login(const QString &aAliasName, const QString &aDatabasePath, const QString &aDBUsername,
              const QString &aDBPassword, const QString &aAppUsername, const QString &aAppPassword, int aAppType,
              const QString &aAppName, int aLoginCount, int aDBType, qint64 AgencyNo,
              const QString &aAdminUserName, const QString &aAdminPassword, QString &aSessionID,
              QString &LoginErrorMsg, const QString &DomainName = {}, bool RegisterCallbacks = false,
              const QString &NewPassword = {}, const QString &PseudoAppUserName = {},
              const QString &AccessKey = {});
    /// Only when logged in; a failure is logged and raised, and the module is logged out either way.
    /// Through the application server the manager's query-status callback is unregistered too.
    void Logout();

    bool LoggedIn() const { return fLoggedIn; }
    const QString &DBUsername() const { return FDBUsername; }
    const QString &AliasName() const { return FAliasName; }
    const QString &DatabasePath() const { return FDatabasePath; }
    /// The database user for a database login, else the user acted for, else the application user.
    const QString &AppUsername() const { return FAppUsername; }
    const QString &SessionID() const { return fSessionID; }
    int AppType() const { return fAppType; }
    /// The global-settings module of this manager, made on first use and kept.
    TDMLocalGlobalSettings &dmGlobalSettings();

    QString Version();
    QString GetAliasList();
    QString GetAliasListJSON();
    QString Status();
    /// The session's name on the application server; empty in process.
    QString DBXSessionID();
    int RecoverPassword(const QString &AliasName, const QString &Username, const QString &EmailAddress,
                        const QString &AppName);
    /**
     * After Login answered that the password must be changed: the agency's
     * password strength level (0 low, 1 medium, 2 high) the new one must
     * meet. Nullopt on the JSON path, which keeps no session of a refused
     * login: there the refusal of a new password names the rule instead.
     */
    std::optional<int> ExpiredPasswordStrength();
    void LogMessage(const QString &TableName, const QString &LogAction, qint64 RecNo, const QString &Description,
                    const QString &FieldName, const QString &OldValue);
    /// Dataset JSON of one read-only SELECT; administrators only.
    QString AdHocQuery(const QString &SQLText, const QString &JSONParams);
    /// The name of travel type number `TravelTypeNo` (read once); raises for a number the agency lacks.
    QString GetTravelType(qint64 TravelTypeNo);
    QString GetWhoIsLoggedIn();
    void UpdateSession(const QString &SessionMsg);

    qint64 KSAgentProfileNo();
    int CountryVersionNo();
    int TableVersion();
    int TableMinorVersion();
    qint64 UserProfileNo();
    qint64 UserAuthorization();
    QDate EOPDate();
    bool EUAEnabled();
    QString CipherKeyString();
    /// The key-display password: whether one is set, setting it (SYSDBA), the key after it.
    bool HasCardKeyPassword();
    void SetCardKeyPassword(const QString &password);
    QString ShowCardKey(const QString &password);
    QString DBPath();
    int DBType();
    QString DBClientVersionStr();
    int DBODSVersion();
    int DBServerVersion();
    QString DBServerVersionStr();
    int DBSweepInterval();
    int DBWriteMode();
    QString MinVersion();
    QString PoolStatusJSON();
    QString ServerStatusJSON();
    /// The computer name of the server (all of its name when it has no blank).
    QString MachineName();
    /// The program file name of the server (empty when its name has no blank).
    QString AppServerModuleName();
    bool SyncCopyEnabled();
    int KSWPrivateLabelNo();
    /// The online edition's scheduled upgrade: version number (0: none) and date.
    int KSOUpgradeVersionNo();
    QDateTime KSOUpgradeVersionDate();
    QString KSWUpdateURL();
    qintptr InterbaseDBHandle();
    bool SyncAllowCC();
    QString SyncGUID();
    qint64 SyncGUIDNo();

private:
    TVelorAppServerMethods &server(const QString &operation) const;
    bool onJsonPath() const { return !RemoteWebAppServer().isEmpty(); }
    /// Answers `json()` on the JSON path, `remote(proxy)` on the channel, `local(server module)` in process.
    template <typename Json, typename Remote, typename Local>
    auto byPath(const QString &operation, Json &&json, Remote &&remote, Local &&local);
    int loginJson(const QString &aAliasName, const QString &aAppUsername, const QString &aAppPassword, int aAppType,
                  const QString &appName, const QString &NewPassword, const QString &AccessKey,
                  QString &aSessionID, QString &LoginErrorMsg);

    bool fLoggedIn = false;
    QString FDBUsername;
    QString FAliasName;
    QString FDatabasePath;
    QString FAppUsername;
    QString fSessionID;
    int fAppType = 0;
    std::unique_ptr<TVelorAppServerMethodsClient> m_remoteMethods;
    std::unique_ptr<TDMLocalGlobalSettings> fdmGlobalSettings;
    std::optional<QMap<qint64, QString>> fTravelTypeList;
    DataSet m_noRows;
    Params m_noParams;
};
