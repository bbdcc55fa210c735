/*
 * Checks the text of a printed trip statement against reservations, invoices, bookings and
 * payments set up in the database. runCases takes a case through a fixed path: a new card with one
 * traveler, reservations priced and saved, rows billed against the saved reservation numbers, then
 * a statement written to RTF and turned into plain lines to compare. Billing has to follow the
 * save, because invoice() and booking() link to reservation numbers read from the loaded card.
 * Amounts go in as hundredths and come out as dollar texts, so 10000 is expected as $ 100.00.
 * Cases reuse the same row numbers, so the billing tables and the client's unapplied balance are
 * reset between them. A second test checks the masking of card numbers on its own.
 */
#include "itineraryfixture.h"

#include "features/documents/ui/tfmtripstatementrep.h"

#include <functional>

// The trip statement written through SaveToFile as the res card's Statement command writes it for
// the editor, over res cards saved through the res card module and the invoices, bookings and
// payments of the agency database, read back through `unrtf --text`.
class TripStatementTest : public ItineraryFixture
{
protected:
    // Clears the billing rows a test left behind, also when an exception or a fatal assertion
    // ended runCases before its own cleanup.
    void TearDown() override
    {
        // Rows that link to others go first: PAYDTL links to payment, invoice and booking, and
        // BOOKING links to its invoice.
        for (const char *table : {"PAYDTL", "PAYMENT", "BOOKING", "INVOICE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The balance is a column of the client's profile, which stays in the database, so it is
        // put back to null instead of being deleted with a row.
        run(QStringLiteral("update PROFILE set UNAPPLIEDBALANCE = null where PROFILENO = %1").arg(Client));
        ItineraryFixture::TearDown();
    }

    // Builds the statement over m_loaded, so saveAndLoad must have run first. The caller owns the
    // result and should let it go before m_loaded is replaced by the next case.
    std::unique_ptr<TfmTripStatementRep> statement()
    {
        auto rep = std::make_unique<TfmTripStatementRep>();
        rep->SetdmRes(m_loaded.get());
        rep->AgentName = QStringLiteral("Di Seller");
        rep->Passengers = {QStringLiteral("Client/Ada")};
        return rep;
    }

    /// The statement's lines as unrtf gives them, blanks made one.
    static QStringList linesOf(TfmTripStatementRep &rep)
    {
        // SaveToFile returns the path of the RTF it wrote. The name check does not stop the test,
        // so a wrong name still lets the text be read and compared.
        const QString file = rep.SaveToFile();
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("RTF"))) << file.toStdString();
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), file});
        // Waits up to 60 seconds. If unrtf is missing or too slow this fails without ending the
        // test, and the later line checks then fail as well on the little or no output there is.
        EXPECT_TRUE(unrtf.waitForFinished(60000));
        return words(QString::fromUtf8(unrtf.readAllStandardOutput()));
    }

    static QString lineWith(const QStringList &lines, const QString &start)
    {
        for (const QString &line : lines)
            if (line.startsWith(start))
                return line;
        return {};
    }

    /// A reservation with its amounts in hundredths as the res card's totals keep them.
    void priced(int category, int status, qint64 base, qint64 tax, Values more = {})
    {
        // The row is added first and the further columns are then put into the same dataset, which
        // lets a case set columns such as INVOICEOUTOFKSP without a parameter for each.
        reservation(category, status, {{"CALCTOTALBASE", base}, {"CALCTOTALTAX", tax}});
        put(m_module->cdsResvtn(), more);
    }

    /// The saved reservation numbers in their order.
    QList<qint64> reservationNos()
    {
        // Read from the loaded card and not from m_module, as billing rows need the numbers under
        // which the reservations were saved. The walk leaves the dataset at its end.
        QList<qint64> numbers;
        DataSet &rows = m_loaded->cdsResvtn();
        for (rows.first(); !rows.eof(); rows.next())
            numbers << rows.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt();
        return numbers;
    }

    /// Invoice `no` (number `number`) billing `amount` of reservation `reservationNo`, open unless `paid`.
    void invoice(qint64 no, qint64 reservationNo, qint64 amount, const char *submitTo = "A", const char *card = "",
                 bool paid = false)
    {
        // The printed number is 7000 plus the key, so invoice 1 appears as 7001. The issue date
        // appears as 2/1/25, both under Open Invoices and on the payment line of a commission
        // booking paid by card, which has no PAYMENT row to take a date from.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                           "CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2025-02-01', %2, 1, 'I', %3, 1)")
                .arg(no)
                .arg(7000 + no)
                .arg(Client));
        // The booking gets the invoice's own number, which payment() relies on when it links to a
        // booking. The last three values go in through one arg call, so their texts are not
        // searched for further place markers. The card is either a quoted text or a bare null,
        // which is why its quotes are added here and not in the statement.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, "
                           "CLIENTPAYSTATUS_LINKCODE, VAVIREZEZCCNO, AGENCY_LINKNO) values (%1, %1, %2, %3, '%4', '%5', %6, 1)")
                .arg(no)
                .arg(reservationNo)
                .arg(amount)
                .arg(QLatin1String(submitTo), paid ? QStringLiteral("C") : QStringLiteral("O"),
                     *card ? u'\'' + QLatin1String(card) + u'\'' : QStringLiteral("null")));
    }

    /// A further open booking `no` of `amount` on invoice `invoiceNo`.
    void booking(qint64 no, qint64 invoiceNo, qint64 reservationNo, qint64 amount)
    {
        // The number must differ from those of the bookings made by invoice(), which take their
        // invoice's number. A second booking on invoice 1 is therefore number 2.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, "
                           "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1, %2, %3, %4, 'A', 'O', 1)")
                .arg(no)
                .arg(invoiceNo)
                .arg(reservationNo)
                .arg(amount));
    }

    /// Payment `no` of `amount` by `method` on invoice `invoiceNo` (its booking of the same number).
    void payment(qint64 no, qint64 invoiceNo, int method, qint64 amount, const char *reference, qint64 applied = -1)
    {
        // This AMOUNT is what the payment itself was worth, while the PAYDTL row below says how
        // much of it went to the invoice. The two differ only when a case passes `applied`.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, PAYMENTDATE, CKCCNO, "
                           "AGENCY_LINKNO) values (%1, %2, %3, %4, '2025-02-03', '%5', 1)")
                .arg(no)
                .arg(Client)
                .arg(method)
                .arg(amount)
                .arg(QLatin1String(reference)));
        // A negative `applied` means the whole payment was applied. With amount 0 and applied 4000
        // the payment is worth nothing itself but still covers 40.00 of the invoice.
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, %2, %2, %3, 'I', 1)")
                .arg(no)
                .arg(invoiceNo)
                .arg(applied < 0 ? amount : applied));
    }

    // One statement to check. The three functions run in the order they are declared, with the
    // save between the first two; `paid` and `options` may be left empty.
    struct Case
    {
        const char *name;
        /// Reservations before the save.
        std::function<void()> reservations;
        /// Invoices and payments of the saved reservations.
        std::function<void(const QList<qint64> &)> paid = {};
        // Runs on the finished statement just before it is written, for settings such as a due
        // date.
        std::function<void(TfmTripStatementRep &)> options = {};
        // Whole lines that must appear, after blanks are made one. Their order is not checked.
        QStringList present;
        // Parts of text that may appear nowhere in the output, not even inside a longer line.
        QStringList absent = {};
    };

    void runCases(std::initializer_list<Case> cases)
    {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            newCard();
            traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
            c.reservations();
            saveAndLoad();
            // An empty std::function would throw when called, so cases without billing are passed
            // over here.
            if (c.paid)
                c.paid(reservationNos());
            auto rep = statement();
            if (c.options)
                c.options(*rep);
            const QStringList lines = linesOf(*rep);
            // The joined text serves the search for absent parts and is shown on failure, so that
            // the whole statement can be read from the test log.
            const QString all = lines.join(u'\n');
            for (const QString &line : c.present)
                EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << all.toStdString();
            for (const QString &part : c.absent)
                EXPECT_FALSE(all.contains(part)) << part.toStdString() << "\n" << all.toStdString();
            // The next case inserts invoice 1 and payment 11 again, so these rows must be gone
            // before it starts.
            for (const char *table : {"PAYDTL", "PAYMENT", "BOOKING", "INVOICE"})
                run(QStringLiteral("delete from ") + QLatin1String(table));
            run(QStringLiteral("update PROFILE set UNAPPLIEDBALANCE = null where PROFILENO = %1").arg(Client));
        }
    }
};

