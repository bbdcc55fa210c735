/*
 * Runs each invoice operation twice, once directly on the database and once over HTTP with JSON,
 * and expects the same answer both times. The client module m_overJson sends its requests to a
 * local test server, whose handler passes them to the dispatcher of m_invoice, the module that
 * also serves the direct calls. Both routes therefore end in the same database, and the rows are
 * seeded again before each call. The handler records request names and bodies, so a test can also
 * check what was sent.
 */
#include "data/json/jsonutils.h"
#include "remote/restform.h"

#include "client/testhttpserver.h"
#include "dispatcherhost.h"
#include "invoiceclientfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The answer of `action` as text, or "raised: <message>" (the JSON path's "Error <code>: " taken off).
QString outcomeOf(const std::function<QString()> &action)
{
    // Turning a raised error into text lets one comparison cover results and failures, and stops a
    // failing case from ending the whole table.
    try {
        return action();
    } catch (const std::exception &error) {
        QString message = messageOf(error);
        // "Error 1: " is 9 characters long; removing it makes a message that came over JSON equal
        // to the one raised in process.
        if (message.startsWith(QLatin1String("Error 1: ")))
            message.remove(0, 9);
        return QStringLiteral("raised: ") + message;
    }
}

} // namespace

/*
 * The invoice module on the JSON path talks to a host that hands every
 * request to another invoice module's dispatcher, in process on the same
 * database: each operation answers on both sides alike, so the requests and
 * keys the one sends are those the other reads and answers.
 */
class TDMLocalInvoiceJsonTest : public InvoiceClientFixture
{
protected:
    void SetUp() override
    {
        // The base fixture supplies m_invoice, which answers on the host's side, and m_confirm, so
        // it must be ready before the server can take a request.
        InvoiceClientFixture::SetUp();
        m_host = std::make_unique<TestHttpServer>([this](const HttpTestRequest &request) { return answer(request); });
        m_jsonManager = std::make_unique<TDMAppServerClient>();
        // The server has to exist before this point because its address is known only then; the
        // module below is in turn created on the connected manager.
        m_jsonManager->ConnectHTTP(m_host->url());
        m_overJson = CreateClientDM<TDMLocalInvoice>(m_jsonManager.get(), m_confirm);
    }

    void TearDown() override
    {
        // Taken down in reverse order: the module uses the manager, the manager talks to the host,
        // and the host's handler uses this fixture and m_invoice.
        m_overJson.reset();
        m_jsonManager.reset();
        m_host.reset();
        InvoiceClientFixture::TearDown();
    }

    /// The host's side: "<module>.<request>" with the named arguments goes to the dispatcher.
    HttpTestResponse answer(const HttpTestRequest &request)
    {
        // Name and body are recorded before dispatching, so a request that ends in an error is on
        // record too.
        m_requests << dispatchedRequestName(request);
        m_bodies << QString::fromUtf8(request.body);
        return answerThroughDispatcher(*m_invoice, request);
    }

    std::unique_ptr<TestHttpServer> m_host;
    std::unique_ptr<TDMAppServerClient> m_jsonManager;
    std::unique_ptr<TDMLocalInvoice> m_overJson;
    // Cleared before each JSON call, so it shows the requests of the current case.
    QStringList m_requests;
    // Not cleared between cases: the IgnoreError checks at the end of the table look at the bodies
    // of the whole run.
    QStringList m_bodies;
};

