/*
 * Runs JSON requests through the booking query module against a seeded travel history and checks
 * both the SQL it builds and the bookings it finds. The fixture seeds once for the suite; its
 * helper loads a request, runs it and returns the sorted booking numbers, leaving the recorded
 * statement and the rows in the module for further checks. Two tests walk tables of cases, and two
 * look at column values and at repeated rows. The expected numbers depend on the shared seed, so a
 * change there can shift results in several tests.
 */
#include "features/accounting/server/tdmserverbookingquery.h"

#include "data/dataset/field.h"

#include "server/querymoduletest.h"
#include "server/travelhistoryseed.h"

#include <QDateTime>

class TdmServerBookingQueryTest : public QueryModuleTest<TdmServerBookingQuery>
{
protected:
    // GoogleTest calls this once before the first test of the suite. It is static and hides the
    // base version, so the base set-up runs only because it is called by name.
    static void SetUpTestSuite()
    {
        QueryModuleTest<TdmServerBookingQuery>::SetUpTestSuite();
        // The lambda passes each seed statement on to run.
        seedTravelHistory([](const QString &sql) { run(sql); });
        // Another agency's booking naming this agency's reservation is never found through the res card.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, AGENCY_LINKNO) "
                           "values (991, 71, 'A', 2)"));
    }

    /// The bookings `request` finds, and the one statement it built.
    QList<qint64> bookingsOf(const char *request)
    {
        setRequest(m_module, request);
        // The case loops call this helper repeatedly on one module; without the clear, statements
        // of earlier cases would be counted and the first entry would belong to an old case.
        m_module.statements.clear();
        DataSet &rows = m_module.GetData(&m_module.GetParams());
        // An EXPECT is needed here because the ASSERT macros return without a value, which a
        // function returning a list cannot do.
        EXPECT_EQ(m_module.statements.size(), 1);
        // The expected statements have no ORDER BY, so sorting makes the comparison independent of
        // row order. Duplicates are kept.
        return sortedKeys(rows, "bookingNo");
    }
};

