/*
 * Checks how numbers for invoices, tickets and bookings are handed out, and how duplicates are
 * found among stored invoices and bookings. Two agencies get a branch with the same number and the
 * same counters, so a statement that forgot the agency would show up in agency 2's row. The tests
 * seed rows with plain SQL, call the module and read the counters back with SQL, independently of
 * the module's own answer. The last test lets two sessions draw from one counter in parallel.
 */
#include "data/userpermissions.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <QSet>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;
const qint64 Branch = 1;

} // namespace

class InvoiceNumberingTest : public RecordModuleTest<TdmServerInvoice>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        for (const char *table : {"INVOICE", "BOOKING", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Both agencies have a branch 1; agency 2's counters must never move.
        for (const qint64 agency : {Agency, OtherAgency})
            run(QStringLiteral("insert into BRANCH (BRANCHNO, AGENCY_LINKNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                               "VOUCHERINVOICENEXTNO, ADJUSTMENTINVOICENEXTNO, SALESINVOICENEXTNO, TICKETNO) "
                               "values (1, %1, 700, 800, 900, 600, 500, '4000000000')")
                    .arg(agency));
        m_session = makeSession(Agency);
        m_module.SetDatabaseDM(m_session.get());
    }

    static void seedInvoice(qint64 invoiceNo, qint64 number, const char *type, qint64 agency = Agency)
    {
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2026-01-05', %2, 1, "
                           "'%3', 1, %4)")
                .arg(invoiceNo)
                .arg(number)
                .arg(QLatin1String(type))
                .arg(agency));
    }

    // Vendor 7 and agency 1 are fixed, so the confirmation checks pass 7, and a booking of agency
    // 2 needs its own insert statement.
    static void seedBooking(qint64 bookingNo, qint64 invoiceNo, const char *ticket, const char *submitTo,
                            const char *status = "O", const char *confirm = "")
    {
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, STARTINGTICKETNO, "
                           "SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, CONFIRMNO, AGENCY_LINKNO) values (%1, %2, 7, "
                           "'%3', '%4', '%5', '%6', 1)")
                .arg(bookingNo)
                .arg(invoiceNo)
                .arg(QLatin1String(ticket), QLatin1String(submitTo), QLatin1String(status), QLatin1String(confirm)));
    }

    static QVariant counter(const char *column, qint64 agency = Agency)
    {
        return value(QStringLiteral("select %1 from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = %2")
                         .arg(QLatin1String(column))
                         .arg(agency));
    }
};

TEST_F(InvoiceNumberingTest, CountersHandOutTheNextFreeNumberPerAppTypeAndInvoiceType)
{
    // Each row sets one counter, seeds the numbers already used and names the number expected. In
    // the second row the counter stands at 20 and invoices 20 to 24 exist, so 25 is handed out and
    // the counter moves to 26. Type S has a different counter under app type 1 than under 2000.
    const struct
    {
        const char *name;
        int appType;
        const char *type;
        const char *column;
        const char *stored; ///< the counter's value before, as SQL
        int usedFrom;       ///< invoices of the type already numbered from `stored` on
        int usedCount;
        int expected;
    } cases[] = {
        {"a counter holding 0 hands out 1", 2000, "S", "KSPINVOICENEXTNO", "0", 0, 0, 1},
        {"five used numbers are skipped", 2000, "S", "KSPINVOICENEXTNO", "20", 20, 5, 25},
        {"refunds have their own counter", 2000, "R", "KSPREFUNDINVOICENEXTNO", "800", 0, 0, 800},
        {"a null voucher counter starts at 1", 2000, "V", "VOUCHERINVOICENEXTNO", "null", 0, 0, 1},
        {"adjustment memos use the adjustment counter", 2000, "A", "ADJUSTMENTINVOICENEXTNO", "600", 0, 0, 600},
        {"the back office numbers sales apart", 1, "S", "SALESINVOICENEXTNO", "500", 0, 0, 500},
        {"a null back-office sales counter starts at 1", 1, "S", "SALESINVOICENEXTNO", "null", 0, 0, 1},
    };
    qint64 invoiceNo = 1000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from INVOICE"));
        run(QStringLiteral("update BRANCH set %1 = %2 where AGENCY_LINKNO = 1")
                .arg(QLatin1String(c.column), QLatin1String(c.stored)));
        for (int i = 0; i < c.usedCount; ++i)
            seedInvoice(++invoiceNo, c.usedFrom + i, c.type);
        // The app type belongs to the session, so each row needs its own session and a module
        // bound to it.
        auto session = makeSession(Agency, c.appType);
        TdmServerInvoice module;
        module.SetDatabaseDM(session.get());
        EXPECT_EQ(module.GetNextInvoiceNumber(QLatin1String(c.type), Branch), c.expected);
        // The counter holds the next number to try, so it ends one above the number handed out,
        // even after used ones were skipped.
        EXPECT_EQ(counter(c.column).toLongLong(), c.expected + 1);
        module.SetDatabaseDM(nullptr);
    }
    EXPECT_EQ(counter("KSPINVOICENEXTNO", OtherAgency).toLongLong(), 700) << "another agency's branch never moves";
    EXPECT_EQ(counter("SALESINVOICENEXTNO", OtherAgency).toLongLong(), 500);
}

