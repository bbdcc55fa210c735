/*
 * Checks which SQL TdmServerInvoiceQuery builds from search criteria and which invoices that SQL
 * finds. The suite writes one set of rows at the start and the tests only read it, so they can
 * share it in any order. A test sets criteria through setParams or as JSON, then compares the
 * statement text, the scores that choose the driving table, or the invoice keys that come back.
 * Expected keys depend on the links between the seeded rows, so a changed seed row can alter
 * several tests.
 */
#include "features/accounting/server/tdmserverinvoicequery.h"

#include "data/json/datasetjsonconverter.h"
#include "data/userpermissions.h"

#include "server/servermodulefixture.h"
#include "common/failureof.h"

#include <QDateTime>

#include <memory>

namespace {

using Values = std::vector<std::pair<const char *, QVariant>>;

/// The invoice query with its statements counted and its driving-table scores readable.
class InspectedInvoiceQuery : public TdmServerInvoiceQuery
{
public:
    // Grows with each prepared statement and is not reset here, so a test that relies on it reads
    // it before making further queries.
    int statements = 0;

    // GetData reaches this override through virtual dispatch, so a search split into three
    // statements counts as 3. The call is passed on unchanged, and the SQL stays that of the base
    // class.
    QString PrepareQuery() override
    {
        ++statements;
        return TdmServerInvoiceQuery::PrepareQuery();
    }

