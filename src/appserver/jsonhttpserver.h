#pragma once

#include "appserver/socketlistener.h"
#include "platform/httprequest.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <utility>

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
 * its message, an unknown module or method code 404.
 */
class JsonHttpServer
{
public:
    /// A call running longer than `runningAfterMs` is answered "still running"; 0 or less: every call is.
    explicit JsonHttpServer(int runningAfterMs);
    ~JsonHttpServer();
    JsonHttpServer(const JsonHttpServer &) = delete;
    JsonHttpServer &operator=(const JsonHttpServer &) = delete;

    void listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_listener.port(); }

    using Request = HttpRequest;
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
    };

    /// The answer to one request (what the connection threads send back).
    Response answer(const Request &request);

private:
    struct Session;
    struct RunningCall;

    void serve(qintptr descriptor);
    std::shared_ptr<Session> sessionOf(const Request &request);
    Response login(const Request &request);
    Response logout(const Request &request);
    Response call(const Request &request, const QString &callName);
    Response followRequest(const Request &request, bool cancel);
    Response finishOrPoll(const std::shared_ptr<RunningCall> &running);

    int m_runningAfterMs;
    std::mutex m_lock;
    QHash<QString, std::shared_ptr<Session>> m_sessions;      // by session id
    QHash<QString, std::shared_ptr<RunningCall>> m_running;   // by request id
    SocketListener m_listener;
};
