/*
 * Links a client module to its server module in process, over a proxy or over JSON, and supplies
 * the retry, query and registration code its descendants share. ConnectLocal and ConnectRemote set
 * the connection members, and serverPath reads them to choose a path. A query goes through
 * PrepareQuery, the caller's parameter values and RunQuery, in that order. Failures caught by
 * RunDSMethod come to HandleDSException, which allows one repeat. The temporary key counter, the
 * class registry and the parameter definitions are shared by the whole process.
 */
#include "client/tdmbaselocaldatasnap.h"

#include "server/servedmodulemethods.h"

#include "platform/exception.h"

#include "remote/remotemethodcatalogue.h"
#include "client/tdsremoteproxy.h"
#include "data/dataset/dataset.h"
#include "data/dataset/indexdefs.h"
#include "data/debuglog.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>
#include <QMutex>

#include <atomic>
#include <map>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDMBaseLocalDatasnap", text);
}

QString classNameOf(const std::exception &error)
{
    if (dynamic_cast<const Exception *>(&error))
        return QStringLiteral("Exception");
    return QStringLiteral("std::exception");
}

// Holds the key handed out last. It starts at -1, which is itself never handed out, because
// GetNextTempRecNo subtracts before it answers.
std::atomic<qint64> g_tempRecNo{-1};

/// Client module classes by upper-cased server module name; filled at start-up.
struct ClassRegistry
{
    QMutex lock;
    // Node-based, so a class found stays where it is while others are added.
    std::map<QString, TDMBaseLocalDatasnap::TDMBaseLocalDatasnapClass> classes;
};

// The registry is built on first use, so modules may register during the static initialisation of
// other source files, whatever order those run in.
ClassRegistry &classRegistry()
{
    static ClassRegistry registry;
    return registry;
}

} // namespace

qint64 GetNextTempRecNo()
{
    // fetch_sub answers the value before the subtraction, hence the second -1: the first call
    // reads -1, stores -2 and returns -2. Reading g_tempRecNo again instead could return a key
    // another thread has just taken.
    return g_tempRecNo.fetch_sub(1) - 1;
}

qint64 AppendRowWithTempKey(DataSet &rows, const QString &keyField)
{
    rows.append();
    const qint64 key = GetNextTempRecNo();
    rows.fieldByName(keyField).setAsLargeInt(key);
    return key;
}

TDMBaseLocalDatasnap::TDMBaseLocalDatasnap(TDMAppServerClient *ParamDMAppServerClient)
    : fDMAppServerClient(ParamDMAppServerClient)
{
    if (!fDMAppServerClient)
        throw Exception(tr("TDMBaseLocalDatasnap.Create: DMAppServerClient not Assigned"));
    if (fDMAppServerClient->IsHTTPConnection())
        fRemoteWebAppServer = fDMAppServerClient->ActiveRemoteAppServer();
}

TDMBaseLocalDatasnap::~TDMBaseLocalDatasnap()
{
    // ClassName() cannot be used from here on: it is pure virtual in this class and the
    // descendant's part is already destroyed.
    if (m_registered) {
        try {
            fDMAppServerClient->RegisterDM(this, false);
        } catch (const std::exception &error) {
            // A destructor cannot pass the failure on; the log keeps it.
            fDMAppServerClient->LogDebug(QStringLiteral("TDMBaseLocalDatasnap.Destroy Error: ") + messageOf(error), 2);
        }
    }
    fRemoteAppServer.reset();
    fLocalAppServer.reset();
}

void TDMBaseLocalDatasnap::registerWithManager()
{
    // Set before the call, so that a RegisterDM that throws partway is still undone:
    // CreateClientDM then destroys the module and the destructor unregisters it.
    m_registered = true;
    fDMAppServerClient->RegisterDM(this, true);
}

TBaseDatabaseDataModule *TDMBaseLocalDatasnap::GetLocalDBConnection() const
{
    return fLocalAppServer ? fLocalAppServer->DatabaseDM() : nullptr;
}

namespace {

/// The catalogue class whose client module is `module`, else the one of the server module it creates
/// (a descendant under its own name, such as a cached module, reaches its base's server module).
const RemoteClass *catalogueClassOf(const TDMBaseLocalDatasnap &module)
{
    const QString name = module.ClassName();
    for (const RemoteClass &remoteClass : RemoteMethodCatalogue::classes()) {
        if (remoteClass.clientModule.compare(name, Qt::CaseInsensitive) == 0)
            return &remoteClass;
    }
    // The server module is created just to read its class name and is destroyed on leaving this
    // block. A null result makes both callers raise.
    if (const std::unique_ptr<TdmBaseDataSnap> server = module.CreateLocalAppServer())
        return RemoteMethodCatalogue::findServerModule(server->ClassName());
    return nullptr;
}

} // namespace

QString TDMBaseLocalDatasnap::GetRemoteAppServerClientClass() const
{
    if (const RemoteClass *remoteClass = catalogueClassOf(*this))
        return remoteClass->proxyName;
    throw Exception(ClassName() + QStringLiteral(" has not implemented GetRemoteAppServerClientClass"));
}

