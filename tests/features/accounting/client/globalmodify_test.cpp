/*
 * Checks a change applied to many invoices at once by DoGlobalModify(). seed() writes a fixed set
 * of invoices, bookings, agents and payments with SQL; a test fills a GlobalModifyChanges, and
 * modify() runs it and gathers the reports. Reason 0 means changed, and 1 to 10 tell why an
 * invoice was left as it was. Results are then read back from the tables with column(), past the
 * client module. Amounts are in hundredths and rates in hundredths of a percent.
 */
#include "features/accounting/client/tdmlocalinvoicequery.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Invoices (agency 1, client 101, branch 0, sale) and their bookings; keys above 2^31.
constexpr qint64 Sale = 5000000101;        // 801, booking 111: fare 1000.00, taxes 200.00, agent 501 at 50 %, UDID 5
constexpr qint64 Refund = 5000000102;      // 802, refund, booking 112 like 111
constexpr qint64 Closed = 5000000103;      // 803, issued in the closed period
constexpr qint64 VendorPaid = 5000000104;  // 804, booking 114 whose vendor is paid
constexpr qint64 NoBookings = 5000000105;  // 805
constexpr qint64 AgentPaid = 5000000106;   // 806, booking 116 whose only agent (501) is paid
constexpr qint64 OtherBranch = 5000000107; // 801 in branch 7
constexpr qint64 CheckPaid = 5000000108;   // 808, paid by check payment 701
constexpr qint64 SharedCard = 5000000109;  // 809, card payment 702 pays it and Sale
constexpr qint64 OwnCard = 5000000110;     // 810, card payments 703 and 704 pay it alone; booking 120 without UDIDs
// These have to equal the invoice key plus 10, as seed() works out booking keys that way:
// 5000000101 gives 5000000111.
constexpr qint64 SaleBooking = 5000000111;
constexpr qint64 RefundBooking = 5000000112;
constexpr qint64 OwnCardBooking = 5000000120;
constexpr qint64 ElsewhereInvoice = 6000000101;

// Only Closed, issued on 10 January 2026, falls before this date; the other invoices are dated 1
// March.
const QDate PeriodEnd(2026, 1, 31);

} // namespace

class GlobalModifyTest : public ClientModuleFixture
{
protected:
    struct Report
    {
        qint64 key;
        int reason;
        bool operator==(const Report &other) const { return key == other.key && reason == other.reason; }
    };

