#pragma once

#include "appserver/appserversettings.h"
#include "appserver/callpool.h"
#include "appserver/connectionhub.h"
#include "appserver/loginthrottle.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

/// What both channels of one application server share: its settings, its call threads and its login throttle.
struct ServingContext
{
    explicit ServingContext(const AppServerSettings &serverSettings)
        : settings(serverSettings)
        , pool(serverSettings.callThreads)
        , quickPool(serverSettings.quickCallThreads)
        , loginPool(serverSettings.loginThreads > 0 ? serverSettings.loginThreads : QThread::idealThreadCount())
        , throttle(serverSettings.loginDelayMs, serverSettings.maxLoginDelayMs)
    {
    }

    /// The idle timeout of a connection that has logged in (or not).
    int idleTimeoutMs(bool loggedIn) const { return loggedIn ? settings.idleTimeoutMs : settings.loginTimeoutMs; }
    /**
     * Starts the idle timeout of `connection` again, after a whole message. Before its login a connection
     * must complete each message within the login timeout: bytes trickling in do not keep it open.
     */
    void restartIdleTimeout(HubConnection &connection, bool loggedIn) const
    {
        connection.setIdleTimeout(idleTimeoutMs(loggedIn), loggedIn ? IdleRestart::OnBytes : IdleRestart::OnMessage);
    }

    /// Waits up to `ms` milliseconds (negative: without end) until no call of either lane runs or waits.
    bool waitForCalls(int ms)
    {
        QDeadlineTimer deadline(ms < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(ms));
        const auto remaining = [&] { return ms < 0 ? -1 : int(deadline.remainingTime()); };
        const bool main = pool.waitForDone(remaining());
        const bool logins = loginPool.waitForDone(remaining());
        return quickPool.waitForDone(remaining()) && main && logins;
    }

    /// The threads a call of `lane` runs on.
    CallPool &poolOf(CallLane lane)
    {
        switch (lane) {
        case CallLane::Quick:
            return quickPool;
        case CallLane::Login:
            return loginPool;
        case CallLane::Main:
            break;
        }
        return pool;
    }

    const AppServerSettings settings;
    CallPool pool;
    /// The threads kept for the session calls (CallLane::Quick).
    CallPool quickPool;
    /// The threads kept for logins (CallLane::Login).
    CallPool loginPool;
    LoginThrottle throttle;
    /// Set when the server stops: no new call starts, and running ones are cancelled at their next progress report.
    std::atomic<bool> stopping{false};
};
