/*
 * Exercises the server modules that load, save and delete payments, with a real database behind
 * them. A test builds a client-side DataSet, appends or edits rows, applies it through a module,
 * then reads the tables with plain SQL. The first fixture refills the tables and attaches one
 * session of agency 1; the second extends it with another payment module that works on the same
 * rows, so a payment saved by one can be loaded by the other. Modules hold a bare session pointer,
 * so a test that switches sessions has to detach or restore it before the borrowed session ends.
 */
#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/firebird/fbstatement.h"
#include "data/rijndaelcipher.h"
#include "data/userpermissions.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/tdmservernewpayment.h"
#include "features/accounting/server/tdmserverpayment.h"
#include "server/tdmbasedsupdateprovider.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <QBuffer>
#include <QDate>

namespace {

const qint64 PayAgency = 1;
const qint64 OtherPayAgency = 2;
// Both agencies get a bank with this number, so a bank row is identified by number and agency
// together.
const qint64 PayBank = 5;
const QString PayFullCard = QStringLiteral("4111111111111111");
const QString PayAccount = QStringLiteral("123456789012");

// Money columns hold whole cents: 10000 here is read back from AMOUNT as 10000, not as 100.
QVariant paymentCents(qint64 value)
{
    return QVariant::fromValue(Currency::fromCents(value));
}

using Values = std::initializer_list<std::pair<const char *, QVariant>>;

} // namespace

// Checks read the tables with SQL rather than through the module, so a mistake made in both saving
// and loading cannot cancel itself out.
class TdmServerPaymentTest : public RecordModuleTest<TdmServerPayment>
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the deletes below already need its database.
        RecordModuleTest::SetUp();
        // Line tables are emptied before the payments, bookings and invoices that their LINKNO
        // columns name, the order that foreign keys would require.
        for (const char *table : {"DEPOSITDTL", "PAYDTL", "ATTACHMENTPAYMENT", "PAYMENT", "BOOKING", "INVOICE",
                                  "BANK_CHECKNO", "BANK", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The two agencies get mirrored data: the same bank number, the same starting check number
        // 100, and profile numbers built as agency * 100 plus 1 or 2. A lookup that forgets the
        // agency would therefore find a plausible row and be noticed.
        for (const qint64 agency : {PayAgency, OtherPayAgency}) {
            // Client and vendor of each agency: 101, 102 and 201, 202.
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'I', 'Ann Client', %2)").arg(agency * 100 + 1).arg(agency));
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'V', 'Sky Air', %2)").arg(agency * 100 + 2).arg(agency));
            run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (%1, 'Main', %2)")
                    .arg(PayBank)
                    .arg(agency));
            run(QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (%1, %2, 100)")
                    .arg(PayBank)
                    .arg(agency));
        }
        // Invoices 1001 (A) and 1002 (B) of agency 1, 2001 of agency 2, each with one open booking (x10).
        for (const qint64 invoice : {1001, 1002, 2001}) {
            // Integer division takes the agency from the invoice number: 1002 / 1000 is 1 and 2001
            // / 1000 is 2. The client follows from it, so invoice 2001 belongs to client 201.
            const qint64 agency = invoice / 1000;
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values "
                               "(%1, '2026-03-01', %1, 1, 'S', %2, 'O', %3)")
                    .arg(invoice)
                    .arg(agency * 100 + 1)
                    .arg(agency));
            // The fare of 50000 is the amount an application must reach to close the booking; it
            // is what the payment tests below count against.
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, "
                               "VENDORPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1, %2, 50000, 'O', 'O', %3)")
                    .arg(invoice * 10)
                    .arg(invoice)
                    .arg(agency));
        }
        // The module receives only the bare pointer, so m_session has to stay alive for as long as
        // the module is attached to it.
        m_session = makeSession(PayAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// Appends a new receipt of client 101 paid in cash, changed by `values`.
    static void addPayment(DataSet &rows, Values values)
    {
        rows.append();
        // Defaults are set first and the caller's values second, so a field named in both ends
        // with the caller's value. The key -1 is a temporary one; nested lines can point at the
        // new payment with it before the server gives out the real key.
        for (const auto &[field, value] :
             Values{{"PaymentNo", -1},
                    {"PayType_LinkNo", 1},
                    {"PayMethod_LinkNo", 1},
                    {"Profile_LinkNo", 101},
                    {"ProfileType_LinkCode", "I"},
                    {"Amount", paymentCents(10000)},
                    {"EquivAmount", paymentCents(10000)},
                    {"PaymentDate", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}})
            set(rows, field, value);
        for (const auto &[field, value] : values)
            set(rows, field, value);
        // The row is posted here, so a test that wants to change it further has to call edit()
        // again first.
        rows.post();
    }

    // Loads without a key to get the field layout, appends one payment and returns the key it was
    // stored under. Values is an initializer_list, which does not own its pairs, so the list is
    // read during the call and not kept.
    qint64 savePayment(Values values)
    {
        DataSet rows;
        load(rows);
        addPayment(rows, values);
        return apply(rows);
    }

    // Same steps as savePayment, but the result is the text of the failure. When the apply
    // succeeds the text is "(no failure)", not an empty string.
    QString paymentFailure(Values values)
    {
        DataSet rows;
        load(rows);
        addPayment(rows, values);
        return applyFailure(rows);
    }

    // The column name is placed in the SQL as it stands, so pass only literal names. There is no
    // agency condition: the isolation tests rely on this to look at rows that the current session
    // may not load.
    static QVariant paymentColumn(qint64 paymentNo, const char *column)
    {
        return value(QStringLiteral("select %1 from PAYMENT where PAYMENTNO = %2")
                         .arg(QLatin1String(column))
                         .arg(paymentNo));
    }

    // The bank number alone matches a row in each agency, hence the second condition.
    static qint64 bankCheckNo(qint64 agency = PayAgency)
    {
        return count(QStringLiteral("select CHECKNO from BANK_CHECKNO where BANKNO = %1 and AGENCY_LINKNO = %2")
                         .arg(PayBank)
                         .arg(agency));
    }
};

// The extra lines are inserted by SQL, past the module's own rules, so that PAYDTL rows exist
// which a load has to leave out.
TEST_F(TdmServerPaymentTest, EachPayTypeLoadsItsOwnLines)
{
    const qint64 receipt = savePayment({});
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9001, %1, 1001, 4000, 'I', 1)")
            .arg(receipt));
    const qint64 deposit = savePayment({{"PayType_LinkNo", 3}, {"Bank_LinkNo", PayBank}});
    run(QStringLiteral("insert into DEPOSITDTL (DEPOSIT_LINKNO, RECEIPT_LINKNO, AGENCY_LINKNO) values (%1, %2, 1)")
            .arg(deposit)
            .arg(receipt));
    // An application row that names the deposit must not appear under it.
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9002, %1, 1001, 1, 'I', 1)")
            .arg(deposit));
    const qint64 other = savePayment({{"PayType_LinkNo", 4}});
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9003, %1, 1001, 1, 'I', 1)")
            .arg(other));

    // The deposit and the payment of type 4 each have a PAYDTL row, 9002 and 9003, and still load
    // no applications: the pay type decides which lines are shown, not the mere presence of rows.
    const struct
    {
        const char *name;
        qint64 paymentNo;
        int applications;
        int depositLines;
    } cases[] = {{"receipt", receipt, 1, 0}, {"deposit", deposit, 0, 1}, {"pay type 4", other, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, c.paymentNo);
        // An assertion that ends the test, because the nested sets read next belong to the current
        // payment and mean nothing without one.
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(nested(rows, "PayDtlQuery")->recordCount(), c.applications);
        EXPECT_EQ(nested(rows, "DepositDtlQuery")->recordCount(), c.depositLines);
    }
    DataSet rows;
    load(rows, deposit);
    auto lines = nested(rows, "DepositDtlQuery");
    // The DEPOSITDTL row was inserted with links alone, so the amount of 10000 shown on the line
    // is taken from the receipt it names.
    EXPECT_EQ(number(*lines, "Receipt_LinkNo"), receipt);
    EXPECT_EQ(lines->fieldByName("Amount").asCurrency(), Currency::fromCents(10000)) << "the receipt's amount";
    // The link also works in the other direction. The receipt was saved before the deposit
    // existed, so its Deposit_LinkNo is found through the deposit line.
    DataSet receiptRows;
    load(receiptRows, receipt);
    EXPECT_EQ(number(receiptRows, "Deposit_LinkNo"), deposit);
    EXPECT_EQ(text(receiptRows, "ProfileType_LinkCode"), "I");
}

