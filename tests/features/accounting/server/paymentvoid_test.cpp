/*
 * Tests how payments are voided by two payment modules that must give the same answers, and by the
 * invoice module when an invoice takes its payment along. `reset` rebuilds a small baseline of
 * profiles, invoices, bookings and one receipt per agency; a test changes it with the helpers or
 * plain SQL, calls CheckVoidPayment or VoidPayment, and reads the tables back. The check may
 * refuse with an exception, ask a question or have nothing to say, and checkAnswer reduces these
 * to one text. Tests that loop over cases call `reset` before each, since a void alters the shared
 * rows.
 */
#include "data/dataset/datasetcopy.h"
#include "data/userpermissions.h"
#include "features/accounting/server/tdmserverinvoice.h"
#include "features/accounting/server/tdmservernewpayment.h"
#include "features/accounting/server/tdmserverpayment.h"

#include "server/recordmoduletest.h"

#include <functional>

namespace {

const qint64 PvAgency = 1;
const qint64 PvOtherAgency = 2;
// Keys above 2^31, where a 32-bit key would break.
const qint64 PvReceipt = 5000000901;      ///< cash receipt of client 101, paying booking 10010 of invoice 1001
const qint64 PvOtherReceipt = 5000000902; ///< agency 2's receipt
// A key that no row has, for the case of a payment that does not exist.
const qint64 PvMissing = 5000000999;
// What failureOf returns when nothing was thrown; checkAnswer relies on it to tell a refusal from
// an answer.
const QString PvNoFailure = QStringLiteral("(no failure)");
const QString PvNoQuestion = QStringLiteral("(no question)");
// Expected texts that end in a question mark are questions a user may accept; the others are
// refusals. The rules test tells them apart by that last character.
const QString PvClearedQuestion = QStringLiteral("Payment Has Been Marked Cleared.  Do You Still Want To Void?");
const QString PvPartialQuestion = QStringLiteral(
    "This Payment Represents A Partial Payment For One Or More Invoices.  Are You Sure You Want To Void?");

} // namespace

