/*
 * Drives the invoice module as an editor would: an invoice is started or loaded, bookings and
 * their child rows are appended, and the result is prepared and committed. Rows made on the client
 * carry negative temporary keys until the commit stores them under real ones. The fixture's
 * m_confirm stands in for the user, recording each question and giving the answer set beforehand.
 * Checks look at the open datasets, at the questions asked, or at the database after a save or a
 * refused save.
 */
#include "data/currency.h"

#include "invoiceclientfixture.h"

#include <gtest/gtest.h>

#include <QDate>

class TDMLocalInvoiceTest : public InvoiceClientFixture
{
};

TEST_F(TDMLocalInvoiceTest, ANewInvoiceStartsOpenWithNoNumberInTheBranchOfItsSetting)
{
    // Without fetchKey the invoice gets the temporary key -1, with it a positive key. A missing
    // setting gives branch -1, not 0, so "no branch" can be told from a stored number.
    const struct
    {
        const char *name;
        const char *branchSetting; ///< null: no setting 38
        bool fetchKey;
        qint64 branch;
    } cases[] = {
        {"no setting, temporary key", nullptr, false, -1},
        {"setting 38, temporary key", "5", false, 5},
        {"generator key", nullptr, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is removed at the start of each round, since the row inserted by the second
        // case would otherwise give the third one branch 5 in place of -1.
        run("delete from VELOR_SETTINGS where FIELDNO = 38");
        if (c.branchSetting)
            run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, APPTYPE_LINKNO, "
                               "AGENCY_LINKNO) values (38, 'INVBRANCH', '%1', 1, 1)")
                    .arg(QLatin1String(c.branchSetting)));
        // Each case reads the setting afresh.
        auto invoice = CreateClientDM<TDMLocalInvoice>(m_manager.get(), m_confirm);
        // The returned key must be the one written to InvoiceNo, because callers link further rows
        // by it.
        const qint64 key = invoice->NewInvoice(QStringLiteral("R"), c.fetchKey);
        DataSet &row = invoice->GetMainQueryDataset();
        if (c.fetchKey)
            EXPECT_GT(key, 0);
        else
            EXPECT_EQ(key, -1);
        EXPECT_EQ(row.fieldByName("InvoiceNo").asLargeInt(), key);
        EXPECT_EQ(row.fieldByName("InvoiceNumber").asLargeInt(), 0);
        EXPECT_EQ(row.fieldByName("Branch_LinkNo").asLargeInt(), c.branch);
        EXPECT_EQ(row.fieldByName("InvoiceType_LinkCode").asString(), "R");
        EXPECT_EQ(row.fieldByName("PayStatus_LinkCode").asString(), "O");
        EXPECT_EQ(row.fieldByName("Client_LinkNo").asLargeInt(), 0);
        EXPECT_EQ(row.fieldByName("PartPayAmt").asCurrency(), Currency());
        EXPECT_EQ(row.fieldByName("IssueDate").asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(invoice->BookingNoIndex(), 0);
    }
}

