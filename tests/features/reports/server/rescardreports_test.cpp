#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/reports/server/tdmactivityreportserver.h"
#include "features/reports/server/tdminventoryreportserver.h"
#include "features/reports/server/tdmrescardreportserver.h"
#include "platform/exception.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>
#include <vector>

/// The res card, activity and inventory report statements, prepared and run on seeded rows of agency 1.
class RescardReportsTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'I', 'Client', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'A', 'Agent', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (3, 'V', 'Vendor', 1)",
                 // Res card 10: a confirmed reservation with a provider and a dated segment, one without a
                 // provider, a cancelled one and one without status.
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, RESCYCLE, STATUS, AGENCY_LINKNO) "
                 "values (10, 1, 2, 'Spring', 0, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, RESCONFSTATUS_LINKNO, "
                 "STARTDATE, ENDDATE, CALCTOTALFARE, CALCTOTALCOMM, ADJUSTMENTTYPE, CALCTOTALADJUSTMENT, AGENCY_LINKNO) "
                 "values (101, 10, 3, 2, '2026-05-01', '2026-05-04', 100000, 10000, 2, 1000, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, RESCONFSTATUS_LINKNO, "
                 "STARTDATE, ENDDATE, CALCTOTALFARE, AGENCY_LINKNO) values (102, 10, 3, 2, '2026-05-10', '2026-05-14', 0, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, RESCONFSTATUS_LINKNO, "
                 "AGENCY_LINKNO) values (103, 10, 3, 3, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, RESCONFSTATUS_LINKNO, "
                 "AGENCY_LINKNO) values (104, 10, 3, null, 1)",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, STARTDATE, ENDDATE, "
                 "SORTNO, AGENCY_LINKNO) values (201, 101, 'Hotel', '2026-05-01', '2026-05-04', 1, 1)",
                 "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTDATETIME, ENDDATETIME, AGENCY_LINKNO) "
                 "values (301, 201, '2026-05-01 10:00', '2026-05-04 12:00', 1)",
                 // Res card 20: only a quoted and a cancelled reservation.
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, AGENCY_LINKNO) values (20, 1, 2, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CALCTOTALFARE, "
                 "AGENCY_LINKNO) values (105, 20, 1, 5000, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CALCTOTALFARE, "
                 "AGENCY_LINKNO) values (106, 20, 3, 7000, 1)",
                 // One invoice with two bookings of reservation 101 and one client payment of 50.00 on it.
                 "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                 "CLIENT_LINKNO, AGENCY_LINKNO) values (401, '2026-04-01', 7001, 1, 'I', 1, 1)",
                 "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, "
                 "AGENCY_LINKNO) values (501, 401, 101, 6000, 'A', 1)",
                 "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, "
                 "AGENCY_LINKNO) values (502, 401, 101, 4000, 'A', 1)",
                 "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, PAYMENTDATE, AGENCY_LINKNO) "
                 "values (601, 1, 1, 5000, '2026-04-02', 1)",
                 "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                 "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (701, 601, 401, 501, 5000, 'I', 1)",
                 "update RESCARDRESERVATION set CONFIRMATIONNUMBER = 'C' || RESERVATIONNO",
                 "update RESCARD set TRIPSTARTDATE = '2026-05-01', TRIPENDDATE = '2026-05-04' where RESCARDNO = 10",
                 "update RESCARD set TRIPSTARTDATE = '2026-06-01', TRIPENDDATE = '2026-06-05' where RESCARDNO = 20",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, STARTDATE, ENDDATE, "
                 "SORTNO, AGENCY_LINKNO) values (202, 105, 'Hotel', '2026-06-01', '2026-06-05', 1, 1)",
                 "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (1, 10, 'Paris', 1)",
                 "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (2, 10, 'Rome', 1)",
                 // Res card 30: a voucher payment (no amount of its own) on its only booking.
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, AGENCY_LINKNO) values (30, 1, 2, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, AGENCY_LINKNO) "
                 "values (107, 30, 2, 1)",
                 "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                 "CLIENT_LINKNO, AGENCY_LINKNO) values (402, '2026-04-03', 7002, 1, 'I', 1, 1)",
                 "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, "
                 "AGENCY_LINKNO) values (503, 402, 107, 2000, 'A', 1)",
                 "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, PAYMENTDATE, AGENCY_LINKNO) "
                 "values (602, 1, 2, 0, '2026-04-04', 1)",
                 "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, "
                 "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (702, 602, 402, 503, 2000, 'C', 1)",
                 // Inventory 901: detail 911 of ten units, three sold (two through reservations, one through a
                 // traveler); detail 912 held only through a traveler. Inventory 902 has no detail.
                 "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO) values (901, 3, 1)",
                 "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO) values (902, 3, 1)",
                 "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                 "values (911, 901, 10, 1)",
                 "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                 "values (912, 901, 2, 1)",
                 "update RESCARDRESERVATION set INVENTORYINSTANCE_LINKNO = (select min(INVENTORYINSTANCENO) from "
                 "INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = 911 and SHAREQTY = 1) where RESERVATIONNO = 101",
                 "update RESCARDRESERVATION set INVENTORYINSTANCE_LINKNO = (select min(INVENTORYINSTANCENO) from "
                 "INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = 911 and SHAREQTY = 1) where RESERVATIONNO = 102",
                 "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
                 "values (801, 20, 'Traveler, Tess', 1)",
                 "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, "
                 "INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select 811, 106, 801, min(INVENTORYINSTANCENO), 1 from "
                 "INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = 912",
                 "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, "
                 "INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select 812, 105, 801, min(INVENTORYINSTANCENO), 1 from "
                 "INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = 911 and SHAREQTY = 1",
                 "insert into INVENTORYDESTINATION (INVDESTINATIONNO, INVENTORY_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (1, 901, 'Oslo', 1)",
             })
            run(QLatin1String(sql));
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        m_rescards.SetDatabaseDM(m_session.get());
    }

    void TearDown() override { m_rescards.SetDatabaseDM(nullptr); }

    /// Every row's column `name` as text (empty for null).
    QStringList column(ServerQuery &query, const QString &name)
    {
        query.open(*m_session);
        QStringList values;
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next())
            values.append(rows.fieldByName(name).isNull() ? QString() : rows.fieldByName(name).asString());
        query.close();
        return values;
    }

    Session m_session;
    TdmRescardReportServer m_rescards;
};

