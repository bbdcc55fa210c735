#include "appserver/jsonhttpserver.h"

#include "platform/exception.h"

#include "appserver/jsonrequesttable.h"
#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/json/jsonutils.h"
#include "features/security/server/tvelorappservermethods.h"
#include "platform/programinfo.h"
#include "remote/restform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <thread>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("JsonHttpServer", text);
}

constexpr qsizetype MaxRequestBytes = 64 * 1024 * 1024;

JsonHttpServer::Response envelope(int code, const QString &text, JsonObject pairs = {})
{
    return {200, RESTJSONContentType, RESTEnvelope(code, text, std::move(pairs)).toJson().toUtf8()};
}

JsonObject requestIdPair(const QString &requestId)
{
    JsonObject pairs;
    pairs.append(QLatin1String(RESTSessionCall::RequestIDPair), JsonValue(requestId));
    return pairs;
}

/// The application name of a login that names none: this program's file name and version.
QString defaultAppName()
{
    const QString program = GetModuleFileNameNoPrefix();
    return QFileInfo(program).fileName() + u' ' + FormatFileVersion(program, QStringLiteral("%1.%2.%3.%4"), 2);
}

/// The cancel request of a session's running call, answered to the progress its query reports.
class CancelAnswer final : public TDSServerCallbackChannel
{
public:
    bool Send(const QString &, const QString &) override { return m_cancel.load(); }
    void set(bool cancel) { m_cancel.store(cancel); }

private:
    std::atomic<bool> m_cancel{false};
};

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

/// One logged-in client of the JSON path: a session of the server like one of the remote channel.
struct JsonHttpServer::Session
{
    QString id;   // the login's session id, which the client sends as its credential
    QString name; // the server's name of the session
    std::unique_ptr<RemoteSession> remote;
    CancelAnswer cancel;
    std::mutex callLock; // one call of a session at a time

    ~Session()
    {
        if (remote) {
            const AppServerSessions::ThreadBinding binding(name);
            if (remote->loggedIn()) {
                try {
                    remote->call(RemoteMethodTable::sessionMethodsClass() + QStringLiteral(".Logout"), {id});
                } catch (const std::exception &error) {
                    DebugLog().AddPriority(QStringLiteral("JsonHttpServer.Logout: ") + messageOf(error), 2);
                }
            }
            remote.reset();
        }
        if (!name.isEmpty())
            AppServerSessions::Remove(name);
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
        call->session->cancel.set(true);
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
            response = envelope(RESTResultCode::CallFailed, messageOf(error));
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

    if (callName.compare(QLatin1String(RESTSessionCall::Login), Qt::CaseInsensitive) == 0)
        return login(request);
    if (callName.compare(QLatin1String(RESTSessionCall::Logout), Qt::CaseInsensitive) == 0)
        return logout(request);
    if (callName.compare(QLatin1String(RESTSessionCall::Version), Qt::CaseInsensitive) == 0)
        return plainText(TVelorAppServerMethods().GetVersionStr(), "text/plain");
    if (callName.compare(QLatin1String(RESTSessionCall::AliasList), Qt::CaseInsensitive) == 0) {
        TVelorAppServerMethods methods;
        if (request.header("Content-Type").startsWith("application/json"))
            return plainText(methods.GetAliasListJSON(), "application/json");
        return plainText(methods.GetAliasList(), "text/html");
    }
    if (callName.compare(QLatin1String(RESTSessionCall::CheckRequestStatus), Qt::CaseInsensitive) == 0)
        return followRequest(request, false);
    if (callName.compare(QLatin1String(RESTSessionCall::CancelRequest), Qt::CaseInsensitive) == 0)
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
    const RESTLoginRequest form = RESTLoginRequest::fromJson(bodyObject(request.body));

    auto session = std::make_shared<Session>();
    session->name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    AppServerSessions::Add(session->name, {});
    const AppServerSessions::ThreadBinding binding(session->name);
    session->remote = std::make_unique<RemoteSession>(session->name);
    session->remote->setCallbackChannel(&session->cancel);

    // The database comes from the server's aliases or its default database, never from the client.
    const QJsonArray answer = session->remote->call(
        RemoteMethodTable::sessionMethodsClass() + QStringLiteral(".Login"),
        {form.aliasName, QString(), QString(), QString(), QString(), QString(), form.userName, form.password,
         form.appType, form.appName.isEmpty() ? defaultAppName() : form.appName, 1, 0, 0, QString(), QString(),
         QString(), form.newPassword, QString()});
    int result = answer.at(0).toInt();
    const QString sessionId = answer.at(1).toString();
    QString loginErrorMsg = answer.at(2).toString();
    if (result != 0 || !loginErrorMsg.isEmpty()) {
        if (result == 0)
            result = TVelorAppServerMethods::LoginOtherFailure;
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
    pairs.append(QLatin1String(RESTSessionCall::SessionIDPair), JsonValue(sessionId));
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
    if (moduleName.compare(RemoteMethodTable::sessionMethodsClass(), Qt::CaseInsensitive) == 0
        && methodName.compare(u"AdHocQuery", Qt::CaseInsensitive) == 0)
        return envelope(RESTResultCode::NoSuchMethod, tr("%1 is not available remotely.").arg(callName));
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
            owner.cancel.set(false);
            try {
                const QString className = JsonRequestTable::hostedClass(moduleName);
                const JsonRequest *handler =
                    className.isEmpty() ? nullptr : JsonRequestTable::instance().find(className, methodName);
                if (!handler) {
                    response = envelope(RESTResultCode::NoSuchMethod,
                                        tr("The application server has no method %1.").arg(callName));
                } else {
                    const std::optional<JsonObject> result =
                        (*handler)(JsonRequestTarget(*owner.remote, className), body);
                    response = envelope(RESTResultCode::Success, {}, result.value_or(JsonObject()));
                }
            } catch (const std::exception &error) {
                response = envelope(RESTResultCode::CallFailed, messageOf(error));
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
    return envelope(RESTResultCode::StillRunning, {}, requestIdPair(running->id));
}

JsonHttpServer::Response JsonHttpServer::followRequest(const Request &request, bool cancel)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session)
        return envelope(RESTResultCode::SessionInvalid, tr("The session is not valid."));
    const QString id =
        GetJSONPairValueAsString(bodyObject(request.body), QLatin1String(RESTSessionCall::RequestIDPair), true);
    std::shared_ptr<RunningCall> running;
    {
        const std::lock_guard lock(m_lock);
        running = m_running.value(id);
    }
    // Another session's request is as unknown as one that never was.
    if (!running || running->session != session)
        return envelope(RESTResultCode::CallFailed, tr("There is no running request %1.").arg(id));
    if (cancel)
        session->cancel.set(true);
    return finishOrPoll(running);
}

JsonHttpServer::Response JsonHttpServer::finishOrPoll(const std::shared_ptr<RunningCall> &running)
{
    {
        const std::lock_guard lock(running->mutex);
        if (!running->finished)
            return envelope(RESTResultCode::StillRunning, {}, requestIdPair(running->id));
    }
    {
        const std::lock_guard lock(m_lock);
        m_running.remove(running->id);
    }
    running->worker.join();
    return std::move(running->response);
}