TEST_F(TDMLocalInvoiceTest, NewRowsUnderALoadedInvoiceCarryTemporaryKeysLinksAndDefaults)
{
    // Asserted, because the defaults checked below are derived from the loaded invoice and its two
    // bookings.
    ASSERT_EQ(m_invoice->LoadInvoice(SavedInvoice), SavedInvoice);
    ASSERT_EQ(m_invoice->BookingCDS().recordCount(), 2);

    DataSet &bookings = m_invoice->BookingCDS();
    bookings.append();
    const qint64 booking = bookings.fieldByName("BookingNo").asLargeInt();
    // The value -1 is the temporary key of a new invoice, so keys of new bookings lie below it and
    // the two cannot be confused.
    EXPECT_LT(booking, -1);
    // The next index is the highest one plus one: 7 + 1 = 8. Counting rows would give 3, which a
    // loaded booking already uses.
    EXPECT_EQ(bookings.fieldByName("IndexNo").asLargeInt(), 8) << "after the loaded IndexNo 3 and 7";
    EXPECT_EQ(bookings.fieldByName("Invoice_LinkNo").asLargeInt(), SavedInvoice);
    EXPECT_EQ(bookings.fieldByName("Vendor_LinkNo").asLargeInt(), 0);
    EXPECT_EQ(bookings.fieldByName("TotalFare").asCurrency(), Currency());
    EXPECT_EQ(bookings.fieldByName("CommRate").asLargeInt(), 0);
    EXPECT_EQ(bookings.fieldByName("ClientPaidByCC").asString(), "N");
    EXPECT_EQ(bookings.fieldByName("CCDataMasked").asString(), "N");
    EXPECT_EQ(bookings.fieldByName("TicketType_LinkNo").asLargeInt(), 1);
    EXPECT_EQ(bookings.fieldByName("TravelType_LinkNo").asLargeInt(), 1);
    bookings.fieldByName("Vendor_LinkNo").setAsLargeInt(Vendor);
    // The booking is posted and stays the current row. The child rows appended from here on are
    // expected to pick up its key by themselves.
    bookings.post();

    DataSet &segments = m_invoice->SegmentCDS();
    segments.append();
    // Temporary keys run downwards across datasets, so a segment added after a booking has a lower
    // key than that booking and no two new rows share one.
    EXPECT_LT(segments.fieldByName("SegmentNo").asLargeInt(), booking) << "each new row takes the next key";
    EXPECT_EQ(segments.fieldByName("Booking_LinkNo").asLargeInt(), booking);
    EXPECT_EQ(segments.fieldByName("Invoice_LinkNo").asLargeInt(), SavedInvoice);
    EXPECT_EQ(segments.fieldByName("IndexNo").asLargeInt(), 0);
    segments.post();

    DataSet &agents = m_invoice->AgentBkgCDS();
    agents.append();
    EXPECT_EQ(agents.fieldByName("Booking_LinkNo").asLargeInt(), booking);
    EXPECT_EQ(agents.fieldByName("Amount").asCurrency(), Currency());
    EXPECT_EQ(agents.fieldByName("Rate").asLargeInt(), 0);
    // This row and the ones below are cancelled once their defaults are read, since they serve no
    // later step.
    agents.cancel();

    DataSet &taxes = m_invoice->TaxDetailCDS();
    taxes.append();
    EXPECT_EQ(taxes.fieldByName("Booking_LinkNo").asLargeInt(), booking);
    EXPECT_LT(taxes.fieldByName("RecNo").asLargeInt(), -1);
    taxes.cancel();

    DataSet &udids = m_invoice->UdidCDS();
    udids.append();
    EXPECT_EQ(udids.fieldByName("Booking_LinkNo").asLargeInt(), booking);
    EXPECT_EQ(udids.fieldByName("Invoice_LinkNo").asLargeInt(), SavedInvoice);
    udids.cancel();

    DataSet &attachments = m_invoice->AttachmentsCDS();
    attachments.append();
    EXPECT_EQ(attachments.fieldByName("Invoice_LinkNo").asLargeInt(), SavedInvoice);
    EXPECT_LT(attachments.fieldByName("AttachNo").asLargeInt(), -1);
    attachments.cancel();

    EXPECT_FALSE(m_invoice->PaymentCDS().isActive()) << "payments are not loaded with the invoice";
}

