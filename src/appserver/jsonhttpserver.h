#pragma once

#include "appserver/connectionhub.h"
#include "appserver/loginthrottle.h"
#include "platform/httprequest.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

struct ServingContext;

/**
 * The JSON-over-HTTP path of the application server. "login" opens a
 * session (answering its "SessionID", which the client then sends as its
 * Basic credential), "logout" ends it; "version" and "aliasList" answer
 * plain text. A call "<Module>.<Method>" runs the named request of the
 * module (JsonRequestTable) on the session's server modules, through the
 * same method table as the remote-procedure channel, and answers the
 * envelope {"result": {"resultcode": 0, "resulttext": "", ...}}; a call still
 * running after the configured time answers result code 7 with a
 * "requestID", which "checkRequestStatus" and "cancelRequest" then follow.
 * An unknown or missing session answers code 6, a failed call code 1 with
 * its message, an unknown, withheld or unserved module or method code 404.
 *
 * The calls of one session run one at a time on the server's call threads.
 * A session unused for the configured time ends (logging out and giving
 * back its database connection), and a user holds at most the configured
 * number of sessions: a further login ends the one unused longest. The calls
 * a session (and all the sessions of a user) keeps, waiting, running or with
 * an answer not fetched yet, are bounded too: a further call is refused until
 * the client fetches one; a session's end drops them all. A
 * request whose head or announced body is larger than the client may send
 * (a small bound without a session, the settings' with one) is refused
 * before its body is read, and the connection closed.
 */
class JsonHttpServer
{
public:
    explicit JsonHttpServer(ServingContext &context);
    /// Stops; the sessions still open end on the call threads.
    ~JsonHttpServer();
    JsonHttpServer(const JsonHttpServer &) = delete;
    JsonHttpServer &operator=(const JsonHttpServer &) = delete;

    void listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_hub.port(); }
    void stopAccepting() { m_hub.stopAccepting(); }
    /// Ends every session (their logouts run on the call threads) and closes every connection.
    void endSessions();
    void stop();
    /// Sessions open (logged in and not ended).
    int sessionCount() const;
    /// Calls the server holds for the sessions, open or ending: waiting, running, or with an answer not fetched.
    int keptCallCount() const;

    using Request = HttpRequest;
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        /// Milliseconds the answer waits before it leaves (a refused login waits for its turn).
        int holdMs = 0;
    };

private:
    class Protocol;
    struct Session;
    struct RunningCall;
    using Clock = std::chrono::steady_clock;

    /// The session a request names by its credential; marks it used.
    std::shared_ptr<Session> sessionOf(const Request &request);
    bool namesSession(const Request &request) const;
    /// Answers the requests that are no module call (on a call thread).
    Response answer(const Request &request, const QString &callName, const QHostAddress &peer);
    /// Logs in; the outcome goes to `attempt`, the login's turn of the throttle (a refusal waits for its turn).
    Response login(const Request &request, const QHostAddress &peer, LoginThrottle::Attempt &attempt);
    Response logout(const Request &request);
    Response followRequest(const Request &request, bool cancel);
    /// Starts a module call on its session; null with `refusal` set when it cannot start.
    std::shared_ptr<RunningCall> startCall(const Request &request, const QString &callName, Response &refusal,
                                          quint64 connectionId);
    /// Keeps `running` to be followed by its request id.
    void keepRunning(const std::shared_ptr<RunningCall> &running);
    /// Adds a logged-in session, ending the least used of its user's sessions beyond the cap.
    void addSession(const std::shared_ptr<Session> &session);
    /// Ends the sessions unused longer than the settings allow (on the hub's thread).
    void endIdleSessions();
    /// Ends `session` on its queue, forgetting its running calls and dropping its waiting ones unrun.
    void endSession(const std::shared_ptr<Session> &session);
    /// Why `session` may not start another call (its own or its user's calls kept are at their bound); empty when
    /// it may. Under the lock.
    QString callBoundRefusal(const Session &session) const;

    ServingContext &m_context;
    mutable std::mutex m_lock;
    QHash<QString, std::shared_ptr<Session>> m_sessions;    // by session id
    QHash<QString, std::shared_ptr<RunningCall>> m_running; // by request id
    std::shared_ptr<std::atomic<int>> m_keptCalls = std::make_shared<std::atomic<int>>(0); // of every session
    ConnectionHub m_hub;
};
