/*
 * Checks that client data modules behave the same whether their server half runs in process,
 * behind the TCP channel or behind the JSON path. Each connect helper returns a manager for one of
 * these routes, and CreateClientDM builds modules on top of it. The tests load, save and delete
 * through such modules, then compare with an in-process load or read the tables directly. Rows of
 * a second agency are seeded next to the first, to show that neither reads nor writes cross over.
 */
#include "appserver/appserver.h"
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "features/activities/client/tdmlocalactivityquery.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/settings/client/tdmlocalbank.h"
#include "client/tdsremoteproxy.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "features/security/server/tvelorappservermethods.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <QJsonDocument>
#include <QStringList>

#include <functional>
#include <memory>

namespace {

const qint64 Agency = 0;
const qint64 OtherAgency = 77;

/// The rows of `rows` as "a|b|c" lines of the named columns, sorted, so that two loads compare whatever their order.
QStringList rowsOf(DataSet &rows, const QStringList &columns)
{
    QStringList lines;
    // A data set that was never opened gives an empty list, just like one without rows, so callers
    // check the expected size before they compare two lists.
    if (!rows.isActive())
        return lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const QString &column : columns)
            values << rows.fieldByName(column).asString();
        lines << values.join(u'|');
    }
    lines.sort();
    return lines;
}

// Lower-cases and sorts the names, so two parameter lists match whatever their letter case or
// order.
QStringList paramNames(const Params &params)
{
    QStringList names;
    for (int i = 0; i < params.count(); ++i)
        names << params.at(i).name().toLower();
    names.sort();
    return names;
}

const QStringList BankColumns{QStringLiteral("BankNo"), QStringLiteral("Name"), QStringLiteral("IsActive"),
                              QStringLiteral("CheckNo")};

} // namespace

/*
 * Client modules of the dataset, update and query bases connected to a real
 * application server on 127.0.0.1 (over its TCP channel or its JSON path)
 * against a real agency database, compared with the same modules in process.
 */
class RemoteDatasetPathTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        run("delete from BANK");
        seedUsers(Agency);
        startServer(Agency);
    }

    // The server goes down first, so nothing is still serving the table when its rows are deleted.
    // The base class cleans up last because run still needs what it set up.
    void TearDown() override
    {
        m_server.reset();
        run("delete from BANK");
        AppServerSessionTest::TearDown();
    }

    /// A manager on the server's TCP channel, logged in as `user`.
    std::unique_ptr<TDMAppServerClient> connectRemote(const QString &user = QStringLiteral("AGENT01"))
    {
        auto manager = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        manager->Connect(serverAddress());
        logIn(*manager, user);
        return manager;
    }

    /// A manager on the server's JSON path, logged in as `user`.
    std::unique_ptr<TDMAppServerClient> connectJson(const QString &user = QStringLiteral("AGENT01"))
    {
        // Without a connection object the manager has no TCP channel to use; ConnectHTTP gives it
        // the server's HTTP address instead.
        auto manager = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        const JsonObject answer =
            CallRESTMethod(*manager, QStringLiteral("login"), {},
                           LoginRequestBody(user, ChannelPassword, {}, 2000,
                                            QStringLiteral("Kestrovane"), {}, {}));
        // The login here is a plain REST call, so the manager does not learn the session by
        // itself. Its id must be set before a module makes a call that needs a login.
        manager->SetSessionID(GetJSONPairValueAsString(answer, QStringLiteral("SessionID"), false));
        return manager;
    }

    /// A manager whose modules run their server modules in process on `session`.
    std::unique_ptr<TDMAppServerClient> connectInProcess(TBaseDatabaseDataModule *session)
    {
        auto manager = std::make_unique<TDMAppServerClient>(nullptr, m_localServers);
        manager->Connect();
        manager->SetLocalDatabaseConnection(session);
        return manager;
    }

    // Number 61 exists in both agencies, so a statement that forgets the agency would touch or
    // return the wrong row. For the first agency exactly two rows count, 61 and 62, and only 61
    // has a check number.
    static void seedBanks()
    {
        run(QStringLiteral("insert into BANK (BANKNO, NAME, ISACTIVE, AGENCY_LINKNO) values (61, 'Harbor Savings', 'Y', %1)")
                .arg(Agency));
        run(QStringLiteral("insert into BANK (BANKNO, NAME, ISACTIVE, AGENCY_LINKNO) values (62, 'Übersee Bank', 'N', %1)")
                .arg(Agency));
        run(QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (61, %1, 1005)").arg(Agency));
        run(QStringLiteral("insert into BANK (BANKNO, NAME, ISACTIVE, AGENCY_LINKNO) values (61, 'Other agency', 'Y', %1)")
                .arg(OtherAgency));
    }

    /// The bank rows an in-process module of the same agency loads.
    QStringList banksInProcess()
    {
        // The session is declared before the manager and the module that use it, so it is
        // destroyed after them.
        Session session = makeSession(Agency);
        auto manager = connectInProcess(session.get());
        auto bank = CreateClientDM<TDMLocalBank>(manager.get());
        bank->PrepareQuery();
        bank->RunQuery();
        return rowsOf(bank->MainCDS(), BankColumns);
    }

    // Server lists are kept apart for remote and in-process managers, so the two kinds never share
    // one within a test.
    RemoteServerList m_servers;
    RemoteServerList m_localServers;
};