TEST_F(TDMLocalInvoiceTest, ThePayStatusFollowsTheBookingsUnlessTheInvoiceIsVoid)
{
    // One open booking is enough to keep the invoice at "O", and it needs all bookings closed to
    // become "C". With only void bookings or none it becomes "N", unless something has been paid:
    // 500 cents on a void booking keep it at "O". An invoice that is itself "V" stays so whatever
    // its bookings say.
    const struct
    {
        const char *name;
        QStringList bookingStatuses;
        qint64 partPaidCents;
        const char *invoiceStatus;
        const char *expected;
    } cases[] = {
        {"one open, one closed", {"O", "C"}, 0, "O", "O"},
        {"only closed", {"C", "C"}, 0, "O", "C"},
        {"only void", {"V", "V"}, 0, "O", "N"},
        {"only void, paid in part", {"V"}, 500, "O", "O"},
        {"no bookings", {}, 0, "C", "N"},
        {"void invoice", {"O", "C"}, 0, "V", "V"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_invoice->NewInvoice(QStringLiteral("S"), false);
        DataSet &row = m_invoice->GetMainQueryDataset();
        // Set after NewInvoice, which starts each invoice at "O". The case without bookings enters
        // "C" and expects "N", which shows that the computed status replaces the entered one.
        row.fieldByName("PayStatus_LinkCode").setAsString(QLatin1String(c.invoiceStatus));
        row.fieldByName("PartPayAmt").setAsCurrency(Currency::fromCents(c.partPaidCents));
        for (const QString &status : c.bookingStatuses)
            addBooking("S", "", status.toLatin1().constData());
        // The status is worked out here, when the rows are prepared, and not while bookings are
        // being added. Nothing is committed, so the next round simply starts another invoice.
        m_invoice->PrepareAllCDSs();
        EXPECT_EQ(row.state(), DataSetState::Browse) << "the invoice row is posted";
        EXPECT_EQ(invoiceText("PayStatus_LinkCode"), QLatin1String(c.expected));
    }
}

TEST_F(TDMLocalInvoiceTest, AnArcBookingWithoutTicketStopsTheSave)
{
    // A ticket is required only for bookings submitted to "A". The invoice type changes just the
    // wording: type "A" speaks of a memo number, type "S" of a ticket number. The last text is
    // what failureOf yields when nothing is thrown.
    const struct
    {
        const char *invoiceType;
        const char *submitTo;
        const char *failure;
    } cases[] = {
        {"S", "A", "Ticket Number Is Missing."},
        {"A", "A", "Memo Number Is Missing."},
        {"S", "S", "(no failure)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.invoiceType) + c.submitTo);
        m_invoice->NewInvoice(QLatin1String(c.invoiceType), false);
        // This booking has a number, so a failure can come only from the next one. Its two blanks
        // must count as missing, just like an empty text.
        addBooking("A", "4000000555");
        addBooking(c.submitTo, "  ");
        EXPECT_EQ(failureOf<Exception>([&] { m_invoice->PrepareAllCDSs(); }), QLatin1String(c.failure));
    }
}

TEST_F(TDMLocalInvoiceTest, PostingADuplicateTicketAsksAndCancelStopsTheEditor)
{
    // The question depends on both the number and where the booking is submitted: 4000000001 asks
    // for "A" but not for "S". Invoice type "A" has its own wording and, in this table, its own
    // used number.
    const struct
    {
        const char *name;
        const char *invoiceType;
        const char *submitTo;
        const char *ticket;
        bool answer;
        const char *asked; ///< empty: nothing asked
        bool aborted;
    } cases[] = {
        {"sale, cancel", "S", "A", "4000000001", false, "ok/cancel: Duplicate Ticket Number. Continue?", true},
        {"sale, ok", "S", "A", "4000000001", true, "ok/cancel: Duplicate Ticket Number. Continue?", false},
        {"memo, cancel", "A", "A", "9000000001", false, "ok/cancel: Duplicate Memo Number. Continue?", true},
        {"new number", "S", "A", "4000000999", false, "", false},
        {"supplier booking", "S", "S", "4000000001", false, "", false},
    };
    // Set once, and expected to stay in force through every NewInvoice of the loop.
    m_invoice->CheckDupeTicketNoOnPost = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Questions pile up in m_confirm, so they are cleared before each case to compare only its
        // own.
        m_confirm.asked.clear();
        m_confirm.answer = c.answer;
        m_invoice->NewInvoice(QLatin1String(c.invoiceType), false);
        bool aborted = false;
        // The check runs when addBooking posts the row, and a refused question leaves it as
        // EInvoicePostAborted. Only that type is caught, so a different failure still breaks the
        // test instead of passing as a cancel.
        try {
            addBooking(c.submitTo, c.ticket);
        } catch (const EInvoicePostAborted &) {
            aborted = true;
        }
        EXPECT_EQ(aborted, c.aborted);
        EXPECT_EQ(m_confirm.asked.join(u'\n'), QLatin1String(c.asked));
    }

    // A loaded booking whose ticket is unchanged is not checked again.
    m_confirm.asked.clear();
    m_invoice->LoadInvoice(SavedInvoice);
    // Asserted, because edit would otherwise change whichever booking happens to be current.
    ASSERT_TRUE(m_invoice->BookingCDS().locate("BookingNo", {ArcBooking}));
    m_invoice->BookingCDS().edit();
    m_invoice->BookingCDS().fieldByName("ConfirmNo").setAsString("NEW");
    m_invoice->BookingCDS().post();
    EXPECT_TRUE(m_confirm.asked.isEmpty());
}

TEST_F(TDMLocalInvoiceTest, TheEditorsRoadSavesTheInvoiceAsEntered)
{
    m_invoice->NewInvoice(QStringLiteral("S"), false);
    DataSet &row = m_invoice->GetMainQueryDataset();
    // The number is asked for by type and branch, then written into the row by the caller;
    // fetching it does not fill InvoiceNumber.
    const qint64 number = m_invoice->GetNextInvoiceNumber(QStringLiteral("S"), Branch);
    EXPECT_EQ(number, 701) << "700 is used";
    row.fieldByName("InvoiceNumber").setAsLargeInt(number);
    row.fieldByName("Branch_LinkNo").setAsLargeInt(Branch);
    row.fieldByName("Client_LinkNo").setAsLargeInt(Client);
    row.fieldByName("Remarks").setAsString("Window seats");
    addBooking("A", "4000000777", "O");
    // The segment is added while the first booking is current and before the second one exists, so
    // it must end up under the first.
    m_invoice->SegmentCDS().append();
    m_invoice->SegmentCDS().fieldByName("DepartCity").setAsString("OSL");
    m_invoice->SegmentCDS().fieldByName("ArriveCity").setAsString("LIS");
    m_invoice->SegmentCDS().post();
    addBooking("S", "", "C");
    // Preparing comes before the commit, as it posts the invoice row and derives its status. One
    // booking is "O" and the other "C", so the status read back below is "O".
    m_invoice->PrepareAllCDSs();
    m_invoice->CommitTransaction();
    EXPECT_FALSE(m_invoice->InTransaction());

    // After the commit recNo gives the real key, which is positive; the temporary one can no
    // longer be used for loading.
    const qint64 saved = m_invoice->recNo();
    ASSERT_GT(saved, 0);
    m_invoice->LoadInvoice(saved);
    EXPECT_EQ(invoiceText("InvoiceNumber"), "701");
    EXPECT_EQ(invoiceText("Client_LinkNo"), "101");
    EXPECT_EQ(invoiceText("Remarks"), "Window seats");
    EXPECT_EQ(invoiceText("PayStatus_LinkCode"), "O");
    DataSet &bookings = m_invoice->BookingCDS();
    ASSERT_EQ(bookings.recordCount(), 2);
    QStringList read;
    // SegmentCDS follows the current booking, so its record count is read inside the loop. The
    // first booking shows 1 segment and the second 0; the second has no ticket, which leaves two
    // blanks in a row in the joined text.
    for (bookings.first(); !bookings.eof(); bookings.next())
        read << bookings.fieldByName("IndexNo").asString() + u' ' + bookings.fieldByName("SubmitTo_LinkCode").asString()
                    + u' ' + bookings.fieldByName("StartingTicketNo").asString() + u' '
                    + QString::number(m_invoice->SegmentCDS().recordCount());
    EXPECT_EQ(read.join(u'|'), "1 A 4000000777 1|2 S  0");
    EXPECT_EQ(m_invoice->BookingNoIndex(), 2);
}

TEST_F(TDMLocalInvoiceTest, AFailedCommitSaysWhyAndClosesTheModule)
{
    // Taking this permission away makes the commit fail although the row itself is filled in
    // properly.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(true);
    m_invoice->NewInvoice(QStringLiteral("S"), false);
    // PrepareAllCDSs is not used in this test, so the transaction is opened explicitly and the
    // invoice row is filled by hand.
    m_invoice->StartTransaction();
    EXPECT_TRUE(m_invoice->InTransaction());
    DataSet &row = m_invoice->GetMainQueryDataset();
    row.fieldByName("InvoiceNo").setAsLargeInt(-1);
    row.fieldByName("IssueDate").setValue(QDate(2026, 3, 1));
    row.fieldByName("InvoiceType_LinkCode").setAsString("S");
    row.fieldByName("InvoiceNumber").setAsLargeInt(42);
    row.fieldByName("Branch_LinkNo").setAsLargeInt(Branch);
    row.fieldByName("Client_LinkNo").setAsLargeInt(Client);

    const QString failure = failureOf<Exception>([&] { m_invoice->CommitTransaction(); });
    EXPECT_TRUE(failure.startsWith("Error Saving Invoice: ")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("invoices")) << failure.toStdString();
    // A failed commit ends the transaction, closes the main dataset and stores nothing. Code that
    // catches the exception must load or start an invoice before touching the rows again.
    EXPECT_FALSE(m_invoice->InTransaction());
    EXPECT_FALSE(m_invoice->GetMainQueryDataset().isActive());
    EXPECT_EQ(value("select count(*) from INVOICE where INVOICENUMBER = 42").toLongLong(), 0);
}

TEST_F(TDMLocalInvoiceTest, AgentsArePaidWhenTheyHaveAPaymentOrAPaidDate)
{
    // The two agent rows differ in what counts here: the one on booking 901 has a paid date, the
    // one on 902 has none, and neither is given a payment.
    run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
        "DATEPAID, AGENCY_LINKNO) values (1, 103, 'I', 900, 901, '2026-02-02', 1)");
    run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
        "AGENCY_LINKNO) values (2, 103, 'I', 900, 902, 1)");
    m_invoice->LoadInvoice(SavedInvoice);
    // The cursor is placed on booking 902 while the first question concerns another booking, so
    // the last check would notice a lookup that moved the cursor and left it there.
    m_invoice->BookingCDS().last();
    EXPECT_TRUE(m_invoice->CheckAgentPaid(ArcBooking));
    EXPECT_FALSE(m_invoice->CheckAgentPaid(902));
    EXPECT_FALSE(m_invoice->CheckAgentPaid(0));
    EXPECT_EQ(m_invoice->BookingCDS().fieldByName("BookingNo").asLargeInt(), 902) << "the cursor is back";
}

