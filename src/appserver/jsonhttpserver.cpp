/*
 * Serves remote method calls as JSON over HTTP. On the hub's thread a Protocol cuts the bytes of
 * its connection into requests and serves them one at a time; logins and session calls run on pool
 * threads, module calls on the queue of their Session. Answers return to the connection through
 * the hub, by connection id. A call that takes too long is answered "still running" and kept in
 * m_running, where the client polls or cancels it. m_lock guards the session and running tables,
 * and each RunningCall has its own mutex for its answer.
 */
#include "appserver/jsonhttpserver.h"

#include "platform/freedmemory.h"

#include "platform/exception.h"

#include "appserver/jsonrequesttable.h"
#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "appserver/servingcontext.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/json/jsonutils.h"
#include "features/security/server/tvelorappservermethods.h"
#include "platform/programinfo.h"
#include "remote/restform.h"
#include "remote/remotemethodcatalogue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUuid>

#include <atomic>
#include <deque>
#include <optional>

namespace {

// The free functions and nested classes here have no tr() of their own, so the texts are looked up
// under one shared context. Its name must stay as it is for existing translations to be found.
QString httpTr(const char *text)
{
    return QCoreApplication::translate("JsonHttpServer", text);
}

/// Requests a client may have waiting while its call runs; more can only be a fault or an attack.
constexpr int MaxWaitingRequests = 16;

// Failures travel with HTTP status 200 too: the outcome is the code inside the JSON envelope. Only
// Protocol::refuse replaces the status, for requests that could not be taken in.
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

JsonHttpServer::Response plainText(const QString &text, const QByteArray &contentType)
{
    return {200, contentType, text.toUtf8()};
}

// Reads a request body as a JSON object. A body that is empty or blank once its NUL bytes are gone
// counts as an object without pairs, so a call without arguments needs no body. For example, "{}"
// followed by a NUL is parsed as "{}".
JsonObject bodyObject(const QByteArray &body)
{
    QByteArray text = body;
    // The client ends every body with one NUL byte.
    while (text.endsWith('\0'))
        text.chop(1);
    if (text.trimmed().isEmpty())
        return {};
    return ParseJSONObjectUtf8(text);
}

// The call name is the last path segment of the target: "/a/b/Mod.Get?x=1" gives "Mod.Get". The
// query is cut off first, so that a slash inside it is not taken for the last one. Without a slash
// lastIndexOf gives -1, and the whole path is the name.
QString callNameOf(const HttpRequest &request)
{
    QByteArray path = request.target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    return QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
}

bool isCall(const QString &callName, const char *sessionCall)
{
    return callName.compare(QLatin1String(sessionCall), Qt::CaseInsensitive) == 0;
}

// Content-Length counts the bytes of the body, already UTF-8 here, not its characters. The client
// needs it to find the end of the answer, because the connection stays open for further requests.
QByteArray responseBytes(const JsonHttpServer::Response &response)
{
    QByteArray reason = " Error";
    if (response.status == 200)
        reason = " OK";
    return "HTTP/1.1 " + QByteArray::number(response.status) + reason + "\r\nContent-Type: " + response.contentType
        + "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n" + response.body;
}

/// The cancel request of a session's running call, answered to the progress its query reports.
class CancelAnswer final : public TDSServerCallbackChannel
{
public:
    explicit CancelAnswer(const std::atomic<bool> &stopping)
        : m_stopping(stopping)
    {
    }

    // True asks the running call to stop. It is asked from the call's thread while other threads
    // set the flags, hence the atomics. A stopping server cancels in this way without visiting
    // each session.
    bool Send(const QString &, const QString &) override { return m_cancel.load() || m_stopping.load(); }
    void set(bool cancel) { m_cancel.store(cancel); }

private:
    const std::atomic<bool> &m_stopping;
    std::atomic<bool> m_cancel{false};
};

} // namespace

/// One logged-in client of the JSON path: a session of the server like one of the remote channel.
struct JsonHttpServer::Session
{
    Session(ServingContext &context, std::shared_ptr<std::atomic<int>> serverKeptCalls)
        : cancel(context.stopping)
        , queue(std::make_shared<SerialQueue>(context.pool))
        , keptByServer(std::move(serverKeptCalls))
    {
    }

