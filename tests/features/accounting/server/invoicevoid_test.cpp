/*
 * Checks voiding, deleting and reopening invoices and voiding single bookings, against payments,
 * closed periods, agencies and user rights. A fixed set of rows, with a sale, a void memo and
 * another agency's sale, is rebuilt before each case. The state afterwards is compared as one
 * short string, so an unwanted change to a neighbouring row fails the case just as a missing
 * change does. The rules sit in a table of callbacks with the expected failure text; separate
 * tests cover the rights of different logins and a database error in the middle of a void.
 */
#include "data/userpermissions.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include "server/recordmoduletest.h"

#include <functional>

namespace {

const qint64 VoidingAgency = 1;
const qint64 VoidingOtherAgency = 2;
// Keys above 2^31, where a 32-bit key would break.
const qint64 Sale = 5000000700;   ///< type S: a booking to the agency's clearing house and one to commission tracking
const qint64 Memo = 5000000701;   ///< type A, void
const qint64 Foreign = 5000000702; ///< agency 2's sale with the same shape
// Some SQL in the cases repeats these keys as plain numbers (5000000700, 5000000701, 5000000711
// and 5000000713), so a changed constant has to be changed there too.
const qint64 SaleBooking = 5000000711;
const qint64 TrackedBooking = 5000000712;
const qint64 MemoBooking = 5000000713;
const qint64 ForeignBooking = 5000000714;
// What failureOf gives back when the call raised nothing, so that success and failure can be
// stated in the same column.
const QString NoFailure = QStringLiteral("(no failure)");
const QString Paid = QStringLiteral("Invoice Has Been Paid -- Void Payment(s) First.");
const QString Closed = QStringLiteral("Cannot void an invoice from a closed period.");
const QString NotFound = QStringLiteral("Record Not Found.");
const QString NoRight = QStringLiteral("No permission to void invoices.");

} // namespace

class InvoiceVoidTest : public RecordModuleTest<TdmServerInvoice>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        m_session = makeSession(VoidingAgency);
        m_module.SetDatabaseDM(m_session.get());
        reset();
    }

    /// Both agencies' invoices as the table's cases start from.
    static void reset()
    {
        // Payment details point at payments, bookings and invoices, so they go first. Clearing
        // VELOR_GLOBAL reopens a period that an earlier case closed.
        for (const char *table : {"PAYDTL", "PAYMENT", "BOOKING", "INVOICE", "VELOR_GLOBAL"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Foreign repeats the number and branch of Sale, so only its key and agency tell the two
        // apart.
        addInvoice(Sale, 31, "S", "O", VoidingAgency);
        addInvoice(Memo, 32, "A", "V", VoidingAgency);
        addInvoice(Foreign, 31, "S", "O", VoidingOtherAgency);
        // Submit-to A is the clearing house and C commission tracking. The tracked booking has
        // nothing to collect from the client, hence N beside an open vendor side.
        addBooking(SaleBooking, Sale, "A", "O", "O", VoidingAgency);
        addBooking(TrackedBooking, Sale, "C", "N", "O", VoidingAgency);
        addBooking(MemoBooking, Memo, "A", "V", "V", VoidingAgency);
        addBooking(ForeignBooking, Foreign, "A", "O", "O", VoidingOtherAgency);
    }

    static void addInvoice(qint64 invoiceNo, int number, const char *type, const char *status, qint64 agency)
    {
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1, "
                           "'2026-02-01', %2, 1, '%3', 5000000101, '%4', %5)")
                .arg(invoiceNo)
                .arg(number)
                .arg(QLatin1String(type), QLatin1String(status))
                .arg(agency));
    }

    static void addBooking(qint64 bookingNo, qint64 invoiceNo, const char *submitTo, const char *client,
                           const char *vendor, qint64 agency)
    {
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, SUBMITTO_LINKCODE, "
                           "CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1, %2, '%3', "
                           "'%4', '%5', %6)")
                .arg(bookingNo)
                .arg(invoiceNo)
                .arg(QLatin1String(submitTo), QLatin1String(client), QLatin1String(vendor))
                .arg(agency));
    }

    // Writes a payment of 1000 and one detail that applies all of it to a booking. The payment's
    // key also serves as the detail's key, which is why %1 appears twice. In the cases method 1 is
    // cash and 3 a card.
    static void addPayment(qint64 paymentNo, int payMethod, qint64 invoiceNo, qint64 bookingNo)
    {
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, PAYMETHOD_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 5000000101, 1000, %2, %3)")
                .arg(paymentNo)
                .arg(payMethod)
                .arg(VoidingAgency));
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, %2, %3, 1000, 'I', %4)")
                .arg(paymentNo)
                .arg(invoiceNo)
                .arg(bookingNo)
                .arg(VoidingAgency));
    }

    // The end date itself belongs to the closed period: 2026-02-01 already blocks the invoices,
    // which are all issued on that day.
    static void closePeriod(const char *endOfPeriod, qint64 agency = VoidingAgency)
    {
        run(QStringLiteral("insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values ('%1', %2)")
                .arg(QLatin1String(endOfPeriod))
                .arg(agency));
    }

    /// The invoice's status, "-" once deleted.
    static QString invoiceStatus(qint64 invoiceNo)
    {
        const QVariant status =
            value(QStringLiteral("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = %1").arg(invoiceNo));
        return status.isNull() ? QStringLiteral("-") : status.toString();
    }

    /// Client then vendor status, e.g. "VV".
    static QString bookingStatus(qint64 bookingNo)
    {
        // A deleted booking gives an empty string, whereas a deleted invoice gives a dash.
        return value(QStringLiteral("select CLIENTPAYSTATUS_LINKCODE || VENDORPAYSTATUS_LINKCODE from BOOKING where "
                                    "BOOKINGNO = %1")
                         .arg(bookingNo))
            .toString();
    }

    /// Everything the cases may change, in one line.
    static QString world()
    {
        // The start state reads "OVO OONOVVOO 0": invoices O, V, O, then bookings OO, NO, VV, OO,
        // then no payments. Deleting the sale gives "-VO VVOO 0"; its two bookings add nothing, so
        // the string gets shorter. Payments are counted over all agencies.
        return invoiceStatus(Sale) + invoiceStatus(Memo) + invoiceStatus(Foreign) + u' ' + bookingStatus(SaleBooking) +
               bookingStatus(TrackedBooking) + bookingStatus(MemoBooking) + bookingStatus(ForeignBooking) + u' ' +
               QString::number(count(QStringLiteral("select count(*) from PAYMENT")));
    }
};

