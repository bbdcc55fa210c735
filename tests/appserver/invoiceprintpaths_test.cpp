/*
 * Loads the invoice print module over one seeded database, both in process and through a running
 * server, and compares what the two hand back. The test parameter picks the remote path: false for
 * the channel, true for JSON. SetUp seeds the rows, starts the server and logs in before a test
 * makes its modules, and TearDown takes this down again. The first test also counts change log
 * rows, as loading writes to the database. The last one shows that a save through the server is
 * refused.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/accounting/server/printmethods.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "remote/remotemethodcatalogue.h"

#include "appserversessiontest.h"
#include "common/failureof.h"
#include "features/accounting/server/printseed.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QStringList>

namespace {

/// The print cache with the agent look-up it makes for an invoice not yet issued, callable alone.
class PrintCacheProbe final : public TDMLocalKSInvoicePrint
{
public:
    using TDMLocalKSInvoicePrint::TDMLocalKSInvoicePrint;

    // The call fills seven strings, and the list returns them in the same order. An expected list
    // in a test must follow it: name, address, city, phone, fax, e-mail, web.
    QStringList agentInfo(qint64 agentNo)
    {
        QString name, address, city, phone, fax, email, web;
        call(PrintMethods::GetInvoiceAgentInfo, agentNo, name, address, city, phone, fax, email, web);
        return {name, address, city, phone, fax, email, web};
    }
};

/// The rows (nested ones included) as comparable text.
QString printRowsOf(DataSet &dataSet)
{
    // Both sides pass through the same converter with the same arguments, so a difference in the
    // text is a difference in the data.
    return TDatasetJSONConverter::DatasetToJSON(dataSet, QStringLiteral("rows"), true, true, {}, {}, nullptr, 0, {},
                                                true)
        .toJson();
}

} // namespace

/*
 * The invoice print module of one agency read in process and through a real
 * application server on 127.0.0.1 (its remote-procedure channel and its JSON
 * path): the same nested print data, the same agent contact data, the view
 * rows written once per load, and no save of print data.
 */
class InvoicePrintPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        removePrintSeed();
        // The agency's card key comes with its first login, before any card number is stored.
        seedUsers(printseed::Agency);
        // ADMIN01 prints: it reads the res cards and the profiles the print shows.
        run("delete from USERSECURITYITEM where USERPROFILE_LINKNO = 202");
        for (const int item : {2, 3, 4, 6, 7, 8, 12})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, 7, %2)")
                    .arg(item)
                    .arg(printseed::Agency));
        for (const char *sql : printseed::Rows)
            run(QString::fromLatin1(sql));
        for (const QString &sql : printseed::settingStatements())
            run(sql);
        // The server starts after the seeding, so users, rights and settings are in the database
        // before the login.
        startServer(printseed::Agency, 60000);

        m_session = makeSession(printseed::Agency);
        grantEveryRecordRight(*m_session);
        // This client connects without an address and works on m_session directly. It is the
        // in-process side with which the remote answers are compared.
        m_local = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        m_local->Connect();
        m_local->SetLocalDatabaseConnection(m_session.get());

        // For JSON the client gets no connection object and is pointed at the HTTP port. For the
        // channel a TcpAppServerConnection is handed over at construction.
        if (GetParam()) {
            m_remote = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
            m_remote->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        } else {
            m_remote = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
            m_remote->Connect(serverAddress());
        }
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_remote.get());
        m_remote->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        // Login answers 0 on success. A failed assertion here ends SetUp and the test body is not
        // run, while TearDown still is.
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN01"),
                                   ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, printseed::Agency, {},
                                   {}, sessionId, message),
                  0)
            << message.toStdString();
    }

    void TearDown() override
    {
        // Logout needs the connection, so it comes first. The login module goes before the client
        // it was made on, and m_local before m_session, to which it was given a bare pointer.
        m_methods->Logout();
        m_methods.reset();
        m_remote.reset();
        m_local.reset();
        m_session.reset();
        removePrintSeed();
        AppServerSessionTest::TearDown();
    }

    static void removePrintSeed()
    {
        // Runs before the seeding as well as after the test, so rows left by an interrupted run do
        // not collide with the new ones.
        for (const QString &sql : printseed::removalStatements())
            run(sql);
    }

    /// A print cache on `manager`, loaded for `resCard` (and `invoice` unless 0) as the report loads it.
    static std::unique_ptr<PrintCacheProbe> loaded(TDMAppServerClient &manager, qint64 resCard, qint64 invoice)
    {
        auto print = CreateClientDM<PrintCacheProbe>(&manager);
        print->PrepareQuery();
        print->ParamByName(QStringLiteral("ResCardNo")).setValue(resCard);
        print->ParamByName(QStringLiteral("LoginAgentProfileNo")).setValue(printseed::LoginAgent);
        // For 0 the InvoiceNo parameter is left unset rather than set to 0; that is how a proposal
        // is loaded.
        if (invoice != 0)
            print->ParamByName(QStringLiteral("InvoiceNo")).setValue(invoice);
        print->RunQuery();
        return print;
    }

    static qint64 reprintRows()
    {
        // The key range limits the count to the seeded records, so Reprint rows of other records
        // do not disturb it.
        return value(QStringLiteral("select count(*) from CHANGELOG where DESCRIPTION = 'Reprint' and RECNO between "
                                    "5000009000 and 5000010999"))
            .toLongLong();
    }

    RemoteServerList m_servers;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_local;
    std::unique_ptr<TDMAppServerClient> m_remote;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
};

