#include "appserver/appserver.h"

#include "appserver/connectionhub.h"
#include "appserver/jsonhttpserver.h"
#include "appserver/remotechannel.h"
#include "appserver/servingcontext.h"
#include "appserver/servedfeatures.h"
#include "features/query/server/nestedqueries.h"

AppServer::AppServer(AppServerSettings settings)
    : m_settings(std::move(settings))
    , m_context(std::make_unique<ServingContext>(m_settings))
{
    // The profile and res card queries served nest the other features' queries their registrations offer.
    NestedQueries::RegisterServed(servedFeatures());
    m_channel = std::make_unique<ConnectionHub>(
        [this](HubConnection &connection) { return MakeRemoteChannelProtocol(connection, *m_channel, *m_context); },
        m_settings.maxConnectionsPerAddress, m_settings.loginTimeoutMs);
}

AppServer::~AppServer()
{
    stop();
    // The calls still running reach the channels when they end; both stay until then.
    m_context->waitForCalls(-1);
}

void AppServer::start()
{
    m_context->stopping.store(false);
    m_channel->listen(m_settings.address, m_settings.port);
    if (m_settings.httpEnabled) {
        try {
            m_http = std::make_unique<JsonHttpServer>(*m_context);
            m_http->listen(m_settings.address, m_settings.httpPort);
        } catch (...) {
            m_http.reset();
            m_channel->stop();
            throw;
        }
    }
}

bool AppServer::stop()
{
    m_context->stopping.store(true);
    m_channel->stopAccepting();
    if (m_http)
        m_http->stopAccepting();
    // Running calls end on their own, or at their next progress report, which now answers "cancel".
    m_context->waitForCalls(m_settings.stopGraceMs);
    if (m_http)
        m_http->endSessions();
    m_channel->closeAll();
    // The logouts run on the call threads, each after its session's last call.
    const bool done = m_context->waitForCalls(m_settings.stopGraceMs);
    m_channel->stop();
    if (m_http)
        m_http->stop();
    return done;
}

void AppServer::dropConnections()
{
    m_channel->closeAll();
}

quint16 AppServer::port() const
{
    return m_channel->port();
}

quint16 AppServer::httpPort() const
{
    return m_http ? m_http->port() : 0;
}

int AppServer::connectionCount() const
{
    return m_channel->connectionCount();
}

int AppServer::httpSessionCount() const
{
    return m_http ? m_http->sessionCount() : 0;
}

int AppServer::httpCallsKept() const
{
    return m_http ? m_http->keptCallCount() : 0;
}

quint64 AppServer::loginsHeldBack() const
{
    return m_context->throttle.attemptsHeldBack();
}
