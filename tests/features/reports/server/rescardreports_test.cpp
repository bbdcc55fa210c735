#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/server/tdmactivityreportserver.h"
#include "features/reports/server/tdminventoryreportserver.h"
#include "features/reports/server/tdmrescardreportserver.h"
#include "platform/exception.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <functional>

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
