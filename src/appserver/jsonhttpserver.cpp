#include "appserver/jsonhttpserver.h"

#include "shell/clientmoduleregistration.h"
#include "client/restmethodcall.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "data/debuglog.h"
#include "data/json/jsonutils.h"
#include "features/security/server/tvelorappservermethods.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QUuid>

#include <condition_variable>
#include <map>
#include <thread>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("JsonHttpServer", text);
}

constexpr int CallFailed = 1;
constexpr int NoSuchMethod = 404;
constexpr qsizetype MaxRequestBytes = 64 * 1024 * 1024;

QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

/// {"result": {…pairs…, "resultcode": code, "resulttext": text}}
JsonHttpServer::Response envelope(int code, const QString &text, JsonObject pairs = {})
{
    pairs.append(QStringLiteral("resultcode"), JsonValue(code));
    pairs.append(QStringLiteral("resulttext"), JsonValue(text));
    JsonObject outer;
    outer.append(QStringLiteral("result"), JsonValue(std::move(pairs)));
    return {200, "application/json", outer.toJson().toUtf8()};
}

JsonHttpServer::Response plainText(const QString &text, const QByteArray &contentType)
{
    return {200, contentType, text.toUtf8()};
}

JsonObject bodyObject(const QByteArray &body)
{
    QByteArray text = body;
    // The client ends every body with one NUL byte.
    while (text.endsWith('\0'))
        text.chop(1);
    if (text.trimmed().isEmpty())
        return {};
    return ParseJSONObject(QString::fromUtf8(text));
}

} // namespace

/// One logged-in client of the JSON path: an in-process connection and the client modules it called.
struct JsonHttpServer::Session
{
    QString id;
    QString name;
    RemoteServerList servers; // empty: the manager stays on the in-process path
    std::unique_ptr<TDMAppServerClient> manager;
    std::unique_ptr<TDMLocalAppMethods> methods;
    std::map<QString, std::unique_ptr<TDMBaseLocalDatasnap>> modules; // by upper-cased module name
    std::mutex callLock;                                          // one call of a session at a time

    ~Session()
    {
        modules.clear();
        if (methods) {
            try {
                const AppServerSessions::ThreadBinding binding(name);
                methods->Logout();
            } catch (const std::exception &error) {
                DebugLog().AddPriority(QStringLiteral("JsonHttpServer.Logout: ") + messageOf(error), 2);
            }
        }
        methods.reset();
        manager.reset();
        if (!name.isEmpty())
            AppServerSessions::Remove(name);
    }

    /// The client module answering `moduleName` ("Bank", "TdmServerBank", "TVelorAppServerMethods").
    TDMBaseLocalDatasnap *module(const QString &moduleName)
    {
        if (moduleName.compare(TDMLocalAppMethods::ServerModuleName(), Qt::CaseInsensitive) == 0)
            return methods.get();
        const QString key = moduleName.toUpper();
        if (const auto found = modules.find(key); found != modules.end())
            return found->second.get();
        for (const QString &candidate : {QStringLiteral("TdmServer") + moduleName, moduleName}) {
            if (const auto *create = TDMBaseLocalDatasnap::FindDMClass(candidate)) {
                std::unique_ptr<TDMBaseLocalDatasnap> created = (*create)(manager.get());
                TDMBaseLocalDatasnap *raw = created.get();
                modules.emplace(key, std::move(created));
                return raw;
            }
        }
        return nullptr;
    }
};

/// A call running on a thread of its own, so the client can poll it and cancel it.
struct JsonHttpServer::RunningCall
{
    QString id;
    std::shared_ptr<Session> session;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable finishedCondition;
    bool finished = false;
    Response response;

    ~RunningCall()
    {
        if (worker.joinable())
            worker.join();
    }
};

JsonHttpServer::JsonHttpServer(int runningAfterMs)
    : m_runningAfterMs(runningAfterMs)
    , m_listener([this](qintptr descriptor) { serve(descriptor); })
{
    RegisterClientModules();
}

JsonHttpServer::~JsonHttpServer()
{
    m_listener.stop();
    QHash<QString, std::shared_ptr<RunningCall>> running;
    QHash<QString, std::shared_ptr<Session>> sessions;
    {
        const std::lock_guard lock(m_lock);
        running.swap(m_running);
        sessions.swap(m_sessions);
    }
    for (const auto &call : running) {
        call->session->manager->SetCancelQuery(true);
        if (call->worker.joinable())
            call->worker.join();
    }
}