    // The members alone would be destroyed in reverse order, cancel before remote, although remote
    // holds cancel as its callback channel. Ending the session here drops remote while cancel
    // still exists.
    ~Session() { end(); }

    /// Logs out and forgets the session (on a call thread, after its calls).
    void end()
    {
        // A login that failed early may leave no remote, or one that is not logged in; then there
        // is nothing to log out of. Clearing remote and name makes a second end() do nothing,
        // which matters because the destructor calls it again after the queued one. A failing
        // logout is logged and does not stop the clean-up.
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
            ReturnFreedMemory();
        }
        if (!name.isEmpty())
            AppServerSessions::Remove(name);
        name.clear();
    }

    QString id;      // the login's session id, which the client sends as its credential
    QString name;    // the server's name of the session
    QString userKey; // the database, agency and user the session logged in as
    std::unique_ptr<RemoteSession> remote;
    CancelAnswer cancel;
    std::shared_ptr<SerialQueue> queue;
    /// Set once the session ends: the calls still waiting on its queue are not run.
    std::atomic<bool> ended{false};
    /// Its calls the server holds (RunningCall): waiting, running, or finished and not fetched yet.
    std::atomic<int> keptCalls{0};
    /// Those of every session of the server, ended ones included (which may outlive the server on the call threads).
    const std::shared_ptr<std::atomic<int>> keptByServer;
    // Guarded by the server's lock.
    Clock::time_point lastUsed = Clock::now();
    // Calls queued or executing, counted down when a call finishes. keptCalls instead falls when
    // the RunningCall object goes, so an answer not yet fetched counts there but not here.
    int runningCalls = 0;
};

/// A call running on its session's queue, which the client may poll and cancel; counted by its session while held.
struct JsonHttpServer::RunningCall
{
    explicit RunningCall(std::shared_ptr<Session> owner)
        : session(std::move(owner))
    {
        // Counting in the constructor and destructor ties the bounds to the object's life: whoever
        // holds the last pointer, be it the queue, the connection or m_running, frees the place by
        // letting go.
        session->keptCalls.fetch_add(1);
        session->keptByServer->fetch_add(1);
    }
    ~RunningCall()
    {
        session->keptCalls.fetch_sub(1);
        session->keptByServer->fetch_sub(1);
    }
    RunningCall(const RunningCall &) = delete;
    RunningCall &operator=(const RunningCall &) = delete;

    QString id;
    const std::shared_ptr<Session> session;
    std::mutex mutex;
    // Guarded by mutex, as is response, which holds an answer only once this is true.
    bool finished = false;
    Response response;
};

// ---------------------------------------------------------------------------
// One connection

class JsonHttpServer::Protocol final : public ConnectionProtocol
{
public:
    Protocol(JsonHttpServer &server, HubConnection &connection)
        : m_server(server)
        , m_connection(connection)
    {
    }