namespace {

// One row of the rule table: arrange changes the freshly reset rows, act makes the calls under
// test, and failure is the text act has to end with, or NoFailure.
struct VoidCase
{
    const char *why;
    std::function<void()> arrange;
    std::function<void(TdmServerInvoice &)> act;
    QString failure;
    QString worldAfter; ///< invoices Sale, Memo, Foreign; bookings Sale, Tracked, Memo, Foreign; payments
};

} // namespace

TEST_F(InvoiceVoidTest, VoidDeleteAndReopenFollowThePaymentPeriodAndStatusRules)
{
    const auto none = [] {};
    // For cases that need nothing beyond the reset rows. Where the expected state equals the start
    // state, the call was refused or only checked, with one exception: reopening the sale, whose
    // bookings arrange has voided and which must come back as OO and NO.
    const VoidCase cases[] = {
        {"a void marks the invoice and its bookings void", none,
         [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 1, false); }, NoFailure, "VVO VVVVVVOO 0"},
        {"track 2 deletes the invoice with its bookings", none,
         [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 2, false); }, NoFailure, "-VO VVOO 0"},
        {"track 0 only checks", none, [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 0, false); }, NoFailure,
         "OVO OONOVVOO 0"},
        // The database closes the client side of a booking a payment is applied to.
        {"a cash payment refuses the void", [] { addPayment(5000000801, 1, Sale, SaleBooking); },
         [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 1, true); }, Paid, "OVO CONOVVOO 1"},
        {"a card payment of this invoice alone is removed with it",
         [] { addPayment(5000000801, 3, Sale, SaleBooking); },
         [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 2, false); }, NoFailure, "-VO VVOO 0"},
        {"a card payment that also pays another invoice refuses the void of either", [] {
             // One payment with two details, the second against the memo and its booking, so
             // removing the payment for one invoice would take it from the other.
             addPayment(5000000801, 3, Sale, SaleBooking);
             run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                 "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (5000000802, 5000000801, 5000000701, 5000000713, 1, "
                 "'I', 1)");
         },
         [](TdmServerInvoice &m) {
             // Two refusals in one case: the sale's is caught here, the memo's leaves act and is
             // checked by the loop. If the first ends in any other way, its text is thrown on and
             // fails the loop's comparison; a void that went through would arrive as "(no
             // failure)".
             const QString sale = failureOf<Exception>([&] { m.VoidInvoice(Sale, 1, false); });
             if (sale != Paid)
                 throw Exception(sale);
             m.VoidInvoice(Memo, 2, false);
         },
         Paid, "OVO CONOVVOO 1"},
        {"the check says the same", [] { addPayment(5000000801, 1, Sale, SaleBooking); },
         [](TdmServerInvoice &m) { m.Check_VoidInvoice(Sale); }, Paid, "OVO CONOVVOO 1"},
        {"another agency's payment does not count", [] {
             // The detail points at Sale but carries agency 2. It has no PAYMENT row, so the
             // expected payment count stays 0.
             run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                                "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (5000000802, 5000000802, %1, 1, 'I', %2)")
                     .arg(Sale)
                     .arg(VoidingOtherAgency));
         },
         [](TdmServerInvoice &m) { m.Check_VoidInvoice(Sale); }, NoFailure, "OVO OONOVVOO 0"},
        {"a closed period refuses the void", [] { closePeriod("2026-02-01"); },
         [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 1, false); }, Closed, "OVO OONOVVOO 0"},
        {"another agency's closed period does not", [] { closePeriod("2026-03-01", VoidingOtherAgency); },
         [](TdmServerInvoice &m) { m.VoidInvoice(Sale, 1, false); }, NoFailure, "VVO VVVVVVOO 0"},
        {"a closed period refuses reopening", [] { closePeriod("2026-03-01"); },
         [](TdmServerInvoice &m) { m.UnvoidInvoice(Memo, QStringLiteral("A")); }, Closed, "OVO OONOVVOO 0"},
        // The database sets an invoice whose bookings all have nothing to collect to "N".
        {"reopening a memo leaves nothing to collect", none,
         [](TdmServerInvoice &m) { m.UnvoidInvoice(Memo, QStringLiteral("A")); }, NoFailure, "ONO OONONOOO 0"},
        {"reopening a sale splits commission tracking", [] { run("update BOOKING set CLIENTPAYSTATUS_LINKCODE='V', VENDORPAYSTATUS_LINKCODE='V' where INVOICE_LINKNO = 5000000700"); },
         [](TdmServerInvoice &m) { m.UnvoidInvoice(Sale, QStringLiteral("S")); }, NoFailure, "OVO OONOVVOO 0"},
        {"another agency's invoice is never voided", none,
         [](TdmServerInvoice &m) { m.VoidInvoice(Foreign, 1, false); }, NotFound, "OVO OONOVVOO 0"},
        {"another agency's invoice is not even checked", none,
         [](TdmServerInvoice &m) { m.VoidInvoice(Foreign, 0, false); }, NotFound, "OVO OONOVVOO 0"},
        {"another agency's invoice is never reopened", none,
         [](TdmServerInvoice &m) { m.UnvoidInvoice(Foreign, QStringLiteral("S")); }, NotFound, "OVO OONOVVOO 0"},
        {"a booking is voided", none, [](TdmServerInvoice &m) { m.VoidBooking(SaleBooking); }, NoFailure,
         "OVO VVNOVVOO 0"},
        {"a void booking of an open invoice is reopened", [] { run("update BOOKING set CLIENTPAYSTATUS_LINKCODE='V', VENDORPAYSTATUS_LINKCODE='V'"); },
         [](TdmServerInvoice &m) {
             // VoidBooking works both ways: a void booking is reopened, the sale's to OO and the
             // tracked one to NO. The arranging update has no where clause, so the bookings of
             // Memo and Foreign are void too and must stay so.
             m.VoidBooking(SaleBooking);
             m.VoidBooking(TrackedBooking);
         },
         NoFailure, "OVO OONOVVVV 0"},
        {"a void booking of a void invoice is refused", none, [](TdmServerInvoice &m) { m.VoidBooking(MemoBooking); },
         QStringLiteral("Invoice Must Be Unvoided Before Unvoiding Booking."), "OVO OONOVVOO 0"},
        {"a vendor voucher is refused", [] { run("update BOOKING set SUBMITTO_LINKCODE='V'"); },
         [](TdmServerInvoice &m) { m.VoidBooking(SaleBooking); }, QStringLiteral("Cannot Void A Vendor Voucher"),
         "OVO OONOVVOO 0"},
        {"a vendor-paid booking is refused", [] { run("update BOOKING set VENDORPAYSTATUS_LINKCODE='C' where BOOKINGNO = 5000000711"); },
         [](TdmServerInvoice &m) { m.VoidBooking(SaleBooking); }, Paid, "OVO OCNOVVOO 0"},
        {"a client-paid booking with a payment is refused", [] {
             run("update BOOKING set CLIENTPAYSTATUS_LINKCODE='C' where BOOKINGNO = 5000000711");
             addPayment(5000000801, 3, Sale, SaleBooking);
         },
         [](TdmServerInvoice &m) { m.VoidBooking(SaleBooking); }, Paid, "OVO CONOVVOO 1"},
        {"a clearing-house booking in a closed period is refused", [] { closePeriod("2026-02-01"); },
         [](TdmServerInvoice &m) { m.VoidBooking(SaleBooking); }, Closed, "OVO OONOVVOO 0"},
        {"a commission-tracking booking in a closed period is voided", [] { closePeriod("2026-02-01"); },
         [](TdmServerInvoice &m) { m.VoidBooking(TrackedBooking); }, NoFailure, "OVO OOVVVVOO 0"},
        {"another agency's booking is never changed", none,
         [](TdmServerInvoice &m) { m.VoidBooking(ForeignBooking); }, NotFound, "OVO OONOVVOO 0"},
    };
    for (const VoidCase &c : cases) {
        SCOPED_TRACE(c.why);
        reset();
        c.arrange();
        EXPECT_EQ(failureOf<Exception>([&] { c.act(m_module); }), c.failure);
        // Compared after refusals as well, which shows that a refused call left nothing half done.
        EXPECT_EQ(world(), c.worldAfter);
    }
}

