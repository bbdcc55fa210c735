/*
 * Builds invoices through the module's insert methods instead of editing datasets, saves them and
 * checks what the database holds. Each test starts with buildInvoice, adds what it needs to that
 * invoice, and finishes with save. Until the save, rows refer to each other by temporary negative
 * keys, which the commit has to replace consistently in every table. The tests therefore find the
 * stored invoice by its number 701 and look up its rows from there.
 */
#include "data/currency.h"

#include "invoiceclientfixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

class TDMLocalInvoiceBuilderTest : public InvoiceClientFixture
{
protected:
    /// A new sale invoice of branch 5 numbered by the server, with one supplier booking.
    qint64 buildInvoice(InvoiceBuilder::BookingRow &booking)
    {
        // The row is passed both ways: InsertInvoice writes the temporary key into invoiceRecNo
        // and replaces the invoice number -1 with the next one for the type and branch.
        InvoiceBuilder::InvoiceRow invoice;
        invoice.invoiceRecNo = 0;
        invoice.clientNo = Client;
        invoice.issueDate = QDateTime(QDate(2026, 5, 4), QTime());
        invoice.branchNo = Branch;
        invoice.payStatus = QStringLiteral("O");
        invoice.invoiceType = QStringLiteral("S");
        invoice.invoiceNo = -1;
        m_invoice->InsertInvoice(invoice);
        EXPECT_LT(invoice.invoiceRecNo, 0) << "a temporary key until saved";
        EXPECT_EQ(invoice.invoiceNo, 701) << "700 is used";
        // Only the fields set here are overwritten, so values the caller put into booking
        // beforehand, such as rates, are kept. InsertBookingFull writes the new temporary key
        // back, and the caller uses it to link segments, agents or payments.
        booking.bookingNo = -1;
        booking.invoiceNo = invoice.invoiceRecNo;
        booking.vendorNo = Vendor;
        booking.indexNo = 1;
        booking.submitTo = QStringLiteral("S");
        booking.startTicketNo = QStringLiteral("4000000555");
        booking.clientPayStatus = booking.vendorPayStatus = QStringLiteral("O");
        booking.intlInd = QStringLiteral("D");
        booking.totalFare = 15000;
        m_invoice->InsertBookingFull(booking);
        EXPECT_LT(booking.bookingNo, -1);
        // This key is good for linking rows only until save; afterwards the invoice has another
        // one.
        return invoice.invoiceRecNo;
    }

    // Prepares and commits, then returns the real key of the invoice. It is looked up by number
    // 701, because the keys known to the test are temporary, and callers assert that it is above 0
    // before using it.
    qint64 save()
    {
        m_invoice->PrepareAllCDSs();
        m_invoice->CommitTransaction();
        return value("select INVOICENO from INVOICE where INVOICENUMBER = 701 and AGENCY_LINKNO = 1").toLongLong();
    }

    // Reads one value as text. Surrounding blanks are cut, so that padded column text compares
    // equal to the short expected strings.
    static QString column(const char *table, const char *column, const char *where)
    {
        return value(QStringLiteral("select %1 from %2 where %3").arg(QLatin1String(column), QLatin1String(table),
                                                                      QLatin1String(where)))
            .toString()
            .trimmed();
    }
};