    // Takes as many whole requests out of the buffer as it holds and leaves an incomplete one
    // there for the next arrival. A parsed head moves to m_head, so while the body trickles in the
    // head is not read again.
    void received(QByteArray &buffer) override
    {
        while (!m_closed && !m_readingStopped) {
            if (!m_head) {
                // The blank line ends the head. For "GET /x HTTP/1.1" the index is 15, and 19
                // bytes are removed below: the head and the four bytes of the separator. Without
                // the separator the buffer may grow only to the pre-login limit before the request
                // is refused.
                const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
                if (headEnd < 0 && buffer.size() <= AppServerSettings::PreLoginMessageBytes)
                    return;
                if (headEnd < 0 || headEnd > AppServerSettings::PreLoginMessageBytes) {
                    refuse(431, httpTr("The request's head is larger than the application server accepts."));
                    return;
                }
                Request request;
                const qsizetype contentLength = request.readHead(buffer.left(headEnd));
                if (contentLength < 0) {
                    refuse(400, httpTr("The request announces no valid length."));
                    return;
                }
                // The announced length is judged before the body is collected. Only a request that
                // names an open session may be as large as the configured maximum; others, logins
                // included, stay within the smaller pre-login limit.
                const qint64 limit = m_server.namesSession(request) ? m_server.m_context.settings.maxMessageBytes
                                                                    : AppServerSettings::PreLoginMessageBytes;
                if (contentLength > limit) {
                    refuse(413, httpTr("A request of %1 bytes is more than the application server accepts.")
                                    .arg(contentLength));
                    return;
                }
                buffer.remove(0, headEnd + 4);
                m_head = std::move(request);
                m_bodyLength = contentLength;
            }
            // The body is incomplete: m_head and m_bodyLength keep the state until more bytes
            // come. A length of 0 passes at once.
            if (buffer.size() < m_bodyLength)
                return;
            m_head->body = buffer.left(m_bodyLength);
            buffer.remove(0, m_bodyLength);
            // What waits behind a running call is bounded like one request.
            if (m_waiting.size() >= MaxWaitingRequests
                || m_waitingBytes + m_bodyLength > m_server.m_context.settings.maxMessageBytes) {
                refuse(429, httpTr("The client sent more requests than the application server keeps waiting."));
                return;
            }
            // Added here and subtracted in pump() as the request is taken out, so the sum covers
            // waiting requests and not the one being served. With one call running, 16 more may
            // wait and the next is refused.
            m_waitingBytes += m_bodyLength;
            m_waiting.push_back(std::move(*m_head));
            m_head.reset();
            pump();
        }
        // The loop ends by its condition only when the connection is closed or reading has
        // stopped; an incomplete request returns earlier. What is left will not be answered, so it
        // is dropped instead of piling up.
        buffer.clear();
    }

    void closed() override { m_closed = true; }

    /// The answer to the request being served (on the hub's thread).
    void respond(const Response &response)
    {
        // Both are cleared before pump() so that the next waiting request can start. With m_call
        // empty, a timer or finish notice of the answered call that arrives late no longer matches
        // and is ignored.
        m_busy = false;
        m_call.reset();
        m_connection.write(responseBytes(response));
        m_server.m_context.restartIdleTimeout(m_connection, m_sessionSeen);
        pump();
    }

    void callFinished(const std::shared_ptr<RunningCall> &running)
    {
        // The client was already told "still running", or the connection has moved on to another
        // request. Writing this answer now would pair it with the wrong request; a kept call's
        // answer is fetched by its id instead.
        if (m_call != running)
            return;
        Response response;
        {
            const std::lock_guard lock(running->mutex);
            response = running->response;
        }
        respond(response);
    }

    /**
     * The call's time to answer at once is up: its answer if it has one, else
     * "still running". Without time to answer at once (`answerWhenFinished`
     * false) the call always answers "still running" first, however quick it is.
     */
    void callDue(const std::shared_ptr<RunningCall> &running, bool answerWhenFinished = true)
    {
        if (m_call != running)
            return;
        if (answerWhenFinished) {
            const std::lock_guard lock(running->mutex);
            if (running->finished) {
                const Response response = running->response;
                respond(response);
                return;
            }
        }
        // The call is registered before its id is sent, so that a client asking at once, perhaps
        // over another connection, finds it.
        m_server.keepRunning(running);
        respond(envelope(RESTResultCode::StillRunning, {}, requestIdPair(running->id)));
    }

    /// Runs `work` (a login or another session call) on a thread of `lane` and answers what it answers.
    void runOnPool(std::function<Response()> work, CallLane lane = CallLane::Quick)
    {
        // The work may outlast the connection, so it captures the hub and the connection's id
        // instead of this. If the connection is gone by then, the posted answer is not run. An
        // exception becomes a failure envelope, so the request still gets its answer and the
        // connection does not stay busy.
        ConnectionHub &hub = m_server.m_hub;
        const quint64 connectionId = m_connection.id();
        m_server.m_context.poolOf(lane).start([&hub, connectionId, work = std::move(work)] {
            Response response;
            try {
                response = work();
            } catch (const std::exception &error) {
                response = envelope(RESTResultCode::CallFailed, messageOf(error));
            }
            hub.post(
                connectionId, [response](HubConnection &connection) { of(connection).respond(response); },
                response.holdMs);
        });
    }

