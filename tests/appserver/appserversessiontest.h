#pragma once

#include "appserver/appserver.h"
#include "client/tdmappserverclient.h"
#include "client/tdsremoteproxy.h"
#include "features/security/server/tvelorappservermethods.h"

#include "appserverfixture.h"
#include "server/sessiontestfixture.h"
#include "server/loadagencysettings.h"

#include <memory>

/**
 * The application server in this process on 127.0.0.1 (free ports, the JSON
 * path served too), serving the suite's agency database as the default
 * database of one agency, whose application users the suite seeds.
 */
class AppServerSessionTest : public SessionTestFixture
{
protected:
    void TearDown() override
    {
        m_server.reset();
        TVelorAppServerMethods::SetDefaultDatabase({});
        SessionTestFixture::TearDown();
    }

    /// The field-encryption key of `agency`, as its first login makes it.
    static CipherKey agencyKey(qint64 agency)
    {
        auto keySession = ServerModuleFixture::makeSession(agency, QStringLiteral("/key"));
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        const CipherKey key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
        return key;
    }

    /// Replaces the users of `agency` by AGENT01 (201, a User) and ADMIN01 (202, a Manager), both with ChannelPassword.
    static void seedUsers(qint64 agency)
    {
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(agency));
        const CipherKey key = agencyKey(agency);
        run(userInsert(201, QStringLiteral("AGENT01"), 1, agency, key));
        run(userInsert(202, QStringLiteral("ADMIN01"), 0, agency, key));
    }

    /// Starts the server on this suite's database as the default database of `agency`.
    void startServer(qint64 agency, int httpRunningAfterMs = AppServerSettings().httpRunningAfterMs)
    {
        AppServerSettings settings;
        settings.httpRunningAfterMs = httpRunningAfterMs;
        startServer(agency, settings);
    }

    /// Starts the server with `settings` (on free ports, the JSON path served); the database login takes `dbPassword`.
    void startServer(qint64 agency, AppServerSettings settings, const QString &dbPassword = {})
    {
        m_server.reset();
        TVelorAppServerMethods::SetDefaultDatabase(
            {databasePath(), QStringLiteral("SYSDBA"), dbPassword, {}, {}, agency, serverAlias()});
        settings.port = 0;
        settings.httpEnabled = true;
        settings.httpPort = 0;
        m_server = std::make_unique<AppServer>(settings);
        m_server->start();
    }

    /// The alias the server gives its database: the suite's name (the settings caches keep databases apart by it).
    static QString serverAlias()
    {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_suite()->name()).toUpper();
    }

    /// The server's name as a login names it: "127.0.0.1:<port>".
    QString serverAddress() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->port()); }

    /// Logs the channel of `manager` in as `user` through the session methods' proxy and keeps the session.
    static void logIn(TDMAppServerClient &manager, const QString &user = QStringLiteral("AGENT01"))
    {
        TVelorAppServerMethodsClient methods(manager.SQLConnection());
        QString sessionId;
        QString message;
        const int result = methods.Login({}, {}, {}, {}, {}, {}, user, ChannelPassword, 2000,
                                         QStringLiteral("Kestrovane"), 1, 0, 0, sessionId, message, {}, {}, {});
        if (result != 0)
            throw Exception(QStringLiteral("login failed: ") + message);
        manager.SetSessionID(sessionId);
    }

    std::unique_ptr<AppServer> m_server;
};