// Compares whole statements character by character, so spacing, line breaks and letter case in the
// expected text count as much as the joins.
TEST_F(TdmServerBookingQueryTest, CriteriaChooseTheDrivingTableAndJoinsAndFindTheirBookings)
{
    // The two spaces are deliberate: they remain where DISTINCT is left out.
    const QString plain = QStringLiteral("Select  B.bookingNo from ");
    const QString distinct = QStringLiteral("Select DISTINCT B.bookingNo from ");
    // Present in each expected statement as the last join. It ends in a space and the following
    // text begins with one, so two spaces precede Where.
    const QString travelType = QStringLiteral(
        "\r\nLeft Join TravelType T on T.TravelTypeNo=B.TravelType_LinkNo and T.Agency_LinkNo=B.Agency_LinkNo ");
    // Used by each case that is not driven by the invoice. As a left join it keeps bookings that
    // have no invoice.
    const QString invoiceOfBooking = QStringLiteral("\r\nLeft Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and I.Agency_LinkNo=B.Agency_LinkNo");
    struct Case
    {
        const char *name;
        const char *request;
        // The complete expected statement, put together from the shared fragments above.
        QString sql;
        // In ascending order, to match what bookingsOf returns.
        QList<qint64> bookings;
    };
    // The cases support each other: client 101 finds 11, 12 and 14, vendor 601 finds 11, 13 and
    // 14, and both together find the overlap, 11 and 14. For a client alone the left join could
    // give invoices without a booking, which the Is Not Null condition removes. In the res card
    // cases booking 991 passes the submitto filter with its 'A', so the agency condition in the
    // join is what keeps it out. DISTINCT appears where a join can repeat a booking, but not when
    // a single row is asked for.
    const Case cases[] = {
        {"a client alone: the invoice drives, its bookings left joined",
         R"({"includeCols":"bookingNo","clientNo":101})",
         plain + "Invoice I\r\nLeft Join Booking B On B.Invoice_LinkNo=I.InvoiceNo and B.Agency_LinkNo=I.Agency_LinkNo"
             + travelType
             + " Where I.Client_LinkNo=:clientNo AND B.BookingNo Is Not Null AND I.Agency_LinkNo=:Agency_LinkNo",
         {11, 12, 14}},
        {"a vendor alone: the booking drives", R"({"includeCols":"bookingNo","vendorNo":601})",
         plain + "Booking B" + invoiceOfBooking + travelType
             + " Where B.Vendor_LinkNo=:vendorNo AND B.Agency_LinkNo=:Agency_LinkNo",
         {11, 13, 14}},
        {"a client and a vendor: invoice and booking inner joined",
         R"({"includeCols":"bookingNo","clientNo":101,"vendorNo":601})",
         plain + "Invoice I\r\nJoin Booking B On B.Invoice_LinkNo=I.InvoiceNo" + travelType
             + " Where I.Client_LinkNo=:clientNo AND B.Vendor_LinkNo=:vendorNo AND I.Agency_LinkNo=:Agency_LinkNo AND "
               "B.Agency_LinkNo=:Agency_LinkNo",
         {11, 14}},
        {"a res card always drives from its reservations", R"({"includeCols":"bookingNo","resCardNo":301})",
         plain + "ResCardReservation RCR \r\nLeft Join Booking B On RCR.ReservationNo=B.Reservation_linkno and "
                    "B.Agency_LinkNo=RCR.Agency_LinkNo"
             + invoiceOfBooking + travelType
             + " Where RCR.ResCard_LinkNo=:resCardNo AND B.submitto_linkcode in ('A','S','C') AND "
               "RCR.Agency_LinkNo=:Agency_LinkNo",
         {11}},
        {"a payment drives from its details", R"({"includeCols":"bookingNo","paymentNo":91})",
         plain + "PayDtl PD\r\nLeft Join Booking B On B.BookingNo=PD.Booking_LinkNo and B.Agency_LinkNo=PD.Agency_LinkNo"
             + invoiceOfBooking + travelType
             + " Where PD.Payment_LinkNo=:paymentNo AND PD.Agency_LinkNo=:Agency_LinkNo",
         {13}},
        {"one booking by its key", R"({"includeCols":"bookingNo","recNo":12})",
         plain + "Booking B" + invoiceOfBooking + travelType
             + " Where B.BookingNo=:recNo AND B.Agency_LinkNo=:Agency_LinkNo",
         {12}},
        {"an agent asking for one row: inner agent join, no DISTINCT",
         R"({"includeCols":"bookingNo","agentNo":501,"RowCount":1})",
         plain + "Booking B" + invoiceOfBooking + "\r\nJOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO"
             + travelType + " Where KSWAB.Agent_LinkNo=:agentNo AND B.Agency_LinkNo=:Agency_LinkNo",
         {11}},
        {"an agent asking for fifty rows: DISTINCT", R"({"includeCols":"bookingNo","agentNo":502,"RowCount":50})",
         distinct + "Booking B" + invoiceOfBooking + "\r\nJOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO"
             + travelType + " Where KSWAB.Agent_LinkNo=:agentNo AND B.Agency_LinkNo=:Agency_LinkNo",
         {11, 13}},
        {"a city on a driving booking joins its city pairs", R"({"includeCols":"bookingNo","departCity":"YYZ"})",
         distinct + "Booking B" + invoiceOfBooking + "\r\nJoin CityPair CP on CP.Booking_LinkNo=B.BookingNo" + travelType
             + " Where CP.DepartCity = :departCity AND B.Agency_LinkNo=:Agency_LinkNo",
         {11}},
        {"a city on a left-joined booking joins by invoice, after the tables it refers to",
         R"({"includeCols":"bookingNo","resCardNo":301,"arriveCity":"LHR"})",
         distinct + "ResCardReservation RCR \r\nLeft Join Booking B On RCR.ReservationNo=B.Reservation_linkno and "
                    "B.Agency_LinkNo=RCR.Agency_LinkNo"
             + invoiceOfBooking + "\r\nJoin CityPair CP on CP.Invoice_LinkNo=I.InvoiceNo" + travelType
             + " Where RCR.ResCard_LinkNo=:resCardNo AND B.submitto_linkcode in ('A','S','C') AND "
               "CP.ArriveCity = :arriveCity AND RCR.Agency_LinkNo=:Agency_LinkNo AND B.BookingNo=CP.Booking_LinkNo",
         {11}},
        {"a flight number", R"({"includeCols":"bookingNo","flightNo":857})",
         plain + "Booking B" + invoiceOfBooking + travelType
             + " Where Exists (Select * from Segments Where FlightNo=:flightNo And Booking_LinkNo=B.BookingNo) AND "
               "B.Agency_LinkNo=:Agency_LinkNo",
         {11}},
    };
    for (const Case &c : cases) {
        // Adds the case name to a failure message, since all cases fail on the same source lines.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bookingsOf(c.request), c.bookings);
        // Must follow the call above, which records the statement. value(0) gives an empty string
        // if nothing was recorded, so the comparison fails without an out-of-range access.
        EXPECT_EQ(m_module.statements.value(0), c.sql);
    }
}

