#include "client/tdmappserverclient.h"

#include "client/restmethodcall.h"
#include "client/twinhttprequest.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/tbasedatabasedatamodule.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDMAppServerClient", text);
}

class SystemClock final : public AppServerClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void wait(int milliseconds) override { QThread::msleep(qMax(0, milliseconds)); }
};

// The user the process runs as: the channel authenticates the client by it.
QString processUserName()
{
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

bool isBlankOrCr(QChar c)
{
    return c == u' ' || c == u'\r';
}

QString trimBlanksAndCr(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrCr(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrCr(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Entries are separated by ";", and, as in a comma list, by "," and blanks too.
QStringList splitServerList(const QString &servers)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return servers.split(separators, Qt::SkipEmptyParts);
}

QString notRespondingText(const QList<std::pair<QString, QDateTime>> &list)
{
    QStringList entries;
    for (const auto &[host, failedAt] : list)
        entries << host + u'=' + QLocale().toString(failedAt, QLocale::ShortFormat);
    return entries.join(u',');
}

QString seconds(qint64 milliseconds)
{
    return QString::number(double(milliseconds) / 1000.0, 'f', 2);
}

} // namespace

// --- RemoteServerList ------------------------------------------------------

QString RemoteServerList::RemoteAppServers() const
{
    const std::lock_guard lock(m_lock);
    return m_remoteAppServers;
}

void RemoteServerList::SetRemoteAppServers(const QString &servers)
{
    const std::lock_guard lock(m_lock);
    m_remoteAppServers = servers;
}

int RemoteServerList::RemoteAppServerPort() const
{
    const std::lock_guard lock(m_lock);
    return m_remoteAppServerPort;
}

void RemoteServerList::SetRemoteAppServerPort(int port)
{
    const std::lock_guard lock(m_lock);
    m_remoteAppServerPort = port;
}

QStringList RemoteServerList::ReadyRemoteServers() const
{
    const std::lock_guard lock(m_lock);
    return m_readyRemoteServers;
}

QStringList RemoteServerList::NotRespondingRemoteServers() const
{
    const std::lock_guard lock(m_lock);
    QStringList hosts;
    for (const auto &entry : m_notRespondingRemoteServers)
        hosts << entry.first;
    return hosts;
}

RemoteServerList &RemoteServers()
{
    static RemoteServerList servers;
    return servers;
}

// --- TDBXQueryStatusCallback ------------------------------------------------

TDBXQueryStatusCallback::TDBXQueryStatusCallback(TDMAppServerClient *appServerClientDM)
    : AppServerClientDM(appServerClientDM)
{
}

QJsonValue TDBXQueryStatusCallback::Execute(const QJsonValue &argument)
{
    const QString text = argument.toString();
    const QStringList fields = text.split(u'\t');
    const QString progressText = fields.value(1);
    bool ok = false;
    const int progress = progressText.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(tr("'%1' is not a valid integer value").arg(progressText));

    AppServerClientDM->SetQueryProgress(progress);
    if (progress > 0)
        AppServerClientDM->LogDebug(text, 0);
    else if (progress == -1)
        AppServerClientDM->LogDebug(fields.at(0), 0);
    return QJsonValue(AppServerClientDM->CancelQuery());
}

// --- TDMAppServerClient -----------------------------------------------------

TDMAppServerClient::TDMAppServerClient(std::unique_ptr<AppServerConnection> tcpConnection, RemoteServerList &servers)
    : m_clock(std::make_shared<SystemClock>())
    , m_servers(servers)
    , SQLConnectionTCP(std::move(tcpConnection))
    , m_connectionParams{QStringLiteral("HostName=localhost"), QStringLiteral("Port=211"),
                         QStringLiteral("CommunicationProtocol=tcp/ip")}
    , m_queryStatusCallback(this)
{
}

TDMAppServerClient::~TDMAppServerClient()
{
    try {
        Disconnect();
    } catch (const std::exception &e) {
        LogDebug(QStringLiteral("TDMAppServerClient.Destroy: ") + QString::fromUtf8(e.what()), 2);
    }
}

void TDMAppServerClient::SetClock(std::shared_ptr<AppServerClock> clock)
{
    m_clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

bool TDMAppServerClient::LocalConnection() const
{
    return fActiveRemoteAppServer.isEmpty() && m_servers.RemoteAppServers().isEmpty();
}

void TDMAppServerClient::SetLocalConnection(bool)
{
    if (fConnected)
        throw Exception(tr("Already Connected"));
}

QString TDMAppServerClient::QueryMsg() const
{
    const std::lock_guard lock(m_queryMsgLock);
    return m_queryMsg;
}

void TDMAppServerClient::LogDebug(const QString &Text, int Priority) const
{
    const QString tag = fSessionID.isEmpty() ? QString() : fSessionID.left(6) + QStringLiteral("-XXXX}");
    DebugLog().AddPriority(QStringLiteral("DEBUG: ") + tag + u'\t' + Text, Priority);
}

void TDMAppServerClient::logIfSlow(const QDateTime &start, const char *operation) const
{
    const qint64 elapsed = start.msecsTo(m_clock->now());
    if (elapsed > 5000)
        LogDebug(QStringLiteral("TDMAppServerClient.%1 [Slow] %2").arg(QLatin1String(operation), seconds(elapsed)), 1);
}

void TDMAppServerClient::Connect(const QString &ServerName)
{
    if (fConnected)
        return;
    const QDateTime start = m_clock->now();

    if (ServerName.isEmpty() && LocalConnection()) {
        m_ownedDatabaseDM = std::make_unique<TBaseDatabaseDataModule>();
        fDatabaseDM = m_ownedDatabaseDM.get();
        fConnected = true;
        // Registered modules are the ones the factory made before any login;
        // the in-process path is the program's own.
        for (AppServerClientModule *module : QList(fRegisteredDMList)) {
            module->ConnectLocal(fDatabaseDM);
            module->AfterConnect();
        }
    } else {
        if (!ServerName.isEmpty()) {
            LogDebug(QStringLiteral("Explicit Connect(ServerName) call with ServerName == ") + ServerName, 1);
            ConnectToServer(ServerName);
        } else {
            connectToListedServers();
        }
        if (!fConnected)
            throw Exception(tr("Unable To Connect To Velor App Server"));
        for (AppServerClientModule *module : QList(fRegisteredDMList)) {
            if (fIsHttpConnection)
                module->ConnectRemote(nullptr, ServerName);
            else
                module->ConnectRemote(fSQLConnection, QString());
        }
    }
    logIfSlow(start, "Connect");
}

void TDMAppServerClient::connectToListedServers()
{
    const QString servers = m_servers.RemoteAppServers();
    const int count = servers.isEmpty() ? 0 : 1 + int(servers.count(u';'));
    if (count == 0)
        throw Exception(tr("No servers in RemoteAppServers"));

    // One server is retried with growing waits; several are tried in passes,
    // a failing one kept out of the ready list while others answer.
    const int attempts = count == 1 ? 6 : 3;
    const int baseWait = count == 1 ? 500 : 1000;
    const int total = count * attempts;
    for (int i = 1; i <= total; ++i) {
        LogDebug(QStringLiteral("cycleCount == %1").arg(i), 1);
        const QString server = GetAvailableRemoteServer();
        try {
            ConnectToServer(server);
            LogDebug(QStringLiteral("CONNECTED to ") + server, 1);
            return;
        } catch (const Exception &e) {
            LogDebug(QStringLiteral("FAILED connection to ") + server, 1);
            if (count > 1 && RemoveFromAvailableServerList(server) == 0) {
                LogDebug(QStringLiteral("No Servers are Ready. ") + e.message(), 2);
                throw;
            }
        }
        if (i < total && i % count == 0)
            m_clock->wait(baseWait * i / count);
    }
}

void TDMAppServerClient::setConnectionParam(const QString &name, const QString &value)
{
    const QString line = name.toUpper() + u'=' + value;
    for (QString &existing : m_connectionParams) {
        if (existing.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            existing = line;
            return;
        }
    }
    m_connectionParams << line;
}

bool TDMAppServerClient::ConnectToServer(const QString &Server)
{
    fConnected = false;
    try {
        const QString address = trimBlanksAndCr(Server);
        if (address.left(7).toUpper() == u"HTTP://" || address.left(8).toUpper() == u"HTTPS://")
            throw Exception(tr("Remote Connections Using HTTP/HTTPS Are Not Supported"));

        fSQLConnection = SQLConnectionTCP.get();
        fIsHttpConnection = false;

        QString host = address;
        QString port;
        if (const qsizetype colon = address.indexOf(u':'); colon >= 0) {
            host = address.left(colon);
            port = address.mid(colon + 1, 25);
        } else {
            const int configured = m_servers.RemoteAppServerPort();
            port = QString::number(configured == 0 ? DefaultPort : configured);
        }

        setConnectionParam(QStringLiteral("HostName"), host);
        setConnectionParam(QStringLiteral("Port"), port);
        setConnectionParam(QStringLiteral("DSAuthenticationUser"), processUserName());
        setConnectionParam(QStringLiteral("ConnectTimeout"), QString::number(ConnectTimeoutMs));

        const QString prefix = tr("Error Connecting to Remote TCP Server %1 on port %2: ").arg(host, port);
        if (!fSQLConnection)
            throw Exception(prefix + tr("no remote channel is available in this program"));
        try {
            fSQLConnection->Open(m_connectionParams);
        } catch (const ESocketError &e) {
            throw ESocketError(e.errorCode(), prefix + e.message(), e.detail());
        } catch (const Exception &e) {
            throw Exception(prefix + e.message(), e.detail());
        }

        fActiveRemoteAppServer = host;
        fConnected = true;
        return true;
    } catch (const Exception &e) {
        LogDebug(e.message(), 2);
        throw;
    }
}

QString TDMAppServerClient::GetAvailableRemoteServer()
{
    const std::lock_guard lock(m_servers.m_lock);
    QStringList &ready = m_servers.m_readyRemoteServers;
    auto &notResponding = m_servers.m_notRespondingRemoteServers;

    if (notResponding.isEmpty() && ready.isEmpty()) {
        LogDebug(QStringLiteral("Initializing Ready Server List ") + m_servers.m_remoteAppServers, 1);
        ready = splitServerList(m_servers.m_remoteAppServers);
    }
    if (!notResponding.isEmpty()) {
        const auto &[host, failedAt] = notResponding.first();
        if (ready.isEmpty() || failedAt.addSecs(NotRespondingMinutes * 60) <= m_clock->now()) {
            LogDebug(QStringLiteral("Adding %1 to Ready Server list").arg(host), 1);
            ready << host;
            notResponding.removeFirst();
        }
    }
    if (ready.isEmpty())
        throw Exception(tr("No servers in RemoteAppServers"));

    const QString pick = ready.at(QRandomGenerator::global()->bounded(int(ready.size())));
    LogDebug(QStringLiteral("GetAvailableRemoteServer == ") + pick, 1);
    LogDebug(QStringLiteral("GetAvailableRemoteServer.fReadyRemoteServers == ") + ready.join(u','), 1);
    LogDebug(QStringLiteral("GetAvailableRemoteServer.fNotRespondingRemoteServers == ") + notRespondingText(notResponding),
             1);
    return pick;
}

int TDMAppServerClient::RemoveFromAvailableServerList(const QString &Host)
{
    const std::lock_guard lock(m_servers.m_lock);
    QStringList &ready = m_servers.m_readyRemoteServers;
    auto &notResponding = m_servers.m_notRespondingRemoteServers;

    LogDebug(QStringLiteral("Trying to remove %1 from Ready Server list (count=%2)").arg(Host).arg(ready.size()), 1);
    const bool alreadyOut = std::any_of(notResponding.cbegin(), notResponding.cend(),
                                        [&](const auto &entry) { return entry.first == Host; });
    if (!alreadyOut) {
        notResponding.append({Host, m_clock->now()});
        if (ready.removeOne(Host))
            LogDebug(QStringLiteral("Removed %1 from Ready Server list").arg(Host), 1);
        else
            LogDebug(QStringLiteral("%1 not found in Ready Server list").arg(Host), 1);
    } else {
        LogDebug(QStringLiteral("%1 already removed from NOT Responding Server list").arg(Host), 1);
    }
    LogDebug(QStringLiteral("RemoveFromAvailableServerList.fReadyRemoteServers == ") + ready.join(u','), 1);
    LogDebug(QStringLiteral("RemoveFromAvailableServerList.fNotRespondingRemoteServers == ")
                 + notRespondingText(notResponding),
             1);
    return int(ready.size());
}

void TDMAppServerClient::Disconnect()
{
    if (!fConnected)
        return;
    const QDateTime start = m_clock->now();

    for (AppServerClientModule *module : QList(fRegisteredDMList)) {
        try {
            module->Disconnect();
        } catch (const std::exception &e) {
            const QString text = module->ModuleName() + u' ' + QString::fromUtf8(e.what());
            LogDebug(text, 2);
            throw Exception(text);
        }
    }
    UnregisterCallback();

    // Only a database module the manager made is freed; one handed over by
    // the login belongs to its own owner.
    fDatabaseDM = nullptr;
    m_ownedDatabaseDM.reset();
    if (fSQLConnection)
        fSQLConnection->Close();
    fWinHTTPRequest.reset();
    fIsHttpConnection = false;

    fActiveRemoteAppServer.clear();
    fConnected = false;
    logIfSlow(start, "Disconnect");
}

void TDMAppServerClient::Reconnect()
{
    if (fOnReconnect)
        fOnReconnect();
}

void TDMAppServerClient::SetLocalDatabaseConnection(TBaseDatabaseDataModule *Database_DM)
{
    fDatabaseDM = Database_DM;
    for (AppServerClientModule *module : QList(fRegisteredDMList)) {
        module->ConnectLocal(Database_DM);
        module->AfterConnect();
    }
}

void TDMAppServerClient::RegisterDM(AppServerClientModule *LocalDM, bool Register)
{
    if (!LocalDM)
        return;
    if (Register) {
        fRegisteredDMList.append(LocalDM);
        if (fConnected) {
            if (LocalConnection())
                LocalDM->ConnectLocal(fDatabaseDM);
            else if (fIsHttpConnection)
                LocalDM->ConnectRemote(nullptr, fActiveRemoteAppServer);
            else
                LocalDM->ConnectRemote(fSQLConnection, QString());
            LocalDM->AfterConnect();
        }
        return;
    }
    try {
        if (fConnected)
            LocalDM->Disconnect();
    } catch (...) {
        fRegisteredDMList.removeOne(LocalDM);
        throw;
    }
    fRegisteredDMList.removeOne(LocalDM);
}

void TDMAppServerClient::RegisterCallback(const QString &SessionID)
{
    if (!fConnected || LocalConnection())
        return;
    if (fCallbackRegistered)
        throw Exception(tr("Callback already registered"));
    try {
        if (!fSQLConnection)
            return;
        fSQLConnection->RegisterCallback(SessionID, QStringLiteral("QueryStatusCallback"),
                                         [this](const QJsonValue &argument) {
                                             return m_queryStatusCallback.Execute(argument);
                                         });
        fCallbackRegistered = true;
    } catch (const std::exception &e) {
        // Progress reporting is optional: the connection works without it.
        LogDebug(QStringLiteral("RegisterCallback: ") + QString::fromUtf8(e.what()), 2);
    }
}

void TDMAppServerClient::UnregisterCallback()
{
    if (!fCallbackRegistered)
        return;
    if (fSQLConnection)
        fSQLConnection->UnregisterCallback(QStringLiteral("QueryStatusCallback"));
    fCallbackRegistered = false;
}

void TDMAppServerClient::LocalQueryStatusCallBackMethod(const QString &Msg, int Progress, bool &Cancel)
{
    m_queryProgress.store(Progress);
    {
        const std::lock_guard lock(m_queryMsgLock);
        m_queryMsg = Msg;
    }
    if (Progress > 0)
        LogDebug(Msg + u' ' + QString::number(Progress), 0);
    else if (Progress == -1)
        LogDebug(Msg, 0);
    Cancel = m_cancelQuery.load();
}

bool TDMAppServerClient::IsProviderConnectionException(const std::exception &E)
{
    const auto *exception = dynamic_cast<const Exception *>(&E);
    const QString message = (exception ? exception->message() : QString::fromUtf8(E.what())).toUpper();
    for (const char *lost : {"CONNECTION CLOSED GRACEFULLY", "SOCKET ERROR # 10053", "SOCKET ERROR # 10054",
                             "SOCKET ERROR # 10061"}) {
        if (message.contains(QLatin1String(lost)))
            return true;
    }
    if (const auto *socketError = dynamic_cast<const ESocketError *>(&E)) {
        const int code = socketError->errorCode();
        if (code == ECONNABORTED || code == ECONNRESET || code == ECONNREFUSED)
            return true;
    }
    return dynamic_cast<const ERemoteHTTPSessionInvalidException *>(&E) != nullptr
        || dynamic_cast<const EHTTPCannotConnectException *>(&E) != nullptr;
}

// --- the JSON-over-HTTP path -------------------------------------------------

void TDMAppServerClient::ConnectHTTP(const QString &ServerAddress)
{
    if (fConnected)
        return;
    const QString address = trimBlanksAndCr(ServerAddress);
    if (address.isEmpty())
        throw Exception(tr("No server address given for the HTTP connection"));
    auto request = std::make_unique<TWinHTTPRequest>(address); // raises for an unreadable port

    LogDebug(QStringLiteral("ConnectHTTP to ") + address, 1);
    fWinHTTPRequest = std::move(request);
    fIsHttpConnection = true;
    fActiveRemoteAppServer = address;
    fConnected = true;
    for (AppServerClientModule *module : QList(fRegisteredDMList))
        module->ConnectRemote(nullptr, address);
}

QString TDMAppServerClient::GetWebResponse(const QString &ModuleName, const QString &MethodName,
                                           std::optional<JsonObject> Params, int &Status, const QString &ContentType)
{
    if (!fWinHTTPRequest)
        throw Exception(tr("There is no HTTP connection to an application server"));

    QString host;
    QString path;
    int port = 0;
    TWinHTTPRequest::ParseURL(fActiveRemoteAppServer, host, path, port);
    const QString callName = RESTCallName(ModuleName, MethodName);
    QString body;
    if (Params) {
        body = Params->toJson();
        Params.reset();
    }

    TWinHTTPRequest &request = *fWinHTTPRequest;
    struct RequestCloser
    {
        TWinHTTPRequest &request;
        ~RequestCloser() { request.CloseRequest(); }
    } closer{request};

    const QString objectPath = path + u'/' + callName;
    const QString extraHeader = QStringLiteral("Accept-Encoding:velorappserver-zip");
    QDateTime requestStart;
    for (int requests = 1;; ++requests) {
        requestStart = m_clock->now();
        request.OpenRequest(objectPath, body, ContentType, fSessionID, extraHeader);
        Status = request.StatusCode();
        if (Status != 500)
            break;
        m_clock->wait(ServerErrorWaitMs);
        if (requests >= MaxServerErrorRequests)
            break;
    }

    const QString maskedCall = MaskRESTLogText(callName);
    const QString responseTime = seconds(requestStart.msecsTo(m_clock->now()));
    if (body.isEmpty()) {
        LogDebug(QStringLiteral("TDMAppServerClient.GetWebResponse: ")
                     + FormatTabArgs(maskedCall + QStringLiteral(", StatusCode=%1, ResponseTime=%2"),
                                     QString::number(Status) + u'\t' + responseTime),
                 0);
    } else {
        LogDebug(QStringLiteral("TDMAppServerClient.GetWebResponse: ")
                     + FormatTabArgs(maskedCall + QStringLiteral(", %1, StatusCode=%2, ResponseTime=%3"),
                                     MaskRESTLogText(body) + u'\t' + QString::number(Status) + u'\t'
                                         + responseTime),
                 0);
    }

    if (Status == 500) {
        // The code carries the HTTP status: no transport error stands behind it.
        throw EHTTPException(Status,
                             QStringLiteral("TDMAppServerClient.GetWebResponse URL Server Error ") + QString::number(Status));
    }

    const QDateTime readStart = m_clock->now();
    const QString text = request.GetResponseText();
    LogDebug(QStringLiteral("TDMAppServerClient.GetWebResponse.GetResponseText: ")
                 + FormatTabArgs(maskedCall + QStringLiteral(", ResponseSize=%1, ResponseTime=%2"),
                                 QString::number(text.size()) + u'\t' + seconds(readStart.msecsTo(m_clock->now()))),
             0);
    return text;
}

namespace {

TDMAppServerClient *g_processAppServerClient = nullptr;

} // namespace

TDMAppServerClient *ProcessAppServerClient()
{
    return g_processAppServerClient;
}

void SetProcessAppServerClient(TDMAppServerClient *manager)
{
    g_processAppServerClient = manager;
}
