/*
 * Runs the select-invoice client module against a small two-agency database and checks its
 * look-ups of vouchers, refunds, res card invoices, commission bookings, receipts, sale agents and
 * PNR invoices. The fixture empties and refills the tables before each test, signs in as agency 1
 * and creates the module on that connection. Many look-ups leave their rows in one main query
 * dataset, which the tests then walk, so a result has to be read before the next look-up. Voucher
 * rows, sale agents and PNR booking agents have datasets of their own. Amounts are whole cents
 * throughout, and a rate of 1000 stands for 10 %.
 */
#include "features/accounting/client/tdmselectinvoiceclient.h"

#include "data/dataset/field.h"
#include "data/numberformat.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps the expected amounts readable as integers: cents(7500) is 75.00, with no floating-point
// literal involved.
Currency cents(qint64 value)
{
    return Currency::fromCents(value);
}

} // namespace

/**
 * Agency 1: client 101 with vouchers and a res card (500) whose reservations
 * 601 and 602 are invoiced on sale 900; agency 2 holds the same shapes under
 * other keys (client 201, res card 520, reservation 621, invoice 920, voucher
 * 7001) and must never show.
 */
class TdmSelectInvoiceClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that point at others go before the rows they point at, for example PAYDTL before
        // PAYMENT and BOOKING before INVOICE, the order a foreign key between them would require.
        // A table added here has to keep to that order.
        for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "BOOKING", "INVOICE", "RESCARDRESERVATION",
                                  "TRAVELTYPE", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const char *row : {
                 "101, 'C', 'Ann', 1", "102, 'V', 'Sky', 1", "103, 'A', 'Agent Ivy', 1", "104, 'A', 'Agent Oz', 1",
                 "201, 'C', 'Other', 2", "203, 'A', 'Other Agent', 2"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (")
                + QLatin1String(row) + u')');
        run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (1, 'Air', 1)");
        run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (2, 'Hotel', 1)");
        // Both reservations of res card 500 differ in ALLOWMULTICURRENCY, so the res card totals
        // can show that the flag comes from each booking's own reservation.
        for (const char *row : {"601, 500, 'N', 1", "602, 500, 'Y', 1", "621, 520, 'N', 2"})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, ALLOWMULTICURRENCY, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + u')');
        // Vouchers: two open ones of 101 (one in group G), a closed one, an empty one; and agency 2's.
        for (const char *row : {"801, '2026-01-05', 7001, 'V', 101, 'O', 5000, 'G', 0, 1",
                                "802, '2026-01-06', 7002, 'V', 101, 'O', 2500, null, 0, 1",
                                "803, '2026-01-07', 7003, 'V', 101, 'C', 9900, null, 0, 1",
                                "804, '2026-01-08', 7004, 'V', 101, 'O', 0, null, 0, 1",
                                "900, '2026-02-01', 700, 'S', 101, 'O', 0, null, 0, 1",
                                "901, '2026-03-01', 701, 'S', 101, 'O', 0, null, 0, 1",
                                "920, '2026-02-01', 700, 'S', 201, 'O', 0, null, 0, 2",
                                "921, '2026-01-05', 7001, 'V', 201, 'O', 4000, null, 0, 2"})
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, INVOICETYPE_LINKCODE, "
                               "CLIENT_LINKNO, PAYSTATUS_LINKCODE, PARTPAYAMT, INVOICEGROUP, BRANCH_LINKNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + u')');
        // Bookings: id, invoice, reservation, submit, client status, vendor status, total, tax1, gst, comm,
        // commission gst, conv currency, conv total, conv tax1, conv gst, travel type, passenger, ticket, cc no,
        // agency.
        for (const char *row : {
                 "911, 900, 601, 'C', 'O', 'O', 10000, 1000, 500, 800, 40, null, 0, 0, 0, 1, 'ANN', 'T1', 'X1', 1",
                 "912, 900, 601, 'A', 'V', 'O', 7000, 0, 0, 0, 0, null, 0, 0, 0, 1, 'ANN', 'T2', null, 1",
                 "913, 900, 602, 'S', 'O', 'O', 20000, 2000, 0, 1500, 75, 'USD', 15000, 1500, 0, 2, 'BO', 'T3', null, 1",
                 "914, 901, 602, 'C', 'O', 'C', 3000, 0, 0, 300, 0, 'USD', 2500, 0, 0, 2, 'CY', 'T4', null, 1",
                 "931, 920, 621, 'C', 'O', 'O', 10000, 0, 0, 0, 0, null, 0, 0, 0, 1, 'ANN', 'T1', 'X1', 2"}) {
            // TOTALFARE includes tax and client GST: 911's 10000 is a base of 8500 plus 1000 tax
            // and 500 GST. 912 is voided through its client status 'V', and 914 is the one booking
            // with vendor status 'C'. Reservation 602 is spread over two invoices, 913 on 900 and
            // 914 on 901. Changing an amount here shifts the sums expected in several tests.
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, "
                               "SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, TOTALFARE, "
                               "TAX1AMT, CLIENTGSTAMT, COMMAMT, GSTAMT, CONVCURRCODE, CONVTOTALFARE, CONVTAX1AMT, "
                               "CONVGSTAMT, TRAVELTYPE_LINKNO, PASSENGERNAME, STARTINGTICKETNO, VAVIREZEZCCNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + u')');
        }
        // This outside agent ('O') has a fixed amount: with RATE 0 the 100 cents stay the same
        // whatever the fare is.
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, AGENCY_LINKNO) values (41, 104, 'O', 900, 911, 100, 0, 1)");
        // This inside agent ('I') is paid by rate. The stored 200 is not what the sale agents test
        // expects back: there the amount is 10 % of the 5000 passed in, which is 500.
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, AGENCY_LINKNO) values (42, 103, 'I', 900, 911, 200, 1000, 1)");
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, AGENCY_LINKNO) values (43, 203, 'I', 920, 931, 200, 1000, 2)");
        // AMOUNT and EQUIVAMOUNT differ (5000 and 5100), so a receipt that swapped the two would
        // be noticed. VOUCHER_LINKNO holds the invoice key 801, through which the receipt reaches
        // the number 7001, the group and the issue date.
        run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, CKCCNO, PAYMETHOD_LINKNO, AMOUNT, EQUIVAMOUNT, "
            "CURRENCYCODE, REMARKS, VOUCHER_LINKNO, AGENCY_LINKNO) values (61, 101, '1234', 2, 5000, 5100, 'CAD', "
            "'paid', 801, 1)");
        run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, VOUCHER_LINKNO, AGENCY_LINKNO) "
            "values (62, 201, 4000, 921, 2)");
        // The agency of this connection is what limits the look-ups; the tests pass agency 2's
        // keys but never an agency number.
        connectClient(1);
        m_select = CreateClientDM<TdmSelectInvoiceClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created on the connected manager, so it is released before the connection
        // is closed.
        m_select.reset();
        disconnectClient();
    }

    // Collects one field of the main query dataset in row order, so a single comparison checks
    // content, count and sorting. It moves the cursor through all rows; a test that needs a
    // certain row must position the dataset again afterwards.
    QStringList column(const char *name)
    {
        DataSet &rows = m_select->GetMainQueryDataset();
        QStringList values;
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(QString::fromLatin1(name)).asString();
        return values;
    }

    std::unique_ptr<TdmSelectInvoiceClient> m_select;
};

