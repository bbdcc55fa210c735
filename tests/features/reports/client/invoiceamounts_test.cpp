/*
 * Stores reservations, invoices, bookings and payments as rows, prints the invoice and compares
 * the money lines of its text with expected ones, in some cases also with golden files. A test
 * first makes reservations in the res card module and saves them, then stores invoices and
 * bookings against the saved keys, and prints last. Print options and country are fixture state
 * that applies to the next print, so a test may change them between two prints. Amounts are in
 * cents, apart from the itemized ones.
 */
#include "invoicedocumentfixture.h"

namespace {

// Returns the matching lines in document order with runs of blanks reduced to one, so column
// widths do not matter. The match is a case-sensitive substring: 'Total' also finds 'Grand Total',
// and the trailing blank in 'LEE ' asks for a name followed by something.
QStringList linesWith(const QString &text, const QString &part)
{
    QStringList found;
    for (const QString &line : text.split(u'\n'))
        if (line.simplified().contains(part))
            found << line.simplified();
    return found;
}

} // namespace

/*
 * The money of the invoice document: each reservation's amounts box, pricing and itemized
 * amounts, and the totals boxes with payments, amounts due and the balance. Invoices and
 * their bookings and payments are stored rows; the documents are read as text and as PDF.
 */
class InvoiceAmountsTest : public InvoiceDocumentFixture
{
protected:
    // The defaults bill nothing on the main invoice, so a test names only what differs. Designated
    // initializers must keep the order of these fields, for example .fare before .tax and .remarks
    // before .convFare. A fare of 31500 is 315.00.
    struct Booking
    {
        qint64 invoice = Invoice;
        qint64 fare = 0;
        qint64 tax = 0;
        qint64 gst = 0;
        const char *submitTo = "A";
        const char *card = "";
        const char *status = "O";
        const char *remarks = "";
        qint64 convFare = 0;
    };

