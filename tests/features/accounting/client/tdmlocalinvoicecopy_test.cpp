/*
 * Exercises TDMLocalInvoice's CopyInvoice against a real database, checking what a copy takes
 * over, what it turns round and what it drops. SetUp enriches the source rows by SQL; a test then
 * calls NewInvoice to open the target and CopyInvoice to fill it from the source. Results are read
 * from the module's client datasets through bookings() and agents(), which move the cursors those
 * datasets share with the test. The refund test goes on to commit and compares the stored rows.
 */
#include "data/currency.h"

#include "invoiceclientfixture.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

/**
 * Source invoice 900 of the fixture, made richer: ARC booking 901 (commission
 * 50.00, fare 200.00, paid by card) with an agent at 10.00 %, an agent without
 * a rate, a segment and a tax; supplier booking 902; commission-tracking
 * booking 903.
 */
class TDMLocalInvoiceCopyTest : public InvoiceClientFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the updates below change bookings 901 and 902, and an
        // update that finds no row would pass unnoticed here.
        InvoiceClientFixture::SetUp();
        // An end-of-period date left behind would turn copied bookings into commission tracking,
        // so each test starts with no closed period.
        run("delete from VELOR_GLOBAL");
        run("update BOOKING set COMMAMT = 5000, TOTALFARE = 20000, CLIENTPAIDBYCC = 'Y', ORIGTICKETNO = '3999', "
            "ITINERARY = 'OSL/LIS', TICKETTYPE_LINKNO = 1 where BOOKINGNO = 901");
        run("update BOOKING set COMMAMT = 1000, TOTALFARE = 8000 where BOOKINGNO = 902");
        // No TOTALFARE is given, so this booking's fare shows as 0 in the expected rows.
        run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, COMMAMT, "
            "CLIENTPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) values (903, 900, 102, 'C', 300, 'N', 8, 1)");
        // The stored amount 123 is deliberately not 10.00 % of the commission 5000. A copy showing
        // 500 in size was therefore recomputed from the rate and not carried over. DATEPAID is set
        // so that a copy keeping it would show " paid".
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, DATEPAID, AGENCY_LINKNO) values (911, 103, 'I', 900, 901, 123, 1000, '2026-02-02', 1)");
        // With rate 0 there is nothing to recompute from, so this row shows what a copy does with
        // a bare amount.
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, AGENCY_LINKNO) values (912, 103, 'O', 900, 901, 400, 0, 1)");
        run("insert into SEGMENTS (SEGMENTNO, INVOICE_LINKNO, BOOKING_LINKNO, INDEXNO, DEPARTCITY, ARRIVECITY, "
            "AGENCY_LINKNO) values (921, 900, 901, 1, 'OSL', 'LIS', 1)");
        run("insert into TAXDETAIL (RECNO, BOOKING_LINKNO, CODE, AMOUNT, AGENCY_LINKNO) values (931, 901, 'US', 700, 1)");
    }

    void TearDown() override
    {
        // These are the tables that tests here fill themselves; a row left in either would change
        // how a later test's copies are dated or numbered.
        for (const char *table : {"VELOR_GLOBAL", "VELOR_SETTINGS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        InvoiceClientFixture::TearDown();
    }

    /// "<IndexNo> <SubmitTo> <client status> <fare> <commission> <ticket>/<original ticket> <segments>" per booking.
    QStringList bookings()
    {
        // Walking the bookings also repositions the segments, so recordCount() below counts those
        // of the current booking. The loop ends at eof, so a test must locate a booking before it
        // reads fields or calls agents().
        QStringList rows;
        DataSet &b = m_invoice->BookingCDS();
        for (b.first(); !b.eof(); b.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6/%7 %8")
                        .arg(b.fieldByName("IndexNo").asString(), b.fieldByName("SubmitTo_LinkCode").asString(),
                             b.fieldByName("ClientPayStatus_LinkCode").asString())
                        .arg(b.fieldByName("TotalFare").asAmount().toCents())
                        .arg(b.fieldByName("CommAmt").asAmount().toCents())
                        .arg(b.fieldByName("StartingTicketNo").asString(), b.fieldByName("OrigTicketNo").asString())
                        .arg(m_invoice->SegmentCDS().recordCount());
        return rows;
    }

    /// "<rate>:<amount>" of the current booking's agents.
    QStringList agents()
    {
        // The rows belong to whichever booking is current, so the result depends on the locate
        // done before the call.
        QStringList rows;
        DataSet &a = m_invoice->AgentBkgCDS();
        for (a.first(); !a.eof(); a.next())
            rows << QStringLiteral("%1:%2%3")
                        .arg(a.fieldByName("Rate").asLargeInt())
                        .arg(a.fieldByName("Amount").asAmount().toCents())
                        .arg(a.fieldByName("DatePaid").isNull() ? "" : " paid");
        return rows;
    }
};

TEST_F(TDMLocalInvoiceCopyTest, ARefundTurnsAmountsRoundAndRecomputesAgentsFromTheirRate)
{
    m_invoice->NewInvoice("R", false);
    bool paidByCard = false;
    // -1 as the booking key copies the whole invoice; a real key limits the copy to that booking.
    m_invoice->CopyInvoice(SavedInvoice, -1, "R", paidByCard);
    EXPECT_TRUE(paidByCard);
    EXPECT_EQ(invoiceText("InvoiceType_LinkCode"), "R");
    EXPECT_EQ(invoiceText("InvoiceNumber"), "0") << "setting 2 is not set";
    EXPECT_EQ(invoiceText("Client_LinkNo"), "101");
    // Fare and commission change sign, 20000 to -20000 and 5000 to -5000. The ticket number stays
    // in its own place, the old original ticket 3999 is dropped, and the ARC booking keeps its
    // segment.
    EXPECT_EQ(bookings().join(u'|'), "3 A O -20000 -5000 4000000001/ 1|7 S O -8000 -1000 / 0|8 C N 0 -300 / 0");
    DataSet &b = m_invoice->BookingCDS();
    ASSERT_TRUE(b.locate("IndexNo", {3}));
    EXPECT_EQ(b.fieldByName("ClientPaidByCC").asString(), "N");
    // Copied rows carry negative temporary keys until the commit gives them real ones.
    EXPECT_LT(b.fieldByName("BookingNo").asLargeInt(), 0);
    // 10.00 % of the commission -5000 is -500, whatever the source stored. The agent without a
    // rate has its 400 turned to -400. Neither row is marked paid.
    EXPECT_EQ(agents().join(u','), "1000:-500,0:-400");
    ASSERT_EQ(m_invoice->TaxDetailCDS().recordCount(), 1);
    EXPECT_EQ(m_invoice->TaxDetailCDS().fieldByName("Amount").asAmount().toCents(), -700);

    // The copy left the number at 0, so one is entered before the invoice is saved.
    m_invoice->GetMainQueryDataset().edit();
    m_invoice->GetMainQueryDataset().fieldByName("InvoiceNumber").setAsLargeInt(800);
    m_invoice->PrepareAllCDSs();
    m_invoice->CommitTransaction();
    const qint64 saved = value("select INVOICENO from INVOICE where INVOICETYPE_LINKCODE = 'R'").toLongLong();
    ASSERT_GT(saved, 0);
    EXPECT_NE(saved, SavedInvoice);
    // Excluding the source keys shows that all three bookings were inserted under new keys, not
    // moved from the source invoice.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BOOKING where INVOICE_LINKNO = %1 and BOOKINGNO not in (901, "
                                   "902, 903)")
                        .arg(saved))
                  .toLongLong(),
              3);
    // The two copied agents add up to -500 + -400 = -900; the source's agent rows are excluded by
    // key.
    EXPECT_EQ(value(QStringLiteral("select sum(AMOUNT) from AGENTBKG where INVOICE_LINKNO = %1 and AGENTBKGNO not in "
                                   "(911, 912)")
                        .arg(saved))
                  .toLongLong(),
              -900);
    EXPECT_EQ(value("select count(*) from SEGMENTS").toLongLong(), 2) << "the source keeps its own";
}