TEST_F(TripStatementTest, reservations_totals_payments_and_balances)
{
    runCases({
        {"only confirmed reservations in the system print and count",
         [this] {
             // Of the four rows only this one has status 2 and is not marked INVOICEOUTOFKSP. The
             // total is therefore 100.00 + 15.00 = 115.00, and the bases of the others must not
             // show up at all.
             priced(1, 2, 10000, 1500);
             priced(2, 1, 50000, 0);
             priced(3, 3, 70000, 0);
             priced(5, 2, 90000, 0, {{"INVOICEOUTOFKSP", QStringLiteral("Y")}});
         },
         {},
         {},
         {"Trip Statement", "Air Harbour Travel $ 100.00 $ 15.00 $ 115.00", "Total Reservations $ 115.00",
          "Balance due Agency $ 115.00"},
         {"500.00", "700.00", "900.00"}},
        {"an adjustment of type 2 lowers base and total, another raises them",
         [this] {
             // Type 2 gives 100.00 - 10.00 = 90.00, the type 1 row below gives 100.00 + 5.00 =
             // 105.00, and the total is 195.00.
             priced(1, 2, 10000, 0, {{"CALCTOTALADJUSTMENT", 1000}, {"ADJUSTMENTTYPE", 2}});
             priced(1, 2, 10000, 0, {{"CALCTOTALADJUSTMENT", 500}, {"ADJUSTMENTTYPE", 1}});
         },
         {},
         {},
         {"Air Harbour Travel $ 90.00 $ 0.00 $ 90.00", "Air Harbour Travel $ 105.00 $ 0.00 $ 105.00",
          "Total Reservations $ 195.00"}},
        {"one payment line and no balance left",
         [this] { priced(1, 2, 10000, 0); },
         [this](const QList<qint64> &res) {
             // The invoice is closed and its payment covers the full 100.00, so neither an open
             // invoice nor a balance may be printed. A single payment line also gets no total of
             // its own.
             invoice(1, res[0], 10000, "A", "", true);
             payment(11, 1, 2, 10000, "1234");
         },
         {},
         {"Payments", "Check 2/3/25 1234 7001 $ 100.00"},
         {"Total Payments", "Balance due Agency", "Open Invoices"}},
        {"two payment lines give a total, an open invoice what is due now",
         [this] { priced(1, 2, 30000, 0); },
         [this](const QList<qint64> &res) {
             // The payments close the invoice's first booking; its second stays open.
             invoice(1, res[0], 10000);
             // The invoice now stands at 100.00 + 200.00 = 300.00. The two payments of 50.00 bring
             // it to 200.00, which is printed as due now in place of the balance due to the
             // agency.
             booking(2, 1, res[0], 20000);
             payment(11, 1, 5, 5000, "4111111111111111/12");
             payment(12, 1, 2, 5000, "9876");
         },
         [](TfmTripStatementRep &rep) { rep.DueDate = QDate(2025, 3, 1); },
         {"Credit Card 2/3/25 XXXXXXXXXXXX1111 7001 $ 50.00", "Check 2/3/25 9876 7001 $ 50.00", "Total Payments $ 100.00",
          "Open Invoices", "7001 2/1/25 $ 300.00 $ 200.00", "Due now $ 200.00"},
         {"4111111111111111", "Balance due Agency"}},
        {"the US edition's tax column shows what its total counts, a due date names the balance's day",
         [this] { priced(1, 2, 10000, 1000, {{"CALCTOTALGST", 500}}); },
         {},
         [](TfmTripStatementRep &rep) { rep.DueDate = QDate(2025, 3, 1); },
         {"Air Harbour Travel $ 100.00 $ 10.00 $ 110.00", "Total Reservations $ 110.00",
          "Balance due Agency 3/1/25 $ 110.00"}},
        {"a voucher applied prints as a prior receipt without a number",
         [this] { priced(1, 2, 10000, 0); },
         [this](const QList<qint64> &res) {
             invoice(1, res[0], 10000);
             // Worth 0 but applied for 40.00. Its reference 555 must not be printed, and being the
             // only line it gets no total.
             payment(11, 1, 2, 0, "555", 4000);
         },
         {},
         {"Payments", "Prior Receipt 2/3/25 7001 $ 40.00"},
         {"555", "Total Payments"}},
        {"an unapplied balance prints without payments",
         [this] {
             // With no payments made, the unapplied 25.00 alone lowers the balance from 100.00 to
             // 75.00. It is counted only because the case switches IncludeBalance on.
             priced(1, 2, 10000, 0);
             run(QStringLiteral("update PROFILE set UNAPPLIEDBALANCE = 2500 where PROFILENO = %1").arg(Client));
         },
         {},
         [](TfmTripStatementRep &rep) { rep.InvSettings().IncludeBalance = true; },
         {"Unapplied Payment Bal $ 25.00", "Balance due Agency $ 75.00"},
         {"Payments", "Total Payments"}},
        {"an unapplied balance joins the payment total and leaves nothing due now",
         [this] {
             // Payments of 60.00 and 40.00 plus the unapplied 500.00 make the total 600.00. Only
             // 200.00 is still open, so the amount due now stops at 0.00 and does not turn
             // negative.
             priced(1, 2, 30000, 0);
             run(QStringLiteral("update PROFILE set UNAPPLIEDBALANCE = 50000 where PROFILENO = %1").arg(Client));
         },
         [this](const QList<qint64> &res) {
             invoice(1, res[0], 10000);
             booking(2, 1, res[0], 20000);
             payment(11, 1, 2, 6000, "101");
             payment(12, 1, 2, 4000, "102");
         },
         [](TfmTripStatementRep &rep) { rep.InvSettings().IncludeBalance = true; },
         {"Unapplied Payment Bal $ 500.00", "Total Payments $ 600.00", "Due now $ 0.00"},
         {"Balance due Agency"}},
        {"commission tracking without a card is due upon arrival",
         [this] { priced(2, 2, 20000, 0); },
         [this](const QList<qint64> &res) {
             // Submit code C without a card leaves the 200.00 to be paid on arrival, even though
             // the booking's pay status is closed. With a card, as in the next case, the same
             // amount is printed as a payment.
             invoice(1, res[0], 20000, "C", "", true);
             run(QStringLiteral("update BOOKING set TOTALFARE = 20000 where BOOKINGNO = 1"));
         },
         {},
         {"Balance due upon arrival $ 200.00"},
         {"Balance due Agency", "Payments"}},
        {"commission tracking paid by card is a payment",
         [this] { priced(2, 2, 20000, 0); },
         [this](const QList<qint64> &res) { invoice(1, res[0], 20000, "C", "5500000000000004", true); },
         {},
         {"Payments", "Credit Card 2/1/25 XXXXXXXXXXXX0004 7001 $ 200.00"},
         {"Balance due upon arrival", "Balance due Agency", "5500000000000004"}},
    });
}

TEST_F(TripStatementTest, card_texts_keep_only_their_last_four_characters)
{
    // The text from the slash on is dropped before masking, and texts of up to four characters
    // stay as they are. For the 26-digit number the row of X is shorter than the 22 digits it
    // hides, so the length of the mask is capped.
    const struct
    {
        const char *stored;
        const char *printed;
    } cases[] = {{"1234", "1234"},
                 {"123", "123"},
                 {"4111111111111111/12", "XXXXXXXXXXXX1111"},
                 {"12345678901234567890123456/0", "XXXXXXXXXXXXXXXXXXXX3456"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(TfmTripStatementRep::MaskedNumber(QLatin1String(c.stored)), QLatin1String(c.printed)) << c.stored;
}