    static void setting(int fieldNo, const QString &value)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, '%2', 2000, 1) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(fieldNo)
                .arg(value));
    }

    // The invoices of a test share issue date, branch and client, and differ in key, number, type
    // and remarks. Tests that look for 'Reservation Totals' or a 'Balance:' line store remarks
    // that begin with ':Balance'; without them the totals can take other captions, such as
    // 'Invoice Amount'.
    static void storedInvoice(qint64 invoice, int number, const char *type, const QString &remarks)
    {
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                           "CLIENT_LINKNO, ITININVREMARKS, AGENCY_LINKNO) values (%1, '2027-05-02', %2, %3, '%4', %5, '%6', 1)")
                .arg(invoice)
                .arg(number)
                .arg(Branch)
                .arg(QLatin1String(type))
                .arg(Client)
                .arg(QString(remarks).replace(u'\'', QStringLiteral("''"))));
    }

    // Takes the number a reservation had before the save and gets its stored key from saved(), so
    // save() must have run. The key returned is what payment() needs. One reservation may be
    // booked on several invoices, which is how a later invoice comes to show prior amounts.
    qint64 booking(qint64 reservation, const Booking &b)
    {
        const qint64 key = ++m_booking;
        // Markers are filled from the lowest number up: six single calls for %1 to %6, one call
        // with four texts for %7 to %10, then %11. A new column in the middle shifts the markers
        // and the calls together.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, TAX1AMT, "
                           "CLIENTGSTAMT, SUBMITTO_LINKCODE, VAVIREZEZCCNO, CLIENTPAYSTATUS_LINKCODE, CLIENTREMARKS, "
                           "CONVTOTALFARE, AGENCY_LINKNO) values (%1, %2, %3, %4, %5, %6, '%7', '%8', '%9', '%10', %11, 1)")
                .arg(key)
                .arg(b.invoice)
                .arg(saved({reservation}).value(0))
                .arg(b.fare)
                .arg(b.tax)
                .arg(b.gst)
                .arg(QLatin1String(b.submitTo), QLatin1String(b.card), QLatin1String(b.status),
                     QLatin1String(b.remarks))
                .arg(b.convFare));
        return key;
    }

    /// A client payment of `amount` by `method` (1 cash, 2 check, 3 card) applied to the booking on the invoice.
    void payment(qint64 bookingNo, int method, const QString &reference, qint64 amount, qint64 invoice = Invoice)
    {
        // One key numbers both the payment and its detail row, and the whole amount goes to one
        // booking. A refund is a negative amount, such as -4000 for 40.00 given back.
        const qint64 key = ++m_payment;
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, CKCCNO, AMOUNT, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', %4, 1)")
                .arg(key)
                .arg(method)
                .arg(reference)
                .arg(amount));
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, %2, %3, %4, 'C', 1)")
                .arg(key)
                .arg(invoice)
                .arg(bookingNo)
                .arg(amount));
    }

    /// The re-printed invoice as text.
    QString reprint(qint64 rescard, qint64 invoice = Invoice, int lang = 1, DocumentFormat format = DocumentFormat::Text)
    {
        TInvoiceReport report(m_manager.get());
        InvoiceDocumentExtras extras;
        extras.OutputFormat = format;
        const std::optional<QByteArray> bytes =
            report.PrintInvoice(invoice, rescard, Agent, m_options.InvoiceOnly ? 1 : 0, 2, Branch, lang, m_options, extras);
        // A fatal ASSERT cannot stand in a function that returns a value, so the failure is only
        // recorded here, and value_or hands on an empty document in place of an empty optional.
        EXPECT_TRUE(bytes.has_value());
        return textOf(bytes.value_or(QByteArray()), format);
    }

    /// The re-printed invoice compared as text and as PDF with its golden files; answers the text.
    QString reprintGoldens(const QString &name, qint64 rescard, qint64 invoice = Invoice, int lang = 1)
    {
        // Each format is printed on its own. The PDF is compared by the text read out of it, under
        // the same name with '.pdf' added.
        const QString text = reprint(rescard, invoice, lang);
        expectGolden(name, text);
        expectGolden(name + QStringLiteral(".pdf"), reprint(rescard, invoice, lang, DocumentFormat::PDF));
        return text;
    }

    void SetUp() override
    {
        // The base set-up comes first, as the deletes need its database. Clearing the payments
        // lets each test reuse the same payment keys; PAYDTL goes before PAYMENT because it refers
        // to it.
        InvoiceDocumentFixture::SetUp();
        for (const char *table : {"PAYDTL", "PAYMENT", "RESCARDAMOUNT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    /// An itemized amount of the current reservation; money in ten-thousandths as stored.
    void item(const QString &passenger, const QString &description, qint64 base, qint64 tax, qint64 qty, bool plus = true)
    {
        // Rows belong to the reservation made last, so items must be added before the next
        // reservation(). Base and tax are raw Currency values, 123450 being 12.345, while the
        // quantity is in hundredths, 150 being 1.50. The two money fields are set as Currency in a
        // second edit, which keeps more than two decimals.
        DataSet &rows = m_module->cdsResvtnAmt();
        rows.append();
        put(rows, {{"PASSENGER", passenger}, {"DESCRIPTION", description}, {"PLUSMINUS", plus ? "T" : "F"},
                   {"QTY", qty}, {"SORTNO", rows.recordCount()}});
        rows.edit();
        rows.fieldByName(QStringLiteral("BASE")).setAsAmount(Currency::fromRaw(base));
        rows.fieldByName(QStringLiteral("TAX")).setAsAmount(Currency::fromRaw(tax));
        rows.post();
    }

    // Each test gets a new fixture object, so numbering starts again, the first booking being
    // 5000042001. These keys lie above the 32-bit range: one cut to an int on its way would no
    // longer match its row.
    qint64 m_booking = 5000042000;
    qint64 m_payment = 5000043000;
};

TEST_F(InvoiceAmountsTest, adjustments_split_their_gst_outside_the_us_and_the_box_names_the_country_tax)
{
    // 200.00 base, 10.00 tax and an added 105.00 make 315.00. At the rate of 5 percent the 105.00
    // contains 5.00 GST, since 105.00 / 1.05 = 100.00. The second reservation deducts the same
    // amount: 200.00 - 105.00 = 95.00.
    const qint64 adding = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"TOTALBASE", 20000}, {"TOTALTAX", 1000},
                                             {"CLIENTGSTRATE", 500}, {"ADJUSTMENTTYPE", 1}, {"ADJUSTMENTAMT", 10500}});
    const qint64 deducting = reservation(3, 2, {{"VENDOR_LINKNO", CarVendor}, {"TOTALBASE", 20000},
                                                {"CLIENTGSTRATE", 500}, {"ADJUSTMENTTYPE", 2}, {"ADJUSTMENTAMT", 10500}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QString());
    booking(adding, {.fare = 31500, .tax = 1000, .gst = 500});
    booking(deducting, {.fare = 9500});

    struct Case
    {
        int country;
        QStringList header;
        const char *addingRow;
        const char *deductingRow;
    };
    // Country 1 keeps the adjustment whole in the base, 200.00 + 105.00 = 305.00. Countries 2 and
    // 4 show its 5.00 in a tax column of their own, which leaves a base of 300.00; the total is
    // 315.00 in all three.
    const Case cases[] = {
        {1, {"Base", "Tax", "Total"}, "Reservation Amount 305.00 10.00 315.00", "Reservation Amount 95.00"},
        {2, {"Base", "GST/HST", "Other Tax", "Total"}, "Reservation Amount 300.00 5.00 10.00 315.00",
         "Reservation Amount 95.00"},
        {4, {"Base", "VAT", "Other Tax", "Total"}, "Reservation Amount 300.00 5.00 10.00 315.00",
         "Reservation Amount 95.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.country);
        setCountry(c.country);
        const QString text = c.country == 2 ? reprintGoldens(QStringLiteral("amounts_country_2"), rescard) : reprint(rescard);
        const QStringList rows = linesWith(text, QStringLiteral("Reservation Amount"));
        ASSERT_EQ(rows.size(), 2) << text.toStdString();
        EXPECT_EQ(rows[0], QLatin1String(c.addingRow));
        EXPECT_EQ(rows[1], QLatin1String(c.deductingRow));
        // The first line with 'Total' is the column header of the first box, where the country's
        // name for the tax appears.
        EXPECT_EQ(linesWith(text, QStringLiteral("Total")).value(0), c.header.join(u' '));
        if (c.country != 1) {
            EXPECT_EQ(linesWith(text, QStringLiteral("Balance")).value(0).split(u' ').last(), QStringLiteral("0.00"))
                << "the booking bills what the reservation costs";
        }
    }
}

// An adjustment of type "none" counts nothing, whatever amount the row carries: the PNR writer stores
// such a row with an empty type, the editors with 0. The res card's totals, the invoice and the trip
// proposal show the reservation at its own amounts.
TEST_F(InvoiceAmountsTest, an_adjustment_of_no_type_counts_nothing_on_the_res_card_the_invoice_and_the_proposal)
{
    setCountry(2);
    // Had the 105.00 counted, each reservation would cost 315.00; without it, 200.00 + 10.00 =
    // 210.00. The type is left out here and set per reservation.
    const Values none = {{"VENDOR_LINKNO", HotelVendor}, {"TOTALBASE", 20000}, {"TOTALTAX", 1000},
                         {"CLIENTGSTRATE", 500}, {"ADJUSTMENTAMT", 10500}};
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    const qint64 empty = reservation(2, 2, none);
    // Acts on the reservation just made, so it has to come before the next one is added.
    put(m_module->cdsResvtn(), {{"ADJUSTMENTTYPE", QVariant()}});
    const qint64 zero = reservation(3, 2, none);
    put(m_module->cdsResvtn(), {{"ADJUSTMENTTYPE", 0}});
    // Priced per traveler: the traveler's own adjustment of no type counts nothing either.
    const qint64 priced = reservation(2, 2, none);
    // Prices the reservation made just above. The ticket number gives the traveler's line a text
    // to search for in the print.
    onReservation({{{"BASE", 20000}, {"TAX", 1000}, {"CLIENTGSTRATE", 500}, {"ADJUSTMENTAMT", 10500},
                    {"STARTTICKETNUMBER", "0161234567"}}});
    bool outside = false;
    m_module->GetRescardTotals(false, outside);
    // Three reservations of 21000 cents; with the adjustments counted it would be 94500.
    EXPECT_EQ(m_module->cdsRescardTot().fieldByName(QStringLiteral("RESTOT")).asAmount().toCents(), 63000)
        << "before the save";
    const qint64 rescard = save();
    // The 105.00 must stay in the row while the calculated total leaves it out: an adjustment of
    // no type is ignored, not cleared.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1 and "
                                   "ADJUSTMENTAMT = 10500 and CALCTOTALAFTERADJUST = 21000 and "
                                   "(ADJUSTMENTTYPE is null or ADJUSTMENTTYPE = 0)")
                      .arg(rescard))
                  .toInt(),
              3)
        << "kept as given";
    // Loads the card again, so that the second total is built from the stored rows.
    m_module->LoadResCard(rescard);
    m_module->GetRescardTotals(false, outside);
    EXPECT_EQ(m_module->cdsRescardTot().fieldByName(QStringLiteral("RESTOT")).asAmount().toCents(), 63000)
        << "as saved";

    storedInvoice(Invoice, 88, "S", QString());
    booking(empty, {.fare = 21000, .tax = 1000});
    booking(zero, {.fare = 21000, .tax = 1000});
    booking(priced, {.fare = 21000, .tax = 1000});
    const QString billed = reprint(rescard);
    // The columns are base, GST, other tax and total. Three equal lines show that a null type, a 0
    // and pricing per traveler come to the same result.
    EXPECT_EQ(linesWith(billed, QStringLiteral("Reservation Amount")),
              QStringList(3, QStringLiteral("Reservation Amount 200.00 0.00 10.00 210.00")))
        << billed.toStdString();
    EXPECT_EQ(linesWith(billed, QStringLiteral("Balance")).mid(0, 3),
              QStringList(3, QStringLiteral("Balance 0.00 0.00 0.00 0.00")))
        << "the bookings bill what the reservations cost";
    EXPECT_EQ(linesWith(billed, QStringLiteral("0161234567")).value(0).split(u' ').last(), QStringLiteral("210.00"))
        << "the traveler's ticket amount";

    TInvoiceReport report(m_manager.get());
    const QString proposed = textOf(proposal(report, rescard), DocumentFormat::Text);
    EXPECT_EQ(linesWith(proposed, QStringLiteral("Reservation Amount")),
              QStringList(3, QStringLiteral("Reservation Amount 200.00 0.00 10.00 210.00")))
        << proposed.toStdString();
}