// Follows one check through its life: refused number, no number, first number, unrelated edit, new
// number, duplicate. The steps share the bank's stored number, so their order matters.
TEST_F(TdmServerPaymentTest, ACheckWrittenKeepsItsNumberAndTheBanksNumberFollowsOnlyTheNumber)
{
    const Values check{{"PayType_LinkNo", 2}, {"PayMethod_LinkNo", 2}, {"Profile_LinkNo", 102},
                       {"ProfileType_LinkCode", "V"}, {"Bank_LinkNo", PayBank}};
    DataSet bad;
    load(bad);
    addPayment(bad, check);
    // addPayment has already posted the row, so it is reopened to add the number. The shared
    // `check` values can then stay the same for every step.
    bad.edit();
    set(bad, "CkCCNo", "12A");
    bad.post();
    // Only the end of the message is compared, because the apply puts its own text in front of the
    // reason.
    EXPECT_THAT(applyFailure(bad).toStdString(), ::testing::EndsWith(": CheckNo is not valid: 12A"));
    EXPECT_EQ(count("select count(*) from PAYMENT"), 0);

    DataSet noNumber;
    load(noNumber);
    addPayment(noNumber, check);
    const qint64 blank = apply(noNumber);
    EXPECT_TRUE(paymentColumn(blank, "CHECKNO").isNull());
    EXPECT_EQ(bankCheckNo(), 100) << "no number, no bank update";

    DataSet written;
    load(written);
    addPayment(written, check);
    written.edit();
    set(written, "CkCCNo", "1234");
    written.post();
    // One entered text fills two columns: CHECKNO takes it as a number, CKCCNO as text. The bank's
    // number then moves from 100 to 1234.
    const qint64 paymentNo = apply(written);
    EXPECT_EQ(paymentColumn(paymentNo, "CHECKNO").toLongLong(), 1234);
    EXPECT_EQ(paymentColumn(paymentNo, "CKCCNO").toString(), "1234") << "a check number is shown as written";
    EXPECT_EQ(bankCheckNo(), 1234);
    EXPECT_TRUE(m_module.FindCheckNo(PayBank, 1234));
    EXPECT_FALSE(m_module.FindCheckNo(PayBank, 1235));

    // Sets the bank's number apart from the check's. If saving the new remark also sent 1234 to
    // the bank again, the 5000 would be lost and the check below would fail.
    run("update BANK_CHECKNO set CHECKNO = 5000 where AGENCY_LINKNO = 1");
    DataSet edit;
    load(edit, paymentNo);
    edit.edit();
    set(edit, "Remarks", "Rent");
    edit.post();
    apply(edit);
    EXPECT_EQ(bankCheckNo(), 5000) << "an edit that keeps the number leaves the bank alone";
    // Saved: the next edit starts from the row as stored, as the client holds it after a save.
    edit.mergeChangeLog();
    edit.edit();
    set(edit, "CkCCNo", "1240");
    edit.post();
    apply(edit);
    EXPECT_EQ(paymentColumn(paymentNo, "CHECKNO").toLongLong(), 1240);
    // The bank takes the number of the check just saved even when it is lower than its own: 5000
    // becomes 1240.
    EXPECT_EQ(bankCheckNo(), 1240);

    // A second check with number 1240 on the same bank is refused. The %STRCHECK% in the message
    // is expected literally, as the server sends it.
    DataSet twice;
    load(twice);
    addPayment(twice, check);
    twice.edit();
    set(twice, "CkCCNo", "1240");
    twice.post();
    EXPECT_THAT(applyFailure(twice).toStdString(), ::testing::EndsWith(": Duplicate %STRCHECK% Number"));
    EXPECT_EQ(bankCheckNo(), 1240);
}