/// Both payment modules and the invoice module on one session of agency 1.
class PaymentVoidTest : public RecordModuleTest<TdmServerPayment>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        m_session = makeSession(PvAgency);
        // Authorization 2 gives this login the right to void, tracked or not, so the tests on this
        // session are not stopped by permissions.
        m_session->SetUserAuthorization(2);
        m_module.SetDatabaseDM(m_session.get());
        m_new.SetDatabaseDM(m_session.get());
        m_invoices.SetDatabaseDM(m_session.get());
        reset();
    }
    void TearDown() override
    {
        // The base fixture knows m_module alone, so the two modules added here have to let go of
        // the session before it is torn down.
        m_new.SetDatabaseDM(nullptr);
        m_invoices.SetDatabaseDM(nullptr);
        RecordModuleTest::TearDown();
    }

    static void reset()
    {
        // Rows that link to others are deleted first. Clearing VELOR_GLOBAL also removes the
        // end-of-period date, so periods are open unless a test closes one.
        for (const char *table : {"DEPOSITDTL", "PAYDTL", "PAYMENT", "AGENTBKG", "AGENTADJUSTMENT", "PAYABLE", "JEDTL",
                                  "JE", "BOOKING", "INVOICE", "PROFILE", "VELOR_GLOBAL"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Profiles 101 I, 102 V, 103 A, 104 O of agency 1; 201 I of agency 2.
        for (const auto &[profileNo, type] : {std::pair{101, "I"}, {102, "V"}, {103, "A"}, {104, "O"}, {201, "I"}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, UNAPPLIEDBALANCE, "
                               "AGENCY_LINKNO) values (%1, '%2', 'Payee', 800, %3)")
                    .arg(profileNo)
                    .arg(QLatin1String(type))
                    .arg(profileNo / 100));
        // Invoices 1001 and 1002 of agency 1 and 2001 of agency 2, each with one open booking (x10).
        for (const qint64 invoice : {1001, 1002, 2001}) {
            // Client and agency follow from the number by integer division: 1002 / 1000 = 1 gives
            // agency 1 and client 1 * 100 + 1 = 101, while 2001 gives agency 2 and client 201.
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values "
                               "(%1, '2026-03-01', %1, 1, 'S', %2, 'O', %3)")
                    .arg(invoice)
                    .arg(invoice / 1000 * 100 + 1)
                    .arg(invoice / 1000));
            // The booking number is the invoice number times ten, so invoice 1001 has booking
            // 10010. Client and vendor side both start open.
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, "
                               "VENDORPAYSTATUS_LINKCODE, CLIENTPAIDBYCC, AGENCY_LINKNO) values (%1, %2, 50000, 'O', "
                               "'O', 'N', %3)")
                    .arg(invoice * 10)
                    .arg(invoice)
                    .arg(invoice / 1000));
        }
        // The receipt is over 10000, of which 5000 is applied to booking 10010.
        addPayment(PvReceipt, 1, 1, 101, PvAgency);
        apply(PvReceipt, 1001, 10010, 5000, "I");
        addPayment(PvOtherReceipt, 1, 1, 201, PvOtherAgency);
        // Written directly because `apply` stores its rows for agency 1. The payment number
        // doubles as the key of the line.
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, 2001, 20010, 100, 'I', 2)")
                .arg(PvOtherReceipt));
    }

    // In these tests type 1 is a client receipt, 2 a payment made to a vendor, agent or other
    // payee, and 3 a bank deposit. The date is fixed at March 2, and the closed-period cases are
    // built around it.
    static void addPayment(qint64 paymentNo, int payType, int payMethod, qint64 profileNo, qint64 agency = PvAgency)
    {
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, "
                           "EQUIVAMOUNT, APPEXCR, PAYMENTDATE, AGENCY_LINKNO) values (%1, %2, %3, %4, 10000, 10000, "
                           "0, '2026-03-02 09:00', %5)")
                .arg(paymentNo)
                .arg(payType)
                .arg(payMethod)
                .arg(profileNo)
                .arg(agency));
    }

    /// An application of agency 1's payment; `bookingNo` 0 applies to the whole invoice.
    static void apply(qint64 paymentNo, qint64 invoiceNo, qint64 bookingNo, qint64 amount, const char *payeeType)
    {
        // Counts on through the whole run and is not reset, so line keys stay unique even within a
        // test that rebuilds its rows several times.
        static qint64 next = 7000000000;
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %2, %3, %4, %5, '%6', 1)")
                .arg(++next)
                .arg(paymentNo)
                .arg(invoiceNo)
                .arg(bookingNo == 0 ? QStringLiteral("null") : QString::number(bookingNo))
                .arg(amount)
                .arg(QLatin1String(payeeType)));
        // The database recomputes the invoice's part payments on a write of its row.
        run(QStringLiteral("update INVOICE set ISSUEDATE = ISSUEDATE where INVOICENO = %1").arg(invoiceNo));
    }

    // `postDate` goes into the statement as it is, so the caller passes either a quoted date or
    // the word null for an unposted entry.
    static void journalEntry(qint64 paymentNo, const char *postDate)
    {
        run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, POSTDATE, AGENCY_LINKNO) values "
                           "(%1, 1, '2026-03-02', %2, 1)")
                .arg(paymentNo)
                .arg(QLatin1String(postDate)));
        // The payment number serves as the key of the entry and of its line, which saves the tests
        // from keeping track of further keys.
        run(QStringLiteral("insert into JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, AGENCY_LINKNO) "
                           "values (%1, 1, %1, 1, 10000, 1)")
                .arg(paymentNo));
        // The payment points at its entry, not the other way round. Without this link the check
        // would have no entry to find.
        run(QStringLiteral("update PAYMENT set JERECORD_LINKNO = %1 where PAYMENTNO = %1").arg(paymentNo));
    }

    // Takes a bare date and adds the quotes itself, unlike journalEntry.
    static void closePeriod(const char *endOfPeriod)
    {
        run(QStringLiteral("insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values ('%1', 1)")
                .arg(QLatin1String(endOfPeriod)));
    }

    /// The check's answer: its failure, the question, or that there is none.
    template<class Module>
    static QString checkAnswer(Module &module, qint64 paymentNo)
    {
        // Passed by reference and filled with the question when there is one.
        QString msg;
        bool asks = false;
        const QString failure = failureOf<Exception>([&] { asks = module.CheckVoidPayment(paymentNo, msg); });
        if (failure != PvNoFailure)
            return failure;
        // The return value and the text have to agree: true comes with a question, false with an
        // empty text.
        EXPECT_EQ(asks, !msg.isEmpty());
        return asks ? msg : PvNoQuestion;
    }

    static QVariant paymentColumn(qint64 paymentNo, const char *column)
    {
        return value(QStringLiteral("select %1 from PAYMENT where PAYMENTNO = %2")
                         .arg(QLatin1String(column))
                         .arg(paymentNo));
    }

    // The field-defined counterpart of m_module, which is provider-style. Both work on the same
    // session and the same rows.
    TdmServerNewPayment m_new;
    TdmServerInvoice m_invoices;
};