void JsonHttpServer::listen(const QHostAddress &address, quint16 port)
{
    m_listener.listen(address, port);
}

void JsonHttpServer::serve(qintptr descriptor)
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(descriptor))
        return;
    QByteArray buffer;
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer.size() > MaxRequestBytes || (!socket.waitForReadyRead(-1) && socket.bytesAvailable() == 0))
                return;
            buffer += socket.readAll();
            continue;
        }
        Request request;
        const qsizetype contentLength = request.readHead(buffer.left(headerEnd));
        if (contentLength < 0 || contentLength > MaxRequestBytes)
            return;
        while (buffer.size() < headerEnd + 4 + contentLength) {
            if (!socket.waitForReadyRead(-1) && socket.bytesAvailable() == 0)
                return;
            buffer += socket.readAll();
        }
        request.body = buffer.mid(headerEnd + 4, contentLength);
        buffer.remove(0, headerEnd + 4 + contentLength);

        Response response;
        try {
            response = answer(request);
        } catch (const std::exception &error) {
            response = envelope(CallFailed, messageOf(error));
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status)
                         + (response.status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + response.contentType
                         + "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n"
                         + response.body;
        socket.write(out);
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(-1))
                return;
        }
    }
}

JsonHttpServer::Response JsonHttpServer::answer(const Request &request)
{
    QByteArray path = request.target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    const QString callName = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));

    if (callName.compare(u"login", Qt::CaseInsensitive) == 0)
        return login(request);
    if (callName.compare(u"logout", Qt::CaseInsensitive) == 0)
        return logout(request);
    if (callName.compare(u"version", Qt::CaseInsensitive) == 0)
        return plainText(TVelorAppServerMethods().GetVersionStr(), "text/plain");
    if (callName.compare(u"aliasList", Qt::CaseInsensitive) == 0) {
        TVelorAppServerMethods methods;
        if (request.header("Content-Type").startsWith("application/json"))
            return plainText(methods.GetAliasListJSON(), "application/json");
        return plainText(methods.GetAliasList(), "text/html");
    }
    if (callName.compare(u"checkRequestStatus", Qt::CaseInsensitive) == 0)
        return followRequest(request, false);
    if (callName.compare(u"cancelRequest", Qt::CaseInsensitive) == 0)
        return followRequest(request, true);
    return call(request, callName);
}

std::shared_ptr<JsonHttpServer::Session> JsonHttpServer::sessionOf(const Request &request)
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Basic "))
        return nullptr;
    const QString id = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6).trimmed()));
    const std::lock_guard lock(m_lock);
    return m_sessions.value(id);
}

JsonHttpServer::Response JsonHttpServer::login(const Request &request)
{
    const JsonObject body = bodyObject(request.body);
    const auto text = [&](const char *name) { return GetJSONPairValueAsString(body, QLatin1String(name), true); };

    auto session = std::make_shared<Session>();
    session->name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    AppServerSessions::Add(session->name, text("username"), {});
    const AppServerSessions::ThreadBinding binding(session->name);
    session->manager = std::make_unique<TDMAppServerClient>(nullptr, session->servers);
    session->manager->Connect();
    session->methods = CreateClientDM<TDMLocalAppMethods>(session->manager.get());

    QString sessionId;
    QString loginErrorMsg;
    // The database comes from the server's aliases or its default database, never from the client.
    const int result = session->methods->Login(
        text("PCC"), {}, {}, {}, text("username"), text("password"),
        int(GetJSONPairValueAsInteger(body, QStringLiteral("appType"), true)), text("appName"), 1, 0, 0, {}, {},
        sessionId, loginErrorMsg, {}, false, text("newPassword"));
    if (result != 0 || !loginErrorMsg.isEmpty()) {
        if (loginErrorMsg.isEmpty())
            loginErrorMsg = tr("Login failed.");
        return envelope(result, loginErrorMsg);
    }
    session->id = sessionId;
    {
        const std::lock_guard lock(m_lock);
        m_sessions.insert(sessionId, session);
    }
    JsonObject pairs;
    pairs.append(QStringLiteral("SessionID"), JsonValue(sessionId));
    return envelope(RESTResultCode::Success, {}, std::move(pairs));
}

