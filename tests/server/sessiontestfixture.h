#pragma once

#include "servermodulefixture.h"

#include <memory>

/**
 * Server-module suites whose sessions stand as a login leaves them: holding
 * their pooled connection until they go. The database keeps its own logins.
 * Each test seeds its rows through run() and removes what it seeded.
 */
class SessionTestFixture : public ServerModuleFixture
{
public:
    /// Gives every hold of the session back before it goes, as a logout does.
    struct SessionRelease
    {
        void operator()(TBaseDatabaseDataModule *session) const
        {
            while (session->DatabaseConnectionCount() > 0)
                session->ReleaseDatabaseConnection(false);
            delete session;
        }
    };
    using Session = std::unique_ptr<TBaseDatabaseDataModule, SessionRelease>;

    static void SetUpTestSuite()
    {
        const QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        createDatabase(scripts, connectOptions());
    }

protected:
    /// A logged-in session of `agency` (its connection held until it is destroyed).
    static Session makeSession(qint64 agency, int appType = 2000)
    {
        // The settings caches live per alias as long as the process: each test gets its own.
        const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Session session(ServerModuleFixture::makeSession(agency, u'/' + test, appType).release());
        session->GrabDatabaseConnection(QStringLiteral("Login"));
        return session;
    }
};
