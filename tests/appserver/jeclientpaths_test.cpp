/*
 * Drives the journal module over a small ledger and compares a text record of its results with one
 * expected text. connectJE seeds the ledger, builds the client for the chosen path and then
 * creates the module on it, so the same test body serves all three paths. held and journal turn
 * the module's lines and the stored entries into text. A second fixture, on the channel alone,
 * drops the server's connections before and during calls to show which calls are repeated after a
 * reconnect and which are reported as lost.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalje.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "util/iconfirm.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <functional>

/// Where the journal module reaches its server module.
enum class JEPath { InProcess, Channel, Json };

namespace {

const qint64 PathsCash = 5000000021;
const qint64 PathsSales = 5000000022;
// Later than the dates of both seeded entries, so the pending receipt of 2026-03-01 is due on this
// day.
const QDateTime PathsDay(QDate(2026, 3, 31), QTime(0, 0));

} // namespace

/*
 * The journal module on a ledger of agency 0 (Cash and Sales above 2^31, a
 * posted year end of 2025-12-31 and a pending receipt of 2026-03-01), in
 * process or through a real application server on 127.0.0.1, on its
 * remote-procedure channel or on its JSON path.
 */
class JEClientPathsBase : public AppServerSessionTest
{
protected:
    static constexpr qint64 Agency = 0;

    /// Answers Yes, notes the questions and runs `onAsk` at each.
    class AnswerYes final : public IConfirm
    {
    public:
        bool askYesNo(const QString &text) override
        {
            // The question is noted before onAsk runs, so the hook can tell from asked.size()
            // which one is open: 2 means the second.
            asked << text;
            if (onAsk)
                onAsk();
            return true;
        }
        void showError(const QString &) override {}
        QStringList asked;
        std::function<void()> onAsk;
    };

    void connectJE(JEPath path)
    {
        m_locale = QLocale();
        // The void question contains a date written by locale; US English makes it 12/31/2025 on
        // any machine. TearDown puts the old default back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Lines go before their entries, and balances before the accounts they refer to.
        for (const char *table : {"JEDTL", "JE", "GLDETAIL", "GL"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const auto &[glNo, name] : {std::pair{PathsCash, "Cash"}, {PathsSales, "Sales"}}) {
            run(QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, '%2', 0)")
                    .arg(glNo)
                    .arg(QLatin1String(name)));
            // Each account gets a balance row at 0. The year end below is inserted as already
            // posted and does not move it, which matters for the cash figures the tests expect.
            run(QStringLiteral("insert into GLDETAIL (GLDETAILNO, GL_LINKNO, BALANCE, AGENCY_LINKNO) values "
                               "(gen_id(GLDETAILNO_GENERATOR, 1), %1, 0, 0)")
                    .arg(glNo));
        }
        // The posting date is passed as SQL text with its own quotes, so that null can be passed
        // the same way.
        addEntry(3, "2025-12-31", "'2026-01-02'", "Year end");
        addEntry(1, "2026-03-01", "null", "Receipt");

        switch (path) {
        case JEPath::InProcess:
            m_session = makeSession(Agency);
            grantEveryRecordRight(*m_session);
            // Journal entries are the administrator's to keep.
            m_session->SetUserAuthorization(0);
            m_manager = std::make_unique<TDMAppServerClient>();
            m_manager->Connect();
            m_manager->SetLocalDatabaseConnection(m_session.get());
            break;
        case JEPath::Channel:
        case JEPath::Json:
            connectToServer(path == JEPath::Json);
            break;
        }
        // Made last, since it works on a connected manager; m_confirm answers its questions.
        m_je = CreateClientDM<TDMLocalJE>(m_manager.get(), m_confirm);
    }