    // Empties and refills the tables, so a test can call it again between cases to get the
    // starting state back.
    static void seed()
    {
        // Rows that link to others go first: payment details before payments, bookings before
        // their invoices, invoices before their clients.
        for (const char *table : {"PAYDTL", "PAYMENT", "UDIDS", "AGENTBKG", "BOOKING", "INVOICE", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'C', 'Ann', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'V', 'Sky', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (103, 'C', 'Bo', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (201, 'C', 'Far', 2)");
        // A single arg() call fills both %1 markers, the key and the name. 501 starts out on each
        // booking; 502 and 503 are on none, which leaves them free to be added or put in its
        // place.
        for (const char *agent : {"501", "502", "503"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'A', 'Agent %1', 1)")
                    .arg(QLatin1String(agent)));
        const struct
        {
            qint64 key;
            const char *issued;
            int number;
            int branch;
            const char *type;
            int agency;
        } invoices[] = {
            {Sale, "2026-03-01", 801, 0, "S", 1},        {Refund, "2026-03-01", 802, 0, "R", 1},
            {Closed, "2026-01-10", 803, 0, "S", 1},      {VendorPaid, "2026-03-01", 804, 0, "S", 1},
            {NoBookings, "2026-03-01", 805, 0, "S", 1},  {AgentPaid, "2026-03-01", 806, 0, "S", 1},
            {OtherBranch, "2026-03-01", 801, 7, "S", 1}, {CheckPaid, "2026-03-01", 808, 0, "S", 1},
            {SharedCard, "2026-03-01", 809, 0, "S", 1},  {OwnCard, "2026-03-01", 810, 0, "S", 1},
            {ElsewhereInvoice, "2026-03-01", 801, 0, "S", 2},
        };
        for (const auto &i : invoices) {
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '%2', %3, %4, '%5', "
                               "%6, %7)")
                    .arg(i.key)
                    .arg(QLatin1String(i.issued))
                    .arg(i.number)
                    .arg(i.branch)
                    .arg(QLatin1String(i.type))
                    .arg(i.agency == 1 ? 101 : 201)
                    .arg(i.agency));
            if (i.key == NoBookings)
                continue;
            // Each invoice's booking key is the invoice key + 10.
            const bool vendorPaid = i.key == VendorPaid;
            // 100000 and 20000 stand for 1000.00 and 200.00. Vendor status C marks the booking
            // whose vendor is paid, O the open ones.
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, "
                               "TOTALFARE, TAX1AMT, COMMAMT, VENDORPAYSTATUS_LINKCODE, CLIENTPAYSTATUS_LINKCODE, "
                               "TRAVELTYPE_LINKNO, INDEXNO, AGENCY_LINKNO) values (%1, %2, 102, 'S', 100000, 20000, 0, "
                               "'%3', 'O', 1, 1, %4)")
                    .arg(i.key + 10)
                    .arg(i.key)
                    .arg(vendorPaid ? QStringLiteral("C") : QStringLiteral("O"))
                    .arg(i.agency));
            // A payment date is what marks an agent as paid. The %4 marker has no quotes in the
            // SQL because its value is either a quoted date or the bare word null.
            run(QStringLiteral("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, "
                               "BOOKING_LINKNO, RATE, AMOUNT, DATEPAID, INDEXNO, AGENCY_LINKNO) values (%1, 501, 'I', %2, "
                               "%3, 5000, 0, %4, 1, %5)")
                    .arg(i.key + 20)
                    .arg(i.key)
                    .arg(i.key + 10)
                    .arg(i.key == AgentPaid ? QStringLiteral("'2026-03-02'") : QStringLiteral("null"))
                    .arg(i.agency));
        }
        // Only Sale's booking gets a UDID row, so the same change sets a value there and appends a
        // row on a booking without one.
        run(QStringLiteral("insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) values "
                           "(5, %1, %2, 'OLD', 1)")
                .arg(SaleBooking)
                .arg(Sale));
        // Method 1 is a check, 3 a card. 702 covers two invoices, which blocks a client rename,
        // whereas 703 and 704 cover OwnCard alone and may follow it.
        const struct
        {
            int payment;
            int method;
            std::vector<qint64> invoices;
        } payments[] = {{701, 1, {CheckPaid}}, {702, 3, {SharedCard, Sale}}, {703, 3, {OwnCard}}, {704, 3, {OwnCard}}};
        int detail = 0;
        for (const auto &p : payments) {
            run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, "
                               "AMOUNT, AGENCY_LINKNO) values (%1, 101, 1, %2, 1000, 1)")
                    .arg(p.payment)
                    .arg(p.method));
            for (const qint64 invoice : p.invoices)
                run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                                   "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %2, %3, 500, 'C', 1)")
                        .arg(++detail)
                        .arg(p.payment)
                        .arg(invoice));
        }
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        seed();
        connectClient(1);
        m_query = CreateClientDM<TDMLocalInvoiceQuery>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created for the connected client, so it is released before the client
        // disconnects.
        m_query.reset();
        disconnectClient();
    }

    // Runs one change and returns its reports in order. Passing bookings switches to booking mode,
    // in which reports carry booking keys. The default cancelAfter of -1 never matches, because at
    // least one report is in by the time it is compared.
    std::vector<Report> modify(const GlobalModifyChanges &changes, const QList<qint64> &invoices,
                               const QList<qint64> &bookings = {}, int cancelAfter = -1)
    {
        std::vector<Report> reports;
        // Starting at -1 shows whether the call really sets both counters, since 0 is a valid
        // result.
        m_processed = -1;
        m_skipped = -1;
        m_query->DoGlobalModify(
            changes, invoices, bookings, !bookings.isEmpty(),
            [&](qint64 key, int processed, int reason, bool &cancel) {
                // Checked before the report is stored: processed counts the items finished
                // earlier, so the first call brings 0 and the second 1.
                EXPECT_EQ(processed, int(reports.size()));
                reports.push_back({key, reason});
                if (int(reports.size()) == cancelAfter)
                    cancel = true;
            },
            m_processed, m_skipped);
        return reports;
    }

    static QString column(const QString &sql) { return value(sql).toString(); }

    // Sets the period end alone. Each test adds just the fields it is about, so that no other
    // change is asked for.
    static GlobalModifyChanges changes()
    {
        GlobalModifyChanges c;
        c.EndOfPeriodDate = PeriodEnd;
        return c;
    }

    std::unique_ptr<TDMLocalInvoiceQuery> m_query;
    int m_processed = 0;
    int m_skipped = 0;
};