TEST_F(PaymentVoidTest, BothModulesRefuseOrAskByTheSameRulesInOrder)
{
    // `arrange` runs on a fresh baseline, and `answer` is the text that both modules have to give
    // for `paymentNo`.
    struct RuleCase
    {
        const char *why;
        std::function<void()> arrange;
        qint64 paymentNo;
        QString answer;
    };
    const auto none = [] {};
    // A card payment shows in two places, payment method 3 on the receipt and the flag on the
    // booking, and both are set here.
    const auto clientCard = [] {
        run(QStringLiteral("update PAYMENT set PAYMETHOD_LINKNO = 3 where PAYMENTNO = %1").arg(PvReceipt));
        run("update BOOKING set CLIENTPAIDBYCC = 'Y' where BOOKINGNO = 10010");
    };
    // The baseline asks nothing, so its 5000 on booking 10010 does not count as partial. Applying
    // 300 to invoice 1002 without a booking does.
    const RuleCase cases[] = {
        {"no row", none, PvMissing, QStringLiteral("Payment not found")},
        {"another agency's payment is not found", none, PvOtherReceipt, QStringLiteral("Payment not found")},
        {"dated on the end-of-period date", [] { closePeriod("2026-03-02"); }, PvReceipt,
         QStringLiteral("Cannot Void. Payment is in a closed End-Of-Period.")},
        {"dated the day after it", [] { closePeriod("2026-03-01"); }, PvReceipt, PvNoQuestion},
        {"an agent payee in a closed period",
         [] {
             // The period is closed past the payment's date, yet an agent payee is not refused.
             // The case after it shows the same for an other payee.
             closePeriod("2026-03-05");
             run(QStringLiteral("update PAYMENT set PROFILE_LINKNO = 103 where PAYMENTNO = %1").arg(PvReceipt));
         },
         PvReceipt, PvNoQuestion},
        {"an other payee in a closed period",
         [] {
             closePeriod("2026-03-05");
             run(QStringLiteral("update PAYMENT set PROFILE_LINKNO = 104 where PAYMENTNO = %1").arg(PvReceipt));
         },
         PvReceipt, PvNoQuestion},
        {"a posted journal entry", [] { journalEntry(PvReceipt, "'2026-03-03'"); }, PvReceipt,
         QStringLiteral("Cannot Void. Journal Entry Is Posted.")},
        {"an unposted journal entry", [] { journalEntry(PvReceipt, "null"); }, PvReceipt, PvNoQuestion},
        {"on a bank deposit",
         [] {
             // A deposit is itself a payment, of type 3, and DEPOSITDTL ties the receipt to it.
             addPayment(5000000903, 3, 1, 101);
             run(QStringLiteral("insert into DEPOSITDTL (DEPOSIT_LINKNO, RECEIPT_LINKNO, AGENCY_LINKNO) values "
                                "(5000000903, %1, 1)")
                     .arg(PvReceipt));
         },
         PvReceipt, QStringLiteral("Cannot Void. Payment Is Linked To A Bank Deposit")},
        {"a card client payment whose booking the vendor was paid for",
         [&] {
             // The vendor payment is applied to booking 10010, the same one the client paid by
             // card, and so has to be voided first.
             clientCard();
             addPayment(5000000904, 2, 1, 102);
             apply(5000000904, 1001, 10010, 4000, "V");
         },
         PvReceipt, QStringLiteral("Need To Void The Vendor Payment first For CC Client Payment.")},
        {"a card client payment without one asks nothing, even cleared and part paying",
         [&] {
             // Cleared and part paying would each raise a question on their own. For a card
             // payment the check stops before either.
             clientCard();
             run(QStringLiteral("update PAYMENT set DATECLEARED = '2026-03-04' where PAYMENTNO = %1").arg(PvReceipt));
             apply(PvReceipt, 1002, 0, 300, "I");
         },
         PvReceipt, PvNoQuestion},
        {"cleared asks first, even part paying",
         [] {
             // Both questions apply here, and the check returns a single one, so this case fixes
             // their order.
             run(QStringLiteral("update PAYMENT set DATECLEARED = '2026-03-04' where PAYMENTNO = %1").arg(PvReceipt));
             apply(PvReceipt, 1002, 0, 300, "I");
         },
         PvReceipt, PvClearedQuestion},
        {"part paying an invoice", [] { apply(PvReceipt, 1002, 0, 300, "I"); }, PvReceipt, PvPartialQuestion},
        {"the agent was paid",
         [] {
             run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, "
                 "BOOKING_LINKNO, DATEPAID, AGENCY_LINKNO) values (1, 103, 'I', 1001, 10010, '2026-03-03', 1)");
         },
         PvReceipt, QStringLiteral("Agent Has Been Paid. Are You Sure You Want To Void?")},
        {"nothing to ask", none, PvReceipt, PvNoQuestion},
    };
    // Both modules can be asked in turn on the same rows because the check changes nothing.
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.why);
        reset();
        c.arrange();
        EXPECT_EQ(checkAnswer(m_module, c.paymentNo), c.answer);
        EXPECT_EQ(checkAnswer(m_new, c.paymentNo), c.answer);
        // The void itself refuses as the check does, and a refused void changes nothing.
        if (c.answer != PvNoQuestion && !c.answer.endsWith(u'?')) {
            // One module is called with tracking and the other without, so the refusal is shown
            // not to depend on that choice.
            EXPECT_EQ(failureOf<Exception>([&] { m_module.VoidPayment(c.paymentNo, true); }), c.answer);
            EXPECT_EQ(failureOf<Exception>([&] { m_new.VoidPayment(c.paymentNo, false); }), c.answer);
        }
        // The receipt still has its full amount, so neither the checks nor the refused voids
        // touched it.
        EXPECT_EQ(count(QStringLiteral("select AMOUNT from PAYMENT where PAYMENTNO = %1").arg(PvReceipt)), 10000);
        EXPECT_EQ(count(QStringLiteral("select count(*) from PAYMENT where PAYMENTNO = %1").arg(PvOtherReceipt)), 1);
    }
}