    /// Runs the login `request` once the throttle admits it; until then a timer asks again, no thread waits.
    void admitLogin(const Request &request)
    {
        if (m_closed)
            return;
        // m_busy stays set through every round of waiting, so requests sent after the login keep
        // their place behind it and the idle timeout stays off. The stopping flag is asked again
        // each round, which ends the waiting when the server shuts down.
        JsonHttpServer &server = m_server;
        if (server.m_context.stopping.load()) {
            respond(envelope(RESTResultCode::CallFailed, httpTr("The application server is stopping.")));
            return;
        }
        const QHostAddress peer = m_connection.peer();
        QString alias;
        QString name;
        try {
            const RESTLoginRequest form = RESTLoginRequest::fromJson(bodyObject(request.body));
            alias = form.aliasName;
            name = form.userName;
        } catch (const std::exception &) {
            // Refused by the login itself, as a failure of the address.
        }
        const LoginThrottle::Turn turn = server.m_context.throttle.admit(peer, alias, name);
        if (!turn.attempt) {
            server.m_hub.post(
                m_connection.id(), [request](HubConnection &connection) { of(connection).admitLogin(request); },
                turn.waitMs);
            return;
        }
        // The copied attempt stays alive until the login has reported its outcome to it.
        runOnPool([&server, request, peer, attempt = turn.attempt] { return server.login(request, peer, *attempt); },
                  CallLane::Login);
    }

    // The cast holds because the hub's factory, set in the server's constructor, makes nothing but
    // Protocol objects.
    static Protocol &of(HubConnection &connection) { return static_cast<Protocol &>(connection.protocol()); }

private:
    /**
     * Reads no further: the requests read before are answered first, in their order, then the refusal, and the
     * connection is closed after it.
     */
    void refuse(int status, const QString &text)
    {
        // Set before pump(), so received() takes in nothing more even if answering the waiting
        // requests takes a while. The refusal itself waits in m_refusal until they are done.
        m_readingStopped = true;
        Response response = envelope(RESTResultCode::CallFailed, text);
        response.status = status;
        m_refusal = std::move(response);
        pump();
    }

    // Starts the next request when none is being served, which keeps the answers in the order of
    // the requests. A request answered at once comes back here through respond(), and the loop
    // then finds the remaining state already up to date.
    void pump()
    {
        while (!m_busy && !m_closed && !m_waiting.empty()) {
            const Request request = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_waitingBytes -= request.body.size();
            m_busy = true;
            // The client rightly sends nothing while it waits for its answer, so the idle timeout
            // is off until respond() starts it again.
            m_connection.setIdleTimeout(0);
            m_sessionSeen = m_sessionSeen || m_server.namesSession(request);
            serve(request);
        }
        // Resetting m_refusal keeps a later pump() from writing it twice.
        if (!m_busy && !m_closed && m_waiting.empty() && m_refusal) {
            m_connection.write(responseBytes(*m_refusal));
            m_connection.closeAfterWrite();
            m_refusal.reset();
        }
    }

    // Chooses the thread for a request: a login goes through the throttle, the named session calls
    // go to the quick lane, and any other name is taken as a module call for the session's queue.
    void serve(const Request &request)
    {
        JsonHttpServer &server = m_server;
        const QString callName = callNameOf(request);
        const QHostAddress peer = m_connection.peer();
        if (isCall(callName, RESTSessionCall::Login)) {
            admitLogin(request);
            return;
        }
        for (const char *sessionCall : {RESTSessionCall::Logout, RESTSessionCall::Version, RESTSessionCall::AliasList,
                                        RESTSessionCall::CheckRequestStatus, RESTSessionCall::CancelRequest}) {
            if (isCall(callName, sessionCall)) {
                runOnPool([&server, request, callName, peer] { return server.answer(request, callName, peer); });
                return;
            }
        }
        Response refusal;
        m_call = server.startCall(request, callName, refusal, m_connection.id());
        if (!m_call) {
            respond(refusal);
            return;
        }
        // With 2000, a call done after 300 ms is answered by callFinished(); one that needs 5
        // seconds gets "still running" after 2 seconds and is polled from then on. With 0 or less
        // the client gets the id at once and has to fetch every answer.
        const int runningAfterMs = server.m_context.settings.httpRunningAfterMs;
        if (runningAfterMs <= 0) {
            callDue(m_call, false);
            return;
        }
        // The timer does not keep the call: one answered before it fires is given up at once.
        server.m_hub.post(
            m_connection.id(),
            [call = std::weak_ptr<RunningCall>(m_call)](HubConnection &connection) {
                if (const std::shared_ptr<RunningCall> running = call.lock())
                    of(connection).callDue(running);
            },
            runningAfterMs);
    }

