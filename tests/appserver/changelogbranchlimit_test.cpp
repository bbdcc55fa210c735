/*
 * Seeds users, res cards, reservations and change-log rows, starts an application server over them
 * and compares what two logins read through TdmChangeLogClient with a table of expected texts. The
 * test parameter picks the transport, so the same table is checked on both paths. A login is built
 * in steps, manager first, then the login methods, then the history client, and is released in the
 * reverse order. Entries and refusals are both folded into one string, which lets a case hold a
 * single expected value.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

/*
 * The edit history of a res card and of its reservations read through the
 * change-log module from a real application server on 127.0.0.1, on its
 * remote-procedure channel and on its JSON path, by a login limited to
 * branch 1 and by one without a limit: the limited login is refused the
 * history of a res card of branch 2 as the res card itself is refused.
 */
class ChangeLogBranchLimitTest : public AppServerSessionTest, public ::testing::WithParamInterface<bool>
{
protected:
    static constexpr qint64 Agency = 0;

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Reservations go before the res cards they link to, and res cards before their branches,
        // so no row is left pointing at a deleted one.
        for (const char *table : {"CHANGELOG", "RESCARDRESERVATION", "RESCARD", "BRANCH", "USERSECURITYITEM"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(Agency);
        // The user number 203 ties AGENT02 to its security item below; it gets item 12 but neither
        // 49 nor 50, which is what makes it the unlimited login.
        run(userInsert(203, QStringLiteral("AGENT02"), 1, Agency, agencyKey(Agency)));
        // Both may read res cards (item 12); AGENT01 only those of branch 1 (items 49 and 50).
        const char *const items[] = {"201, 12, 0, 7", "201, 49, 0, 1", "201, 50, 1, 1", "203, 12, 0, 7"};
        // The text put in for %1 holds four column values at once, so "201, 49, 0, 1" with agency
        // 0 becomes values (201, 49, 0, 1, 0).
        for (const char *item : items)
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (%1, %2)")
                    .arg(QLatin1String(item))
                    .arg(Agency));
        for (const char *branch : {"1", "2"})
            run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (%1, 'Office %1', %2)")
                    .arg(QLatin1String(branch))
                    .arg(Agency));
        // Number and branch: 41 lies in branch 1, 42 in branch 2, and 43 has a null branch, which
        // the limited login is still expected to read.
        const char *const rescards[] = {"41, 1", "42, 2", "43, null"};
        for (const char *rescard : rescards)
            run(QStringLiteral("insert into RESCARD (RESCARDNO, BRANCH_LINKNO, STATUS, AGENCY_LINKNO) values (%1, 0, %2)")
                    .arg(QLatin1String(rescard))
                    .arg(Agency));
        for (const char *reservation : {"410, 41", "420, 42"})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) "
                               "values (%1, %2)")
                    .arg(QLatin1String(reservation))
                    .arg(Agency));
        // A reservation's entry carries the reservation's own number and no branch. The branch of
        // 420 is found only by way of its res card 42, which lies in branch 2.
        const char *const entries[] = {"'RESCARD', 41", "'RESCARD', 42", "'RESCARD', 43", "'RESCARDRESERVATION', 410",
                                       "'RESCARDRESERVATION', 420"};
        for (const char *entry : entries)
            run(QStringLiteral("insert into CHANGELOG (TABLENAME, RECNO, TIME_STAMP, LOGACTION, FIELDNAME, OLDVALUE, "
                               "NEWVALUE, USERID, AGENCY_LINKNO) values (%1, current_timestamp, 'Update', 'TRIPTITLE', "
                               "'Old', 'New', 'AGENT01', %2)")
                    .arg(QLatin1String(entry))
                    .arg(Agency));
        startServer(Agency, 60000);
    }

    void TearDown() override
    {
        // The history client goes first and the manager last, because the logout still needs the
        // connection the manager holds. m_methods is null when no login was begun, hence the test
        // before Logout.
        m_history.reset();
        if (m_methods)
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        AppServerSessionTest::TearDown();
    }

    void logInAs(const QString &login)
    {
        const bool json = GetParam();
        // The JSON path gets no channel connection object and is opened by ConnectHTTP with the
        // server's HTTP port; the channel path gets a TCP connection and uses Connect.
        m_manager = std::make_unique<TDMAppServerClient>(
            json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
        if (json)
            m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            m_manager->Connect(serverAddress());
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        // The manager receives a plain pointer while m_methods keeps ownership, so the methods
        // object must stay alive while calls are made through the manager.
        m_manager->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, login, ChannelPassword, 2000,
                                   QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {}, sessionId, message),
                  0)
            << message.toStdString();
        m_history = CreateClientDM<TdmChangeLogClient>(m_manager.get());
    }

    /// The entries the login reads for the record, or the refusal's text.
    QString historyOf(qint64 recNo, const QString &table)
    {
        // Turning the exception into its text lets the caller compare a refusal and a successful
        // read in the same way.
        try {
            m_history->RunChangeLogQuery(recNo, table);
        } catch (const Exception &e) {
            return e.message();
        }
        // One entry reads as "TRIPTITLE New"; two would read as "TRIPTITLE New|TRIPTITLE New", so
        // an entry too many or a missing one fails the comparison as well.
        DataSet &rows = m_history->GetMainQueryDataset();
        QStringList read;
        for (rows.first(); !rows.eof(); rows.next())
            read << rows.fieldByName("FIELDNAME").asString() + u' ' + rows.fieldByName("NEWVALUE").asString();
        return read.join(u'|');
    }

    // Members are destroyed in reverse order of declaration, so the server list handed to the
    // manager outlives it.
    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TdmChangeLogClient> m_history;
};

TEST_P(ChangeLogBranchLimitTest, TheHistoryOfAResCardOfAnotherBranchIsRefusedToABranchLimitedLogin)
{
    const QString refused = QStringLiteral("You do not have permission to view this Res Card");
    struct Case {
        const char *name;
        const char *login;
        qint64 recNo;
        const char *table;
        QString expected;
    };
    // Cases of one login stand together, since a change of name from one case to the next costs a
    // logout and a new login.
    const Case cases[] = {
        {"the limited login's own branch", "AGENT01", 41, "RESCARD", "TRIPTITLE New"},
        {"a res card of another branch", "AGENT01", 42, "RESCARD", refused},
        {"a res card without a branch", "AGENT01", 43, "RESCARD", "TRIPTITLE New"},
        {"a reservation under the own branch", "AGENT01", 410, "RESCARDRESERVATION", "TRIPTITLE New"},
        {"a reservation under another branch", "AGENT01", 420, "RESCARDRESERVATION", refused},
        {"an unlimited login, another branch", "AGENT02", 42, "RESCARD", "TRIPTITLE New"},
        {"an unlimited login, its reservation", "AGENT02", 420, "RESCARDRESERVATION", "TRIPTITLE New"},
    };
    QString current;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case finds no current login and so logs in; later the five AGENT01 cases share
        // one session and the two AGENT02 cases another.
        if (current != QLatin1String(c.login)) {
            m_history.reset();
            if (m_methods)
                m_methods->Logout();
            m_methods.reset();
            m_manager.reset();
            current = QLatin1String(c.login);
            logInAs(current);
        }
        const QString read = historyOf(c.recNo, QLatin1String(c.table));
        // The JSON path puts its error number before the module's text.
        if (c.expected == refused)
            EXPECT_TRUE(read == refused || read == QStringLiteral("Error 1: ") + refused) << read.toStdString();
        else
            EXPECT_EQ(read.toStdString(), c.expected.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ChangeLogBranchLimitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("Json") : std::string("Channel");
                         });