// A client that holds only the masked number can name the card in two ways: by the key of a stored
// card, or by text that the server sealed earlier. Both must end as a mask in CKCCNO with the
// whole number in the cipher.
TEST_F(TdmServerPaymentTest, ACardNamedByItsKeyOrSealedOnceTypedIsWrittenMaskedBesideItsCipher)
{
    // Card 700 is the client's (expiring April 2027), 701 the vendor's: stored masked, enciphered beside.
    for (const auto &[ccNo, profileNo] : {std::pair{700, 101}, {701, 102}}) {
        // EncryptStringToStream writes to a device, so the buffer is opened first and its bytes
        // are bound as the NUMBERENCRYPT value afterwards. The key is the session's own, which the
        // module needs in order to read the card back.
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(PayFullCard, m_session->CipherKey128(), cipher);
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, EXPDATE, "
                                          "CARDTYPE_LINKNO, AGENCY_LINKNO) values (:CCNo, :Profile, :Shown, :Cipher, "
                                          "'2027-04-30', 0, 1)"));
        insert.bindValue("CCNo", qint64(ccNo));
        insert.bindValue("Profile", qint64(profileNo));
        insert.bindValue("Shown", m_session->MaskNo(PayFullCard, true));
        insert.bindValue("Cipher", cipher.data());
        insert.execute(transaction);
        // Committed before any payment is saved, since work in another transaction cannot see the
        // row until then.
        transaction.commit();
    }
    const QString mask = m_session->MaskNo(PayFullCard, true);
    const QString sealed = m_module.SealCardNumber(PayFullCard);
    EXPECT_FALSE(sealed.contains(PayFullCard)) << "the sealed text gives nothing away";
    // The full number is read through a second session, because the fixture's session lacks the
    // right to view it. The session is declared before the module that points at it, so the module
    // is destroyed first.
    auto viewer = makeSession(PayAgency, 1);
    viewer->VQZUserPermissions().SetEnableViewFullCCNo(true);
    viewer->VQZUserPermissions().SetPaymentPermissions(1);
    TdmServerPayment reader;
    reader.SetDatabaseDM(viewer.get());
    // A stored card brings its expiry with it: 2027-04-30 is appended as /0427, month before year.
    // A number that was typed and sealed has no expiry here, so its cipher holds the digits alone.
    const struct
    {
        const char *name;
        Values values;
        const char *refusal; // empty: saved
        QString whole;       // what the cipher holds
    } cases[] = {
        {"a card of the client by its key", {{"PayMethod_LinkNo", 3}, {"CkCCNo", mask}, {"Card_LinkNo", 700}}, "",
         PayFullCard + QStringLiteral("/0427")},
        {"a typed number sealed once", {{"PayMethod_LinkNo", 3}, {"CkCCNo", mask}, {"CkCCNoSealed", sealed}}, "",
         PayFullCard},
        {"another profile's card", {{"PayMethod_LinkNo", 3}, {"CkCCNo", mask}, {"Card_LinkNo", 701}},
         "The card does not belong to this client.", {}},
        {"text this agency never sealed", {{"PayMethod_LinkNo", 3}, {"CkCCNo", mask}, {"CkCCNoSealed", "QUJD"}},
         "The card number sent cannot be read.", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty refusal starts with the terminating zero, so this test is false for the cases
        // that must be saved.
        if (*c.refusal) {
            EXPECT_THAT(paymentFailure(c.values).toStdString(), ::testing::EndsWith(c.refusal));
            continue;
        }
        const qint64 paymentNo = savePayment(c.values);
        const QString shown = paymentColumn(paymentNo, "CKCCNO").toString();
        EXPECT_TRUE(IsMaskedCardNumber(shown)) << shown.toStdString();
        // The stored text must not hold even the last eight digits in one run, which is stricter
        // than looking for the whole number.
        EXPECT_FALSE(shown.contains(PayFullCard.right(8)));
        EXPECT_EQ(reader.DecryptCCNo(paymentNo), c.whole);
    }
    // Sealing takes whole numbers only. Text with a letter, a number that is already masked and an
    // empty entry are refused with one and the same message.
    for (const char *refused : {"12A", "4111-XXXX-1111", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(failureOf<Exception>([&] { m_module.SealCardNumber(QLatin1String(refused)); }),
                  "Only a whole card or account number can be entered.");
    }
}

// Checks by payment method what is stored for an entered number, then who may read it back.
// Methods 3 and 5 mask it as a card, 6 and 7 as an account, and cash keeps its text unchanged.
TEST_F(TdmServerPaymentTest, CardAndAccountNumbersAreStoredMaskedBesideTheirCipher)
{
    // The second argument of MaskNo selects the form: true for a card, false for an account
    // number.
    const QString maskedCard = m_session->MaskNo(PayFullCard, true);
    const QString maskedAccount = m_session->MaskNo(PayAccount, false);
    // Checked at the start because the case of a card that arrives masked uses this text as its
    // input.
    ASSERT_TRUE(maskedCard.contains(QStringLiteral("-XXXX-")));
    // CCDATAMASKED is "Y" only where the number was masked on arrival. Nothing whole is left to
    // encipher in that case, so no cipher is expected. Cash has no cipher either, but stays "N"
    // because its text is not a masked number.
    const struct
    {
        const char *name;
        int method;
        QString entered;
        QString shown;
        const char *masked;
        bool cipher;
    } cases[] = {
        {"card, full number", 3, PayFullCard, maskedCard, "N", true},
        {"card merchant, full number", 5, PayFullCard, maskedCard, "N", true},
        {"card, already masked", 3, maskedCard, maskedCard, "Y", false},
        {"transfer (6), account", 6, PayAccount, maskedAccount, "N", true},
        {"transfer (7), account", 7, PayAccount, maskedAccount, "N", true},
        {"cash keeps its text", 1, QStringLiteral("R-77"), QStringLiteral("R-77"), "N", false},
    };
    auto clerk = makeSession(PayAgency, 1);
    clerk->VQZUserPermissions().SetEnableViewFullCCNo(true);
    // The back office's clerk reads the records whose numbers it sees.
    clerk->VQZUserPermissions().SetPaymentPermissions(1);
    TdmServerPayment viewer;
    viewer.SetDatabaseDM(clerk.get());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 paymentNo = savePayment({{"PayMethod_LinkNo", c.method}, {"CkCCNo", c.entered}});
        EXPECT_EQ(paymentColumn(paymentNo, "CKCCNO").toString(), c.shown);
        EXPECT_EQ(paymentColumn(paymentNo, "CCDATAMASKED").toString(), QLatin1String(c.masked));
        EXPECT_EQ(!paymentColumn(paymentNo, "CKCCNOENCRYPT").isNull(), c.cipher);
        DataSet rows;
        load(rows, paymentNo);
        // Both fields are part of the loaded record but come back null, even for payments whose
        // cipher was just found in the table.
        EXPECT_TRUE(rows.fieldByName("CkCCNoEncrypt").isNull()) << "the cipher never leaves the server";
        EXPECT_TRUE(rows.fieldByName("CkCCNoDecrypt").isNull()) << "nor the whole number";
        if (c.cipher) {
            // Two sessions ask for the same payment. The fixture's session is refused, while the
            // clerk's gets exactly what was entered.
            EXPECT_EQ(failureOf<Exception>([&] { m_module.DecryptCCNo(paymentNo); }),
                      "No Permission To View Full CC Number");
            EXPECT_EQ(viewer.DecryptCCNo(paymentNo), c.entered);
        }
    }
    viewer.SetDatabaseDM(nullptr);
    // Four cases have a cipher and the clerk reads each of them once, which gives 4 entries. The
    // refused attempts add none; if they were logged too, the count would be 8.
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and TABLENAME = "
                    "'PAYMENT'"),
              4);
}