    JsonHttpServer &m_server;
    HubConnection &m_connection;
    std::optional<Request> m_head;
    qsizetype m_bodyLength = 0;
    std::deque<Request> m_waiting;
    qint64 m_waitingBytes = 0;
    std::shared_ptr<RunningCall> m_call; // the module call whose answer the client waits for
    bool m_busy = false;
    bool m_readingStopped = false;          // a request could not be read: nothing after it is
    std::optional<Response> m_refusal;      // its answer, due once the requests before it are answered
    bool m_closed = false;
    bool m_sessionSeen = false;
};

// ---------------------------------------------------------------------------
// The server

JsonHttpServer::JsonHttpServer(ServingContext &context)
    : m_context(context)
    , m_hub([this](HubConnection &connection) { return std::make_unique<Protocol>(*this, connection); },
            context.settings.maxConnectionsPerAddress, context.settings.loginTimeoutMs)
{
}

JsonHttpServer::~JsonHttpServer()
{
    stop();
}

void JsonHttpServer::listen(const QHostAddress &address, quint16 port)
{
    m_hub.listen(address, port);
    // Sweeps four times per idle period, but not more often than every 20 ms nor less often than
    // once a minute. An idle limit of 100,000 ms gives 25,000; 30 minutes would give 450,000 and
    // is held to 60,000. A session may thus outlive its limit by about one sweep.
    const int sweepMs = qBound(20, m_context.settings.httpSessionIdleMs / 4, 60 * 1000);
    m_hub.repeat(sweepMs, [this] { endIdleSessions(); });
}

void JsonHttpServer::endSessions()
{
    // The table is emptied under the lock but the sessions are ended outside it, because
    // endSession() takes m_lock itself.
    QList<std::shared_ptr<Session>> sessions;
    {
        const std::lock_guard lock(m_lock);
        sessions = m_sessions.values();
        m_sessions.clear();
    }
    for (const std::shared_ptr<Session> &session : sessions)
        endSession(session);
    m_hub.closeAll();
}

void JsonHttpServer::stop()
{
    m_hub.stop();
    endSessions();
}

int JsonHttpServer::sessionCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_sessions.size());
}

int JsonHttpServer::keptCallCount() const
{
    return m_keptCalls->load();
}

// Tells why the session may not start another call, or gives an empty text when it may. The caller
// must hold m_lock, which protects m_sessions and makes the check and the count that follows one
// step. Limits below 1 act as 1.
QString JsonHttpServer::callBoundRefusal(const Session &session) const
{
    const int perSession = qMax(1, m_context.settings.maxHttpCallsPerSession);
    if (session.keptCalls.load() >= perSession)
        return httpTr("The session already has %1 calls running or with answers not fetched yet; fetch their "
                      "answers before starting another call.")
            .arg(perSession);
    // Sums over the user's open sessions, this one included. With 4 per session and 6 per user,
    // two sessions holding 3 calls each are both below their own limit, yet neither may start a
    // seventh.
    int ofUser = 0;
    for (const std::shared_ptr<Session> &open : m_sessions) {
        if (open->userKey == session.userKey)
            ofUser += open->keptCalls.load();
    }
    const int perUser = qMax(1, m_context.settings.maxHttpCallsPerUser);
    if (ofUser >= perUser)
        return httpTr("The user already has %1 calls running or with answers not fetched yet in their sessions; "
                      "fetch their answers before starting another call.")
            .arg(perUser);
    return {};
}

// The decoded credential as a whole is the session id, not a user and password pair: "Basic YWJj"
// looks up "abc". A found session counts as used now, which puts off its idle end.
std::shared_ptr<JsonHttpServer::Session> JsonHttpServer::sessionOf(const Request &request)
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Basic "))
        return nullptr;
    const QString id = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6).trimmed()));
    const std::lock_guard lock(m_lock);
    std::shared_ptr<Session> session = m_sessions.value(id);
    if (session)
        session->lastUsed = Clock::now();
    return session;
}