    // The two scores decide what follows From: the higher side becomes the driving table with the
    // other joined to it when needed, and equal scores join Invoice and Booking directly.
    int invoiceScore() const { return InvoiceLevelIndexedQuery(); }
    int bookingScore() const { return BookingLevelIndexedQuery(); }
};

// Sorts the keys because most searches here ask for no order. Repeated keys are kept, which the
// chunk test needs in order to see an invoice found twice.
QList<qint64> invoicesOf(DataSet &rows)
{
    QList<qint64> keys;
    // A data set that is not open counts as having found no invoices.
    if (!rows.isActive())
        return keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName("invoiceNo").asLargeInt();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Clears the earlier values before setting new ones, so no criterion of one case leaks into the
// next. Names given in the list have to be parameters the module defines.
void setParams(TdmServerBaseQuery &module, const Values &values)
{
    module.GetParamDefs().ResetValues(true);
    Params &params = module.GetParams();
    for (const auto &[name, value] : values)
        params.paramByName(QString::fromLatin1(name)).setValue(value);
}

QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

} // namespace

// One seed serves all the tests, while each test gets its own session and module, so permissions
// and criteria do not carry over.
class TdmServerInvoiceQueryTest : public ServerModuleFixture
{
protected:
    // This static method hides the one in the base class, and the test framework calls only this
    // one. The base version therefore has to be called by name, before the first statement runs.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Agency 1 has invoice 1001 with bookings 11 and 12, 1002 with booking 13, and 1003 with
        // none. Invoice 2001 of agency 2 repeats number 5001 and ticket 0123456789, so a search
        // that forgot the agency would return it as an extra key. Profiles come before invoices,
        // and invoices before their bookings and details.
        const char *const seed[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
            "values (101, 'I', 'Alice Leisure', 501, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'C', 'Corp Ltd', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (501, 'A', 'Agent Ann', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (502, 'A', 'Agent Otto', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (601, 'V', 'Air Vendor', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (201, 'I', 'Elsewhere', 2)",
            "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
            "values (1, 101, 1, 'VIP', 1)",
            "insert into HOMEHOST (HOMEHOSTNO, CODE, TYPENO) values (1, 'TOR', 1)",
            "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (9, 2, 'East', 1)",
            "insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (9, 1, 1)",
            "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) values (1, 1, 'Air', 1)",
            "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) values (2, 2, 'Hotel', 1)",
            "insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (301, 'Rome', 1)",
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) values (71, 301, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "PAYSTATUS_LINKCODE, INVOICEGROUP, RECORDLOCATOR, REMARKS, HOMEHOST_LINKNO, ACCOUNTINGREMARKS, ARC_LINKNO, "
            "AGENCY_LINKNO) values (1001, '2026-03-01', 5001, 0, 'S', 101, 'O', 'SPRING', 'ABC123', 'Honeymoon trip', 1, "
            "'Check later', 7, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "PAYSTATUS_LINKCODE, RECORDLOCATOR, AGENCY_LINKNO) values (1002, '2026-03-10', 5002, 1, 'R', 102, 'C', "
            "'XYZ999', 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (1003, '2025-01-01', 5003, 0, 'S', 101, 'V', 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (2001, '2026-03-01', 5001, 0, 'S', 201, 2)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, "
            "SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, STARTINGTICKETNO, CONFIRMNO, PASSENGERNAME, DEPARTDATE, "
            "RECORDLOCATOR, TRAVELTYPE_LINKNO, AGENCY_LINKNO) values (11, 1001, 71, 601, 10000, 1000, 'A', 'O', "
            "'0123456789', 'CONF1', 'SMITH/JOHN', '2026-04-01', 'BKG1', 1, 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, CONFIRMNO, PASSENGERNAME, TRAVELTYPE_LINKNO, AGENCY_LINKNO) values (12, 1001, 601, "
            "5000, 500, 'S', 'V', 'ABCDEF', 'SMITH/ANN', 1, 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, CONFIRMNO, PASSENGERNAME, TRAVELTYPE_LINKNO, AGENCY_LINKNO) values (13, 1002, 601, "
            "2000, 200, 'C', 'O', 'Q7', 'DOE/JANE', 2, 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, STARTINGTICKETNO, AGENCY_LINKNO) "
            "values (21, 2001, 601, '0123456789', 2)",
            // Another agency's booking naming this agency's reservation never lists its invoice.
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, AGENCY_LINKNO) "
            "values (22, 2001, 71, 'A', 2)",
            "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, ACTION_LINKCODE, INVOICE_LINKNO, "
            "BOOKING_LINKNO, AGENCY_LINKNO) values (31, 501, 'I', 'B', 1001, 11, 1)",
            "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, ACTION_LINKCODE, INVOICE_LINKNO, "
            "BOOKING_LINKNO, AGENCY_LINKNO) values (32, 502, 'O', 'T', 1001, 11, 1)",
            "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, ACTION_LINKCODE, INVOICE_LINKNO, "
            "BOOKING_LINKNO, PAYMENT_LINKNO, AGENCY_LINKNO) values (33, 502, 'I', 'T', 1002, 13, 81, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, AGENCY_LINKNO) "
            "values (41, 91, 1001, 3000, 'I', 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
            "AGENCY_LINKNO) values (42, 91, 1002, 13, 2000, 'I', 1)",
            "insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (1, 'scan.pdf', 1)",
            "insert into ATTACHMENTINVOICE (INVOICE_LINKNO, ATTACHMENT_LINKNO, AGENCY_LINKNO) values (1002, 1, 1)",
            "insert into CITYPAIR (INVOICE_LINKNO, BOOKING_LINKNO, DEPARTCITY, ARRIVECITY, AGENCY_LINKNO) "
            "values (1001, 11, 'YYZ', 'LHR', 1)",
            "insert into SEGMENTS (SEGMENTNO, INVOICE_LINKNO, BOOKING_LINKNO, FLIGHTNO, AGENCY_LINKNO) "
            "values (51, 1001, 11, '857', 1)",
            "insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) values (5, 11, 1001, 'PROJECT X', 1)",
        };
        for (const char *statement : seed)
            run(QString::fromLatin1(statement));
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Declared before the module and so destroyed after it: the module holds only a bare pointer
    // to this session.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    InspectedInvoiceQuery m_module;
};