// A trigger records every write to an invoice, so the test sees how often and in which order the
// save touches them, not just the final amounts.
TEST_F(TdmServerPaymentTest, ApplicationsTouchEachInvoiceInOrderAndTheDatabaseRecomputesItsStatus)
{
    // Counts the writes of each invoice row, the no-change update included.
    run("recreate table TEST_INVOICETOUCH (SEQ BIGINT, INVOICENO BIGINT)");
    // The sequence gives the records an order, as a table by itself keeps none.
    run("recreate sequence TEST_INVOICETOUCH_SEQ");
    // The grants let the trigger's insert succeed for whichever database user performs the update.
    run("grant all on TEST_INVOICETOUCH to public");
    run("grant usage on sequence TEST_INVOICETOUCH_SEQ to public");
    // Position 99 places it behind triggers of the same event with lower positions. An update that
    // assigns a column its old value fires it as well.
    run("create or alter trigger TEST_INVOICE_AU_TOUCH for INVOICE active after update position 99 as begin "
        "insert into TEST_INVOICETOUCH (SEQ, INVOICENO) values (next value for TEST_INVOICETOUCH_SEQ, "
        "new.INVOICENO); end");
    DataSet rows;
    load(rows);
    // The amount equals the sum of the four applications: 50000 + 20000 + 15000 + 5000 = 90000.
    addPayment(rows, {{"PayMethod_LinkNo", 3}, {"CkCCNo", PayFullCard}, {"Amount", paymentCents(90000)}});
    auto applications = nested(rows, "PayDtlQuery");
    // Invoice A's booking, invoice B as a whole, A as a whole, A as a whole again.
    add(*applications, {{"PayDetailNo", -2}, {"Invoice_LinkNo", 1001}, {"Booking_LinkNo", 10010},
                        {"Amount", paymentCents(50000)}});
    add(*applications, {{"PayDetailNo", -3}, {"Invoice_LinkNo", 1002}, {"Amount", paymentCents(20000)}});
    add(*applications, {{"PayDetailNo", -4}, {"Invoice_LinkNo", 1001}, {"Amount", paymentCents(15000)}});
    add(*applications, {{"PayDetailNo", -5}, {"Invoice_LinkNo", 1001}, {"Amount", paymentCents(5000)}});
    const qint64 paymentNo = apply(rows);
    // The four applications took their keys in one reservation of the application table's generator.
    expectNewestKeyFromDeclaredGenerator(AccountingTables::Payment);
    expectNewestKeyFromDeclaredGenerator(AccountingTables::PayDtl);

    // Four lines give three writes. The lines run A, B, A, A; neighbours on the same invoice share
    // one write, but going back to A after B makes a new one. The inner query sorts the rows
    // before list joins them.
    EXPECT_EQ(value("select list(INVOICENO, ',') from (select INVOICENO from TEST_INVOICETOUCH order by SEQ)")
                  .toString(),
              "1001,1002,1001");
    // The lines were sent with keys -2 to -5 and without a profile type. The conditions show that
    // each got a positive key and took type 'I' from its payment.
    EXPECT_EQ(count("select count(*) from PAYDTL where PAYDETAILNO > 0 and PROFILETYPE_LINKCODE = 'I' and "
                    "PAYMENT_LINKNO = " + QString::number(paymentNo)),
              4);
    // The payment was made by method 3, a card, which marks the booking. Its application of 50000
    // meets the fare of 50000, so the client's status becomes 'C'.
    EXPECT_EQ(value("select CLIENTPAIDBYCC from BOOKING where BOOKINGNO = 10010").toString(), "Y");
    EXPECT_EQ(value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 10010").toString(), "C");
    // Only applications without a booking count as part payment: 15000 + 5000 = 20000 for invoice
    // 1001. The 50000 applied to its booking is left out.
    EXPECT_EQ(count("select PARTPAYAMT from INVOICE where INVOICENO = 1001"), 20000);
    EXPECT_EQ(count("select PARTPAYAMT from INVOICE where INVOICENO = 1002"), 20000);
    // Invoice 1001 stays open although its booking is closed, because a part payment is still
    // recorded on it. Invoice 2001 got no application and is unchanged.
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 1001").toString(), "O");
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 2001").toString(), "O");

    // The booking paid in full closes its invoice once nothing is part paid.
    run("delete from PAYDTL where BOOKING_LINKNO is null");
    // Assigning the date to itself changes no data but fires the update triggers, which work out
    // the status again from the remaining applications.
    run("update INVOICE set ISSUEDATE = ISSUEDATE where INVOICENO = 1001");
    EXPECT_EQ(value("select PAYSTATUS_LINKCODE from INVOICE where INVOICENO = 1001").toString(), "C");
}

// The steps build on each other: payment `coded` first provides the duplicate code, then gets an
// application, and finally lies on a deposit. Moving a step can change which rule refuses the
// save.
TEST_F(TdmServerPaymentTest, WhatCannotBeSavedIsRefusedWithItsReason)
{
    const qint64 coded = savePayment({{"Code", "R1"}});
    EXPECT_THAT(paymentFailure({{"Code", "R1"}}).toStdString(), ::testing::EndsWith(": Duplicate Payment Code"));
    DataSet noPayee;
    load(noPayee);
    // An invalid QVariant overwrites the default type "I" with null. The application line is
    // valid, so the missing type is what stops the save.
    addPayment(noPayee, {{"ProfileType_LinkCode", QVariant()}});
    add(*nested(noPayee, "PayDtlQuery"), {{"PayDetailNo", -2}, {"Invoice_LinkNo", 1001}, {"Amount", paymentCents(1)}});
    EXPECT_THAT(applyFailure(noPayee).toStdString(), ::testing::HasSubstr("Payment ProfileType_LinkCode Not Specified"));

    // An application whose invoice is not the agency's names the booking and invoice it failed on.
    DataSet foreign;
    load(foreign);
    addPayment(foreign, {});
    // Invoice 2001 and booking 20010 do exist, but in agency 2. The save has to fail on the
    // agency, not on unknown numbers.
    add(*nested(foreign, "PayDtlQuery"), {{"PayDetailNo", -2}, {"Invoice_LinkNo", 2001}, {"Booking_LinkNo", 20010},
                                          {"Amount", paymentCents(100)}});
    EXPECT_THAT(applyFailure(foreign).toStdString(), ::testing::EndsWith(" BookingNo=20010, InvoiceNo=2001"));

    // Applications and deposit lines are not changed or removed here; a deleted payment is voided.
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9001, %1, 1001, 4000, 'I', 1)")
            .arg(coded));
    DataSet changed;
    load(changed, coded);
    auto applications = nested(changed, "PayDtlQuery");
    applications->edit();
    set(*applications, "Amount", paymentCents(1));
    applications->post();
    EXPECT_THAT(applyFailure(changed).toStdString(),
                ::testing::EndsWith(": An application of a payment is changed or removed only by voiding the payment."));
    EXPECT_EQ(count("select AMOUNT from PAYDTL where PAYDETAILNO = 9001"), 4000);
    const qint64 plain = savePayment({});
    // Set before the payment is deleted; the session keeps this authorization for the remaining
    // steps.
    m_session->SetUserAuthorization(2);
    DataSet removed;
    load(removed, plain);
    removed.deleteRow();
    // Unlike its lines, the payment itself may be deleted. The apply succeeds, and the row is gone
    // from PAYMENT.
    EXPECT_EQ(applyFailure(removed), QStringLiteral("(no failure)"));
    EXPECT_EQ(count("select count(*) from PAYMENT where PAYMENTNO = " + QString::number(plain)), 0);

    // A receipt joins one deposit, and keeps its amount and bank while it is on it.
    const qint64 first = savePayment({{"PayType_LinkNo", 3}, {"Bank_LinkNo", PayBank}});
    // Puts the receipt on the first deposit by SQL, which sets up the three refusals that follow.
    run(QStringLiteral("insert into DEPOSITDTL (DEPOSIT_LINKNO, RECEIPT_LINKNO, AGENCY_LINKNO) values (%1, %2, 1)")
            .arg(first)
            .arg(coded));
    DataSet second;
    load(second);
    addPayment(second, {{"PayType_LinkNo", 3}, {"Bank_LinkNo", PayBank}});
    // Deposit_LinkNo -1 is the temporary key that addPayment gave the new deposit, so the line
    // points at a payment that is not stored yet.
    add(*nested(second, "DepositDtlQuery"), {{"Deposit_LinkNo", -1}, {"Receipt_LinkNo", coded}});
    EXPECT_THAT(applyFailure(second).toStdString(), ::testing::EndsWith(": Receipt Is Already Linked To A Deposit"));
    // The same receipt could be edited freely before; it is the deposit line that now locks its
    // amount.
    DataSet deposited;
    load(deposited, coded);
    deposited.edit();
    set(deposited, "Amount", paymentCents(1));
    deposited.post();
    EXPECT_THAT(applyFailure(deposited).toStdString(),
                ::testing::EndsWith(": Cannot modify Amount or Bank Acct On Payment Linked to a Deposit"));
    DataSet lines;
    load(lines, first);
    auto depositLines = nested(lines, "DepositDtlQuery");
    depositLines->deleteRow();
    EXPECT_THAT(applyFailure(lines).toStdString(),
                ::testing::EndsWith(": A deposit line is changed or removed only by voiding the deposit."));
    // Still the one line inserted above: the second deposit added none, and the refused deletion
    // removed none.
    EXPECT_EQ(count("select count(*) from DEPOSITDTL"), 1);
}

