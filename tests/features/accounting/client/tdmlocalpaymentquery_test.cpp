/*
 * Runs the payment history query with different filters against a few seeded payments, and asks
 * whether a receipt may be reprinted. After each run the tests look at two things: the payment
 * keys found, and which query parameters hold a value. The second shows that filters not given are
 * really left out.
 */
#include "features/accounting/client/tdmlocalpaymentquery.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// The rows are seeded once for the suite, while each test gets its own connection and query
// module.
class TDMLocalPaymentQueryTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // Rows that others link to come first. Payment 701 is Alice's from March, check 1250,
        // applied to invoice number 5001; 702 is hers from April; 703 belongs to Corp, the one
        // profile of type C. Changing a row can change the expected keys of several cases.
        const char *const seed[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'I', 'Alice', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'C', 'Corp', 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (1001, '2026-03-01', 5001, 0, 'V', 101, 1)",
            "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, CKCCNO, "
            "PAYMENTDATE, AGENCY_LINKNO) values (701, 101, 1, 2, 15000, '1250', '2026-03-01 10:00:00', 1)",
            "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, "
            "PAYMENTDATE, AGENCY_LINKNO) values (702, 101, 2, 1, 500, '2026-04-01 10:00:00', 1)",
            "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, "
            "PAYMENTDATE, AGENCY_LINKNO) values (703, 102, 1, 1, 20000, '2026-03-02 10:00:00', 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (1, 701, 1001, 15000, 1)",
        };
        for (const char *statement : seed)
            run(QString::fromLatin1(statement));
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
        // Needs the manager that connectClient sets up, and is released before disconnectClient
        // for the same reason.
        m_query = CreateClientDM<TDMLocalPaymentQuery>(m_manager.get());
    }

    void TearDown() override
    {
        m_query.reset();
        disconnectClient();
    }

    QList<qint64> found()
    {
        QList<qint64> keys;
        DataSet &rows = m_query->MainCDS();
        for (rows.first(); !rows.eof(); rows.next())
            keys << rows.fieldByName("paymentNo").asLargeInt();
        // Sorted so that the tests don't depend on the order in which the query returns its rows.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    /// The parameters holding a value after the last run, by name.
    QStringList setParams()
    {
        QStringList names;
        Params &params = m_query->GetParams();
        for (int i = 0; i < params.count(); ++i) {
            if (!params.at(i).isNull())
                names << params.at(i).name().toLower();
        }
        names.sort();
        return names;
    }

    std::unique_ptr<TDMLocalPaymentQuery> m_query;
};

TEST_F(TDMLocalPaymentQueryTest, HistoryQuerySetsOnlyWhatIsGiven)
{
    // An invalid date means no date, just as 0 and an empty text mean that the other filters are
    // not given.
    const QDateTime none;
    const QDateTime march1(QDate(2026, 3, 1), QTime());
    const QDateTime march31(QDate(2026, 3, 31), QTime());
    struct Case
    {
        const char *name;
        std::function<void()> run;
        QList<qint64> payments;
        QStringList params;
    };
    // The check number fills two parameters, creditcardcombo and creditcardno. An amount from
    // 10000 alone would admit 701 (15000) and 703 (20000), and type C then leaves 703. Invoice
    // number 5001 leads to 701 through the payment's line on that invoice.
    const Case cases[] = {
        {"nothing given", [&] { m_query->RunKSPaymentHistoryQuery(0, 0, none, none, {}, 0, 0, 0, 0, 0, {}); },
         {701, 702, 703}, {}},
        {"a profile's payments in March",
         [&] { m_query->RunKSPaymentHistoryQuery(101, 0, march1, march31, {}, 0, 0, 0, 0, 0, {}); },
         {701},
         {"paymentdatefrom", "paymentdateto", "profileno"}},
        {"a check number, pay type and method",
         [&] { m_query->RunKSPaymentHistoryQuery(0, 0, none, none, "1250", 0, 0, 1, 2, 0, {}); },
         {701},
         {"creditcardcombo", "creditcardno", "paymethod", "paytype"}},
        {"amounts and profile types",
         [&] { m_query->RunKSPaymentHistoryQuery(0, 0, none, none, {}, 10000, 0, 0, 0, 0, "C"); },
         {703},
         {"amountfrom", "profiletype"}},
        {"an invoice number of an invoice client",
         [&] { m_query->RunKSPaymentHistoryQuery(0, 5001, none, none, {}, 0, 0, 0, 0, 101, {}); },
         {701},
         {"invoiceclientno", "invoicenumber"}},
    };
    // All cases share one module, so a parameter left over from an earlier run would turn up in
    // setParams and fail the comparison.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(found(), c.payments);
        EXPECT_EQ(setParams(), c.params);
    }
}

TEST_F(TDMLocalPaymentQueryTest, ReceiptReprintIsAskedOfTheServerModule)
{
    // Only the key is passed, and no query has to run first. 701 has pay type 1 and a line on an
    // invoice, 702 has pay type 2 and no line; the test fixes the two answers, not which
    // difference decides them.
    EXPECT_TRUE(m_query->AllowReprintReceipt(701));
    EXPECT_FALSE(m_query->AllowReprintReceipt(702));
}