// Each case checks up to two things: the exact statement for a set of criteria, and the invoices
// found when it runs against the seed.
TEST_F(TdmServerInvoiceQueryTest, CriteriaChooseTheDrivingTableAndFindTheirInvoices)
{
    struct Case
    {
        const char *name;
        Values params;
        // Left empty where only the result matters; the text comparison is then skipped.
        QString sql;
        QList<qint64> invoices;
    };
    // The statement is compared character by character, so the two spaces after Select belong to
    // the expected text. DISTINCT is wanted where a join can repeat an invoice, as 1001 would for
    // its two bookings.
    const QString plain = QStringLiteral("Select  I.invoiceNo from ");
    const QString distinct = QStringLiteral("Select DISTINCT I.invoiceNo from ");
    // A ticket number alone scores below a client, ticket plus vendor ties with it, and a booking
    // locator on top tips the choice to Booking. For ticketConfirmNo the text decides: abc has no
    // digit and looks at confirmation numbers only, q7 looks at tickets too, and 01234567890 is
    // too long for a ticket, so it misses ticket 0123456789. Group 9 holds branch 1 and so leads
    // to 1002, while the VIP client has 1001 and 1003, which is why both criteria together find
    // nothing.
    const Case cases[] = {
        {"a client alone: the invoice drives, without DISTINCT", {{"clientNo", qint64(101)}},
         plain + "Invoice I Where I.Client_LinkNo=:clientNo AND I.Agency_LinkNo=:Agency_LinkNo", {1001, 1003}},
        {"a payment with a client: only the payment applies",
         {{"paymentNo", qint64(91)}, {"clientNo", qint64(102)}},
         distinct + "PayDtl PD Left Join Invoice I On PD.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=PD.Agency_LinkNo Where PD.Payment_LinkNo=:paymentNo "
                    "AND PD.Agency_LinkNo=:Agency_LinkNo",
         {1001, 1002}},
        {"an agent payment", {{"agentPaymentNo", qint64(81)}},
         distinct + "AgentBkg ABP Left Join Invoice I On ABP.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=ABP.Agency_LinkNo Where "
                    "ABP.Payment_LinkNo=:agentPaymentNo AND ABP.Agency_LinkNo=:Agency_LinkNo",
         {1002}},
        {"a ticket number scores below a client: the invoice drives",
         {{"ticketNo", "0123"}, {"clientNo", qint64(101)}},
         distinct + "Invoice I Left Join Booking B On B.Invoice_LinkNo=I.InvoiceNo and "
                    "B.Agency_LinkNo=I.Agency_LinkNo Where I.Client_LinkNo=:clientNo AND "
                    "B.StartingTicketNo starting with Upper(:ticketNo) AND I.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"ticket, vendor and booking locator score above a client: the booking drives",
         {{"ticketNo", "0123"}, {"vendorNo", qint64(601)}, {"bkgRecLoc", "bkg"}, {"clientNo", qint64(101)}},
         distinct + "Booking B Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=B.Agency_LinkNo Where I.Client_LinkNo=:clientNo AND "
                    "B.StartingTicketNo starting with Upper(:ticketNo) AND B.Vendor_LinkNo=:vendorNo AND "
                    "B.RecordLocator starting with Upper(:bkgRecLoc) AND B.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"equal scores join both tables",
         {{"ticketNo", "0123"}, {"vendorNo", qint64(601)}, {"clientNo", qint64(101)}},
         distinct + "Invoice I Join Booking B On B.Invoice_LinkNo=I.InvoiceNo Where I.Client_LinkNo=:clientNo AND "
                    "B.StartingTicketNo starting with Upper(:ticketNo) AND B.Vendor_LinkNo=:vendorNo AND "
                    "I.Agency_LinkNo=:Agency_LinkNo AND B.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"one row of a booking-level search needs no DISTINCT", {{"vendorNo", qint64(601)}, {"RowCount", 1}},
         plain + "Booking B Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=B.Agency_LinkNo Where B.Vendor_LinkNo=:vendorNo AND "
                 "B.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"letters only search the confirmation number", {{"ticketConfirmNo", "abc"}},
         distinct + "Booking B Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=B.Agency_LinkNo Where "
                    "B.ConfirmNo starting with Upper(:ticketConfirmNo) AND B.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"a short code with digits searches the ticket and confirmation numbers", {{"ticketConfirmNo", "q7"}},
         distinct + "Invoice I Join Booking B On B.Invoice_LinkNo=I.InvoiceNo Where "
                    "(B.StartingTicketNo starting with Upper(:ticketConfirmNo) Or B.EndingTicketNo starting with "
                    "Upper(:ticketConfirmNo) Or B.OrigTicketNo starting with Upper(:ticketConfirmNo) Or B.ConfirmNo "
                    "starting with Upper(:ticketConfirmNo)) AND I.Agency_LinkNo=:Agency_LinkNo AND "
                    "B.Agency_LinkNo=:Agency_LinkNo",
         {1002}},
        {"eleven characters search the confirmation number only", {{"ticketConfirmNo", "01234567890"}}, {}, {}},
        {"a res card's reservations drive", {{"resCardNo", qint64(301)}},
         distinct + "ResCardReservation RCR Left Join Booking B On RCR.ReservationNo=B.Reservation_linkno and "
                    "B.Agency_LinkNo=RCR.Agency_LinkNo Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=B.Agency_LinkNo Where RCR.ResCard_LinkNo=:resCardNo AND "
                    "B.submitto_linkcode in ('A','S','C') AND RCR.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"an agent joins the agent bookings", {{"agentNo", qint64(501)}},
         distinct + "Booking B Left Join Invoice I On B.Invoice_LinkNo=I.InvoiceNo and "
                    "I.Agency_LinkNo=B.Agency_LinkNo JOIN AGENTBKG KSWAB ON "
                    "KSWAB.BOOKING_LINKNO=B.BOOKINGNO Where KSWAB.Agent_LinkNo=:agentNo AND B.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"a city pair of the invoice", {{"departCity", "YYZ"}},
         distinct + "Invoice I Join CityPair CP on CP.Invoice_LinkNo=I.InvoiceNo and CP.Agency_LinkNo=I.Agency_LinkNo "
                    "Where CP.DepartCity = :departCity AND I.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"a flight and a user-defined field", {{"flightNo", 857}, {"UDIDCond", 5}, {"UDIDVal", "proj"}},
         plain + "Invoice I Where I.Agency_LinkNo=:Agency_LinkNo AND Exists (Select * from Segments Where "
                 "FlightNo=:flightNo And Invoice_LinkNo=I.InvoiceNo) AND Exists (Select * From UDIDS Where "
                 "Upper(UDID) starting with Upper(:UDIDVal) And Invoice_LinkNo=I.InvoiceNo)",
         {1001}},
        {"no user-defined field of a number", {{"UDIDCond", 3}, {"UDIDSel", 5}},
         plain + "Invoice I Where I.Agency_LinkNo=:Agency_LinkNo AND Not Exists (Select * From UDIDS Where "
                 "UDidNo=:UDIDSel And Invoice_LinkNo=I.InvoiceNo)",
         {1002, 1003}},
        {"types and status as codes in any case", {{"invoiceType", "s,r"}, {"invoiceStatus", "o"}},
         plain + "Invoice I Where I.InvoiceType_LinkCode in (:invoiceType_1,:invoiceType_2) AND "
                 "I.PayStatus_LinkCode = Upper(:invoiceStatus) AND I.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"an inside agent ticketing", {{"insideAgentNo", qint64(502)}, {"agentAction", 2}},
         plain + "Invoice I Where Exists (Select AgentBkgNo From AgentBkg Where Agent_LinkNo+0=:insideAgentNo And "
                 "AgentStatus_LinkCode='I' And Action_LinkCode='T' And Invoice_LinkNo=I.InvoiceNo) AND "
                 "I.Agency_LinkNo=:Agency_LinkNo",
         {1002}},
        {"corporate clients join the profile", {{"clientType", 2}, {"includeCols", "invoiceNo,name"}},
         "Select  I.invoiceNo,P.Name name from Invoice I join Profile P on P.ProfileNo=I.Client_LinkNo and "
         "P.Agency_LinkNo=I.Agency_LinkNo Where "
         "P.ProfileType_LinkCode='C' AND I.Agency_LinkNo=:Agency_LinkNo",
         {1002}},
        {"a branch group, a client group, attachments",
         {{"branchGroup", 9}, {"clientGroup", "vip"}, {"hasAttachments", false}}, {}, {}},
        {"a branch group", {{"branchGroup", 9}, {"hasAttachments", true}}, {}, {1002}},
        {"a client group", {{"clientGroup", "vip"}}, {}, {1001, 1003}},
        {"invoice remarks starting with", {{"remarks", "honey"}, {"remarksCombo", 5}},
         plain + "Invoice I Where Upper(I.Remarks) starting with Upper(:remarks) AND I.Agency_LinkNo=:Agency_LinkNo",
         {1001}},
        {"invoice numbers and issue dates",
         {{"invoiceNumberFrom", qint64(5001)}, {"invoiceNumberTo", qint64(5003)}, {"issueDateFrom", day(2026, 1, 1)}},
         plain + "Invoice I Where I.InvoiceNumber Between :invoiceNumberFrom and :invoiceNumberTo AND "
                 "I.IssueDate>=:issueDateFrom AND I.Agency_LinkNo=:Agency_LinkNo",
         {1001, 1002}},
        {"a travel category", {{"travelCategory", "2"}}, {}, {1002}},
        {"client pay status of a booking", {{"clientPayStatus", "v"}}, {}, {1001}},
        {"booking keys", {{"bookingNo", "13,4294967296"}}, {}, {1002}},
        {"another agency's client finds nothing", {{"clientNo", qint64(201)}}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Values params = c.params;
        // Unless a case names its own columns, only invoiceNo is requested. That keeps the
        // expected statements free of the joins and sub-selects that other columns bring.
        bool includeGiven = false;
        for (const auto &[name, value] : params)
            includeGiven = includeGiven || QLatin1String(name) == QLatin1String("includeCols");
        if (!includeGiven)
            params.emplace_back("includeCols", "invoiceNo");
        if (!c.sql.isEmpty()) {
            setParams(m_module, params);
            EXPECT_EQ(m_module.PrepareQuery(), c.sql);
        }
        // The criteria are set afresh, so GetData starts from the same state whether or not
        // PrepareQuery ran for the text comparison.
        setParams(m_module, params);
        EXPECT_EQ(invoicesOf(m_module.GetData(&m_module.GetParams())), c.invoices);
    }
}

// A narrow span of issue dates makes the invoice side more attractive. A missing end is filled
// with a far date, so a start or an end alone counts as a wide span and scores 1.
TEST_F(TdmServerInvoiceQueryTest, IssueDateSpanScoresTheInvoiceSide)
{
    struct Case
    {
        const char *name;
        Values params;
        int invoiceScore;
    };
    // Counting both ends, 1 to 30 March is 30 days and scores 2, while 1 January to 1 April 2026
    // is 31 + 28 + 31 + 1 = 91 days and scores 1.
    const Case cases[] = {
        {"start alone is open to 2079", {{"issueDateFrom", day(2026, 3, 1)}}, 1},
        {"end alone is open from 1980", {{"issueDateTo", day(2026, 3, 1)}}, 1},
        {"thirty days", {{"issueDateFrom", day(2026, 3, 1)}, {"issueDateTo", day(2026, 3, 30)}}, 2},
        {"ninety-one days", {{"issueDateFrom", day(2026, 1, 1)}, {"issueDateTo", day(2026, 4, 1)}}, 1},
        {"a record key outweighs everything", {{"recNo", qint64(1001)}}, 999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setParams(m_module, c.params);
        // The scores are read after PrepareQuery has gone through the criteria; its text is of no
        // interest here.
        m_module.PrepareQuery();
        EXPECT_EQ(m_module.invoiceScore(), c.invoiceScore);
        // None of these criteria concerns a booking, so that side stays at zero in every case.
        EXPECT_EQ(m_module.bookingScore(), 0);
    }
}

// Gives no includeCols, so the default columns come back, among them those computed from bookings,
// agents and payments. The criteria arrive as JSON and the result leaves as JSON, which is turned
// into a data set for the checks.
TEST_F(TdmServerInvoiceQueryTest, SubSelectColumnsSumTheInvoicesBookingsOnTheDirectPath)
{
    // Client 101 has invoices 1001 and 1003. Sorting by invoiceNo puts 1001, the one with
    // bookings, in the first row.
    const QString text = m_module.GetDataJSON(R"({"clientNo": 101, "SortBy": "invoiceNo"})");
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(text, rows);
    ASSERT_EQ(rows.recordCount(), 2);
    rows.first();
    EXPECT_EQ(rows.fieldByName("invoiceNo").asLargeInt(), 1001);
    EXPECT_EQ(rows.fieldByName("name").asString(), "Alice Leisure");
    // Agent Ann is both the primary agent of client 101 and the inside agent on booking 11; Agent
    // Otto is its outside agent.
    EXPECT_EQ(rows.fieldByName("agentName").asString(), "Agent Ann");
    EXPECT_EQ(rows.fieldByName("IAName").asString(), "Agent Ann");
    EXPECT_EQ(rows.fieldByName("OAName").asString(), "Agent Otto");
    EXPECT_EQ(rows.fieldByName("code").asString(), "TOR");
    EXPECT_EQ(rows.fieldByName("remarks").asString(), "Honeymoon trip");
    // Invoice 1001 has two passengers, and the one shown is that of booking 11, not SMITH/ANN of
    // booking 12.
    EXPECT_EQ(rows.fieldByName("passengerName").asString(), "SMITH/JOHN");
    // The invoice holds no res card key of its own. The path runs from booking 11 through
    // reservation 71 to res card 301.
    EXPECT_EQ(rows.fieldByName("resCardNo").asLargeInt(), 301);
    // Booking 12 is void for the client: it counts only where void ones do.
    for (const auto &[column, amount] : {std::pair{"totalFare", "100"}, std::pair{"totalAmt", "100"},
                                         std::pair{"totalComm", "10"}, std::pair{"KSTotalAmt", "100"},
                                         std::pair{"KSTotalComm", "10"}, std::pair{"partPayAmt", "30"}}) {
        SCOPED_TRACE(column);
        // Booking 11 gives 10000 hundredths, so the total reads 100; with the void booking 12 it
        // would be 150. The part payment of 3000 reads 30 in the same way.
        EXPECT_EQ(rows.fieldByName(column).asCurrency().toString(), amount);
    }
    // The only seeded attachment belongs to invoice 1002.
    EXPECT_EQ(rows.fieldByName("attachmentCount").asInteger(), 0);
}

// A long list of booking keys is split into several statements whose rows are put together without
// removing repeats. The keys that match are placed at the chunk borders, where a key lost or taken
// twice would show.
TEST_F(TdmServerInvoiceQueryTest, BookingKeysRunInChunksOfOneThousand)
{
    // Booking 13 in the first chunk, 12 last in the second, 11 first in the third; the rest match nothing.
    QStringList keys{QStringLiteral("13")};
    // 13 and these 999 keys fill the first chunk. The next 999 with 12 as the 2000th key fill the
    // second, and 11 opens the third, which ends at 2500 keys.
    for (int key = 3000; key < 3999; ++key)
        keys << QString::number(key);
    for (int key = 4000; key < 4999; ++key)
        keys << QString::number(key);
    keys << QStringLiteral("12") << QStringLiteral("11");
    for (int key = 5000; key < 5499; ++key)
        keys << QString::number(key);
    // The positions above hold only if the list has exactly this length, so a miscount stops the
    // test here.
    ASSERT_EQ(keys.size(), 2500);
    setParams(m_module, {{"bookingNo", keys.join(u',')}});
    // Bookings 12 and 11 both belong to 1001 but lie in different chunks, so DISTINCT within one
    // statement cannot merge them and 1001 comes twice.
    EXPECT_EQ(invoicesOf(m_module.GetData(&m_module.GetParams())), (QList<qint64>{1001, 1001, 1002}))
        << "each chunk gives its own invoices";
    // 2500 keys in chunks of 1000 need three statements. The counter is read before the calls
    // below, which prepare more.
    EXPECT_EQ(m_module.statements, 3);

    DataSet fromJson;
    TDatasetJSONConverter::JSONToDataset(m_module.GetDataJSON(R"({"bookingNo": "12,13"})"), fromJson);
    EXPECT_EQ(invoicesOf(fromJson), (QList<qint64>{1001, 1002}));

    // The last argument names the column to collect, so the list holds clients and not invoices:
    // booking 11 leads to 1001 and client 101, booking 13 to 1002 and client 102.
    RecNoArray clients;
    m_module.GetRecNoList(nullptr, R"({"bookingNo": "11,13"})", clients, QStringLiteral("client_LinkNo"));
    EXPECT_EQ(clients, (RecNoArray{101, 102}));
}

// Covers two refusals: a booking list that cannot be read as numbers, and a session without the
// right to view invoices.
TEST_F(TdmServerInvoiceQueryTest, RefusalsComeBeforeAnyStatement)
{
    // The first key is valid, yet the whole list is refused, and the message names the part that
    // could not be read.
    setParams(m_module, {{"bookingNo", "13,x1"}});
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetData(&m_module.GetParams()); }), "Invalid Integer Format: x1");

    auto backOffice = makeSession(1, QStringLiteral("/backoffice"), 1);
    backOffice->VQZUserPermissions().SetAllowBranchList(QStringLiteral("*"));
    // With the value 3 the view is refused and with 1 it is allowed, as the two calls below show.
    backOffice->VQZUserPermissions().SetInvoicePermissions(3);
    InspectedInvoiceQuery module;
    module.SetDatabaseDM(backOffice.get());
    EXPECT_EQ(failureOf<Exception>([&] { module.GetDataJSON(R"({"clientNo": 101})"); }),
              "You Do Not Have Permission To View Invoices");
    // The same module and session are used again, so the right must be looked up at each call and
    // not remembered from the first.
    backOffice->VQZUserPermissions().SetInvoicePermissions(1);
    // Without criteria the search returns all three invoices of agency 1 and still leaves out 2001
    // of agency 2.
    EXPECT_EQ(invoicesOf(module.GetData()), (QList<qint64>{1001, 1002, 1003}));
}

