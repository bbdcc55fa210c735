#include "data/databasequery.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tibdatabasedatamodule.h"
#include "features/security/server/appservermethods.h"

#include "appserverfixture.h"
#include "common/failureof.h"
#include "common/privatefirebirdserver.h"
#include "scenarioclient.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

using scenarioclient::Answer;
using scenarioclient::Path;
using scenarioclient::ScenarioClient;

const qint64 ViewedProfile = 101;

/// Opens `databasePath` as SYSDBA with `password` on `attachment`.
void attachAsOwner(FbAttachment &attachment, const QString &databasePath, const QString &password)
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    options.password = password;
    attachment.attach(databasePath, options);
}

/// The profile whose card number the clients' change-log rows say they viewed, and ADMIN01's right to it.
void seedProfile(const QString &databasePath, const QString &password)
{
    FbAttachment attachment;
    attachAsOwner(attachment, databasePath, password);
    FbTransaction transaction(attachment);
    // ADMIN01 reads, writes and deletes Leisure profiles.
    for (const QString &sql :
         {QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                         "values (%1, 'I', 'Alice Leisure', 0)")
              .arg(ViewedProfile),
          QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                         "AGENCY_LINKNO) values (202, 2, 0, 7, 0)")}) {
        DatabaseQuery insert(attachment, transaction, sql);
        insert.execute(transaction);
    }
    transaction.commit();
    attachment.detach();
}

/// The change-log rows whose description is `description`, read on an attachment of its own.
qint64 changeLogRows(const QString &databasePath, const QString &password, const QString &description)
{
    FbAttachment attachment;
    attachAsOwner(attachment, databasePath, password);
    FbTransaction transaction(attachment);
    DatabaseQuery count(attachment, transaction,
                        QStringLiteral("select count(*) from CHANGELOG where DESCRIPTION = :DESCRIPTION"));
    count.statement().bindValue(QStringLiteral("DESCRIPTION"), description);
    count.open(transaction);
    const qint64 rows = count.eof() ? 0 : count.value(0).toLongLong();
    count.close();
    transaction.commit();
    attachment.detach();
    return rows;
}

/// The change-log row of a card number viewed, with `description`, written as a client asks for it.
Answer logRow(ScenarioClient &client, const QString &description)
{
    return client.call(RemoteMethodTable::sessionMethodsClass(), AppServerMethods::LogMsg, QStringLiteral("PROFILE"),
                       QStringLiteral("View Encrypted Field"), ViewedProfile, description, QStringLiteral("CCNo"),
                       QString());
}

/// A read that runs SQL on the session's attachment: who is logged in.
Answer whoIsLoggedIn(ScenarioClient &client)
{
    return client.call(RemoteMethodTable::sessionMethodsClass(), AppServerMethods::GetWhoIsLoggedIn);
}

} // namespace

class DatabaseRestartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_firebird.available())
            GTEST_SKIP() << "no private Firebird server: " << m_firebird.failure().toStdString();
        m_server = std::make_unique<LoopbackAppServer>(QStringLiteral("restart"), m_firebird.pathPrefix(),
                                                       m_firebird.password());
        seedProfile(m_server->databasePath(), m_firebird.password());
    }

    void TearDown() override { m_server.reset(); }

    qint64 rowsDescribed(const QString &description) const
    {
        return changeLogRows(m_server->databasePath(), m_firebird.password(), description);
    }

    PrivateFirebirdServer m_firebird;
    std::unique_ptr<LoopbackAppServer> m_server;
};

/*
 * Sessions that logged in before the Firebird server restarted, on each of
 * the three paths (the desktop's in-process one included), answer reads and
 * store writes again on a new attachment, as long-lived logins of an agency
 * must after a database server's restart.
 */
TEST_F(DatabaseRestartTest, SessionsLoggedInBeforeARestartAnswerReadsAndStoreWritesAfterIt)
{
    const Path paths[] = {Path::Tcp, Path::Http, Path::InProcess};
    std::vector<std::unique_ptr<ScenarioClient>> clients;
    for (const Path path : paths) {
        SCOPED_TRACE(scenarioclient::pathName(path));
        clients.push_back(std::make_unique<ScenarioClient>(path, m_server->server()));
        const Answer login = clients.back()->login(QStringLiteral("ADMIN01"), ChannelPassword, 2000, 0, {});
        ASSERT_FALSE(login.refused) << login.text.toStdString();
        const Answer before = whoIsLoggedIn(*clients.back());
        ASSERT_FALSE(before.refused) << before.text.toStdString();
    }

    ASSERT_TRUE(m_firebird.restart()) << m_firebird.failure().toStdString();

    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(scenarioclient::pathName(paths[i]));
        const Answer read = whoIsLoggedIn(*clients[i]);
        EXPECT_FALSE(read.refused) << "the first read after the restart: " << read.text.toStdString();
        EXPECT_TRUE(read.text.contains(QStringLiteral("SYSDBA"), Qt::CaseInsensitive)) << read.text.toStdString();
        const QString description = QStringLiteral("after restart %1").arg(scenarioclient::pathName(paths[i]));
        const Answer write = logRow(*clients[i], description);
        EXPECT_FALSE(write.refused) << write.text.toStdString();
        EXPECT_EQ(rowsDescribed(description), 1);
    }
}

/*
 * A write whose attachment breaks while its transaction is open is refused
 * as a lost connection, with nothing of it stored; the session's next call
 * runs on a new attachment.
 */
TEST_F(DatabaseRestartTest, AWriteInFlightWhenTheServerRestartsIsRefusedWithNothingStored)
{
    TDatabaseInfo info;
    TIBDatabaseDataModule::SetItemInfo(info, QStringLiteral("restart"), m_server->databasePath(),
                                       QStringLiteral("SYSDBA"), m_firebird.password(), {}, {});
    TBaseDatabaseDataModule session(info);
    TSessionIdentity identity;
    identity.AppName = QStringLiteral("Kestrovane");
    identity.AppType = 2000;
    identity.AppUserName = QStringLiteral("AGENT01");
    identity.Username = identity.AppUserName;
    session.SetSessionIdentity(identity);
    session.GrabDatabaseConnection(QStringLiteral("Restart"));
    const QString description = QStringLiteral("in flight");

    const auto twoRows = [&] {
        SessionTransaction transaction(session.Connection(), QStringLiteral("TwoRows"));
        session.LogMsg(QStringLiteral("System"), QStringLiteral("Note"), -1, description, {}, {}, {});
        if (!m_firebird.restart())
            throw Exception(QStringLiteral("no restart: ") + m_firebird.failure());
        session.LogMsg(QStringLiteral("System"), QStringLiteral("Note"), -1, description, {}, {}, {});
        transaction.commit();
    };
    EXPECT_EQ(failureOf<DatabaseConnectionLostError>([&] { session.Connection().RunServedCall(twoRows); }),
              QStringLiteral("the database connection was lost; save again"));
    EXPECT_EQ(rowsDescribed(description), 0) << "nothing of the refused write is stored";
    EXPECT_EQ(session.DatabaseConnectionCount(), 1) << "the session keeps its connection";

    const auto loginName = [&] {
        return session.RunQuery(QStringLiteral("select current_user from RDB$DATABASE"), false).field(0).asString();
    };
    EXPECT_EQ(session.Connection().RunServedCall(loginName), QStringLiteral("SYSDBA"));
    session.ReleaseDatabaseConnection(true);
}
