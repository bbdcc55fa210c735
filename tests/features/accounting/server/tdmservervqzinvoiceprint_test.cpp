#include "features/accounting/server/tdmservervqzinvoiceprint.h"

#include "common/failureof.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "server/recordmoduletest.h"

#include <QDateTime>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

using PrintValues = std::vector<std::pair<const char *, QVariant>>;

// Agency 1 prints; agency 2 holds a look-alike invoice that must never be found.
const char *const ReprintSeed[] = {
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, INTERFACEID, MISC1, AGENCY_LINKNO) "
    "values (7700101, 'I', 'Ann Client', 'Ann', 'Client', 'AC1', 'VAT-9', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7700102, 'V', 'Sky Air', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
    "values (7700103, 'A', 'Bob Agent', 'BA', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7700104, 'A', 'Otto Outside', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7700201, 'I', 'Elsewhere', 2)",
    "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) values "
    "(7700301, 7700101, '1 Main', 'Oslo', 'OS', '0150', 'Norway', 1)",
    "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (7700101, 1, 7700301, 1)",
    "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values "
    "(7700302, 7700102, '9 Runway', 'Bergen', 1)",
    "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (7700102, 1, 7700302, 1)",
    "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, SORTNO, AGENCY_LINKNO) values "
    "(7700311, 7700101, 'Y', 2, '555-0101', 1, 1)",
    "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
    "values (7700321, 7700101, 1, 'VIP', 1)",
    "insert into BRANCH (BRANCHNO, NAME, ADDRESS, CITYSTZIP, MISC1, AGENCY_LINKNO) values "
    "(771, 'North', '2 Quay', 'Oslo 0150', 'BR-VAT', 1)",
    "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) values (7700401, 6, 'Rail', 1)",
    "insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (7700411, 'OSL', 'Oslo Airport', 'A', 1)",
    "insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (7700412, 'OSL', 'Oslo Central', 'R', 1)",
    // 7701001: open, branch 771, two bookings (one voided), a segment, user-defined values, three payments.
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, INVOICEGROUP, RECORDLOCATOR, REMARKS, AGENCY_LINKNO) values (7701001, '2026-03-01', 901, 771, "
    "'S', 7700101, 'O', 'SPRING', 'ABC123', 'Thank you', 1)",
    // 7701002: voided, no bookings, another branch.
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (7701002, '2026-03-10', 902, 772, 'R', 7700101, 'V', 1)",
    // 7701003: closed, old, of a client outside the group.
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (7701003, '2025-01-01', 903, 771, 'S', 7700104, 'C', 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (7702001, '2026-03-01', 901, 771, 'S', 7700201, 'O', 2)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TRAVELTYPE_LINKNO, PASSENGERNAME, TOTALFARE, TAX1AMT, "
    "TAX2AMT, TAX3AMT, TAX4AMT, SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, VAVIREZEZCCNO, DEPARTDATE, AGENCY_LINKNO) "
    "values (7701101, 7701001, 7700102, 7700401, 'CLIENT/ANN', 10000, 100, 200, 300, 400, 'A', 'O', '4111111111111111', "
    "'2026-04-01', 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, PASSENGERNAME, TOTALFARE, SUBMITTO_LINKCODE, "
    "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (7701102, 7701001, 7700102, 'CLIENT/VOID', 5000, 'A', 'V', 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, PASSENGERNAME, TOTALFARE, AGENCY_LINKNO) values "
    "(7701103, 7701003, 7700102, 'OLD/TRIP', 700, 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, PASSENGERNAME, AGENCY_LINKNO) values (7702101, 7702001, 'OTHER/AGENCY', 2)",
    "insert into TAXDETAIL (RECNO, BOOKING_LINKNO, CODE, AMOUNT, AGENCY_LINKNO) values (7701151, 7701101, 'RC', 55, 1)",
    "insert into TAXDETAIL (RECNO, BOOKING_LINKNO, CODE, AMOUNT, AGENCY_LINKNO) values (7701152, 7701101, 'XG', 99, 1)",
    "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, AGENCY_LINKNO) "
    "values (7701201, 7700104, 'O', 7701001, 7701101, 1)",
    "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, AGENCY_LINKNO) "
    "values (7701202, 7700103, 'I', 7701001, 7701101, 1)",
    "insert into SEGMENTS (SEGMENTNO, BOOKING_LINKNO, INVOICE_LINKNO, INDEXNO, FLIGHTNO, AIRLINE, DEPARTCITY, ARRIVECITY, "
    "DEPARTDATETIME, AGENCY_LINKNO) values (7701301, 7701101, 7701001, 1, '123', 'NS', 'OSL', 'BGO', '2026-04-01 08:00', 1)",
    "insert into UDIDDESC (UDIDNO, DESCRIPTION, AGENCY_LINKNO) values (5, 'Cost Centre', 1)",
    "insert into UDIDDESC (UDIDNO, DESCRIPTION, AGENCY_LINKNO) values (5, 'Wrong Agency', 2)",
    "insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) values (5, 7701101, 7701001, 'CC-42', 1)",
    "insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) values (6, 7701101, 7701001, 'unasked', 1)",
    "insert into BANK (BANKNO, CURRCODE, AGENCY_LINKNO) values (7701401, 'EUR', 1)",
    "insert into PAYMENT (PAYMENTNO, PAYMENTDATE, PAYMETHOD_LINKNO, PAYTYPE_LINKNO, CKCCNO, AMOUNT, BANK_LINKNO, "
    "AGENCY_LINKNO) values (7701501, '2026-03-02', 3, 1, '5500000000000004', 6000, 7701401, 1)",
    "insert into PAYMENT (PAYMENTNO, PAYMENTDATE, PAYMETHOD_LINKNO, PAYTYPE_LINKNO, AMOUNT, AGENCY_LINKNO) values "
    "(7701502, '2026-03-03', 2, 2, 4000, 1)",
    "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
    "AGENCY_LINKNO) values (7701601, 7701501, 7701001, 7701101, 2500, 'I', 1)",
    "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
    "AGENCY_LINKNO) values (7701602, 7701501, 7701001, 7701102, 1500, 'I', 1)",
    // What was paid to the vendor on the invoice is not the client's payment.
    "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
    "AGENCY_LINKNO) values (7701603, 7701502, 7701001, 7701101, 4000, 'V', 1)",
    "insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, DESCRIPTION, AGENCY_LINKNO) values "
    "('PAYMENT', '2026-03-02 10:00', 'Charge', 7701501, 'APPROVED 0042', 1)",
};

const char *const ReprintTables[] = {"CHANGELOG", "PAYDTL", "PAYMENT", "BANK", "UDIDS", "UDIDDESC", "SEGMENTS", "AGENTBKG",
                                     "TAXDETAIL", "BOOKING", "INVOICE", "CITY", "TRAVELTYPE", "BRANCH", "MARKETING",
                                     "COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILE"};

QList<qint64> invoiceKeys(DataSet &rows)
{
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << number(rows, "InvoiceNo");
    return keys;
}

} // namespace

class TdmServerVQZInvoicePrintTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        for (const char *table : ReprintTables)
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const char *sql : ReprintSeed)
            run(QString::fromLatin1(sql));
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override { m_module.SetDatabaseDM(nullptr); }

    DataSet &print(const PrintValues &values)
    {
        m_module.GetParamDefs().ResetValues(true);
        Params &params = m_module.GetParams();
        for (const auto &[name, value] : values)
            params.paramByName(QString::fromLatin1(name)).setValue(value);
        return m_module.GetData(&params);
    }

    static int reprintRows()
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and "
                                       "LOGACTION = 'View' and DESCRIPTION = 'Reprint'"))
            .toInt();
    }

    Session m_session;
    TdmServerVQZInvoicePrint m_module;
};

TEST_F(TdmServerVQZInvoicePrintTest, InvoicesAreChosenByTheirFilters)
{
    struct Case
    {
        const char *what;
        PrintValues values;
        QList<qint64> expected;
    };
    const QDateTime longAfter(QDate(2030, 1, 1), QTime(0, 0));
    const std::vector<Case> cases = {
        {"no filter: every invoice of the agency", {}, {7701001, 7701002, 7701003}},
        {"one listed invoice ignores the issue dates", {{"InvoiceNoList", "7701003"}, {"IssueDateFrom", longAfter}}, {7701003}},
        {"several listed, another agency's is not found", {{"InvoiceNoList", " 7701002, 7702001 ,7701001"}},
         {7701001, 7701002}},
        {"issue dates", {{"IssueDateFrom", QDateTime(QDate(2026, 3, 5), QTime())}}, {7701002}},
        {"one record number", {{"InvoiceRecNoMin", 7701002}, {"InvoiceRecNoMax", 7701002}}, {7701002}},
        {"printed numbers from", {{"InvoiceNoMin", 902}}, {7701002, 7701003}},
        {"valid only", {{"ValidVoided", 1}}, {7701001, 7701003}},
        {"voided only", {{"ValidVoided", 2}}, {7701002}},
        {"types", {{"InvoiceTypeList", "r"}}, {7701002}},
        {"branch", {{"BranchNo", 772}}, {7701002}},
        {"group upper-cased", {{"InvoiceGroup", "spring"}}, {7701001}},
        {"client group", {{"ClientGroup", "vip"}}, {7701001, 7701002}},
        {"open only", {{"OpenOnly", true}}, {7701001}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(invoiceKeys(print(c.values)), c.expected);
    }
}

TEST_F(TdmServerVQZInvoicePrintTest, AnInvoiceComesWithItsBookingsSegmentsValuesAndClientPayments)
{
    DataSet &invoice = print({{"InvoiceNoList", "7701001,7701002"}, {"UDIDList", "5"}});
    ASSERT_EQ(invoiceKeys(invoice), (QList<qint64>{7701001, 7701002}));

    invoice.first();
    EXPECT_EQ(text(invoice, "ClientName"), "Ann Client");
    EXPECT_EQ(text(invoice, "ClientID"), "AC1");
    EXPECT_EQ(text(invoice, "ProfileMisc1"), "VAT-9");
    EXPECT_EQ(text(invoice, "Address1") + u'|' + text(invoice, "City") + u'|' + text(invoice, "Country"),
              "1 Main|Oslo|Norway");
    EXPECT_EQ(text(invoice, "Phone"), "555-0101");
    EXPECT_EQ(text(invoice, "BranchName") + u'|' + text(invoice, "BranchAddr") + u'|' + text(invoice, "BranchCityStZip")
                  + u'|' + text(invoice, "BranchMisc1"),
              "North|2 Quay|Oslo 0150|BR-VAT");
    // The inside agent, not the outside one booked first.
    EXPECT_EQ(text(invoice, "AgentName"), "Bob Agent");
    EXPECT_EQ(text(invoice, "AgentId"), "BA");

    auto bookings = nested(invoice, "Booking");
    // The voided booking is left out.
    ASSERT_EQ(column(*bookings, "BookingNo"), QStringList{"7701101"});
    bookings->first();
    EXPECT_EQ(number(*bookings, "Tax1234Amt"), 1000);
    EXPECT_EQ(number(*bookings, "HSTTaxAmount"), 55);
    EXPECT_EQ(text(*bookings, "VendorName"), "Sky Air");
    EXPECT_EQ(text(*bookings, "VAddress1") + u'|' + text(*bookings, "VCity"), "9 Runway|Bergen");
    EXPECT_EQ(text(*bookings, "TravelType"), "Rail");
    EXPECT_EQ(number(*bookings, "TravelCategory_LinkNo"), 6);
    EXPECT_EQ(text(*bookings, "VaviRezezCCNo"), "XXXXXXXXXXXX1111");

    auto segments = nested(*bookings, "Segment");
    ASSERT_EQ(segments->recordCount(), 1);
    segments->first();
    EXPECT_EQ(text(*segments, "DepartCityName") + u'|' + text(*segments, "DepartCityNameRail"),
              "Oslo Airport|Oslo Central");
    EXPECT_EQ(text(*segments, "ArriveCityName"), "");

    // Only the asked-for field, with this agency's description.
    auto values = nested(*bookings, "UDID");
    ASSERT_EQ(values->recordCount(), 1);
    values->first();
    EXPECT_EQ(text(*values, "Description") + u'|' + text(*values, "UDID"), "Cost Centre|CC-42");

    // The vendor's application is not listed; the client's two rows of one payment are one, negative.
    auto payments = nested(invoice, "Payment");
    ASSERT_EQ(column(*payments, "PaymentNo"), QStringList{"7701501"});
    payments->first();
    EXPECT_EQ(number(*payments, "PayAmount"), -4000);
    EXPECT_EQ(text(*payments, "CurrCode"), "EUR");
    EXPECT_EQ(text(*payments, "CKCCNo"), "XXXXXXXXXXXX0004");
    auto approvals = nested(*payments, "ChangeLog");
    ASSERT_EQ(approvals->recordCount(), 1);
    approvals->first();
    EXPECT_EQ(text(*approvals, "CCApprovalCode"), "APPROVED 0042");

    // An invoice without bookings is still listed, with nothing below it.
    invoice.next();
    EXPECT_EQ(number(invoice, "InvoiceNo"), 7701002);
    EXPECT_EQ(nested(invoice, "Booking")->recordCount(), 0);
    EXPECT_EQ(nested(invoice, "Payment")->recordCount(), 0);
}

TEST_F(TdmServerVQZInvoicePrintTest, VoidedBookingsArePrintedOnlyWhenAskedFor)
{
    DataSet &invoice = print({{"InvoiceNoList", "7701001"}, {"PrintVoids", true}});
    ASSERT_EQ(invoice.recordCount(), 1);
    invoice.first();
    EXPECT_EQ(column(*nested(invoice, "Booking"), "BookingNo"), (QStringList{"7701101", "7701102"}));
}

TEST_F(TdmServerVQZInvoicePrintTest, ListsThatAreNotNumbersAreRefusedBeforeAnyStatement)
{
    for (const char *list : {"InvoiceNoList", "UDIDList"}) {
        for (const char *value : {"1,2;DROP", "1 2", "7701001,", "x"}) {
            SCOPED_TRACE(std::string(list) + " = " + value);
            EXPECT_EQ(failureOf<Exception>([&] { print({{list, value}, {"logView", true}}); }),
                      TdmServerVQZInvoicePrint::InvalidListMessage());
        }
    }
    EXPECT_EQ(reprintRows(), 0);
}

TEST_F(TdmServerVQZInvoicePrintTest, ViewingLogsOneReprintRowPerInvoice)
{
    EXPECT_EQ(print({{"logView", true}}).recordCount(), 3);
    EXPECT_EQ(reprintRows(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and RECNO = 7701002 "
                                   "and AGENCY_LINKNO = 1"))
                  .toInt(),
              1);
    print({});
    EXPECT_EQ(reprintRows(), 3);
}

TEST_F(TdmServerVQZInvoicePrintTest, BackOfficeLoginsSeeOnlyTheirBranchesAndNeedTheInvoiceRight)
{
    Session clerk = makeSession(1, 1);
    m_module.SetDatabaseDM(clerk.get());
    clerk->VQZUserPermissions().SetInvoicePermissions(1);
    clerk->VQZUserPermissions().SetAllowBranchList(QStringLiteral("771"));
    EXPECT_EQ(invoiceKeys(print({})), (QList<qint64>{7701001, 7701003}));

    clerk->VQZUserPermissions().SetInvoicePermissions(3);
    EXPECT_EQ(failureOf<Exception>([&] { print({{"InvoiceNoList", "7701001"}}); }), "No permission to view invoices.");
    m_module.SetDatabaseDM(m_session.get());
}