// Walks one module through its whole life on the TCP channel. The order matters: later steps rely
// on the keys drawn and the rows changed by earlier ones.
TEST_F(RemoteDatasetPathTest, AnUpdateModuleLoadsSavesDeletesAndGetsKeysThroughTheProxy)
{
    seedBanks();
    const QStringList expected = banksInProcess();
    // Without this check, two empty loads would compare as equal and the test would prove nothing.
    ASSERT_EQ(expected.size(), 2);

    // Bank accounts are kept by administrators.
    auto manager = connectRemote(QStringLiteral("ADMIN01"));
    auto bank = CreateClientDM<TDMLocalBank>(manager.get());
    // A proxy object here shows that the module really goes through the channel and has not fallen
    // back to another route.
    ASSERT_NE(bank->RemoteAppServer(), nullptr);
    bank->PrepareQuery();
    bank->RunQuery();
    EXPECT_EQ(rowsOf(bank->MainCDS(), BankColumns), expected);
    EXPECT_EQ(bank->MainCDS().changeCount(), 0) << "the loaded rows carry no pending changes";

    // Two draws must be consecutive. They also set the lower bound for the insert below: if the
    // first is 100 and the second 101, the saved key must be at least 102.
    const qint64 key = bank->GetNewRecNo();
    EXPECT_GT(key, 0);
    EXPECT_EQ(bank->GetNewRecNo(), key + 1);

    // A new account with a temporary key is stored under the server's generator key.
    const qint64 temporary = bank->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo);
    ASSERT_LT(temporary, 0);
    // This reference stays in use for the rest of the test; the later LoadRecord refills the same
    // data set.
    DataSet &rows = bank->MainCDS();
    rows.fieldByName(QStringLiteral("BankNo")).setAsLargeInt(temporary);
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Remote Bank"));
    rows.fieldByName(QStringLiteral("IsActive")).setAsString(QStringLiteral("Y"));
    const qint64 saved = bank->ApplyUpdates();
    EXPECT_GT(saved, key + 1);
    EXPECT_EQ(rows.changeCount(), 0);
    EXPECT_EQ(value(QStringLiteral("select NAME from BANK where BANKNO=%1 and AGENCY_LINKNO=%2").arg(saved).arg(Agency))
                  .toString(),
              QStringLiteral("Remote Bank"));
    // Saving a new account must also create its check number row, although the test sets no check
    // number itself.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BANK_CHECKNO where BANKNO=%1").arg(saved)).toLongLong(), 1);

    // A change to a loaded record.
    EXPECT_EQ(bank->LoadRecord(61), 61);
    // LoadRecord replaces the earlier contents with the one requested row, so the edit below
    // cannot hit another account.
    ASSERT_EQ(rows.recordCount(), 1);
    // The change has to be posted before it is a pending change that ApplyUpdates can send.
    rows.edit();
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Harbor Savings & Loan"));
    rows.post();
    bank->ApplyUpdates();
    EXPECT_EQ(rows.changeCount(), 0);
    EXPECT_EQ(value(QStringLiteral("select NAME from BANK where BANKNO=61 and AGENCY_LINKNO=%1").arg(Agency)).toString(),
              QStringLiteral("Harbor Savings & Loan"));

    EXPECT_EQ(bank->DeleteRecord(62), QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BANK where BANKNO=62")).toLongLong(), 0);
    // Both agencies have an account 61 and one was just renamed, so this catches an update whose
    // condition names only the bank number.
    EXPECT_EQ(value(QStringLiteral("select NAME from BANK where BANKNO=61 and AGENCY_LINKNO=%1").arg(OtherAgency))
                  .toString(),
              QStringLiteral("Other agency"))
        << "another agency's account is untouched";

    // The module's own check-number methods.
    EXPECT_EQ(bank->GetNewCheckNo(61), 1005);
    bank->UpdateCheckNo(61, 1010);
    EXPECT_EQ(bank->GetNewCheckNo(61), 1010);
    // Account 62 never had a check number row and is deleted by now; -1 is the answer when there
    // is no number to give.
    EXPECT_EQ(bank->GetNewCheckNo(62), -1);
    // Calls the server method by name on the proxy itself; the template argument says which type
    // the answer is read as.
    EXPECT_EQ(bank->RemoteAppServer()->Invoke<qint64>(QStringLiteral("FirstAvailBankNo")), 0);
}

