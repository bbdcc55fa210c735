/*
 * Drives the payment module the way a payment screen does and then reads the database tables to
 * see what arrived. NewPayment opens a row, InsertPay and InsertPayDtl add the receipt and its
 * lines under negative temporary keys, InsertJE and InsertJEDtl can add a journal entry, and
 * CommitTransaction stores the lot or throws. The rows sit in data sets owned by the module, so
 * each call builds on the row the one before left current. Other tests cover copying, loading and
 * the rights on a card number. Integer amounts are in cents throughout.
 */
#include "data/currency.h"

#include "paymentclientfixture.h"

#include <gtest/gtest.h>

#include <QDate>

class TDMLocalPaymentTest : public PaymentClientFixture
{
protected:
    /// What the screen does to receive 150.00 from the client: a new payment, the receipt and its two applications.
    qint64 buildReceipt(qint64 firstInvoice)
    {
        // Opens the payment data set with a default row of its own. InsertPay adds the receipt
        // beside it, so a commit stores both rows.
        m_payment->NewPayment();
        // The returned key is what ties the lines below to this receipt, so the payment has to be
        // inserted before them. Branch -1 and the empty texts stand for values not given.
        const qint64 receipt =
            m_payment->InsertPay(row(), 1, 15000, Bank, QDateTime(QDate(2026, 3, 9), QTime(11, 0)), 1, Client,
                                 "counter", {}, {}, "C", {}, -1);
        // Booking -1 makes this an application to the invoice as a whole, while the next one names
        // a booking. Together they use up the receipt: 10000 + 5000 = 15000.
        m_payment->InsertPayDtl(m_payment->PayDtlCDS(), receipt, firstInvoice, -1, 10000, "C");
        m_payment->InsertPayDtl(m_payment->PayDtlCDS(), receipt, SavedInvoice, SavedBooking, 5000, "C");
        return receipt;
    }
};

TEST_F(TDMLocalPaymentTest, ANewPaymentIsCashReceivedFromTheWalkInProfileAtOneToOne)
{
    // Unlike InsertPay, which hands out a negative key, NewPayment already returns a positive one
    // and puts it in the row.
    const qint64 key = m_payment->NewPayment();
    EXPECT_GT(key, 0) << "a generator key";
    EXPECT_EQ(row().fieldByName("PaymentNo").asLargeInt(), key);
    EXPECT_EQ(row().fieldByName("PayType_LinkNo").asLargeInt(), 1);
    EXPECT_EQ(row().fieldByName("PayMethod_LinkNo").asLargeInt(), 1);
    EXPECT_EQ(row().fieldByName("Profile_LinkNo").asLargeInt(), WalkIn);
    EXPECT_EQ(row().fieldByName("ConvRate").asLargeInt(), 10000) << "one to one, in ten-thousandths";
    for (const char *amount : {"Amount", "AppExCr", "EquivAmount"})
        EXPECT_EQ(row().fieldByName(amount).asCurrency(), Currency()) << amount;
    EXPECT_EQ(row().fieldByName("CCDataMasked").asString(), "N");
    EXPECT_EQ(m_payment->PayDtlCDS().recordCount(), 0);
}