// Runs every case with a session of its own. Each loads an existing receipt by key and then tries
// to save a new payment, so the reading right and the writing right are checked apart.
TEST_F(TdmServerPaymentTest, RightsOfTheLoginDecideWhatItMayReadAndWrite)
{
    const qint64 receipt = savePayment({});
    // For the back office (application type 1), level 3 refuses loading and saving, 0 allows
    // loading only and 1 allows both. The front office cases (2000) have level 0 and may still
    // save, so there only the two item flags decide. The receipt bar leaves pay type 2 alone, and
    // the voucher bar applies once a voucher invoice is named.
    const struct
    {
        const char *name;
        int appType;
        int paymentLevel; ///< back-office payment permission level
        bool noReceipts;  ///< item 35
        bool noVouchers;  ///< item 54
        Values payment;
        const char *loadRefusal;
        const char *saveRefusal;
    } cases[] = {
        {"front office, receipts barred", 2000, 0, true, false, {}, "", "No permission to issue receipts."},
        {"front office, receipts barred, payment made", 2000, 0, true, false,
         {{"PayType_LinkNo", 2}, {"Profile_LinkNo", 102}, {"ProfileType_LinkCode", "V"}}, "", ""},
        {"front office, vouchers barred", 2000, 0, false, true, {{"Voucher_InvoiceNo", 1002}}, "",
         "No permission to pay by voucher."},
        {"front office, vouchers barred, cash", 2000, 0, false, true, {}, "", ""},
        {"back office, view only", 1, 3, false, false, {}, "No permission to view payments.",
         "No permission to insert/update payments."},
        {"back office, read", 1, 0, false, false, {}, "", "No permission to insert/update payments."},
        {"back office, write", 1, 1, false, false, {}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto login = makeSession(PayAgency, c.appType);
        login->VQZUserPermissions().SetPaymentPermissions(c.paymentLevel);
        login->KSUserPermissions().SetDisableAbilitytoIssueReceipt(c.noReceipts);
        login->KSUserPermissions().SetDisableVoucherPay(c.noVouchers);
        // The module is shared by all cases while each login lives for one pass of the loop, so it
        // is detached again at the end of the pass.
        m_module.SetDatabaseDM(login.get());
        DataSet existing;
        if (*c.loadRefusal)
            EXPECT_EQ(failureOf<EViewPermissionException>([&] { load(existing, receipt); }), c.loadRefusal);
        else
            EXPECT_NO_THROW(load(existing, receipt));
        // Counted anew for each case, because the cases that are allowed to save leave their
        // payments behind.
        const qint64 before = count("select count(*) from PAYMENT");
        DataSet rows;
        // Loading without a key must work even for the login that may not view payments; its
        // refusal is expected only when a record is asked for by its key.
        load(rows);
        addPayment(rows, c.payment);
        if (*c.saveRefusal) {
            EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::EndsWith(c.saveRefusal));
            EXPECT_EQ(count("select count(*) from PAYMENT"), before);
        } else {
            EXPECT_GT(apply(rows), 0);
        }
        m_module.SetDatabaseDM(nullptr);
    }
    auto barred = makeSession(PayAgency);
    barred->KSUserPermissions().SetDisableAbilitytoIssueReceipt(true);
    m_module.SetDatabaseDM(barred.get());
    DataSet rows;
    load(rows);
    addPayment(rows, {});
    // The refusal reaches the caller as the apply's failure, whose cause is the permission exception.
    try {
        apply(rows);
        ADD_FAILURE() << "the receipt was saved";
    } catch (const EApplyUpdatesError &error) {
        // The outer exception carries the cause as an exception pointer. Throwing it again is the
        // way to check its type, which callers need to tell a missing right from other failures.
        EXPECT_THROW(std::rethrow_exception(error.original()), EInsertUpdatePermissionException);
    }
    // Back to the fixture's session, because `barred` ends with this test while the module lives
    // on until the fixture is destroyed.
    m_module.SetDatabaseDM(m_session.get());
}

// Agency 2 saves a payment and a check, then agency 1 tries to read, change, reuse and deposit
// them. The rows use the same bank number and codes on purpose, so that only the agency separates
// them.
TEST_F(TdmServerPaymentTest, AnAgencyNeverSeesOrChangesAnotherAgencysPayments)
{
    auto other = makeSession(OtherPayAgency);
    m_module.SetDatabaseDM(other.get());
    const qint64 theirs = savePayment({{"Profile_LinkNo", 201}, {"Code", "X1"}, {"InvoiceRef", "INV-9"}});
    const qint64 theirCheck = savePayment({{"PayType_LinkNo", 2}, {"PayMethod_LinkNo", 2}, {"Profile_LinkNo", 202},
                                           {"ProfileType_LinkCode", "V"}, {"Bank_LinkNo", PayBank}, {"CkCCNo", "777"}});
    // Their payment as loaded in their session, then sent changed under agency 1's session.
    DataSet theirRows;
    // The rows are loaded while the module still has agency 2's session, then applied under agency
    // 1's. This imitates a client that sends a record it could never have loaded itself.
    load(theirRows, theirs);
    m_module.SetDatabaseDM(m_session.get());
    theirRows.edit();
    set(theirRows, "Remarks", "Changed by another agency");
    theirRows.post();
    EXPECT_FALSE(applyFailure(theirRows).isEmpty());
    // Read straight from the table: the remark is still null, so nothing of the change was
    // written.
    EXPECT_TRUE(paymentColumn(theirs, "REMARKS").isNull());

    DataSet rows;
    load(rows, theirs);
    // Another agency's key gives an empty result rather than an exception, just like a key that
    // does not exist.
    EXPECT_EQ(rows.recordCount(), 0);
    // Check 777 is stored for this very bank number and INV-9 for this very profile, but both
    // belong to agency 2, so neither lookup may report them.
    EXPECT_FALSE(m_module.FindCheckNo(PayBank, 777));
    EXPECT_FALSE(m_module.CheckDupeInvoiceRef(0, QStringLiteral("INV-9"), 201));

    // The same code and check number are free in agency 1; its bank's number changes, agency 2's not.
    const qint64 ours = savePayment({{"Code", "X1"}});
    const qint64 ourCheck = savePayment({{"PayType_LinkNo", 2}, {"PayMethod_LinkNo", 2}, {"Profile_LinkNo", 102},
                                         {"ProfileType_LinkCode", "V"}, {"Bank_LinkNo", PayBank}, {"CkCCNo", "777"}});
    EXPECT_GT(ours, 0);
    EXPECT_EQ(paymentColumn(ourCheck, "CHECKNO").toLongLong(), 777);
    EXPECT_EQ(bankCheckNo(OtherPayAgency), 777);
    // Both agencies have now used 777, so equal numbers would prove nothing. With agency 2 set
    // back to 100 and agency 1 writing 778, a stray update would show.
    run("update BANK_CHECKNO set CHECKNO = 100 where AGENCY_LINKNO = 2");
    savePayment({{"PayType_LinkNo", 2}, {"PayMethod_LinkNo", 2}, {"Profile_LinkNo", 102},
                 {"ProfileType_LinkCode", "V"}, {"Bank_LinkNo", PayBank}, {"CkCCNo", "778"}});
    EXPECT_EQ(bankCheckNo(OtherPayAgency), 100);

    // Their receipt cannot be deposited, nor their payment changed, by agency 1.
    DataSet deposit;
    load(deposit);
    addPayment(deposit, {{"PayType_LinkNo", 3}, {"Bank_LinkNo", PayBank}});
    add(*nested(deposit, "DepositDtlQuery"), {{"Deposit_LinkNo", -1}, {"Receipt_LinkNo", theirs}});
    EXPECT_FALSE(applyFailure(deposit).isEmpty());
    EXPECT_EQ(count("select count(*) from DEPOSITDTL"), 0);
    EXPECT_EQ(paymentColumn(theirs, "AGENCY_LINKNO").toLongLong(), OtherPayAgency);
    EXPECT_EQ(paymentColumn(theirCheck, "CHECKNO").toLongLong(), 777);
    // Exactly the receipt and the check that agency 2 saved itself.
    EXPECT_EQ(count("select count(*) from PAYMENT where AGENCY_LINKNO = 2"), 2);
}