TEST_F(TDMLocalInvoiceJsonTest, EveryOperationAnswersOverTheJsonPathAsInProcess)
{
    const auto yes = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Each row holds the request name expected on the wire, the call made on either module, and
    // the one answer both must give. Operations that return nothing read their effect back from
    // the database.
    const struct
    {
        const char *request;
        std::function<QString(TDMLocalInvoice &)> call;
        const char *expected;
    } cases[] = {
        {"CheckDupeInvoiceNumber",
         [&](TDMLocalInvoice &m) {
             return yes(m.CheckDupeInvoice("S", Branch, 700)) + u' ' + yes(m.CheckDupeInvoice("S", Branch, 701));
         },
         "true false"},
        {"CheckDupeTicketNumber",
         [&](TDMLocalInvoice &m) {
             // The second call names the invoice and booking that hold the ticket. A booking is no
             // duplicate of itself, so the same number then gives false.
             return yes(m.CheckDupeTicket("4000000001", "S", -1, -2)) + u' '
                    + yes(m.CheckDupeTicket("4000000001", "S", SavedInvoice, ArcBooking));
         },
         "true false"},
        {"CheckDupeConfirmNo",
         [&](TDMLocalInvoice &m) {
             // The same confirmation number and vendor are a duplicate for submit-to S but not for
             // A.
             return yes(m.CheckDupeConfirmNo("CONF7", Vendor, u'S', -1, -2)) + u' '
                    + yes(m.CheckDupeConfirmNo("CONF7", Vendor, u'A', -1, -2));
         },
         "true false"},
        {"FindOriginalBooking",
         [&](TDMLocalInvoice &m) {
             // The outputs start at 0, so the expected -1 shows that a miss writes them and does
             // not leave them alone.
             qint64 invoiceNo = 0;
             qint64 bookingNo = 0;
             const bool found = m.FindOriginalBooking("4000000001", invoiceNo, bookingNo);
             qint64 noInvoice = 0;
             qint64 noBooking = 0;
             const bool missing = m.FindOriginalBooking("4999999999", noInvoice, noBooking);
             return QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(yes(found))
                 .arg(invoiceNo)
                 .arg(bookingNo)
                 .arg(yes(missing))
                 .arg(noInvoice)
                 .arg(noBooking);
         },
         "true 900 901 false -1 -1"},
        {"CheckRenameClientPayments",
         [&](TDMLocalInvoice &m) { return yes(m.CheckRenameClientPayments(SavedInvoice, Client)); }, "false"},
        {"GetNextInvoiceNumber",
         [&](TDMLocalInvoice &m) { return QString::number(m.GetNextInvoiceNumber("R", Branch)); }, "800"},
        {"SetNextInvoiceNumber",
         [&](TDMLocalInvoice &m) {
             m.SetNextInvoiceNumber("R", Branch, 850);
             return value("select KSPREFUNDINVOICENEXTNO from BRANCH where BRANCHNO = 5").toString();
         },
         "850"},
        {"SetNextTicketNumber",
         [&](TDMLocalInvoice &m) {
             // The number is above 2147483647, so a 32-bit signed step anywhere on the JSON path
             // would change it.
             m.SetNextTicketNo(Branch, 4100000000LL);
             return QString::number(m.GetNextTicketNo(Branch));
         },
         "4100000000"},
        {"CheckVoidInvoice", [&](TDMLocalInvoice &m) {
             // The check has no result; reaching the return means it did not raise.
             m.Check_VoidInvoice(SavedInvoice);
             return QStringLiteral("checked");
         }, "checked"},
        {"VoidBooking",
         [&](TDMLocalInvoice &m) {
             m.VoidBooking(ArcBooking);
             return value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 901").toString();
         },
         "V"},
        {"VoidInvoice",
         [&](TDMLocalInvoice &m) {
             m.VoidInvoice(Memo, 1);
             return value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 950").toString();
         },
         "V"},
        {"UnvoidInvoice",
         [&](TDMLocalInvoice &m) {
             // The memo must be void before it can be unvoided, so this case sends more than one
             // request; the name check below asks only that the expected one is among them.
             m.VoidInvoice(Memo, 1);
             m.UnvoidInvoice(Memo, "A");
             return value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 950").toString();
         },
         "N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        // Calls such as VoidBooking and SetNextTicketNo change rows, so each case starts from a
        // fresh seed and does not depend on the order of the table.
        seed();
        EXPECT_EQ(outcomeOf([&] { return c.call(*m_invoice); }), QLatin1String(c.expected)) << "in process";
        // The JSON side starts from the rows the in-process call started from.
        seed();
        m_requests.clear();
        EXPECT_EQ(outcomeOf([&] { return c.call(*m_overJson); }), QLatin1String(c.expected)) << "over JSON";
        EXPECT_TRUE(m_requests.contains(QLatin1String(c.request), Qt::CaseInsensitive))
            << m_requests.join(u' ').toStdString();
    }
    // The first check proves that the flag was really sent; without it, the second would also pass
    // if no void request carried the key.
    EXPECT_TRUE(m_bodies.join(u'\n').contains(QLatin1String("\"IgnoreError\":false")));
    EXPECT_FALSE(m_bodies.join(u'\n').contains(QLatin1String("\"IgnoreError\":true"))) << "a void is all or nothing";
}

TEST_F(TDMLocalInvoiceJsonTest, TheDispatcherReadsMissingKeysAsEmptyAndKnowsItsOwnNamesOnly)
{
    QString resultName;
    bool handled = false;
    // The name is sent in capitals and in lower case further down, so matching ignores case. The
    // missing SubmitToCode is read as empty and then refused by the operation itself.
    EXPECT_EQ(failureOf<Exception>([&] {
                  m_invoice->InvokeRESTMethod("CHECKDUPECONFIRMNO", ParseJSONObject("{\"ConfirmNo\": \"CONF7\"}"),
                                              resultName, handled);
              }),
              "SubmitToCode must be specified");
    // The request counts as handled although it raised, which separates a known request that fails
    // from an unknown name.
    EXPECT_TRUE(handled);

    // Invoice 700 exists as a sale of branch 5, but the absent type and branch are read as empty
    // and 0, so nothing matches.
    const std::optional<JsonObject> dupe = m_invoice->InvokeRESTMethod(
        "checkdupeinvoicenumber", ParseJSONObject("{\"InvoiceNumber\": 700}"), resultName, handled);
    ASSERT_TRUE(dupe.has_value());
    EXPECT_EQ(dupe->toJson(), "{\"result\":false}") << "no type and branch 0: no sale of branch 5";

    // An unknown name raises nothing: it gives no object and sets handled to false.
    EXPECT_FALSE(m_invoice->InvokeRESTMethod("applyUpdates", JsonObject(), resultName, handled).has_value());
    EXPECT_FALSE(handled);
}
