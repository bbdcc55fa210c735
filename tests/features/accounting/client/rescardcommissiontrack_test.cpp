/*
 * Replays queued changes of invoiced reservations onto their bookings and checks the resulting
 * rows. SetUp seeds the card, its reservations and their bookings, loads the card into m_module
 * and then queues one row per reservation in cdsInvUpdate. RescardCommissionTrack::Run works
 * through that queue, saves through m_invoice, removes the rows it has finished and returns a text
 * for each failure. The tests then read BOOKING, AGENTBKG and UDIDS straight from the database.
 */
#include "features/accounting/client/rescardcommissiontrack.h"

#include "features/accounting/client/tdmlocalinvoice.h"
#include "util/iconfirm.h"

#include "features/rescards/client/rescardclientfixture.h"

#include <gtest/gtest.h>

/// Answers Yes to every question of the invoice module.
class CommissionTrackYesConfirm final : public IConfirm
{
public:
    // Saving can go on past any question, so a test never stalls on one.
    bool askYesNo(const QString &) override { return true; }
    // Messages are dropped here; the tests take the failures from the list Run returns.
    void showError(const QString &) override {}
};

/**
 * Res card 500 of client 101 whose reservations were invoiced on sale 900 as
 * commission-track bookings: 601 (changed, booking 911 with two agents and a
 * user-defined value), 602 (cancelled, booking 912), 603 (vendor paid,
 * booking 913); and agency 2's booking 931 of the same shape.
 */