TEST_F(PaymentVoidTest, AVoidUndoesTheApplicationsInEitherModule)
{
    // A receipt paying booking 10010 of invoice 1001 and part (300) of invoice 1002, with 500 unapplied.
    for (const bool fieldDefined : {false, true}) {
        SCOPED_TRACE(fieldDefined ? "field-defined" : "provider-style");
        reset();
        apply(PvReceipt, 1002, 0, 300, "I");
        // The 500 not applied is part of the client's balance of 800. Voiding has to take it back,
        // which leaves the 300 checked below.
        run(QStringLiteral("update PAYMENT set APPEXCR = 500 where PAYMENTNO = %1").arg(PvReceipt));
        run("update BOOKING set CLIENTPAIDBYCC = 'Y' where BOOKINGNO = 10010");
        // Assigning a column to itself is still a write of the row, which makes the database
        // recompute the pay status of the invoices.
        run("update INVOICE set ISSUEDATE = ISSUEDATE");
        ASSERT_EQ(value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 10010").toString(), "C");
        ASSERT_EQ(count("select PARTPAYAMT from INVOICE where INVOICENO = 1002"), 300);
        // Only a write of the row recomputes an invoice's pay status: 1001 reopens when it is touched.
        ASSERT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 1001").toString(), "C");
        // The second argument is false, so the payment row itself has to disappear and not stay as
        // a voided record.
        EXPECT_TRUE(fieldDefined ? m_new.VoidPayment(PvReceipt, false) : m_module.VoidPayment(PvReceipt, false));
        // Status and card flag are read as one text: "ON" is an open client side with the flag
        // back to 'N'.
        EXPECT_EQ(value("select CLIENTPAYSTATUS_LINKCODE || CLIENTPAIDBYCC from BOOKING where BOOKINGNO = 10010")
                      .toString(),
                  "ON");
        EXPECT_EQ(count("select PARTPAYAMT from INVOICE where INVOICENO = 1002"), 0);
        // "OO" means both invoices are open again, so the void must have written the row of 1001
        // as well as that of 1002.
        EXPECT_EQ(value("select list(PAYSTATUS_LINKCODE, '') from (select PAYSTATUS_LINKCODE from INVOICE where "
                        "INVOICENO in (1001, 1002) order by INVOICENO)")
                      .toString(),
                  "OO");
        EXPECT_EQ(count("select UNAPPLIEDBALANCE from PROFILE where PROFILENO = 101"), 300);
        EXPECT_EQ(count("select count(*) from PAYDTL where AGENCY_LINKNO = 1"), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from PAYMENT where PAYMENTNO = %1").arg(PvReceipt)), 0);
        // Agency 2's rows are never read or changed.
        EXPECT_EQ(count("select count(*) from PAYDTL where AGENCY_LINKNO = 2"), 1);
        EXPECT_EQ(count("select UNAPPLIEDBALANCE from PROFILE where PROFILENO = 201"), 800);
    }
}

TEST_F(PaymentVoidTest, ATrackedVoidKeepsAZeroRecordWithoutItsLinesOrEntry)
{
    // Cleared raises a question in the check, not a refusal. VoidPayment does not ask, so the void
    // goes through and has to remove the date.
    run(QStringLiteral("update PAYMENT set DATECLEARED = '2026-03-04' where PAYMENTNO = %1").arg(PvReceipt));
    journalEntry(PvReceipt, "null");
    EXPECT_TRUE(m_module.VoidPayment(PvReceipt, true));
    // One text shows the whole row: three zero amounts, the voided mark, and '-' where the cleared
    // date and the entry link are null.
    EXPECT_EQ(value(QStringLiteral("select AMOUNT || '/' || EQUIVAMOUNT || '/' || APPEXCR || '/' || VOIDED || '/' || "
                                   "coalesce(DATECLEARED, '-') || '/' || coalesce(JERECORD_LINKNO, '-') from PAYMENT "
                                   "where PAYMENTNO = %1")
                        .arg(PvReceipt))
                  .toString(),
              "0/0/0/Y/-/-");
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAYDTL where PAYMENT_LINKNO = %1").arg(PvReceipt)), 0);
    // Neither count can be negative, so a sum of 0 proves that both the entry and its line are
    // gone.
    EXPECT_EQ(count("select count(*) from JE") + count("select count(*) from JEDTL"), 0);
}

TEST_F(PaymentVoidTest, EachPayeeTypeUndoesItsOwnRows)
{
    // A deposit loses its lines only; the receipt keeps its applications.
    addPayment(5000000903, 3, 1, 101);
    run(QStringLiteral("insert into DEPOSITDTL (DEPOSIT_LINKNO, RECEIPT_LINKNO, AGENCY_LINKNO) values (5000000903, %1, 1)")
            .arg(PvReceipt));
    // Agency 2's deposit line must survive, and it is the one row counted after the void.
    run(QStringLiteral("insert into DEPOSITDTL (DEPOSIT_LINKNO, RECEIPT_LINKNO, AGENCY_LINKNO) values (5000000913, %1, 2)")
            .arg(PvOtherReceipt));
    EXPECT_TRUE(m_new.VoidPayment(5000000903, false));
    EXPECT_EQ(count("select count(*) from DEPOSITDTL"), 1);
    // Voiding the deposit does not void the receipt it contained, which keeps its application to
    // the booking.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAYDTL where PAYMENT_LINKNO = %1").arg(PvReceipt)), 1);

    // An agent payment frees the commissions and adjustments it paid; a payment to another payee its payables.
    addPayment(5000000905, 2, 1, 103);
    // Profile 103 is an agent and 104 an other payee. The payee's type decides which tables the
    // void goes through.
    addPayment(5000000906, 2, 1, 104);
    run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
        "DATEPAID, PAYMENT_LINKNO, AGENCY_LINKNO) values (1, 103, 'I', 1001, 10010, '2026-03-03', 5000000905, 1)");
    run("insert into AGENTADJUSTMENT (AGENTADJUSTMENTNO, AGENT_LINKNO, DATEPAID, PAYMENT_LINKNO, AGENCY_LINKNO) "
        "values (1, 103, '2026-03-03', 5000000905, 1)");
    // Carries the same payment number but belongs to agency 2. An update without the agency
    // condition would free it too.
    run("insert into AGENTADJUSTMENT (AGENTADJUSTMENTNO, AGENT_LINKNO, DATEPAID, PAYMENT_LINKNO, AGENCY_LINKNO) "
        "values (2, 203, '2026-03-03', 5000000905, 2)");
    run("insert into PAYABLE (PAYABLENO, PROFILE_LINKNO, PAYABLESTATUS_LINKNO, PAYMENT_LINKNO, AGENCY_LINKNO) "
        "values (1, 104, 2, 5000000906, 1)");
    EXPECT_TRUE(m_module.VoidPayment(5000000905, false));
    EXPECT_TRUE(m_module.VoidPayment(5000000906, true));
    EXPECT_EQ(count("select count(*) from AGENTBKG where PAYMENT_LINKNO is null and DATEPAID is null"), 1);
    // Reads the key of the adjustment that is still linked. The answer 2 shows that agency 1's was
    // freed and the foreign one was not.
    EXPECT_EQ(count("select AGENTADJUSTMENTNO from AGENTADJUSTMENT where PAYMENT_LINKNO is not null"), 2);
    // The payable goes from status 2 back to 1 and loses its payment link, although this void was
    // tracked and kept the payment row.
    EXPECT_EQ(value("select PAYABLESTATUS_LINKNO || coalesce(PAYMENT_LINKNO, '-') from PAYABLE").toString(), "1-");

    // A vendor payment reopens the vendor side of its booking.
    addPayment(5000000904, 2, 1, 102);
    // Applying a vendor line settles the booking's vendor side, which the assertion below confirms
    // before the void is tried.
    apply(5000000904, 1002, 10020, 4000, "V");
    ASSERT_EQ(value("select VENDORPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 10020").toString(), "C");
    EXPECT_TRUE(m_new.VoidPayment(5000000904, false));
    EXPECT_EQ(value("select VENDORPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 10020").toString(), "O");
}

TEST_F(PaymentVoidTest, AVoucherPaymentVoidsItsInvoiceOrNothing)
{
    addPayment(5000000904, 2, 1, 102);
    apply(5000000904, 1002, 10020, 4000, "V");
    // Makes invoice 1002 the voucher of this payment, so voiding the payment has to void the
    // invoice too.
    run("update PAYMENT set VOUCHER_LINKNO = 1002 where PAYMENTNO = 5000000904");
    // Division by zero raises an error as soon as an invoice is set to 'V'. The void thus fails at
    // the voucher, and the test can see whether the other changes are undone.
    run("create trigger TEST_FAIL_VOUCHER_VOID for INVOICE before update as begin "
        "if (new.PAYSTATUS_LINKCODE = 'V') then new.INVOICENUMBER = 1 / 0; end");
    // The failure is caught and kept, so the trigger is dropped before any expectation runs. Left
    // in place, it would break later invoice voids.
    const QString failure = failureOf<Exception>([&] { m_new.VoidPayment(5000000904, false); });
    run("drop trigger TEST_FAIL_VOUCHER_VOID");
    EXPECT_NE(failure, PvNoFailure);
    EXPECT_EQ(count("select count(*) from PAYDTL where PAYMENT_LINKNO = 5000000904"), 1);
    // "OC" is an open invoice whose booking is still paid on the vendor side, the state from
    // before the failed void.
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE || VENDORPAYSTATUS_LINKCODE from INVOICE join BOOKING on "
                    "INVOICE_LINKNO = INVOICENO where INVOICENO = 1002")
                  .toString(),
              "OC");

    // With the trigger gone the same void succeeds, here through the other module, and takes the
    // invoice with it.
    EXPECT_TRUE(m_module.VoidPayment(5000000904, false));
    EXPECT_EQ(count("select count(*) from PAYMENT where PAYMENTNO = 5000000904"), 0);
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 1002").toString(), "V");
}