// A session limited to its own res cards sees only invoices with a booking of an allowed agent,
// whatever criteria it adds.
TEST_F(TdmServerInvoiceQueryTest, OwnResCardsOnlyLimitsTheBookingsToTheAllowedAgents)
{
    auto session = makeSession(1);
    // The two settings work together: the first turns the limit on and the second says whose
    // bookings are allowed, here those of agent 502.
    session->KSUserPermissions().SetViewOwnResCardsOnly(true);
    session->KSUserPermissions().SetDefAgentProfile_LinkNo(502);
    InspectedInvoiceQuery module;
    module.SetDatabaseDM(session.get());
    // Agent 502 is on booking 11 of invoice 1001 and on booking 13 of 1002. Invoice 1003 has no
    // bookings, so it drops out although it belongs to the agency.
    EXPECT_EQ(invoicesOf(module.GetData()), (QList<qint64>{1001, 1002})) << "agent 502 books on both";
    // Agent 501 is on booking 11 together with 502, so 1001 would pass the limit on its own.
    // Asking for 501 by name must still find nothing.
    setParams(module, {{"agentNo", qint64(501)}});
    EXPECT_EQ(invoicesOf(module.GetData(&module.GetParams())), QList<qint64>())
        << "an agent outside the allowed ones does not lift the limit";
}
