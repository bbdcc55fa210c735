/*
 * Checks the data set behind printed invoices: which invoices the filters choose, what is nested
 * below each, who may see them, and when a reprint is logged. The tables are emptied and seeded
 * again before every test, because printing with logView writes to the change log. Parameters go
 * in through print(), which returns the invoices; their bookings and payments are read from nested
 * sets of the current row, so the cursor must stand on the right invoice first.
 */
#include "features/accounting/server/tdmservervqzinvoiceprint.h"

#include "common/failureof.h"
#include "features/accounting/server/vqzreprintseed.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "server/recordmoduletest.h"

#include <QDateTime>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

using PrintValues = std::vector<std::pair<const char *, QVariant>>;

// Keeps the order of the rows, so the expected lists below also check the sorting. The cursor ends
// past the last row.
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
        // All tables are emptied before the first row goes in, so no leftover can clash with the
        // seed or add to a count.
        for (const char *table : vqzreprintseed::Tables)
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const char *sql : vqzreprintseed::Rows)
            run(QString::fromLatin1(sql));
        m_session = makeSession(1);
        // Without this right every print() of this session would be refused, as the last test
        // shows.
        m_session->KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Detaches the module while the session still exists. A test that attaches a local session
    // must put m_session back itself, since the local one is gone by the time this runs.
    void TearDown() override { m_module.SetDatabaseDM(nullptr); }

    // Resets before setting, so that logView, for one, does not carry over from an earlier call.
    DataSet &print(const PrintValues &values)
    {
        m_module.GetParamDefs().ResetValues(true);
        Params &params = m_module.GetParams();
        for (const auto &[name, value] : values)
            params.paramByName(QString::fromLatin1(name)).setValue(value);
        return m_module.GetData(&params);
    }

    // Counts the reprint entries of all invoices and agencies directly in the database, so an
    // entry logged for a wrong invoice shows up as well.
    static int reprintRows()
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and "
                                       "LOGACTION = 'View' and DESCRIPTION = 'Reprint'"))
            .toInt();
    }

    Session m_session;
    TdmServerVQZInvoicePrint m_module;
};

// Each case starts from reset parameters and expects its keys in ascending order, even where the
// list names 7701002 before 7701001.
TEST_F(TdmServerVQZInvoicePrintTest, InvoicesAreChosenByTheirFilters)
{
    struct Case
    {
        const char *what;
        PrintValues values;
        QList<qint64> expected;
    };
    // Later than the issue dates of the seed, so an invoice found with it proves that the date was
    // ignored.
    const QDateTime longAfter(QDate(2030, 1, 1), QTime(0, 0));
    // Blanks around a listed number are accepted. InvoiceRecNoMin and InvoiceRecNoMax are
    // inclusive, as equal bounds find one invoice, and they mean the record number, while
    // InvoiceNoMin means the printed one. ValidVoided 1 and 2 split the three invoices between
    // them. Types and groups are given in lower case and still match.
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

    // invoiceKeys() ran to the end, and nested() needs the cursor on 7701001.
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
    // Only the last four digits are given out.
    EXPECT_EQ(text(*bookings, "VaviRezezCCNo"), "XXXXXXXXXXXX1111");

    auto segments = nested(*bookings, "Segment");
    ASSERT_EQ(segments->recordCount(), 1);
    segments->first();
    EXPECT_EQ(text(*segments, "DepartCityName") + u'|' + text(*segments, "DepartCityNameRail"),
              "Oslo Airport|Oslo Central");
    // The missing arrival name comes as empty text and does not cost the segment its row.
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
    // Third level: the approvals hang below the payment, so its cursor had to be placed first.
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

// Booking 7701102 is the voided one that the test above expects to be missing.
TEST_F(TdmServerVQZInvoicePrintTest, VoidedBookingsArePrintedOnlyWhenAskedFor)
{
    DataSet &invoice = print({{"InvoiceNoList", "7701001"}, {"PrintVoids", true}});
    ASSERT_EQ(invoice.recordCount(), 1);
    invoice.first();
    EXPECT_EQ(column(*nested(invoice, "Booking"), "BookingNo"), (QStringList{"7701101", "7701102"}));
}

// Blanks inside a number and a trailing comma are refused, unlike the blanks around numbers
// accepted above. With logView set, a check made too late would leave reprint entries, so the
// count of 0 after all eight calls shows that none was written.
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
    // One entry for each of the three invoices listed, under the agency's number.
    EXPECT_EQ(print({{"logView", true}}).recordCount(), 3);
    EXPECT_EQ(reprintRows(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and RECNO = 7701002 "
                                   "and AGENCY_LINKNO = 1"))
                  .toInt(),
              1);
    // The same list without logView adds nothing, so the count stays at 3.
    print({});
    EXPECT_EQ(reprintRows(), 3);
}

// Branch 771 leaves out 7701002, which is in branch 772. This login prints without having been
// given the res card right; the invoice right decides here, and 3 refuses even a single listed
// invoice.
TEST_F(TdmServerVQZInvoicePrintTest, BackOfficeLoginsSeeOnlyTheirBranchesAndNeedTheInvoiceRight)
{
    Session clerk = makeSession(1, 1);
    m_module.SetDatabaseDM(clerk.get());
    clerk->VQZUserPermissions().SetInvoicePermissions(1);
    clerk->VQZUserPermissions().SetAllowBranchList(QStringLiteral("771"));
    EXPECT_EQ(invoiceKeys(print({})), (QList<qint64>{7701001, 7701003}));

    clerk->VQZUserPermissions().SetInvoicePermissions(3);
    EXPECT_EQ(failureOf<Exception>([&] { print({{"InvoiceNoList", "7701001"}}); }), "No permission to view invoices.");
    // Before clerk goes out of scope, so the module is not left with a destroyed session.
    m_module.SetDatabaseDM(m_session.get());
}

// The session starts without the right SetUp() grants to m_session. The refusal must come before
// logging, and once the right is set on the same session the next call succeeds, so rights are
// read at each call.
TEST_F(TdmServerVQZInvoicePrintTest, ALoginOfThisProgramNeedsTheResCardReadRight)
{
    Session agent = makeSession(1);
    m_module.SetDatabaseDM(agent.get());
    EXPECT_EQ(failureOf<Exception>([&] { print({{"InvoiceNoList", "7701001"}, {"logView", true}}); }),
              "No permission to view res cards.");
    EXPECT_EQ(reprintRows(), 0);
    agent->KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
    EXPECT_EQ(invoiceKeys(print({{"InvoiceNoList", "7701001"}})), (QList<qint64>{7701001}));
    m_module.SetDatabaseDM(m_session.get());
}
