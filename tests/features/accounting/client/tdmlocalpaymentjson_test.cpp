/*
 * Checks that the payment lookups answer alike in process and over JSON, and how the dispatcher
 * treats names and keys. A call on m_overJson goes through m_jsonManager to m_host, whose handler
 * answer() notes the request name and lets m_payment's dispatcher produce the reply. The last test
 * skips the host and calls that dispatcher directly.
 */
#include "data/json/jsonutils.h"
#include "remote/restform.h"

#include "client/testhttpserver.h"
#include "dispatcherhost.h"
#include "paymentclientfixture.h"

#include <gtest/gtest.h>

#include <QStringList>

/*
 * The payment module on the JSON path talks to a host that hands every
 * request to another payment module's dispatcher, in process on the same
 * database: the requests and keys the one sends are those the other reads.
 */
class TDMLocalPaymentJsonTest : public PaymentClientFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it sets up m_payment, which the host needs for its answers.
        // The host then has to exist before the manager can ask for its URL.
        PaymentClientFixture::SetUp();
        m_host = std::make_unique<TestHttpServer>([this](const HttpTestRequest &request) { return answer(request); });
        m_jsonManager = std::make_unique<TDMAppServerClient>();
        m_jsonManager->ConnectHTTP(m_host->url());
        m_overJson = CreateClientDM<TDMLocalPayment>(m_jsonManager.get());
    }

    void TearDown() override
    {
        // Taken down from the caller inwards: module, manager, host. The base goes last, as the
        // host's handler uses m_payment.
        m_overJson.reset();
        m_jsonManager.reset();
        m_host.reset();
        PaymentClientFixture::TearDown();
    }

    HttpTestResponse answer(const HttpTestRequest &request)
    {
        m_requests << dispatchedRequestName(request);
        return answerThroughDispatcher(*m_payment, request);
    }

    std::unique_ptr<TestHttpServer> m_host;
    std::unique_ptr<TDMAppServerClient> m_jsonManager;
    std::unique_ptr<TDMLocalPayment> m_overJson;
    QStringList m_requests;
};

TEST_F(TDMLocalPaymentJsonTest, TheLookUpsAnswerOverTheJsonPathAsInProcess)
{
    // Each lookup is a function of the module, so the same call runs on both. Payment -1 excludes
    // nothing, so REF-1 on SavedReceipt counts as a duplicate; passing SavedReceipt itself leaves
    // that row out and the answer is false.
    const struct
    {
        const char *name;
        std::function<bool(TDMLocalPayment &)> call;
        bool expected;
    } cases[] = {
        {"another payment of the client carries the reference",
         [](TDMLocalPayment &m) { return m.CheckDupeInvoiceRef(-1, Client, "REF-1"); }, true},
        {"the payment's own reference",
         [](TDMLocalPayment &m) { return m.CheckDupeInvoiceRef(SavedReceipt, Client, "REF-1"); }, false},
        {"another agency's reference", [](TDMLocalPayment &m) { return m.CheckDupeInvoiceRef(-1, 201, "REF-1"); },
         false},
        {"a check written from the bank", [](TDMLocalPayment &m) { return m.FindCheckNo(Bank, 1234); }, true},
        {"a check never written", [](TDMLocalPayment &m) { return m.FindCheckNo(Bank, 1235); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_requests.clear();
        EXPECT_EQ(c.call(*m_payment), c.expected) << "in process";
        EXPECT_EQ(c.call(*m_overJson), c.expected) << "over JSON";
        // The list was emptied for this case, so one entry shows that the in-process call never
        // touched the host and the JSON call needed a single round trip.
        EXPECT_EQ(m_requests.size(), 1);
    }
}

TEST_F(TDMLocalPaymentJsonTest, TheDispatcherReadsItsKeysInAnyCaseAndKnowsItsOwnNamesOnly)
{
    // Keys may be missing as well: without a reference or check number the answer is false and not
    // an error. The replies are compared as exact text, so the order of their keys counts too.
    const struct
    {
        const char *request;
        const char *body;
        const char *answer;
    } cases[] = {
        {"CHECKDUPEINVOICEREF", R"({"paymentNo": -1, "profileNo": 101, "InvoiceRef": "REF-1"})", R"({"result":true})"},
        {"checkdupeinvoiceref", R"({"profileNo": 101})", R"({"result":false})"},
        {"FINDCHECKNO", R"({"checkNo": 1234, "bankNo": 5})", R"({"result":true})"},
        {"FindCheckNo", R"({})", R"({"result":false})"},
        {"CHECKVOIDPAYMENT", R"({"paymentNo": 501})", R"({"result":false,"Msg":""})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        QString resultName;
        bool handled = false;
        const std::optional<JsonObject> answer =
            m_payment->InvokeRESTMethod(c.request, ParseJSONObject(c.body), resultName, handled);
        EXPECT_TRUE(handled);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->toJson(), QLatin1String(c.answer));
    }
    QString resultName;
    // Starts as true, so the check below proves that the dispatcher clears the flag for a name it
    // doesn't know. The loop above starts from false for the same reason.
    bool handled = true;
    EXPECT_FALSE(m_payment->InvokeRESTMethod("applyUpdates", JsonObject(), resultName, handled).has_value());
    EXPECT_FALSE(handled);
}
