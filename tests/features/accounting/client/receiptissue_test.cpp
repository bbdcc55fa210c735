/*
 * Issues receipts through ReceiptIssue and checks what reached the database, reading PAYMENT,
 * INVOICE, PAYDTL and BRANCH back with SQL instead of trusting the returned keys alone. Each test
 * starts from entry(), changes the fields it is about and hands the result to Issue. Card tests
 * first put an enciphered card into CC with storeCard and later decipher the payment's twin with
 * cipherOf, both with the session's 128-bit key. The branch counter set in SetUp fixes the first
 * receipt number at 300.
 */
#include "features/accounting/client/receiptissue.h"

#include "data/cardnumbers.h"
#include "data/firebird/fbstatement.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"

#include "paymentclientfixture.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

// The number storeCard enciphers, and the one expected back from payments made with a stored card.
const QString Card = QStringLiteral("4111111111111111");

} // namespace

class ReceiptIssueTest : public PaymentClientFixture
{
protected:
    void SetUp() override
    {
        // The base class connects the client and seeds the payment rows, but its seed() touches
        // neither BRANCH nor CC, so both are reset here. Branch 7 has to exist because entry()
        // issues in it, and its counter supplies the receipt number.
        PaymentClientFixture::SetUp();
        run("delete from BRANCH");
        run("insert into BRANCH (BRANCHNO, VOUCHERINVOICENEXTNO, AGENCY_LINKNO) values (7, 300, 1)");
        run("delete from CC");
    }

    // A complete entry for Ann in branch 7, amounts in hundredths. The equivalent equals the
    // amount and convRate keeps its default, so a test with a foreign rate has to set both. The
    // two remark switches keep their defaults as well.
    ReceiptEntry entry(int method, qint64 amount = 12345) const
    {
        ReceiptEntry e;
        e.profileNo = Client;
        e.profileName = QStringLiteral("Ann");
        e.profileType = QStringLiteral("C");
        e.branchNo = 7;
        e.bankNo = Bank;
        e.receiptDate = QDateTime(QDate(2026, 4, 2), QTime(0, 0));
        e.payMethod = method;
        e.amount = amount;
        e.equivAmount = amount;
        e.remarks = QStringLiteral("Deposit for Rome");
        e.paymentGroup = QStringLiteral("SPRING");
        return e;
    }

    // Stores Card for client 101 as a masked number plus its cipher. The expiry is pasted into the
    // SQL as it stands, so the caller passes either a quoted date or the word null.
    void storeCard(qint64 cardNo, const QString &expiry)
    {
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(Card, m_session->CipherKey128(), cipher);
        // The insert runs in a transaction of its own and is committed here, so that the later
        // save can see the card.
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, EXPDATE, "
                                          "CARDTYPE_LINKNO, AGENCY_LINKNO) values (%1, 101, :Shown, :Cipher, %2, 0, 1)")
                               .arg(cardNo)
                               .arg(expiry));
        insert.bindValue("Shown", m_session->MaskNo(Card, true));
        // The cipher is binary and therefore bound as a parameter; data() gives the whole buffer
        // wherever its write position stands.
        insert.bindValue("Cipher", cipher.data());
        insert.execute(transaction);
        transaction.commit();
    }

    // Reads one expression from a payment as text. Joining columns with || gives null as soon as
    // one of them is null, and that reads as an empty string, so callers wrap columns that may be
    // empty in coalesce.
    QString payment(qint64 paymentNo, const char *columns)
    {
        return value(QStringLiteral("select %1 from PAYMENT where PAYMENTNO = %2").arg(QLatin1String(columns)).arg(paymentNo))
            .toString();
    }

    // A null column is answered as an empty string without deciphering, so an empty result covers
    // both no cipher and the cipher of an empty text.
    QString cipherOf(qint64 paymentNo)
    {
        const QVariant cipher =
            value(QStringLiteral("select CKCCNOENCRYPT from PAYMENT where PAYMENTNO = %1").arg(paymentNo));
        return cipher.isNull() ? QString() : DecryptBlobField(cipher, m_session->CipherKey128());
    }
};

TEST_F(ReceiptIssueTest, TheEquivalentAmountIsTheAmountOverTheRateInWholeCentsHalvesToEven)
{
    // The equivalent is amount * 10000 / rate. 10000 at 12500 gives 8000; 3 at 20000 is 1.5 and
    // goes to 2, while 5 is 2.5 and also goes to 2, the even neighbour. -3 goes to -2 in the same
    // way, and a rate of 0 leaves the amount as it is.
    const struct
    {
        qint64 amount;
        qint64 rate;
        qint64 equivalent;
    } cases[] = {
        {10000, 10000, 10000}, {10000, 12500, 8000}, {1, 20000, 0}, {3, 20000, 2},
        {5, 20000, 2},         {7, 20000, 4},        {123450, 0, 123450}, {-3, 20000, -2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.amount).arg(c.rate).toStdString());
        EXPECT_EQ(ReceiptIssue::EquivalentAmount(c.amount, c.rate), c.equivalent);
    }
}