TEST_F(TDMLocalInvoiceTest, RenamingPaymentsAsksFirstAndOnlyWhenSomeStandUnderAnotherName)
{
    // The payment belongs to profile 103 and is tied to invoice 900 only through its detail row,
    // so the rename has to find it by way of PAYDTL.
    run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) values (60, 103, 1000, 1)");
    run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
        "AGENCY_LINKNO) values (61, 60, 900, 1000, 'C', 1)");
    const QString question = QStringLiteral(
        "yes/no: Warning: Payments For This Invoice Exist Under A Different Name Than The One Specified.  Do You "
        "Wish To Change The Names On The Payments As Well?");

    // Answering no must leave the payment under 103, though the question has been asked.
    m_confirm.answer = false;
    m_invoice->RenameClientPayments(SavedInvoice, Client);
    EXPECT_EQ(m_confirm.asked, QStringList{question});
    EXPECT_EQ(value("select PROFILE_LINKNO from PAYMENT where PAYMENTNO = 60").toLongLong(), 103);

    // Answering yes moves the payment to the new client. That also prepares the last step, where
    // no payment under another name remains and the user must not be asked at all.
    m_confirm.answer = true;
    m_invoice->RenameClientPayments(SavedInvoice, Client);
    EXPECT_EQ(value("select PROFILE_LINKNO from PAYMENT where PAYMENTNO = 60").toLongLong(), Client);

    m_confirm.asked.clear();
    m_invoice->RenameClientPayments(SavedInvoice, Client);
    EXPECT_TRUE(m_confirm.asked.isEmpty()) << "nothing left under another name";
}

TEST_F(TDMLocalInvoiceTest, AWholeCardNumberIsTheServersToGive)
{
    m_invoice->LoadInvoice(SavedInvoice);
    // The call must raise an exception and not return an empty or partly hidden number that a
    // caller might take for the real one.
    EXPECT_EQ(failureOf<Exception>([&] { m_invoice->DecryptCCNo(0, 0); }), "No Permission To View Full CC Number");
}