TEST_F(InvoiceAmountsTest, a_reservation_charged_per_night_prices_one_night_and_multiplies_it)
{
    // CHARGEDAS 1 makes the stored amounts those of one night: 100.00 + 10.00 = 110.00, times the
    // DURATION of 3 = 330.00. The booking therefore bills the multiplied amounts, 33000 with 3000
    // tax.
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"TOTALBASE", 10000}, {"TOTALTAX", 1000},
                                            {"CHARGEDAS", 1}, {"DURATION", 3}, {"PLUSAPPTAXES", "Y"}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QString());
    booking(hotel, {.fare = 33000, .tax = 3000});
    storedInvoice(Invoice + 1, 89, "S", QStringLiteral(":Balance"));
    // Bills nothing, so on this second invoice the 330.00 of the first appears as prior.
    booking(hotel, {.invoice = Invoice + 1, .fare = 0});

    const QString text = reprintGoldens(QStringLiteral("amounts_per_night"), rescard);
    EXPECT_EQ(linesWith(text, QStringLiteral("Base $")).mid(0, 2),
              QStringList({"Base $ 100.00 Tax $ 10.00 Total $ 110.00",
                           "Total Base $ 300.00 Total Tax $ 30.00 Grand Total $ 330.00 (Plus Applicable Taxes)"}));
    EXPECT_EQ(linesWith(text, QStringLiteral("No. of Nights 3")), QStringList{QStringLiteral("x No. of Nights 3")});
    EXPECT_EQ(linesWith(text, QStringLiteral("Reservation Amount")),
              QStringList{QStringLiteral("Reservation Amount 300.00 30.00 330.00")});
    EXPECT_EQ(linesWith(text, QStringLiteral("Payment due")), QStringList{QStringLiteral("Payment due: $ 330.00")});

    const QString all = reprint(rescard, Invoice + 1);
    EXPECT_TRUE(linesWith(all, QStringLiteral("Reservation Amount")).isEmpty())
        << "one reservation with all printed: the totals show its figures";
    EXPECT_EQ(linesWith(all, QStringLiteral("Reservation Totals")),
              QStringList{QStringLiteral("Reservation Totals $ 300.00 $ 30.00 $ 330.00")});
    EXPECT_EQ(linesWith(all, QStringLiteral("Prior Invoiced Totals")),
              QStringList{QStringLiteral("Prior Invoiced Totals $ 300.00 $ 30.00 $ 330.00")});
    // Cost less prior and current billing: 330.00 - 330.00 - 0.00 = 0.00.
    EXPECT_EQ(linesWith(all, QStringLiteral("Balance:")), QStringList{QStringLiteral("Balance: $ 0.00")})
        << "nothing billed, nothing paid, nothing left";
}

