/*
 * Runs the travel-history query against seeded bookings and compares the booking numbers it finds,
 * its totals and its yes-or-no history answers with fixed expectations. The seed is laid once for
 * the suite, while each fixture test connects its own client and creates its own query module, so
 * no open result set passes from one test to the next. The filter tests go through one helper that
 * runs the query and returns sorted keys; the totals test then works on the rows that helper
 * leaves open. The check of the filter text lists is static and needs neither client nor database.
 */
#include "features/accounting/client/tdmlocalbookingquery.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "server/travelhistoryseed.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TDMLocalBookingQueryLists, CodeAndStatusListsFromFilterTexts)
{
    // Each letter is a code of its own and blanks and commas are dropped, so "S, R" and "SR" both
    // give "S,R". A "!" stays in the code list but turns the status list into a restriction:
    // "!OCN" gives "O,C,N", a bare "!" gives the same three, and "!OCNV" gives an empty list,
    // which restricts nothing.
    const struct
    {
        const char *text;
        const char *codes;
        const char *statuses;
    } cases[] = {
        {"", "", ""},
        {"S, R", "S,R", "S,R"},
        {"SR", "S,R", "S,R"},
        {"O,C", "O,C", "O,C"},
        {"!OCNV", "!,O,C,N,V", ""},
        {"!OCN", "!,O,C,N", "O,C,N"},
        {"!", "!", "O,C,N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TDMLocalBookingQuery::codeList(QString::fromLatin1(c.text)), QString::fromLatin1(c.codes));
        EXPECT_EQ(TDMLocalBookingQuery::statusList(QString::fromLatin1(c.text)), QString::fromLatin1(c.statuses));
    }
}

class TDMLocalBookingQueryTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // The base suite setup has to come first, because the seed statements go through the
        // fixture's own run.
        seedTravelHistory([](const QString &sql) { run(sql); });
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
        m_query = CreateClientDM<TDMLocalBookingQuery>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created through m_manager, so it is released before the client
        // disconnects, in the reverse order of SetUp.
        m_query.reset();
        disconnectClient();
    }

    /// The travel-history filters; every one empty until a test sets it.
    struct Filters
    {
        qint32 client = 0;
        qint32 agent = 0;
        qint32 vendor = 0;
        qint32 firstX = 0;
        // While this is true the passenger text is ignored, so a test that filters by name must
        // also set it to false.
        bool allPassengers = true;
        QString passenger;
        QString categories;
        QString ticket;
        qint64 fareFrom = 0;
        qint64 fareTo = 0;
        QDateTime departFrom;
        QDateTime departTo;
        qint32 invoiceNumber = 0;
        QString invoiceTypes;
        QString invoiceStatuses;
        QString clientStatuses;
        QString vendorStatuses;
        QDateTime issueFrom;
        QDateTime issueTo;
        QString udid;
        QString confirmNo;
    };

    // Runs the query with the given filters and collects the keys from the main dataset. The keys
    // are sorted, so the expectations do not depend on row order. The dataset stays open with its
    // cursor at the end, and a caller that goes on to read rows must position it first.
    QList<qint64> bookingsOf(const Filters &f)
    {
        m_query->RunKSTravHistQuery(f.client, f.agent, f.vendor, f.firstX, f.allPassengers, f.passenger,
                                    f.categories, f.ticket, f.fareFrom, f.fareTo, f.departFrom, f.departTo,
                                    f.invoiceNumber, f.invoiceTypes, f.invoiceStatuses, f.clientStatuses,
                                    f.vendorStatuses, f.issueFrom, f.issueTo, f.udid, f.confirmNo);
        QList<qint64> keys;
        DataSet &rows = m_query->MainCDS();
        for (rows.first(); !rows.eof(); rows.next())
            keys << rows.fieldByName("bookingNo").asLargeInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::unique_ptr<TDMLocalBookingQuery> m_query;
};

