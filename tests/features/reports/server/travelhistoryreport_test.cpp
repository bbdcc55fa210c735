/*
 * Checks the rows of the travel history queries against a seeded database. The history is seeded
 * once for the suite, while each test gets its own session and report module. A test first lets
 * the module prepare a query, then hands that query to rows(), which opens it on the session,
 * flattens every row into one slash-separated string and closes it again. The expectations are
 * therefore plain string lists, and a query can be prepared anew after it was read.
 */
#include "data/dataset/dataset.h"
#include "features/reports/server/tdmprofilereportserver.h"

#include "server/sessiontestfixture.h"
#include "server/travelhistoryseed.h"

#include <gtest/gtest.h>

class TravelHistoryReportTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        seedTravelHistory([](const QString &sql) { run(sql); });
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        m_module = std::make_unique<TdmProfileReportServer>();
        m_module->SetDatabaseDM(m_session.get());
    }

    // The module was handed a pointer to the session, so it is released first, while the session
    // still exists.
    void TearDown() override { m_module.reset(); }

    /// "column1/column2/…" of every row.
    QStringList rows(ServerQuery &query, const QStringList &columns)
    {
        query.open(*m_session);
        QStringList lines;
        DataSet &result = query.result();
        for (result.first(); !result.eof(); result.next()) {
            QStringList values;
            for (const QString &column : columns)
                values.append(result.fieldByName(column).asString());
            lines.append(values.join(u'/'));
        }
        query.close();
        return lines;
    }

    Session m_session;
    std::unique_ptr<TdmProfileReportServer> m_module;
};

TEST_F(TravelHistoryReportTest, OneProfilesHistoryByItsType)
{
    struct Case
    {
        qint64 profile;
        const char *type;
        int maxCount;
        QStringList rows; // invoice type / invoice number / vendor
    };
    const Case cases[] = {
        {101, "I", 0, {"Sale/5001/Air Vendor", "Sale/5001/Inn Vendor", "Sale/5003/Air Vendor"}},
        {101, "I", 1, {"Sale/5001/Air Vendor"}},
        // The vendor's bookings of agency 2 stay out.
        {601, "V", 0, {"Refund/5002/Air Vendor", "Sale/5001/Air Vendor", "Sale/5003/Air Vendor"}},
        {502, "A", 0, {"Refund/5002/Air Vendor", "Sale/5001/Air Vendor"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(m_module->PrepareProfileTravelHistory(c.profile, QLatin1String(c.type), c.maxCount));
        QStringList found = rows(m_module->DetailQuery1(),
                                 {QStringLiteral("INVOICETYPE"), QStringLiteral("INVOICENUMBER"),
                                  QStringLiteral("VENDORNAME")});
        // Without a limit the row order is not part of the check, so the expected lists must be
        // written in string order: "Refund/…" before "Sale/…".
        if (c.maxCount == 0)
            found.sort();
        EXPECT_EQ(found, c.rows) << c.profile << c.type;
    }
}

TEST_F(TravelHistoryReportTest, TheSummaryLeavesVoidedBookingsOutAndTheDetailKeepsThem)
{
    // One entry carries the whole comma-separated list. It names 201 on purpose, so that only the
    // query's own filter can keep that profile out.
    m_module->KeyNoList() = {QStringLiteral("101,102,601,201")};
    m_module->PrepareTravelHistoryDetQuery();
    const QStringList detail = rows(m_module->MainQuery(), {QStringLiteral("PROFILENO"), QStringLiteral("TOTALFARE")});
    EXPECT_TRUE(detail.contains(QStringLiteral("101/3000"))) << detail.join(u' ').toStdString();
    // Agency 2's client and its booking of the vendor stay out.
    EXPECT_FALSE(detail.join(u' ').contains(QStringLiteral("201/"))) << detail.join(u' ').toStdString();
    EXPECT_FALSE(detail.contains(QStringLiteral("601/700"))) << detail.join(u' ').toStdString();

    m_module->PrepareTravelHistorySumQuery();
    // Not sorted: the order 601, 101, 102 is part of the expectation. The key list set above still
    // applies to this second query.
    const QStringList summary = rows(m_module->MainQuery(), {QStringLiteral("PROFILENO"), QStringLiteral("TOTFARE")});
    // Alice's voided 3000 is not summed; the vendor sums its bookings of this agency; agency 2's client is not listed.
    EXPECT_EQ(summary, (QStringList{QStringLiteral("601/12000"), QStringLiteral("101/15000"),
                                    QStringLiteral("102/2000")}));
}