TEST_F(TDMLocalPaymentTest, TheScreensSaveWritesPaymentsAndApplicationsInOneTransactionWithGeneratorKeys)
{
    // The transaction is opened before any row is built, so that everything buildReceipt adds
    // belongs to the one commit.
    m_payment->StartTransaction();
    EXPECT_TRUE(m_payment->InTransaction());
    const qint64 receipt = buildReceipt(SavedInvoice);
    EXPECT_LT(receipt, 0) << "a temporary key until the save";

    m_payment->CommitTransaction();
    EXPECT_FALSE(m_payment->InTransaction());

    // The temporary key means nothing after the save, so the receipt is found again by amount and
    // agency. This holds as long as the fixture has no other payment of 15000 for agency 1.
    const qint64 saved = number("select PAYMENTNO from PAYMENT where AMOUNT = 15000 and AGENCY_LINKNO = 1");
    EXPECT_GT(saved, 0);
    // The row from NewPayment kept its default profile and rate and was stored along with the
    // receipt.
    EXPECT_EQ(number("select count(*) from PAYMENT where PROFILE_LINKNO = 3 and CONVRATE = 10000"), 1)
        << "the new payment's own row";
    // Both lines must have followed their payment from its temporary key to the generated one, and
    // have positive keys themselves. The agency was not passed to InsertPayDtl, yet it is stored
    // with each line.
    EXPECT_EQ(number(QStringLiteral("select count(*) from PAYDTL where PAYMENT_LINKNO = %1 and PAYDETAILNO > 0 and "
                                    "PROFILETYPE_LINKCODE = 'C' and AGENCY_LINKNO = 1")
                         .arg(saved)),
              2);
    EXPECT_EQ(number(QStringLiteral("select AMOUNT from PAYDTL where PAYMENT_LINKNO = %1 and BOOKING_LINKNO is null")
                         .arg(saved)),
              10000)
        << "booking -1 is an application to the whole invoice";
    EXPECT_EQ(number(QStringLiteral("select AMOUNT from PAYDTL where PAYMENT_LINKNO = %1 and BOOKING_LINKNO = 901")
                         .arg(saved)),
              5000);
    EXPECT_EQ(number(QStringLiteral("select CONVRATE from PAYMENT where PAYMENTNO = %1").arg(saved)), 10000);
}

