#pragma once

#include "appserver/appserversettings.h"

#include <memory>

class ConnectionHub;
class JsonHttpServer;
struct ServingContext;

/**
 * The application server: hosts the server modules for remote clients. Each
 * TCP connection of the remote-procedure channel is one client session; the
 * JSON-over-HTTP path, when enabled, keeps its sessions by session id. One
 * thread per channel reads and writes every connection; the calls run on a
 * bounded set of call threads (AppServerSettings).
 */
class AppServer
{
public:
    explicit AppServer(AppServerSettings settings = {});
    /// Stops, and waits for every call still running.
    ~AppServer();
    AppServer(const AppServer &) = delete;
    AppServer &operator=(const AppServer &) = delete;

    /// Starts listening; raises Exception when a port cannot be opened.
    void start();
    /**
     * Stops accepting, lets running calls finish (cancelling those still
     * running after the settings' grace at their next progress report), logs
     * every session out and closes every connection. Answers false when a
     * call was still running after a second grace (the caller may then give
     * it up).
     */
    bool stop();
    /// Closes every client connection of the remote-procedure channel at once; new ones are accepted.
    void dropConnections();

    quint16 port() const;
    /// The HTTP port; 0 when the JSON path is not served.
    quint16 httpPort() const;
    /// Connections of the remote-procedure channel being served.
    int connectionCount() const;
    /// Sessions of the JSON path open.
    int httpSessionCount() const;
    /// Calls of the JSON path the server holds: waiting, running, or with an answer the client has not fetched.
    int httpCallsKept() const;
    /// Logins the failed-login throttle kept waiting before they ran, since the server was made.
    quint64 loginsHeldBack() const;

private:
    AppServerSettings m_settings;
    std::unique_ptr<ServingContext> m_context;
    std::unique_ptr<ConnectionHub> m_channel;
    std::unique_ptr<JsonHttpServer> m_http;
};