TEST_F(InvoiceAmountsTest, commission_tracking_clears_the_amounts_and_a_voided_booking_hides_the_balance)
{
    const qint64 tracked = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"TOTALBASE", 10000}});
    const qint64 voided = reservation(3, 2, {{"VENDOR_LINKNO", CarVendor}, {"TOTALBASE", 5000}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QStringLiteral(":Balance due on 6/1/27"));
    // The booking decides, not the reservation: submitTo 'C' marks the hotel as commission
    // tracking, and status 'V' voids the car below.
    booking(tracked, {.fare = 10000, .submitTo = "C"});
    booking(voided, {.fare = 5000, .status = "V"});

    const QString text = reprintGoldens(QStringLiteral("amounts_tracked_and_voided"), rescard);
    EXPECT_EQ(linesWith(text, QStringLiteral("Reservation Amount")).size(), 1) << "the tracked hotel prints no box";
    EXPECT_EQ(linesWith(text, QStringLiteral("Reservation Totals")),
              QStringList{QStringLiteral("Reservation Totals $ 50.00")})
        << "the tracked hotel adds nothing";
    // Neither booking adds to the invoice, the hotel's 100.00 being tracked and the car's 50.00
    // voided.
    EXPECT_EQ(linesWith(text, QStringLiteral("This Invoice Totals")),
              QStringList{QStringLiteral("This Invoice Totals $ 0.00")});
    EXPECT_TRUE(linesWith(text, QStringLiteral("Balance due by")).isEmpty())
        << "the voided booking leaves a balance of 50.00 unbilled: no balance line";
}