TEST_F(PaymentVoidTest, AnInvoiceVoidTakesItsOwnCardPaymentAndItsEntry)
{
    // Payment method 3 makes the receipt a card payment, and it is applied to invoice 1001 alone.
    run(QStringLiteral("update PAYMENT set PAYMETHOD_LINKNO = 3 where PAYMENTNO = %1").arg(PvReceipt));
    journalEntry(PvReceipt, "null");
    m_invoices.VoidInvoice(1001, 1, false);
    EXPECT_EQ(count("select count(*) from PAYMENT where AGENCY_LINKNO = 1"), 0);
    // Agency 2's line is left out of the count because it has to remain.
    EXPECT_EQ(count("select count(*) from JE") + count("select count(*) from PAYDTL where AGENCY_LINKNO = 1"), 0);
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 1001").toString(), "V");
}

TEST_F(PaymentVoidTest, APaymentDeletedThroughADeltaIsVoidedWithoutTracking)
{
    apply(PvReceipt, 1002, 0, 300, "I");
    DataSet rows;
    Params params;
    params.createParam(ftLargeint, "RecNo").setValue(PvReceipt);
    CopyToClientDataset(m_new.GetData(&params), rows);
    // Logging is turned on after the copy, so the delta holds just the deletion and not the loaded
    // row as an insert.
    rows.setLogChanges(true);
    rows.deleteRow();
    DataSet delta;
    delta.loadDelta(rows);
    m_new.ApplyUpdates(delta);
    // No row is left, not even a zeroed one, so the deletion ran as an untracked void. The
    // reopened booking below shows that it was more than a plain delete.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAYMENT where PAYMENTNO = %1").arg(PvReceipt)), 0);
    EXPECT_EQ(count("select count(*) from PAYDTL where AGENCY_LINKNO = 1"), 0);
    EXPECT_EQ(value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 10010").toString(), "O");
}

TEST_F(PaymentVoidTest, OnlyALoginWithTheVoidRightVoids)
{
    // `trackedFailure` is the answer to a void that keeps a record, `deleteFailure` to one that
    // removes the payment.
    struct RightCase
    {
        const char *why;
        int appType;
        int authorization;
        int paymentLevel;
        QString trackedFailure;
        QString deleteFailure;
    };
    const QString refused = QStringLiteral("No permission to void payments.");
    // Application type decides which right counts. Under 2000 it is the authorization, so level 2
    // does not help a login with authorization 1; under 1 it is the payment level, where 1 allows
    // a tracked void and 2 also the deletion.
    const RightCase cases[] = {
        {"this program, authorization 2", 2000, 2, 0, PvNoFailure, PvNoFailure},
        {"this program, authorization 1", 2000, 1, 2, refused, refused},
        {"back office level 1 voids but may not delete", 1, 0, 1, PvNoFailure, refused},
        {"back office level 2 deletes", 1, 0, 2, PvNoFailure, PvNoFailure},
    };
    for (const RightCase &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case has its own login and its own modules, so no right carries over from the
        // fixture's session or the case before.
        SessionTestFixture::Session login = makeSession(PvAgency, c.appType);
        login->SetUserAuthorization(c.authorization);
        login->VQZUserPermissions().SetPaymentPermissions(c.paymentLevel);
        TdmServerPayment provider;
        TdmServerNewPayment fieldDefined;
        provider.SetDatabaseDM(login.get());
        fieldDefined.SetDatabaseDM(login.get());
        reset();
        EXPECT_EQ(failureOf<EDeletePermissionException>([&] { provider.VoidPayment(PvReceipt, true); }),
                  c.trackedFailure);
        // The tracked void may have zeroed the receipt, so the baseline is rebuilt before the
        // untracked one is tried.
        reset();
        EXPECT_EQ(failureOf<EDeletePermissionException>([&] { fieldDefined.VoidPayment(PvReceipt, false); }),
                  c.deleteFailure);
        fieldDefined.SetDatabaseDM(nullptr);
    }
}