    void connectToServer(bool json)
    {
        seedUsers(Agency);
        startServer(Agency, 60000);
        m_manager = std::make_unique<TDMAppServerClient>(
            json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
        if (json)
            m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            m_manager->Connect(serverAddress());
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN01"),
                                   ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {},
                                   sessionId, message),
                  0)
            << message.toStdString();
    }

    void TearDown() override
    {
        // The journal module goes before the login module and the manager it works on. In process
        // there is no login module, hence the test before Logout.
        m_je.reset();
        if (m_methods)
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        m_session.reset();
        QLocale::setDefault(m_locale);
        AppServerSessionTest::TearDown();
    }

    /// An entry of one posted pair of lines: Cash debit 100.00, Sales credit 100.00.
    static void addEntry(int type, const char *created, const char *posted, const char *remarks)
    {
        const qint64 jeNo = value("select gen_id(JENO_GENERATOR, 1) from RDB$DATABASE").toLongLong();
        run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, POSTDATE, REMARKS, "
                           "POSTEDBYBRANCH, AGENCY_LINKNO) values (%1, %2, '%3', %4, '%5', 'N', 0)")
                .arg(jeNo)
                .arg(type)
                .arg(QLatin1String(created), QLatin1String(posted), QLatin1String(remarks)));
        int index = 0;
        // Amounts are in cents, and AMOUNT is debit less credit with null taken as 0: 10000 for
        // Cash and -10000 for Sales, so the pair balances to 0.
        for (const auto &[glNo, debit, credit] :
             {std::tuple{PathsCash, "10000", "null"}, {PathsSales, "null", "10000"}})
            run(QStringLiteral("insert into JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, "
                               "DEBITAMOUNT, CREDITAMOUNT, AGENCY_LINKNO) values (gen_id(JEDTLNO_GENERATOR, 1), "
                               "%1, %2, %3, coalesce(%4, 0) - coalesce(%5, 0), %4, %5, 0)")
                    .arg(++index)
                    .arg(jeNo)
                    .arg(glNo)
                    .arg(QLatin1String(debit), QLatin1String(credit)));
    }

    /// The module's lines: "<name> <debit>/<credit>", "-" for empty.
    static QString held(DataSet &lines)
    {
        // An empty side is told apart from a zero one: null gives "-", an amount of zero gives 0.
        const auto side = [](const Field &field) {
            return field.isNull() ? QStringLiteral("-") : QString::number(field.asCurrency().toCents());
        };
        QStringList text;
        for (lines.first(); !lines.eof(); lines.next())
            text << lines.fieldByName("GLName").asString() + u' ' + side(lines.fieldByName("DebitAmount")) + u'/'
                        + side(lines.fieldByName("CreditAmount"));
        return text.join(QStringLiteral(", "));
    }

    static QString journal()
    {
        // coalesce keeps an entry without remarks in the list: a null part would make its whole
        // item null, and list skips nulls. Such an entry shows as 1::posted. trim removes the
        // blanks that pad 'open' to the length of 'posted', and the inner query puts the entries
        // in key order.
        return value("select list(JETYPE_LINKNO || ':' || coalesce(REMARKS, '') || ':' || "
                     "trim(iif(POSTDATE is null, 'open', 'posted')), ',') from (select * from JE order by JERECORDNO)")
                   .toString()
               + QStringLiteral(" cash=")
               + value(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO = %1").arg(PathsCash)).toString();
    }

    AnswerYes m_confirm;
    RemoteServerList m_servers;
    QLocale m_locale;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TDMLocalJE> m_je;
};

/// Every path answers the journal module's road alike.
class JEClientPathsTest : public JEClientPathsBase, public ::testing::WithParamInterface<JEPath>
{
protected:
    void SetUp() override
    {
        JEClientPathsBase::SetUp();
        connectJE(GetParam());
    }
};

// A new entry is keyed, lined, saved, posted, loaded, copied in reverse and deleted; a posted year end is voided.
TEST_P(JEClientPathsTest, EveryPathKeysSavesPostsCopiesVoidsAndDeletesAlike)
{
    QStringList road;
    const qint64 key = m_je->NewJE(1, PathsDay, false);
    ASSERT_GT(key, 0) << "a generator key from the server";
    // A negative debit is handed back as a credit: SaveJEDtl changes the two variables from
    // -3000/0 to 0/3000. That is why both are set again before the second line.
    qint64 debit = -3000;
    qint64 credit = 0;
    m_je->SaveJEDtl(PathsCash, "Cash", -1, debit, credit, "bank", {}, true, -1);
    road << QStringLiteral("handed %1/%2").arg(debit).arg(credit);
    debit = 3000;
    credit = 0;
    m_je->SaveJEDtl(PathsSales, "Sales", -1, debit, credit, {}, {}, true, -1);
    m_je->ApplyUpdates(QStringLiteral("JE"));
    road << QStringLiteral("saved as its key: %1").arg(m_je->recNo() == key ? "yes" : "no");

    // With true the pending entries are counted but not posted: the seeded receipt and the new
    // entry make 2. With false they are posted and counted.
    const qint64 pending = m_je->PostJournalEntries(PathsDay, true);
    road << QStringLiteral("pending %1, posted %2").arg(pending).arg(m_je->PostJournalEntries(PathsDay, false));

    EXPECT_EQ(m_je->LoadJE(key), key);
    road << held(m_je->JEDtlCDS());

    m_je->NewJE(1, PathsDay, true);
    // The second argument reverses the copy, so debit and credit change places. The copy's own key
    // is read from recNo after the save.
    m_je->CopyJE(key, true, 0, 0);
    m_je->ApplyUpdates(QStringLiteral("JE"));
    const qint64 copy = m_je->recNo();
    m_je->LoadJE(copy);
    road << QStringLiteral("reversed: ") + held(m_je->JEDtlCDS());

    // Voiding the year end asks two questions, turns the entry from type 3 into type 1 and adds a
    // posted reversal, "Rev Year end".
    m_je->VoidJE(3);
    road << m_confirm.asked.join(u' ');
    EXPECT_EQ(m_je->DeleteRecord(copy), QString());
    road << journal();

    // Cash in cents: the receipt adds 10000 and the new entry takes 3000, leaving 7000; the
    // reversal of the year end takes 10000, leaving -3000. The reversed copy was made after the
    // posting and then deleted, so it does not count.
    EXPECT_EQ(road.join(u'\n'), QStringLiteral("handed 0/3000\n"
                                               "saved as its key: yes\n"
                                               "pending 2, posted 2\n"
                                               "Cash -/3000, Sales 3000/-\n"
                                               "reversed: Cash 3000/-, Sales -/3000\n"
                                               "Void Year-End 12/31/2025? Items Have Been Posted, Continue?\n"
                                               "1:Year end:posted,1:Receipt:posted,1::posted,1:Rev Year end:posted "
                                               "cash=-3000"));
}