QString TDMBaseLocalDatasnap::GetServerModuleName() const
{
    if (const RemoteClass *remoteClass = catalogueClassOf(*this))
        return remoteClass->serverModule;
    throw Exception(ClassName() + QStringLiteral(" has not implemented GetServerModuleName"));
}

void TDMBaseLocalDatasnap::ConnectLocal(TBaseDatabaseDataModule *DatabaseDM)
{
    // A proxy left here would keep calls on the remote path, because serverPath tests it before
    // the in-process module.
    fRemoteAppServer.reset();
    fRemoteWebAppServer.clear();
    if (!fLocalAppServer)
        fLocalAppServer = CreateLocalAppServer();
    fLocalAppServer->SetDatabaseDM(DatabaseDM);
    // The callback captures the manager instead of this, so it does not depend on the client
    // module's lifetime.
    TDMAppServerClient *manager = fDMAppServerClient;
    fLocalAppServer->SetLocalQueryStatusCallback([manager](const QString &msg, int progress, bool &cancel) {
        manager->LocalQueryStatusCallBackMethod(msg, progress, cancel);
    });
}

void TDMBaseLocalDatasnap::ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection)
{
    fLocalAppServer.reset();
    // A given address selects JSON. Without one, an address already held, for example from the
    // constructor, keeps JSON and SQLConnection is ignored. With neither, a new proxy on
    // SQLConnection replaces the old one.
    if (!HTTPConnection.isEmpty()) {
        fRemoteWebAppServer = HTTPConnection;
        fRemoteAppServer.reset();
    } else if (fRemoteWebAppServer.isEmpty()) {
        fRemoteAppServer = std::make_unique<TDSRemoteProxy>(GetRemoteAppServerClientClass(), SQLConnection);
    }
}

// The web address stays, so a JSON module still answers Json from serverPath, and a later
// ConnectRemote without an address remains on that path.
void TDMBaseLocalDatasnap::Disconnect()
{
    fLocalAppServer.reset();
    fRemoteAppServer.reset();
}

TdmBaseDataSnap &TDMBaseLocalDatasnap::localAppServer(const QString &operation) const
{
    if (!fLocalAppServer)
        throw Exception(tr("%1.%2: not connected").arg(ClassName(), operation));
    return *fLocalAppServer;
}

TDSRemoteProxy &TDMBaseLocalDatasnap::remoteAppServer(const QString &operation) const
{
    if (!fRemoteAppServer)
        throw Exception(tr("%1.%2: not connected to an application server").arg(ClassName(), operation));
    return *fRemoteAppServer;
}

AppServerConnection &TDMBaseLocalDatasnap::remoteConnection(const char *operation) const
{
    AppServerConnection *connection = remoteAppServer(QLatin1String(operation)).connection();
    return *connection;
}

TDMBaseLocalDatasnap::ServerPath TDMBaseLocalDatasnap::serverPath() const
{
    if (RemoteAppServer())
        return ServerPath::Remote;
    if (!LocalAppServer() && !RemoteWebAppServer().isEmpty())
        return ServerPath::Json;
    // Not connected at all: the in-process call raises that the module is not connected.
    return ServerPath::InProcess;
}

TBaseDatabaseDataModule *TDMBaseLocalDatasnap::inProcessSession() const
{
    // LocalAppServer() is tested as well because serverPath also answers InProcess for an
    // unconnected module.
    if (serverPath() != ServerPath::InProcess || !LocalAppServer())
        return nullptr;
    return LocalAppServer()->DatabaseDM();
}

bool TDMBaseLocalDatasnap::IsEmpty()
{
    DataSet &main = GetMainQueryDataset();
    return !main.isActive() || main.isEmpty();
}

void TDMBaseLocalDatasnap::PrepareQuery()
{
    DataSet &main = GetMainQueryDataset();
    if (main.isActive())
        main.close();
    GetParams().clearValues();
    // Tells RunQuery to keep the parameter values the caller sets from here on.
    fQueryPrepared = true;
}

void TDMBaseLocalDatasnap::RunQuery()
{
    // Preparing clears the parameters, so values set without a PrepareQuery before them are lost
    // here. The flag serves one run: a second RunQuery prepares afresh.
    if (!fQueryPrepared)
        PrepareQuery();
    GetMainQueryDataset().setIndexName({});
    fQueryPrepared = false;
}

void TDMBaseLocalDatasnap::RunQueryForLookups()
{
    try {
        RunQuery();
    } catch (...) {
        DataSet &main = GetMainQueryDataset();
        if (main.isActive())
            main.close();
        throw;
    }
}

void TDMBaseLocalDatasnap::RunQueryForLookups(const std::function<void()> &rebuildLists)
{
    try {
        RunQueryForLookups();
    } catch (...) {
        // The lists are rebuilt from the closed dataset here. If rebuildLists itself throws, its
        // exception replaces the query's failure.
        rebuildLists();
        throw;
    }
    rebuildLists();
}

Param &TDMBaseLocalDatasnap::ParamByName(const QString &ParamName)
{
    return GetParams().paramByName(ParamName);
}