// A lowered balance lives in the listed rows only: it can be read back, but reading the vouchers
// anew brings the stored amount again.
TEST_F(TdmSelectInvoiceClientTest, open_vouchers_are_listed_with_balances_lowered_only_locally)
{
    // 5000 of voucher 7001 plus 2500 of 7002. The closed 7003 with its 9900 is left out, and 7004
    // with a zero balance is not listed either.
    EXPECT_EQ(m_select->GetProfileVouchers(101), cents(7500));
    EXPECT_EQ(column("VOUCHERNO"), (QStringList{"7001", "7002"}));
    // Puts the cursor on 7002, so the update of 7001 has to find a row other than the current one
    // and then come back.
    m_select->GetMainQueryDataset().last();
    m_select->UpdateVoucherBalance(7001, cents(1200));
    // 5000 less the 1200 just taken off.
    EXPECT_EQ(m_select->GetVoucherBalance(7001), cents(3800));
    EXPECT_EQ(m_select->GetVoucherBalance(7003), cents(0)); // closed: not listed
    EXPECT_EQ(m_select->GetMainQueryDataset().fieldByName("VOUCHERNO").asLargeInt(), 7002); // row kept
    EXPECT_EQ(m_select->GetProfileVouchers(101), cents(7500)); // nothing was written
    EXPECT_EQ(m_select->GetProfileVouchers(201), cents(0));    // another agency's client
    EXPECT_EQ(m_select->GetProfileVouchers(999), cents(0));

    // Another look-up of the module leaves the listed vouchers, balances as lowered, alone.
    m_select->GetProfileVouchers(101);
    // The listing for client 999 had emptied the rows, so 101 was listed again first; the balance
    // can only be lowered on a listed voucher.
    m_select->UpdateVoucherBalance(7001, cents(1200));
    m_select->GetRescardInvoices(500);
    // The res card look-up refills the main query dataset, while the voucher rows stay in
    // dsVouchers.
    EXPECT_EQ(m_select->dsVouchers().recordCount(), 2);
    EXPECT_EQ(m_select->GetVoucherBalance(7001), cents(3800));
    // Translates the printed voucher number into the invoice key, 7002 to 802. A voucher that is
    // not listed gives 0, as the closed 7003 does below.
    EXPECT_EQ(m_select->GetVoucherInvoiceNo(7002), 802);
    EXPECT_EQ(m_select->GetVoucherInvoiceNo(7003), 0);
}