TEST_F(InvoiceAmountsTest, payments_refunds_and_the_balance)
{
    // The reservations cost 50.00 + 20.00 = 70.00, but the first invoice bills 100.00 + 20.00 =
    // 120.00, which makes the balances below negative.
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"TOTALBASE", 5000}});
    const qint64 car = reservation(3, 2, {{"VENDOR_LINKNO", CarVendor}, {"TOTALBASE", 2000}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QStringLiteral(":Balance"));
    payment(booking(hotel, {.fare = 10000}), 2, QStringLiteral("0012345"), 10000);
    payment(booking(car, {.fare = 2000}), 1, QString(), 2000);
    storedInvoice(Invoice + 1, 89, "R", QStringLiteral(":Balance"));
    payment(booking(hotel, {.invoice = Invoice + 1, .fare = -4000}), 3, QStringLiteral("4111111111111111/0528"), -4000,
            Invoice + 1);

    const QString paid = reprint(rescard);
    // Cash comes before the check although it was stored after it. The check number is cut to its
    // last four digits, and payments stand in parentheses.
    EXPECT_EQ(linesWith(paid, QStringLiteral("Paid By")),
              QStringList({"Paid By Cash: $ (20.00)", "Paid By Check XXXX2345: $ (100.00)"}));
    EXPECT_TRUE(linesWith(paid, QStringLiteral("Payment due")).isEmpty()) << "fully paid";
    // 70.00 - 120.00 = -50.00. The refund invoice is already stored at this point but does not
    // count in a reprint of the earlier one.
    EXPECT_EQ(linesWith(paid, QStringLiteral("Balance:")), QStringList{QStringLiteral("Balance: $ -50.00")});

    const QString refund = reprintGoldens(QStringLiteral("amounts_card_refund"), rescard, Invoice + 1);
    EXPECT_EQ(linesWith(refund, QStringLiteral("This Refund Invoice Total")),
              QStringList{QStringLiteral("This Refund Invoice Total $ -40.00")});
    // The four digits shown are the last ones before the slash, not the end of the stored
    // reference.
    EXPECT_EQ(linesWith(refund, QStringLiteral("has been credited")),
              QStringList{QStringLiteral("Credit Card XXXX1111 has been credited: $ -40.00")});
    EXPECT_FALSE(refund.contains(QStringLiteral("4111111111111111"))) << "never the card number in clear";
    // With the refund, 120.00 - 40.00 = 80.00 is billed, so the balance is 70.00 - 80.00 = -10.00.
    EXPECT_EQ(linesWith(refund, QStringLiteral("Balance:")), QStringList{QStringLiteral("Balance: $ -10.00")});
    EXPECT_TRUE(linesWith(refund, QStringLiteral("Payment due")).isEmpty());

    // The same invoice under other countries: the wording changes, while the balance printed for
    // country 8 is still -50.00.
    setCountry(2);
    EXPECT_EQ(linesWith(reprint(rescard), QStringLiteral("Paid By Cheque")).size(), 1);
    setCountry(8);
    EXPECT_EQ(linesWith(reprint(rescard), QStringLiteral("Un-Invoiced Balance:")),
              QStringList{QStringLiteral("Un-Invoiced Balance: $ -50.00")});
}

