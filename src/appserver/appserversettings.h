#pragma once

#include <QHostAddress>

/// Where and how the application server listens, and the bounds it keeps its clients in.
struct AppServerSettings
{
    /// The largest message a client may send before it logged in (a frame or an HTTP request's head or body).
    static constexpr int PreLoginMessageBytes = 64 * 1024;

    /// The address both channels listen on; the loopback address unless the installation opens it wider.
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    /// The remote-procedure channel's port; 0 takes a free one.
    quint16 port = 211;
    /// Whether the JSON-over-HTTP path is served too, and on which port (0: a free one).
    bool httpEnabled = false;
    quint16 httpPort = 0;
    /// A JSON call still running after this many milliseconds is answered "still running" and polled;
    /// with 0 or less every call answers "still running" first.
    int httpRunningAfterMs = 2000;

    /// The largest message a logged-in client may send; a larger one is refused from its announced length.
    qint64 maxMessageBytes = 64 * 1024 * 1024;
    /// Threads that run calls, shared by every connection; a connection holds one only while its call runs.
    int callThreads = 16;
    /// Threads kept apart for the session calls (logout, status, version), so that they are answered while
    /// every call thread runs long work.
    int quickCallThreads = 4;
    /// Threads kept apart for logins, each a password hash on a core of its own; 0 or less: one per core.
    int loginThreads = 0;
    /// Open connections one client address may hold on each channel; more are closed at once. An agency's
    /// office reaches the server through one address: 200 workstations, each with its main window's session
    /// and the alarm window's, and room for reconnects.
    int maxConnectionsPerAddress = 512;
    /// A connection that sends nothing for this long is closed, unless one of its calls is running.
    int idleTimeoutMs = 30 * 60 * 1000;
    /// As idleTimeoutMs, for a connection that has not logged in.
    int loginTimeoutMs = 30 * 1000;
    /// A JSON-path session unused this long ends and gives back its database connection.
    int httpSessionIdleMs = 30 * 60 * 1000;
    /// JSON-path sessions one user may hold; a further login ends the one unused longest.
    int maxHttpSessionsPerUser = 8;
    /// JSON-path calls one session may keep: waiting, running, or finished with an answer not fetched yet. A
    /// further call is refused until the client fetches (checkRequestStatus) or the session ends.
    int maxHttpCallsPerSession = 16;
    /// The same, for all the sessions of one user together.
    int maxHttpCallsPerUser = 32;
    /// The wait between two refused logins of an address or of a login name; it doubles with each further
    /// failure. Correct logins never wait for it.
    int loginDelayMs = 250;
    /// The longest such wait.
    int maxLoginDelayMs = 30 * 1000;
    /// How long running calls may go on when the server stops before they are cancelled and given up.
    int stopGraceMs = 10 * 1000;
};