// InsertPay creates a payment from plain arguments, with no DataSet involved. The checks show that
// the check number, the bank's number and the conversion rate are treated as in an ordinary save.
TEST_F(TdmServerPaymentTest, InsertPayCreatesAPaymentThroughTheSameRules)
{
    const QDateTime when(QDate(2026, 4, 1), QTime(10, 0));
    // The amount is given in cents, and the check number as text, which ends up in CHECKNO as a
    // number. A last argument of -1 stands for no branch and is stored as null.
    const qint64 check = m_module.InsertPay(2, 12345, PayBank, when, 2, 102, QStringLiteral("Pymt for Inv #7"),
                                            QStringLiteral("3001"), {}, {}, -1);
    ASSERT_GT(check, 0);
    EXPECT_EQ(paymentColumn(check, "CONVRATE").toLongLong(), 10000) << "a rate of 1 in ten-thousandths";
    EXPECT_EQ(paymentColumn(check, "CHECKNO").toLongLong(), 3001);
    EXPECT_EQ(paymentColumn(check, "AMOUNT").toLongLong(), 12345);
    EXPECT_EQ(paymentColumn(check, "EQUIVAMOUNT").toLongLong(), 12345);
    EXPECT_EQ(paymentColumn(check, "APPEXCR").toLongLong(), 0);
    EXPECT_TRUE(paymentColumn(check, "BRANCH_LINKNO").isNull());
    EXPECT_TRUE(paymentColumn(check, "SUBMITTO_LINKCODE").isNull());
    EXPECT_EQ(bankCheckNo(), 3001);

    // A rate sent as 1 by a client is stored as 10000 too.
    const qint64 plain = savePayment({{"ConvRate", 1}});
    EXPECT_EQ(paymentColumn(plain, "CONVRATE").toLongLong(), 10000);
    EXPECT_GT(m_module.InsertPay(1, 500, PayBank, when, 1, 101, {}, {}, {}, {}, 3), 0);
    // The amount of 500 occurs once in this test, so it is enough to find the payment. Here the
    // last argument, 3, is stored as the branch.
    EXPECT_EQ(value("select BRANCH_LINKNO from PAYMENT where AMOUNT = 500").toLongLong(), 3);
}

/// The payment declared through field definitions, on the same rows and rules.
class TdmServerNewPaymentTest : public TdmServerPaymentTest
{
protected:
    void SetUp() override
    {
        // The base step creates m_session and refills the tables, so it has to run before the
        // second module is attached.
        TdmServerPaymentTest::SetUp();
        m_new.SetDatabaseDM(m_session.get());
    }
    void TearDown() override
    {
        // Detached before the base fixture winds down, so the module no longer points at the
        // session by then.
        m_new.SetDatabaseDM(nullptr);
        TdmServerPaymentTest::TearDown();
    }

    // Loads through the second module. Without a valid recNo no RecNo parameter is created, which
    // gives an empty record set ready for a new payment.
    void loadNew(DataSet &client, const QVariant &recNo = {})
    {
        Params params;
        if (recNo.isValid())
            params.createParam(ftLargeint, "RecNo").setValue(recNo);
        CopyToClientDataset(m_new.GetData(&params), client);
        // Switched on after the copy, so the loaded rows do not count as changes and the delta
        // holds only what the test edits later.
        client.setLogChanges(true);
    }

    // Extracts the logged changes and sends just those, as a client would. Exceptions from the
    // module pass through unchanged, so tests catch them with failureOf.
    qint64 applyNew(const DataSet &client)
    {
        DataSet delta;
        delta.loadDelta(client);
        return m_new.ApplyUpdates(delta);
    }

    // Attached to the same session as m_module, so a test can save with one and load with the
    // other.
    TdmServerNewPayment m_new;
};

// The payments are saved through the first module and loaded through the second, which shows that
// both read the same stored rows in the same way. Its nested sets have other names: payDtl and
// depositDtl.
TEST_F(TdmServerNewPaymentTest, EachPayTypeLoadsItsOwnLinesAndNoNumberLeavesTheServer)
{
    const qint64 receipt = savePayment({{"PayMethod_LinkNo", 3}, {"CkCCNo", PayFullCard}});
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9001, %1, 1001, 4000, 'I', 1)")
            .arg(receipt));
    const qint64 deposit = savePayment({{"PayType_LinkNo", 3}, {"Bank_LinkNo", PayBank}});
    run(QStringLiteral("insert into DEPOSITDTL (DEPOSIT_LINKNO, RECEIPT_LINKNO, AGENCY_LINKNO) values (%1, %2, 1)")
            .arg(deposit)
            .arg(receipt));
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9002, %1, 1001, 1, 'I', 1)")
            .arg(deposit));
    const qint64 other = savePayment({{"PayType_LinkNo", 4}});
    run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                       "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (9003, %1, 1001, 1, 'I', 1)")
            .arg(other));
    const struct
    {
        const char *name;
        qint64 paymentNo;
        int applications;
        int depositLines;
    } cases[] = {{"receipt", receipt, 1, 0}, {"deposit", deposit, 0, 1}, {"pay type 4", other, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 9002 and 9003 again name a deposit and a payment of type 4, and must stay out of the
        // applications.
        DataSet rows;
        loadNew(rows, c.paymentNo);
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(nested(rows, "payDtl")->recordCount(), c.applications);
        EXPECT_EQ(nested(rows, "depositDtl")->recordCount(), c.depositLines);
    }
    DataSet rows;
    loadNew(rows, receipt);
    EXPECT_EQ(number(rows, "deposit_LinkNo"), deposit);
    EXPECT_EQ(text(rows, "profileType_LinkCode"), "I");
    // The client gets the masked text. The cipher and the whole number come back null, although
    // the cipher is stored for this card payment.
    EXPECT_EQ(text(rows, "CkCCNo"), m_session->MaskNo(PayFullCard, true));
    EXPECT_TRUE(rows.fieldByName("CkCCNoEncrypt").isNull());
    EXPECT_TRUE(rows.fieldByName("ckCCNoDecrypt").isNull());
    DataSet theirs;
    auto other2 = makeSession(OtherPayAgency);
    m_new.SetDatabaseDM(other2.get());
    loadNew(theirs, receipt);
    EXPECT_EQ(theirs.recordCount(), 0) << "another agency's session finds nothing";
    // Restored so that the module does not keep pointing at other2, which ends with this test.
    m_new.SetDatabaseDM(m_session.get());
}