// Covers the two read-only kinds of module. Activities are compared with an in-process load,
// attachments with the bytes seeded here.
TEST_F(RemoteDatasetPathTest, ADatasetAndAQueryModuleReadThroughTheProxyAsInProcess)
{
    run("delete from ATTACHMENT");
    // The four bytes in hex are the ones the first case below expects as "%PDF", so binary data
    // must survive the trip unchanged.
    run(QStringLiteral("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, ISCOMPRESSED, AGENCY_LINKNO) "
                       "values (71, 'ours.pdf', x'25504446', 'N', %1)")
            .arg(Agency));
    run(QStringLiteral("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, ISCOMPRESSED, AGENCY_LINKNO) "
                       "values (72, 'theirs.pdf', x'00', 'N', %1)")
            .arg(OtherAgency));
    run("delete from ACTDATETIME");
    run("delete from ACTIVITY");
    run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
                       "values (81, 0, 'AGENT01', 'Call back', 'N', %1)")
            .arg(Agency));
    // Only activity 81 gets a date row. Activity 82 has none and must still be loaded, which is
    // why two rows are expected below.
    run("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET) "
        "values (81, 81, '2026-01-15 14:00:00', 30)");
    run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
                       "values (82, 0, 'AGENT01', 'Send brochure', 'Y', %1)")
            .arg(Agency));
    run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
                       "values (83, 0, 'AGENT01', 'Elsewhere', 'N', %1)")
            .arg(OtherAgency));

    const QStringList activityColumns{QStringLiteral("activityNo"), QStringLiteral("subject"),
                                      QStringLiteral("actDateTimeLocal"), QStringLiteral("alarmDateTimeLocal")};
    // Local and remote modules run through the same steps, so a difference in the result can only
    // come from the route. PrepareQuery comes first because the parameter is looked up by name
    // afterwards.
    const auto loadActivities = [&](TDMLocalActivityQuery &activities) {
        activities.PrepareQuery();
        activities.ParamByName(QStringLiteral("activityType")).setAsString(QStringLiteral("0"));
        activities.RunQuery();
        return rowsOf(activities.MainCDS(), activityColumns);
    };
    // Compares the serialized bytes without sorting, so unlike rowsOf this also notices a
    // different order of the values.
    const auto valuesOf = [](TDMLocalActivityQuery &activities) {
        return QJsonDocument(activities.GetRecNoListJSON(std::nullopt, QStringLiteral("activityNo")))
            .toJson(QJsonDocument::Compact);
    };

    Session session = makeSession(Agency);
    auto local = connectInProcess(session.get());
    auto localActivities = CreateClientDM<TDMLocalActivityQuery>(local.get());
    const QStringList expectedActivities = loadActivities(*localActivities);
    const QByteArray expectedValues = valuesOf(*localActivities);
    // Activities 81 and 82 count, while 83 belongs to the other agency. The fixed size also keeps
    // two empty results from passing as equal.
    ASSERT_EQ(expectedActivities.size(), 2);

    auto manager = connectRemote();
    auto attachments = CreateClientDM<TDMLocalAttachmentData>(manager.get());
    const struct
    {
        const char *name;
        qint64 attachNo;
        QByteArray data; ///< empty: no row
    } cases[] = {
        {"own attachment", 71, QByteArray("%PDF")},
        {"another agency's", 72, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One module serves both cases, so each round prepares the query again and sets its own
        // key before running it.
        attachments->PrepareQuery();
        attachments->ParamByName(QStringLiteral("AttachNo")).setAsLargeInt(c.attachNo);
        attachments->RunQuery();
        DataSet &rows = attachments->MainCDS();
        if (c.data.isEmpty()) {
            // Another agency's attachment gives an empty result and no error, just as a number
            // that does not exist would.
            EXPECT_TRUE(rows.isEmpty());
        } else {
            ASSERT_EQ(rows.recordCount(), 1);
            EXPECT_EQ(rows.fieldByName(QStringLiteral("data")).value().toByteArray(), c.data);
        }
    }
    // The module's own method answers the statement it reads one attachment with.
    const QString statement = attachments->RemoteAppServer()->Invoke<QString>(QStringLiteral("PrepareQuery"));
    EXPECT_TRUE(statement.contains(QStringLiteral("AttachNo=:AttachNo"), Qt::CaseInsensitive))
        << statement.toStdString();

    auto activities = CreateClientDM<TDMLocalActivityQuery>(manager.get());
    EXPECT_EQ(loadActivities(*activities), expectedActivities) << "with the local times of every row";
    EXPECT_EQ(valuesOf(*activities), expectedValues);
}