TEST_F(GlobalModifyTest, EachSkipReasonIsReportedOnceAndLeavesItsInvoice)
{
    struct Case
    {
        const char *name;
        std::function<void(GlobalModifyChanges &)> change;
        qint64 invoice;
        int reason;
        const char *check;
        const char *unchanged;
        // Set for the case in which the number clash is with an invoice in the loaded list, which
        // must therefore be loaded beforehand.
        bool listInvoicesFirst = false;
    };
    const auto rename = [](GlobalModifyChanges &c) {
        c.UpdateClientName = true;
        c.UpdateAssociatedClientNames = true;
        c.NewProfileNo = 103;
    };
    // The inner lambda copies oldAgent, as it runs after the call to replace() has ended.
    const auto replace = [](qint64 oldAgent) {
        return [oldAgent](GlobalModifyChanges &c) {
            c.OldAgentNo = oldAgent;
            c.NewAgentNo = 503;
        };
    };
    // The cases share one seeding, which works because a skipped invoice is left unchanged.
    // NewBranchNo 0 is a real branch: Sale is already in it and gives reason 3. Moving Sale to
    // branch 7 gives 4, as OtherBranch is also 801 there. Reasons 1 and 8 both come from the
    // closed period; when a branch move and a rename are asked for together, 1 is reported and
    // neither is carried out.
    const Case cases[] = {
        {"branch move in a closed period", [](GlobalModifyChanges &c) { c.NewBranchNo = 7; }, Closed, 1,
         "select BRANCH_LINKNO from INVOICE where INVOICENO = 5000000103", "0"},
        {"commission of a booking whose vendor is paid", [](GlobalModifyChanges &c) { c.CommRate = 1000; }, VendorPaid,
         2, "select COMMAMT from BOOKING where BOOKINGNO = 5000000114", "0"},
        {"commission of a booking whose agent is paid", [](GlobalModifyChanges &c) { c.CommRate = 1000; }, AgentPaid,
         2, "select COMMAMT from BOOKING where BOOKINGNO = 5000000116", "0"},
        {"branch move to its own branch", [](GlobalModifyChanges &c) { c.NewBranchNo = 0; }, Sale, 3,
         "select BRANCH_LINKNO from INVOICE where INVOICENO = 5000000101", "0"},
        {"branch move onto a listed invoice of the same number", [](GlobalModifyChanges &c) { c.NewBranchNo = 7; },
         Sale, 4, "select BRANCH_LINKNO from INVOICE where INVOICENO = 5000000101", "0", true},
        {"old agent not on the invoice", replace(502), Sale, 5,
         "select list(AGENT_LINKNO) from AGENTBKG where INVOICE_LINKNO = 5000000101", "501"},
        {"no bookings", [](GlobalModifyChanges &c) { c.CommRate = 1000; }, NoBookings, 6,
         "select count(*) from BOOKING where INVOICE_LINKNO = 5000000105", "0"},
        {"old agent's commission paid", replace(501), AgentPaid, 7,
         "select list(AGENT_LINKNO) from AGENTBKG where INVOICE_LINKNO = 5000000106", "501"},
        {"client rename in a closed period", rename, Closed, 8,
         "select CLIENT_LINKNO from INVOICE where INVOICENO = 5000000103", "101"},
        {"client rename with a check payment", rename, CheckPaid, 9,
         "select CLIENT_LINKNO from INVOICE where INVOICENO = 5000000108", "101"},
        {"client rename with a card payment of another invoice too", rename, SharedCard, 10,
         "select CLIENT_LINKNO from INVOICE where INVOICENO = 5000000109", "101"},
        {"a closed invoice keeps its first reason",
         [&rename](GlobalModifyChanges &c) {
             c.NewBranchNo = 7;
             rename(c);
         },
         Closed, 1, "select CLIENT_LINKNO || '/' || BRANCH_LINKNO from INVOICE where INVOICENO = 5000000103", "101/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.listInvoicesFirst) {
            m_query->PrepareQuery();
            m_query->ParamByName(QStringLiteral("clientNo")).setAsLargeInt(101);
            m_query->RunQuery();
        } else if (m_query->MainCDS().isActive()) {
            // Drops the list loaded by an earlier case, so that it has no say in this one.
            m_query->MainCDS().close();
        }
        GlobalModifyChanges change = changes();
        c.change(change);
        // Comparing the whole vector also proves that the key is not reported again for a second
        // reason.
        EXPECT_EQ(modify(change, {c.invoice}), (std::vector<Report>{{c.invoice, c.reason}}));
        EXPECT_EQ(m_processed, 1);
        EXPECT_EQ(m_skipped, 1);
        EXPECT_EQ(column(QString::fromLatin1(c.check)), QString::fromLatin1(c.unchanged));
    }
}

