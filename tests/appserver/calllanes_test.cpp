#include "appserverfixture.h"
#include "heldbankrows.h"
#include "rawclient.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <memory>
#include <vector>

namespace {

const QString LoginCall = QStringLiteral("TVelorAppServerMethods.Login");

/// A logged-in outsider on the channel of `server`; false when its login was not answered with success.
bool logIn(RawClient &client, const QString &user)
{
    client.hello();
    const std::optional<QJsonObject> answer = client.call(LoginCall, loginArguments(user));
    return answer && RemoteFrame::kindOf(*answer) == QLatin1String("result")
        && answer->value(QStringLiteral("values")).toArray().at(0).toInt() == 0;
}

} // namespace

/*
 * Logins and the session's own calls are answered while every call thread
 * runs work that does not end (here: writes waiting for a row another
 * transaction holds), so an agent can always log in, however busy the
 * others keep the server.
 */
TEST(CallLanesTest, ALoginIsAnsweredWhileEveryCallThreadWaits)
{
    AppServerSettings settings;
    settings.callThreads = 2;
    settings.loginDelayMs = 0;
    LoopbackAppServer server(QStringLiteral("lanes"), {}, {}, 0, settings);

    HeldBankRows held(server.databasePath(), settings.callThreads);

    // One write per call thread, each waiting for its bank's row.
    std::vector<std::unique_ptr<RawClient>> writers;
    for (int bank = 1; bank <= settings.callThreads; ++bank) {
        writers.push_back(std::make_unique<RawClient>(server.server().port()));
        ASSERT_TRUE(logIn(*writers.back(), QStringLiteral("ADMIN01")));
        writers.back()->sendFrame(
            RemoteFrame::call(100, QStringLiteral("TdmServerBank.UpdateCheckNo"), QJsonArray{bank, 200 + bank}));
    }
    const QDeadlineTimer deadline(RawClient::WaitMs);
    while (held.runningStatements(QStringLiteral("BANK_CHECKNO")) < settings.callThreads) {
        ASSERT_FALSE(deadline.hasExpired()) << "the writes never came to wait for the held row";
    }

    RawClient late(server.server().port());
    EXPECT_TRUE(logIn(late, QStringLiteral("ADMIN01"))) << "a login while every call thread is busy";
    const std::optional<QJsonObject> status = late.call(QStringLiteral("TVelorAppServerMethods.GetStatus"), {});
    ASSERT_TRUE(status) << "the session's own call while every call thread is busy";
    EXPECT_EQ(RemoteFrame::kindOf(*status), QStringLiteral("result"));

    held.release();
    for (const std::unique_ptr<RawClient> &writer : writers) {
        const std::optional<QJsonObject> answer = writer->readFrame();
        ASSERT_TRUE(answer) << "the waiting write is answered once the row is free";
        EXPECT_EQ(RemoteFrame::kindOf(*answer), QStringLiteral("result"))
            << answer->value(QStringLiteral("message")).toString().toStdString();
    }
}