TEST_F(TDMLocalPaymentTest, AFailingLineLeavesNothingAndNamesTheReason)
{
    // The fixture brings payments of its own, so these are compared with a count taken beforehand.
    // PAYDTL starts out empty, which is why a plain 0 is expected of it further down.
    const qint64 paymentsBefore = number("select count(*) from PAYMENT");
    m_payment->StartTransaction();
    buildReceipt(4040); // no such invoice

    // The commit is where the bad invoice shows, as buildReceipt went through without complaint.
    // The message has a fixed prefix followed by details of the refused row, here its invoice
    // number.
    const QString failure = failureOf<Exception>([&] { m_payment->CommitTransaction(); });
    EXPECT_TRUE(failure.startsWith(QLatin1String("Error Saving Payment/JE: "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QLatin1String("InvoiceNo=4040"))) << failure.toStdString();
    EXPECT_EQ(number("select count(*) from PAYMENT"), paymentsBefore);
    EXPECT_EQ(number("select count(*) from PAYDTL"), 0);
    EXPECT_FALSE(m_payment->InTransaction());
    // After a failed commit the data set is closed, so a caller can't correct the line and commit
    // again; it has to open a payment anew, as NewPayment does.
    EXPECT_FALSE(row().isActive()) << "the unsaved rows are dropped";
}

// The screen's road when it posts to the journal: the entry and its lines travel nested with the payment.
TEST_F(TDMLocalPaymentTest, TheJournalEntryIsSavedWithThePaymentAndFailsWithIt)
{
    const QDateTime day(QDate(2026, 3, 9), QTime(0, 0));
    // Leaves three known accounts: 7001 and 7002 belong to agency 1, which the test works as, and
    // 7009 to agency 2, which makes it the account that must be refused.
    run("delete from GL");
    for (const auto &[glNo, agency] : {std::pair{7001, 1}, {7002, 1}, {7009, 2}})
        run(QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, 'Account', %2)")
                .arg(glNo)
                .arg(agency));
    // The saving pass has to come first: the counts checked in the failing pass (two applications,
    // one entry, two entry lines) are the rows it left behind.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a failing line" : "saved");
        // Taken anew in each pass, because the first one adds payments.
        const qint64 paymentsBefore = number("select count(*) from PAYMENT");
        m_payment->StartTransaction();
        buildReceipt(SavedInvoice);
        // The entry is linked to the payment row that is current, so InsertJE must follow
        // buildReceipt, which leaves the receipt current. The link holds the temporary key until
        // the commit.
        const qint64 je = m_payment->InsertJE(1, day, "receipt", false, -1, -1);
        EXPECT_LT(je, 0) << "a temporary key until the save";
        EXPECT_EQ(row().fieldByName("JERecord_LinkNo").asLargeInt(), je);
        m_payment->InsertJEDtl(je, 7001, -1, 15000, 0);
        // A negative credit is a debit; another agency's account is no account.
        m_payment->InsertJEDtl(je, failing ? 7009 : 7002, 7, 0, -15000);
        m_payment->InsertJEDtl(je, 7003, -1, 0, 0);      // nothing to write
        // Three lines were offered and two kept: a line with neither debit nor credit is dropped
        // on insertion, before its account number could matter.
        EXPECT_EQ(m_payment->JEDtlCDS().recordCount(), 2);

        if (failing) {
            // Only the second journal line is bad, yet the payment, its applications and the entry
            // must all go with it.
            const QString failure = failureOf<Exception>([&] { m_payment->CommitTransaction(); });
            EXPECT_TRUE(failure.startsWith(QLatin1String("Error Saving Payment/JE: "))) << failure.toStdString();
            EXPECT_TRUE(failure.endsWith(QLatin1String("The linked record does not exist."))) << failure.toStdString();
            EXPECT_EQ(number("select count(*) from PAYMENT"), paymentsBefore);
            EXPECT_EQ(number("select count(*) from PAYDTL"), 2) << "the first save's applications only";
            EXPECT_EQ(number("select count(*) from JE"), 1);
            EXPECT_EQ(number("select count(*) from JEDTL"), 2);
            EXPECT_FALSE(m_payment->InTransaction());
            continue;
        }
        m_payment->CommitTransaction();
        const qint64 saved = number("select PAYMENTNO from PAYMENT where AMOUNT = 15000 and AGENCY_LINKNO = 1");
        const qint64 savedJE = number(QStringLiteral("select JERECORD_LINKNO from PAYMENT where PAYMENTNO = %1")
                                          .arg(saved));
        EXPECT_GT(savedJE, 0) << "the payment points at the entry's generator key";
        // One text holds five columns. In SQL, joining with a null gives null, so POSTDATE, which
        // is null until the entry is posted, is replaced by a word.
        EXPECT_EQ(value(QStringLiteral("select JETYPE_LINKNO || ':' || REMARKS || ':' || POSTEDBYBRANCH || ':' || "
                                       "AGENCY_LINKNO || ':' || coalesce(POSTDATE, 'open') from JE where "
                                       "JERECORDNO = %1")
                            .arg(savedJE))
                      .toString(),
                  "1:receipt:N:1:open");
        // A dash marks a null column. The credit of -15000 on 7002 is stored as a debit of 15000
        // with no credit, the zero credit on 7001 as null, and branch -1 as no branch.
        EXPECT_EQ(value(QStringLiteral("select list(GL_LINKNO || ' ' || coalesce(BRANCH_LINKNO, '-') || ' ' || "
                                       "coalesce(DEBITAMOUNT, '-') || '/' || coalesce(CREDITAMOUNT, '-') || ' ' || "
                                       "AMOUNT, ', ') from (select * from JEDTL where JERECORD_LINKNO = %1 and "
                                       "JEDETAILNO > 0 and AGENCY_LINKNO = 1 order by GL_LINKNO)")
                            .arg(savedJE))
                      .toString(),
                  "7001 - 15000/- 15000, 7002 7 15000/- 15000");
    }
}

