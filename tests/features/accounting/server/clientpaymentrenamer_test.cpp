/*
 * Checks how the server invoice module finds the client payments of an invoice that stand under
 * another profile and moves them to the given client. A table of payments holds the profile before
 * and after the rename; the fixture inserts it anew for each test, and the tests compare the
 * database with it. The check only reports whether something would move, while the rename writes
 * and needs the invoice permission.
 */
#include "data/userpermissions.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include "server/recordmoduletest.h"

namespace {

const qint64 PayersAgency = 1;
const qint64 PayersOtherAgency = 2;
// Keys above 2^31, where a 32-bit key would break.
const qint64 TheInvoice = 5000000500;
const qint64 OtherInvoice = 5000000501;
const qint64 TheClient = 5000000101;

// One payment with its single detail line. profileType goes into the detail line, profileNo into
// the payment, and why names the case when a comparison fails.
struct PaymentRow
{
    const char *why;
    qint64 paymentNo;
    qint64 profileNo;
    qint64 invoiceNo;
    const char *profileType;
    qint64 agency;
    // Equals profileNo for each payment that must stay where it is.
    qint64 profileAfterRename;
};

// The payments of the fixture and the profile each stands under once agency 1 renamed them.
const PaymentRow Payments[] = {
    {"a client payment under another name moves", 5000000601, 5000000105, TheInvoice, "I", PayersAgency, TheClient},
    {"a second one moves with it", 5000000602, 5000000106, TheInvoice, "C", PayersAgency, TheClient},
    {"one already under the client stays", 5000000603, TheClient, TheInvoice, "I", PayersAgency, TheClient},
    {"a vendor payment stays", 5000000604, 5000000107, TheInvoice, "V", PayersAgency, 5000000107},
    {"a payment of another invoice stays", 5000000605, 5000000108, OtherInvoice, "I", PayersAgency, 5000000108},
    {"another agency's payment stays", 5000000606, 5000000205, TheInvoice, "I", PayersOtherAgency, 5000000205},
};

} // namespace

class ClientPaymentRenamerTest : public RecordModuleTest<TdmServerInvoice>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // Detail lines go first, then the payments they point at, then the invoices.
        for (const char *table : {"PAYDTL", "PAYMENT", "INVOICE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The client the payments move to is a profile of the agency: a payment names no other.
        run(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', 'The Client', %2) matching (PROFILENO)")
                .arg(TheClient)
                .arg(PayersAgency));
        // Both invoices belong to TheClient. Their printed numbers come from the keys: 5000000500
        // gives 10 and 5000000501 gives 11.
        for (const qint64 invoice : {TheInvoice, OtherInvoice})
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2026-02-01', %2, 1, "
                               "'S', %3, %4)")
                    .arg(invoice)
                    .arg(invoice - TheInvoice + 10)
                    .arg(TheClient)
                    .arg(PayersAgency));
        for (const PaymentRow &p : Payments) {
            run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) "
                               "values (%1, %2, 1000, %3)")
                    .arg(p.paymentNo)
                    .arg(p.profileNo)
                    .arg(p.agency));
            // The payment's key serves as the detail key too (%1 is used twice). Invoice and
            // profile type are stored here and not in PAYMENT, so the rename has to go through
            // this table to choose its payments.
            run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                               "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, %2, 1000, '%3', %4)")
                    .arg(p.paymentNo)
                    .arg(p.invoiceNo)
                    .arg(QLatin1String(p.profileType))
                    .arg(p.agency));
        }
        m_session = makeSession(PayersAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    // count() returns the first number of the result, which here is a profile key and not a count.
    static qint64 profileOf(qint64 paymentNo)
    {
        return count(QStringLiteral("select PROFILE_LINKNO from PAYMENT where PAYMENTNO = %1").arg(paymentNo));
    }
};

TEST_F(ClientPaymentRenamerTest, OnlyTheAgencysClientPaymentsOfTheInvoiceMoveToItsClient)
{
    EXPECT_TRUE(m_module.CheckRenameClientPayments(TheInvoice, TheClient));
    // The client passed in is what counts, not the one on the invoice: OtherInvoice belongs to
    // TheClient, but its payment already stands under 5000000108, so nothing would move.
    EXPECT_FALSE(m_module.CheckRenameClientPayments(OtherInvoice, 5000000108)) << "its one payment is the client's";

    m_module.RenameClientPayments(TheInvoice, TheClient);
    for (const PaymentRow &p : Payments) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(profileOf(p.paymentNo), p.profileAfterRename);
    }
    // After the rename nothing is left to move, so asking again gives false.
    EXPECT_FALSE(m_module.CheckRenameClientPayments(TheInvoice, TheClient));

    // The other agency's session sees its own payment only, and nothing of agency 1's.
    auto other = makeSession(PayersOtherAgency);
    TdmServerInvoice module;
    module.SetDatabaseDM(other.get());
    // Still true after agency 1's rename, because payment 5000000606 of agency 2 was left under
    // its old profile.
    EXPECT_TRUE(module.CheckRenameClientPayments(TheInvoice, TheClient));
    // The only payment of this invoice is agency 1's. It stands under a different profile than the
    // one asked for, yet this session must not report it.
    EXPECT_FALSE(module.CheckRenameClientPayments(OtherInvoice, 5000000999));
    // Takes the session away from the local module while that session still exists.
    module.SetDatabaseDM(nullptr);
}

TEST_F(ClientPaymentRenamerTest, ALoginBarredFromInvoicesMayAskButNotRename)
{
    // Set on the session the module already uses, so the permission has to be looked up at the
    // time of the call.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(true);
    EXPECT_TRUE(m_module.CheckRenameClientPayments(TheInvoice, TheClient));
    EXPECT_EQ(failureOf<EInsertUpdatePermissionException>(
                  [&] { m_module.RenameClientPayments(TheInvoice, TheClient); }),
              "No permission to insert/update invoices.");
    // The refusal must come before any write: every payment still has its starting profile,
    // including the two that would have moved.
    for (const PaymentRow &p : Payments) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(profileOf(p.paymentNo), p.profileNo);
    }
}