// The same look-up as sessionOf(), but it leaves lastUsed alone: it only chooses limits and
// timeouts.
bool JsonHttpServer::namesSession(const Request &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Basic "))
        return false;
    const QString id = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6).trimmed()));
    const std::lock_guard lock(m_lock);
    return m_sessions.contains(id);
}

JsonHttpServer::Response JsonHttpServer::answer(const Request &request, const QString &callName,
                                                const QHostAddress &peer)
{
    Q_UNUSED(peer);
    if (isCall(callName, RESTSessionCall::Logout))
        return logout(request);
    if (isCall(callName, RESTSessionCall::Version))
        return plainText(TVelorAppServerMethods().GetVersionStr(), "text/plain");
    if (isCall(callName, RESTSessionCall::AliasList)) {
        TVelorAppServerMethods methods;
        if (request.header("Content-Type").startsWith("application/json"))
            return plainText(methods.GetAliasListJSON(), "application/json");
        return plainText(methods.GetAliasList(), "text/html");
    }
    // serve() passes only five names here, so what remains is a status query or a cancel request.
    return followRequest(request, isCall(callName, RESTSessionCall::CancelRequest));
}

JsonHttpServer::Response JsonHttpServer::login(const Request &request, const QHostAddress &peer,
                                               LoginThrottle::Attempt &attempt)
{
    if (m_context.stopping.load())
        return envelope(RESTResultCode::CallFailed, httpTr("The application server is stopping."));
    // Until the login succeeds the session is not in m_sessions, so no other request can reach it
    // and it can be ended directly on this thread.
    auto session = std::make_shared<Session>(m_context, m_keptCalls);
    session->name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    AppServerSessions::Add(session->name, peer.toString());
    int result = TVelorAppServerMethods::LoginOtherFailure;
    QString sessionId;
    QString loginErrorMsg;
    try {
        const RESTLoginRequest form = RESTLoginRequest::fromJson(bodyObject(request.body));
        const AppServerSessions::ThreadBinding binding(session->name);
        session->remote = std::make_unique<RemoteSession>(session->name);
        session->remote->setCallbackChannel(&session->cancel);
        // The database comes from the server's aliases or its default database, never from the client.
        const QJsonArray answer = session->remote->call(
            RemoteMethodTable::sessionMethodsClass() + QStringLiteral(".Login"),
            {form.aliasName, QString(), QString(), QString(), QString(), QString(), form.userName, form.password,
             form.appType, form.appName.isEmpty() ? defaultAppName() : form.appName, 1, 0, 0, QString(), QString(),
             QString(), form.newPassword, QString()});
        result = answer.at(0).toInt();
        sessionId = answer.at(1).toString();
        loginErrorMsg = answer.at(2).toString();
    } catch (const std::exception &error) {
        loginErrorMsg = messageOf(error);
    }
    // A message counts as failure even with result 0. The code is then replaced, because 0 would
    // tell the client that it is logged in.
    if (result != 0 || !loginErrorMsg.isEmpty()) {
        const int holdMs = attempt.failed();
        session->end();
        if (result == 0)
            result = TVelorAppServerMethods::LoginOtherFailure;
        if (loginErrorMsg.isEmpty())
            loginErrorMsg = httpTr("Login failed.");
        Response refusal = envelope(result, loginErrorMsg);
        // The delay is left to the hub's timer when runOnPool() posts the answer, so no pool
        // thread sleeps through it.
        refusal.holdMs = holdMs;
        return refusal;
    }
    attempt.succeeded();
    session->id = sessionId;
    // Built from what the login opened, not from what the client typed, so two aliases leading to
    // the same database path share the user's limits. Path "D", agency 7 and user "ANN" give
    // "D|7|ANN".
    const TBaseDatabaseDataModule &database = session->remote->database();
    session->userKey = database.DatabasePath() + u'|' + QString::number(database.AgencyNo()) + u'|'
        + database.Username();
    addSession(session);
    JsonObject pairs;
    pairs.append(QLatin1String(RESTSessionCall::SessionIDPair), JsonValue(sessionId));
    return envelope(RESTResultCode::Success, {}, std::move(pairs));
}