TEST_F(RescardReportsTest, EveryStatementIsPreparedByTheDatabase)
{
    m_rescards.KeyNoList() = {QStringLiteral("10,20")};
    using R = TdmRescardReportServer;
    const struct
    {
        const char *name;
        std::function<void(R &)> prepare;
        ServerQuery &(R::*query)();
    } cases[] = {
        {"date order", [](R &m) { m.PrepareDateOrderItin(10); }, &R::MainQuery},
        {"date depart", [](R &m) { m.PrepareDateDepartItin(10); }, &R::MainQuery},
        {"provider travelers", [](R &m) { m.PrepareProvRepPassengers(201); }, &R::DetailQuery1},
        {"payments", [](R &m) { m.PrepareStatementPayments(10, true); }, &R::MainQuery},
        {"commission tracking", [](R &m) { m.PrepareStatementVaviRezezPrintInv(10); }, &R::MainQuery},
        {"open invoices", [](R &m) { m.PrepareStatemtnOpenInvoices(10); }, &R::MainQuery},
        {"receipt details", [](R &m) { m.PrepareStatementReceiptDet(1, 7001, QStringLiteral("O'Group")); }, &R::MainQuery},
        {"provider activity", [](R &m) { m.PrepareSPActivity(3); }, &R::MainQuery},
        {"vendor booking", [](R &m) { m.PrepareVendorBooking(2, 5); }, &R::MainQuery},
        {"agent stat 0", [](R &m) { m.PrepareAgentStat(0); }, &R::MainQuery},
        {"agent stat 1", [](R &m) { m.PrepareAgentStat(1); }, &R::MainQuery},
        {"agent stat 2", [](R &m) { m.PrepareAgentStat(2); }, &R::MainQuery},
        {"agent stat 3", [](R &m) { m.PrepareAgentStat(3); }, &R::MainQuery},
        {"cycle", [](R &m) { m.PrepareResCycle(2); }, &R::MainQuery},
        {"final payment", [](R &m) { m.PrepareFinalPayment(4); }, &R::MainQuery},
        {"close by invoice", [](R &m) { m.PrepareCloseRatioByInvoice(0); }, &R::MainQuery},
        {"close by reservation", [](R &m) { m.PrepareCloseRatioByConfRes(1); }, &R::MainQuery},
        {"close per agent", [](R &m) { m.PrepareCloseRatioInvAgent(); }, &R::MainQuery},
        {"close per agent, booked", [](R &m) { m.PrepareCloseRatioInvAgent(); }, &R::DetailQuery1},
        {"close per agent, days", [](R &m) { m.PrepareCloseRatioInvAgent(); }, &R::DetailQuery2},
        {"close per source", [](R &m) { m.PrepareCloseRatioInvSource(); }, &R::MainQuery},
        {"close per source, booked", [](R &m) { m.PrepareCloseRatioInvSource(); }, &R::DetailQuery1},
        {"close per source, days", [](R &m) { m.PrepareCloseRatioInvSource(); }, &R::DetailQuery2},
        {"itemized", [](R &m) { m.ResvtnItemizeDataSet(); }, nullptr},
        {"destinations", [](R &m) { m.RescardDestDataSet(); }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(m_rescards);
        ServerQuery &query = c.query ? (m_rescards.*c.query)()
            : (QLatin1String(c.name) == u"itemized" ? m_rescards.ResvtnItemizeDataSet() : m_rescards.RescardDestDataSet());
        EXPECT_NO_THROW(query.resultFieldDefs(*m_session)) << query.sql().toStdString();
    }
}

TEST_F(RescardReportsTest, TripDocumentsLeaveOutCancelledAndUnknownReservationsAndListUndatedOnesLast)
{
    // Reservation 101 has a dated segment (a start and an end row), 102 no provider; 103 is cancelled and
    // 104 has no status.
    // By date the rows without a segment date come where Firebird sorts nulls: first.
    m_rescards.PrepareDateOrderItin(10);
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("CONFIRMATIONNUMBER")),
              (QStringList{QStringLiteral("C102"), QStringLiteral("C102"), QStringLiteral("C101"), QStringLiteral("C101")}));
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("F_1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}));
    m_rescards.PrepareDateDepartItin(10);
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("CONFIRMATIONNUMBER")),
              (QStringList{QStringLiteral("C101"), QStringLiteral("C102")}));

    struct Case
    {
        qint64 rescard;
        bool vouchers;
        QStringList amounts;
    };
    // Voucher payments carry no amount of their own and come only when asked for.
    for (const Case &c : {Case{20, false, {}}, Case{10, false, {QStringLiteral("5000")}}, Case{10, true, {}},
                          Case{30, false, {}}, Case{30, true, {QStringLiteral("2000")}}}) {
        SCOPED_TRACE(c.rescard);
        m_rescards.PrepareStatementPayments(c.rescard, c.vouchers);
        m_rescards.MainQuery().open(*m_session);
        QStringList amounts;
        DataSet &rows = m_rescards.MainQuery().result();
        for (rows.first(); !rows.eof(); rows.next())
            amounts.append(rows.field(0).asString());
        m_rescards.MainQuery().close();
        EXPECT_EQ(amounts, c.amounts);
    }

    // Two bookings of one invoice count its one payment once.
    m_rescards.PrepareStatemtnOpenInvoices(10);
    m_rescards.MainQuery().open(*m_session);
    DataSet &open = m_rescards.MainQuery().result();
    ASSERT_EQ(open.recordCount(), 1);
    open.first();
    EXPECT_EQ(open.fieldByName(QStringLiteral("PAYAMT")).asAmount(), Currency::fromCents(5000));
    EXPECT_EQ(open.fieldByName(QStringLiteral("INVAMT")).asAmount(), Currency::fromCents(10000));
    m_rescards.MainQuery().close();

    m_rescards.PrepareStatementReceiptDet(1, 0, QString());
    EXPECT_EQ(m_rescards.MainQuery().sql().split(u'\n').size(), 1);
    m_rescards.PrepareStatementReceiptDet(1, 7001, QStringLiteral("O'Brien trip"));
    EXPECT_EQ(m_rescards.MainQuery().sql().split(u'\n').mid(1),
              (QStringList{QStringLiteral("AND I.INVOICENUMBER = :VOUCHERNO"), QStringLiteral("AND I.INVOICEGROUP = :GROUPNAME")}));
    EXPECT_EQ(m_rescards.MainQuery().paramByName(QStringLiteral("GROUPNAME")).asString(), QStringLiteral("O'Brien trip"));
    EXPECT_TRUE(column(m_rescards.MainQuery(), QStringLiteral("AMOUNT")).isEmpty());
}

