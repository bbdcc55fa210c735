#pragma once

#include "client/remotemethodcall.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/params.h"
#include "data/json/jsonvalue.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class DataSet;
class TBaseDatabaseDataModule;
class TDSRemoteProxy;
class TdmBaseDataSnap;

/**
 * The next temporary key of the process: -2, -3, -4, ... from program start,
 * never repeated within a run. Rows created on the client carry it until the
 * server module gives them a generator key. Safe from any thread.
 */
qint64 GetNextTempRecNo();
/**
 * Appends a row to `rows` with the next temporary key in `keyField` and
 * answers the key; the row stays in insert state for the caller to fill.
 */
qint64 AppendRowWithTempKey(DataSet &rows, const QString &keyField);

template <typename T, typename... Args>
std::unique_ptr<T> CreateClientDM(TDMAppServerClient *manager, Args &&...args);

/**
 * Base of every client data module: what forms talk to. A module owns no
 * SQL; on the in-process path it creates its own server module (through
 * CreateLocalAppServer) on the manager's database module and calls it
 * directly. On the remote-procedure path it holds a proxy of its server
 * module's class on the manager's channel; on the JSON path only the web
 * address of the server. At most one of the three is set, none while the
 * module is not connected, and every operation picks its path by them.
 *
 * Construct concrete modules with CreateClientDM, which registers the
 * finished object with its manager (and so connects it when the manager is
 * connected); the destructor unregisters it.
 *
 * Calls that may reach a server go through RunDSMethod: a call that fails
 * because the connection was lost is repeated once after Reconnect, unless
 * the call is not safe to repeat (a write), which then reports the lost
 * connection without sending it again. A declared server method
 * (RemoteMethod) is called with call(), which takes the module's path.
 */
class TDMBaseLocalDatasnap : public AppServerClientModule
{
public:
    /// Raises "TDMBaseLocalDatasnap.Create: DMAppServerClient not Assigned" without a manager.
    explicit TDMBaseLocalDatasnap(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMBaseLocalDatasnap() override;
    TDMBaseLocalDatasnap(const TDMBaseLocalDatasnap &) = delete;
    TDMBaseLocalDatasnap &operator=(const TDMBaseLocalDatasnap &) = delete;

    /// The module's class name, as log lines and operation labels name it.
    virtual QString ClassName() const = 0;
    /// A new server module of the module's kind (its in-process counterpart).
    virtual std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const = 0;
    /**
     * The proxy class of the module's server module on the remote channel:
     * the remote method catalogue's class whose client module is this one.
     * A module the catalogue does not name raises "<class> has not
     * implemented GetRemoteAppServerClientClass".
     */
    virtual QString GetRemoteAppServerClientClass() const;
    /**
     * The server module's class name as calls on the JSON path and the
     * parameter cache name it: the catalogue's server module of the module's
     * class, else "<class> has not implemented GetServerModuleName".
     */
    virtual QString GetServerModuleName() const;

    TDMAppServerClient &DMAppServerClient() const { return *fDMAppServerClient; }
    /// The module's own server module while it is connected in-process, else null.
    TdmBaseDataSnap *LocalAppServer() const { return fLocalAppServer.get(); }
    /// The database module of the in-process server module; null when not connected in-process.
    TBaseDatabaseDataModule *GetLocalDBConnection() const;
    /// The proxy while the module is connected on the remote-procedure path, else null.
    TDSRemoteProxy *RemoteAppServer() const { return fRemoteAppServer.get(); }
    /// The JSON server's web address while the module is connected on the JSON path, else empty.
    const QString &RemoteWebAppServer() const { return fRemoteWebAppServer; }

    // --- AppServerClientModule ---------------------------------------------------
    QString ModuleName() const override { return ClassName(); }
    /// Creates the server module when there is none and hands it `DatabaseDM` and the manager's progress sink.
    void ConnectLocal(TBaseDatabaseDataModule *DatabaseDM) override;
    /**
     * With a web address the module takes the JSON path; otherwise (unless it
     * already has a web address) it makes its proxy on `SQLConnection`. The
     * in-process server module is dropped either way.
     */
    void ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection) override;
    /// Drops the in-process server module and the proxy.
    void Disconnect() override;
    void AfterConnect() override {}