void JsonHttpServer::addSession(const std::shared_ptr<Session> &session)
{
    QList<std::shared_ptr<Session>> ended;
    {
        const std::lock_guard lock(m_lock);
        QList<std::shared_ptr<Session>> sameUser;
        for (const std::shared_ptr<Session> &open : std::as_const(m_sessions)) {
            if (open->userKey == session->userKey)
                sameUser << open;
        }
        const int cap = qMax(1, m_context.settings.maxHttpSessionsPerUser);
        // Makes room for the new session: with a cap of 2 and two open, the one unused for longest
        // goes and the new one makes two again. A user at the cap can therefore always log in, at
        // the cost of an older session.
        while (sameUser.size() >= cap) {
            auto leastUsed = std::min_element(sameUser.begin(), sameUser.end(),
                                              [](const auto &a, const auto &b) { return a->lastUsed < b->lastUsed; });
            m_sessions.remove((*leastUsed)->id);
            ended << *leastUsed;
            sameUser.erase(leastUsed);
        }
        session->lastUsed = Clock::now();
        m_sessions.insert(session->id, session);
    }
    for (const std::shared_ptr<Session> &old : ended)
        endSession(old);
}

void JsonHttpServer::endIdleSessions()
{
    const Clock::time_point stale = Clock::now() - std::chrono::milliseconds(m_context.settings.httpSessionIdleMs);
    QList<std::shared_ptr<Session>> idle;
    {
        const std::lock_guard lock(m_lock);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            // A long call does not make its session idle, and lastUsed is renewed when the call
            // finishes. An answer nobody fetches does not hold the session open, since
            // runningCalls has already gone down.
            if ((*it)->runningCalls == 0 && (*it)->lastUsed < stale) {
                idle << *it;
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::shared_ptr<Session> &session : idle)
        endSession(session);
}

// The callers take the session out of m_sessions first. keepRunning() checks that table under the
// same lock, so no call can enter m_running again after the removal here.
void JsonHttpServer::endSession(const std::shared_ptr<Session> &session)
{
    {
        const std::lock_guard lock(m_lock);
        m_running.removeIf([&](const QHash<QString, std::shared_ptr<RunningCall>>::iterator &call) {
            return (*call)->session == session;
        });
    }
    // A call still running stops at its next progress report; the calls still waiting are dropped unrun, and
    // the logout follows them.
    session->ended.store(true);
    // Must follow ended. A starting call clears cancel and then reads ended, so it either sees the
    // end and does not run, or keeps this cancel request.
    session->cancel.set(true);
    // Returns without waiting; the captured pointer keeps the session alive until its logout has
    // run.
    session->queue->submit([session] { session->end(); });
}

JsonHttpServer::Response JsonHttpServer::logout(const Request &request)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session)
        return envelope(RESTResultCode::SessionInvalid, httpTr("The session is not valid."));
    {
        const std::lock_guard lock(m_lock);
        m_sessions.remove(session->id);
    }
    endSession(session);
    return envelope(RESTResultCode::Success, {});
}