void TDMBaseLocalDatasnap::CreateIndex(DataSet &Dataset, const QString &IndexName, const QString &Fields,
                                       const QString &DescFields)
{
    Dataset.addIndex(IndexName, Fields, IndexOption::CaseInsensitive, DescFields);
    Dataset.setIndexName(IndexName);
}

bool TDMBaseLocalDatasnap::connectedSomewhere() const
{
    return fLocalAppServer || fRemoteAppServer || !fRemoteWebAppServer.isEmpty();
}

QString TDMBaseLocalDatasnap::GetExceptionMsg() const
{
    // Uses callOnce, not call: asking for the last error must not start a reconnect and a repeat
    // of its own.
    return connectedSomewhere() ? callOnce(ModuleMethods::GetExceptionMsg) : QString();
}

int TDMBaseLocalDatasnap::GetExceptionSQLCode() const
{
    return connectedSomewhere() ? callOnce(ModuleMethods::GetExceptionSQLCode) : 0;
}

void TDMBaseLocalDatasnap::Reconnect()
{
    fDMAppServerClient->LogDebug(QStringLiteral("TDMBaseLocalDSProvider.Reconnect"), 0);
    fDMAppServerClient->Reconnect();
}

bool TDMBaseLocalDatasnap::HandleDSException(const std::exception &E, const QString &MethodLabel, bool &Retried)
{
    fDMAppServerClient->LogDebug(ClassName() + QStringLiteral(".HandleDSException Error:") + MethodLabel
                                     + QStringLiteral(": ") + classNameOf(E) + u' ' + messageOf(E),
                                 0);
    // In RunDSMethod the first lost connection finds Retried false, reconnects and answers true,
    // so the call runs again; a second one finds it true and the failure goes to the caller.
    // Errors of other kinds are not repeated.
    if (Retried || !TDMAppServerClient::IsProviderConnectionException(E))
        return false;
    Reconnect();
    // Reached only when Reconnect did not throw; if it does, its exception leaves RunDSMethod in
    // place of the original one.
    Retried = true;
    return true;
}

void TDMBaseLocalDatasnap::reportUnrepeatable(const std::exception &E, const QString &MethodLabel)
{
    bool retried = false;
    // A write whose connection dropped may have reached the server: it is not
    // sent again, but the connection is made again for the next call.
    HandleDSException(E, MethodLabel, retried);
}

void TDMBaseLocalDatasnap::logServerCall(const QString &MethodLabel) const
{
    TDebugLog &log = DebugLog();
    if (log.LogPriority() > 0)
        return;
    // Indexed by the ServerPath value, so the texts must keep the enum's order: InProcess 0, Json
    // 1, Remote 2.
    static const QString paths[] = {QStringLiteral("in process"), QStringLiteral("JSON"), QStringLiteral("remote")};
    log.AddPriority(QStringLiteral("Server call: ") + MethodLabel + QStringLiteral(" of ") + ClassName() + QStringLiteral(" (")
                        + paths[int(serverPath())] + u')',
                    0);
}

void TDMBaseLocalDatasnap::RaiseAbstractError()
{
    throw Exception(QStringLiteral("Abstract Error"));
}

JsonObject TDMBaseLocalDatasnap::CachedParamDefinitions(const QString &ServerModuleName,
                                                        const std::function<JsonObject()> &fetch)
{
    static QMutex lock;
    static std::map<QString, JsonObject> definitions;
    // Held while fetch() runs, so callers for other modules wait too. fetch must not call this
    // method again: QMutex is not recursive and the thread would block itself.
    QMutexLocker locker(&lock);
    const QString key = ServerModuleName.toUpper();
    auto found = definitions.find(key);
    // If fetch throws, nothing is stored and the next call for that name fetches again.
    if (found == definitions.end())
        found = definitions.emplace(key, fetch()).first;
    return found->second;
}

// --- class registry --------------------------------------------------------------------

void TDMBaseLocalDatasnap::RegisterDM(const QString &ServerModuleName, TDMBaseLocalDatasnapClass DMClass,
                                      const QString &ModuleName)
{
    const QString key = (ModuleName.isEmpty() ? ServerModuleName : ModuleName).toUpper();
    ClassRegistry &registry = classRegistry();
    QMutexLocker locker(&registry.lock);
    // emplace leaves an existing entry alone, so the first registration stands when a second one
    // raises.
    if (!registry.classes.emplace(key, std::move(DMClass)).second)
        throw Exception(QStringLiteral("Duplicates not allowed"));
}

const TDMBaseLocalDatasnap::TDMBaseLocalDatasnapClass *TDMBaseLocalDatasnap::FindDMClass(const QString &ModuleName)
{
    ClassRegistry &registry = classRegistry();
    QMutexLocker locker(&registry.lock);
    const auto found = registry.classes.find(ModuleName.toUpper());
    // Entries are never removed, so the pointer stays valid after the lock is released.
    return found == registry.classes.end() ? nullptr : &found->second;
}

void TDMBaseLocalDatasnap::raiseWrongServerKind(const QString &operation, const char *kind) const
{
    throw Exception(localAppServer(operation).ClassName() + QStringLiteral(" is not ") + QLatin1String(kind));
}
