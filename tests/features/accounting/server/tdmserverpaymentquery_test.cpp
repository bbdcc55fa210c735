/*
 * Checks the payment search against a seeded database: which payments each filter finds, which
 * values and rights are refused, how results are paged, and which receipts may be reprinted. The
 * rows are inserted once for the whole suite and shared, so a test that changed them would upset
 * the others. Each test gets its own session and module; filters are written into the module's
 * parameters, GetData() runs the query, and the keys of the rows found are compared with the
 * expected ones. The expected keys follow from the seed alone, so a new or altered row has to be
 * checked against every case.
 */
#include "features/accounting/server/tdmserverpaymentquery.h"

#include "data/cardnumbers.h"
#include "data/userpermissions.h"

#include "server/servermodulefixture.h"
#include "common/failureof.h"

#include <QDateTime>

#include <memory>

namespace {

using PaymentValues = std::vector<std::pair<const char *, QVariant>>;
// Stored and searched without spaces; the seed derives the masked and the encrypted forms from it.
const QString CardNumber = QStringLiteral("4111111111111111");

// Collects the keys in the order the rows come, which the paging test relies on. A data set that
// is not active gives an empty list, and afterwards the cursor is past the last row, so a caller
// that reads fields must go back with first().
QList<qint64> paymentsOf(DataSet &rows)
{
    QList<qint64> keys;
    if (!rows.isActive())
        return keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName("paymentNo").asLargeInt();
    return keys;
}

// Takes its own copy, so the caller's list keeps its order.
QList<qint64> sorted(QList<qint64> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Resets the parameters before setting the given ones, because one module serves many searches in
// a row and a filter of the previous case would otherwise narrow the next.
void setPaymentParams(TdmServerBaseQuery &module, const PaymentValues &values)
{
    module.GetParamDefs().ResetValues(true);
    Params &params = module.GetParams();
    for (const auto &[name, value] : values)
        params.paramByName(QString::fromLatin1(name)).setValue(value);
}

// Builds one insert. The arg() calls fill the lowest marker left, so their order must match %1 to
// %11: extra columns come first, extra values last. Both extras must begin with a comma and name
// the same number of columns and values. The branch is text so that "null" can be passed, an empty
// ckccno becomes null, and values go in without escaping. Amounts are in hundredths: 15000 is
// 150.00.
QString paymentRow(qint64 key, qint64 agency, qint64 profile, int payType, int payMethod, qint64 amount,
                   const QString &branch, qint64 bank, const QString &ckccno, const QString &extraColumns = {},
                   const QString &extraValues = {})
{
    return QStringLiteral("insert into PAYMENT (PAYMENTNO, AGENCY_LINKNO, PROFILE_LINKNO, PAYTYPE_LINKNO, "
                          "PAYMETHOD_LINKNO, AMOUNT, BRANCH_LINKNO, BANK_LINKNO, CKCCNO, PAYMENTDATE%1) values "
                          "(%2, %3, %4, %5, %6, %7, %8, %9, %10, '2026-03-01 10:00:00'%11)")
        .arg(extraColumns)
        .arg(key)
        .arg(agency)
        .arg(profile)
        .arg(payType)
        .arg(payMethod)
        .arg(amount)
        .arg(branch)
        .arg(bank)
        .arg(ckccno.isEmpty() ? QStringLiteral("null") : u'\'' + ckccno + u'\'')
        .arg(extraValues);
}

} // namespace

// Seeds once per suite, then gives each test a fresh session and module over the same rows.
class TdmServerPaymentQueryTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite goes first, since makeSession() and run() below build on its set-up.
        ServerModuleFixture::SetUpTestSuite();
        // The card numbers are encrypted with a session's key, so they can be matched only by
        // sessions that arrive at the same key.
        const QString key = makeSession(1, QStringLiteral("seed"))->CipherKeyString();
        // An SQL call, not a finished cipher text: the database evaluates it within the insert,
        // which is why it is put among the values without quotes.
        const QString cipher = QStringLiteral("F_ENCRYPTCCNO('%1', '%2')").arg(CardNumber, key);
        const QString otherCipher = QStringLiteral("F_ENCRYPTCCNO('5500000000000004', '%1')").arg(key);
        const QString masked = MaskCardNumberShort(CardNumber);
        // Agency 2 mirrors agency 1 on purpose: invoice 2001 has number 5001 like 1001, and
        // payment 801 has the amount of 701 and the card of 702. A filter that lost its agency
        // condition would therefore return 801 as well.
        const QStringList seed{
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'I', 'Alice', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'C', 'Corp', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (201, 'I', 'Other', 2)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (1001, '2026-03-01', 5001, 0, 'S', 101, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (1002, '2026-03-01', 5002, 0, 'V', 101, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (1003, '2026-03-01', 5003, 0, 'V', 102, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (2001, '2026-03-01', 5001, 0, 'V', 201, 2)",
            // 701: on two invoices, one of them twice (as a whole and for a booking).
            paymentRow(701, 1, 101, 1, 1, 15000, "2", 1, {}, ", DATECLEARED, PAYMENTGROUP, INVOICEREF, CODE, REMARKS",
                       ", '2026-03-05', 'SPRING', 'REF-9', 'AB1', 'first deposit'"),
            paymentRow(702, 1, 101, 1, 3, 10000, "5", 2, masked, ", CKCCNOENCRYPT, APPEXCR, VOIDED",
                       ", " + cipher + ", 500, 'Y'"),
            paymentRow(703, 1, 102, 2, 2, -5000, "null", 1, {}, ", CHECKNO, PAYEENAME", ", 1234, 'Corp Refund'"),
            paymentRow(704, 1, 101, 1, 2, 2000, "3", 3, "1250"),
            paymentRow(705, 1, 101, 1, 2, 9999, "2", 3, "ABC"),
            paymentRow(706, 1, 101, 1, 4, 100, "2", 3, CardNumber),
            paymentRow(707, 1, 101, 1, 7, 30000, "5", 3, CardNumber.left(4) + "-XXXX", ", CKCCNOENCRYPT",
                       ", " + cipher),
            paymentRow(708, 1, 101, 1, 3, 500, "3", 3, MaskCardNumberShort("5500000000000004"), ", CKCCNOENCRYPT",
                       ", " + otherCipher),
            paymentRow(801, 2, 201, 1, 3, 15000, "2", 1, masked, ", CKCCNOENCRYPT", ", " + cipher),
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (1, 701, 1001, 5000, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (2, 701, 1001, 11, 5000, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (3, 701, 1002, 5000, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (4, 801, 2001, 15000, 2)",
            // Applications without payment rows, for the receipt check only.
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (5, 901, 1003, 31, 100, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (6, 902, 1003, 100, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (7, 902, 1002, 100, 1)",
            "insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
            "values (8, 903, 2001, 100, 2)",
            "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (9, 2, 'East', 1)",
            "insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (9, 5, 1)",
            "insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (9, 3, 1)",
            "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (10, 3, 'Main banks', 1)",
            "insert into BANKGROUPS (GROUPS_LINKNO, BANK_LINKNO, AGENCY_LINKNO) values (10, 2, 1)",
            "insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (1, 'receipt.pdf', 1)",
            "insert into ATTACHMENTPAYMENT (ATTACHMENT_LINKNO, PAYMENT_LINKNO, AGENCY_LINKNO) values (1, 701, 1)",
        };
        for (const QString &statement : seed)
            run(statement);
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Sorts the keys, so the filter cases do not depend on the order in which the query returns
    // rows.
    QList<qint64> find(const PaymentValues &values)
    {
        setPaymentParams(m_module, values);
        return sorted(paymentsOf(m_module.GetData(&m_module.GetParams())));
    }

    // Declared before the module, so it is destroyed after it and the module never outlives its
    // session.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerPaymentQuery m_module;
};

// Runs all cases through one module. Several rest on the absence of a row: 702 to 708 have no
// PAYDTL rows, yet only 702 counts as unapplied, because it alone was given APPEXCR (500).
// Likewise 701 has two PAYDTL rows for invoice 1001 but must be listed once.
TEST_F(TdmServerPaymentQueryTest, EachFilterAloneAndCombinedFindsItsPayments)
{
    // The same card with spaces, which the search has to ignore to find the stored digits.
    const QString spacedCard = QStringLiteral("4111 1111 1111 1111");
    struct Case
    {
        const char *name;
        PaymentValues values;
        // In ascending order, as find() returns them.
        QList<qint64> expected;
    };
    // The three card cases split the eight payments: equal finds 702, 706 and 707, not equal 704,
    // 705 and 708, and blank 701 and 703, whose CKCCNO is null. Amounts from 5000 to 10000 include
    // the bound itself (702) and the refund of -5000 (703). Check numbers match 703 by CHECKNO
    // 1234 and 704 by the text "1250". The date range from and to midnight of 1 March still covers
    // payments made at 10:00. Record number 705 is found despite branch 9, although its branch is
    // 2, so it overrides the other filter.
    const Case cases[] = {
        {"nothing: every payment of the agency", {}, {701, 702, 703, 704, 705, 706, 707, 708}},
        {"invoice number, applied twice to it", {{"invoiceNumber", 5001}}, {701}},
        {"invoice client with two invoices", {{"invoiceClientNo", 101}}, {701}},
        {"applied invoice", {{"invoiceNo", 1002}}, {701}},
        {"applied booking", {{"bookingNo", 11}}, {701}},
        {"amount from 100.00 without upper bound", {{"amountFrom", 10000}}, {701, 702, 703, 707}},
        {"amount between 50.00 and 100.00", {{"amountFrom", 5000}, {"amountTo", 10000}}, {702, 703, 705}},
        {"unapplied only", {{"onlyUnapplied", true}}, {702}},
        {"cleared", {{"cleared", true}}, {701}},
        {"not cleared", {{"cleared", false}}, {702, 703, 704, 705, 706, 707, 708}},
        {"voided only", {{"voidedOnly", true}}, {702}},
        {"not voided", {{"voidedOnly", false}}, {701, 703, 704, 705, 706, 707, 708}},
        {"bank group", {{"bankGroup", 10}}, {702}},
        {"bank", {{"bankNo", 1}}, {701, 703}},
        {"branch group", {{"branchGroup", 9}}, {702, 704, 707, 708}},
        {"branch", {{"branchNo", 2}}, {701, 705, 706}},
        {"with attachments", {{"hasAttachments", true}}, {701}},
        {"without attachments", {{"hasAttachments", false}}, {702, 703, 704, 705, 706, 707, 708}},
        {"card number: masked card payments and plain ones", {{"creditCardNo", spacedCard}}, {702, 706, 707}},
        {"card number not equal", {{"creditCardNo", CardNumber}, {"creditCardCombo", 2}}, {704, 705, 708}},
        {"card number blank", {{"creditCardCombo", 3}}, {701, 703}},
        {"check numbers, a received check's text that is no number left out",
         {{"checkNoFrom", 1200}, {"checkNoTo", 1300}},
         {703, 704}},
        {"pay type", {{"payType", "2"}}, {703}},
        {"pay method list", {{"payMethod", "3,7"}}, {702, 707, 708}},
        {"profile type", {{"profileType", "C"}}, {703}},
        {"profile types quoted", {{"profileType", "'I','C'"}}, {701, 702, 703, 704, 705, 706, 707, 708}},
        {"profile", {{"profileNo", 102}}, {703}},
        {"payee name starting with", {{"payeeName", "corp"}, {"payeeNameCombo", 5}}, {703}},
        {"remarks containing", {{"remarks", "DEPOSIT"}, {"remarksCombo", 6}}, {701}},
        {"payment group and code", {{"paymentGroup", "spr"}, {"paymentCode", "AB"}}, {701}},
        {"invoice reference", {{"invoiceRef", "REF-9"}}, {701}},
        {"payment date range", {{"paymentDateFrom", QDateTime(QDate(2026, 3, 1), QTime())},
                                {"paymentDateTo", QDateTime(QDate(2026, 3, 1), QTime())}},
         {701, 702, 703, 704, 705, 706, 707, 708}},
        {"cleared date range", {{"dateClearedFrom", QDateTime(QDate(2026, 3, 4), QTime())}}, {701}},
        {"profile, card method and voided together",
         {{"profileNo", 101}, {"payMethod", "3"}, {"voidedOnly", true}},
         {702}},
        {"card number within a branch group", {{"creditCardNo", CardNumber}, {"branchGroup", 9}}, {702, 707}},
        {"record number alone", {{"recNo", 705}, {"branchNo", 9}}, {705}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.values), c.expected);
    }
}

// List values end up in the statement's text, so each item must be a known code. "2,x" is reported
// as "x" alone, which shows that the list is split at commas and checked item by item; pay type 5
// is refused although it is a number.
TEST_F(TdmServerPaymentQueryTest, ListValuesThatAreNoCodesAreRefused)
{
    struct Case
    {
        const char *name;
        const char *value;
        const char *refused;
    };
    const Case cases[] = {
        {"payType", "1) or (1=1", "Invalid list value: 1) or (1=1"},
        {"payType", "5", "Invalid list value: 5"},
        {"payMethod", "2,x", "Invalid list value: x"},
        {"profileType", "I') or ('1'='1", "Invalid list value: I') or ('1'='1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QString failure = failureOf<Exception>([&] { find({{c.name, QString::fromLatin1(c.value)}}); });
        // Looks for the message within the failure text and prints that text, since EXPECT_TRUE
        // alone would not show it.
        EXPECT_TRUE(failure.contains(QString::fromLatin1(c.refused))) << failure.toStdString();
    }
}

TEST_F(TdmServerPaymentQueryTest, BackOfficeUsersSeeTheirBranchesAndBanksOrAreRefused)
{
    // Uses a session and module of its own, so the rights set here do not reach m_module.
    auto backOffice = makeSession(1, QStringLiteral("bo"), 1);
    TdmServerPaymentQuery module;
    module.SetDatabaseDM(backOffice.get());
    // A reference into the session: a change made between two calls of found() holds for the next
    // query.
    TVQZUserPermissions &rights = backOffice->VQZUserPermissions();
    const auto found = [&module] {
        setPaymentParams(module, {});
        return sorted(paymentsOf(module.GetData(&module.GetParams())));
    };

    rights.SetPaymentPermissions(1);
    // Branches 2 and 5 drop 704 and 708, which are in branch 3. Payment 703 has no branch and
    // stays visible. The "*" for banks sets no limit, so banks 1, 2 and 3 all appear.
    rights.SetAllowBranchList(QStringLiteral("2,5"));
    rights.SetAllowBankList(QStringLiteral("*"));
    EXPECT_EQ(found(), (QList<qint64>{701, 702, 703, 705, 706, 707}));

    rights.SetAllowBankList(QStringLiteral("1"));
    EXPECT_EQ(found(), (QList<qint64>{701, 703}));

    // The allowed lists of a user pass the same check as list filters.
    rights.SetAllowBankList(QStringLiteral("1) or (1=1"));
    EXPECT_TRUE(failureOf<Exception>(found).contains(QStringLiteral("Invalid list value: 1) or (1=1")));

    // Lifts the bank list first, so that the refusal below can come only from the permission.
    rights.SetAllowBankList(QStringLiteral("*"));
    rights.SetPaymentPermissions(3);
    EXPECT_EQ(failureOf<Exception>(found), QStringLiteral("You Do Not Have Permission To View Payments"));
}

// Compares the keys unsorted, so the query's own order is tested too. Rows count from 1: with
// eight payments, row 7 with a count of 3 gives the last two.
TEST_F(TdmServerPaymentQueryTest, PagesAreWindowsOfTheSortedList)
{
    const auto page = [this](int startingRow, int rowCount) {
        setPaymentParams(m_module, {{"SortBy", "paymentNo"}, {"StartingRow", startingRow}, {"RowCount", rowCount}});
        return paymentsOf(m_module.GetData(&m_module.GetParams()));
    };
    EXPECT_EQ(page(1, 3), (QList<qint64>{701, 702, 703}));
    EXPECT_EQ(page(4, 3), (QList<qint64>{704, 705, 706}));
    EXPECT_EQ(page(7, 3), (QList<qint64>{707, 708}));
}

TEST_F(TdmServerPaymentQueryTest, RowsCarryTheirPayee)
{
    setPaymentParams(m_module, {{"profileNo", 102}});
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    ASSERT_EQ(paymentsOf(rows), QList<qint64>{703});
    // paymentsOf() has left the cursor behind the last row.
    rows.first();
    EXPECT_EQ(rows.fieldByName("name").asString(), QStringLiteral("Corp"));
    EXPECT_EQ(rows.fieldByName("profileType_LinkCode").asString(), QStringLiteral("C"));
    EXPECT_EQ(rows.fieldByName("amount").asLargeInt(), -5000);
    EXPECT_EQ(rows.fieldByName("payeeName").asString(), QStringLiteral("Corp Refund"));
}

// The answer comes from the applications, not from PAYMENT: 902 is allowed without having a
// payment row. All its applications must be to voucher invoices of the own agency and none to a
// booking. Payment 901 fails by booking 31 although invoice 1003 is a voucher, and 903 only by its
// agency, as invoice 2001 is of type V too.
TEST_F(TdmServerPaymentQueryTest, ReceiptsOfVoucherInvoicesOnlyMayBeReprinted)
{
    struct Case
    {
        qint64 payment;
        bool allowed;
    };
    const Case cases[] = {
        {901, false}, // applied to a booking only
        {701, false}, // a sale and a voucher invoice
        {902, true},  // voucher invoices only, as a whole
        {903, false}, // another agency's
        {999, false}, // no application at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payment);
        EXPECT_EQ(m_module.AllowReprintReceipt(c.payment), c.allowed);
    }
}