TEST_F(TdmServerNewPaymentTest, ASaveFollowsTheSameRulesAsTheProviderModule)
{
    DataSet rows;
    loadNew(rows);
    // The field names are the same for both modules, so addPayment serves here too. The rate of 1
    // is sent to see it stored as 10000.
    addPayment(rows, {{"PayMethod_LinkNo", 3}, {"CkCCNo", PayFullCard}, {"ConvRate", 1}});
    auto applications = nested(rows, "payDtl");
    add(*applications, {{"PayDetailNo", -2}, {"Invoice_LinkNo", 1001}, {"Booking_LinkNo", 10010},
                        {"Amount", paymentCents(50000)}});
    add(*applications, {{"PayDetailNo", -3}, {"Invoice_LinkNo", 1002}, {"Amount", paymentCents(20000)}});
    add(*applications, {{"PayDetailNo", -4}, {"Invoice_LinkNo", 1001}, {"Amount", paymentCents(15000)}});
    const qint64 paymentNo = applyNew(rows);
    ASSERT_GT(paymentNo, 0);
    EXPECT_EQ(paymentColumn(paymentNo, "CKCCNO").toString(), m_session->MaskNo(PayFullCard, true));
    EXPECT_EQ(paymentColumn(paymentNo, "CONVRATE").toLongLong(), 10000);
    EXPECT_EQ(count("select count(*) from PAYDTL where PROFILETYPE_LINKCODE = 'I' and PAYMENT_LINKNO = "
                    + QString::number(paymentNo)),
              3);
    EXPECT_EQ(value("select CLIENTPAIDBYCC from BOOKING where BOOKINGNO = 10010").toString(), "Y");
    // Only the 15000 without a booking counts as part payment of invoice 1001; the 50000 went to
    // booking 10010.
    EXPECT_EQ(count("select PARTPAYAMT from INVOICE where INVOICENO = 1001"), 15000);
    EXPECT_EQ(count("select PARTPAYAMT from INVOICE where INVOICENO = 1002"), 20000);

    const struct
    {
        const char *name;
        Values payment;
        const char *message;
    } refusals[] = {
        {"check number with a letter",
         {{"PayType_LinkNo", 2}, {"PayMethod_LinkNo", 2}, {"Bank_LinkNo", PayBank}, {"CkCCNo", "12A"}},
         "CheckNo is not valid: 12A"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.name);
        DataSet refused;
        loadNew(refused);
        addPayment(refused, r.payment);
        const qint64 before = count("select count(*) from PAYMENT");
        // A substring is enough here, so the check does not depend on any text around the reason.
        EXPECT_THAT(failureOf<Exception>([&] { applyNew(refused); }).toStdString(), ::testing::HasSubstr(r.message));
        EXPECT_EQ(count("select count(*) from PAYMENT"), before);
    }
    DataSet changed;
    loadNew(changed, paymentNo);
    auto loaded = nested(changed, "payDtl");
    loaded->edit();
    set(*loaded, "Amount", paymentCents(1));
    loaded->post();
    EXPECT_THAT(failureOf<Exception>([&] { applyNew(changed); }).toStdString(),
                ::testing::HasSubstr("changed or removed only by voiding the payment"));
    // 50000 + 20000 + 15000 = 85000, the amounts as first saved, so the refused edit left no
    // trace.
    EXPECT_EQ(count("select sum(AMOUNT) from PAYDTL where PAYMENT_LINKNO = " + QString::number(paymentNo)), 85000);

    const qint64 check = m_new.InsertPay(2, 700, PayBank, QDateTime(QDate(2026, 4, 1), QTime(10, 0)), 2, 102, {},
                                         QStringLiteral("4001"), {}, {}, -1);
    EXPECT_EQ(paymentColumn(check, "CHECKNO").toLongLong(), 4001);
    EXPECT_EQ(paymentColumn(check, "CONVRATE").toLongLong(), 10000);
    EXPECT_EQ(bankCheckNo(), 4001);
}

// Sends payment, journal entry and entry lines as three nested levels in one apply. The first save
// must store all of them; the second fails on its last line and must store none.
TEST_F(TdmServerNewPaymentTest, APaymentAndItsJournalEntryAreSavedTogetherOrNotAtAll)
{
    for (const char *table : {"JEDTL", "JE", "GL"})
        run(QStringLiteral("delete from ") + QLatin1String(table));
    // These account numbers are larger than 32 bits can hold, so a link that is cut short on its
    // way to the table would show up in the stored lines.
    const qint64 cash = 5000000011;
    const qint64 sales = 5000000012;
    const qint64 theirSales = 6000000012;
    for (const auto &[account, agency] : {std::pair{cash, PayAgency}, {sales, PayAgency}, {theirSales, OtherPayAgency}})
        run(QStringLiteral("insert into GL (GLNO, AGENCY_LINKNO) values (%1, %2)").arg(account).arg(agency));
    /// A new receipt with its entry: cash debited, `creditAccount` credited.
    const auto receiptWithEntry = [&](bool fieldDefined, DataSet &rows, qint64 creditAccount) {
        if (fieldDefined)
            loadNew(rows);
        else
            load(rows);
        addPayment(rows, {});
        auto entries = nested(rows, fieldDefined ? "JE" : "JEQuery");
        // The entry has the temporary key -7, and both lines below name it in JERecord_LinkNo. On
        // saving, entry, lines and payment must all move to the key the server assigns.
        add(*entries, {{"JERecordNo", -7}, {"JEType_LinkNo", 1}, {"CreationDate", QDate(2026, 3, 2)},
                       {"Remarks", "Receipt"}});
        auto lines = nested(*entries, fieldDefined ? "JEDtl" : "JEDtlQuery");
        add(*lines, {{"JEDetailNo", -8}, {"JERecord_LinkNo", -7}, {"IndexNo", 0}, {"GL_LinkNo", cash},
                     {"DebitAmount", paymentCents(10000)}});
        add(*lines, {{"JEDetailNo", -9}, {"JERecord_LinkNo", -7}, {"IndexNo", 1}, {"GL_LinkNo", creditAccount},
                     {"CreditAmount", paymentCents(10000)}});
    };
    // Joins the three counts into one text, such as 1/1/2 after the first save: one payment, one
    // entry, two lines. RDB$DATABASE is Firebird's table with a single row, which makes it a handy
    // source for such a query.
    const QString stored = QStringLiteral("select (select count(*) from PAYMENT) || '/' || (select count(*) from JE) "
                                          "|| '/' || (select count(*) from JEDTL) from RDB$DATABASE");
    const struct
    {
        const char *module;
        bool fieldDefined;
    } cases[] = {{"provider-style", false}, {"field-defined", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.module);
        DataSet rows;
        receiptWithEntry(c.fieldDefined, rows, sales);
        const qint64 paymentNo = c.fieldDefined ? applyNew(rows) : apply(rows);
        ASSERT_GT(paymentNo, 0);
        const qint64 jeNo = paymentColumn(paymentNo, "JERECORD_LINKNO").toLongLong();
        ASSERT_GT(jeNo, 0) << "the payment points at its entry";
        EXPECT_EQ(value(QStringLiteral("select AGENCY_LINKNO || '/' || JETYPE_LINKNO || '/' || REMARKS from JE where "
                                       "JERECORDNO = %1")
                            .arg(jeNo))
                      .toString(),
                  "1/1/Receipt");
        // Debit and credit are sent as separate fields but stored in one signed AMOUNT: the debit
        // as 10000 and the credit as -10000.
        EXPECT_EQ(value(QStringLiteral("select list(GL_LINKNO || ':' || AMOUNT, ' ') from (select GL_LINKNO, AMOUNT "
                                       "from JEDTL where JERECORD_LINKNO = %1 and AGENCY_LINKNO = 1 order by INDEXNO)")
                            .arg(jeNo))
                      .toString(),
                  QStringLiteral("%1:10000 %2:-10000").arg(cash).arg(sales));

        // A line on another agency's account fails: neither the payment nor any part of its entry is kept.
        const QString before = value(stored).toString();
        DataSet refused;
        receiptWithEntry(c.fieldDefined, refused, theirSales);
        EXPECT_THAT(failureOf<Exception>([&] { c.fieldDefined ? applyNew(refused) : apply(refused); }).toStdString(),
                    ::testing::HasSubstr("The linked record does not exist."));
        EXPECT_EQ(value(stored).toString(), before);
    }
}