TEST_F(TDMLocalInvoiceBuilderTest, RowsBuiltInCodeSaveAndReloadAsBuilt)
{
    // A few optional amounts are set and others left out, so the table below can tell stored
    // values from defaults: CONVTAX3AMT must be 333 while the untouched CONVTAX2AMT must be 0.
    InvoiceBuilder::BookingRow booking;
    booking.convTax3Amt = 333;
    booking.convRate = 12345;
    booking.clientGSTRate = 700;
    const qint64 invoiceKey = buildInvoice(booking);
    // Two inputs are changed on the way in: the blank connection is stored as "O", and flight
    // number "12345" is cut to its first four characters, "1234". The second segment has values
    // that must pass unchanged, "X" and "88".
    m_invoice->InsertSegment(1, invoiceKey, booking.bookingNo, "SK", "LIS", {}, " ", "OSL", {}, "Y", "12345", 5000,
                             "Y", "", 900, "Oslo", "Lisbon", "ABC123");
    m_invoice->InsertSegment(2, invoiceKey, booking.bookingNo, "SK", "OSL", {}, "X", "LIS", {}, "Y", "88", 5001, "Y",
                             "", 900, "Lisbon", "Oslo", "ABC123");
    InvoiceBuilder::AgentRow agent;
    agent.agentNo = 103;
    agent.amount = 250;
    agent.rate = 500;
    agent.agentStatus = QStringLiteral("I");
    m_invoice->InsertAgentBkg(invoiceKey, booking.bookingNo, agent);
    m_invoice->InsertUDID(invoiceKey, booking.bookingNo, 4, "PROJECT X");
    // The second booking goes through the shorter insert method, which takes no domestic or
    // international mark; "D" is expected as its default.
    qint64 basicNo = -1;
    m_invoice->InsertBookingBasic(basicNo, 2, invoiceKey, Vendor, 20000, 100, 0, 2000, 1000, 0, 1, "4000000556",
                                  "CONF", "A", "O", "O");
    const qint64 saved = save();
    ASSERT_GT(saved, 0);

    // The first booking was built with ticket 4000000555 but is submitted to "S", so its ticket
    // column must be empty. The second is submitted to "A" and keeps 4000000556.
    const struct
    {
        const char *table;
        const char *column;
        const char *where;
        const char *expected;
    } stored[] = {
        {"BOOKING", "STARTINGTICKETNO", "INDEXNO = 1", ""},
        {"BOOKING", "TICKETTYPE_LINKNO", "INDEXNO = 1", "1"},
        {"BOOKING", "CONVTAX3AMT", "INDEXNO = 1", "333"},
        {"BOOKING", "CONVTAX2AMT", "INDEXNO = 1", "0"},
        {"BOOKING", "CONVRATE", "INDEXNO = 1", "12345"},
        {"BOOKING", "CLIENTGSTRATE", "INDEXNO = 1", "700"},
        {"BOOKING", "STARTINGTICKETNO", "INDEXNO = 2", "4000000556"},
        {"BOOKING", "COMMRATE", "INDEXNO = 2", "1000"},
        {"BOOKING", "INTER_LINKCODE", "INDEXNO = 2", "D"},
        {"SEGMENTS", "CONNECTION", "INDEXNO = 1", "O"},
        {"SEGMENTS", "FLIGHTNO", "INDEXNO = 1", "1234"},
        {"SEGMENTS", "CONNECTION", "INDEXNO = 2", "X"},
        {"SEGMENTS", "FARE", "INDEXNO = 2", "5001"},
        {"AGENTBKG", "AMOUNT", "AGENT_LINKNO = 103", "250"},
        {"UDIDS", "UDID", "UDIDNO = 4", "PROJECT X"},
    };
    for (const auto &s : stored) {
        SCOPED_TRACE(QStringLiteral("%1.%2 %3").arg(s.table, s.column, s.where).toStdString());
        // Limits the condition to bookings of the saved invoice, since an index number alone could
        // match rows of other invoices. BOOKING is matched by its own key, the child tables by
        // BOOKING_LINKNO.
        const QString where = QStringLiteral("%1 and %2 in (select BOOKINGNO from BOOKING where INVOICE_LINKNO = %3)")
                                  .arg(QLatin1String(s.where),
                                       QLatin1String(qstrcmp(s.table, "BOOKING") == 0 ? "BOOKINGNO" : "BOOKING_LINKNO"))
                                  .arg(saved);
        EXPECT_EQ(column(s.table, s.column, where.toLatin1().constData()), QLatin1String(s.expected));
    }

    m_invoice->LoadInvoice(saved);
    EXPECT_EQ(invoiceText("InvoiceNumber"), "701");
    EXPECT_EQ(m_invoice->BookingCDS().recordCount(), 2);
    EXPECT_EQ(m_invoice->SegmentCDS().recordCount(), 2);
}