TEST_F(TDMLocalBookingQueryTest, TravelHistoryFiltersFindTheirBookings)
{
    // Builds a Filters value inside the table, so that each case names just the fields it changes
    // from the defaults.
    const auto with = [](auto change) {
        Filters f;
        change(f);
        return f;
    };
    // Client 101 has bookings 11, 12 and 14, and most cases that combine filters narrow that set:
    // "!OCN" loses 14, whose invoice is voided, while "!OCNV" keeps it.
    const struct
    {
        const char *name;
        Filters filters;
        QList<qint64> bookings;
    } cases[] = {
        {"a client's bookings", with([](Filters &f) { f.client = 101; }), {11, 12, 14}},
        {"a vendor's bookings", with([](Filters &f) { f.vendor = 601; }), {11, 13, 14}},
        {"an agent's bookings", with([](Filters &f) { f.agent = 502; }), {11, 13}},
        {"!OCNV restricts no status", with([](Filters &f) { f.client = 101; f.invoiceStatuses = "!OCNV"; }),
         {11, 12, 14}},
        {"!OCN leaves out voided invoices", with([](Filters &f) { f.client = 101; f.invoiceStatuses = "!OCN"; }),
         {11, 12}},
        {"a booking status list", with([](Filters &f) { f.client = 101; f.clientStatuses = "O, C"; }), {11, 12}},
        {"one invoice number", with([](Filters &f) { f.invoiceNumber = 5002; }), {13}},
        {"passengers starting with a name in any case",
         with([](Filters &f) { f.allPassengers = false; f.passenger = "smith/j"; }), {11, 14}},
        {"all passengers ignores the name", with([](Filters &f) { f.vendor = 602; f.passenger = "nobody"; }), {12}},
        {"a travel category", with([](Filters &f) { f.client = 101; f.categories = "2"; }), {12}},
        {"a user-defined value starting with", with([](Filters &f) { f.udid = "proj"; }), {11}},
        {"invoice types", with([](Filters &f) { f.invoiceTypes = "R"; }), {13}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bookingsOf(c.filters), c.bookings);
        // The run must leave the dataset's controls enabled, otherwise views bound to it would
        // stop following the rows.
        EXPECT_FALSE(m_query->MainCDS().controlsDisabled());
    }
    // Vendor 601 has three bookings and the limit cuts them to one. Only the size is checked, so
    // the test does not fix which of the three comes first.
    Filters firstOnly;
    firstOnly.vendor = 601;
    firstOnly.firstX = 1;
    EXPECT_EQ(bookingsOf(firstOnly).size(), 1);
}

TEST_F(TDMLocalBookingQueryTest, TotalsCountEveryBookingAndSumThoseOfInvoicesNotVoided)
{
    Filters f;
    f.vendor = 601;
    ASSERT_EQ(bookingsOf(f), (QList<qint64>{11, 13, 14}));
    DataSet &rows = m_query->MainCDS();
    rows.first();
    // The cursor is put on the second row on purpose: code that walked the rows and then merely
    // returned to the first one would fail the check of the current booking below.
    rows.next();
    const qint64 current = rows.fieldByName("bookingNo").asLargeInt();

    // Starting at -1 shows that the call really writes all three results. At the second call they
    // still hold 3, 120 and 12, so the zeros there prove that a closed dataset resets them.
    qint32 count = -1;
    Currency sales = Currency::fromUnits(-1);
    Currency commission = Currency::fromUnits(-1);
    m_query->CalcTotalsFromResults(count, sales, commission);
    // Booking 14 is on the voided invoice 1003: counted, not summed.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sales.toString(), "120");
    EXPECT_EQ(commission.toString(), "12");
    EXPECT_EQ(rows.fieldByName("bookingNo").asLargeInt(), current);
    EXPECT_FALSE(rows.controlsDisabled());

    rows.close();
    m_query->CalcTotalsFromResults(count, sales, commission);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sales.toString(), "0");
    EXPECT_EQ(commission.toString(), "0");
}

TEST_F(TDMLocalBookingQueryTest, HasTravelHistoryAsksByTheProfileType)
{
    // The same number can answer differently by type: 102 has history as "C" but not as "V". A
    // number without matching bookings, such as 999, gives false and no error.
    const struct
    {
        qint32 profile;
        const char *type;
        bool expected;
    } cases[] = {
        {101, "I", true}, {102, "C", true}, {501, "A", true}, {601, "V", true},
        {602, "V", true}, {102, "V", false}, {999, "I", false}, {201, "I", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.profile).arg(QLatin1String(c.type)).toStdString());
        EXPECT_EQ(m_query->HasTravelHistory(c.profile, QString::fromLatin1(c.type)), c.expected);
        // The question must be answered without opening the main dataset, so asking it does not
        // leave a result set behind.
        EXPECT_FALSE(m_query->MainCDS().isActive());
    }
    // A type other than the four used above is refused with an exception, so a wrong type cannot
    // be mistaken for a profile without history.
    EXPECT_EQ(failureOf<Exception>([&] { m_query->HasTravelHistory(101, QStringLiteral("S")); }),
              "Invalid Parameter value ProfileType for function HasTravelHistory");
}