TEST_P(InvoicePrintPathsTest, ThePrintDataAndItsViewRowsAreTheSameInProcessAndThroughTheServer)
{
    struct Case
    {
        const char *why;
        qint64 resCard;
        qint64 invoice;
        int rows;
        qint64 viewRows; // written by one load
        int payments;    // under the invoiced booking
    };
    // The last case expects no print row and yet 2 view rows: the log is written even when the res
    // card yields nothing.
    const Case cases[] = {
        {"a stored invoice: its payments and both view rows", printseed::ResCard, printseed::Invoice, 1, 2, 1},
        {"a proposal: no payments, the res card's view row", printseed::ResCard, 0, 1, 1, 0},
        {"another agency's res card: nothing", printseed::OtherAgencysResCard, printseed::Invoice, 0, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The log is emptied for each case, so the counts below are absolute: for the stored
        // invoice 2 after the local load and 4 after the remote one. Had client and server both
        // written the rows of the remote load, the second count would be 6.
        run(QStringLiteral("delete from CHANGELOG where RECNO between 5000009000 and 5000010999"));
        auto local = loaded(*m_local, c.resCard, c.invoice);
        EXPECT_EQ(reprintRows(), c.viewRows);
        auto remote = loaded(*m_remote, c.resCard, c.invoice);
        EXPECT_EQ(reprintRows(), 2 * c.viewRows) << "one load writes its view rows once";

        ASSERT_EQ(local->cdsRescard().recordCount(), c.rows);
        EXPECT_EQ(printRowsOf(remote->cdsRescard()).toStdString(), printRowsOf(local->cdsRescard()).toStdString());
        if (c.rows == 0)
            continue;
        local->AssignChildDataSets();
        remote->AssignChildDataSets();
        // Three levels down: the reservation's booking with its agent and the printed invoice's payments.
        ASSERT_TRUE(remote->cdsReservation.locate(QStringLiteral("ReservationNo"), {qint64(5000009701)}));
        // The locate moved the reservation set to 5000009701 and the sets below it follow, so this
        // counts the bookings of that reservation alone.
        ASSERT_EQ(remote->cdsResBooking.recordCount(), 1);
        EXPECT_EQ(remote->cdsBookAgent.fieldByName(QStringLiteral("Name")).asString(), "Di Seller");
        EXPECT_EQ(remote->cdsPayment.recordCount(), c.payments);
        EXPECT_EQ(printRowsOf(remote->cdsbranch).toStdString(), printRowsOf(local->cdsbranch).toStdString());
    }
}

TEST_P(InvoicePrintPathsTest, AnInvoiceAgentsContactDataIsTheSameInProcessAndThroughTheServer)
{
    auto local = CreateClientDM<PrintCacheProbe>(m_local.get());
    auto remote = CreateClientDM<PrintCacheProbe>(m_remote.get());
    struct Case
    {
        const char *why;
        qint64 agent;
        QStringList expected;
    };
    // Address and city keep the blanks between their parts even when parts are empty: an unknown
    // agent yields two blanks in each, and "9 Side" is followed by two. Another agency's profile
    // answers exactly as an unknown one does. Trimming on one path would fail here.
    const Case cases[] = {
        {"an agent with an address and an e-mail", 5000009105,
         {"Di Seller", "9 Side  ", "Bergen VL 5003", "", "", "di@agency.test", ""}},
        {"a client with a phone", 5000009101, {"Ada Client", "1 Main Floor 2 B", "Oslo OS 0150", "555-0101", "", "", ""}},
        {"unknown", 5000009199, {"", "  ", "  ", "", "", "", ""}},
        {"another agency's profile", 5000009191, {"", "  ", "  ", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(local->agentInfo(c.agent), c.expected);
        EXPECT_EQ(remote->agentInfo(c.agent), c.expected);
    }
}

TEST_P(InvoicePrintPathsTest, PrintDataIsNeverSavedThroughTheServer)
{
    auto remote = loaded(*m_remote, printseed::ResCard, printseed::Invoice);
    DataSet &row = remote->cdsRescard();
    // The posted edit gives ApplyUpdates a change to send.
    row.edit();
    row.fieldByName(QStringLiteral("TripTitle")).setAsString(QStringLiteral("Changed"));
    row.post();
    // The JSON path reports a failed call with its result code.
    const QString refusal = GetParam() ? QStringLiteral("Error 1: ") + RemoteMethodCatalogue::notServedMessage(
                                             QStringLiteral("TdmServerKSInvoicePrint.applyUpdates"))
                                       : RemoteMethodCatalogue::notServedMessage(
                                             QStringLiteral("TdmServerKSInvoicePrint.AS_ApplyUpdates"));
    // The client puts its own prefix before the server's text, so on the JSON path the message
    // starts with "Error Saving Print: Error 1: " and the refusal follows.
    EXPECT_EQ(failureOf<Exception>([&] { remote->ApplyUpdates(QStringLiteral("Print")); }),
              QStringLiteral("Error Saving Print: ") + refusal);
    // Read straight from the table: the seeded title still stands, so the refusal came without a
    // write.
    EXPECT_EQ(value(QStringLiteral("select TRIPTITLE from RESCARD where RESCARDNO = %1").arg(printseed::ResCard))
                  .toString(),
              "Fjords");
}

INSTANTIATE_TEST_SUITE_P(Paths, InvoicePrintPathsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("Json") : std::string("Channel");
                         });
