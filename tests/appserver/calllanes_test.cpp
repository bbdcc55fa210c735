#include "data/databasequery.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbtransaction.h"

#include "appserverfixture.h"
#include "rawclient.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <memory>
#include <vector>

namespace {

const QString LoginCall = QStringLiteral("TVelorAppServerMethods.Login");

void execute(FbAttachment &attachment, FbTransaction &transaction, const QString &sql)
{
    DatabaseQuery statement(attachment, transaction, sql);
    statement.execute(transaction);
}

/// The statements of other attachments that are running now and name `text`.
qint64 runningStatements(FbAttachment &attachment, const QString &text)
{
    FbTransaction look(attachment, {.readOnly = true});
    DatabaseQuery count(attachment, look,
                        QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                       "MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing :TEXT"));
    count.statement().bindValue(QStringLiteral("TEXT"), text);
    count.open(look);
    const qint64 running = count.value(0).toLongLong();
    count.close();
    look.commit();
    return running;
}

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

    FbAttachment holder;
    FbConnectOptions owner;
    owner.user = QStringLiteral("SYSDBA");
    holder.attach(server.databasePath(), owner);
    {
        FbTransaction seed(holder);
        for (int bank = 1; bank <= settings.callThreads; ++bank) {
            execute(holder, seed, QStringLiteral("insert into BANK (BANKNO, AGENCY_LINKNO) values (%1, 0)").arg(bank));
            execute(holder, seed,
                    QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (%1, 0, 100)")
                        .arg(bank));
        }
        seed.commit();
    }
    auto hold = std::make_unique<FbTransaction>(holder);
    execute(holder, *hold, QStringLiteral("update BANK_CHECKNO set CHECKNO = 101"));

    // One write per call thread, each waiting for its bank's row.
    std::vector<std::unique_ptr<RawClient>> writers;
    for (int bank = 1; bank <= settings.callThreads; ++bank) {
        writers.push_back(std::make_unique<RawClient>(server.server().port()));
        ASSERT_TRUE(logIn(*writers.back(), QStringLiteral("ADMIN01")));
        writers.back()->sendFrame(
            RemoteFrame::call(100, QStringLiteral("TdmServerBank.UpdateCheckNo"), QJsonArray{bank, 200 + bank}));
    }
    const QDeadlineTimer deadline(RawClient::WaitMs);
    while (runningStatements(holder, QStringLiteral("BANK_CHECKNO")) < settings.callThreads) {
        ASSERT_FALSE(deadline.hasExpired()) << "the writes never came to wait for the held row";
    }

    RawClient late(server.server().port());
    EXPECT_TRUE(logIn(late, QStringLiteral("ADMIN01"))) << "a login while every call thread is busy";
    const std::optional<QJsonObject> status = late.call(QStringLiteral("TVelorAppServerMethods.GetStatus"), {});
    ASSERT_TRUE(status) << "the session's own call while every call thread is busy";
    EXPECT_EQ(RemoteFrame::kindOf(*status), QStringLiteral("result"));

    hold->rollback();
    for (const std::unique_ptr<RawClient> &writer : writers) {
        const std::optional<QJsonObject> answer = writer->readFrame();
        ASSERT_TRUE(answer) << "the waiting write is answered once the row is free";
        EXPECT_EQ(RemoteFrame::kindOf(*answer), QStringLiteral("result"))
            << answer->value(QStringLiteral("message")).toString().toStdString();
    }
    hold.reset();
    holder.detach();
}