TEST_F(InvoiceAmountsTest, two_currencies_get_a_box_each_with_their_payments_and_due_dates)
{
    setting(34, QStringLiteral("USD"));
    setting(2017, QStringLiteral("Y"));
    put(m_module->GetMainQueryDataset(), {{"ALLOWTRACKFOREIGNCURR", "Y"}});
    // The hotel costs 100.00 in dollars and 200.00 in the vendor's euros. Its booking carries
    // both, as fare and convFare, and the euro box is expected to show the second.
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"ALLOWMULTICURRENCY", "Y"},
                                            {"VENDORCURRENCY", "EUR"}, {"VENDORBASEAMT", 20000}, {"TOTALBASE", 10000}});
    const qint64 car = reservation(3, 2, {{"VENDOR_LINKNO", CarVendor}, {"TOTALBASE", 5000}});
    const qint64 cruise = reservation(4, 2, {{"VENDOR_LINKNO", CruiseVendor}, {"TOTALBASE", 2500}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QStringLiteral(":Balance"));
    booking(hotel, {.fare = 10000, .remarks = ":Payment due on 3/15/2024", .convFare = 20000});
    payment(booking(car, {.fare = 5000, .remarks = ":Payment due on 4/1/2024"}), 1, QString(), 1000);
    booking(cruise, {.fare = 2500, .remarks = ":Payment due on 5/1/2024"});

    const QString text = reprintGoldens(QStringLiteral("amounts_two_currencies"), rescard);
    EXPECT_EQ(linesWith(text, QStringLiteral("**Amounts in")).size(), 5) << "three reservations, two totals boxes";
    // Reservation boxes and totals boxes share this heading, and the totals come last, so the last
    // hit for a currency is its totals box.
    const qsizetype euro = text.lastIndexOf(QStringLiteral("**Amounts in EUR"));
    const qsizetype dollar = text.lastIndexOf(QStringLiteral("**Amounts in USD"));
    ASSERT_TRUE(euro >= 0 && dollar >= 0);
    // Cuts the text in either order of the boxes: the first ends where the second begins, and the
    // second runs to the end through -1. With euro at 1000 and dollar at 1400, the euro box has
    // 400 characters.
    const QString euroBox = text.mid(euro, dollar > euro ? dollar - euro : -1);
    const QString dollarBox = text.mid(dollar, euro > dollar ? euro - dollar : -1);
    EXPECT_EQ(linesWith(euroBox, QStringLiteral("Payment due")),
              QStringList{QStringLiteral("Payment due by Mar 15, 2024: 200.00")});
    EXPECT_TRUE(linesWith(euroBox, QStringLiteral("Paid")).isEmpty());
    EXPECT_EQ(linesWith(dollarBox, QStringLiteral("Paid By")), QStringList{QStringLiteral("Paid By Cash: (10.00)")});
    // 50.00 + 25.00 = 75.00, the two dollar fares in full; the 10.00 paid is printed on its own
    // line.
    EXPECT_EQ(linesWith(dollarBox, QStringLiteral("Payment due")),
              QStringList{QStringLiteral("Payment due by Apr 1, 2024: 75.00")})
        << "two bookings of one currency: one line under the first date";

    const QString spanish = reprint(rescard, Invoice, 3);
    EXPECT_EQ(linesWith(spanish, QStringLiteral("2024:")),
              QStringList({"Mar 15, 2024: 200.00", "Apr 1, 2024: 75.00"}))
        << "the Spanish due captions are empty";
}