TEST_F(TDMLocalInvoiceCopyTest, AMemoCopiesArcAndSupplierBookingsWithoutSegmentsKeepingOnlyCommission)
{
    m_invoice->NewInvoice("A", false);
    // Starting from true proves that CopyInvoice writes the flag for a memo as well, instead of
    // leaving the caller's value.
    bool paidByCard = true;
    m_invoice->CopyInvoice(SavedInvoice, -1, "A", paidByCard);
    EXPECT_FALSE(paidByCard) << "only refunds ask";
    // Commission-tracking booking 903 is left out. The fare becomes 0, only the commission is
    // reversed, and the copied ticket number moves into the original ticket, replacing 3999.
    EXPECT_EQ(bookings().join(u'|'), "3 A N 0 -5000 /4000000001 0|7 S N 0 -1000 / 0");
    DataSet &b = m_invoice->BookingCDS();
    ASSERT_TRUE(b.locate("IndexNo", {3}));
    // The source had ticket type 1, so the memo sets its own type and does not copy it.
    EXPECT_EQ(b.fieldByName("TicketType_LinkNo").asLargeInt(), 5);
    EXPECT_TRUE(b.fieldByName("Itinerary").isNull());
    // As in a refund, the rate gives -500, but the amount of the agent without a rate becomes 0
    // here, not -400.
    EXPECT_EQ(agents().join(u','), "1000:-500,0:0");
}