    // --- queries ---------------------------------------------------------------------
    virtual DataSet &GetMainQueryDataset() = 0;
    virtual Params &GetParams() = 0;
    /// True when the main dataset holds no record.
    bool IsEmpty();
    /// Closes the main dataset, clears every parameter value and marks the query prepared.
    virtual void PrepareQuery();
    /// Prepares when not prepared, clears the main dataset's index; descendants then fetch the rows.
    virtual void RunQuery();
    /**
     * RunQuery for a module that answers look-ups from its rows: a failed run
     * closes the main dataset, so rows of an earlier load answer nothing.
     */
    void RunQueryForLookups();
    /// RunQueryForLookups, then `rebuildLists` from the rows: after a failure too (the lists then empty), before it passes on.
    void RunQueryForLookups(const std::function<void()> &rebuildLists);
    bool QueryPrepared() const { return fQueryPrepared; }
    /// Raises the parameter list's not-found error for an unknown name.
    Param &ParamByName(const QString &ParamName);
    /// Adds a case-insensitive index on `Fields` (descending `DescFields`) and makes it current.
    static void CreateIndex(DataSet &Dataset, const QString &IndexName, const QString &Fields,
                            const QString &DescFields = {});

    /// The last failure message the server module caught (asked of the server on the remote paths);
    /// empty while the module is not connected.
    QString GetExceptionMsg() const;
    int GetExceptionSQLCode() const;

    /// Logs, then asks the manager to reconnect.
    virtual void Reconnect();
    /**
     * The reconnect-once rule: logs the failure under `MethodLabel`; answers
     * true (after Reconnect, setting `Retried`) when `E` means a lost
     * connection and the call was not repeated yet.
     */
    bool HandleDSException(const std::exception &E, const QString &MethodLabel, bool &Retried);

    /// When set, a failed query run is raised at once, without the reconnect-once rule.
    bool RaiseQueryException = false;

    // --- the remote paths' parameter definitions ------------------------------------
    /**
     * The parameter definitions of server module `ServerModuleName` (letter
     * case ignored) as the remote paths know them: fetched once per process
     * by `fetch` and kept; one process-wide lock serialises the look-up and
     * the fetch. Answers a copy.
     */
    static JsonObject CachedParamDefinitions(const QString &ServerModuleName, const std::function<JsonObject()> &fetch);

    // --- the class registry ------------------------------------------------------------
    /// Creates a client module of one class on a manager.
    using TDMBaseLocalDatasnapClass = std::function<std::unique_ptr<TDMBaseLocalDatasnap>(TDMAppServerClient *)>;
    /**
     * Adds a client module class under `ModuleName` upper-cased, or under its
     * server module's name when `ModuleName` is empty. A name registered
     * twice raises "Duplicates not allowed".
     */
    static void RegisterDM(const QString &ServerModuleName, TDMBaseLocalDatasnapClass DMClass,
                           const QString &ModuleName = {});
    /// Registers `T` (which names its server module with a static ServerModuleName()).
    template <typename T>
    static void RegisterDM(const QString &ModuleName = {})
    {
        RegisterDM(T::ServerModuleName(),
                   [](TDMAppServerClient *manager) -> std::unique_ptr<TDMBaseLocalDatasnap> {
                       return CreateClientDM<T>(manager);
                   },
                   ModuleName);
    }
    /// The class registered under `ModuleName` (any letter case); null when none is.
    static const TDMBaseLocalDatasnapClass *FindDMClass(const QString &ModuleName);

protected:
    /// How a call may be repeated after a lost connection.
    enum class Repeat { Safe, Never };

    /// The three paths to the server, as the connection set them.
    enum class ServerPath { InProcess, Json, Remote };
    /// The proxy when there is one, else the JSON path when the module has a web address, else in-process.
    ServerPath serverPath() const;
    /// The session the module's calls run in when it runs its server module in process; else null.
    TBaseDatabaseDataModule *inProcessSession() const;

    /**
     * Runs `call` under the reconnect-once rule. A call marked Never (it
     * writes) is not sent a second time: a lost connection reconnects for the
     * next call and the failure reaches the caller.
     */
    template <typename F>
    auto RunDSMethod(const QString &MethodLabel, F &&call, Repeat repeat = Repeat::Safe) -> decltype(call())
    {
        bool retried = false;
        logServerCall(MethodLabel);
        for (;;) {
            try {
                // In process the program's own session meets a broken attachment as the server's sessions do.
                if (TBaseDatabaseDataModule *session = inProcessSession())
                    return session->Connection().RunServedCall(call);
                return call();
            } catch (const std::exception &error) {
                if (repeat == Repeat::Never) {
                    reportUnrepeatable(error, MethodLabel);
                    throw;
                }
                if (!HandleDSException(error, MethodLabel, retried))
                    throw;
            }
        }
    }