TEST_F(RescardReportsTest, DurationsTotalsAndCloseRatiosOfTheChosenResCards)
{
    m_rescards.KeyNoList() = {QStringLiteral("10,20")};
    struct Case
    {
        int idx;
        qint64 agent;
        int sortBy;
        const char *text;
        int days;
    };
    // Reservations of 3 and 4 days (vendor 3), res cards of 3 and 4 days, providers named Hotel of 3 and 4.
    for (const Case &c : {Case{1, 2, 0, "3", 8}, Case{2, 2, 1, "", 7}, Case{2, 2, 0, "Spring", 3}, Case{3, 2, 0, "Hotel", 7},
                          Case{1, 99, 0, "3", 1}, Case{2, 99, 1, "", 0}, Case{3, 99, 0, "Hotel", 0}}) {
        SCOPED_TRACE(::testing::Message() << c.idx << " " << c.agent << " " << c.text);
        EXPECT_EQ(m_rescards.GetDuration(c.idx, c.agent, c.sortBy, QLatin1String(c.text)), c.days);
    }
    EXPECT_THROW(m_rescards.GetDuration(1, 2, 0, QStringLiteral("3 OR 1=1")), Exception);

    Currency fare, comm, bal, outside;
    m_rescards.GetReservationTotal(20, fare, comm, bal, outside);
    EXPECT_EQ(std::vector<Currency>({fare, comm, bal, outside}), std::vector<Currency>(4));
    // A type 2 adjustment of 10.00 lowers the fare and the commission.
    m_rescards.GetReservationTotal(10, fare, comm, bal, outside);
    EXPECT_EQ(fare, Currency::fromCents(99000));
    EXPECT_EQ(comm, Currency::fromCents(9000));
    EXPECT_EQ(bal, Currency::fromCents(99000));
    EXPECT_EQ(outside, Currency());
    EXPECT_EQ(m_rescards.GetRescardInvoice(10), Currency::fromCents(10000));
    EXPECT_EQ(m_rescards.GetResInvoices(101), Currency::fromCents(10000));

    // By invoice a reservation with two bookings comes twice; by reservation once.
    m_rescards.KeyNoList() = {QStringLiteral("10")};
    m_rescards.PrepareCloseRatioByInvoice(0);
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("BOOKINGNO")).count(QString()), 3);
    m_rescards.PrepareCloseRatioByInvoice(0);
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("RESCARDNO")).size(), 5);
    m_rescards.PrepareCloseRatioByConfRes(0);
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("RESCARDNO")).size(), 4);

    EXPECT_EQ(m_rescards.RescardDestDataSet().sql(), m_rescards.RescardDestDataSet().sql());
    EXPECT_EQ(column(m_rescards.RescardDestDataSet(), QStringLiteral("DESTINATION")),
              (QStringList{QStringLiteral("Rome"), QStringLiteral("Paris")}));
}