class RescardCommissionTrackTest : public RescardClientFixture
{
protected:
    void SetUp() override
    {
        RescardClientFixture::SetUp();
        // Detail tables are emptied before the bookings, invoices and profiles their rows refer
        // to.
        for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "UDIDS", "SEGMENTS", "TAXDETAIL", "BOOKING",
                                  "INVOICE", "BRANCH", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // One profile for each role: 101 is the client, 102 the vendor and 103 the agent.
        for (const char *row : {"101, 'I', 'Ann', 1", "102, 'V', 'Sky', 1", "103, 'A', 'Ivy', 1"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (")
                + QLatin1String(row) + u')');
        run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
            "values (5, 700, 800, '4000000000', 1)");
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, AGENCY_LINKNO) values (500, 101, 0, 1)");
        // These figures reappear in the replacement booking. Fare 20000 is taken over, and
        // commission 1500 less the adjustment of 300 gives 1200. Tax 100 and commission tax 10
        // come out as 200 and 20, with NOOFPAX at 2. At rate 12500 the converted fare is 20000 *
        // 10000 / 12500 = 16000 and the converted commission 960.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, CHARGEDAS, NOOFPAX, "
            "DURATION, NOOFUNITS, TAX1AMT, CALCTOTALAFTERADJUST, CALCTOTALGST, CALCTOTALCOMM, ADJUSTMENTTYPE, "
            "ADJUSTMENTAMT, CLIENTGSTRATE, CALCTOTALFARE, CONFIRMATIONNUMBER, VENDORCURRENCY, AGENCYCONVRATE, "
            "COMMGSTAMT, RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values "
            "(601, 500, 102, 3, 2, 1, 1, 100, 20000, 0, 1500, 2, 300, 500, 19700, 'NEW1', 'USD', 12500, 10, 2, 1)");
        // These two get no figures, since neither is replaced: 602 is only voided and 603 is left
        // as it is.
        for (const char *row : {"602, 500, 102, 3, 1", "603, 500, 102, 2, 1"})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, "
                               "RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values (")
                + QLatin1String(row) + u')');
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (900, '2026-02-01', 700, 5, 'S', 101, 1)");
        // Each text holds the leading columns and the shared tail adds the rest. The fare 18000 of
        // 911 differs from its reservation's 20000, so the replacement's fare shows where it came
        // from. Only 913 has the vendor status C.
        for (const char *row : {"911, 601, 'O', 18000, 'X1', 1, 1", "912, 602, 'O', 5000, null, 1, 2",
                                "913, 603, 'C', 7000, null, 1, 3"})
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, VENDORPAYSTATUS_LINKCODE, "
                               "TOTALFARE, VAVIREZEZCCNO, TRAVELTYPE_LINKNO, INDEXNO, INVOICE_LINKNO, "
                               "VENDOR_LINKNO, SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (")
                + QLatin1String(row) + QStringLiteral(", 900, 102, 'C', 'O', 1)"));
        // The first agent row is paid by rate (1000, which is 10 percent), the second by a fixed
        // amount of 77, so both ways of carrying an agent over are covered.
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, INDEXNO, AGENCY_LINKNO) values (41, 103, 'I', 900, 911, 0, 1000, 1, 1)");
        run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, "
            "AMOUNT, RATE, INDEXNO, AGENCY_LINKNO) values (42, 103, 'O', 900, 911, 77, 0, 2, 1)");
        run("insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) "
            "values (4, 911, 900, 'PROJECT-9', 1)");

        m_invoice = CreateClientDM<TDMLocalInvoice>(m_manager.get(), m_confirm);
        // The card has to be loaded before Run, and the returned key confirms that it was found.
        ASSERT_EQ(m_module->LoadResCard(500), 500);
        // The flags are vendor paid, then cancelled: 601 has neither and counts as changed.
        queue(601, 911, "N", "N");
        queue(602, 912, "N", "Y");
        queue(603, 913, "Y", "N");
    }

    void TearDown() override
    {
        // Built on the manager that the base class provides, so it is released before the base
        // class tears down.
        m_invoice.reset();
        RescardClientFixture::TearDown();
    }

    // Adds one row to the module's queue, always for invoice 900. The flags are the letters Y and
    // N, and post() completes the row so that Run can find it.
    void queue(qint64 reservation, qint64 booking, const char *vendorPaid, const char *cancelled)
    {
        DataSet &q = m_module->cdsInvUpdate();
        q.append();
        q.fieldByName("RESVTNNO").setAsLargeInt(reservation);
        q.fieldByName("INVOICENO").setAsLargeInt(900);
        q.fieldByName("BOOKNO").setAsLargeInt(booking);
        q.fieldByName("HASVENDORPAY").setAsString(QString::fromLatin1(vendorPaid));
        q.fieldByName("ISCANCELLED").setAsString(QString::fromLatin1(cancelled));
        q.post();
    }

    // Every booking of both agencies in key order, each as key, reservation, client status and
    // vendor status.
    QString bookings()
    {
        return rows({"BOOKINGNO", "RESERVATION_LINKNO", "CLIENTPAYSTATUS_LINKCODE", "VENDORPAYSTATUS_LINKCODE"},
                    "from BOOKING order by BOOKINGNO");
    }

    /// The rows of `tail` (a FROM clause with its conditions and order), columns joined by blanks, rows by "|".
    static QString rows(std::initializer_list<const char *> columns, const char *tail)
    {
        QStringList cells;
        // Each column is cast to text and null is written out as a word; otherwise a single null
        // would turn the whole joined row into null.
        for (const char *column : columns)
            cells << QStringLiteral("coalesce(cast(%1 as varchar(40)), 'null')").arg(QLatin1String(column));
        // The inner select forms and orders the rows, the outer one joins them. Without any row
        // the list is null and reads as an empty string.
        return value(QStringLiteral("select list(L, '|') from (select %1 as L %2)")
                         .arg(cells.join(QStringLiteral(" || ' ' || ")), QLatin1String(tail)))
            .toString();
    }

    CommissionTrackYesConfirm m_confirm;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
};