TEST_F(GlobalModifyTest, CommissionFollowsTheRateAndTheAgentsFollowTheCommission)
{
    GlobalModifyChanges change = changes();
    change.CommRate = 1000;
    EXPECT_EQ(modify(change, {Sale}), (std::vector<Report>{{Sale, 0}}));
    // Booking mode reports the booking.
    EXPECT_EQ(modify(change, {Refund}, {RefundBooking}), (std::vector<Report>{{RefundBooking, 0}}));
    EXPECT_EQ(m_skipped, 0);
    const auto row = [](qint64 booking) {
        return column(QStringLiteral("select B.COMMAMT || '/' || B.COMMRATE || '/' || A.AMOUNT from BOOKING B join "
                                     "AGENTBKG A on A.BOOKING_LINKNO = B.BOOKINGNO where B.BOOKINGNO = %1")
                          .arg(booking));
    };
    EXPECT_EQ(row(SaleBooking), "8000/1000/4000") << "10 % of 1000.00 less 200.00 taxes; the agent's half";
    // A refund is seeded with the same positive fare and taxes, but its commission and the agent's
    // share come out negative.
    EXPECT_EQ(row(RefundBooking), "-8000/1000/-4000");
}

TEST_F(GlobalModifyTest, ReplacedAndAddedAgentsTakeTheirRateByOrigin)
{
    struct Case
    {
        int origin;
        const char *rows;
    };
    // The agents' own rates: 503 has 30 % outside by its travel type, 502 20 % inside by its profile.
    m_query->SetAgentRateSource([](qint64 agent, qint64 travelType) {
        AgentRates rates;
        if (agent == 503 && travelType == 1)
            rates.travelTypeOutside = 3000;
        if (agent == 502)
            rates.profileInside = 2000;
        return rates;
    });
    // The new commission is 8000 in each case. By their own rates, 502 gets 20 percent, 1600, and
    // 503 gets 30 percent, 2400. Given rates of 10 and 25 percent make 800 and 2000. Given amounts
    // are stored as they are, with a rate of 0. With origin 0 the replacement takes over the 50
    // percent of agent 501, 4000, while the added agent gets its own rate.
    const Case cases[] = {
        {GlobalModifyChanges::AgentOwnRate, "502/I/2000/1600/added,503/O/3000/2400/moved"},
        {GlobalModifyChanges::GivenRate, "502/I/1000/800/added,503/O/2500/2000/moved"},
        {GlobalModifyChanges::GivenAmount, "502/I/0/1234/added,503/O/0/4321/moved"},
        {0, "502/I/2000/1600/added,503/O/5000/4000/moved"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.origin);
        // The case before has put 503 in place of 501, so without a fresh seed there would be no
        // old agent to replace.
        seed();
        GlobalModifyChanges change = changes();
        // Rates and amounts are filled in for each case, so the origin alone decides which of them
        // is used. Status 2 is stored as O and status 1 as I, which picks the outside or the
        // inside rate.
        change.RateOrigin = c.origin;
        change.OldAgentNo = 501;
        change.NewAgentNo = 503;
        change.NewAgentStatus = 2;
        change.NewAgentCommRate = 2500;
        change.NewAgentCommAmount = 4321;
        change.NewAgentRemarks = QStringLiteral("moved");
        change.AddAgentNo = 502;
        change.AddAgentStatus = 1;
        change.AddAgentCommRate = 1000;
        change.AddAgentCommAmount = 1234;
        change.AddAgentRemarks = QStringLiteral("added");
        // Needed because the seeded commission is 0, which would make each share worked out by
        // rate 0 as well.
        change.CommRate = 1000;
        EXPECT_EQ(modify(change, {OwnCard}), (std::vector<Report>{{OwnCard, 0}}));
        EXPECT_EQ(column(QStringLiteral("select list(R, ',') from (select AGENT_LINKNO || '/' || AGENTSTATUS_LINKCODE "
                                        "|| '/' || RATE || '/' || AMOUNT || '/' || REMARKS as R from AGENTBKG where "
                                        "BOOKING_LINKNO = %1 order by AGENT_LINKNO)")
                             .arg(OwnCardBooking)),
                  QString::fromLatin1(c.rows));
    }
}