TEST_F(InvoiceAmountsTest, itemized_amounts_as_a_detail_list_and_as_a_passenger_matrix)
{
    reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"ITEMIZEPRINTOPTION", 1}});
    item(QString(), QStringLiteral("Room"), 123450, 0, 100);
    item(QString(), QStringLiteral("Breakfast"), 100000, 10000, 150);
    item(QString(), QStringLiteral("Discount"), 50000, 0, 100, false);
    // The number is taken here because the next reservation() becomes the last entry of the list.
    const qint64 listed = m_unsaved.last();
    reservation(5, 2, {{"VENDOR_LINKNO", CruiseVendor}, {"ITEMIZEPRINTOPTION", 4}});
    // Six names out of order, one more than the five columns expected, so both the sorting and the
    // limit show: FOX sorts last and is not in the row. Each has a tour of 100.00 and a port fee
    // of 2.50 x 2 = 5.00, together 105.00.
    for (const char *name : {"FOX", "ADAMS", "EVANS", "BAKER", "DAVIS", "COLE"}) {
        item(QLatin1String(name), QStringLiteral("Tour"), 1000000, 0, 100);
        item(QLatin1String(name), QStringLiteral("Port fee"), 25000, 0, 200);
    }
    const qint64 matrix = m_unsaved.last();
    reservation(3, 2, {{"VENDOR_LINKNO", CarVendor}, {"ITEMIZEPRINTOPTION", 2}});
    // LEE comes to 30.00 + 2 x 5.00 = 40.00 with 3.00 tax. KIM has the same car once added and
    // once deducted, which cancels out to zero.
    item(QStringLiteral("LEE"), QStringLiteral("Car"), 300000, 30000, 100);
    item(QStringLiteral("LEE"), QStringLiteral("Insurance"), 50000, 0, 200);
    item(QStringLiteral("KIM"), QStringLiteral("Car"), 300000, 30000, 100);
    item(QStringLiteral("KIM"), QStringLiteral("Car"), 300000, 30000, 100, false);
    const qint64 grouped = m_unsaved.last();
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QString());
    booking(listed, {.fare = 100});
    booking(matrix, {.fare = 100});
    booking(grouped, {.fare = 100});

    const QString text = reprintGoldens(QStringLiteral("amounts_itemized"), rescard);
    EXPECT_EQ(linesWith(text, QStringLiteral("Room")), QStringList{QStringLiteral("Room + 12.345 0.00 12.345 x 1 12.35")})
        << "more than two decimals print as stored and count rounded";
    EXPECT_EQ(linesWith(text, QStringLiteral("Breakfast")),
              QStringList{QStringLiteral("Breakfast + 10.00 1.00 11.00 x 1.50 16.50")});
    EXPECT_EQ(linesWith(text, QStringLiteral("Discount")),
              QStringList{QStringLiteral("Discount - (5.00) 0.00 (5.00) x 1 (5.00)")});
    // The first three columns add up single prices without quantities: 12.35 + 10.00 - 5.00 =
    // 17.35, plus 1.00 tax = 18.35. The last one adds the extended amounts: 12.35 + 16.50 - 5.00 =
    // 23.85.
    EXPECT_EQ(linesWith(text, QStringLiteral("Total 17.35")), QStringList{QStringLiteral("Total 17.35 1.00 18.35 23.85")});

    const QStringList header = linesWith(text, QStringLiteral("ADAMS"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0], QStringLiteral("ADAMS BAKER COLE DAVIS EVANS")) << "five passengers in sorted order";
    EXPECT_EQ(linesWith(text, QStringLiteral("Port fee")),
              QStringList{QStringLiteral("Port fee 5.00 5.00 5.00 5.00 5.00")});
    EXPECT_EQ(linesWith(text, QStringLiteral("Total 105.00")),
              QStringList{QStringLiteral("Total 105.00 105.00 105.00 105.00 105.00")});

    EXPECT_EQ(linesWith(text, QStringLiteral("LEE ")), QStringList{QStringLiteral("LEE 40.00 3.00 43.00")})
        << "by passenger: the amounts times their quantities";
    EXPECT_TRUE(linesWith(text, QStringLiteral("KIM ")).isEmpty()) << "a group that adds up to nothing is left out";
    // LEE's line and the total are equal, as the group left out contributes nothing.
    EXPECT_EQ(linesWith(text, QStringLiteral("Total 40.00")), QStringList{QStringLiteral("Total 40.00 3.00 43.00")});
}

