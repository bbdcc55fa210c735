/*
 * Takes one new invoice through its whole life on the client side, once over the channel and once
 * over JSON. SetUp seeds a client, a vendor and a branch with known counters, then connects, logs
 * in and creates the invoice module on the same manager. The test numbers the invoice, adds two
 * bookings, saves, and loads it again by the key found in the database.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "util/iconfirm.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QDate>

/*
 * The invoice editor's road through the invoice module on a manager connected
 * to a real application server on 127.0.0.1, on its remote-procedure channel
 * and on its JSON path: a new invoice takes its number, gets two bookings,
 * is checked and saved, and loads back as entered.
 */
class InvoiceClientPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<bool>
{
protected:
    static constexpr qint64 Agency = 0;

    // Answers each question with yes and drops error texts, so no dialog can hold up the test;
    // failures have to show in the checked values.
    class AnswerYes final : public IConfirm
    {
    public:
        bool askYesNo(const QString &) override { return true; }
        void showError(const QString &) override {}
    };

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Old rows would disturb the fixed numbers used here, such as invoice 700 and the ticket
        // that must be unique until it is saved.
        for (const char *table : {"PAYDTL", "PAYMENT", "SEGMENTS", "AGENTBKG", "UDIDS", "TAXDETAIL", "CITYPAIR",
                                  "BOOKING", "INVOICE", "BRANCH", "CHANGELOG", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(Agency);
        // Profile 101 becomes the invoice's client and 102 the vendor of both bookings.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'C', 'Ann', 0)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'V', 'Sky', 0)");
        // The two counters differ, so a number drawn from the refund counter would show up as 800
        // instead of 700.
        run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
            "values (5, 700, 800, '4000000000', 0)");
        startServer(Agency, 60000);

        const bool json = GetParam();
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
        // Created only after the login has succeeded. The confirm object is declared before the
        // module in the fixture, so it outlives it.
        m_invoice = CreateClientDM<TDMLocalInvoice>(m_manager.get(), m_confirm);
    }

    void TearDown() override
    {
        // The invoice module goes while the session is still open; logout and the manager follow.
        m_invoice.reset();
        m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        AppServerSessionTest::TearDown();
    }

    // Adds and posts one booking for vendor 102. An empty ticket is allowed, and IndexNo is left
    // for the module to fill.
    void addBooking(const char *submitTo, const char *ticket, const char *status)
    {
        DataSet &bookings = m_invoice->BookingCDS();
        bookings.append();
        bookings.fieldByName("Vendor_LinkNo").setAsLargeInt(102);
        bookings.fieldByName("SubmitTo_LinkCode").setAsString(QLatin1String(submitTo));
        bookings.fieldByName("StartingTicketNo").setAsString(QLatin1String(ticket));
        bookings.fieldByName("ClientPayStatus_LinkCode").setAsString(QLatin1String(status));
        bookings.fieldByName("VendorPayStatus_LinkCode").setAsString("O");
        bookings.post();
    }

    AnswerYes m_confirm;
    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
};

TEST_P(InvoiceClientPathsTest, ANewInvoiceIsNumberedCheckedSavedAndLoadsAsEntered)
{
    // -1 stands for an invoice not saved yet; its real key is read from the database after the
    // commit.
    EXPECT_EQ(m_invoice->NewInvoice(QStringLiteral("S"), false), -1);
    DataSet &row = m_invoice->GetMainQueryDataset();
    // Branch 5 was seeded with 700 as its next number.
    const qint64 number = m_invoice->GetNextInvoiceNumber(QStringLiteral("S"), 5);
    EXPECT_EQ(number, 700);
    row.fieldByName("InvoiceNumber").setAsLargeInt(number);
    row.fieldByName("Branch_LinkNo").setAsLargeInt(5);
    row.fieldByName("Client_LinkNo").setAsLargeInt(101);
    // Switched on before the bookings are added, because it concerns their posting.
    m_invoice->CheckDupeTicketNoOnPost = true;
    addBooking("A", "4000000777", "O");
    addBooking("S", "", "C");
    m_invoice->PrepareAllCDSs();
    m_invoice->CommitTransaction();

    // If no row was saved, the value converts to 0 and the assertion stops the test before the
    // load.
    const qint64 saved = value("select INVOICENO from INVOICE where INVOICENUMBER = 700").toLongLong();
    ASSERT_GT(saved, 0);
    EXPECT_EQ(m_invoice->LoadInvoice(saved), saved);
    EXPECT_EQ(row.fieldByName("InvoiceNumber").asLargeInt(), 700);
    EXPECT_EQ(row.fieldByName("Client_LinkNo").asLargeInt(), 101);
    // The test does not set this field: with one booking at "O" and the other at "C", the invoice
    // as a whole is expected to be "O".
    EXPECT_EQ(row.fieldByName("PayStatus_LinkCode").asString(), "O");
    QStringList bookings;
    DataSet &booked = m_invoice->BookingCDS();
    for (booked.first(); !booked.eof(); booked.next())
        bookings << booked.fieldByName("IndexNo").asString() + u' ' + booked.fieldByName("StartingTicketNo").asString();
    // The second booking has no ticket, so its entry is the index and a trailing space: "2 ".
    EXPECT_EQ(bookings.join(u'|'), "1 4000000777|2 ");
    // The same ticket was accepted while new; now that it is saved, it must be reported as a
    // duplicate.
    EXPECT_TRUE(m_invoice->CheckDupeTicket(QStringLiteral("4000000777"), QStringLiteral("S"), -1, -2));
}

INSTANTIATE_TEST_SUITE_P(Paths, InvoiceClientPathsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // Gives the two runs readable names in place of the indexes 0 and 1.
                             return info.param ? std::string("Json") : std::string("Channel");
                         });