TEST_F(TDMLocalPaymentTest, InsertPayGivesTheServersValuesToADatasetOfAnotherModule)
{
    // The QVariant members are the expected column values, and an empty one means the column must
    // be null. The second case checks that -1 and empty texts are stored as nulls and not as they
    // were passed.
    const struct
    {
        const char *name;
        qint64 payType, payMethod, branch;
        const char *number, *submitTo, *group;
        QVariant checkNo, branchNo, submitToValue;
    } cases[] = {
        {"check written, branch 7", 2, 2, 7, "1250", "A", "G1", qint64(1250), qint64(7), QStringLiteral("A")},
        {"cash, no branch, empty texts", 1, 1, -1, "", "", "", QVariant(), QVariant(), QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet payments; // closed: opened with the payment's shape
        const QDateTime when(QDate(2026, 3, 9), QTime(11, 0));
        const qint64 key = m_payment->InsertPay(payments, c.payType, 4200, Bank, when, c.payMethod, Client, {},
                                                c.number, c.submitTo, "C", c.group, c.branch);
        EXPECT_LT(key, 0);
        ASSERT_EQ(payments.recordCount(), 1);
        EXPECT_EQ(payments.fieldByName("PaymentNo").asLargeInt(), key);
        EXPECT_EQ(payments.fieldByName("Amount").asCurrency(), Currency::fromCents(4200));
        // With a rate of 10000, which is one to one, the equivalent is the amount itself, 42.00.
        EXPECT_EQ(payments.fieldByName("EquivAmount").asCurrency(), Currency::fromCents(4200));
        EXPECT_EQ(payments.fieldByName("AppExCr").asCurrency(), Currency());
        EXPECT_EQ(payments.fieldByName("ConvRate").asLargeInt(), 10000);
        EXPECT_EQ(payments.fieldByName("PaymentDate").asDateTime(), when);
        EXPECT_EQ(payments.fieldByName("ProfileType_LinkCode").asString(), "C");
        EXPECT_EQ(payments.fieldByName("CCDataMasked").asString(), "N");
        EXPECT_TRUE(payments.fieldByName("Remarks").isNull());
        EXPECT_TRUE(payments.fieldByName("DateCleared").isNull());
        // The number is passed as text but stored as an integer, "1250" becoming 1250.
        EXPECT_EQ(payments.fieldByName("CheckNo").value(), c.checkNo);
        EXPECT_EQ(payments.fieldByName("Branch_LinkNo").value().isNull(), c.branchNo.isNull());
        if (!c.branchNo.isNull()) {
            EXPECT_EQ(payments.fieldByName("Branch_LinkNo").asLargeInt(), c.branchNo.toLongLong());
        }
        EXPECT_EQ(payments.fieldByName("SubmitTo_LinkCode").value().isNull(), c.submitToValue.isNull());
        EXPECT_EQ(payments.fieldByName("PaymentGroup").value().isNull(), QByteArray(c.group).isEmpty());
    }
}

TEST_F(TDMLocalPaymentTest, CopyPaymentTakesThePaymentDateOnlyOnAReapplyAndTheBranchOnlyWhenSet)
{
    // The date the fixture gave SavedReceipt. It differs from the date set in the loop, so a
    // copied date can be told from a kept one.
    const QDateTime copiedDate(QDate(2026, 3, 5), QTime(10, 0));
    const struct
    {
        const char *name;
        qint64 source;
        bool reapply;
        qint64 amountCents, branch;
        bool takesDate;
    } cases[] = {
        {"copy", SavedReceipt, false, 2500, 7, false},
        {"reapply", SavedReceipt, true, 2500, 7, true},
        {"a check without a branch keeps the current one", SavedCheck, false, 4000, 9, false},
        {"another agency's payment copies nothing", OtherAgencyReceipt, true, 0, 9, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_payment->NewPayment();
        const QDateTime today(QDate(2026, 4, 1), QTime(8, 0));
        // Date and branch get values that the source payments don't have. A plain copy of
        // SavedReceipt must then turn branch 9 into 7 and leave 1 April alone, while a reapply
        // changes both.
        row().fieldByName("PaymentDate").setValue(today);
        row().fieldByName("Branch_LinkNo").setAsLargeInt(9);

        m_payment->CopyPayment(c.source, c.reapply);
        // For the other agency's payment the expected 0 is simply the amount NewPayment started
        // with.
        EXPECT_EQ(row().fieldByName("Amount").asCurrency(), Currency::fromCents(c.amountCents));
        EXPECT_EQ(row().fieldByName("Branch_LinkNo").asLargeInt(), c.branch);
        EXPECT_EQ(row().fieldByName("PaymentDate").asDateTime(), c.takesDate ? copiedDate : today);
        if (c.source != OtherAgencyReceipt) {
            EXPECT_EQ(row().fieldByName("Profile_LinkNo").asLargeInt(), Client);
        }
        // Ends the pass without saving, so no case leaves a payment in the database for the next
        // one.
        m_payment->RollbackTransaction();
    }
}

TEST_F(TDMLocalPaymentTest, ALoadedPaymentBindsItsRowsAndANewAttachmentBelongsToIt)
{
    // A line on payment 500, which is SavedReceipt, so that loading the payment has a detail row
    // to bring along.
    run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
        "AGENCY_LINKNO) values (77, 500, 900, 2500, 'C', 1)");
    ASSERT_EQ(m_payment->LoadPayment(SavedReceipt), SavedReceipt);
    EXPECT_EQ(row().fieldByName("InvoiceRef").asString(), "REF-1");
    ASSERT_EQ(m_payment->PayDtlCDS().recordCount(), 1);
    EXPECT_EQ(m_payment->PayDtlCDS().fieldByName("PayDetailNo").asLargeInt(), 77);

    // Appending is enough: the temporary key and the link to the loaded payment are filled in
    // without the caller setting them.
    m_payment->AttachmentsCDS().append();
    EXPECT_LT(m_payment->AttachmentsCDS().fieldByName("AttachNo").asLargeInt(), 0);
    EXPECT_EQ(m_payment->AttachmentsCDS().fieldByName("Payment_LinkNo").asLargeInt(), SavedReceipt);
    // Drops the half-made attachment before another payment is loaded into the same module.
    m_payment->AttachmentsCDS().cancel();

    m_payment->LoadPayment(OtherAgencyReceipt);
    EXPECT_TRUE(row().isEmpty()) << "another agency's payment is not read";
}

TEST_F(TDMLocalPaymentTest, TheWholeCardNumberOfTheLoadedPaymentComesFromTheServerOnlyForAUserWithTheRight)
{
    const QString card = QStringLiteral("4111111111111111");
    m_payment->StartTransaction();
    m_payment->InsertPay(row(), 1, 1000, Bank, QDateTime(QDate(2026, 3, 9), QTime(11, 0)), 3, Client, {}, card, {},
                         "C", {}, -1);
    // The card number has to be stored first, since what follows is about reading it back from the
    // server.
    m_payment->CommitTransaction();
    const qint64 saved = number("select PAYMENTNO from PAYMENT where PAYMETHOD_LINKNO = 3 and AGENCY_LINKNO = 1");
    ASSERT_GT(saved, 0);

    m_payment->LoadPayment(saved);
    EXPECT_NE(row().fieldByName("CkCCNo").asString(), card) << "loaded masked";
    // No payment key is passed, so the call works on the payment loaded just above. This session
    // lacks the right and gets an error instead of a number.
    EXPECT_EQ(failureOf<Exception>([&] { m_payment->DecryptCCNo(0, 0); }), "No Permission To View Full CC Number");

    // A back-office clerk who may see whole numbers.
    auto clerkSession = makeSession(1, QStringLiteral("clerk"), 1);
    clerkSession->VQZUserPermissions().SetEnableViewFullCCNo(true);
    clerkSession->VQZUserPermissions().SetPaymentPermissions(2);
    // Declared after the session whose raw pointer it is given, so it is destroyed before that
    // session.
    TDMAppServerClient clerkManager;
    clerkManager.Connect();
    clerkManager.SetLocalDatabaseConnection(clerkSession.get());
    {
        // The inner block ends the clerk's module while its manager still exists.
        auto clerk = CreateClientDM<TDMLocalPayment>(&clerkManager);
        ASSERT_EQ(clerk->LoadPayment(saved), saved);
        EXPECT_EQ(clerk->DecryptCCNo(0, 0), card);
    }
    // Two requests for the whole number were made and one was answered; the log holds a single
    // entry.
    EXPECT_EQ(number(QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and "
                                    "TABLENAME = 'PAYMENT' and RECNO = %1")
                         .arg(saved)),
              1);
}