std::shared_ptr<JsonHttpServer::RunningCall> JsonHttpServer::startCall(const Request &request, const QString &callName,
                                                                      Response &refusal, quint64 connectionId)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session) {
        refusal = envelope(RESTResultCode::SessionInvalid, httpTr("The session is not valid."));
        return nullptr;
    }
    // Splits at the first dot: "Mod.Get" gives module "Mod" and method "Get". Without a dot the
    // method name is empty.
    const qsizetype dot = callName.indexOf(u'.');
    const QString moduleName = dot < 0 ? callName : callName.left(dot);
    const QString methodName = dot < 0 ? QString() : callName.mid(dot + 1);
    // Free SQL and secrets stay with the in-process path, whatever module name the call gives.
    if (RemoteMethodTable::isWithheld(methodName)) {
        refusal = envelope(RESTResultCode::NoSuchMethod,
                           RemoteMethodCatalogue::notServedMessage(callName));
        return nullptr;
    }
    if (m_context.stopping.load()) {
        refusal = envelope(RESTResultCode::CallFailed, httpTr("The application server is stopping."));
        return nullptr;
    }

    std::shared_ptr<RunningCall> running;
    {
        // Checked and counted under one lock: no two calls take the last place.
        const std::lock_guard lock(m_lock);
        if (const QString full = callBoundRefusal(*session); !full.isEmpty()) {
            refusal = envelope(RESTResultCode::CallFailed, full);
            return nullptr;
        }
        // The constructor raises keptCalls while m_lock is held, which is what makes the check
        // above binding.
        running = std::make_shared<RunningCall>(session);
        ++session->runningCalls;
    }
    running->id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray body = request.body;
    // The task owns copies of all it needs, because the request and even the connection may be
    // gone when its turn comes.
    session->queue->submit([this, running, moduleName, methodName, callName, body, connectionId] {
        Session &owner = *running->session;
        Response response;
        {
            const AppServerSessions::ThreadBinding binding(owner.name);
            // Clears a cancel request left from an earlier call. This has to come before ended is
            // read below, or it could wipe out the cancel of a session that is ending.
            owner.cancel.set(false);
            try {
                if (!owner.remote || owner.ended.load())
                    throw Exception(httpTr("The session is not valid."));
                const QString className = JsonRequestTable::hostedClass(moduleName);
                const JsonRequest *handler =
                    className.isEmpty() ? nullptr : JsonRequestTable::instance().find(className, methodName);
                if (!handler) {
                    response = envelope(RESTResultCode::NoSuchMethod,
                                        httpTr("The application server has no method %1.").arg(callName));
                } else {
                    // A handler without a result still gives a success envelope, with no further
                    // pairs.
                    const std::optional<JsonObject> result =
                        (*handler)(JsonRequestTarget(*owner.remote, className), bodyObject(body));
                    response = envelope(RESTResultCode::Success, {}, result.value_or(JsonObject()));
                }
            } catch (const std::exception &error) {
                response = envelope(RESTResultCode::CallFailed, messageOf(error));
            }
        }
        {
            // The answer is stored before the hub is told, so callFinished() and a poll from
            // another connection find it complete.
            const std::lock_guard lock(running->mutex);
            running->response = std::move(response);
            running->finished = true;
        }
        {
            const std::lock_guard lock(m_lock);
            --owner.runningCalls;
            owner.lastUsed = Clock::now();
        }
        m_hub.post(connectionId,
                   [running](HubConnection &connection) { Protocol::of(connection).callFinished(running); });
    });
    return running;
}

void JsonHttpServer::keepRunning(const std::shared_ptr<RunningCall> &running)
{
    const std::lock_guard lock(m_lock);
    // A session ended meanwhile has no calls to follow.
    if (m_sessions.contains(running->session->id))
        m_running.insert(running->id, running);
}

JsonHttpServer::Response JsonHttpServer::followRequest(const Request &request, bool cancel)
{
    std::shared_ptr<Session> session = sessionOf(request);
    if (!session)
        return envelope(RESTResultCode::SessionInvalid, httpTr("The session is not valid."));
    const QString id =
        GetJSONPairValueAsString(bodyObject(request.body), QLatin1String(RESTSessionCall::RequestIDPair), true);
    // Copied out under the lock, so the call stays alive even if its session ends and the table
    // drops it meanwhile.
    std::shared_ptr<RunningCall> running;
    {
        const std::lock_guard lock(m_lock);
        running = m_running.value(id);
    }
    // Another session's request is as unknown as one that never was.
    if (!running || running->session != session)
        return envelope(RESTResultCode::CallFailed, httpTr("There is no running request %1.").arg(id));
    if (cancel)
        session->cancel.set(true);
    {
        // A cancel request gets the same answer as a poll: the call may take a while to notice,
        // and the client keeps asking with the same id.
        const std::lock_guard lock(running->mutex);
        if (!running->finished)
            return envelope(RESTResultCode::StillRunning, {}, requestIdPair(running->id));
    }
    {
        // An answer is handed out once: a later poll with this id finds no request. Dropping the
        // entry also lets the call object go, which frees its place in the session's and the
        // user's limits.
        const std::lock_guard lock(m_lock);
        m_running.remove(running->id);
    }
    const std::lock_guard lock(running->mutex);
    return running->response;
}