TEST_F(RescardReportsTest, AgentStatisticsByTheirKindAndAnUnknownOne)
{
    m_rescards.KeyNoList() = {QStringLiteral("10")};
    m_rescards.PrepareAgentStat(0);
    EXPECT_EQ(m_rescards.MainQuery().sql().split(u'\n'),
              (QStringList{QStringLiteral("SELECT DISTINCT"), QStringLiteral("RC.RESCARDNO,"), QStringLiteral("AGPRE.NAME,"),
                           QStringLiteral("RC.CREATEAGENT_LINKNO,"), QStringLiteral("RC.RESCYCLE"), QStringLiteral("FROM"),
                           QStringLiteral("RESCARD RC"),
                           QStringLiteral("LEFT JOIN PROFILE P ON RC.PROFILE_LINKNO = P.PROFILENO"),
                           QStringLiteral("LEFT JOIN PROFILE AGPRE ON AGPRE.PROFILENO = RC.CREATEAGENT_LINKNO"),
                           QStringLiteral("WHERE"), QStringLiteral("RC.RESCARDNO = 10"),
                           QStringLiteral("AND RC.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                           QStringLiteral("3,"), QStringLiteral("4")}));
    EXPECT_EQ(column(m_rescards.MainQuery(), QStringLiteral("RESCYCLE")), QStringList{QStringLiteral("Spring")});
    try {
        m_rescards.PrepareAgentStat(5);
        FAIL() << "an unknown kind was prepared";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("SortBy Type\"5\" is unknown."));
    }
    EXPECT_TRUE(m_rescards.MainQuery().sql().isEmpty());
}

TEST_F(RescardReportsTest, TheManagersTopTablesAreJoinedForItsConditions)
{
    DataSet shown;
    struct Case
    {
        const char *top;
        const char *condition;
        const char *join; // the join the report adds; none when empty
    };
    for (const Case &c : {Case{"ACTIVITY RCA", "RCA.SUBJECT = 'Call'", "LEFT JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO"},
                          Case{"COMMUNICATION C", "C.COMMVALUE = '555'",
                               "LEFT JOIN COMMUNICATION C ON C.PROFILE_LINKNO=RC.PROFILE_LINKNO"},
                          Case{"RESCARD RC", "RC.RESCARDNO = 10", ""}}) {
        SCOPED_TRACE(c.top);
        m_rescards.SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"),
                                                       QStringLiteral("FROM"), QLatin1String(c.top),
                                                       QStringLiteral("WHERE"), QLatin1String(c.condition)});
        m_rescards.SetIsCurrentView(true);
        m_rescards.PrepareResCycle(0);
        const QStringList lines = m_rescards.MainQuery().sql().split(u'\n');
        if (*c.join) {
            EXPECT_EQ(lines.count(QLatin1String(c.join)), 1) << m_rescards.MainQuery().sql().toStdString();
        } else {
            EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("ACTIVITY RCA")));
        }
        EXPECT_NO_THROW(m_rescards.MainQuery().resultFieldDefs(*m_session)) << m_rescards.MainQuery().sql().toStdString();
    }
}