JsonHttpServer::Response JsonHttpServer::logout(const Request &request)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session)
        return envelope(RESTResultCode::SessionInvalid, tr("The session is not valid."));
    {
        const std::lock_guard lock(m_lock);
        m_sessions.remove(session->id);
    }
    // The session logs out as the last call holding it lets it go.
    return envelope(RESTResultCode::Success, {});
}

JsonHttpServer::Response JsonHttpServer::call(const Request &request, const QString &callName)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session)
        return envelope(RESTResultCode::SessionInvalid, tr("The session is not valid."));
    const qsizetype dot = callName.indexOf(u'.');
    const QString moduleName = dot < 0 ? callName : callName.left(dot);
    const QString methodName = dot < 0 ? QString() : callName.mid(dot + 1);
    // Free SQL stays with the in-process path.
    if (moduleName.compare(TDMLocalAppMethods::ServerModuleName(), Qt::CaseInsensitive) == 0
        && methodName.compare(u"AdHocQuery", Qt::CaseInsensitive) == 0)
        return envelope(NoSuchMethod, tr("%1 is not available remotely.").arg(callName));
    const JsonObject body = bodyObject(request.body);

    auto running = std::make_shared<RunningCall>();
    running->id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    running->session = session;
    RunningCall *raw = running.get();
    running->worker = std::thread([raw, moduleName, methodName, callName, body] {
        Response response;
        Session &owner = *raw->session;
        {
            const std::lock_guard callLock(owner.callLock);
            const AppServerSessions::ThreadBinding binding(owner.name);
            owner.manager->SetCancelQuery(false);
            try {
                TDMBaseLocalDatasnap *module = owner.module(moduleName);
                QString resultParamName;
                bool handled = false;
                std::optional<JsonObject> result;
                if (module)
                    result = module->InvokeRESTMethod(methodName, body, resultParamName, handled);
                if (!handled)
                    response = envelope(NoSuchMethod, tr("The application server has no method %1.").arg(callName));
                else
                    response = envelope(RESTResultCode::Success, {}, result.value_or(JsonObject()));
            } catch (const std::exception &error) {
                response = envelope(CallFailed, messageOf(error));
            }
        }
        const std::lock_guard lock(raw->mutex);
        raw->response = std::move(response);
        raw->finished = true;
        raw->finishedCondition.notify_all();
    });

    if (m_runningAfterMs > 0) {
        std::unique_lock lock(running->mutex);
        running->finishedCondition.wait_for(lock, std::chrono::milliseconds(m_runningAfterMs),
                                            [&] { return running->finished; });
        if (running->finished) {
            Response response = std::move(running->response);
            lock.unlock();
            running->worker.join();
            return response;
        }
    }
    {
        const std::lock_guard lock(m_lock);
        m_running.insert(running->id, running);
    }
    JsonObject pairs;
    pairs.append(QStringLiteral("requestID"), JsonValue(running->id));
    return envelope(RESTResultCode::StillRunning, {}, std::move(pairs));
}

JsonHttpServer::Response JsonHttpServer::followRequest(const Request &request, bool cancel)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session)
        return envelope(RESTResultCode::SessionInvalid, tr("The session is not valid."));
    const QString id = GetJSONPairValueAsString(bodyObject(request.body), QStringLiteral("requestID"), true);
    std::shared_ptr<RunningCall> running;
    {
        const std::lock_guard lock(m_lock);
        running = m_running.value(id);
    }
    // Another session's request is as unknown as one that never was.
    if (!running || running->session != session)
        return envelope(CallFailed, tr("There is no running request %1.").arg(id));
    if (cancel)
        session->manager->SetCancelQuery(true);
    return finishOrPoll(running);
}

JsonHttpServer::Response JsonHttpServer::finishOrPoll(const std::shared_ptr<RunningCall> &running)
{
    {
        const std::lock_guard lock(running->mutex);
        if (!running->finished) {
            JsonObject pairs;
            pairs.append(QStringLiteral("requestID"), JsonValue(running->id));
            return envelope(RESTResultCode::StillRunning, {}, std::move(pairs));
        }
    }
    {
        const std::lock_guard lock(m_lock);
        m_running.remove(running->id);
    }
    running->worker.join();
    return std::move(running->response);
}