TEST_F(ReceiptIssueTest, IssuingWritesOnePaymentItsOpenVoucherAndOneApplication)
{
    ReceiptEntry cash = entry(ReceiptPayMethod::Cash);
    const IssuedReceipt issued = ReceiptIssue::Issue(*m_manager, cash);
    // The number comes from the branch counter, which SetUp left at 300.
    EXPECT_EQ(issued.receiptNumber, 300);
    ASSERT_GT(issued.paymentNo, 0);
    ASSERT_GT(issued.voucherNo, 0);
    // One comparison covers the whole row: cash leaves both number columns null (shown as "-"),
    // the rate is stored as 10000, and the last value links the payment to the voucher just
    // issued.
    EXPECT_EQ(payment(issued.paymentNo,
                      "PAYTYPE_LINKNO || '|' || PAYMETHOD_LINKNO || '|' || PROFILE_LINKNO || '|' || AMOUNT || '|' || "
                      "EQUIVAMOUNT || '|' || CONVRATE || '|' || BANK_LINKNO || '|' || BRANCH_LINKNO || '|' || "
                      "PAYEENAME || '|' || PAYMENTGROUP || '|' || coalesce(CKCCNO, '-') || '|' || "
                      "coalesce(CHECKNO, '-') || '|' || VOUCHER_LINKNO"),
              QStringLiteral("1|1|101|12345|12345|10000|5|7|Ann|SPRING|-|-|%1").arg(issued.voucherNo));
    // The receipt number is appended to the typed remarks on a line of its own.
    EXPECT_EQ(payment(issued.paymentNo, "REMARKS"), QStringLiteral("Deposit for Rome\nKestrovane Receipt # 300"));
    const QString invoice = QStringLiteral(" from INVOICE where INVOICENO = %1 and AGENCY_LINKNO = 1").arg(issued.voucherNo);
    // The voucher is an invoice of type V, still open, that carries the receipt number as its
    // invoice number and the amount in PARTPAYAMT.
    EXPECT_EQ(value("select INVOICETYPE_LINKCODE || '|' || PAYSTATUS_LINKCODE || '|' || INVOICENUMBER || '|' || "
                    "CLIENT_LINKNO || '|' || BRANCH_LINKNO || '|' || PARTPAYAMT || '|' || REMARKS || '|' || "
                    "INVOICEGROUP"
                    + invoice)
                  .toString(),
              QStringLiteral("V|O|300|101|7|12345|Deposit for Rome|SPRING"));
    // With a count of 1 the max() values are simply those of the single row. The booking reads 0
    // through coalesce, as the money is applied to the voucher and to no booking.
    EXPECT_EQ(value(QStringLiteral("select count(*) || '|' || max(INVOICE_LINKNO) || '|' || max(AMOUNT) || '|' || "
                                   "coalesce(max(BOOKING_LINKNO), 0) from PAYDTL where PAYMENT_LINKNO = %1")
                        .arg(issued.paymentNo))
                  .toString(),
              QStringLiteral("1|%1|12345|0").arg(issued.voucherNo));
    // Issuing has used up 300 and moved the counter on by one.
    EXPECT_EQ(value("select VOUCHERINVOICENEXTNO from BRANCH where BRANCHNO = 7").toLongLong(), 301);
}

TEST_F(ReceiptIssueTest, RemarksGoWhereTheTwoChecksSayAndAForeignBankKeepsRateAndEquivalent)
{
    ReceiptEntry check = entry(ReceiptPayMethod::Check, 10000);
    check.checkNo = QStringLiteral("4711");
    // With both switches off the typed remarks are kept nowhere: the payment holds the receipt
    // line alone and the voucher's remarks stay empty.
    check.includeInPayment = false;
    check.includeInVoucher = false;
    check.convRate = 12500;
    // Issue receives the equivalent from its caller, so it is worked out here: 10000 * 10000 /
    // 12500 = 8000.
    check.equivAmount = ReceiptIssue::EquivalentAmount(10000, 12500);
    check.currencyCode = QStringLiteral("EUR");
    const IssuedReceipt issued = ReceiptIssue::Issue(*m_manager, check);
    EXPECT_EQ(payment(issued.paymentNo, "REMARKS"), QStringLiteral("Kestrovane Receipt # 300"));
    // The typed check number lands in CKCCNO, while CHECKNO stays null for a receipt.
    EXPECT_EQ(payment(issued.paymentNo, "AMOUNT || '|' || EQUIVAMOUNT || '|' || CONVRATE || '|' || "
                                        "coalesce(CURRENCYCODE, '-') || '|' || coalesce(CKCCNO, '-') || '|' || "
                                        "coalesce(CHECKNO, '-')"),
              QStringLiteral("10000|8000|12500|EUR|4711|-"));
    // The voucher is credited with the equivalent 8000, not with the 10000 in the bank's currency.
    EXPECT_EQ(value(QStringLiteral("select coalesce(REMARKS, '') || '|' || PARTPAYAMT from INVOICE where INVOICENO = %1")
                        .arg(issued.voucherNo))
                  .toString(),
              QStringLiteral("|8000"));
}