// Calls the server's user methods directly and checks that their permission checks still hold for
// a remote caller, with the exact message reaching the client.
TEST_F(RemoteDatasetPathTest, TheUserProfileModulesOwnMethodsKeepTheirChecksRemotely)
{
    auto manager = connectRemote();
    // Built straight on the manager's connection and declared after the manager, so it is gone
    // before that connection is.
    TdmServerUserProfileClient users(manager->SQLConnection());

    const QString generated = users.Invoke<QString>(QStringLiteral("GeneratePassword"));
    EXPECT_EQ(generated.size(), 15);
    const QString list = users.Invoke<QString>(QStringLiteral("GetUserList"), false);
    EXPECT_TRUE(list.contains(QStringLiteral("AGENT01")) && list.contains(QStringLiteral("ADMIN01")))
        << list.toStdString();

    // Each call is stored and not run here, because its exception must be raised inside failureOf,
    // which turns it into the text to compare. The lambdas hold users by reference and must not
    // outlive it.
    const struct
    {
        const char *name;
        std::function<void()> call;
        QString failure;
    } refused[] = {
        {"an own password used before",
         [&] { users.Invoke(QStringLiteral("ValidatePassword"), qint64(201), ChannelPassword); },
         QStringLiteral("Password Has Been Used Before")},
        {"another user's password history",
         [&] { users.Invoke(QStringLiteral("ValidatePassword"), qint64(202), ChannelPassword); },
         QStringLiteral("Insufficient permission to check another user's password")},
        {"another user's password by a clerk",
         [&] {
             users.Invoke(QStringLiteral("ResetPassword"), QStringLiteral("Fresh#Pass42x"), QStringLiteral("ADMIN01"),
                          true, false);
         },
         QStringLiteral("Insufficient permission to change user password")},
        {"database rights by a clerk", [&] { users.Invoke(QStringLiteral("Grant"), QStringLiteral("AGENT01"), true); },
         QStringLiteral("No permission to grant or revoke database rights")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>(c.call), c.failure);
    }
    // failureOf answers "(no failure)" when nothing was thrown, so this accepts whatever message a
    // one-letter password is refused with.
    EXPECT_NE(failureOf<Exception>([&] {
                  users.Invoke(QStringLiteral("CheckPasswordStrength"), QStringLiteral("AGENT01"), QStringLiteral("a"), 2);
              }),
              QStringLiteral("(no failure)"));
    // The generated password must pass the same check. The call is not wrapped, so an exception
    // here fails the test.
    users.Invoke(QStringLiteral("CheckPasswordStrength"), QStringLiteral("AGENT01"), generated, 0);
}

