#include "data/databasequery.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"

#include "appserverfixture.h"
#include "rawclient.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// A client logged in on the channel, with the id of its session (empty when the login was refused).
struct LoggedInClient
{
    explicit LoggedInClient(quint16 port) : raw(std::make_unique<RawClient>(port))
    {
        raw->hello();
        const std::optional<QJsonObject> answer = raw->call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("ADMIN01")));
        const QJsonArray values = answer ? answer->value(QStringLiteral("values")).toArray() : QJsonArray();
        if (!values.isEmpty() && values.at(0).toInt() == 0)
            session = values.at(1).toString();
    }
    std::unique_ptr<RawClient> raw;
    QString session;
};

bool answeredAsResult(const std::optional<QJsonObject> &answer)
{
    return answer && RemoteFrame::kindOf(*answer) == QLatin1String("result");
}

/// How many attachments other than `attachment` the database has.
qint64 attachmentsOfOthers(FbAttachment &attachment)
{
    FbTransaction look(attachment, {.readOnly = true});
    DatabaseQuery count(attachment, look,
                        QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                       "current_connection and MON$SYSTEM_FLAG = 0"));
    count.open(look);
    const qint64 attachments = count.value(0).toLongLong();
    count.close();
    look.commit();
    return attachments;
}

} // namespace

/*
 * Sessions that logged out give their database attachments back to the
 * database: the server keeps four for the next logins and closes the others,
 * which takes the engine's memory for them with it.
 */
TEST(SessionMemoryTest, SessionsThatLoggedOutLeaveFourAttachmentsForTheNextLogins)
{
    AppServerSettings settings;
    settings.loginDelayMs = 0;
    LoopbackAppServer server(QStringLiteral("memory"), {}, {}, 0, settings);
    FbAttachment observer;
    FbConnectOptions owner;
    owner.user = QStringLiteral("SYSDBA");
    observer.attach(server.databasePath(), owner);

    std::vector<LoggedInClient> clients;
    for (int i = 0; i < 7; ++i) {
        clients.emplace_back(server.server().port());
        ASSERT_FALSE(clients.back().session.isEmpty()) << "login " << i;
        ASSERT_TRUE(answeredAsResult(clients.back().raw->call(QStringLiteral("TVelorAppServerMethods.GetWhoIsLoggedIn"), {})));
    }
    EXPECT_GE(attachmentsOfOthers(observer), 7);

    for (const LoggedInClient &client : clients)
        ASSERT_TRUE(answeredAsResult(client.raw->call(QStringLiteral("TVelorAppServerMethods.Logout"), {client.session})));
    EXPECT_EQ(attachmentsOfOthers(observer), 4);
    EXPECT_EQ(IBDatabaseModPool().Count(), 4);

    // The next login takes a kept attachment: it opens none of its own.
    LoggedInClient next(server.server().port());
    ASSERT_FALSE(next.session.isEmpty());
    EXPECT_EQ(attachmentsOfOthers(observer), 4);
    ASSERT_TRUE(answeredAsResult(next.raw->call(QStringLiteral("TVelorAppServerMethods.Logout"), {next.session})));
}
