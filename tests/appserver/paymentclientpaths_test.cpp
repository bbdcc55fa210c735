/*
 * Runs the same payment calls in process, over the remote-procedure channel and over HTTP with
 * JSON, and expects the same answers on each path. SetUp rebuilds the rows, then makes either a
 * local session or a logged-in connection; both end in the one m_payment module that the tests
 * call. Results are checked twice, by what the module answers and by direct SQL on the stored
 * rows. The expected texts are shared, so a path that differs in rights or error wording fails.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/security/client/tdmlocalappmethods.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

/// Where the payment module reaches its server module.
enum class PaymentPath { InProcess, Channel, Json };

/*
 * The payment module's look-ups, server-side insert, card number and void on
 * agency 0 (client 101, bank 5, invoice 900, a receipt 500 with reference
 * "REF-1" applied to the invoice, check 1234 written from bank 5), in process
 * or through a real application server on 127.0.0.1, on its remote-procedure
 * channel or on its JSON path. Agency 1 holds a check of the same number.
 */
class PaymentClientPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<PaymentPath>
{
protected:
    // Several inserts in SetUp write the agency as a literal 0, so a new value here has to be
    // carried into them too.
    static constexpr qint64 Agency = 0;

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Detail rows go before the payments, invoices, banks and profiles that their link columns
        // name. CHANGELOG is emptied as well, because the card number test counts its entries and
        // expects none.
        for (const char *table : {"DEPOSITDTL", "PAYDTL", "ATTACHMENTPAYMENT", "PAYMENT", "BOOKING", "INVOICE",
                                  "BANK_CHECKNO", "BANK", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The users first: the agency's card key is set before any card or check number is stored.
        seedUsers(Agency);
        // ADMIN01 may void payments (this program's void right), but its card numbers are masked.
        run("update USERPROFILE set AUTHORIZATION = 2 where USERPROFILENO = 202");
        // Whatever item 51 the user already holds goes first, so the row inserted next, with value
        // 1, is the single one for that field.
        run("delete from USERSECURITYITEM where USERPROFILE_LINKNO = 202 and FIELDNO1 = 51");
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (202, 51, 0, 1, %1)")
                .arg(Agency));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'C', 'Ann', 0)");
        run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (5, 'Main', 0)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, PAYSTATUS_LINKCODE, PARTPAYAMT, AGENCY_LINKNO) values (900, '2026-03-01', 900, 1, 'S', "
            "101, 'O', 2500, 0)");
        run("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, "
            " EQUIVAMOUNT, CONVRATE, PAYMENTDATE, BANK_LINKNO, INVOICEREF, CCDATAMASKED, AGENCY_LINKNO) values "
            "(500, 1, 1, 101, 2500, 2500, 10000, '2026-03-05 10:00:00', 5, 'REF-1', 'N', 0)");
        // Applies receipt 500 to invoice 900 with the same 2500 as the invoice's PARTPAYAMT. The
        // first test expects a question before this payment is voided.
        run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
            "AGENCY_LINKNO) values (77, 500, 900, 2500, 'C', 0)");
        // Both rows name bank 5 and carry the text '1234', but CHECKNO differs: 501 gets 1234 in
        // agency 0, 601 gets 1299 in agency 1. Looking up 1299 must therefore answer 0 although a
        // row with that number exists.
        for (const auto &[key, agency] : {std::pair{501, 0}, {601, 1}})
            run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, "
                               "AMOUNT, EQUIVAMOUNT, CONVRATE, PAYMENTDATE, BANK_LINKNO, CKCCNO, CHECKNO, "
                               "CCDATAMASKED, AGENCY_LINKNO) values (%1, 2, 2, 101, 4000, 4000, 10000, "
                               "'2026-03-06 10:00:00', 5, '1234', %2, 'N', %3)")
                    .arg(key)
                    .arg(agency == 0 ? 1234 : 1299)
                    .arg(agency));

        switch (GetParam()) {
        case PaymentPath::InProcess:
            // A back-office clerk who may void payments but not see whole card numbers, as ADMIN01 on the server.
            m_session = makeSession(Agency, 1);
            grantEveryRecordRight(*m_session);
            // The 2 matches the AUTHORIZATION given to ADMIN01 above; change both together, or the
            // paths no longer run under equal rights.
            m_session->VQZUserPermissions().SetPaymentPermissions(2);
            m_manager = std::make_unique<TDMAppServerClient>();
            m_manager->Connect();
            // The manager gets a plain pointer while m_session keeps ownership, so the session has
            // to outlive the manager.
            m_manager->SetLocalDatabaseConnection(m_session.get());
            break;
        case PaymentPath::Channel:
        case PaymentPath::Json:
            connectToServer(GetParam() == PaymentPath::Json);
            break;
        }
        m_payment = CreateClientDM<TDMLocalPayment>(m_manager.get());
    }

    void connectToServer(bool json)
    {
        startServer(Agency, 60000);
        // A null connection goes with ConnectHTTP and the server's HTTP port; the channel path
        // passes a TcpAppServerConnection and uses Connect with the server address.
        m_manager = std::make_unique<TDMAppServerClient>(
            json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
        if (json)
            m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            m_manager->Connect(serverAddress());
        // The methods module is handed to the manager before Login is called through it. A result
        // of 0 means logged in; otherwise the message Login filled in is printed.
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

    // Releases in reverse order of use: the payment module before its manager, Logout while the
    // manager still exists, and the session after the manager that points to it. In process
    // m_methods is null, so there is no logout.
    void TearDown() override
    {
        m_payment.reset();
        if (m_methods)
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    // Turns a thrown std::exception into text, so refusals can be compared like ordinary answers.
    // For example, "Error 12: Payment not found" and "Payment not found" both become "failed:
    // Payment not found".
    static QString failureOrText(const std::function<QString()> &call)
    {
        try {
            return call();
        } catch (const std::exception &error) {
            // The JSON path numbers the server's error; the message is the same.
            static const QRegularExpression numbered(QStringLiteral("^Error \\d+: "));
            return QStringLiteral("failed: ") + messageOf(error).remove(numbered);
        }
    }

    // Members are destroyed in reverse order of declaration, so the server list and session stay
    // above the manager, and the manager above the modules built on it.
    RemoteServerList m_servers;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TDMLocalPayment> m_payment;
};

TEST_P(PaymentClientPathsTest, EveryPathAnswersTheLookUpsSavesAPaymentAndVoidsItAlike)
{
    // Each call returns its number, flag or message as text, so one comparison serves all cases.
    // The two reference cases differ in the first argument: -1 matches no payment, so receipt 500
    // counts as a duplicate, while passing 500 leaves the receipt itself out.
    const struct
    {
        const char *name;
        std::function<QString(TDMLocalPayment &)> call;
        const char *expected;
    } cases[] = {
        {"a check written from the bank", [](TDMLocalPayment &m) { return QString::number(m.FindCheckNo(5, 1234)); },
         "1"},
        {"another agency's check", [](TDMLocalPayment &m) { return QString::number(m.FindCheckNo(5, 1299)); }, "0"},
        {"another payment of the client carries the reference",
         [](TDMLocalPayment &m) { return QString::number(m.CheckDupeInvoiceRef(-1, 101, "REF-1")); }, "1"},
        {"the payment's own reference",
         [](TDMLocalPayment &m) { return QString::number(m.CheckDupeInvoiceRef(500, 101, "REF-1")); }, "0"},
        {"an applied receipt asks before its void",
         [](TDMLocalPayment &m) {
             // The starting text must be replaced by the call. The flag prints as 1, followed by a
             // space and the question.
             QString msg = QStringLiteral("stale");
             const bool ask = m.CheckVoidPayment(500, msg);
             return QString::number(ask) + u' ' + msg;
         },
         "1 This Payment Represents A Partial Payment For One Or More Invoices.  Are You Sure You Want To Void?"},
        {"a missing payment", [](TDMLocalPayment &m) {
             QString msg;
             return QString::number(m.CheckVoidPayment(4040, msg));
         },
         "failed: Payment not found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOrText([&] { return c.call(*m_payment); }), QLatin1String(c.expected));
    }

    // A payment saved at once on the server, asked about and voided with its void tracked.
    const qint64 saved = m_payment->InsertPay(1, 4200, 5, QDateTime(QDate(2026, 3, 9), QTime(11, 0)), 1, 101,
                                              "counter", {}, {}, {}, -1);
    ASSERT_GT(saved, 0) << "a generator key";
    EXPECT_EQ(value(QStringLiteral("select AMOUNT || ' ' || AGENCY_LINKNO from PAYMENT where PAYMENTNO = %1")
                        .arg(saved))
                  .toString(),
              "4200 0");
    // With nothing to ask, the call must also clear the old text, not just answer false.
    QString msg = QStringLiteral("stale");
    EXPECT_FALSE(m_payment->CheckVoidPayment(saved, msg));
    EXPECT_EQ(msg, QString()) << "nothing to ask";
    EXPECT_TRUE(m_payment->VoidPayment(saved, true));
    EXPECT_EQ(value(QStringLiteral("select AMOUNT from PAYMENT where PAYMENTNO = %1").arg(saved)).toLongLong(), 0)
        << "kept as a voided zero-amount record";
    // The other agency's check, payment 601, must still be there after the insert and the void.
    EXPECT_EQ(value("select count(*) from PAYMENT where AGENCY_LINKNO = 1").toLongLong(), 1);
}

// The server's answer travels back alike: a user without the right is refused and nothing is logged.
TEST_P(PaymentClientPathsTest, EveryPathRefusesTheWholeCardNumberToAUserWithoutTheRightAlike)
{
    const QString card = QStringLiteral("4111111111111111");
    const qint64 saved = m_payment->InsertPay(1, 1000, 5, QDateTime(QDate(2026, 3, 9), QTime(11, 0)), 3, 101, {},
                                              card, {}, {}, -1);
    // Loading comes first because DecryptCCNo below takes no payment key; it is called with the
    // saved payment loaded.
    ASSERT_EQ(m_payment->LoadPayment(saved), saved);
    EXPECT_NE(m_payment->GetMainQueryDataset().fieldByName("CkCCNo").asString(), card) << "loaded masked";
    EXPECT_EQ(failureOrText([&] { return m_payment->DecryptCCNo(0, 0); }),
              "failed: No Permission To View Full CC Number");
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field'").toLongLong(), 0);
}

// Two tests over three paths make six cases, each with its own database rows from SetUp.
INSTANTIATE_TEST_SUITE_P(Paths, PaymentClientPathsTest,
                         ::testing::Values(PaymentPath::InProcess, PaymentPath::Channel, PaymentPath::Json),
                         [](const ::testing::TestParamInfo<PaymentPath> &info) {
                             switch (info.param) {
                             case PaymentPath::InProcess:
                                 return std::string("InProcess");
                             case PaymentPath::Channel:
                                 return std::string("Channel");
                             case PaymentPath::Json:
                                 return std::string("Json");
                             }
                             // Reached only by a value without a case above. GoogleTest does not
                             // accept an empty name, so a new path needs its own case here.
                             return std::string();
                         });
