/*
 * Drives the receipt window through its widgets against a database prepared for each test, and
 * checks what it shows, asks, saves and prints. SetUp leaves three branches whose banks, remarks
 * and receipt settings differ, so that switching the branch has visible effects. open() builds a
 * shown window for client Ann, starting on branch 7, and its print callback collects receipts in
 * m_prints instead of printing them. Messages land in m_messages, whose answer has to be set
 * before the step that asks. The tests then compare widgets, messages, prints and table rows,
 * where money is held in cents.
 */
#include "features/accounting/ui/tfmreceipt.h"
#include "features/accounting/ui/receiptwindows.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/accounting/ui/tfrresremarks.h"

#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "ui/tibbranchcombobox.h"
#include "util/lookuplist.h"

#include "common/localescope.h"
#include "features/accounting/client/paymentclientfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Fixed and handed to the form through the context, so the end-of-period cases compare against a
// known day and not against the clock.
const QDate Today(2026, 4, 2);

} // namespace

// The fixture's members outlive the locals of a test body. The forms need that, because their
// context points at m_branches and their print callback writes to m_prints.
class TfmReceiptTest : public PaymentClientFixture
{
protected:
    void SetUp() override
    {
        PaymentClientFixture::SetUp();
        for (const char *table : {"ITININVREMARKS", "ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Bank 5 stays because branch 7 deposits to it and open() names it as the default bank.
        // The currency cases count on it having no currency.
        run("delete from BANK where BANKNO <> 5");
        // CONVRATE carries four implied decimals, so 12500 shows as 1.2500. Bank 8 below also gets
        // a rate although its currency is the agency's own, to prove that a rate alone does not
        // make a bank foreign.
        run("insert into BANK (BANKNO, NAME, CURRCODE, CONVRATE, AGENCY_LINKNO) values (6, 'Euro', 'EUR', 12500, 1)");
        run("insert into BANK (BANKNO, NAME, CURRCODE, CONVRATE, AGENCY_LINKNO) values (8, 'Home', 'USD', 9000, 1)");
        // The next number becomes the receipt number: the first receipt issued on branch 7 gets
        // 300. The three branches start far apart, so a number taken from the wrong one would
        // show.
        run("insert into BRANCH (BRANCHNO, VOUCHERINVOICENEXTNO, BANK_LINKNO, AGENCY_LINKNO) values (7, 300, 5, 1)");
        run("insert into BRANCH (BRANCHNO, VOUCHERINVOICENEXTNO, BANK_LINKNO, AGENCY_LINKNO) values (8, 400, 6, 1)");
        run("insert into BRANCH (BRANCHNO, VOUCHERINVOICENEXTNO, BANK_LINKNO, AGENCY_LINKNO) values (9, 500, 8, 1)");
        // ALWAYSINCLUDE 'Y' puts the text into the remarks box without the user picking it.
        // Branches 7 and 8 have one such remark each, which makes it plain whose defaults are
        // loaded.
        run("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, DESCRIPTION, ALWAYSINCLUDE, REMARKS, SORTNO, "
            "SETUPIND, AGENCY_LINKNO) values (1, 7, 'Thanks', 'Y', 'Thank you', 1, 5, 1)");
        run("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, DESCRIPTION, ALWAYSINCLUDE, REMARKS, SORTNO, "
            "SETUPIND, AGENCY_LINKNO) values (2, 8, 'Euro', 'Y', 'Paid in euro', 1, 5, 1)");
        // Branches 7 and 8 differ in RCPTINCREMINPAYMENT alone, so a switch between them must
        // change the IncPayment box and leave IncVoucher as it is. Branch 9 gets no settings row.
        run("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, RCPTINCREMINVOUCH, RCPTINCREMINPAYMENT, "
            "AGENCY_LINKNO) values (1, 7, 'Y', 'Y', 1)");
        run("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, RCPTINCREMINVOUCH, RCPTINCREMINPAYMENT, "
            "AGENCY_LINKNO) values (2, 8, 'Y', 'N', 1)");
        for (const qint64 branch : {7, 8, 9})
            m_branches.add(QStringLiteral("[%1] Branch").arg(branch), branch);
    }

    // The caller owns the window. The default end of period is a null date, with which the receipt
    // date passes; agency currency, end of period and edition are parameters because single cases
    // vary them.
    std::unique_ptr<TfmReceipt> open(const QString &agencyCurrency = QStringLiteral("USD"), QDate endOfPeriod = {},
                                     bool canada = false)
    {
        ReceiptFormContext context;
        context.CanadaEdition = canada;
        context.AgencyCurrency = agencyCurrency;
        context.EndOfPeriod = endOfPeriod;
        context.Today = Today;
        context.DefaultBankSetting = QStringLiteral("5");
        context.CCMerchantBankSetting = QStringLiteral("5");
        context.EFTBankSetting = QStringLiteral("none");
        context.Branches = &m_branches;
        context.HasDefaultAgent = true;
        context.DefaultAgentBranch = 7;
        // Keeps a copy of the print data, so a test can still read it after the form has closed.
        context.PrintReceipt = [this](QWidget *, const ReceiptPrint &print) { m_prints.push_back(print); };
        auto form = std::make_unique<TfmReceipt>(m_manager.get(), context);
        form->SetProfile(Client, QStringLiteral("Ann"), QStringLiteral("C"), QStringLiteral("ABN-1"));
        // The form must be shown: a child widget of a hidden window reports isVisible() as false,
        // and the tests check the visibility of both the form and its currency fields.
        form->show();
        return form;
    }

    // Finds the entry by its payment method value and not by its position, since the list differs
    // by edition. An unlisted method gives index -1 and leaves nothing selected.
    static void choose(TfmReceipt &form, int method)
    {
        form.cbPaymentType->setCurrentIndex(form.cbPaymentType->findData(method));
    }

    LookupList m_branches;
    std::vector<ReceiptPrint> m_prints;
    RecordingMessagePresenter m_messages;
};

TEST_F(TfmReceiptTest, OpensOnTheAgentsBranchWithItsBankAndAlwaysIncludedRemarks)
{
    // Nothing is selected by hand here: the branch comes from DefaultAgentBranch, and the bank and
    // remarks follow from that branch.
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Receipt Ann"));
    EXPECT_EQ(form->edBranchNo->CurrentBranchNo(), 7);
    EXPECT_EQ(form->edBankAccount->text(), QStringLiteral("5"));
    EXPECT_EQ(form->mRemarks->toPlainText(), QStringLiteral("Thank you"));
    // Loading defaults is not an edit. Later branch switches depend on this, because they ask
    // before replacing remarks only when the text counts as changed.
    EXPECT_FALSE(form->RemarksChanged());
    EXPECT_TRUE(form->IncVoucher->isChecked());
    EXPECT_TRUE(form->IncPayment->isChecked());
    // The branch's receipt settings follow the branch.
    form->edBranchNo->SetCurrentBranchNo(8);
    EXPECT_TRUE(form->IncVoucher->isChecked());
    EXPECT_FALSE(form->IncPayment->isChecked());
    EXPECT_EQ(form->cbPaymentType->count(), 3);
    // The Canadian edition has a fourth entry at index 3, where the form above stops at three.
    EXPECT_EQ(open(QStringLiteral("CAD"), {}, true)->cbPaymentType->itemText(3), QStringLiteral("Debit Card"));
    EXPECT_TRUE(m_messages.shown.isEmpty());
}

// Each rejected row breaks one rule and keeps the other fields acceptable, so the message can be
// traced to that rule. The end-of-period pair marks the limit: with the receipt dated April 2, an
// end of period on April 2 is refused and one on April 1 passes.
TEST_F(TfmReceiptTest, ChecksInOrderWithTheExactTextsAndFocus)
{
    const struct
    {
        const char *name;
        QString amount;
        // A negative value selects the blank entry. The other rows hold 7, which is already the
        // branch the form opens on.
        qint64 branch;
        int method;
        // Goes into the check number field for the check method and into the card field otherwise;
        // left empty, the card field is not touched.
        QString number;
        QDate endOfPeriod;
        QString message; ///< empty: passes
        // Name of the widget that must hold the focus afterwards; null leaves the focus unchecked.
        const char *focus;
    } cases[] = {
        {"zero amount", "0.00", 7, ReceiptPayMethod::Cash, {}, {}, "Receipt Amount must be greater than zero.",
         "edAmount"},
        {"no branch", "10.00", -1, ReceiptPayMethod::Cash, {}, {}, "Branch No cannot be blank.", "edBranchNo"},
        {"receipt date on the end of period", "10.00", 7, ReceiptPayMethod::Cash, {}, Today,
         "End of Period has been generated for Receipt Date.  Cannot generate receipt within this period.", nullptr},
        {"the day after the end of period", "10.00", 7, ReceiptPayMethod::Cash, {}, Today.addDays(-1), {}, nullptr},
        {"check number not whole", "10.00", 7, ReceiptPayMethod::Check, "12A", {}, "Invalid Check Number.",
         "edCheckNumber"},
        {"whole check number", "10.00", 7, ReceiptPayMethod::Check, "4711", {}, {}, nullptr},
        {"card merchant without number", "10.00", 7, ReceiptPayMethod::CCMerchant, {}, {},
         "CC Number cannot be blank.", "cbCCNumber"},
        {"valid typed card", "10.00", 7, ReceiptPayMethod::CCMerchant, "4111 1111 1111 1111", {}, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open(QStringLiteral("USD"), c.endOfPeriod);
        form->edAmount->setText(c.amount);
        // Entry 0 is the one without a branch, ahead of those added in SetUp.
        if (c.branch < 0)
            form->edBranchNo->setCurrentIndex(0);
        choose(*form, c.method);
        if (c.method == ReceiptPayMethod::Check)
            form->edCheckNumber->setText(c.number);
        else if (!c.number.isEmpty())
            form->cbCCNumber->setEditText(c.number);
        // Cleared after the fields are filled, so that the comparison covers just what
        // ValidateReceipt() reports. Comparing the whole list also proves that a failing receipt
        // gives one message and not several.
        m_messages.errors.clear();
        const bool passed = form->ValidateReceipt();
        EXPECT_EQ(passed, c.message.isEmpty());
        EXPECT_EQ(m_messages.errors, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.focus) {
            ASSERT_NE(form->focusWidget(), nullptr);
            // For a window, focusWidget() names the child that last received setFocus(), so the
            // check works even if the window is not the active one.
            EXPECT_EQ(form->focusWidget()->objectName(), QLatin1String(c.focus));
        }
    }
}

TEST_F(TfmReceiptTest, AnInvalidTypedCardAsksAndNoStops)
{
    // The doubtful card number is a question and not an error: Yes lets validation pass and No
    // stops it.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        auto form = open();
        form->edAmount->setText(QStringLiteral("10.00"));
        choose(*form, ReceiptPayMethod::CCMerchant);
        // One digit away from the number accepted in the test above. Its Luhn sum is 31 instead of
        // 30, so it is not a multiple of ten.
        form->cbCCNumber->setEditText(QStringLiteral("4111111111111112"));
        m_messages.questions.clear();
        m_messages.answer = answer;
        EXPECT_EQ(form->ValidateReceipt(), answer == QMessageBox::Yes);
        EXPECT_EQ(m_messages.questions,
                  QStringList{"The credit card number entered appears to have a typographical error or it is not a "
                              "valid credit card.\nDo you want to continue?"});
    }
}

// A bank counts as foreign when both currencies are known and differ. The amount is typed in the
// bank's currency and divided by the rate: 100.00 EUR at 1.2500 gives 80.00 USD, so
// ReceiptAmount() returns 8000 cents. In the other rows the typed 100.00 stays 10000, even for
// bank 8 with its rate of 0.9000.
TEST_F(TfmReceiptTest, TheCurrencyBlockShowsOnlyForAForeignBankCurrency)
{
    const struct
    {
        const char *name;
        QString agencyCurrency;
        qint64 branch;
        bool shown;
        qint64 receiptAmount; ///< for 100.00 typed
        // Label of the typed amount. It is blank when either side has no currency, even if the
        // bank itself has EUR.
        QString currency;
    } cases[] = {
        {"foreign bank", "USD", 8, true, 8000, "EUR"},
        {"bank in the agency currency, with a rate", "USD", 9, false, 10000, "USD"},
        {"bank without currency", "USD", 7, false, 10000, ""},
        {"agency without currency", "", 8, false, 10000, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open(c.agencyCurrency);
        form->edBranchNo->SetCurrentBranchNo(c.branch);
        form->edAmount->setText(QStringLiteral("100.00"));
        EXPECT_EQ(form->HasBankCurrency(), c.shown);
        EXPECT_EQ(form->edEquivAmount->isVisible(), c.shown);
        EXPECT_EQ(form->edConvRate->isVisible(), c.shown);
        EXPECT_EQ(form->ReceiptAmount(), c.receiptAmount);
        EXPECT_EQ(form->lCurrency->text(), c.currency);
        if (c.shown) {
            EXPECT_EQ(form->edConvRate->text(), QStringLiteral("1.2500"));
            EXPECT_EQ(form->edEquivAmount->text(), QStringLiteral("80.00"));
            EXPECT_EQ(form->lLocalCurrency->text(), QStringLiteral("USD"));
        }
    }
}

TEST_F(TfmReceiptTest, ChangingTheBranchAfterTypedRemarksAsksBeforeOverwriting)
{
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        auto form = open();
        form->mRemarks->moveCursor(QTextCursor::End);
        // Typed as key events at the end of the loaded text, the way a user edits it, so that the
        // form marks the remarks as changed.
        QTest::keyClicks(form->mRemarks, QStringLiteral(" typed"));
        ASSERT_TRUE(form->RemarksChanged());
        m_messages.questions.clear();
        // Set before the branch changes, because the question is asked and answered inside that
        // call.
        m_messages.answer = answer;
        form->edBranchNo->SetCurrentBranchNo(8);
        EXPECT_EQ(m_messages.questions,
                  QStringList{"Loading default Receipt Branch Remarks for branch 8. Overwrite remarks?"});
        EXPECT_EQ(form->mRemarks->toPlainText(),
                  answer == QMessageBox::Yes ? QStringLiteral("Paid in euro") : QStringLiteral("Thank you typed"));
        // After Yes the box holds loaded defaults again and counts as untouched; after No the
        // typed text stays and a further switch would have to ask again.
        EXPECT_EQ(form->RemarksChanged(), answer == QMessageBox::No);
    }
    // Untouched remarks follow the branch without a question.
    auto form = open();
    m_messages.questions.clear();
    form->edBranchNo->SetCurrentBranchNo(8);
    EXPECT_TRUE(m_messages.questions.isEmpty());
    EXPECT_EQ(form->mRemarks->toPlainText(), QStringLiteral("Paid in euro"));
}

TEST_F(TfmReceiptTest, RemarksOpensTheReceiptSettingsOnTheFormsTextAndOkTakesTheEditedBranchRemarks)
{
    const struct
    {
        const char *name;
        bool ok;
        QString kept;
    } cases[] = {
        {"OK takes the branch remarks as edited", true, QStringLiteral("Thank you typed\nPaid by cash")},
        {"Cancel keeps the form's remarks", false, QStringLiteral("Thank you typed")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        QPushButton *remarks = form->bRcptFormat;
        ASSERT_TRUE(remarks->isEnabled());
        EXPECT_EQ(remarks->text(), QStringLiteral("Remarks"));
        form->mRemarks->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->mRemarks, QStringLiteral(" typed"));
        QString shown;
        QStringList tabs;
        // Has to be queued before the button is clicked: the click opens a modal dialog and does
        // not return until it closes, so this code runs in the dialog's own event loop. It must
        // end by pressing OK or Cancel to let the click return.
        QTimer::singleShot(0, form.get(), [&] {
            auto *settings = qobject_cast<TfmReceiptSettings *>(QApplication::activeModalWidget());
            ASSERT_NE(settings, nullptr);
            ASSERT_NE(settings->frRemarks, nullptr);
            for (int i = 0; i < settings->frRemarks->pcRemarks->count(); ++i) {
                // Hidden tabs still count in the tab widget, so they are skipped to list just what
                // the user sees.
                if (settings->frRemarks->pcRemarks->isTabVisible(i))
                    tabs << settings->frRemarks->pcRemarks->tabText(i);
            }
            QPlainTextEdit *branch = settings->frRemarks->Memos[std::size_t(TfrResRemarks::Branch)];
            shown = branch->toPlainText();
            branch->moveCursor(QTextCursor::End);
            // Return starts a new line in the memo, which is the line break expected in the kept
            // text.
            QTest::keyClick(branch, Qt::Key_Return);
            QTest::keyClicks(branch, QStringLiteral("Paid by cash"));
            (c.ok ? settings->btnOK : settings->btnCancel)->click();
        });
        // Blocks until the queued code has closed the dialog, so the captured shown and tabs are
        // filled when the checks below run.
        remarks->click();
        EXPECT_EQ(shown, QStringLiteral("Thank you typed")) << "the settings start from the form's remarks";
        EXPECT_EQ(tabs, (QStringList{QStringLiteral("Branch Remarks"), QStringLiteral("Agent Remarks"),
                                     QStringLiteral("Client Remarks")}));
        EXPECT_EQ(form->mRemarks->toPlainText(), c.kept);
        // Holds for Cancel as well, since the text typed before the dialog opened is still
        // unsaved.
        EXPECT_TRUE(form->RemarksChanged());
        EXPECT_TRUE(m_messages.shown.isEmpty()) << qPrintable(m_messages.shown.join(u'\n'));
    }
}

// Follows one check of 1234.50 from the widgets to the tables and the print. The print data
// supplies the voucher number, which leads to the payment, its single detail row and the voucher's
// open balance of 123450 cents.
TEST_F(TfmReceiptTest, IssuingSavesPaymentVoucherAndApplicationPrintsAndCloses)
{
    auto form = open();
    form->edAmount->setText(QStringLiteral("1234.50"));
    choose(*form, ReceiptPayMethod::Check);
    form->edCheckNumber->setText(QStringLiteral("4711"));
    // Typed in lower case on purpose: it is stored, and later looked up, as SPRING.
    form->cbPaymentGroup->setEditText(QStringLiteral("spring"));
    QTest::mouseClick(form->bIssueReceipt, Qt::LeftButton);
    ASSERT_TRUE(m_messages.errors.isEmpty()) << m_messages.errors.join(u'|').toStdString();
    EXPECT_EQ(form->ReceiptNo(), 300);
    EXPECT_FALSE(form->isVisible());

    ASSERT_EQ(m_prints.size(), 1u);
    // The form does not show this key, so the print data is the way from the screen to the saved
    // rows.
    const qint64 voucherNo = m_prints.front().VoucherNo;
    ASSERT_GT(voucherNo, 0);
    const qint64 paymentNo =
        number(QStringLiteral("select PAYMENTNO from PAYMENT where VOUCHER_LINKNO = %1 and AGENCY_LINKNO = 1").arg(voucherNo));
    // A received check keeps its number as the check/card number only.
    EXPECT_EQ(value(QStringLiteral("select PAYMETHOD_LINKNO || '|' || AMOUNT || '|' || CKCCNO || '|' || PAYMENTGROUP "
                                   "|| '|' || REMARKS from PAYMENT where PAYMENTNO = %1")
                        .arg(paymentNo))
                  .toString(),
              QStringLiteral("2|123450|4711|SPRING|Thank you\nKestrovane Receipt # 300"));
    // The voucher is a row in INVOICE, and its PARTPAYAMT holds the whole amount received, as
    // nothing has been used from it yet.
    EXPECT_EQ(value(QStringLiteral("select INVOICETYPE_LINKCODE || PAYSTATUS_LINKCODE || '|' || PARTPAYAMT from INVOICE "
                                   "where INVOICENO = %1")
                        .arg(voucherNo))
                  .toString(),
              QStringLiteral("VO|123450"));
    EXPECT_EQ(number(QStringLiteral("select count(*) from PAYDTL where PAYMENT_LINKNO = %1").arg(paymentNo)), 1);

    // The invoice form's voucher look-up then offers that balance.
    auto select = CreateClientDM<TdmSelectInvoiceClient>(m_manager.get());
    EXPECT_EQ(select->GetProfVoucherBalance(Client, voucherNo, QStringLiteral("SPRING")).toCents(), 123450);

    const ReceiptPrint &print = m_prints.front();
    EXPECT_FALSE(print.Draft);
    EXPECT_EQ(print.ReceiptNumber, 300);
    EXPECT_EQ(print.ReceiptAmount, QStringLiteral("1,234.50"));
    EXPECT_EQ(print.PayNo, QStringLiteral("4711"));
    EXPECT_EQ(print.PayType, QStringLiteral("Check"));
    // The line with the receipt number is added on issuing and reaches both the print and the
    // saved payment.
    EXPECT_EQ(print.Remarks, QStringLiteral("Thank you\nKestrovane Receipt # 300"));
    EXPECT_EQ(print.BusinessNo, QStringLiteral("ABN-1"));
}

TEST_F(TfmReceiptTest, PreviewPrintsADraftAndSavesNothing)
{
    auto form = open();
    form->edAmount->setText(QStringLiteral("5.00"));
    choose(*form, ReceiptPayMethod::Cash);
    // Counted beforehand and compared afterwards, so the test does not depend on the payments the
    // base fixture may hold.
    const qint64 payments = number("select count(*) from PAYMENT");
    QTest::mouseClick(form->bPreview, Qt::LeftButton);
    ASSERT_EQ(m_prints.size(), 1u);
    EXPECT_TRUE(m_prints.front().Draft);
    // A draft draws no number from the branch, which is also why its remarks lack the receipt
    // number line.
    EXPECT_EQ(m_prints.front().ReceiptNumber, 0);
    EXPECT_EQ(m_prints.front().Remarks, QStringLiteral("Thank you"));
    EXPECT_EQ(number("select count(*) from PAYMENT"), payments);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TfmReceiptTest, AmountsAreTypedReadAndShownInTheUsersLocale)
{
    // Must exist before the form is opened, since the form already writes 0,00 into its amount
    // field while opening.
    const LocaleScope french(QLocale(QLocale::French, QLocale::France));
    // Asked of QLocale and not written out, because the French group separator is a special space
    // that differs between versions of the locale data.
    const QString group = QLocale().groupSeparator();
    auto form = open();
    EXPECT_EQ(form->edAmount->text(), QStringLiteral("0,00"));
    // Branch 8 deposits to the euro account at 1.25: the equivalent follows the typed amount.
    form->edBranchNo->SetCurrentBranchNo(8);
    // Without the selection the typed digits would be added to the 0,00 already there.
    form->edAmount->selectAll();
    QTest::keyClicks(form->edAmount, QStringLiteral("1234,50"));
    EXPECT_EQ(form->edConvRate->text(), QStringLiteral("1,2500"));
    // 1234.50 divided by 1.25 is 987.60.
    EXPECT_EQ(form->edEquivAmount->text(), QStringLiteral("987,60"));
    choose(*form, ReceiptPayMethod::Cash);
    QTest::mouseClick(form->bIssueReceipt, Qt::LeftButton);
    ASSERT_TRUE(m_messages.errors.isEmpty()) << m_messages.errors.join(u'|').toStdString();
    ASSERT_EQ(m_prints.size(), 1u);
    // The tables hold plain cents whatever the locale: the typed amount in AMOUNT and the
    // converted one in EQUIVAMOUNT.
    EXPECT_EQ(value(QStringLiteral("select AMOUNT || '|' || EQUIVAMOUNT from PAYMENT where VOUCHER_LINKNO = %1")
                        .arg(m_prints.front().VoucherNo))
                  .toString(),
              QStringLiteral("123450|98760"));
    // The receipt amount is the converted figure in the agency's currency; the bank amount is what
    // was typed.
    EXPECT_EQ(m_prints.front().ReceiptAmount, QStringLiteral("987") + u',' + QStringLiteral("60"));
    EXPECT_EQ(m_prints.front().BankAmount, QStringLiteral("1") + group + QStringLiteral("234,50"));
}

TEST_F(TfmReceiptTest, OpenedAsTheProfileWindowOpensItTheUntouchedRemarksFollowTheBranchWithoutAQuestion)
{
    // A user without a default agent: the receipt opens without a branch and its remarks empty.
    QMdiArea area;
    // Takes a function that builds the context instead of a finished one. HasDefaultAgent is left
    // unset in it, which is why the form comes up with branch -1.
    ReceiptWindows windows(
        [this] {
            ReceiptFormContext context;
            context.Today = Today;
            context.DefaultBankSetting = QStringLiteral("5");
            context.Branches = &m_branches;
            context.PrintReceipt = [this](QWidget *, const ReceiptPrint &print) { m_prints.push_back(print); };
            return context;
        },
        m_manager.get(), &area, nullptr);
    TfmReceipt *form = windows.OpenReceipt(Client, QStringLiteral("Ann"), QStringLiteral("C"), QString());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->edBranchNo->CurrentBranchNo(), -1);
    EXPECT_FALSE(form->RemarksChanged());
    form->edBranchNo->SetCurrentBranchNo(7);
    // Going from no branch to branch 7 replaces empty, untouched remarks, so there is nothing to
    // ask about.
    EXPECT_EQ(m_messages.questions, QStringList());
    EXPECT_EQ(form->mRemarks->toPlainText(), QStringLiteral("Thank you"));
    form->SetRecordChanged(false);
    form->close();
}