// Voucher number and group widen the selection together instead of narrowing it, and leaving out
// both takes every open voucher of the client.
TEST_F(TdmSelectInvoiceClientTest, voucher_balance_by_number_group_or_either)
{
    struct Case
    {
        qint64 voucherNo;
        const char *group;
        qint64 expected;
    };
    // Number 0 and an empty group mean "not given". With 7002 and "G" both given, the result is
    // 2500 for the number plus 5000 for the group, 7500; a combination by "and" would find
    // nothing, since 7002 has no group. 7003 is closed and so gives 0 even when named.
    const Case cases[] = {{0, "", 7500}, {7002, "", 2500}, {0, "G", 5000}, {7002, "G", 7500}, {7003, "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voucherNo);
        EXPECT_EQ(m_select->GetProfVoucherBalance(101, c.voucherNo, QString::fromLatin1(c.group)), cents(c.expected));
    }
    // Number 7001 exists in both agencies, so neither the number nor the client key may be enough
    // to reach agency 2's 4000.
    EXPECT_EQ(m_select->GetProfVoucherBalance(201, 7001, QString()), cents(0));
}

// The three texts are kept only where the counted bookings agree on them, and base, tax and client
// GST are reported apart.
TEST_F(TdmSelectInvoiceClientTest, refundable_amounts_add_up_the_bookings_that_are_not_voided)
{
    struct Case
    {
        const char *name;
        qint64 reservation;
        const char *ticket;
        const char *passenger;
        bool foreign;
        qint64 base, tax, gst, comm, commGst;
        const char *submitTo, *travelType, *showAsPaid;
    };
    // "mixed targets" adds 913 and 914: base (20000 - 2000) + 3000 = 21000, commission 1500 + 300
    // = 1800. "converted" takes the same two at (15000 - 1500) + 2500 = 16000, with the commission
    // itself at 0 as well. "by passenger" finds 'BO' through "bo", so upper and lower case do not
    // matter. Where nothing is found, the amounts are zero and the texts empty.
    const Case cases[] = {
        // 911 only: 912 is voided.
        {"one booking", 601, "", "", false, 8500, 1000, 500, 800, 40, "C", "Air", "Y"},
        // Two bookings submitted to S and C: the common texts are emptied.
        {"mixed targets", 602, "", "", false, 21000, 2000, 0, 1800, 75, "", "Hotel", ""},
        // Converted bookings count their converted amounts and no commission tax.
        {"converted", 602, "", "", true, 16000, 1500, 0, 0, 0, "", "Hotel", ""},
        {"by ticket", 602, "T4", "", false, 3000, 0, 0, 300, 0, "C", "Hotel", ""},
        {"by passenger", 602, "", "bo", false, 18000, 2000, 0, 1500, 75, "S", "Hotel", ""},
        {"nothing invoiced", 699, "", "", false, 0, 0, 0, 0, 0, "", "", ""},
        {"another agency", 621, "", "", false, 0, 0, 0, 0, 0, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRefundableAmounts a = m_select->GetRefundableAmounts(
            c.reservation, QString::fromLatin1(c.ticket), QString::fromLatin1(c.passenger), c.foreign);
        EXPECT_EQ(a.InvBase, cents(c.base));
        EXPECT_EQ(a.InvTax, cents(c.tax));
        // InvTax and the first tax are equal here because the fixture fills TAX1AMT and no other
        // tax column.
        EXPECT_EQ(a.InvTax1, cents(c.tax));
        EXPECT_EQ(a.InvGST, cents(c.gst));
        EXPECT_EQ(a.InvComm, cents(c.comm));
        EXPECT_EQ(a.CommGST, cents(c.commGst));
        EXPECT_EQ(a.RefundSubmitTo, QString::fromLatin1(c.submitTo));
        EXPECT_EQ(a.RefundTravelType, QString::fromLatin1(c.travelType));
        EXPECT_EQ(a.RefundShowAsPaid, QString::fromLatin1(c.showAsPaid));
        // The look-up hands back its result by value and leaves the main query dataset closed,
        // also when no booking was found.
        EXPECT_FALSE(m_select->GetMainQueryDataset().isActive());
    }
}

// One row per invoice of the res card with its agents and sums, then one row per booking for the
// totals. Both look-ups come back empty for agency 2's card.
TEST_F(TdmSelectInvoiceClientTest, rescard_invoices_and_invoiced_totals)
{
    m_select->GetRescardInvoices(500);
    // The later sale, 901 of March, comes before 900 of February, so last() below lands on 900.
    EXPECT_EQ(column("INVOICENO"), (QStringList{"901", "900"}));
    DataSet &rows = m_select->GetMainQueryDataset();
    rows.last();
    // Inside and outside agent come from two AGENTBKG rows of the same booking 911 but share this
    // one invoice row. The sums below must not count 911 twice because of it.
    EXPECT_EQ(rows.fieldByName("IANAME").asString(), QStringLiteral("Agent Ivy"));
    EXPECT_EQ(rows.fieldByName("OANO").asLargeInt(), 104);
    // 10000 + 7000 + 20000: this sum still counts the voided 912.
    EXPECT_EQ(rows.fieldByName("TOTALAMT").asLargeInt(), 37000);
    // 10000 + 20000, without the voided 912. The two totals differ by just that booking's 7000.
    EXPECT_EQ(rows.fieldByName("TOTAINVLAMT").asLargeInt(), 30000);
    // 800 of booking 911 plus 1500 of 913.
    EXPECT_EQ(rows.fieldByName("TOTALCOMM").asLargeInt(), 2300);
    EXPECT_EQ(rows.fieldByName("INVOICETYPE").asString(), QStringLiteral("Sale"));
    m_select->GetRescardInvoices(520);
    EXPECT_TRUE(m_select->GetMainQueryDataset().isEmpty());

    m_select->GetRescardInvTotal(500);
    // Bookings 911, 913 and 914; the voided 912 with 7000 is missing.
    EXPECT_EQ(column("TOTALFARE"), (QStringList{"10000", "20000", "3000"}));
    EXPECT_EQ(column("ALLOWMULTICURRENCY"), (QStringList{"N", "Y", "Y"}));
    m_select->GetRescardInvTotal(520);
    EXPECT_TRUE(m_select->GetMainQueryDataset().isEmpty());
}

// A booking is reported only if it is the reservation's single candidate and its total equals the
// one passed in; otherwise both keys come back as 0.
TEST_F(TdmSelectInvoiceClientTest, commission_track_booking_of_a_reservation)
{
    struct Case
    {
        const char *name;
        qint64 reservation, total, invoice, booking;
        bool vendorPaid, multiple;
    };
    // In "vendor paid", reservation 602 also has booking 913, but that one is submitted to 'S' and
    // does not make the result multiple. 914 is found, and its vendor status 'C' sets the paid
    // flag.
    const Case cases[] = {
        {"total matches", 601, 10000, 900, 911, false, false},
        {"total differs", 601, 9999, 0, 0, false, false},
        {"vendor paid", 602, 3000, 901, 914, true, false},
        {"another agency", 621, 10000, 0, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that no case expects for the keys make sure the call writes them even when
        // nothing matches.
        qint64 invoice = -1, booking = -1;
        bool vendorPaid = true, multiple = true;
        m_select->GetVaviRezezInvoice(c.reservation, c.total, invoice, booking, vendorPaid, multiple);
        EXPECT_EQ(invoice, c.invoice);
        EXPECT_EQ(booking, c.booking);
        EXPECT_EQ(vendorPaid, c.vendorPaid);
        EXPECT_EQ(multiple, c.multiple);
    }
    // Gives 601 a second booking submitted to 'C' beside 911.
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, TOTALFARE, "
        "AGENCY_LINKNO) values (915, 901, 601, 'C', 50, 1)");
    qint64 invoice = -1, booking = -1;
    bool vendorPaid = true, multiple = false;
    m_select->GetVaviRezezInvoice(601, 50, invoice, booking, vendorPaid, multiple);
    // Only the new booking has a total of 50, yet it is not returned: the candidates are counted
    // regardless of their totals, so two of them already make the answer ambiguous.
    EXPECT_EQ(booking, 0);
    EXPECT_TRUE(multiple);
}

TEST_F(TdmSelectInvoiceClientTest, reservation_invoice_total_and_receipt)
{
    // 20000 + 3000 in the sale currency. With the flag set, the converted totals 15000 + 2500 =
    // 17500 are added up instead.
    EXPECT_EQ(m_select->GetResvtnInvoiceTotal(602, false), cents(23000));
    EXPECT_EQ(m_select->GetResvtnInvoiceTotal(602, true), cents(17500));
    // Only 911 counts; the 7000 of the voided 912 stay out.
    EXPECT_EQ(m_select->GetResvtnInvoiceTotal(601, false), cents(10000));
    EXPECT_EQ(m_select->GetResvtnInvoiceTotal(621, false), cents(0));

    // The results come back through reference arguments. The branch starts at -1 so that the 0
    // stored in the fixture can be told from a value never written.
    qint64 number = 0, equiv = 0, amount = 0, branch = -1;
    QString group, payType, payNo, invoiceRemarks, payRemarks, currency;
    QDateTime issued;
    m_select->GetReceipt(61, number, group, payType, payNo, invoiceRemarks, payRemarks, currency, issued, equiv,
                         amount, branch);
    EXPECT_EQ(number, 7001);
    EXPECT_EQ(group, QStringLiteral("G"));
    // The payment type is the PAYMETHOD_LINKNO key as text, not a name.
    EXPECT_EQ(payType, QStringLiteral("2"));
    EXPECT_EQ(payNo, QStringLiteral("1234"));
    EXPECT_EQ(payRemarks, QStringLiteral("paid"));
    EXPECT_EQ(currency, QStringLiteral("CAD"));
    EXPECT_EQ(amount, 5000);
    EXPECT_EQ(equiv, 5100);
    EXPECT_EQ(issued.date(), QDate(2026, 1, 5));
    EXPECT_EQ(branch, 0);

    // When the receipt is not found for this agency, the voucher number argument keeps what the
    // caller put there, so a caller must set it beforehand.
    qint64 untouched = 42;
    m_select->GetReceipt(62, untouched, group, payType, payNo, invoiceRemarks, payRemarks, currency, issued, equiv,
                         amount, branch);
    EXPECT_EQ(untouched, 42); // agency 2's receipt
}

// Follows the temporary agent rows from creation through a copied sale, a new base amount, and a
// change, a removal and an addition of single rows.
TEST_F(TdmSelectInvoiceClientTest, sale_agents_are_copied_once_and_the_agent_rows_follow_the_grid)
{
    // Builds the temporary agent dataset with its labels and visibility; it has to exist before
    // agents are copied into it.
    m_select->CreateInvoiceAgentDataset();
    DataSet &agents = m_select->cdsTAgents();
    EXPECT_FALSE(agents.fieldByName("AGENT_LINKNO").isVisible());
    EXPECT_EQ(agents.fieldByName("AGENTNAME").displayLabel(), QStringLiteral("Name"));
    // Booking 911 of reservation 601 carries an outside agent by amount and an inside one at 10 %.
    for (int run = 0; run < 2; ++run)
        m_select->GetSaleInvoiceAgentInfo(601, 3, 5000, QString(), QString(), false, agents);
    // Writes each row as number, booking key, name, status, rate, amount in cents and the
    // AGENTCLIENTDEF mark. After the loop the cursor rests on the last row, which the RATE check
    // below relies on.
    auto shown = [&agents] {
        QStringList rows;
        for (agents.first(); !agents.eof(); agents.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(agents.fieldByName("TAGENTSNO").asString(), agents.fieldByName("AGENTBKGNO").asString(),
                             agents.fieldByName("AGENTNAME").asString(),
                             agents.fieldByName("AGENTSTATUS_LINKCODE").asString(),
                             agents.fieldByName("RATE").asString(),
                             QString::number(agents.fieldByName("AMOUNT").asAmount().toCents()),
                             agents.fieldByName("AGENTCLIENTDEF").asString());
        return rows;
    };
    // Copying twice still leaves two rows. They carry the booking key 3 from the call, not 911,
    // and Ivy's amount is 10 % of 5000 = 500.
    EXPECT_EQ(shown(), (QStringList{"1 3 Agent Oz O 0 100 X", "2 3 Agent Ivy I 1000 500 X"}));
    EXPECT_EQ(agents.fieldByName("RATE").displayText(), FormatCents(1000));
    EXPECT_FALSE(m_select->GetMainQueryDataset().isActive());

    // Recalculates the rows of booking 3 that have a rate: Ivy goes to 10 % of 8000 = 800, while
    // Oz with rate 0 keeps 100. The removal below names the 800, so this step must come first.
    m_select->UpdateInvoiceAgentAmount(3, cents(8000));
    // The last four arguments describe the row as it stands now (agent, status, rate, amount), the
    // ones before them its new content. The new amount 40 is taken as given and not worked out
    // from the rate 500.
    m_select->UpdateInvoiceAgentDataset(3, 104, "I", "Agent Oz", 500, cents(40), "104", "O", FormatCents(0),
                                        FormatCents(100));
    // A new agent of 0 removes the row described by the last four arguments.
    m_select->UpdateInvoiceAgentDataset(3, 0, "", "", 0, cents(0), "103", "I", FormatCents(1000), FormatCents(800));
    // An old agent of "0" adds a row instead of changing one.
    m_select->UpdateInvoiceAgentDataset(4, 103, "O", "Agent Ivy", 0, cents(25), "0", "", "", "");
    m_select->UpdateInvoiceAgentDataset(4, 103, "O", "Agent Ivy", 0, cents(25), "77", "O", FormatCents(0),
                                        FormatCents(1)); // no such agent: nothing changes
    // The added row gets number 3 although row 2 is gone, and its AGENTCLIENTDEF stays empty,
    // unlike on the rows copied from the sale.
    EXPECT_EQ(shown(), (QStringList{"1 3 Agent Oz I 500 40 X", "3 4 Agent Ivy O 0 25 "}));
}

// Each base is chosen so that 10 % of it falls exactly between two cents, where the rounding rule
// shows.
TEST_F(TdmSelectInvoiceClientTest, agent_amounts_from_rates_round_halves_to_the_even_cent)
{
    m_select->CreateInvoiceAgentDataset();
    DataSet &agents = m_select->cdsTAgents();
    // 10 % of 10.05 is 100.5 cents.
    m_select->GetSaleInvoiceAgentInfo(601, 3, 1005, QString(), QString(), false, agents);
    // Finds the agent by rate, because the outside agent's row with its fixed amount lies in the
    // same dataset.
    auto amountAtRate = [&agents](qint64 rate) {
        for (agents.first(); !agents.eof(); agents.next())
            if (agents.fieldByName("RATE").asLargeInt() == rate)
                return agents.fieldByName("AMOUNT").asAmount().toCents();
        // The lambda's return type is deduced, so both returns must have the same type; a plain -1
        // would not compile.
        return qint64(-1);
    };
    // 100.5 goes down to the even 100; rounding halves up would give 101.
    EXPECT_EQ(amountAtRate(1000), 100);
    // 10 % of 10.15 is 101.5 cents, 10 % of 10.25 is 102.5 cents.
    const struct { qint64 base; qint64 expected; } cases[] = {{1015, 102}, {1025, 102}, {-1025, -102}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        // Each pass calculates from the new base and the rate, so the amounts of earlier passes do
        // not add up. -1025 gives -102.5, which goes to -102, the same distance from zero as its
        // positive counterpart.
        m_select->UpdateInvoiceAgentAmount(3, cents(c.base));
        EXPECT_EQ(amountAtRate(1000), c.expected);
    }
}

TEST_F(TdmSelectInvoiceClientTest, pnr_invoice_lists_the_bookings_with_vendor_travel_type_and_reservation)
{
    // The fixture leaves VENDOR_LINKNO unset; profile 102 supplies the name "Sky" that the rows
    // show.
    run("update BOOKING set VENDOR_LINKNO = 102 where BOOKINGNO in (911, 913, 931)");
    m_select->GetPNRInvoice(900);
    // The voided 912 is also on invoice 900 but is not listed.
    EXPECT_EQ(column("BOOKINGNO"), (QStringList{"911", "913"}));
    EXPECT_EQ(column("TRAVELTYPE"), (QStringList{"Air", "Hotel"}));
    EXPECT_EQ(column("NAME"), (QStringList{"Sky", "Sky"}));
    // The client GST is kept apart from the four taxes: out of the base, into the tax (911 carries 5.00).
    EXPECT_EQ(column("CALCBASEFARE"), (QStringList{"8500", "18000"}));
    // Base and tax together give the full fare again: 8500 + 1500 = 10000 and 18000 + 2000 =
    // 20000.
    EXPECT_EQ(column("CALCTOTALTAXAMT"), (QStringList{"1500", "2000"}));
    m_select->GetPNRInvoice(920);
    EXPECT_TRUE(m_select->GetMainQueryDataset().isEmpty());
}

// The agent dataset is a detail of the invoice rows: moving to another booking changes which
// agents it holds.
TEST_F(TdmSelectInvoiceClientTest, pnr_invoice_rows_carry_their_bookings_agents)
{
    run("update BOOKING set VENDOR_LINKNO = 102 where BOOKINGNO in (911, 913, 931)");
    run("update PROFILE set FIRSTNAME = 'Ivy', LASTNAME = 'Stone' where PROFILENO = 103");
    run("update PROFILE set FIRSTNAME = 'Oz', LASTNAME = 'Reed' where PROFILENO = 104");
    // Agency 2's agent row naming agency 1's booking never joins it.
    run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
        "AMOUNT, RATE, AGENCY_LINKNO) values (44, 203, 'I', 900, 913, 200, 1000, 2)");
    m_select->GetPNRInvoice(900);
    DataSet &rows = m_select->GetMainQueryDataset();
    // Taken once before the loop; the same dataset object is refilled as the booking row moves.
    DataSet &agents = m_select->dsPNRBookAgent();
    QStringList shown;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList line{rows.fieldByName(QStringLiteral("BOOKINGNO")).asString() + u':'};
        // Walks the agents of the current booking only. For 913 the loop body never runs, which
        // leaves the bare "913:" in the result.
        for (agents.first(); !agents.eof(); agents.next()) {
            QStringList values;
            for (const char *name : {"AGENTBKGNO", "AGENTSTATUS_LINKCODE", "FIRSTNAME", "LASTNAME", "RATE"})
                values << agents.fieldByName(QString::fromLatin1(name)).asString();
            line << values.join(u' ');
        }
        shown << line.join(u' ');
    }
    EXPECT_EQ(shown, (QStringList{"911: 41 O Oz Reed 0 42 I Ivy Stone 1000", "913:"}));
}