TEST_F(InvoiceVoidTest, OnlyALoginWithTheVoidRightVoidsDeletesOrReopens)
{
    // voidFailure also applies to reopening an invoice and to voiding a booking; deleting has its
    // own expectation because a login may be allowed to void but not to delete.
    struct RightCase
    {
        const char *why;
        int appType;
        int invoiceLevel;
        bool disableVoid;
        QString voidFailure;
        QString deleteFailure;
    };
    // Under app type 2000 the disable flag decides: level 0 is allowed in the first row, level 2
    // refused in the second. Under app type 1 the level decides: 0 permits nothing, 1 voiding, 2
    // deleting as well.
    const RightCase cases[] = {
        {"this program, right granted", 2000, 0, false, NoFailure, NoFailure},
        {"this program, item 30 off", 2000, 2, true, NoRight, NoRight},
        {"back office level 1 voids but may not delete", 1, 1, false, NoFailure, NoRight},
        {"back office level 2 deletes", 1, 2, false, NoFailure, NoFailure},
        {"back office level 0", 1, 0, false, NoRight, NoRight},
    };
    for (const RightCase &c : cases) {
        SCOPED_TRACE(c.why);
        // A login of its own for each row leaves the rights of the fixture's session alone. It is
        // declared before the module that gets its pointer, so it outlives it.
        SessionTestFixture::Session login = makeSession(VoidingAgency, c.appType);
        login->VQZUserPermissions().SetInvoicePermissions(c.invoiceLevel);
        login->KSUserPermissions().SetDisableVoidInvResCard(c.disableVoid);
        TdmServerInvoice module;
        module.SetDatabaseDM(login.get());
        reset();
        EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.VoidInvoice(Sale, 1, false); }),
                  c.voidFailure);
        // Where the right is granted the sale is void by now, so each further action needs the
        // start state again.
        reset();
        EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.VoidInvoice(Sale, 2, false); }),
                  c.deleteFailure);
        reset();
        EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.UnvoidInvoice(Memo, QStringLiteral("A")); }),
                  c.voidFailure);
        reset();
        EXPECT_EQ(failureOf<EDeletePermissionException>([&] { module.VoidBooking(SaleBooking); }), c.voidFailure);
    }
}

TEST_F(InvoiceVoidTest, AFailureInTheLastStepLeavesTheDatabaseUnchanged)
{
    // Makes the database itself fail, through a division by zero, as soon as a booking is set to
    // void, so the error strikes while VoidInvoice is writing.
    run(QStringLiteral("create trigger TEST_FAIL_BOOKING_VOID for BOOKING before update as begin "
                       "if (new.CLIENTPAYSTATUS_LINKCODE = 'V') then new.TOTALFARE = 1 / 0; end"));
    const QString failure = failureOf<Exception>([&] { m_module.VoidInvoice(Sale, 1, true); });
    // Dropped before the checks. failureOf has caught the exception, so this line is reached; a
    // trigger left behind would break later voids in the same database.
    run(QStringLiteral("drop trigger TEST_FAIL_BOOKING_VOID"));
    // The text comes from the database, so only the presence of a failure is checked.
    EXPECT_NE(failure, NoFailure);
    // The start state again: the invoice is not left void beside open bookings.
    EXPECT_EQ(world(), "OVO OONOVVOO 0");
}