TEST_F(TDMLocalInvoiceBuilderTest, TaxDetailsGoToTheColumnWhoseListNamesTheirCode)
{
    // A code is compared as a whole word with the list of each column, and one that no list names
    // falls to tax 1. So "G" does not match "XG" and its 300 goes to tax 1. Amounts for the same
    // column add up: "US" 5 and "ZP " 7 give 12 in tax 2, the trailing blank being ignored. The
    // GST list counts only under the Canadian edition; under the US one "RC" lands in tax 1.
    const struct
    {
        const char *name;
        TCountryCodeType edition;
        TTaxDetailRecArray taxes;
        const char *tax2Code;
        const char *gstCode;
        const char *expected; ///< Tax1..Tax4, ClientGST
    } cases[] = {
        {"XG listed for tax 2, US falls to tax 1", TCountryCodeType::Ver_US, {{"XG", 1100}, {"US", 2200}}, "XG", "",
         "2200 1100 0 0 0"},
        {"G is not part of XG", TCountryCodeType::Ver_US, {{"G", 300}}, "XG,US", "", "300 0 0 0 0"},
        {"codes split at blanks and commas", TCountryCodeType::Ver_US, {{"US", 5}, {"ZP ", 7}}, "AY ZP,US", "",
         "0 12 0 0 0"},
        {"GST under the Canadian edition", TCountryCodeType::Ver_Canada, {{"XG", 400}, {"RC", 50}}, "XG", "RC XQ",
         "0 400 0 0 50"},
        {"GST list ignored under the US edition", TCountryCodeType::Ver_US, {{"RC", 50}}, "", "RC", "50 0 0 0 0"},
    };
    InvoiceBuilder::BookingRow booking;
    // The booking just inserted stays current, and SetBookingTaxDetails works on that row in every
    // round.
    buildInvoice(booking);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The edition is captured by value, so the function given to the module does not refer
        // back to the loop variable.
        m_invoice->SetEditionSource([edition = c.edition] { return edition; });
        // No case uses the code "QQ", so its amount stays 0 throughout. All rounds write to the
        // same booking, and the zeros expected after earlier amounts show that old values are
        // overwritten, not added to.
        m_invoice->SetBookingTaxDetails({}, c.taxes, "", QLatin1String(c.tax2Code), "QQ", "", QLatin1String(c.gstCode));
        DataSet &b = m_invoice->BookingCDS();
        QStringList amounts;
        for (const char *name : {"Tax1Amt", "Tax2Amt", "Tax3Amt", "Tax4Amt", "ClientGSTAmt"})
            amounts << QString::number(b.fieldByName(name).asAmount().toCents());
        EXPECT_EQ(amounts.join(u' '), QLatin1String(c.expected));
        EXPECT_EQ(m_invoice->TaxDetailCDS().recordCount(), int(c.taxes.size())) << "the old details are replaced";
    }
    // The five rounds pass eight tax details in total, but the last passes one, and that one alone
    // must reach the table.
    save();
    EXPECT_EQ(column("TAXDETAIL", "count(*)", "BOOKING_LINKNO in (select BOOKINGNO from BOOKING B join INVOICE I on "
                                              "I.INVOICENO = B.INVOICE_LINKNO where I.INVOICENUMBER = 701)"),
              "1");
}

TEST_F(TDMLocalInvoiceBuilderTest, PaymentsBuiltWithANewInvoiceAreSavedInItsApply)
{
    InvoiceBuilder::BookingRow booking;
    const qint64 invoiceKey = buildInvoice(booking);
    // The payment of 25000 gets a temporary key too, and both details below refer to it and to the
    // invoice before either is stored.
    const qint64 pay = m_invoice->InsertPay(1, 25000, 0, QDateTime(QDate(2026, 5, 4), QTime(9, 0)), 1, Client, "deposit",
                                            {}, {}, "C", {}, Branch);
    m_invoice->InsertPayDtl(pay, invoiceKey, booking.bookingNo, 15000, "C");
    // The booking number -1 means that this part belongs to the invoice as a whole. The two
    // details, 15000 and 10000, add up to the payment.
    m_invoice->InsertPayDtl(pay, invoiceKey, -1, 10000, "C");
    const qint64 saved = save();
    ASSERT_GT(saved, 0);
    // The real booking key is needed for the expected text, because the detail was linked by the
    // temporary one and must have been moved over by the save.
    const qint64 savedBooking =
        value(QStringLiteral("select BOOKINGNO from BOOKING where INVOICE_LINKNO = %1").arg(saved)).toLongLong();
    ASSERT_GT(savedBooking, 0);
    // Sorting by amount fixes the order of the list, and a detail without a booking reads as 0, so
    // the text begins with "0 10000".
    EXPECT_EQ(value(QStringLiteral("select list(coalesce(BOOKING_LINKNO, 0) || ' ' || AMOUNT, ',') from (select "
                                   "BOOKING_LINKNO, AMOUNT from PAYDTL where INVOICE_LINKNO = %1 order by AMOUNT)")
                        .arg(saved))
                  .toString(),
              QStringLiteral("0 10000,%1 15000").arg(savedBooking));
    EXPECT_EQ(value("select count(*) from PAYMENT where AMOUNT = 25000").toLongLong(), 1);
}