TEST_F(ReceiptIssueTest, ACardIsStoredMaskedWithItsEncipheredTwinForCreditAndDebitCardsAlike)
{
    storeCard(700, QStringLiteral("'2027-04-30'"));
    storeCard(701, QStringLiteral("null"));
    // A nonzero storedCard takes the number from CC, a zero one takes the typed text. Only a
    // stored card with an expiry adds it to the twin, as month and two-digit year: 2027-04-30
    // becomes /0427.
    const struct
    {
        const char *name;
        int method;
        qint64 storedCard;
        QString typed;
        QString whole; ///< what the twin holds
    } cases[] = {
        {"stored card with expiry", ReceiptPayMethod::CCMerchant, 700, {}, Card + QStringLiteral("/0427")},
        {"stored card without expiry", ReceiptPayMethod::CCMerchant, 701, {}, Card},
        {"typed credit card", ReceiptPayMethod::CCMerchant, 0, QStringLiteral("5555555555554444"),
         QStringLiteral("5555555555554444")},
        {"typed debit card", ReceiptPayMethod::DebitCard, 0, QStringLiteral("4000056655665556"),
         QStringLiteral("4000056655665556")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptEntry card = entry(c.method);
        card.storedCardNo = c.storedCard;
        card.typedCardNumber = c.typed;
        const IssuedReceipt issued = ReceiptIssue::Issue(*m_manager, card);
        // Shown masked: the middle digits hidden, the last four kept.
        const QString shown = payment(issued.paymentNo, "CKCCNO");
        // Drops the expiry part, if there is one, so that the masked number is compared with the
        // digits alone.
        const QString number = c.whole.section(u'/', 0, 0);
        EXPECT_TRUE(shown.contains(QStringLiteral("XXXX"))) << shown.toStdString();
        EXPECT_EQ(shown.right(4), number.right(4));
        // Eight digits from the fifth on are the middle of a 16-digit number; finding them in the
        // shown text would mean the mask had let them through.
        EXPECT_FALSE(shown.contains(number.mid(4, 8))) << shown.toStdString();
        EXPECT_EQ(cipherOf(issued.paymentNo), c.whole);
    }
}

// A missing debit card number does not stop the save. The shown column may be null or empty, since
// coalesce makes the two read alike.
TEST_F(ReceiptIssueTest, ADebitCardWithoutANumberSavesAnEmptyNumber)
{
    const IssuedReceipt issued = ReceiptIssue::Issue(*m_manager, entry(ReceiptPayMethod::DebitCard));
    EXPECT_EQ(payment(issued.paymentNo, "coalesce(CKCCNO, '')"), QString());
    EXPECT_EQ(cipherOf(issued.paymentNo), QString());
}

TEST_F(ReceiptIssueTest, AFailedSaveNamesTheInvoiceAndKeepsNothing)
{
    // Counted before the attempt, because the fixture already holds payments and an invoice of its
    // own.
    const qint64 payments = number("select count(*) from PAYMENT");
    const qint64 invoices = number("select count(*) from INVOICE");
    ReceiptEntry card = entry(ReceiptPayMethod::CCMerchant);
    // SetUp emptied CC, so key 999 finds nothing and the save has to fail.
    card.storedCardNo = 999; // no card of this client
    try {
        ReceiptIssue::Issue(*m_manager, card);
        // FAIL records the failure and returns from the test, so the checks further down run only
        // after the exception was caught.
        FAIL() << "the save should fail";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Error Saving Invoice: "))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QStringLiteral("Payment/JE")));
    }
    // Equal counts show that neither the payment nor the voucher outlived the failed save.
    EXPECT_EQ(number("select count(*) from PAYMENT"), payments);
    EXPECT_EQ(number("select count(*) from INVOICE"), invoices);
}