TEST_F(InvoiceNumberingTest, NumberingFailuresSayWhyAndHandOutNothing)
{
    // Number 100 is free, yet the call has to fail: with the counter at 1 and 1 to 99 taken, the
    // search gives up instead of running on.
    run("update BRANCH set KSPINVOICENEXTNO = 1 where AGENCY_LINKNO = 1");
    for (int number = 1; number <= 99; ++number)
        seedInvoice(5000 + number, number, "S");
    const QString allUsed = failureOf<Exception>([&] { m_module.GetNextInvoiceNumber("S", Branch); });
    EXPECT_THAT(allUsed.toStdString(), ::testing::HasSubstr("99 invoice numbers"));

    // For sales and refunds a null counter is an error here, unlike the voucher counter, which
    // starts at 1 when null.
    run("update BRANCH set KSPREFUNDINVOICENEXTNO = null, KSPINVOICENEXTNO = null where AGENCY_LINKNO = 1");
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetNextInvoiceNumber("R", Branch); }),
              "There are no Refund Invoice numbers setup for this Branch.  Please set your Next Refund Invoice "
              "Number under Utilities/Branch.");
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetNextInvoiceNumber("S", Branch); }),
              "There are no Invoice numbers setup for this Branch.  Please set your Next Invoice Number under "
              "Utilities/Branch.");
    EXPECT_TRUE(counter("KSPREFUNDINVOICENEXTNO").isNull());
    EXPECT_THAT(failureOf<Exception>([&] { m_module.GetNextInvoiceNumber("X", Branch); }).toStdString(),
                ::testing::HasSubstr("\"X\" has no invoice number counter"));

    // App type 3 is neither of the two, 1 and 2000, that the counter table above covers.
    auto other = makeSession(Agency, 3);
    TdmServerInvoice module;
    module.SetDatabaseDM(other.get());
    EXPECT_EQ(failureOf<Exception>([&] { module.GetNextInvoiceNumber("S", Branch); }), "AppType Must Be Specified");
    module.SetDatabaseDM(nullptr);

    // This changes the fixture's own session, so the block has to stay last: m_module refuses to
    // number anything from here on.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(true);
    for (const auto &write : std::vector<std::function<void()>>{
             [&] { m_module.GetNextInvoiceNumber("V", Branch); },
             [&] { m_module.SetNextInvoiceNumber("V", Branch, 5); },
             [&] { m_module.SetNextTicketNo(Branch, 5); }})
        EXPECT_EQ(failureOf<EInsertUpdatePermissionException>(write), "No permission to insert/update invoices.");
    // Still the seeded 900: the first call would have left 901, the second 5.
    EXPECT_EQ(counter("VOUCHERINVOICENEXTNO").toLongLong(), 900);
}

TEST_F(InvoiceNumberingTest, SetNextNumbersWriteTheAgencysOwnBranchOrSayWhy)
{
    m_module.SetNextInvoiceNumber("R", Branch, 4321);
    EXPECT_EQ(counter("KSPREFUNDINVOICENEXTNO").toLongLong(), 4321);
    EXPECT_EQ(counter("KSPREFUNDINVOICENEXTNO", OtherAgency).toLongLong(), 800);
    // Branch 99 does not exist; an update that matches no row must be reported, not pass silently.
    EXPECT_THAT(failureOf<Exception>([&] { m_module.SetNextInvoiceNumber("S", 99, 1); }).toStdString(),
                ::testing::HasSubstr("Branch was not found"));

    // 9999999999 is the highest ten-digit number; like 0 and null it gives the lowest one,
    // 1000000000. 4000000000 comes back as stored and is already too large for a signed 32-bit
    // integer.
    const struct
    {
        const char *stored;
        qint64 expected;
    } tickets[] = {{"'9999999999'", 1000000000}, {"'0'", 1000000000}, {"null", 1000000000},
                   {"'4000000000'", 4000000000LL}};
    for (const auto &t : tickets) {
        SCOPED_TRACE(t.stored);
        run(QStringLiteral("update BRANCH set TICKETNO = %1 where AGENCY_LINKNO = 1").arg(QLatin1String(t.stored)));
        EXPECT_EQ(m_module.GetNextTicketNo(Branch), t.expected);
    }
    m_module.SetNextTicketNo(Branch, 9876543210LL);
    EXPECT_EQ(counter("TICKETNO").toString(), "9876543210");
    EXPECT_EQ(m_module.GetNextTicketNo(Branch), 9876543210LL);
    EXPECT_EQ(counter("TICKETNO", OtherAgency).toString(), "4000000000");
}