// Drops the connection before each kind of call. A read may safely be sent twice, but a write may
// already have been carried out when the connection broke, so only the caller can decide to repeat
// it.
TEST_F(RemoteDatasetPathTest, ALostConnectionRepeatsAReadOnceButNeverAWrite)
{
    seedBanks();
    auto manager = connectRemote(QStringLiteral("ADMIN01"));
    int reconnects = 0;
    // A new connection starts without a login, so the handler must log in again before the
    // interrupted call can be repeated. The counter shows that each drop leads to exactly one
    // reconnect.
    manager->SetOnReconnect([&] {
        ++reconnects;
        manager->Disconnect();
        manager->Connect(serverAddress());
        logIn(*manager, QStringLiteral("ADMIN01"));
    });
    auto bank = CreateClientDM<TDMLocalBank>(manager.get());

    m_server->dropConnections();
    // Drawing a key counts as repeatable: sending it twice can at worst skip a number.
    EXPECT_GT(bank->GetNewRecNo(), 0);
    EXPECT_EQ(reconnects, 1);

    m_server->dropConnections();
    // Preparing and running the query together cost one reconnect, since only the first call to
    // reach the server finds the connection gone.
    bank->PrepareQuery();
    bank->RunQuery();
    EXPECT_EQ(reconnects, 2);
    EXPECT_EQ(bank->MainCDS().recordCount(), 2);

    m_server->dropConnections();
    // Caught by hand because the check is on the kind of exception and not on its text.
    try {
        bank->DeleteRecord(62);
        FAIL() << "a write whose connection dropped must reach the caller";
    } catch (const std::exception &error) {
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(error));
    }
    EXPECT_EQ(reconnects, 3) << "the connection is made again for the next call";
    EXPECT_EQ(value(QStringLiteral("select count(*) from BANK where BANKNO=62")).toLongLong(), 1)
        << "the write was not sent again";
    // The connection was already restored after the failed attempt, so the caller's own second try
    // deletes the row at once.
    EXPECT_EQ(bank->DeleteRecord(62), QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BANK where BANKNO=62")).toLongLong(), 0);
}

// Repeats the main steps of the TCP update test without a channel, so that both routes keep to the
// same behaviour.
TEST_F(RemoteDatasetPathTest, AnUpdateModuleWorksOverTheJsonPathAsInProcess)
{
    seedBanks();
    const QStringList expected = banksInProcess();
    Session session = makeSession(Agency);
    auto local = connectInProcess(session.get());
    // This in-process module loads no rows; it only supplies the parameter names to compare with.
    auto reference = CreateClientDM<TDMLocalBank>(local.get());

    auto manager = connectJson(QStringLiteral("ADMIN01"));
    auto bank = CreateClientDM<TDMLocalBank>(manager.get());
    // No proxy object but a web server address: this is how a module on the JSON path differs from
    // one on the channel.
    ASSERT_EQ(bank->RemoteAppServer(), nullptr);
    ASSERT_FALSE(bank->RemoteWebAppServer().isEmpty());

    // Compared before PrepareQuery, so the parameters must already be known to a module that has
    // not run a query.
    EXPECT_EQ(paramNames(bank->GetParams()), paramNames(reference->GetParams()));
    bank->PrepareQuery();
    bank->RunQuery();
    EXPECT_EQ(rowsOf(bank->MainCDS(), BankColumns), expected);
    EXPECT_EQ(bank->MainCDS().changeCount(), 0);

    const qint64 key = bank->GetNewRecNo();
    EXPECT_GT(key, 0);
    const qint64 temporary = bank->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo);
    DataSet &rows = bank->MainCDS();
    rows.fieldByName(QStringLiteral("BankNo")).setAsLargeInt(temporary);
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Json Bank"));
    rows.fieldByName(QStringLiteral("IsActive")).setAsString(QStringLiteral("Y"));
    const qint64 saved = bank->ApplyUpdates();
    // Only one key was drawn before the save, so the bound is key itself and not key + 1 as in the
    // TCP test.
    EXPECT_GT(saved, key);
    EXPECT_EQ(value(QStringLiteral("select NAME from BANK where BANKNO=%1").arg(saved)).toString(),
              QStringLiteral("Json Bank"));

    EXPECT_EQ(bank->DeleteRecord(62), QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BANK where BANKNO=62")).toLongLong(), 0);
    // Replaces the seeded 1005, so reading 2001 back shows that the write reached the table and
    // not just the module.
    bank->UpdateCheckNo(61, 2001);
    EXPECT_EQ(bank->GetNewCheckNo(61), 2001);
}
