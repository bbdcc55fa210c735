#pragma once

#include "client/appserverconnection.h"
#include "data/json/jsonvalue.h"
#include "platform/exception.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class TBaseDatabaseDataModule;
class TDMAppServerClient;
class TDMLocalAppMethods;
class TWinHTTPRequest;

/**
 * What the connection manager needs of a registered client module; the
 * client data-module base implements it. The manager never owns a module.
 */
class AppServerClientModule
{
public:
    virtual ~AppServerClientModule() = default;

    /// The module's name, as failures of the module are reported.
    virtual QString ModuleName() const = 0;
    /// Switches the module to the in-process path on `databaseDM`.
    virtual void ConnectLocal(TBaseDatabaseDataModule *databaseDM) = 0;
    /// Switches the module to the remote path: the channel `sqlConnection`,
    /// or the web address `httpConnection` when that is not empty.
    virtual void ConnectRemote(AppServerConnection *sqlConnection, const QString &httpConnection) = 0;
    virtual void Disconnect() = 0;
    /// Called by the manager once the module is connected.
    virtual void AfterConnect() = 0;
};

/// Time as the manager sees it: the failover waits and the server quarantine use it.
class AppServerClock
{
public:
    virtual ~AppServerClock() = default;
    virtual QDateTime now() const = 0;
    /// Blocks the calling thread for `milliseconds`.
    virtual void wait(int milliseconds) = 0;
};

/**
 * The application servers to try, and which of them failed lately. One
 * instance serves the whole process (RemoteServers()); every access holds
 * its lock.
 */
class RemoteServerList
{
public:
    /// Entries "host" or "host:port", separated by ";".
    QString RemoteAppServers() const;
    void SetRemoteAppServers(const QString &servers);
    /// The port of entries that name none; 0 means 211.
    int RemoteAppServerPort() const;
    void SetRemoteAppServerPort(int port);

    /// Servers that may be tried.
    QStringList ReadyRemoteServers() const;
    /// Servers that failed, oldest first.
    QStringList NotRespondingRemoteServers() const;

private:
    friend class TDMAppServerClient;

    mutable std::mutex m_lock;
    QString m_remoteAppServers;
    int m_remoteAppServerPort = 0;
    QStringList m_readyRemoteServers;
    QList<std::pair<QString, QDateTime>> m_notRespondingRemoteServers; // host, time of failure
};

/// The process-wide server list.
RemoteServerList &RemoteServers();

/** Reads the progress the server reports on the query-status callback channel. */
class TDBXQueryStatusCallback
{
public:
    explicit TDBXQueryStatusCallback(TDMAppServerClient *appServerClientDM);

    /// `argument` is a string "message<TAB>progress"; answers whether the
    /// query should stop. A progress that is not an integer raises ConversionError.
    QJsonValue Execute(const QJsonValue &argument);

private:
    TDMAppServerClient *AppServerClientDM;
};

/**
 * The connection manager: the one object through which the registered client
 * modules reach their server modules. It opens one path for all of them:
 * in-process (the default: no server named, no remote servers listed), where
 * it creates the session's database module and each client module makes its
 * own server module on it; or the remote channel to an application server,
 * trying the listed servers with retries and keeping a failed server out of
 * the ready list for 10 minutes. A third path, JSON over HTTP to a web
 * address (ConnectHTTP, GetWebResponse), is complete but nothing in the
 * program opens it.
 *
 * It also carries query progress and the cancel request between a running
 * server query and the user interface, and writes the connection's lines to
 * the debug log. Used from one thread, except the progress sink and the
 * progress/cancel flags, which any thread may use.
 */
class TDMAppServerClient
{
public:
    using TReconnectEvent = std::function<void()>;

    static constexpr int DefaultPort = 211;
    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr int NotRespondingMinutes = 10;
    /// A call answered with HTTP 500 is sent again after this wait, up to MaxServerErrorRequests times in all.
    static constexpr int ServerErrorWaitMs = 2000;
    static constexpr int MaxServerErrorRequests = 10;

    /// `tcpConnection` is the remote channel (none: remote connects fail);
    /// `servers` the server list (the process-wide one unless a test gives its own).
    explicit TDMAppServerClient(std::unique_ptr<AppServerConnection> tcpConnection = nullptr,
                                RemoteServerList &servers = RemoteServers());
    /// Disconnects when connected; a failure there is logged, not raised.
    ~TDMAppServerClient();
    TDMAppServerClient(const TDMAppServerClient &) = delete;
    TDMAppServerClient &operator=(const TDMAppServerClient &) = delete;

    /// Replaces the system clock (tests); null restores it.
    void SetClock(std::shared_ptr<AppServerClock> clock);
    /// The clock every wait of the manager and of its JSON calls goes through.
    AppServerClock &Clock() const { return *m_clock; }

    /// Opens a path unless one is open: in-process when `ServerName` is empty
    /// and LocalConnection() holds, else the remote channel to `ServerName`
    /// or, without it, to one of RemoteAppServers.
    void Connect(const QString &ServerName = {});
    /**
     * Opens the JSON-over-HTTP path to the web address `ServerAddress`
     * (scheme, host, optional port and path) unless a path is open: the
     * manager goes into HTTP mode with the address as ActiveRemoteAppServer,
     * and every registered module is handed the address as its web address.
     * Nothing is sent until the first call. An empty address raises.
     */
    void ConnectHTTP(const QString &ServerAddress);
    /// Closes the open path (on the HTTP path also leaving HTTP mode); does nothing when not connected.
    void Disconnect();
    /// Calls OnReconnect when set.
    void Reconnect();

