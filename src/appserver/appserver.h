#pragma once

#include "appserver/socketlistener.h"

#include <QHostAddress>

#include <memory>

class JsonHttpServer;

/// Where and how the application server listens.
struct AppServerSettings
{
    /// The address both channels listen on; the loopback address unless the installation opens it wider.
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    /// The remote-procedure channel's port; 0 takes a free one.
    quint16 port = 211;
    /// Whether the JSON-over-HTTP path is served too, and on which port (0: a free one).
    bool httpEnabled = false;
    quint16 httpPort = 0;
    /// A JSON call still running after this many milliseconds is answered "still running" and polled.
    int httpRunningAfterMs = 2000;
};

/**
 * The application server: hosts the server modules for remote clients. Each
 * TCP connection of the remote-procedure channel is one client session
 * (RemoteSession) served on its own thread; the JSON-over-HTTP path, when
 * enabled, keeps its sessions by session id.
 */
class AppServer
{
public:
    explicit AppServer(AppServerSettings settings = {});
    ~AppServer();
    AppServer(const AppServer &) = delete;
    AppServer &operator=(const AppServer &) = delete;

    /// Starts listening; raises Exception when a port cannot be opened.
    void start();
    /// Closes every client connection (logging its session out) and stops listening.
    void stop();
    /// Closes every client connection of the remote-procedure channel at once; new ones are accepted.
    void dropConnections();

    quint16 port() const { return m_channel.port(); }
    /// The HTTP port; 0 when the JSON path is not served.
    quint16 httpPort() const;
    /// Connections of the remote-procedure channel being served.
    int connectionCount() const { return m_channel.connectionCount(); }

private:
    AppServerSettings m_settings;
    SocketListener m_channel;
    std::unique_ptr<JsonHttpServer> m_http;
};

/// Serves one connection of the remote-procedure channel until the client goes (used by AppServer).
void ServeRemoteChannel(qintptr descriptor);