TEST_F(InvoiceAmountsTest, a_multi_currency_reservation_prices_in_the_agency_vendor_and_client_currencies)
{
    setting(34, QStringLiteral("USD"));
    setting(2017, QStringLiteral("Y"));
    // The adjustment of 5.00 goes into the dollar price only, 100.00 + 5.00 = 105.00. The euro and
    // CAD prices are the stored vendor and client amounts: 90.00 + 9.00 = 99.00 and 130.00 + 13.00
    // = 143.00.
    const qint64 hotel = reservation(
        2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"ALLOWMULTICURRENCY", "Y"}, {"TOTALBASE", 10000}, {"TOTALTAX", 1000},
               {"ADJUSTMENTTYPE", 1}, {"ADJUSTMENTAMT", 500}, {"VENDORCURRENCY", "EUR"}, {"VENDORBASEAMT", 9000},
               {"VENDORTAXAMT", 900}, {"CLIENTCURRENCY", "CAD"}, {"CLIENTBASEAMT", 13000}, {"CLIENTTAXAMT", 1300}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QString());
    booking(hotel, {.fare = 11500, .tax = 1000});

    struct Case
    {
        const char *name;
        bool vendor;
        QStringList pricing;
    };
    const Case cases[] = {
        {"every currency", true,
         {"Pricing USD: Base 105.00 Tax 10.00 Total 115.00", "Pricing EUR: Base 90.00 Tax 9.00 Total 99.00",
          "Pricing CAD: Base 130.00 Tax 13.00 Total 143.00"}},
        {"no vendor currency", false,
         {"Pricing USD: Base 105.00 Tax 10.00 Total 115.00", "Pricing CAD: Base 130.00 Tax 13.00 Total 143.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The options outlive a pass of the loop, so each case sets all three.
        m_options.ShowAgencyCurr = m_options.ShowClientCurr = true;
        m_options.ShowVendorCurr = c.vendor;
        const QString text = c.vendor ? reprintGoldens(QStringLiteral("amounts_currency_pricing"), rescard) : reprint(rescard);
        // Compares the whole list, so the order agency, vendor, client is checked as well as the
        // absence of a line for a currency switched off.
        EXPECT_EQ(linesWith(text, QStringLiteral("Pricing ")), c.pricing);
        EXPECT_EQ(linesWith(text, QStringLiteral("**Amounts in")).value(0), QStringLiteral("**Amounts in USD Base Tax Total"));
        EXPECT_FALSE(text.contains(QStringLiteral("Amount Details"))) << "the currency pricing stands for the summary";
    }
}

TEST_F(InvoiceAmountsTest, a_service_fee_printed_as_a_line_item_gets_its_own_totals_lines)
{
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"TOTALBASE", 10000}});
    const qint64 fee = reservation(9, 0, {{"TOTALBASE", 2500}});
    const qint64 rescard = save();
    storedInvoice(Invoice, 88, "S", QStringLiteral(":Balance"));
    booking(hotel, {.fare = 10000});
    booking(fee, {.fare = 2500});
    storedInvoice(Invoice + 1, 89, "S", QString());
    booking(hotel, {.invoice = Invoice + 1, .fare = 0});
    // The fee is billed again here, while the hotel is booked at zero, so this invoice consists of
    // the fee alone.
    booking(fee, {.invoice = Invoice + 1, .fare = 2500});
    m_options.PrintSFLineItem = true;

    const QString full = reprint(rescard);
    // The fee is kept out of the reservation totals and joins them only in the grand total: 100.00
    // + 25.00 = 125.00.
    EXPECT_EQ(linesWith(full, QStringLiteral("Reservation Totals")), QStringList{QStringLiteral("Reservation Totals $ 100.00")});
    EXPECT_EQ(linesWith(full, QStringLiteral("Service Fee $")), QStringList{QStringLiteral("Service Fee $ 25.00")});
    EXPECT_EQ(linesWith(full, QStringLiteral("Grand Total")), QStringList{QStringLiteral("Grand Total $ 125.00")});
    EXPECT_EQ(linesWith(full, QStringLiteral("This Invoice Totals")), QStringList{QStringLiteral("This Invoice Totals $ 125.00")});

    // Stored without a ':Balance' remark, this invoice prints the captions for its own amounts:
    // 0.00 for the hotel + 25.00 fee = 25.00.
    const QString invoiceOnly = reprint(rescard, Invoice + 1);
    EXPECT_EQ(linesWith(invoiceOnly, QStringLiteral("Invoice Amount $")), QStringList{QStringLiteral("Invoice Amount $ 0.00")})
        << "the invoice without its service fee";
    EXPECT_EQ(linesWith(invoiceOnly, QStringLiteral("Service Fee $")), QStringList{QStringLiteral("Service Fee $ 25.00")});
    EXPECT_EQ(linesWith(invoiceOnly, QStringLiteral("Invoice Total $")), QStringList{QStringLiteral("Invoice Total $ 25.00")});
}