    /**
     * Calls the declared server method `method` on the module's path, under
     * the reconnect-once rule (a method declared RemoteRepeat::Never is not
     * sent twice): in process on the module's own server module, else by
     * its wire forms on the channel or the JSON path. Var parameters take
     * variables of exactly their type, which get the server's values; other
     * arguments convert to their declared types without narrowing. A method
     * not served remotely raises "Method <class>.<method> is not served by
     * the application server." off the in-process path, before anything is
     * sent. A method of a shared set goes to the module's server module
     * (GetServerModuleName).
     */
    template <typename Method, typename... Given>
    typename Method::Result call(const Method &method, Given &&...given)
    {
        static_assert(RemoteMethodCall::fitsParameters<typename Method::Arguments, Given...>,
                      "each argument has its declared type: a var parameter a variable of exactly its type, "
                      "any other a value that converts without narrowing");
        checkServed(method);
        return RunDSMethod(
            ClassName() + u'.' + QLatin1String(method.name), [&] { return callOnce(method, given...); },
            method.repeat == RemoteRepeat::Never ? Repeat::Never : Repeat::Safe);
    }

    /// As call(), sent once: a lost connection reaches the caller.
    template <typename Method, typename... Given>
    typename Method::Result callOnce(const Method &method, Given &&...given) const
    {
        static_assert(RemoteMethodCall::fitsParameters<typename Method::Arguments, Given...>,
                      "each argument has its declared type: a var parameter a variable of exactly its type, "
                      "any other a value that converts without narrowing");
        checkServed(method);
        switch (serverPath()) {
        case ServerPath::Remote:
            return RemoteMethodCall::overChannel(method, remoteConnection(method.name), remoteClassOf(method),
                                                 given...);
        case ServerPath::Json:
            return RemoteMethodCall::overJson(method, DMAppServerClient(), remoteClassOf(method), given...);
        case ServerPath::InProcess:
            break;
        }
        return Method::invoke(
            localAppServerAs<typename Method::ModuleType>(QLatin1String(method.name), method.owner()), given...);
    }

    /// The in-process server module; raises when the module is not connected in-process.
    TdmBaseDataSnap &localAppServer(const QString &operation) const;
    /// The proxy; raises when the module is not connected on the remote-procedure path.
    TDSRemoteProxy &remoteAppServer(const QString &operation) const;
    /// The channel the proxy calls on; raises as remoteAppServer does.
    AppServerConnection &remoteConnection(const char *operation) const;
    /// The server class a call of `method` names: its own, or the module's server module for a shared method.
    template <typename Method>
    QString remoteClassOf(const Method &method) const
    {
        return method.className ? QString::fromLatin1(method.className) : GetServerModuleName();
    }
    /// Raises that `method` is not served when the module is on a remote path and the method is not served there.
    template <typename Method>
    void checkServed(const Method &method) const
    {
        const ServerPath path = serverPath();
        if (path == ServerPath::InProcess || method.servedRemotely())
            return;
        RemoteMethodCatalogue::raiseNotServed(remoteClassOf(method) + u'.'
                                              + QLatin1String(path == ServerPath::Json ? method.requestName()
                                                                                        : method.name));
    }
    /// The in-process server module as a `T`; raises "<server class> is not <kind>" when it is not one.
    template <typename T>
    T &localAppServerAs(const QString &operation, const char *kind) const
    {
        auto *typed = dynamic_cast<T *>(&localAppServer(operation));
        if (!typed)
            raiseWrongServerKind(operation, kind);
        return *typed;
    }

    void registerWithManager();

    /// An information line "Server call: <label> (<path>)" for each call, so a log tells the round trips.
    void logServerCall(const QString &MethodLabel) const;

    /// The error of an operation a module does not provide.
    [[noreturn]] static void RaiseAbstractError();

private:
    template <typename T, typename... Args>
    friend std::unique_ptr<T> CreateClientDM(TDMAppServerClient *manager, Args &&...args);

    void reportUnrepeatable(const std::exception &E, const QString &MethodLabel);
    bool connectedSomewhere() const;
    [[noreturn]] void raiseWrongServerKind(const QString &operation, const char *kind) const;

    TDMAppServerClient *fDMAppServerClient = nullptr;
    std::unique_ptr<TdmBaseDataSnap> fLocalAppServer;
    std::unique_ptr<TDSRemoteProxy> fRemoteAppServer;
    QString fRemoteWebAppServer;
    bool fQueryPrepared = false;
    bool m_registered = false;
};

/// Creates a client module and registers it with `manager` once it is fully built.
template <typename T, typename... Args>
std::unique_ptr<T> CreateClientDM(TDMAppServerClient *manager, Args &&...args)
{
    auto module = std::make_unique<T>(manager, std::forward<Args>(args)...);
    module->registerWithManager();
    return module;
}