TEST_F(RescardReportsTest, InventoryQuantitiesHoldersAndKeyLists)
{
    TdmInventoryReportServer inventory;
    inventory.SetDatabaseDM(m_session.get());
    // Without a manager query the list is not restricted, but to the agency.
    inventory.PrepareInventoryRepQuery();
    inventory.MainQuery().open(*m_session);
    DataSet &rows = inventory.MainQuery().result();
    ASSERT_EQ(rows.recordCount(), 3);
    QMap<QString, QStringList> quantities;
    for (rows.first(); !rows.eof(); rows.next())
        quantities[rows.fieldByName(QStringLiteral("INVENTORYDETAILNO")).asString()] =
            QStringList{rows.fieldByName(QStringLiteral("SOLD")).asString(), rows.fieldByName(QStringLiteral("AVAILABLE")).asString()};
    inventory.MainQuery().close();
    EXPECT_EQ(quantities.value(QStringLiteral("911")), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_EQ(quantities.value(QStringLiteral("912")), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    // The inventory without details: one row, nothing sold, nothing available.
    EXPECT_EQ(quantities.value(QString()), (QStringList{QStringLiteral("0"), QString()}));

    DataSet shown;
    FieldDefs defs;
    defs.add(QStringLiteral("INVENTORYNO"), ftLargeint);
    defs.add(QStringLiteral("INVENTORYDETAILNO"), ftLargeint);
    shown.setFieldDefs(defs);
    shown.createDataSet();
    inventory.SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("IG.INVENTORYNO"),
                                                  QStringLiteral("FROM"), QStringLiteral("INVENTORY IG")});
    inventory.KeyNoList() = {QStringLiteral("902")};
    inventory.DetailKeyNoList() = {QStringLiteral("911")};
    inventory.PrepareInventoryRepQuery();
    const QStringList lines = inventory.MainQuery().sql().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("AND ((REPID.INVENTORYDETAILNO IN (911)) OR (IG.INVENTORYNO IN (902)))")));
    EXPECT_EQ(column(inventory.MainQuery(), QStringLiteral("INVENTORYNO")),
              (QStringList{QStringLiteral("901"), QStringLiteral("902")}));
    // A list longer than one IN list takes several, joined by OR.
    QStringList many;
    for (int key = 1; key <= 1500; ++key)
        many.append(QString::number(key));
    inventory.KeyNoList() = many;
    inventory.DetailKeyNoList().clear();
    inventory.PrepareInventoryRepQuery();
    EXPECT_TRUE(inventory.MainQuery().sql().contains(QStringLiteral(",1499) OR IG.INVENTORYNO IN (1500))")));
    EXPECT_EQ(column(inventory.MainQuery(), QStringLiteral("INVENTORYNO")),
              (QStringList{QStringLiteral("901"), QStringLiteral("901"), QStringLiteral("902")}));

    // Space held through a traveler only still lists its holders.
    inventory.PrepareRescardList(912);
    EXPECT_EQ(column(inventory.DetailQuery1(), QStringLiteral("RESCARDNO")), QStringList{QStringLiteral("20")});
    inventory.PrepareProfile1Line(912);
    EXPECT_EQ(column(inventory.DetailQuery1(), QStringLiteral("NAME")), QStringList{QStringLiteral("Client")});
    inventory.PrepareProfile2Line(911);
    EXPECT_EQ(column(inventory.DetailQuery1(), QStringLiteral("NAME")), QStringList{QStringLiteral("Client")});
    inventory.PreparePassengerList(912);
    EXPECT_EQ(column(inventory.DetailQuery1(), QStringLiteral("PASSNAME")), QStringList{QStringLiteral("Traveler, Tess")});
    inventory.PrepareResPassenger(106);
    EXPECT_EQ(column(inventory.DetailQuery2(), QStringLiteral("PASSNAME")), QStringList{QStringLiteral("Traveler, Tess")});
    EXPECT_EQ(inventory.GetRescardDestination(10), QStringLiteral("Rome,Paris"));
    EXPECT_EQ(inventory.GetRescardDestination(20), QString());
    EXPECT_EQ(inventory.GetInvDestination(901), QStringLiteral("Oslo"));

    inventory.SetUseCrossRef(true);
    inventory.SetReportID(QStringLiteral("REPQ1"));
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("IG.INVENTORYNO"), QStringLiteral("FROM"), QStringLiteral("INVENTORY IG")};
    try {
        inventory.AddRecordSelection(sql, false);
        FAIL() << "the cross reference was used";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Inventory Reports CrossRef SQL Not Defined"));
    }
    inventory.SetDatabaseDM(nullptr);
}