TEST_F(TDMLocalInvoiceCopyTest, APlainCopyDatedInAClosedPeriodOnlyTracksCommission)
{
    // The closing date itself counts as closed. Closed through today, bookings 901 and 902 change
    // to submit-to C and client status N while fares and commissions keep their sign; closed
    // through yesterday, they stay A and S with status O, just as with no closed period.
    const struct
    {
        const char *name;
        const char *closedUntil; ///< nullptr: no period closed
        const char *expected;
    } cases[] = {
        {"closed on the issue date", "today", "3 C N 20000 5000 /3999 1|7 C N 8000 1000 / 0|8 C N 0 300 / 0"},
        {"closed before it", "yesterday", "3 A O 20000 5000 /3999 1|7 S O 8000 1000 / 0|8 C N 0 300 / 0"},
        {"never closed", nullptr, "3 A O 20000 5000 /3999 1|7 S O 8000 1000 / 0|8 C N 0 300 / 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from VELOR_GLOBAL");
        // "today" adds 0 days and any other word -1, so the cases hold whatever day the test runs.
        if (c.closedUntil)
            run(QStringLiteral("insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values ('%1', 1)")
                    .arg(QDate::currentDate().addDays(qstrcmp(c.closedUntil, "today") == 0 ? 0 : -1).toString(Qt::ISODate)));
        // Each case gets a module created after its closing date is stored. The swap puts it where
        // bookings() and invoiceText() look, and the previous module is destroyed at the end of
        // the iteration.
        auto invoice = CreateClientDM<TDMLocalInvoice>(m_manager.get(), m_confirm);
        std::swap(invoice, m_invoice);
        m_invoice->NewInvoice("S", false);
        bool paidByCard = true;
        // An empty type asks for a plain copy, which keeps amounts as they are and the type of the
        // source.
        m_invoice->CopyInvoice(SavedInvoice, -1, "", paidByCard);
        EXPECT_FALSE(paidByCard);
        EXPECT_EQ(invoiceText("InvoiceType_LinkCode"), "S") << "the source's type";
        EXPECT_EQ(bookings().join(u'|'), QLatin1String(c.expected));
    }
}

TEST_F(TDMLocalInvoiceCopyTest, OneBookingIsCopiedByItsKeyAndTheNumberFollowsSettingTwo)
{
    // With this setting the copy takes number 700 from the source; without it the refund test gets
    // 0.
    run("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, APPTYPE_LINKNO, AGENCY_LINKNO) values "
        "(2, 'KEEPNUMBER', 'Y', 1, 1)");
    m_invoice->NewInvoice("R", false);
    bool paidByCard = true;
    // Booking 902 is not the one paid by card, 901 is, yet the flag comes back true because it
    // covers the source invoice as a whole.
    m_invoice->CopyInvoice(SavedInvoice, 902, "R", paidByCard);
    EXPECT_TRUE(paidByCard) << "asked of the whole source invoice";
    EXPECT_EQ(invoiceText("InvoiceNumber"), "700");
    EXPECT_EQ(bookings().join(u'|'), "7 S O -8000 -1000 / 0");

    // A key that matches no booking of the source raises an error; it does not quietly give an
    // invoice without bookings.
    m_invoice->NewInvoice("R", false);
    EXPECT_EQ(failureOf<Exception>([&] { m_invoice->CopyInvoice(SavedInvoice, 12345, "R", paidByCard); }),
              "Booking Not Found");
}