// Checks only which bookings are found, not the SQL text. The condition for no user-defined value
// finds 12, 13 and 14, exactly the bookings that the "proj" search leaves out. SMITH finds booking
// 11, whose passenger is stored as Smith/John, so the match ignores letter case.
TEST_F(TdmServerBookingQueryTest, StatusAndUserDefinedValueFiltersFindTheirBookings)
{
    const struct
    {
        const char *name;
        const char *request;
        QList<qint64> bookings;
    } cases[] = {
        {"one status restricts the invoice and the booking's client status",
         R"({"includeCols":"bookingNo","invoiceStatus":"O"})", {11}},
        {"a status list", R"({"includeCols":"bookingNo","invoiceStatus":"O,C"})", {11, 12, 13}},
        {"a user-defined value starting with", R"({"includeCols":"bookingNo","UDIDCond":5,"UDIDVal":"proj"})", {11}},
        {"a user-defined value of one field", R"({"includeCols":"bookingNo","UDIDCond":5,"UDIDVal":"proj","UDIDSel":6})",
         {}},
        {"no user-defined value", R"({"includeCols":"bookingNo","UDIDCond":3})", {12, 13, 14}},
        {"agency 2's booking never shows", R"({"includeCols":"bookingNo","passengerName":"SMITH","passengerNameCombo":5})",
         {11, 12, 14}},
    };
    // The struct has no name, so the loop variable has to be auto.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bookingsOf(c.request), c.bookings);
    }
}

TEST_F(TdmServerBookingQueryTest, BookingRowsCarryTheirAgentsVendorResCardAndPayment)
{
    // No includeCols here, unlike the other tests, so the columns read below come without being
    // asked for.
    setRequest(m_module, R"({"vendorNo":601})");
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    // Moves the cursor to booking 11, and the field reads below use the current row. ASSERT stops
    // the test if the booking is missing, as the reads would then describe another row.
    ASSERT_TRUE(rows.locate("bookingNo", {11}));
    // Values are compared as text, so the amount must read 100 and not 100.00, and the ticket
    // number must keep its leading zero.
    const struct
    {
        const char *column;
        QVariant value;
    } expected[] = {
        {"invoiceNo", qint64(1001)},
        {"name", "Alice Leisure"},
        {"agentName", "Agent Ann"},
        {"firstInsideAgent", "Agent Ann"},
        {"firstOutsideAgent", "Agent Otto"},
        {"vendorName", "Air Vendor"},
        {"totalFare", "100"},
        {"commAmt", "10"},
        {"passengerName", "Smith/John"},
        {"ticketConfirmNo", "0123456789"},
        {"resCardNo", qint64(301)},
        {"tripTitle", "Rome"},
        {"travelCategory_LinkNo", 1},
        {"bookingRecordLocator", "BKG1"},
        {"clientPayStatus_LinkCode", "O"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(rows.fieldByName(QString::fromLatin1(e.column)).asString(), e.value.toString());
    }
    // Booking 13 contrasts with 11: it has a vendor payment date, an empty ticket number and
    // another agent.
    ASSERT_TRUE(rows.locate("bookingNo", {13}));
    EXPECT_EQ(rows.fieldByName("vendorDatePaid").asDateTime(), QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
    EXPECT_EQ(rows.fieldByName("ticketConfirmNo").asString(), "");
    EXPECT_EQ(rows.fieldByName("agentName").asString(), "Agent Otto");
}

// Asking for a commission column brings in the agent table by a left join, whereas the agent
// criterion above uses an inner join that would drop bookings without an agent.
TEST_F(TdmServerBookingQueryTest, AgentCommissionColumnsLeftJoinTheAgentBookings)
{
    // The returned list is ignored; the call is made for the statement and rows it leaves in the
    // module.
    bookingsOf(R"({"includeCols":"bookingNo,ab_agentCommAmt","vendorNo":601})");
    // ASSERT guards the index access that follows, which needs at least one entry.
    ASSERT_EQ(m_module.statements.size(), 1);
    EXPECT_TRUE(m_module.statements[0].contains(
        QStringLiteral("\r\nLEFT JOIN AGENTBKG KSWAB ON KSWAB.BOOKING_LINKNO=B.BOOKINGNO")))
        << m_module.statements[0].toStdString();
    DataSet &rows = m_module.MainCDSQuery();
    // Booking 14 has no agent row and still shows; booking 11 shows once per agent row.
    QList<qint64> amounts;
    // The helper has already read through the rows, so the walk restarts at the first one.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName("bookingNo").asLargeInt() == 11)
            amounts << rows.fieldByName("ab_agentCommAmt").asCurrency().toCents();
    }
    // The order of booking 11's two agent rows is not fixed by the query.
    std::sort(amounts.begin(), amounts.end());
    // In cents: one agent row carries no commission and the other 1.50.
    EXPECT_EQ(amounts, (QList<qint64>{0, 150}));
    // Three bookings give four rows because 11 comes once for each of its two agents.
    EXPECT_EQ(sortedKeys(rows, "bookingNo"), (QList<qint64>{11, 11, 13, 14}));
}