// A payment that carries Voucher_ fields makes the server build an invoice too, with bookings and
// an agent's share depending on the voucher type. Both modules run through the same cases.
TEST_F(TdmServerNewPaymentTest, APaymentAgainstAVoucherSavesItsVoucherInvoiceInTheSameApply)
{
    // The agent's rate is read through the profile module, under the login's profile rights.
    grantEveryRecordRight(*m_session);
    run("delete from PROFILE where PROFILENO in (103, 104)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, AGENCY_LINKNO) values (103, 'A', 'Rated', "
        "5000, 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (104, 'A', 'Unrated', 1)");
    // Hides the differences between the modules, which are the name of the nested set and the
    // calls to load and apply, so that one loop can test both.
    struct Module
    {
        const char *name;
        const char *applications;
        std::function<void(DataSet &)> load;
        std::function<qint64(const DataSet &)> apply;
    };
    const Module modules[] = {
        {"provider-style", "PayDtlQuery", [this](DataSet &rows) { load(rows); },
         [this](const DataSet &rows) { return apply(rows); }},
        {"field-defined", "payDtl", [this](DataSet &rows) { loadNew(rows); },
         [this](const DataSet &rows) { return applyNew(rows); }},
    };
    // Type 1 makes two bookings whose commissions cancel out, 15000 and -15000. Type 2 makes one
    // booking with the given fare, or 0 if none is sent, and an agent row: rate 5000 on a
    // commission of 3 gives 3 * 5000 / 10000 = 1.5, stored as 2. An agent without a rate still
    // gets a row, with zeros. Type 3 makes an invoice without bookings.
    const struct
    {
        const char *name;
        Values voucher;
        qint64 namedInvoice; ///< the application's invoice as sent
        const char *invoice;  ///< type and pay status
        const char *bookings; ///< "<submit to> <fare> <commission>" per booking
        const char *agents;   ///< "<rate> <amount>"
    } cases[] = {
        {"type 1", {{"Voucher_Type", 1}, {"Voucher_Amount", 15000}, {"Voucher_ConfirmNo", "CF1"}}, 0,
         "V N", "V 0 15000 CF1|V 0 -15000 CF1", ""},
        {"type 2 with a rated agent",
         {{"Voucher_Type", 2}, {"Voucher_Amount", 3}, {"Voucher_TotalFare", 20000},
          {"Voucher_AgentNo", 103}, {"Voucher_TravelType", 1}},
         0, "S N", "C 20000 3 ", "5000 2"},
        {"type 2 with an agent without a rate",
         {{"Voucher_Type", 2}, {"Voucher_Amount", 3}, {"Voucher_AgentNo", 104}, {"Voucher_TravelType", 1}},
         0, "S N", "C 0 3 ", "0 0"},
        {"type 3", {{"Voucher_Type", 3}, {"Voucher_Amount", 15000}}, 0, "V O", "", ""},
        {"an application naming an invoice keeps it", {{"Voucher_Type", 3}}, 1001, "V O", "", ""},
    };
    // Counts on across cases and modules, so no invoice number is used twice: the first module
    // takes 501 to 506, the second 507 to 512.
    qint64 number = 500;
    for (const Module &module : modules) {
        SCOPED_TRACE(module.name);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            DataSet rows;
            module.load(rows);
            addPayment(rows, {{"Profile_LinkNo", 102}, {"ProfileType_LinkCode", "V"}, {"Voucher_ClientNo", 101},
                              {"Voucher_BranchNo", 1}, {"Voucher_InvoiceNumber", ++number}});
            // The fields common to all cases were posted by addPayment; the row is reopened to add
            // those of the case.
            rows.edit();
            for (const auto &[field, value] : c.voucher)
                set(rows, field, value);
            rows.post();
            // An invoice link of 0 means that the application names no invoice; the server is then
            // expected to fill in the voucher's.
            add(*nested(rows, module.applications),
                {{"PayDetailNo", -2}, {"Invoice_LinkNo", c.namedInvoice}, {"Amount", paymentCents(100)}});
            const qint64 paymentNo = module.apply(rows);
            ASSERT_GT(paymentNo, 0);
            const qint64 invoiceNo = paymentColumn(paymentNo, "VOUCHER_LINKNO").toLongLong();
            ASSERT_GT(invoiceNo, 0);
            const QString where = QStringLiteral(" where INVOICENO = %1 and AGENCY_LINKNO = 1").arg(invoiceNo);
            EXPECT_EQ(value("select INVOICETYPE_LINKCODE || ' ' || PAYSTATUS_LINKCODE from INVOICE" + where).toString(),
                      QLatin1String(c.invoice));
            EXPECT_EQ(count("select INVOICENUMBER from INVOICE" + where), number);
            EXPECT_EQ(count("select CLIENT_LINKNO from INVOICE" + where), 101);
            // For a voucher without bookings there is no row, min gives null and the result counts
            // as 0. The check of the booking link below depends on that.
            const qint64 firstBooking = count(QStringLiteral("select min(BOOKINGNO) from BOOKING where "
                                                             "INVOICE_LINKNO = %1 and INDEXNO = 1")
                                                  .arg(invoiceNo));
            // Joining text with null gives null, and list skips nulls, so a booking without a
            // confirmation number would vanish from the result without coalesce. This is also why
            // the expected text of type 2 ends with a blank.
            EXPECT_EQ(value(QStringLiteral("select list(B, '|') from (select SUBMITTO_LINKCODE || ' ' || TOTALFARE || "
                                           "' ' || COMMAMT || ' ' || coalesce(CONFIRMNO, '') B from BOOKING where "
                                           "INVOICE_LINKNO = %1 and VENDOR_LINKNO = 102 order by INDEXNO)")
                                .arg(invoiceNo))
                          .toString(),
                      QLatin1String(c.bookings));
            EXPECT_EQ(value(QStringLiteral("select list(RATE || ' ' || AMOUNT, '|') from AGENTBKG where "
                                           "INVOICE_LINKNO = %1")
                                .arg(invoiceNo))
                          .toString(),
                      QLatin1String(c.agents));
            // The link sent as 0 is replaced by the new voucher invoice, whereas the application
            // that named 1001 keeps it although a voucher invoice was built as well.
            EXPECT_EQ(count(QStringLiteral("select INVOICE_LINKNO from PAYDTL where PAYMENT_LINKNO = %1").arg(paymentNo)),
                      c.namedInvoice ? c.namedInvoice : invoiceNo);
            const QVariant bookingLink =
                value(QStringLiteral("select BOOKING_LINKNO from PAYDTL where PAYMENT_LINKNO = %1").arg(paymentNo));
            // With bookings present, the application is tied to the first one, which for type 1 is
            // the one with the positive commission. Without them the link stays empty or 0.
            if (firstBooking)
                EXPECT_EQ(bookingLink.toLongLong(), firstBooking);
            else
                EXPECT_TRUE(bookingLink.isNull() || bookingLink.toLongLong() == 0);
        }

        // A payment that fails after its voucher invoice was built leaves neither.
        const qint64 invoices = count("select count(*) from INVOICE");
        const qint64 payments = count("select count(*) from PAYMENT");
        DataSet bad;
        module.load(bad);
        // The voucher fields are complete, and the payment fails on its check number instead. An
        // invoice built on the way must therefore disappear together with the payment.
        addPayment(bad, {{"PayType_LinkNo", 2}, {"PayMethod_LinkNo", 2}, {"Bank_LinkNo", PayBank}, {"CkCCNo", "12A"},
                         {"Profile_LinkNo", 102}, {"ProfileType_LinkCode", "V"}, {"Voucher_Type", 1},
                         {"Voucher_ClientNo", 101}, {"Voucher_BranchNo", 1}, {"Voucher_Amount", 100},
                         {"Voucher_InvoiceNumber", ++number}});
        EXPECT_THAT(failureOf<Exception>([&] { module.apply(bad); }).toStdString(),
                    ::testing::HasSubstr("CheckNo is not valid: 12A"));
        EXPECT_EQ(count("select count(*) from INVOICE"), invoices);
        EXPECT_EQ(count("select count(*) from PAYMENT"), payments);
    }
}