    /// Makes `Database_DM` (not owned) the database module and reconnects every module to it.
    void SetLocalDatabaseConnection(TBaseDatabaseDataModule *Database_DM);
    /// Adds a module (connecting it at once when connected) or, with `Register`
    /// false, disconnects and removes it; a failing Disconnect still removes it
    /// and then propagates.
    void RegisterDM(AppServerClientModule *LocalDM, bool Register);

    void RegisterCallback(const QString &SessionID);
    void UnregisterCallback();
    /// The progress sink of in-process server queries; safe from any thread.
    void LocalQueryStatusCallBackMethod(const QString &Msg, int Progress, bool &Cancel);

    /// True when `E` means that the connection to the server was lost: a
    /// broken socket, a refused HTTP connection, or a session the JSON server
    /// no longer knows (ERemoteHTTPSessionInvalidException).
    static bool IsProviderConnectionException(const std::exception &E);

    /**
     * Sends one call of the JSON path to ActiveRemoteAppServer and answers
     * the response text (empty unless the HTTP status is 200); `Status` gets
     * the HTTP status. The object path is the address's path, "/" and the
     * call name (RESTCallName). `Params`, when given, is the POST body; the
     * session id goes as Basic credential. An answer 500 is retried after
     * ServerErrorWaitMs, at most MaxServerErrorRequests requests in all, then
     * raises EHTTPException. The call is logged with passwords, access keys
     * and card numbers masked. Raises when the HTTP path is not open.
     */
    QString GetWebResponse(const QString &ModuleName, const QString &MethodName, std::optional<JsonObject> Params,
                           int &Status, const QString &ContentType);

    /// Writes "DEBUG: " + session tag + TAB + `Text` to the debug log.
    void LogDebug(const QString &Text, int Priority) const;

    /// One server of the ready list, picked at random; brings back the oldest
    /// failed server when none is ready or its 10 minutes are over.
    QString GetAvailableRemoteServer();
    /// Moves `Host` to the not-responding list; answers the number of ready servers left.
    int RemoveFromAvailableServerList(const QString &Host);

    bool Connected() const { return fConnected; }
    bool IsHTTPConnection() const { return fIsHttpConnection; }
    /// No remote server reached and none listed.
    bool LocalConnection() const;
    /// Raises "Already Connected" while connected; changes nothing otherwise.
    void SetLocalConnection(bool value);
    const QString &ActiveRemoteAppServer() const { return fActiveRemoteAppServer; }
    TBaseDatabaseDataModule *DatabaseDM() const { return fDatabaseDM; }
    /// The remote channel, once a remote connect has begun.
    AppServerConnection *SQLConnection() const { return fSQLConnection; }
    /// The "NAME=value" parameters the channel is opened with.
    const QStringList &ConnectionParams() const { return m_connectionParams; }
    bool CallbackRegistered() const { return fCallbackRegistered; }

    const QString &SessionID() const { return fSessionID; }
    void SetSessionID(const QString &sessionID) { fSessionID = sessionID; }
    const TReconnectEvent &OnReconnect() const { return fOnReconnect; }
    void SetOnReconnect(TReconnectEvent event) { fOnReconnect = std::move(event); }
    /// The application-methods module of this manager (set by its creator; not owned).
    TDMLocalAppMethods *LocalAppMethodsDM() const { return fLocalAppMethodsDM; }
    void SetLocalAppMethodsDM(TDMLocalAppMethods *module) { fLocalAppMethodsDM = module; }

    QList<AppServerClientModule *> RegisteredModules() const { return fRegisteredDMList; }

    /// Set by the user interface to ask the running server query to stop.
    bool CancelQuery() const { return m_cancelQuery.load(); }
    void SetCancelQuery(bool cancel) { m_cancelQuery.store(cancel); }
    /// Last progress value a server query reported.
    int QueryProgress() const { return m_queryProgress.load(); }
    void SetQueryProgress(int progress) { m_queryProgress.store(progress); }
    /// Last progress message an in-process server query reported.
    QString QueryMsg() const;

private:
    bool ConnectToServer(const QString &Server);
    void connectToListedServers();
    void logIfSlow(const QDateTime &start, const char *operation) const;
    void setConnectionParam(const QString &name, const QString &value);

    std::shared_ptr<AppServerClock> m_clock;
    RemoteServerList &m_servers;
    std::unique_ptr<AppServerConnection> SQLConnectionTCP;
    QStringList m_connectionParams;

    std::unique_ptr<TWinHTTPRequest> fWinHTTPRequest;
    std::unique_ptr<TBaseDatabaseDataModule> m_ownedDatabaseDM;
    TBaseDatabaseDataModule *fDatabaseDM = nullptr;
    AppServerConnection *fSQLConnection = nullptr;
    bool fIsHttpConnection = false;
    bool fConnected = false;
    QList<AppServerClientModule *> fRegisteredDMList;
    bool fCallbackRegistered = false;
    TReconnectEvent fOnReconnect;
    QString fSessionID;
    TDMLocalAppMethods *fLocalAppMethodsDM = nullptr;
    QString fActiveRemoteAppServer;
    TDBXQueryStatusCallback m_queryStatusCallback;

    std::atomic<bool> m_cancelQuery{false};
    std::atomic<int> m_queryProgress{0};
    mutable std::mutex m_queryMsgLock;
    QString m_queryMsg;
};

/// The connection manager of the process (the one a module factory made last); null before any.
TDMAppServerClient *ProcessAppServerClient();
/// Makes `manager` the connection manager of the process; null: there is none.
void SetProcessAppServerClient(TDMAppServerClient *manager);