TEST_F(GlobalModifyTest, BranchMoveClientRenameWithPaymentsAndUdids)
{
    GlobalModifyChanges change = changes();
    change.NewBranchNo = 7;
    change.UpdateClientName = true;
    change.UpdateAssociatedClientNames = true;
    change.NewProfileNo = 103;
    change.UdidNo = 5;
    change.NewValue = QStringLiteral("PROJECT Y");
    change.UpdateInvoiceGroup = true;
    change.UpdatePaymentGroup = true;
    change.GroupName = QStringLiteral("SPRING");
    // One of the two payments gets a group beforehand, to show that the new group is filled in
    // just where there is none.
    run("update PAYMENT set PAYMENTGROUP = 'KEEP' where PAYMENTNO = 704");
    EXPECT_EQ(modify(change, {OwnCard}), (std::vector<Report>{{OwnCard, 0}}));
    EXPECT_EQ(column("select BRANCH_LINKNO || '/' || CLIENT_LINKNO || '/' || INVOICEGROUP from INVOICE where "
                     "INVOICENO = 5000000110"),
              "7/103/SPRING");
    EXPECT_EQ(column("select list(PAYMENTNO || '/' || PROFILE_LINKNO || '/' || PAYMENTGROUP) from (select * from "
                     "PAYMENT where PAYMENTNO in (703, 704) order by PAYMENTNO)"),
              "703/103/SPRING,704/103/KEEP")
        << "a payment's own group is kept";
    EXPECT_EQ(column("select UDIDNO || '/' || UDID from UDIDS where BOOKING_LINKNO = 5000000120"), "5/PROJECT Y")
        << "appended";

    // Starts over, so the second call changes the UDID alone and does not ask for the move and the
    // rename again.
    change = changes();
    change.UdidNo = 5;
    change.NewValue = QStringLiteral("PROJECT Z");
    modify(change, {Sale});
    // The joined list holds one value, so OLD was overwritten and no second row was added.
    EXPECT_EQ(column("select list(UDID) from UDIDS where BOOKING_LINKNO = 5000000111"), "PROJECT Z") << "set";
}

TEST_F(GlobalModifyTest, ACancelAfterTheFirstInvoiceLeavesTheOthersAndOtherAgenciesAreNeverReached)
{
    GlobalModifyChanges change = changes();
    change.CommRate = 1000;
    // The cancel is set during the first report. What was done for Sale stays, and Refund is not
    // touched.
    EXPECT_EQ(modify(change, {Sale, Refund}, {}, 1).size(), 1u);
    EXPECT_EQ(column("select COMMAMT from BOOKING where BOOKINGNO = 5000000111"), "8000");
    EXPECT_EQ(column("select COMMAMT from BOOKING where BOOKINGNO = 5000000112"), "0");

    try {
        modify(change, {ElsewhereInvoice});
    } catch (const Exception &) {
        // Not found for agency 1: refusing it is as good as skipping it.
    }
    // The key is that of ElsewhereInvoice plus 10, and 0 is the commission it was seeded with.
    EXPECT_EQ(column("select COMMAMT from BOOKING where BOOKINGNO = 6000000111"), "0");
}