TEST_F(InvoiceNumberingTest, DuplicateChecksFollowTheTicketAndConfirmationRules)
{
    // 2147483665, just past the signed 32-bit range, so a key cut to 32 bits would not compare
    // equal below.
    const qint64 wideBooking = (qint64(1) << 31) + 17;
    // Invoices 10 and 11 share number 1 but differ in type. Bookings 101 and 102 repeat one ticket
    // within memo 11, and 103 is void but carries a confirmation number.
    seedInvoice(10, 1, "S");
    seedInvoice(11, 1, "A");
    seedInvoice(12, 2, "S");
    seedBooking(wideBooking, 10, "1111111111", "A");
    seedBooking(101, 11, "2222222222", "A");
    seedBooking(102, 11, "2222222222", "A");
    seedBooking(103, 12, "3333333333", "S", "V", "CONF1");
    // Number 3 and ticket 5555555555 exist for agency 2 only, so a check that ignored the agency
    // would report them.
    seedInvoice(20, 3, "S", OtherAgency);
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, STARTINGTICKETNO, SUBMITTO_LINKCODE, AGENCY_LINKNO) "
        "values (200, 20, '5555555555', 'A', 2)");

    EXPECT_TRUE(m_module.CheckDupeInvoice("S", Branch, 1));
    EXPECT_FALSE(m_module.CheckDupeInvoice("R", Branch, 1));
    EXPECT_FALSE(m_module.CheckDupeInvoice("S", Branch, 3)) << "another agency's invoice is no duplicate";

    EXPECT_TRUE(m_module.CheckDupeTicket("1111111111", "S", 12, 0)) << "a ticket of another sale invoice";
    EXPECT_FALSE(m_module.CheckDupeTicket("2222222222", "A", 11, 102)) << "repeated within one adjustment memo";
    EXPECT_FALSE(m_module.CheckDupeTicket("5555555555", "S", 12, 0)) << "another agency's ticket";

    // The same question is asked before and after a status change: while booking 103 is V its
    // number counts as free, once it is O the number is a duplicate.
    EXPECT_FALSE(m_module.CheckDupeConfirmNo("CONF1", 7, "S", 10, 0)) << "only voided bookings carry it";
    run("update BOOKING set CLIENTPAYSTATUS_LINKCODE = 'O' where BOOKINGNO = 103");
    EXPECT_TRUE(m_module.CheckDupeConfirmNo("CONF1", 7, "S", 10, 0));
    EXPECT_FALSE(m_module.CheckDupeConfirmNo("CONF1", 7, "S", 12, 103)) << "the booking itself";

    // The second lookup has to overwrite the keys found by the first with -1, the result for
    // nothing found.
    qint64 invoiceNo = 0;
    qint64 bookingNo = 0;
    m_module.FindOriginalBooking("1111111111", invoiceNo, bookingNo);
    EXPECT_EQ(invoiceNo, 10);
    EXPECT_EQ(bookingNo, wideBooking);
    m_module.FindOriginalBooking("5555555555", invoiceNo, bookingNo);
    EXPECT_EQ(invoiceNo, -1);
    EXPECT_EQ(bookingNo, -1);

    // The argument is a count: the first call reserves first to first + 4, so the next one starts
    // at first + 5.
    const qint64 first = m_module.GetNewBookingNo(5);
    EXPECT_EQ(m_module.GetNewBookingNo(1), first + 5);
}

TEST_F(InvoiceNumberingTest, TwoSessionsOnTwoThreadsNeverReceiveTheSameNumber)
{
    // SetUp left no voucher invoices, so no number is skipped and the 400 calls must take exactly
    // 1 to 400.
    run("update BRANCH set VOUCHERINVOICENEXTNO = 1 where AGENCY_LINKNO = 1");
    constexpr int PerSession = 200;
    auto first = makeSession(Agency);
    auto second = makeSession(Agency);
    TdmServerInvoice one;
    TdmServerInvoice two;
    one.SetDatabaseDM(first.get());
    two.SetDatabaseDM(second.get());
    // One vector per thread, so neither needs a lock; the flag is atomic because both threads may
    // set it.
    std::vector<int> taken[2];
    std::atomic<bool> failed = false;
    const auto take = [&](TdmServerInvoice &module, std::vector<int> &numbers) {
        // An exception leaving a thread's function would end the whole program through
        // std::terminate, so it becomes a flag that the test checks after the joins.
        try {
            for (int i = 0; i < PerSession; ++i)
                numbers.push_back(module.GetNextInvoiceNumber("V", Branch));
        } catch (...) {
            failed = true;
        }
    };
    std::thread a(take, std::ref(one), std::ref(taken[0]));
    std::thread b(take, std::ref(two), std::ref(taken[1]));
    a.join();
    b.join();
    // Detached before ASSERT_FALSE, which returns from the test at once when it fails.
    one.SetDatabaseDM(nullptr);
    two.SetDatabaseDM(nullptr);
    ASSERT_FALSE(failed);
    QSet<int> distinct;
    for (const auto &numbers : taken)
        for (const int number : numbers)
            distinct.insert(number);
    // 400 distinct numbers rule out one given twice; the final counter of 401 rules out gaps.
    EXPECT_EQ(distinct.size(), 2 * PerSession);
    EXPECT_EQ(counter("VOUCHERINVOICENEXTNO").toLongLong(), 2 * PerSession + 1);
}