// Covers the three outcomes in one run: 912 is voided, 911 is voided and replaced by a new
// booking, and 913 stays open because its vendor has been paid.
TEST_F(RescardCommissionTrackTest, cancelled_bookings_are_voided_changed_ones_replaced_and_vendor_paid_ones_kept)
{
    RescardCommissionTrack track(*m_module, *m_invoice, false);
    // An empty list means that no row failed, and the emptied queue that none is left to replay.
    EXPECT_EQ(track.Run(), QStringList());
    EXPECT_TRUE(m_module->cdsInvUpdate().isEmpty());

    const QString all = bookings();
    // The leading bar requires a row ahead of 911: the replacement, whose key is generated and
    // therefore not compared.
    EXPECT_TRUE(all.endsWith(QStringLiteral("|911 601 V V|912 602 V V|913 603 O C"))) << all.toStdString();
    // The replacement of 911: the reservation's figures, the type-2 adjustment wholly in the commission.
    EXPECT_EQ(rows({"RESERVATION_LINKNO", "SUBMITTO_LINKCODE", "CLIENTPAYSTATUS_LINKCODE", "VENDORPAYSTATUS_LINKCODE",
                    "TOTALFARE", "COMMAMT", "CLIENTGSTAMT", "TAX1AMT", "GSTAMT", "FACEVALUE", "CONFIRMNO",
                    "VAVIREZEZCCNO", "CONVCURRCODE", "CONVRATE", "CONVTOTALFARE", "CONVCOMMAMT"},
                   "from BOOKING where CLIENTPAYSTATUS_LINKCODE = 'N'"),
              QStringLiteral("601 C N O 20000 1200 0 200 20 19700 NEW1 X1 USD 12500 16000 960"));
    // Leaves only the replacement's agents. The rate gives 10 percent of 1500, the commission
    // before the adjustment, so 150 and not 120; the fixed 77 is carried over unchanged.
    EXPECT_EQ(rows({"AGENTSTATUS_LINKCODE", "RATE", "AMOUNT"},
                   "from AGENTBKG where BOOKING_LINKNO not in (911, 912, 913) order by AGENTSTATUS_LINKCODE"),
              QStringLiteral("I 1000 150|O 0 77"));
    // The user-defined value now belongs to a booking other than 911 and still has its number 4.
    EXPECT_EQ(rows({"UDIDNO", "UDID"}, "from UDIDS where BOOKING_LINKNO <> 911"), QStringLiteral("4 PROJECT-9"));
}

// The changed reservation carries an amount with an empty type, as an imported booking's adjustment of no type is
// stored: the replacement's commission and client tax are the reservation's own, without any part of it.
TEST_F(RescardCommissionTrackTest, an_adjustment_of_no_type_adds_nothing_to_the_replacement)
{
    // ADJUSTMENTAMT keeps its 300, so a replacement that ignored the missing type would show a
    // commission of 1200 instead of 1500.
    run("update RESCARDRESERVATION set ADJUSTMENTTYPE = null, CALCTOTALADJUSTMENT = 0 where RESERVATIONNO = 601");
    // The module still holds the figures read in SetUp, so the card is loaded again after the
    // update. The queued rows are still there for Run afterwards.
    ASSERT_EQ(m_module->LoadResCard(500), 500);
    RescardCommissionTrack track(*m_module, *m_invoice, false);
    EXPECT_EQ(track.Run(), QStringList());
    EXPECT_EQ(rows({"RESERVATION_LINKNO", "TOTALFARE", "COMMAMT", "CLIENTGSTAMT"},
                   "from BOOKING where CLIENTPAYSTATUS_LINKCODE = 'N'"),
              QStringLiteral("601 20000 1500 0"));
}

TEST_F(RescardCommissionTrackTest, a_failed_save_gives_its_reason_and_the_row_is_replayed_next_time)
{
    // Withdrawing this permission makes each invoice save fail while the data itself stays valid.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(true);
    RescardCommissionTrack track(*m_module, *m_invoice, false);
    const QStringList failures = track.Run();
    // One failure each for 601 and 602; the vendor-paid 603 needs no save and so cannot fail.
    ASSERT_EQ(failures.size(), 2) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("Error Saving Invoice: "))) << failures.first().toStdString();
    EXPECT_EQ(m_module->cdsInvUpdate().recordCount(), 2); // the vendor-paid row is done
    // Exactly the seeded state: no booking was voided and no replacement was left behind.
    EXPECT_EQ(bookings(), QStringLiteral("911 601 O O|912 602 O O|913 603 O C"));

    m_session->KSUserPermissions().SetDisableGenerateInvoice(false);
    // The same object runs again over the two rows still queued, without anything being queued
    // anew.
    EXPECT_EQ(track.Run(), QStringList());
    EXPECT_TRUE(m_module->cdsInvUpdate().isEmpty());
    // The second run ends where an undisturbed first run does, replacement included.
    EXPECT_TRUE(bookings().endsWith(QStringLiteral("|911 601 V V|912 602 V V|913 603 O C")));
}