TEST_F(RescardReportsTest, TheTripDocumentStatementsWordForWord)
{
    TdmInventoryReportServer inventory;
    inventory.SetDatabaseDM(m_session.get());
    const QString booked = QStringLiteral("CAST(COALESCE(B.TOTALFARE, 0) - COALESCE(B.TAX1AMT, 0) - COALESCE(B.TAX2AMT, 0) - "
                                          "COALESCE(B.TAX3AMT, 0) - COALESCE(B.TAX4AMT, 0) - COALESCE(B.CLIENTGSTAMT, 0) AS "
                                          "BIGINT) CALCBASEFARE, CAST(COALESCE(B.TAX1AMT, 0) + COALESCE(B.TAX2AMT, 0) + "
                                          "COALESCE(B.TAX3AMT, 0) + COALESCE(B.TAX4AMT, 0) + COALESCE(B.CLIENTGSTAMT, 0) "
                                          "AS BIGINT) CALCTOTALTAXAMT");
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        ServerQuery &query;
        QStringList text;
    } cases[] = {
        {"a provider's travelers", [this] { m_rescards.PrepareProvRepPassengers(201); }, m_rescards.DetailQuery1(),
         {QStringLiteral("SELECT P.PASSLASTNAME, P.PASSFIRSTNAME, P.MIDDLENAME, P.PASSENGER_LINKNO, PP.LASTNAME, "
                         "PP.FIRSTNAME, PP.MIDDLEINIT, PP.AIRMEALPREF, R.*  FROM RESPROVPASSENGERS R LEFT JOIN "
                         "RESCARDPASSENGERS P ON R.RESCARDPASSENGER_LINKNO =  P.RESCARDPASSENGERNO LEFT JOIN PASSENGER "
                         "PP ON P.PASSENGER_LINKNO = PP.PASSENGERNO"),
          QStringLiteral("WHERE R.PROVIDER_LINKNO = :PROVNO AND R.AGENCY_LINKNO = :AGENCY_LINKNO")}},
        {"commission tracking", [this] { m_rescards.PrepareStatementVaviRezezPrintInv(10); }, m_rescards.MainQuery(),
         {QStringLiteral("SELECT ") + booked
              + QStringLiteral(", B.VAVIREZEZCCNO, I.INVOICENUMBER, I.ISSUEDATE FROM BOOKING B JOIN RESCARDRESERVATION R "
                               "ON B.RESERVATION_LINKNO = R.RESERVATIONNO AND B.SUBMITTO_LINKCODE = 'C' JOIN INVOICE I ON "
                               "B.INVOICE_LINKNO = I.INVOICENO"),
          QStringLiteral("WHERE R.RESCARD_LINKNO = :RESCARDNO AND B.CLIENTPAYSTATUS_LINKCODE <> 'V'"),
          QStringLiteral("AND R.AGENCY_LINKNO = :AGENCY_LINKNO")}},
        {"a reservation's travelers", [&inventory] { inventory.PrepareResPassenger(106); }, inventory.DetailQuery2(),
         {QStringLiteral("SELECT"), QStringLiteral("RP.PASSNAME,"), QStringLiteral("RP.PASSFIRSTNAME,"),
          QStringLiteral("RP.PASSLASTNAME,"), QStringLiteral("RP.MIDDLENAME,"), QStringLiteral("P.BIRTHMDYMONTH,"),
          QStringLiteral("P.BIRTHMDYDAY,"), QStringLiteral("P.BIRTHMDYYEAR"), QStringLiteral("FROM"),
          QStringLiteral("RESRVTNPASSENGERS RRP"),
          QStringLiteral("LEFT JOIN RESCARDPASSENGERS RP ON RRP.RESCARDPASSENGER_LINKNO = RP.RESCARDPASSENGERNO"),
          QStringLiteral("LEFT JOIN PASSENGER P ON RP.PASSENGER_LINKNO = P.PASSENGERNO"), QStringLiteral("WHERE"),
          QStringLiteral("RRP.RESERVATION_LINKNO = :RESERVATIONNO"), QStringLiteral("AND RRP.AGENCY_LINKNO = :AGENCY_LINKNO")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(c.query.sql().split(u'\n'), c.text);
        EXPECT_NO_THROW(c.query.resultFieldDefs(*m_session));
    }
    inventory.SetDatabaseDM(nullptr);
}