INSTANTIATE_TEST_SUITE_P(Paths, JEClientPathsTest,
                         ::testing::Values(JEPath::InProcess, JEPath::Channel, JEPath::Json),
                         [](const ::testing::TestParamInfo<JEPath> &info) {
                             switch (info.param) {
                             case JEPath::InProcess:
                                 return std::string("InProcess");
                             case JEPath::Channel:
                                 return std::string("Channel");
                             case JEPath::Json:
                                 return std::string("Json");
                             }
                             return std::string();
                         });

class JEClientLostConnectionTest : public JEClientPathsBase
{
protected:
    void SetUp() override
    {
        JEClientPathsBase::SetUp();
        connectJE(JEPath::Channel);
        // Runs when the client finds its connection gone: it closes the old one, connects and logs
        // in anew. The counter lets a test see how often that happened.
        m_manager->SetOnReconnect([this] {
            ++m_reconnects;
            m_manager->Disconnect();
            m_manager->Connect(serverAddress());
            logIn(*m_manager, QStringLiteral("ADMIN01"));
        });
    }

    static QString lostOrMessage(const std::function<void()> &call)
    {
        // Three outcomes are told apart: no failure, a lost connection, which becomes the single
        // word "lost" whatever its text, and another failure, given by its message.
        try {
            call();
            return QStringLiteral("(no failure)");
        } catch (const std::exception &error) {
            return TDMAppServerClient::IsProviderConnectionException(error) ? QStringLiteral("lost")
                                                                             : messageOf(error);
        }
    }

    int m_reconnects = 0;
};

TEST_F(JEClientLostConnectionTest, ACountAndTheVoidCheckAreAskedAgainButAPostingOrAVoidIsNeverSentTwice)
{
    m_server->dropConnections();
    // Counting changes nothing, so it is asked again after the reconnect; the caller sees just the
    // answer, 1 for the seeded receipt.
    EXPECT_EQ(m_je->PostJournalEntries(PathsDay, true), 1);
    EXPECT_EQ(m_reconnects, 1);

    m_server->dropConnections();
    EXPECT_EQ(lostOrMessage([&] { m_je->PostJournalEntries(PathsDay, false); }), "lost");
    EXPECT_EQ(m_reconnects, 2) << "the connection is made again for the next call";
    // Still 1: the receipt was pending, so the lost call had posted nothing.
    EXPECT_EQ(m_je->PostJournalEntries(PathsDay, false), 1);

    // Lost before the check: the check is asked again, the questions once.
    m_server->dropConnections();
    m_confirm.onAsk = [this] {
        // Lost while the user answers: the void reports it and is not sent.
        if (m_confirm.asked.size() == 2)
            m_server->dropConnections();
    };
    EXPECT_EQ(lostOrMessage([&] { m_je->VoidJE(3); }), "lost");
    EXPECT_EQ(m_confirm.asked,
              QStringList({QStringLiteral("Void Year-End 12/31/2025?"), QStringLiteral("Items Have Been Posted, Continue?")}));
    // One reconnect each for the count, the lost posting, the repeated void check and the lost
    // void.
    EXPECT_EQ(m_reconnects, 4);
    // The year end is still of type 3 with no reversal beside it, and Cash stands at 10000 for the
    // receipt posted once; a second posting would have made it 20000.
    EXPECT_EQ(journal(), "3:Year end:posted,1:Receipt:posted cash=10000");
}
