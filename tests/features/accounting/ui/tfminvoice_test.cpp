/*
 * Drives the invoice window against a test database, from opening it through editing, paying and
 * checking to saving and previewing. The fixture seeds res card 500 and loads it into m_module,
 * and open() gives a test a window prepared for client 101 and branch 3. The tests change a line,
 * its planned payments or the context, call the window's parts (amounts, agents, payments, checks,
 * writer) and compare widgets, recorded messages and table rows. Rows of the line model count from
 * 0, while planned payments and agent rows carry booking numbers from 1. Tests that save insert
 * branch 3 themselves, and the helpers between the tests bring lines and payments to a known
 * state.
 */
#include "features/accounting/ui/tfminvoice.h"

#include "features/accounting/ui/invoiceamountspanel.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/invoicechecks.h"
#include "features/accounting/client/invoicedocument.h"
#include "features/accounting/ui/invoicelineagents.h"
#include "features/accounting/ui/invoicepayments.h"
#include "features/accounting/ui/invoicewriter.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/accounting/ui/tfminvoiceagent.h"
#include "features/accounting/ui/tfminvoicebookpayment.h"
#include "features/accounting/ui/tfminvoicepaydue.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "data/cardnumbers.h"
#include "data/firebird/fbstatement.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"

#include "common/localescope.h"
#include "features/rescards/client/rescardclientfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

/**
 * Res card 500 of agency 1: reservation 601 (Sky Air, 100.00 + 20.00 tax)
 * and 602 (Harbour Hotel, 80.00), both confirmed; client 101 with two open
 * vouchers of 25.00 together.
 */
class TfmInvoiceTest : public RescardClientFixture
{
protected:
    // Rows are written straight to the tables and the card is loaded last. A test that updates the
    // card's tables afterwards has to call LoadResCard again and open its window after that.
    void SetUp() override
    {
        // Detail tables come before the tables they link to, and PROFILE, which many link to,
        // comes last. The clearing runs before the base set-up, so rows the base may add are kept.
        for (const char *table : {"PAYDTL", "PAYMENT", "SEGMENTS", "UDIDS", "AGENTBKG", "BOOKING", "INVOICE", "BRANCH", "RESRVTNPASSENGERS", "RESCARDPROVIDER", "RESCARDPASSENGERS",
                                  "RESCARDRESERVATION", "ACTIVITY", "RESCARD", "CC", "BANK_CHECKNO", "BANK", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        RescardClientFixture::SetUp();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'I', 'Ann', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'V', 'Sky Air', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (103, 'V', "
            "'Harbour Hotel', 1)");
        // The locator has eight letters in lower case on purpose: the window shows it in another
        // form. Agent 57 has no PROFILE row here; tests that need his name or rates insert one.
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPLOCATOR, GROUPNAME, CREATEAGENT_LINKNO, STATUS, "
            "AGENCY_LINKNO) values (500, 101, 'abcdefgh', 'Choir', 57, 0, 1)");
        // Key, vendor, travel category, base and tax, the amounts in cents: 10000 and 2000 are
        // 100.00 and 20.00. The columns that follow are the same for both reservations.
        for (const char *row : {"601, 102, 1, 10000, 2000", "602, 103, 2, 8000, 0"})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                               "CALCTOTALBASE, CALCTOTALTAX, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + QStringLiteral(", 500, 1, 2, 1)"));
        // Key, voucher number and open amount in cents: 1500 + 1000 gives the 25.00. The vouchers
        // lie in branch 0, so the later queries on branch 3 do not count them.
        for (const char *row : {"801, 7001, 1500", "802, 7002, 1000"})
            run(QStringLiteral("insert into INVOICE (INVOICENO, INVOICENUMBER, PARTPAYAMT, ISSUEDATE, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, BRANCH_LINKNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + QStringLiteral(", '2026-01-05', 'V', 101, 'O', 0, 1)"));
        m_module->LoadResCard(500);
    }

    // Client and branch are assigned between construction and PrepareNewRecord, which fills the
    // window from them. The caller owns the window, which works on m_module and m_manager, so it
    // must be gone before the fixture is torn down; a local of the test body is.
    std::unique_ptr<TfmInvoice> open(InvoiceFormContext context = {})
    {
        auto form = std::make_unique<TfmInvoice>(*m_module, m_manager.get(), std::move(context));
        form->ProfileNo = 101;
        form->BranchNo = 3;
        form->PrepareNewRecord();
        return form;
    }

    // Collects the messages raised during a test in shown, questions and errors, and gives
    // `answer` to those that ask. The lists grow until cleared, so a test clears them just before
    // the step it checks.
    RecordingMessagePresenter m_messages;
};

// The locator abcdefgh is shown in capitals and cut to six letters, and the agent is the one who
// created the card. The sale and reservation totals are those of the first line alone, 100.00 +
// 20.00, while the voucher balance adds up both vouchers.
TEST_F(TfmInvoiceTest, the_lines_open_with_the_header_and_the_vouchers_and_the_first_line_shown)
{
    auto form = open();
    EXPECT_EQ(form->eLocatorNo->text(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(form->eGroupNo->text(), QStringLiteral("Choir"));
    EXPECT_EQ(form->FAgentNo, 57);
    ASSERT_EQ(form->Lines()->rowCount(), 2);
    EXPECT_EQ(form->Lines()->index(0, InvoiceBookingModel::Vendor).data().toString(), QStringLiteral("Sky Air"));
    EXPECT_EQ(form->Lines()->index(1, InvoiceBookingModel::Category).data().toString(), QStringLiteral("Hotel"));
    EXPECT_EQ(form->eSaleBase->text(), QStringLiteral("100.00"));
    EXPECT_EQ(form->eSaleTotal->text(), QStringLiteral("120.00"));
    EXPECT_EQ(form->eResTotal->text(), QStringLiteral("120.00"));
    EXPECT_EQ(form->lVoucherBalance->text(), QStringLiteral("25.00"));
    // isHidden tells whether the label itself was hidden. isVisible would be false here in any
    // case, because the window has not been shown.
    EXPECT_FALSE(form->lVoucherBalance->isHidden());
    EXPECT_TRUE(m_messages.shown.isEmpty());
}

TEST_F(TfmInvoiceTest, space_and_clicks_in_the_select_box_tick_lines_and_the_totals_follow)
{
    auto form = open();
    form->show();
    // The cell rectangles and mouse positions below need a window that is laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    InvoiceBookingModel &lines = *form->Lines();
    lines.Line(0).SubmitTo = QStringLiteral("Supplier");
    lines.Line(1).SubmitTo = QStringLiteral("VaviRezez");
    QTableView *grid = form->gReservation;
    const QRect cell = grid->visualRect(lines.index(1, InvoiceBookingModel::Select));
    const QPoint inside = SelectBoxCell::BoxRect(cell).center();
    // One pixel inside the cell's lower left corner. The assertion after it makes sure that the
    // point really misses the box; otherwise the step with the press outside would prove nothing.
    const QPoint outside(cell.left() + 1, cell.bottom() - 1);
    ASSERT_FALSE(SelectBoxCell::Hits(cell, outside));
    // The key goes to whatever cell is current, so the cell is chosen first.
    const auto key = [&](int row, int column, Qt::Key pressed) {
        grid->setCurrentIndex(lines.index(row, column));
        QTest::keyClick(grid, pressed);
    };
    struct Step
    {
        const char *what;
        std::function<void()> act;
        const char *selected;
        const char *invoiceTotal;
        const char *trackingTotal;
    };
    const Step steps[] = {
        {"space on the Select cell of line 1", [&] { key(0, InvoiceBookingModel::Select, Qt::Key_Space); }, "X-",
         "120.00", "0.00"},
        {"enter on another column", [&] { key(1, InvoiceBookingModel::Vendor, Qt::Key_Return); }, "X-", "120.00",
         "0.00"},
        {"a press outside the box", [&] { QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, outside); }, "X-",
         "120.00", "0.00"},
        {"a press inside the box", [&] { QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, inside); }, "XX",
         "120.00", "80.00"},
        {"space on a ticked line", [&] { key(0, InvoiceBookingModel::Select, Qt::Key_Space); }, "-X", "0.00",
         "80.00"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QString selected;
        // One character per line in model order, so "-X" means that only the second is ticked.
        for (const InvoiceBookingLine &line : lines.Lines())
            selected += line.Selected ? u'X' : u'-';
        EXPECT_EQ(selected, QLatin1String(step.selected));
        EXPECT_EQ(form->lTotInvTotFare->text(), QLatin1String(step.invoiceTotal));
        EXPECT_EQ(form->lTotCTTotFare->text(), QLatin1String(step.trackingTotal));
    }
    EXPECT_EQ(form->InvoiceTotals, Currency::fromCents(8000));
    saveScreenshot(form.get(), QStringLiteral("invoice-form"));

    // A foreign line counts in the agency's currency: 100.00 at 1.25.
    lines.Line(0).ForeignCurrency = true;
    // Rates are whole numbers with four decimals, so 12500 is 1.25. The tax is cleared to leave
    // one product to check: 100.00 x 1.25 = 125.00.
    lines.Line(0).ConvRate = 12500;
    lines.Line(0).SaleTax = Currency();
    form->ToggleLineSelection(0);
    EXPECT_EQ(form->LocalCurrTotalFare, Currency::fromCents(12500));
}

// With the mark set on both reservations nothing is left to sell. A login with the refund right
// gets the refund box ticked for it and the refund fields shown, but as there is nothing to refund
// either, the message comes all the same and the two buttons stay off.
TEST_F(TfmInvoiceTest, nothing_to_invoice_says_so_with_or_without_the_refund_right)
{
    run("update RESCARDRESERVATION set INVOICEOUTOFKSP = 'Y' where RESCARD_LINKNO = 500");
    m_module->LoadResCard(500);
    for (const bool refundRight : {false, true}) {
        SCOPED_TRACE(refundRight ? "with the refund right" : "without it");
        // Cleared before the window opens, because the message is raised while it is being
        // prepared.
        m_messages.shown.clear();
        InvoiceFormContext context;
        // The context holds the right in the negative, so it is turned round here.
        context.DisableRefundInvResCard = !refundRight;
        auto form = open(context);
        EXPECT_EQ(m_messages.shown, QStringList{"Res Card Balance is zero. No amount to invoice."});
        EXPECT_EQ(form->cbIncludeRefunds->isChecked(), refundRight);
        EXPECT_EQ(form->cbIncludeRefunds->isEnabled(), refundRight);
        EXPECT_EQ(form->eRefundBase->isHidden(), !refundRight);
        EXPECT_EQ(form->rbRefund->isHidden(), !refundRight);
        EXPECT_FALSE(form->btnGenerate->isEnabled());
        EXPECT_FALSE(form->btnPreview->isEnabled());
    }
}

// The two settings are run together: the US edition with a free issue date, and the other edition
// with a locked one. The GST fields belong to the other edition, where the tax field is called
// "Other Tax" beside them.
TEST_F(TfmInvoiceTest, edition_and_setting_2037_decide_the_tax_label_the_gst_edits_and_the_issue_date)
{
    for (const bool us : {true, false}) {
        SCOPED_TRACE(us ? "Ver_US" : "another edition");
        InvoiceFormContext context;
        context.UsEdition = us;
        context.IssueDateLocked = !us;
        auto form = open(context);
        form->show();
        // isVisible is true only for a widget in a window that is shown, so without this the
        // checks of the GST fields would fail for the second edition.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->lTax1->text(), us ? QStringLiteral("Tax") : QStringLiteral("Other Tax"));
        EXPECT_EQ(form->eSaleGST->isVisible(), !us);
        EXPECT_EQ(form->eResGST->isVisible(), !us);
        EXPECT_EQ(form->dtIssueDate->isEnabled(), us);
        EXPECT_EQ(form->eBranch->text(), QStringLiteral("3"));
        form->close();
    }
}

// Agents beyond the first live in rows of their own and not on the line. The line goes on showing
// agent 57, and the button's count is what tells that there are two.
TEST_F(TfmInvoiceTest, more_agents_edits_the_current_lines_agents_and_the_line_shows_the_first)
{
    // The two agents differ in the kind of rate they have: 57 has RATE1, which serves as the
    // inside rate, 58 has OUTSIDERATE. Rates are hundredths of a percent, so 500 is 5.00 %.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, AGENCY_LINKNO) values (57, 'A', "
        "'ANN AGENT', 500, 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, OUTSIDERATE, AGENCY_LINKNO) values (58, 'A', "
        "'OZ AGENT', 700, 1)");
    auto agents = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    InvoiceFormContext context;
    // The context takes a plain pointer and the test keeps the ownership, so the module has to
    // live as long as the window uses it.
    context.Agents = agents.get();
    auto form = open(context);
    InvoiceBookingLine &line = form->Lines()->Line(0);
    // The line is given its agent directly, so that the dialog opens with agent 57 present and the
    // insert makes him the first of two.
    line.AgentNo = 57;
    line.AgentName = QStringLiteral("ANN AGENT");
    line.AgentStatus = QStringLiteral("I");
    line.AgentRate = 500;
    ASSERT_TRUE(form->btnMoreAgents->isEnabled());
    // In the dialog: a second agent is inserted, then OK.
    QTimer::singleShot(0, form.get(), [] {
        auto *dialog = qobject_cast<TfmInvoiceAgent *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->bResetClick();
        dialog->cbAgent->SetProfileNo(58);
        dialog->bInsertClick();
        dialog->bOKClick();
    });
    form->btnMoreAgents->click();
    EXPECT_EQ(form->btnMoreAgents->text(), QStringLiteral("More Agents [2]"));
    EXPECT_EQ(line.AgentNo, 57);
    EXPECT_EQ(form->Lines()->index(0, InvoiceBookingModel::Agent).data().toString(), QStringLiteral("ANN AGENT"));
    agents.reset();
}

// A question comes up when the change would drop payments that do not fit commission tracking. A
// card payment of the whole 120.00 fits and is kept without asking; cash, or a card payment of
// 50.00, does not. Only Yes drops the payment and changes the line; Cancel and No put the combo
// box back as well.
TEST_F(TfmInvoiceTest, choosing_vavirezez_over_other_payments_asks_first_and_anything_but_yes_keeps_the_line)
{
    const struct
    {
        const char *what;
        int formOfPay;
        qint64 paid;
        QMessageBox::StandardButton answer;
        bool asked;
        const char *submitTo;
        bool paymentKept;
    } cases[] = {
        {"a cash payment, Cancel", TdmSelectPaymentClient::Cash, 12000, QMessageBox::Cancel, true, "Supplier", true},
        {"a cash payment, No", TdmSelectPaymentClient::Cash, 12000, QMessageBox::No, true, "Supplier", true},
        {"a cash payment, Yes", TdmSelectPaymentClient::Cash, 12000, QMessageBox::Yes, true, "VaviRezez", false},
        {"a card payment of the whole sale", TdmSelectPaymentClient::CreditCard, 12000, QMessageBox::Cancel, false,
         "VaviRezez", true},
        {"a card payment of part of it", TdmSelectPaymentClient::CreditCard, 5000, QMessageBox::Cancel, true,
         "Supplier", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A window per case, so that no payment or submit-to of an earlier case is left over.
        auto form = open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        InvoiceBookingLine &line = form->Lines()->Line(0);
        line.SubmitTo = QStringLiteral("Supplier");
        form->gReservation->setCurrentIndex(form->Lines()->index(0, InvoiceBookingModel::Vendor));
        form->ShowBookingLine(0);
        // Plans the payment under booking number 1, which is model row 0.
        form->dmSelectPay().DefaultTPaymt(1, c.formOfPay, QStringLiteral("4111111111111111"), {}, {}, {}, {},
                                          Currency::fromCents(c.paid), 10000, true, false, {});
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        form->cbSubmitTo->setCurrentIndex(form->cbSubmitTo->findText(QStringLiteral("VaviRezez")));
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it.
        emit form->cbSubmitTo->activated(form->cbSubmitTo->currentIndex());
        EXPECT_EQ(m_messages.questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(line.SubmitTo, QLatin1String(c.submitTo));
        EXPECT_EQ(form->cbSubmitTo->currentText(), QLatin1String(c.submitTo));
        // A line that goes over to commission tracking is ticked on the way; one that stays with
        // the supplier stays unticked.
        EXPECT_EQ(line.Selected, QLatin1String(c.submitTo) == QLatin1String("VaviRezez"));
        EXPECT_EQ(form->dmSelectPay().BookingHasPaymt(1), c.paymentKept);
        form->close();
    }
}

namespace {

/// The sale, refund and derived fields of a line a case checks, in one line.
QString amounts(const InvoiceBookingLine &line)
{
    // Turns cents into text with two decimals, 8000 into "80.00", so the expected strings can be
    // read as amounts.
    auto c = [](Currency value) { return FormatCents(value.toCents()); };
    // "full" is Y while the line still takes the whole open amount, "cg" is the GST on the
    // commission, and the last character is X for a ticked line.
    return QStringLiteral("sale %1/%2/%3 refund %4 full %5 cg %6 agent %7 %8")
        .arg(c(line.SaleBase), c(line.SaleTax), c(line.SaleComm), c(line.RefundBase))
        .arg(line.FullAmount ? QStringLiteral("Y") : QStringLiteral("N"))
        .arg(c(line.CommGSTAmt), c(line.AgentAmount))
        .arg(line.Selected ? QStringLiteral("X") : QStringLiteral("-"));
}

} // namespace

// Each case opens a fresh window, changes one field and calls that field's validation. A refused
// value brings a message, a corrected field and an unchanged line; an accepted one is carried over
// to the line together with the amounts derived from it.
TEST_F(TfmInvoiceTest, sale_and_refund_edits_keep_to_what_is_open_or_invoiced)
{
    // Reservation 601: 100.00 + 20.00 tax, commission 80.00 with 5 % GST on it.
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 8000, COMMGSTRATE = 500 where RESERVATIONNO = 601");
    // The window reads the card from m_module, so the commission just written must be loaded
    // before it opens.
    m_module->LoadResCard(500);
    using Prepare = std::function<void(TfmInvoice &, InvoiceBookingLine &)>;
    // For cases that start from the line as it opens.
    const Prepare none = [](TfmInvoice &, InvoiceBookingLine &) {};
    const Prepare refund = [](TfmInvoice &form, InvoiceBookingLine &line) {
        line.InvToDateBase = Currency::fromCents(2000);
        form.eInvToDateBase->setText(QStringLiteral("20.00"));
        form.amounts().SetSaleOrRefund(false, false);
    };
    // Some results in numbers. A base of 40.00 out of 100.00 drops tax and commission, clears
    // "full" and ticks the line. The commission GST of 10.01 at 5 % is 0.5005 and becomes 0.51. An
    // agent rate of 12.50 % on 80.00 gives 10.00. A refund of 20.00 is typed as a positive number
    // and kept as -20.00; one of 30.00 falls back to the 20.00 invoiced.
    const struct
    {
        const char *what;
        Prepare prepare;
        // Pointers to members, because the window of a case does not exist yet when the table is
        // built.
        QLineEdit *TfmInvoice::*editor;
        const char *typed;
        void (InvoiceAmountsPanel::*validate)();
        const char *message;
        const char *shown;
        const char *line;
    } cases[] = {
        {"a base above the open base", none, &TfmInvoice::eSaleBase, "150.00", &InvoiceAmountsPanel::ValidateSaleBase,
         "Invoice Base cannot be greater than Non-Invoice Base.", "100.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"part of an ARC line's base", [](TfmInvoice &, InvoiceBookingLine &line) { line.IssuedThroughARC = true; },
         &TfmInvoice::eSaleBase, "0.00", &InvoiceAmountsPanel::ValidateSaleBase, "Cannot make partial payments for ARC.",
         "100.00", "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"part of the base takes nothing else", none, &TfmInvoice::eSaleBase, "40.00", &InvoiceAmountsPanel::ValidateSaleBase,
         "", "40.00", "sale 40.00/0.00/0.00 refund 0.00 full N cg 0.00 agent 0.00 X"},
        {"part of a split tax takes the whole tax",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.Taxes[1] = Currency::fromCents(300); },
         &TfmInvoice::eSaleTax, "5.00", &InvoiceAmountsPanel::ValidateSaleTax,
         "Full tax amount or no tax amount must be invoiced.", "20.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"no tax of a split tax",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.Taxes[1] = Currency::fromCents(300); },
         &TfmInvoice::eSaleTax, "0.00", &InvoiceAmountsPanel::ValidateSaleTax, "", "0.00",
         "sale 100.00/0.00/80.00 refund 0.00 full N cg 4.00 agent 0.00 X"},
        {"part of the commission with a markup",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.Adjustment = Currency::fromCents(1000); },
         &TfmInvoice::eSaleComm, "50.00", &InvoiceAmountsPanel::ValidateSaleComm,
         "Cannot partially invoice Commission. Markup/Discount exists.", "80.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"12.50 % of a commission of 80.00",
         [](TfmInvoice &form, InvoiceBookingLine &) { form.eAgentRate->setText(QStringLiteral("12.50")); },
         &TfmInvoice::eSaleComm, "80.00", &InvoiceAmountsPanel::ValidateSaleComm, "", "80.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 10.00 -"},
        {"commission GST of 10.01 at 5 % rounds up", none, &TfmInvoice::eSaleComm, "10.01",
         &InvoiceAmountsPanel::ValidateSaleComm, "", "10.01", "sale 100.00/20.00/10.01 refund 0.00 full N cg 0.51 agent 0.00 -"},
        {"a sale while the refund holds a value",
         [](TfmInvoice &form, InvoiceBookingLine &) { form.eRefundBase->setText(QStringLiteral("5.00")); },
         &TfmInvoice::eSaleBase, "100.00", &InvoiceAmountsPanel::ValidateSaleBase,
         "Reservation can only be invoiced or refunded.", "0.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"a refund above the invoiced base", refund, &TfmInvoice::eRefundBase, "30.00",
         &InvoiceAmountsPanel::ValidateRefundBase, "Refund Base cannot be greater than Invoice Base.", "20.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"the whole invoiced base refunded", refund, &TfmInvoice::eRefundBase, "20.00",
         &InvoiceAmountsPanel::ValidateRefundBase, "", "20.00",
         "sale 100.00/20.00/80.00 refund -20.00 full Y cg 4.00 agent 0.00 -"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFormContext context;
        // The GST fields belong to the editions other than the US one, and the cases check
        // commission GST.
        context.UsEdition = false;
        auto form = open(context);
        InvoiceBookingLine &line = form->Lines()->Line(0);
        // Fixes the starting point: 5 % of the commission of 80.00 is 4.00. Should this line
        // differ, the expected texts of the cases mean nothing.
        ASSERT_EQ(amounts(line), QStringLiteral("sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"));
        c.prepare(*form, line);
        // Cleared after the preparation, so that just the messages of the validation are compared.
        m_messages.shown.clear();
        QLineEdit *editor = (*form).*c.editor;
        // setText does not emit editingFinished, so the validation is called by hand on the next
        // line.
        editor->setText(QLatin1String(c.typed));
        (form->amounts().*c.validate)();
        EXPECT_EQ(m_messages.shown.join(u'|'), QLatin1String(c.message));
        EXPECT_EQ(editor->text(), QLatin1String(c.shown));
        EXPECT_EQ(amounts(line), QLatin1String(c.line));
    }
}

// Goes through real key strokes and focus changes, so that parsing, validation and display all
// work with the comma. Each field is left with Tab, which ends the edit and starts its validation.
TEST_F(TfmInvoiceTest, amounts_typed_with_the_users_decimal_comma_are_read_as_shown)
{
    // Set before the window opens, because the window formats its first amounts while it is being
    // prepared.
    const LocaleScope french(QLocale(QLocale::French, QLocale::France));
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 8000 where RESERVATIONNO = 601");
    m_module->LoadResCard(500);
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    InvoiceBookingLine &line = form->Lines()->Line(0);
    EXPECT_EQ(form->eSaleBase->text(), QStringLiteral("100,00"));
    // Part of the base, and an agent rate of 12.50 % of the commission that is left.
    form->eSaleBase->setFocus();
    // Selects the old text, so that the typed amount replaces it and is not added to it.
    form->eSaleBase->selectAll();
    QTest::keyClicks(form->eSaleBase, QStringLiteral("40,50"));
    QTest::keyClick(form->eSaleBase, Qt::Key_Tab);
    EXPECT_EQ(m_messages.shown, QStringList());
    // "40,50" has to become 4050 cents. Read with a decimal point it would be refused or taken for
    // another amount.
    EXPECT_EQ(line.SaleBase.toCents(), 4050);
    EXPECT_EQ(form->eSaleBase->text(), QStringLiteral("40,50"));
    // The partial base has set the commission to zero, so it is typed again; the agent's amount is
    // worked out from it.
    form->eSaleComm->setFocus();
    form->eSaleComm->selectAll();
    QTest::keyClicks(form->eSaleComm, QStringLiteral("80,00"));
    QTest::keyClick(form->eSaleComm, Qt::Key_Tab);
    form->eAgentRate->setFocus();
    form->eAgentRate->selectAll();
    QTest::keyClicks(form->eAgentRate, QStringLiteral("12,50"));
    QTest::keyClick(form->eAgentRate, Qt::Key_Tab);
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(line.SaleComm.toCents(), 8000);
    // 12,50 % is kept as 1250, and 12.50 % of 80.00 gives the 1000 cents below.
    EXPECT_EQ(line.AgentRate, 1250);
    EXPECT_EQ(line.AgentAmount.toCents(), 1000);
    EXPECT_EQ(form->eAgentAmt->text(), QStringLiteral("10,00"));
}

// The agent's share can be driven by a rate or by an amount, and the two push each other aside.
// The test follows the line, the fields, the inside or outside choice and the agent row through a
// chain of such changes.
TEST_F(TfmInvoiceTest, the_res_card_agent_is_the_sale_default_and_the_agent_editors_price_it)
{
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 8000 where RESERVATIONNO = 601");
    // Agent 57 is the one the res card names as its creator. He has an inside rate of 5.00 %.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, AGENCY_LINKNO) values (57, 'A', "
        "'ANN AGENT', 500, 1)");
    // Agent 58 has an outside rate of 7.00 % and a null inside rate, which the last step relies
    // on.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, OUTSIDERATE, AGENCY_LINKNO) values (58, "
        "'A', 'OZ AGENT', null, 700, 1)");
    m_module->LoadResCard(500);
    auto agents = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    InvoiceFormContext context;
    context.Agents = agents.get();
    auto form = open(context);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    InvoiceBookingLine &line = form->Lines()->Line(0);
    // Shows model and widgets side by side: before the first bar what the line holds, then what
    // the fields show, then the button. A change that reaches just one of the two sides is seen at
    // once.
    const auto state = [&] {
        return QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 | %8")
            .arg(line.AgentNo)
            .arg(line.AgentStatus)
            .arg(FormatCents(line.AgentRate), FormatCents(line.AgentAmount.toCents()), form->eAgentRate->text(),
                 form->eAgentAmt->text(), form->rbOutsideRate->isChecked() ? QStringLiteral("outside")
                                                                          : QStringLiteral("inside"),
                 form->btnMoreAgents->text());
    };
    // The res card's agent 57 at his inside rate of 5.00 % of 80.00.
    EXPECT_EQ(state(), QStringLiteral("57 I 5.00 4.00 | 5.00 4.00 inside | More Agents [1]"));
    // Typed through key events and not by setText, since textEdited is emitted for input by the
    // user only.
    const auto typeInto = [](QLineEdit *edit, const char *text) {
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(text));
    };
    // The steps follow on from one another. 12.50 % of 80.00 is 10.00; a typed amount of 25.00
    // sets the rate to zero; agent 58 comes with status O and 7.00 % of 80.00 = 5.60; going over
    // to his missing inside rate leaves zero for both.
    const struct
    {
        const char *what;
        std::function<void()> act;
        const char *expected;
    } steps[] = {
        {"a rate of 12.50 % typed", [&] { typeInto(form->eAgentRate, "12.50"); },
         "57 I 12.50 10.00 | 12.50 10.00 inside | More Agents [1]"},
        {"an amount of 25.00 typed", [&] { typeInto(form->eAgentAmt, "25.00"); },
         "57 I 0.00 25.00 | 0.00 25.00 inside | More Agents [1]"},
        {"an agent with an outside rate only", [&] { form->cbAgent->SetProfileNo(58); },
         "58 O 7.00 5.60 | 7.00 5.60 outside | More Agents [1]"},
        {"his inside rate, which he has not", [&] { form->rbInsideRate->click(); },
         "58 I 0.00 0.00 | 0.00 0.00 inside | More Agents [1]"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(state(), QLatin1String(step.expected));
    }
    // The agent row of the line followed every change.
    DataSet &rows = form->dmSelectInv().cdsTAgents();
    // Changing the agent replaces him in the one row of the line and adds no second row.
    ASSERT_EQ(form->agents().CountLineAgents(1), 1);
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("AGENT_LINKNO")).asLargeInt(), 58);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("RATE")).asLargeInt(), 0);
    form->close();
    agents.reset();
}

// A travel type brings a default submit-to and a "shown as paid" mark, and the line takes them
// when it opens and when the type is changed. The second half shows that an invoice payment then
// reaches both lines, for the amount each sells.
TEST_F(TfmInvoiceTest, travel_type_defaults_choose_the_submit_to_and_the_invoice_payment_follows)
{
    // Written as an upsert on the key, so it works whether or not the category rows are there
    // already.
    for (const char *category : {"(1, 'Air')", "(2, 'Hotel')"})
        run(QStringLiteral("update or insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values %1 "
                           "matching (TRAVELCATEGORYNO)")
                .arg(QLatin1String(category)));
    run("delete from TRAVELTYPE");
    // Number, category, name, shown as paid, default submit-to, category default.
    for (const char *type : {"(1, 1, 'Domestic Air', 'Y', 'C', 'Y', 1)", "(3, 2, 'Hotel', 'N', 'S', 'Y', 1)"})
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, PRINTIND, "
                           "DEFAULTSUBMITTO, ISDEFAULT, AGENCY_LINKNO) values %1")
                .arg(QLatin1String(type)));
    auto types = CreateClientDM<TdmTravelTypeClient>(m_manager.get());
    // The list must be loaded before the window opens, since the lines get their defaults while it
    // is being prepared.
    types->PrepareQuery();
    types->LoadTravelTypes();
    InvoiceFormContext context;
    context.TravelTypes = types.get();
    auto form = open(context);
    InvoiceBookingModel &lines = *form->Lines();
    const auto describe = [&](int row) {
        const InvoiceBookingLine &line = lines.Line(row);
        return QStringLiteral("%1 %2 %3 %4").arg(line.TravelTypeName, line.SubmitTo, line.ShowAsPaid,
                                                 line.Selected ? QStringLiteral("X") : QStringLiteral("-"));
    };
    // Both lines are ticked by their defaults; the flight's 120.00 goes to tracking and the
    // hotel's 80.00 to the invoice.
    EXPECT_EQ(describe(0), QStringLiteral("Domestic Air VaviRezez Y X"));
    EXPECT_EQ(describe(1), QStringLiteral("Hotel Supplier N X"));
    EXPECT_EQ(form->lTotCTTotFare->text(), QStringLiteral("120.00"));
    EXPECT_EQ(form->lTotInvTotFare->text(), QStringLiteral("80.00"));

    // Hotel for the flight: its default submit-to is the supplier, which is not shown as paid.
    form->gReservation->setCurrentIndex(lines.index(0, InvoiceBookingModel::Vendor));
    form->ShowBookingLine(0);
    form->cbTravelType->setCurrentIndex(form->cbTravelType->findText(QStringLiteral("Hotel")));
    // As with the submit-to, only the user's choice emits this signal, so the test sends it.
    emit form->cbTravelType->activated(form->cbTravelType->currentIndex());
    // As a supplier line it keeps its earlier "Show as Paid" value, which only commission tracking reads.
    EXPECT_EQ(describe(0), QStringLiteral("Hotel Supplier Y X"));
    EXPECT_EQ(form->cbSubmitTo->currentText(), QStringLiteral("Supplier"));
    // Both lines are supplier lines now: 120.00 + 80.00.
    EXPECT_EQ(form->lTotInvTotFare->text(), QStringLiteral("200.00"));

    // Paid in cash: every line without payments of its own takes the invoice payment of its sale.
    EXPECT_FALSE(form->dmSelectPay().BookingHasPaymt(1));
    // Choosing by findData and not by position keeps this independent of the order of the list.
    // The cast gives an int to match the item's data.
    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::Cash)));
    EXPECT_EQ(form->dmSelectPay().CalculateTPaymtTotal(1), Currency::fromCents(12000));
    EXPECT_EQ(form->dmSelectPay().CalculateTPaymtTotal(2), Currency::fromCents(8000));
    // Asks whether the field would be seen if the window were shown, which it is not in this test.
    EXPECT_TRUE(form->edCheckNumber->isVisibleTo(form.get()));
    // The button shows the planned total of the current line, not that of the invoice.
    EXPECT_EQ(form->btnBookingPayment->text(), QStringLiteral("Booking Payment\r\n[120.00]"));
    types.reset();
}

// A refund goes back the way the sale came: the submit-to, the "shown as paid" mark, the agents
// and the amounts are read from the earlier booking and not from today's defaults. Going back to a
// sale has to drop what was taken over.
TEST_F(TfmInvoiceTest, a_refund_takes_the_submit_to_and_the_agents_of_the_earlier_sale)
{
    // Reservation 601 was sold whole as commission tracking, shown as paid, with agent 57 at 10 % outside.
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 800 where RESERVATIONNO = 601");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (57, 'A', 'ANN AGENT', 1)");
    // TOTALFARE contains the tax, so 12000 with 2000 tax is the whole of 100.00 + 20.00. The
    // booking hangs on the seeded invoice 801.
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, TAX1AMT, COMMAMT, "
        "SUBMITTO_LINKCODE, VAVIREZEZCCNO, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (951, 801, 601, 12000, "
        "2000, 800, 'C', '4111111111111111', 'N', 1)");
    // A rate of 1000 is 10.00 %, and 10 % of the commission of 8.00 is the 80 cents of the amount.
    run("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, BOOKING_LINKNO, RATE, AMOUNT, "
        "AGENCY_LINKNO) values (971, 57, 'O', 951, 1000, 80, 1)");
    m_module->LoadResCard(500);
    auto form = open();
    // Nothing of 601 is left to sell: the hotel alone, until refunds are included.
    ASSERT_EQ(form->Lines()->rowCount(), 1);
    form->cbIncludeRefunds->setChecked(true);
    ASSERT_EQ(form->Lines()->rowCount(), 2);
    InvoiceBookingLine &line = form->Lines()->Line(0);
    form->gReservation->setCurrentIndex(form->Lines()->index(0, InvoiceBookingModel::Vendor));
    form->ShowBookingLine(0);
    EXPECT_EQ(form->eInvToDateTotal->text(), QStringLiteral("120.00"));
    // The click fills the refund side with the whole amount invoiced to date.
    form->rbRefund->click();
    // Submit-to, paid mark and tick; then agent, status, rate and amount; then refund base, tax
    // and commission. The agent's amount stays positive while the three refund amounts are
    // negative.
    const QString shown = QStringLiteral("%1 %2 %3 | %4 %5 %6 %7 | %8/%9/%10 | %11")
                              .arg(line.SubmitTo, line.ShowAsPaid, line.Selected ? QStringLiteral("X") : QString())
                              .arg(line.AgentNo)
                              .arg(line.AgentStatus, FormatCents(line.AgentRate),
                                   FormatCents(line.AgentAmount.toCents()), FormatCents(line.RefundBase.toCents()),
                                   FormatCents(line.RefundTax.toCents()), FormatCents(line.RefundComm.toCents()),
                                   form->btnMoreAgents->text());
    EXPECT_EQ(shown, QStringLiteral("VaviRezez Y X | 57 O 10.00 0.80 | -100.00/-20.00/-8.00 | More Agents [1]"));
    EXPECT_EQ(form->cbSubmitTo->currentText(), QStringLiteral("VaviRezez"));
    EXPECT_TRUE(form->cbShowAsPaidRefund->isChecked());
    // The refund lowers the tracking total, since the sale had been commission tracking.
    EXPECT_EQ(form->lTotCTTotFare->text(), QStringLiteral("-120.00"));
    EXPECT_EQ(form->InvoiceTotals, Currency::fromCents(-12000));

    // Back to a sale: the refund's agents and submit-to go, the sale's defaults come.
    form->rbSale->click();
    EXPECT_EQ(line.BookingKind, QStringLiteral("N"));
    EXPECT_EQ(form->eRefundBase->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->agents().CountLineAgents(1), 0);
    EXPECT_EQ(line.AgentNo, -1);
}

namespace {

/// Line 1 ready to be invoiced: a supplier sale of Air, its whole 120.00 planned in cash; line 2 unticked.
void readyFirstLine(TfmInvoice &form)
{
    // Many tests share one window across their cases, so the fields a case may alter are set here
    // again. The fixed issue date is the one the due dates in the tests are measured against.
    form.dtIssueDate->setDate(QDate(2026, 3, 10));
    for (int row = 0; row < form.Lines()->rowCount(); ++row)
        form.Lines()->Line(row).Selected = false;
    InvoiceBookingLine &line = form.Lines()->Line(0);
    line.Selected = true;
    line.BookingKind = QStringLiteral("N");
    line.SubmitTo = QStringLiteral("Supplier");
    line.TravelTypeName = QStringLiteral("Air");
    // Keeps the invoice payment from replacing the cash planned below.
    line.FollowsInvoicePayment = false;
    // A case may have typed another base; the open base is the whole of what can still be sold.
    line.SaleBase = line.NonInvBase;
    line.PaymentDueDate = QDate();
    line.ShowAsPaid.clear();
    line.IssuedThroughARC = false;
    line.StartTicketNo.clear();
    // Payments add up per line, so the old ones go before the new one is planned.
    form.dmSelectPay().DeleteAllTPaymtRec();
    // Planned for base, tax and GST together, so the line counts as fully paid and no due date is
    // asked for.
    form.dmSelectPay().DefaultTPaymt(1, TdmSelectPaymentClient::Cash, {}, {}, {}, {}, {},
                                     line.SaleBase + line.SaleTax + line.SaleGST, 10000, true, false, {});
    form.cbAgent->setText(QString());
}

/// Answers the due-date dialog the form opens next: OK with `date` (a null date leaves it empty), or Cancel.
void answerDueDate(TfmInvoice &form, const QDate &date, bool ok)
{
    // Has to be called before the check that opens the dialog: the zero timer waits until the
    // dialog runs its event loop. The dialog is looked up as a child of the window.
    QTimer::singleShot(0, &form, [&form, date, ok] {
        auto *dialog = form.findChild<TfmInvoicePayDueMsg *>();
        ASSERT_NE(dialog, nullptr);
        dialog->vlPymntDueDt->SetValue(date);
        (ok ? dialog->btnOK : dialog->btnCancel)->click();
    });
}

} // namespace

// Each case starts from a line that passes and breaks one thing, so the message belongs to that
// one thing. Two limits are missed by the smallest step: a base of 100.01 against 100.00 open, and
// a due date one day before the issue date. A refund with the same excessive sale base passes,
// because the sale base is not checked for a refund.
TEST_F(TfmInvoiceTest, validation_reports_the_first_failing_line_or_payment_with_its_prefix)
{
    using Prepare = std::function<void(TfmInvoice &, InvoiceBookingLine &)>;
    // Makes a preparation that swaps the planned cash for one payment of the given form and
    // number. The old payment has to go, or the line would be paid twice over by two forms.
    auto pay = [](int form, const char *number) {
        return [form, number](TfmInvoice &f, InvoiceBookingLine &line) {
            f.dmSelectPay().DeleteTPaymt(1);
            f.dmSelectPay().DefaultTPaymt(1, form, QLatin1String(number), {}, {}, {}, {}, line.SaleBase + line.SaleTax,
                                          10000, true, false, {});
        };
    };
    const struct
    {
        const char *what;
        Prepare prepare;
        bool passes;
        const char *message;
    } cases[] = {
        {"a ready line", [](TfmInvoice &, InvoiceBookingLine &) {}, true, ""},
        {"no line ticked", [](TfmInvoice &, InvoiceBookingLine &line) { line.Selected = false; }, false,
         "No reservation record selected."},
        {"neither sale nor refund", [](TfmInvoice &, InvoiceBookingLine &line) { line.BookingKind.clear(); }, false,
         "Booking 1: Please select Sale or Refund booking."},
        {"no submit-to", [](TfmInvoice &, InvoiceBookingLine &line) { line.SubmitTo.clear(); }, false,
         "Booking 1: Submit To cannot be blank."},
        {"no travel type", [](TfmInvoice &, InvoiceBookingLine &line) { line.TravelTypeName.clear(); }, false,
         "Booking 1: Travel Type cannot be blank."},
        {"an ARC ticket longer than a booking keeps",
         [](TfmInvoice &, InvoiceBookingLine &line) {
             line.SubmitTo = QStringLiteral("ARC");
             line.IssuedThroughARC = true;
             line.StartTicketNo = QStringLiteral("01612345678");
         },
         false, "Booking 1: Ticket Number 01612345678 is longer than 10 characters."},
        {"due before the issue date",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.PaymentDueDate = QDate(2026, 3, 9); }, false,
         "Reservation 1: Payment due date cannot be earlier than Invoice date."},
        {"a sale above what is open",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.SaleBase = Currency::fromCents(10001); }, false,
         "Booking 1: Invoice Base cannot be greater than Non-Invoice Base."},
        {"a refund above what is open",
         [](TfmInvoice &, InvoiceBookingLine &line) {
             line.BookingKind = QStringLiteral("Y");
             line.SaleBase = Currency::fromCents(10001);
         },
         true, ""},
        {"commission tracking shown as paid without payment",
         [](TfmInvoice &f, InvoiceBookingLine &line) {
             line.SubmitTo = QStringLiteral("VaviRezez");
             line.ShowAsPaid = QStringLiteral("Y");
             f.dmSelectPay().DeleteTPaymt(1);
         },
         false, "Booking 1: Commission Tracking Form of Payment for this Submit To must be Credit Card."},
        {"commission tracking shown as paid in cash",
         [](TfmInvoice &, InvoiceBookingLine &line) {
             line.SubmitTo = QStringLiteral("VaviRezez");
             line.ShowAsPaid = QStringLiteral("Y");
         },
         false, "Booking 1: Commission Tracking Form of Payment for this Submit To must be Credit Card."},
        {"check 12A", pay(TdmSelectPaymentClient::Check, "12A"), false, "Booking 1: Invalid Check Number."},
        {"check 1234", pay(TdmSelectPaymentClient::Check, "1234"), true, ""},
        {"a card without number", pay(TdmSelectPaymentClient::CreditCard, ""), false,
         "Reservation 1: Incomplete payment information. Enter CC Number."},
        {"a valid card", pay(TdmSelectPaymentClient::CreditCard, "4111111111111111"), true, ""},
    };
    // One window serves the whole table, which works because readyFirstLine undoes what the case
    // before it changed.
    auto form = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        readyFirstLine(*form);
        c.prepare(*form, form->Lines()->Line(0));
        // Cleared after the preparation, so that a message raised there is not taken for one of
        // the validation.
        m_messages.shown.clear();
        EXPECT_EQ(form->checks().ValidateInvoice(), c.passes);
        // A failing case shows exactly one message: the check stops at the first fault it finds.
        EXPECT_EQ(m_messages.shown, c.passes ? QStringList() : QStringList{QLatin1String(c.message)});
    }
}

// The question about the ticket is not a refusal. Cancel ends the validation as failed; Yes lets
// the rest of the checks run, and one of them may still refuse, as the third case shows with its
// empty travel type after the question.
TEST_F(TfmInvoiceTest, a_duplicate_ticket_is_asked_and_ok_goes_on_with_the_other_checks)
{
    run("insert into INVOICE (INVOICENO, INVOICENUMBER, ISSUEDATE, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "BRANCH_LINKNO, AGENCY_LINKNO) values (803, 7003, '2026-01-05', 'S', 101, 0, 1)");
    // The ticket is already on a booking of a sales invoice, type S.
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, STARTINGTICKETNO, SUBMITTO_LINKCODE, AGENCY_LINKNO) "
        "values (961, 803, '0161234567', 'A', 1)");
    auto form = open();
    const struct
    {
        QMessageBox::StandardButton answer;
        const char *travelType;
        bool passes;
        QStringList shown;
    } cases[] = {
        {QMessageBox::Cancel, "Air", false, {"Duplicate Ticket Number 0161234567. Continue?"}},
        {QMessageBox::Yes, "Air", true, {"Duplicate Ticket Number 0161234567. Continue?"}},
        {QMessageBox::Yes, "", false,
         {"Duplicate Ticket Number 0161234567. Continue?", "Booking 1: Travel Type cannot be blank."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.travelType);
        readyFirstLine(*form);
        InvoiceBookingLine &line = form->Lines()->Line(0);
        line.IssuedThroughARC = true;
        line.SubmitTo = QStringLiteral("ARC");
        line.StartTicketNo = QStringLiteral("0161234567");
        line.TravelTypeName = QLatin1String(c.travelType);
        m_messages.shown.clear();
        // Must be set before the validation, which asks while it runs.
        m_messages.answer = c.answer;
        EXPECT_EQ(form->checks().ValidateInvoice(), c.passes);
        EXPECT_EQ(m_messages.shown, c.shown);
    }
    // A refund line asks about refund invoices only.
    InvoiceBookingLine &line = form->Lines()->Line(0);
    // The same ticket number, now on a refund. It was used on a sales invoice only, so no question
    // comes up, whatever answer is waiting.
    line.BookingKind = QStringLiteral("Y");
    line.TravelTypeName = QStringLiteral("Air");
    m_messages.shown.clear();
    EXPECT_TRUE(form->checks().ValidateInvoice());
    EXPECT_TRUE(m_messages.shown.isEmpty());
}

// The check digit of the card number is wrong: its last digit is 2 where 1 would be right. Lines
// that follow the invoice payment share one card, so one question is enough for them, while a line
// with payments of its own gets a question of its own with its label in front.
TEST_F(TfmInvoiceTest, an_invalid_card_is_asked_once_for_the_lines_that_follow_the_invoice_payment)
{
    auto form = open();
    readyFirstLine(*form);
    // The ready line's cash would otherwise stand beside the card payment planned for it below.
    form->dmSelectPay().DeleteAllTPaymtRec();
    for (int row = 0; row < 2; ++row) {
        InvoiceBookingLine &line = form->Lines()->Line(row);
        line.Selected = true;
        line.BookingKind = QStringLiteral("N");
        line.SubmitTo = QStringLiteral("Supplier");
        line.TravelTypeName = QStringLiteral("Air");
        line.FollowsInvoicePayment = true;
        form->dmSelectPay().DefaultTPaymt(row + 1, TdmSelectPaymentClient::CreditCard, QStringLiteral("4111111111111112"),
                                          {}, {}, {}, {}, line.SaleBase + line.SaleTax, 10000, true, false, {});
    }
    const QString question = QStringLiteral("The credit card number entered appears to have a typographical error or "
                                            "it is not a valid credit card.\nDo you want to continue?");
    m_messages.answer = QMessageBox::Yes;
    EXPECT_TRUE(form->checks().ValidateInvoice());
    EXPECT_EQ(m_messages.questions, QStringList{question});

    // A line with payments of its own is asked about by its label; No stops.
    form->Lines()->Line(1).FollowsInvoicePayment = false;
    m_messages.questions.clear();
    m_messages.answer = QMessageBox::No;
    EXPECT_FALSE(form->checks().ValidateInvoice());
    EXPECT_EQ(m_messages.questions, QStringList{question});
    m_messages.questions.clear();
    m_messages.answer = QMessageBox::Yes;
    EXPECT_TRUE(form->checks().ValidateInvoice());
    EXPECT_EQ(m_messages.questions, (QStringList{question, QStringLiteral("Booking 2: \n") + question}));

    // From the preview the card was asked about there.
    form->checks().FromPreview = true;
    m_messages.questions.clear();
    EXPECT_TRUE(form->checks().ValidateInvoice());
    EXPECT_TRUE(m_messages.questions.isEmpty());
}

// A ticked line that is not fully paid needs a due date or the user's consent to leave it empty.
// The dialog is answered in turn with a date too early, with Cancel, with no date and with a good
// date. Its answer goes to the lines without a date of their own.
TEST_F(TfmInvoiceTest, open_balances_ask_for_a_due_date_not_before_the_issue_date)
{
    auto form = open();
    readyFirstLine(*form);
    // 50.00 of line 1's 120.00 paid; line 2 ticked without payment; a third state: line 2 already due.
    form->dmSelectPay().UpdateTPaymtAmount(1, Currency::fromCents(5000));
    InvoiceBookingLine &second = form->Lines()->Line(1);
    second.Selected = true;
    second.BookingKind = QStringLiteral("N");
    EXPECT_FALSE(form->checks().IsLineFullyPaid(0));
    EXPECT_FALSE(form->checks().IsLineFullyPaid(1));

    // One day before the issue date. The date is refused with an error, the check fails and the
    // line is left as it was.
    answerDueDate(*form, QDate(2026, 3, 9), true);
    EXPECT_FALSE(form->checks().CheckOpenBalances());
    EXPECT_EQ(m_messages.errors, QStringList{"Payment due date cannot be earlier than Invoice date."});
    EXPECT_FALSE(form->Lines()->Line(0).PaymentDueDate.isValid());

    // Cancel fails the check even though a good date is in the field.
    answerDueDate(*form, QDate(2026, 3, 20), false);
    EXPECT_FALSE(form->checks().CheckOpenBalances());

    // OK with an empty date is accepted, and the line then goes on without a due date.
    answerDueDate(*form, QDate(), true);
    EXPECT_TRUE(form->checks().CheckOpenBalances());
    EXPECT_FALSE(form->Lines()->Line(0).PaymentDueDate.isValid());

    second.PaymentDueDate = QDate(2026, 4, 1);
    QString message;
    // Written out here and not through answerDueDate, because the text has to be read while the
    // dialog is open.
    QTimer::singleShot(0, form.get(), [&] {
        auto *dialog = form->findChild<TfmInvoicePayDueMsg *>();
        ASSERT_NE(dialog, nullptr);
        message = dialog->lMessage->text();
        dialog->vlPymntDueDt->SetValue(QDate(2026, 3, 20));
        dialog->btnOK->click();
    });
    EXPECT_TRUE(form->checks().CheckOpenBalances());
    EXPECT_EQ(message, QStringLiteral("Booking 1, has open balance."));
    EXPECT_EQ(form->Lines()->Line(0).PaymentDueDate, QDate(2026, 3, 20));
    EXPECT_EQ(second.PaymentDueDate, QDate(2026, 4, 1));

    // Paid in full, nothing is asked.
    form->dmSelectPay().UpdateTPaymtAmount(1, Currency::fromCents(12000));
    form->Lines()->Line(0).PaymentDueDate = QDate();
    EXPECT_TRUE(form->checks().IsLineFullyPaid(0));
    second.Selected = false;
    EXPECT_TRUE(form->checks().CheckOpenBalances());
}

// The order of the checks matters: a rate of zero stops before the credit limit is read. The
// credit limit counts the client's open balance plus what this invoice leaves unpaid, and reaching
// the limit exactly is still allowed.
TEST_F(TfmInvoiceTest, generating_checks_the_rate_the_credit_limit_and_the_end_of_period_first)
{
    // Client 101: limit 1,000.00 and 900.00 open on an earlier invoice; line 1 sells 130.00 + 20.00.
    run("update PROFILE set CREDITLIMIT = 100000 where PROFILENO = 101");
    run("insert into INVOICE (INVOICENO, INVOICENUMBER, ISSUEDATE, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "BRANCH_LINKNO, AGENCY_LINKNO) values (804, 7004, '2026-01-05', 'S', 101, 0, 1)");
    // No payment is applied to this booking, so its 900.00 is the open balance.
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, AGENCY_LINKNO) "
        "values (962, 804, 90000, 'S', 1)");
    run("update RESCARDRESERVATION set CALCTOTALBASE = 13000 where RESERVATIONNO = 601");
    m_module->LoadResCard(500);
    const QString exceeded = QStringLiteral("This account has exceeded its credit limit.");
    // In numbers: 900.00 + 150.00 is 1,050.00 and above the limit of 1,000.00. With 40.00 paid it
    // is 1,010.00 and still above; with 50.00 paid it is exactly 1,000.00 and passes. A login that
    // may exceed the limit is asked whether to continue, one that may not is refused.
    const struct
    {
        const char *what;
        bool prompting;
        bool mayExceed;
        qint64 paid;
        QMessageBox::StandardButton answer;
        bool passes;
        QStringList shown;
    } cases[] = {
        {"prompting off", false, false, 0, QMessageBox::Yes, true, {}},
        {"without the right", true, false, 0, QMessageBox::Yes, false, {exceeded}},
        {"with the right, No", true, true, 0, QMessageBox::No, false, {exceeded + "\nContinue?"}},
        {"with the right, Yes", true, true, 0, QMessageBox::Yes, true, {exceeded + "\nContinue?"}},
        {"part paid is still checked", true, false, 4000, QMessageBox::Yes, false, {exceeded}},
        {"paid down to the limit", true, false, 5000, QMessageBox::Yes, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFormContext context;
        context.CreditLimitPrompting = c.prompting;
        context.AllowExceedCreditLimit = c.mayExceed;
        auto form = open(context);
        readyFirstLine(*form);
        // Due later: the open balance asks nothing.
        form->Lines()->Line(0).PaymentDueDate = QDate(2026, 3, 20);
        // Replaces the full cash amount of the ready line with what the case has paid, 0 included.
        form->dmSelectPay().UpdateTPaymtAmount(1, Currency::fromCents(c.paid));
        m_messages.shown.clear();
        m_messages.answer = c.answer;
        EXPECT_EQ(form->checks().CheckGenerateConditions(), c.passes);
        EXPECT_EQ(m_messages.shown, c.shown);
        // With prompting off the balance is not compared, as the check is not in use.
        if (c.prompting) {
            EXPECT_EQ(form->checks().ProfileOpenBalance, 90000);
        }
    }

    // The end of period on the issue date refuses; the day before lets the other checks run.
    const QString closed = QStringLiteral(
        "End of Period has been generated for Invoice Date.  Cannot generate an invoice within this period.");
    // The period's last day is closed too: an issue date equal to it is refused, and an issue date
    // one day after it is accepted.
    for (const auto &[endOfPeriod, passes] : {std::pair{QDate(2026, 3, 10), false}, std::pair{QDate(2026, 3, 9), true}}) {
        SCOPED_TRACE(endOfPeriod.toString(Qt::ISODate).toStdString());
        InvoiceFormContext context;
        context.EndOfPeriod = endOfPeriod;
        auto form = open(context);
        readyFirstLine(*form);
        // 130.00 + 20.00 paid in full, so neither an open balance nor its dialog gets in the way.
        form->dmSelectPay().UpdateTPaymtAmount(1, Currency::fromCents(15000));
        m_messages.shown.clear();
        EXPECT_EQ(form->checks().CheckGenerateConditions(), passes);
        EXPECT_EQ(m_messages.shown, passes ? QStringList() : QStringList{closed});
    }

    // A foreign line at rate 0 stops before the credit limit is read.
    InvoiceFormContext context;
    context.CreditLimitPrompting = true;
    auto form = open(context);
    readyFirstLine(*form);
    // The rate field is made to show before it is set to zero, so that the window stands as it
    // does for a foreign line.
    form->eConvRate->show();
    form->eConvRate->setText(QStringLiteral("0.0000"));
    m_messages.shown.clear();
    EXPECT_FALSE(form->checks().CheckGenerateConditions());
    EXPECT_EQ(m_messages.shown, QStringList{"Conversion Rate cannot be zero."});
    // Still 0, which proves that the balance of 900.00 was not fetched before the refusal.
    EXPECT_EQ(form->checks().ProfileOpenBalance, 0);
}

namespace {

/// Adds a planned payment of `cents` to line `lineNo`, after those it has; a card number as the window plans a
/// typed one: its mask, and the number sealed by the server.
void plan(TfmInvoice &form, qint64 lineNo, int formOfPay, const QString &number, qint64 cents)
{
    // The forms paid by card. A check or voucher number is stored as it is; for these three the
    // row gets the mask in its place.
    const bool card = formOfPay == TdmSelectPaymentClient::CreditCard || formOfPay == TdmSelectPaymentClient::CCMerchant
                      || formOfPay == TdmSelectPaymentClient::DebitCard;
    // Keeps the last four digits only, so 4111111111111111 gives VI-XXXX-1111. An empty number
    // gives an empty mask.
    const QString mask = number.isEmpty() ? QString() : QStringLiteral("VI-XXXX-") + number.right(4);
    DataSet &rows = form.dmSelectPay().dsTPaymt();
    // Appends without looking at the payments the line has. A test that wants this payment alone
    // deletes the others first.
    rows.append();
    rows.fieldByName("BOOKINGNO").setAsLargeInt(lineNo);
    rows.fieldByName("DATEPAID").setAsDateTime(QDateTime(QDate(2026, 3, 10), QTime()));
    rows.fieldByName("FORMOFPAY").setAsInteger(formOfPay);
    rows.fieldByName("PAYMENTNO").setAsString(card && !number.isEmpty() ? mask : number);
    // The number itself goes into the row in sealed form only. An empty number is not sent for
    // sealing.
    if (card && !number.isEmpty())
        rows.fieldByName("CARDSEALED").setAsString(form.dmInv().DMPayment().SealCardNumber(number));
    rows.fieldByName("PAYMENTNOMASK").setAsString(mask);
    rows.fieldByName("AMOUNT").setAsCurrency(Currency::fromCents(cents));
    // One unit, so the amount is taken in the agency's currency unchanged.
    rows.fieldByName("CONVRATE").setAsCurrency(Currency::fromUnits(1));
    rows.post();
}

/// Line `row` as a sale or refund of `base` + `tax` with commission `comm`, to the supplier, of travel type Air.
void sellLine(TfmInvoice &form, int row, bool refund, qint64 base, qint64 tax, qint64 comm)
{
    // Turns a line into exactly the sale or refund a case describes, whatever it held before. It
    // plans no payment, so the line stays open unless the test adds one.
    InvoiceBookingLine &line = form.Lines()->Line(row);
    line.Selected = true;
    line.BookingKind = refund ? QStringLiteral("Y") : QStringLiteral("N");
    line.SubmitTo = QStringLiteral("Supplier");
    line.TravelTypeName = QStringLiteral("Air");
    line.FollowsInvoicePayment = false;
    // Clears both sides first, so that a sale has no refund amounts left over and the reverse. The
    // caller passes positive cents; a refund of 10000 is stored as -100.00.
    line.SaleBase = line.SaleTax = line.SaleComm = line.RefundBase = line.RefundTax = line.RefundComm = Currency();
    (refund ? line.RefundBase : line.SaleBase) = Currency::fromCents(refund ? -base : base);
    (refund ? line.RefundTax : line.SaleTax) = Currency::fromCents(refund ? -tax : tax);
    (refund ? line.RefundComm : line.SaleComm) = Currency::fromCents(refund ? -comm : comm);
    if (!refund) {
        // Raises the open base where the sale is larger than it, as a sale above the open base is
        // refused. It is never lowered. The open commission is simply set to the one sold.
        line.NonInvBase = Currency::fromCents(std::max(base, line.NonInvBase.toCents()));
        line.NonInvComm = Currency::fromCents(comm);
    }
}

} // namespace

// Each payment of a line becomes a booking of its own, and an unpaid rest becomes one more.
// Payments are written only for the forms the agency records. One card used on two bookings gives
// one payment with two applications, and a sale beside a larger refund makes the whole invoice a
// refund invoice.
TEST_F(TfmInvoiceTest, saving_writes_a_booking_per_payment_share_and_the_payments_the_agency_records)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    const QString card = QStringLiteral("4111111111111111");
    using Prepare = std::function<void(TfmInvoice &)>;
    // An example of the split: 100.00 + 20.00 tax with 10.00 commission, paid 70.00 by card and
    // 50.00 in cash, gives a booking of 70.00 holding the whole tax and one of 50.00 holding the
    // commission. Paid 100.00 by card, the second booking is the open 20.00, which is the tax, and
    // it holds the commission again.
    const struct
    {
        const char *what;
        Prepare prepare;
        const char *type;
        const char *bookings; // TOTALFARE/TAX1AMT/COMMAMT/CLIENTPAYSTATUS per booking (a paid one is closed)
        const char *payments; // method:amount:applications per payment
        // How many payments are kept for the printed document only because they are not recorded.
        int overrides;
    } cases[] = {
        {"card 70.00 and cash 50.00 on 100.00 + 20.00",
         [&](TfmInvoice &f) {
             sellLine(f, 0, false, 10000, 2000, 1000);
             plan(f, 1, TdmSelectPaymentClient::CreditCard, card, 7000);
             plan(f, 1, TdmSelectPaymentClient::Cash, {}, 5000);
         },
         "S", "7000/2000/0/C 5000/0/1000/C", "1:5000:1 3:7000:1", 0},
        {"card 100.00: the rest is a booking of its own",
         [&](TfmInvoice &f) {
             sellLine(f, 0, false, 10000, 2000, 1000);
             plan(f, 1, TdmSelectPaymentClient::CreditCard, card, 10000);
         },
         "S", "10000/0/0/C 2000/2000/1000/O", "3:10000:1", 0},
        {"one card on two bookings",
         [&](TfmInvoice &f) {
             sellLine(f, 0, false, 10000, 2000, 0);
             sellLine(f, 1, false, 8000, 0, 0);
             plan(f, 1, TdmSelectPaymentClient::CreditCard, card, 12000);
             plan(f, 2, TdmSelectPaymentClient::CreditCard, card, 8000);
         },
         "S", "12000/2000/0/C 8000/0/0/C", "3:20000:2", 0},
        {"cash paid back on a refund invoice is printed, not recorded",
         [&](TfmInvoice &f) {
             sellLine(f, 0, true, 10000, 2000, 0);
             plan(f, 1, TdmSelectPaymentClient::Cash, {}, 12000);
         },
         "R", "-12000/-2000/0/O", "", 1},
        {"a refund of 100.00 and a sale of 60.00 make a refund invoice",
         [&](TfmInvoice &f) {
             sellLine(f, 0, true, 10000, 0, 0);
             sellLine(f, 1, false, 6000, 0, 0);
         },
         "R", "-10000/0/0/O 6000/0/0/O", "", 0},
        {"commission tracking shown as paid keeps the card on the booking only",
         [&](TfmInvoice &f) {
             sellLine(f, 0, false, 10000, 2000, 0);
             f.Lines()->Line(0).SubmitTo = QStringLiteral("VaviRezez");
             f.Lines()->Line(0).ShowAsPaid = QStringLiteral("Y");
             plan(f, 1, TdmSelectPaymentClient::CreditCard, card, 12000);
         },
         "S", "12000/2000/0/N", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the database, so the rows of the case before are removed, details first.
        for (const char *table : {"PAYDTL", "PAYMENT", "SEGMENTS", "AGENTBKG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Goes before the delete of the invoices, because the subselect finds the bookings through
        // them.
        run("delete from BOOKING where INVOICE_LINKNO in (select INVOICENO from INVOICE where BRANCH_LINKNO = 3)");
        run("delete from INVOICE where BRANCH_LINKNO = 3");
        InvoiceFormContext context;
        // The expected payments depend on these two forms being recorded, so they are set here and
        // not left to the defaults.
        context.RecordedPaymentForms.Cash = true;
        context.RecordedPaymentForms.CreditCard = true;
        auto form = open(context);
        form->dtIssueDate->setDate(QDate(2026, 3, 10));
        // Unticks the lines, since a case may set up the first one only and the second must then
        // stay out of the invoice.
        for (int row = 0; row < form->Lines()->rowCount(); ++row)
            form->Lines()->Line(row).Selected = false;
        form->dmSelectPay().DeleteAllTPaymtRec();
        form->agents().DeleteLineAgents(-1);
        c.prepare(*form);
        // The cases changed the lines directly and not through the editors, so the totals have to
        // be brought up to date before saving.
        form->UpdateInvoiceTotals();
        ASSERT_TRUE(form->writer().SaveInvoice());
        // Looks the invoice up by the number the writer kept, which shows that this number is the
        // one in the table.
        const qint64 invoiceNo = value(QStringLiteral("select INVOICENO from INVOICE where BRANCH_LINKNO = 3 and "
                                                      "INVOICENUMBER = %1").arg(form->writer().FInvoiceNumber))
                                     .toLongLong();
        ASSERT_GT(invoiceNo, 0);
        EXPECT_EQ(value(QStringLiteral("select INVOICETYPE_LINKCODE from INVOICE where INVOICENO = %1").arg(invoiceNo))
                      .toString(),
                  QLatin1String(c.type));
        // Ordered by INDEXNO inside, so that the text lists the bookings in the order of the
        // split. TOTALFARE contains the tax, which is why a share of 70.00 reads 7000 and not
        // 5000.
        EXPECT_EQ(value(QStringLiteral("select list(B, ' ') from (select TOTALFARE || '/' || TAX1AMT || '/' || COMMAMT "
                                       "|| '/' || CLIENTPAYSTATUS_LINKCODE as B from BOOKING where INVOICE_LINKNO = %1 "
                                       "order by INDEXNO)")
                            .arg(invoiceNo))
                      .toString(),
                  QLatin1String(c.bookings));
        // A payment is counted with those of its applications that name an invoice. The 3:20000:2
        // of the card case is one payment of 200.00 on two bookings.
        EXPECT_EQ(value("select list(P, ' ') from (select PAYMETHOD_LINKNO || ':' || AMOUNT || ':' || (select count(*) "
                        "from PAYDTL D where D.PAYMENT_LINKNO = P.PAYMENTNO and D.INVOICE_LINKNO is not null) as P "
                        "from PAYMENT P order by PAYMETHOD_LINKNO)")
                      .toString(),
                  QLatin1String(c.payments));
        // The payments' applications sum to them.
        EXPECT_EQ(value("select count(*) from PAYMENT P where P.AMOUNT <> (select sum(D.AMOUNT) from PAYDTL D where "
                        "D.PAYMENT_LINKNO = P.PAYMENTNO)")
                      .toLongLong(),
                  0);
        // No full card number is stored in a clear column.
        EXPECT_EQ(value(QStringLiteral("select count(*) from PAYMENT where CKCCNO containing '%1'").arg(card)).toLongLong(), 0);
        // The booking has a card column of its own, which holds just a mask as well. Commission
        // tracking keeps its card there and not in a payment.
        EXPECT_EQ(value(QStringLiteral("select count(*) from BOOKING where VAVIREZEZCCNO containing '%1'").arg(card))
                      .toLongLong(),
                  0);
        // The server deciphers what the client sent sealed into the twins.
        const QVariant cipher = value("select first 1 coalesce(P.CKCCNOENCRYPT, B.VAVIREZEZCCNOENCRYPT) from BOOKING B "
                                      "left join PAYDTL D on D.BOOKING_LINKNO = B.BOOKINGNO left join PAYMENT P on "
                                      "P.PAYMENTNO = D.PAYMENT_LINKNO and P.PAYMETHOD_LINKNO = 3 where "
                                      "coalesce(P.CKCCNOENCRYPT, B.VAVIREZEZCCNOENCRYPT) is not null");
        // The case's label decides here: one that contains "card" must have stored a cipher.
        // Changing a label can therefore change what is checked. The cipher comes from the
        // payment, or from the booking where no payment was written.
        if (QLatin1String(c.what).contains(QLatin1String("card"))) {
            EXPECT_EQ(DecryptBlobField(cipher, m_session->CipherKey128()), card);
        }
        EXPECT_EQ(int(form->writer().PayOverrides.size()), c.overrides);
    }
}

// Shows that a save is all or nothing. The first attempt fails while the invoice is being written
// and leaves no row behind; the second, from the same window, writes one invoice with one booking.
TEST_F(TfmInvoiceTest, a_failed_save_writes_nothing_and_generating_again_writes_one_invoice)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    auto form = open();
    readyFirstLine(*form);
    form->agents().DeleteLineAgents(-1);
    // An ARC booking without a ticket number is refused when the invoice is written.
    InvoiceBookingLine &line = form->Lines()->Line(0);
    line.SubmitTo = QStringLiteral("ARC");
    line.IssuedThroughARC = true;
    line.PaymentDueDate = QDate(2026, 3, 20);
    form->UpdateInvoiceTotals();
    m_messages.shown.clear();
    // Goes through the button and not the writer, so that the failure arrives as a message and not
    // as an exception.
    form->btnGenerate->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_EQ(value("select count(*) from INVOICE where BRANCH_LINKNO = 3").toLongLong(), 0);
    // Stays false after the failure, and the window can be used again.
    EXPECT_FALSE(form->SavedInvoice);

    // Puts right the one thing that was refused. The rest of the window is kept from the first
    // attempt.
    line.StartTicketNo = QStringLiteral("0169999999");
    m_messages.shown.clear();
    form->btnGenerate->click();
    EXPECT_TRUE(form->SavedInvoice);
    // Exactly one, so neither the failed attempt left an invoice nor the second doubled it.
    EXPECT_EQ(value("select count(*) from INVOICE where BRANCH_LINKNO = 3").toLongLong(), 1);
    EXPECT_EQ(value("select count(*) from BOOKING B join INVOICE I on I.INVOICENO = B.INVOICE_LINKNO where "
                    "I.BRANCH_LINKNO = 3").toLongLong(),
              1);
    // The invoice is generated even though its document is not: the window says both.
    EXPECT_EQ(m_messages.shown,
              (QStringList{"The invoice document is not available.",
                           QStringLiteral("Invoice No. %1 was generated; its document was not printed.")
                               .arg(value("select INVOICENUMBER from INVOICE where BRANCH_LINKNO = 3").toLongLong())}));
    // Off after a successful save, so the same window cannot write the invoice a second time.
    EXPECT_FALSE(form->btnGenerate->isEnabled());
}

TEST_F(TfmInvoiceTest, the_invoice_payment_replaces_the_payments_of_the_lines_that_follow_it_only)
{
    auto form = open();
    form->dtIssueDate->setDate(QDate(2026, 3, 10));
    InvoiceBookingLine &follows = form->Lines()->Line(0);
    InvoiceBookingLine &own = form->Lines()->Line(1);
    for (InvoiceBookingLine *line : {&follows, &own}) {
        line->SubmitTo = QStringLiteral("Supplier");
        line->BookingKind = QStringLiteral("N");
    }
    follows.DepositDueDate = QDate(2026, 4, 1);
    follows.FinalPaymentDueDate = QDate(2026, 5, 1);
    form->dmSelectPay().DeleteAllTPaymtRec();
    // A part payment of 30.00 in cash, which must be gone afterwards and not be added to the
    // check.
    plan(*form, 1, TdmSelectPaymentClient::Cash, {}, 3000);
    plan(*form, 2, TdmSelectPaymentClient::CreditCard, QStringLiteral("4111111111111111"), 8000);
    own.FollowsInvoicePayment = false;

    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::Check)));
    form->edCheckNumber->setText(QStringLiteral("1234"));
    // setText alone does not emit textEdited, so the signal is sent to let the number reach the
    // planned payments.
    emit form->edCheckNumber->textEdited(QStringLiteral("1234"));
    // Lists the planned rows of one line as form, number and amount. It moves the data set's
    // cursor, so nothing after it may count on the current row.
    auto payments = [&form](qint64 lineNo) {
        QStringList rows;
        DataSet &planned = form->dmSelectPay().dsTPaymt();
        for (planned.first(); !planned.eof(); planned.next())
            if (planned.fieldByName("BOOKINGNO").asLargeInt() == lineNo)
                rows << QStringLiteral("%1 %2 %3")
                            .arg(planned.fieldByName("FORMOFPAY").asInteger())
                            .arg(planned.fieldByName("PAYMENTNO").asString())
                            .arg(FormatCents(planned.fieldByName("AMOUNT").asCurrency().toCents()));
        return rows;
    };
    EXPECT_EQ(payments(1), QStringList{"2 1234 120.00"});
    EXPECT_EQ(payments(2), QStringList{"3 VI-XXXX-1111 80.00"});
    // Paid by check on a first invoice of the reservation: due to the vendor with the deposit.
    EXPECT_EQ(follows.VendorDueDate, QDate(2026, 4, 1));

    // A commission-tracking line not shown as paid stops following; a refund pays back a positive amount.
    follows.SubmitTo = QStringLiteral("VaviRezez");
    follows.ShowAsPaid = QStringLiteral("N");
    own.FollowsInvoicePayment = true;
    own.BookingKind = QStringLiteral("Y");
    own.RefundBase = Currency::fromCents(-5000);
    form->payments().RefreshLinePayments();
    EXPECT_FALSE(follows.FollowsInvoicePayment);
    EXPECT_EQ(payments(1), QStringList{"2 1234 120.00"});
    EXPECT_EQ(payments(2), QStringList{"2 1234 50.00"});

    // Leaving the issue date re-dates every planned payment.
    form->dtIssueDate->setDate(QDate(2026, 3, 12));
    form->payments().IssueDateLeft();
    DataSet &planned = form->dmSelectPay().dsTPaymt();
    for (planned.first(); !planned.eof(); planned.next())
        EXPECT_EQ(planned.fieldByName("DATEPAID").asDateTime().date(), QDate(2026, 3, 12));
}

namespace {

/// The booking-payment dialog of line 1 of `form`, for an amount of `invoice` cents.
std::unique_ptr<TfmInvoiceBookPayment> paymentDialog(TfmInvoice &form, qint64 invoice)
{
    // The dialog is a child of the window and owned by the returned pointer too. It has to be
    // released before the window, which deletes its remaining children; a local declared after the
    // window is.
    auto dialog = std::make_unique<TfmInvoiceBookPayment>(form.dmSelectPay(), &form.dmSelectInv(), &form);
    // The dialog has no connection of its own for sealing a number, so it gets this function. It
    // refers to the window, which must outlive the dialog.
    dialog->FSealCardNumber = [&form](const QString &number) { return form.dmInv().DMPayment().SealCardNumber(number); };
    dialog->FBookingNo = 1;
    dialog->FDatePaid = QDateTime(QDate(2026, 3, 10), QTime());
    dialog->FInvAmount = Currency::fromCents(invoice);
    // The base equals the whole amount, as if there were no tax. A test that needs a taxed line
    // sets a smaller base afterwards.
    dialog->FInvBaseAmount = Currency::fromCents(invoice);
    // Comes after the fields above, which it reads to fill the dialog.
    dialog->PrepareToShow();
    return dialog;
}

void enterPayment(TfmInvoiceBookPayment &dialog, int formOfPay, const QString &number, qint64 cents)
{
    // Fills in the fields but writes no row; the caller presses Insert or Update, or calls the
    // validation.
    dialog.cbBookPaymentForm->setCurrentIndex(dialog.cbBookPaymentForm->findData(formOfPay));
    // Follows the choice of the form and comes before the number, since it sets up the field the
    // number goes into.
    dialog.ShowFormOfPayment();
    // A voucher is picked from the list by its number, while check and card numbers are typed.
    // Cash ends in the last branch with an empty number.
    if (formOfPay == TdmSelectPaymentClient::Voucher)
        dialog.cbVoucher->setCurrentIndex(dialog.cbVoucher->findData(number.toLongLong()));
    else if (formOfPay == TdmSelectPaymentClient::Check)
        dialog.eBookCheckNo->setText(number);
    else
        dialog.cbBookCCNo->setText(number);
    // Written with the user's number format, the way the dialog reads it back.
    dialog.edAmount->setText(FormatCents(cents));
}

/// Answers the short-payment question `dialog` asks next with `button`.
void answerShortPayment(TfmInvoiceBookPayment &dialog, int button)
{
    // Queued before the step that raises the question, and run inside the question's own event
    // loop. A value other than the first two presses "return to payment".
    QTimer::singleShot(0, &dialog, [&dialog, button] {
        auto *question = dialog.findChild<TfmInvoicePaymentValidate *>();
        ASSERT_NE(question, nullptr);
        (button == TfmInvoicePaymentValidate::UpdateInvoiceAmount ? question->bUpdateInvoice
         : button == TfmInvoicePaymentValidate::LeaveBalanceOpen  ? question->bLeaveOpen
                                                                  : question->bReturn)
            ->click();
    });
}

} // namespace

// These checks look at one row by itself; whether the sum fits the invoice is checked later, on
// OK. An empty check number is accepted, while one with a letter in it is not. Voucher 7001 has
// 15.00, so 16.00 is too much.
TEST_F(TfmInvoiceTest, a_payment_row_is_checked_before_it_is_written)
{
    auto form = open();
    form->dmSelectPay().DeleteAllTPaymtRec();
    const struct
    {
        const char *what;
        int formOfPay;
        const char *number;
        qint64 cents;
        bool ccOnly;
        const char *refusal;
    } cases[] = {
        {"check 12A", TdmSelectPaymentClient::Check, "12A", 1000, false, "Invalid Check Number."},
        {"an empty check number", TdmSelectPaymentClient::Check, "", 1000, false, ""},
        {"no amount", TdmSelectPaymentClient::Cash, "", 0, false, "Amount cannot be zero."},
        {"a card without number", TdmSelectPaymentClient::CreditCard, "", 1000, false, "Enter CC Number."},
        {"cash on commission tracking shown as paid", TdmSelectPaymentClient::Cash, "", 1000, true,
         "Commission Tracking form of payment must be Credit Card."},
        {"no voucher chosen", TdmSelectPaymentClient::Voucher, "0", 1000, false, "Select Voucher."},
        {"more than the voucher has", TdmSelectPaymentClient::Voucher, "7001", 1600, false,
         "Payment Amount cannot be greater than Voucher Balance."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = paymentDialog(*form, 12000);
        // Set for the validation alone; the dialog has been prepared by then and offers its full
        // list of forms.
        dialog->FCCPaymentOnly = c.ccOnly;
        enterPayment(*dialog, c.formOfPay, QLatin1String(c.number), c.cents);
        m_messages.shown.clear();
        EXPECT_EQ(dialog->ValidatePaymentRow(), QLatin1String(c.refusal).isEmpty());
        EXPECT_EQ(m_messages.shown, QLatin1String(c.refusal).isEmpty() ? QStringList() : QStringList{c.refusal});
    }
    // A refund or a foreign line is never offered a voucher.
    auto dialog = std::make_unique<TfmInvoiceBookPayment>(form->dmSelectPay(), &form->dmSelectInv(), form.get());
    dialog->FIsRefund = true;
    dialog->PrepareToShow();
    // -1 is what findData gives for a value not in the list.
    EXPECT_EQ(dialog->cbBookPaymentForm->findData(int(TdmSelectPaymentClient::Voucher)), -1);
}

// When the payments fall short of the invoice, the user says whether to lower the invoice, to
// leave the rest open or to go back. An ARC line allows neither of the first two. Lowering the
// invoice also needs a payment within the base, since it is the base that takes the new amount.
TEST_F(TfmInvoiceTest, partial_booking_payments_follow_the_answer_and_the_kind_of_line)
{
    auto form = open();
    // The invoice amount is 100.00 in each case. With a base of 90.00, a payment of 95.00 reaches
    // into the tax and cannot be used to lower the invoice, while 85.00 can.
    const struct
    {
        const char *what;
        bool arc;
        qint64 base;
        qint64 paid;
        int answer;
        bool accepted;
        bool updateAmount;
        const char *refusal;
    } cases[] = {
        {"ARC, update", true, 10000, 8000, TfmInvoicePaymentValidate::UpdateInvoiceAmount, false, false,
         "Cannot make partial payments for ARC."},
        {"ARC, leave open", true, 10000, 8000, TfmInvoicePaymentValidate::LeaveBalanceOpen, false, false,
         "Cannot make partial payments for ARC."},
        {"above the base, update", false, 9000, 9500, TfmInvoicePaymentValidate::UpdateInvoiceAmount, false, false,
         "Payment Amount is greater than Base amount but less than Total Fare. Return to the main Invoicing screen to "
         "break out Invoice Base and Tax amounts as desired."},
        {"within the base, update", false, 9000, 8500, TfmInvoicePaymentValidate::UpdateInvoiceAmount, true, true, ""},
        {"within the base, leave open", false, 9000, 8500, TfmInvoicePaymentValidate::LeaveBalanceOpen, true, false,
         ""},
        {"return to payment", false, 9000, 8500, TfmInvoicePaymentValidate::ReturnToPayment, false, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        form->dmSelectPay().DeleteAllTPaymtRec();
        auto dialog = paymentDialog(*form, 10000);
        dialog->FIsArcBooking = c.arc;
        dialog->FInvBaseAmount = Currency::fromCents(c.base);
        enterPayment(*dialog, TdmSelectPaymentClient::Cash, {}, c.paid);
        // Writes the row; the check below works on the planned rows and not on the fields.
        dialog->bInsertClick();
        m_messages.shown.clear();
        // Must be queued before the check, which waits for the answer.
        answerShortPayment(*dialog, c.answer);
        EXPECT_EQ(dialog->CheckPaymentsAgainstInvoice(), c.accepted);
        // Set only when the invoice amount is to be lowered. Leaving the balance open is accepted
        // with the flag false.
        EXPECT_EQ(dialog->FUpdateInvAmt, c.updateAmount);
        EXPECT_EQ(m_messages.shown, QLatin1String(c.refusal).isEmpty() ? QStringList() : QStringList{c.refusal});
    }
    // More than the invoice, or two payments of an ARC line, are refused outright.
    form->dmSelectPay().DeleteAllTPaymtRec();
    auto dialog = paymentDialog(*form, 10000);
    dialog->FIsArcBooking = true;
    // Two payments of 40.00 stay below the 100.00, so the refusal is about their number and not
    // their sum.
    for (qint64 cents : {4000, 4000}) {
        enterPayment(*dialog, TdmSelectPaymentClient::Cash, {}, cents);
        dialog->bInsertClick();
    }
    m_messages.shown.clear();
    EXPECT_FALSE(dialog->CheckPaymentsAgainstInvoice());
    EXPECT_EQ(m_messages.shown, QStringList{"Cannot have multiple payments for ARC."});
    // A third 40.00 brings the sum to 120.00. The refusal now names the amount, so the sum is
    // checked before the number of payments.
    enterPayment(*dialog, TdmSelectPaymentClient::Cash, {}, 4000);
    dialog->bInsertClick();
    m_messages.shown.clear();
    EXPECT_FALSE(dialog->CheckPaymentsAgainstInvoice());
    EXPECT_EQ(m_messages.shown, QStringList{"Payment amount cannot be greater than Invoice Amount."});
}

// The dialog lowers a voucher's balance as soon as a row is inserted, so a change or a delete has
// to give back what the row took. Cancelling must undo this for the rows and the balances alike.
TEST_F(TfmInvoiceTest, a_voucher_payment_may_grow_by_what_it_took_and_no_restores_payments_and_vouchers)
{
    // Voucher 7001 has 70.00.
    run("delete from INVOICE where INVOICENO = 801");
    run("insert into INVOICE (INVOICENO, INVOICENUMBER, PARTPAYAMT, ISSUEDATE, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "PAYSTATUS_LINKCODE, BRANCH_LINKNO, AGENCY_LINKNO) values (801, 7001, 7000, '2026-01-05', 'V', 101, 'O', 0, 1)");
    auto form = open();
    form->dmSelectPay().DeleteAllTPaymtRec();
    // A look-up of the selection module since the window opened (a refund line's sale agents) leaves the vouchers.
    form->dmSelectInv().GetRescardInvoices(500);
    auto dialog = paymentDialog(*form, 10000);
    EXPECT_EQ(dialog->cbVoucher->count(), 2);
    // 70.00 - 50.00 leaves the 20.00 checked below.
    enterPayment(*dialog, TdmSelectPaymentClient::Voucher, QStringLiteral("7001"), 5000);
    dialog->bInsertClick();
    EXPECT_TRUE(m_messages.shown.isEmpty());
    EXPECT_EQ(form->dmSelectInv().GetVoucherBalance(7001), Currency::fromCents(2000));

    // 60.00 of the 70.00: what the row took comes back first.
    dialog->edAmount->setText(FormatCents(6000));
    m_messages.shown.clear();
    dialog->bUpdateClick();
    EXPECT_TRUE(m_messages.shown.isEmpty());
    EXPECT_EQ(form->dmSelectInv().GetVoucherBalance(7001), Currency::fromCents(1000));
    EXPECT_EQ(dialog->edTotalAmt->text(), QStringLiteral("60.00"));

    // Deleting it gives the voucher everything back.
    enterPayment(*dialog, TdmSelectPaymentClient::Cash, {}, 1000);
    dialog->bInsertClick();
    // The cash row was inserted last, so the cursor goes back to the voucher row and the dialog
    // loads it before the delete.
    form->dmSelectPay().dsTPaymt().first();
    dialog->LoadCurrentPayment();
    dialog->bDeleteClick();
    EXPECT_EQ(form->dmSelectInv().GetVoucherBalance(7001), Currency::fromCents(7000));
    EXPECT_EQ(dialog->edTotalAmt->text(), QStringLiteral("10.00"));

    // Cancel, then No: the payments and the vouchers go back to how the dialog found them.
    m_messages.answer = QMessageBox::No;
    dialog->bCancelClick();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Takes off a filter the dialog may have set, so that recordCount sees the planned payments of
    // the other lines too.
    form->dmSelectPay().dsTPaymt().setFiltered(false);
    EXPECT_EQ(form->dmSelectPay().dsTPaymt().recordCount(), 0);
    EXPECT_EQ(form->dmSelectInv().GetVoucherBalance(7001), Currency::fromCents(7000));
}

// A mask cannot be turned into a number by editing it, so the first key asks. Cancel keeps the
// mask, Yes empties the field; in neither case is the key itself entered. From then on the field
// takes a new number like an empty one.
TEST_F(TfmInvoiceTest, a_masked_card_number_cannot_be_edited_only_cleared)
{
    auto form = open();
    form->dmSelectPay().DeleteAllTPaymtRec();
    plan(*form, 1, TdmSelectPaymentClient::CreditCard, QStringLiteral("4111111111111111"), 12000);
    auto dialog = paymentDialog(*form, 12000);
    // The key events need a window on screen.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_EQ(dialog->cbBookCCNo->text(), QStringLiteral("VI-XXXX-1111"));

    m_messages.answer = QMessageBox::Cancel;
    // The key is swallowed: the text afterwards is the mask without a 5.
    QTest::keyClick(dialog->cbBookCCNo, Qt::Key_5);
    EXPECT_EQ(dialog->cbBookCCNo->text(), QStringLiteral("VI-XXXX-1111"));
    ASSERT_EQ(m_messages.questions.size(), 1);
    EXPECT_TRUE(m_messages.questions.front().startsWith(
        QStringLiteral("Modifications to the credit card number and/or expiration date should be done at the profile "
                       "level.")));

    m_messages.answer = QMessageBox::Yes;
    // The field is empty and does not hold the 5, so the number typed next starts from nothing.
    QTest::keyClick(dialog->cbBookCCNo, Qt::Key_5);
    EXPECT_TRUE(dialog->cbBookCCNo->text().isEmpty());
    QTest::keyClicks(dialog->cbBookCCNo, QStringLiteral("4111111111111111"));
    EXPECT_EQ(dialog->cbBookCCNo->text(), QStringLiteral("4111111111111111"));
    // A typed number is kept only sealed, beside its mask.
    dialog->edAmount->setText(FormatCents(1000));
    dialog->bInsertClick();
    DataSet &typed = form->dmSelectPay().dsTPaymt();
    // The new payment was appended, so it is the last row; the planned one is still the first.
    typed.last();
    EXPECT_EQ(typed.fieldByName("PAYMENTNO").asString(), typed.fieldByName("PAYMENTNOMASK").asString());
    EXPECT_TRUE(IsMaskedCardNumber(typed.fieldByName("PAYMENTNO").asString()));
    EXPECT_FALSE(typed.fieldByName("CARDSEALED").asString().isEmpty());
    // Removes the typed payment again, so that the rest works on the row planned at the start.
    dialog->bDeleteClick();

    // Left as shown, a masked number keeps the number behind it.
    dialog->LoadCurrentPayment();
    dialog->edAmount->setText(FormatCents(11000));
    // Only the amount changed. The shown mask must not be taken for a new number, which would lose
    // the sealed one.
    dialog->bUpdateClick();
    DataSet &rows = form->dmSelectPay().dsTPaymt();
    rows.first();
    EXPECT_EQ(rows.fieldByName("PAYMENTNO").asString(), QStringLiteral("VI-XXXX-1111"));
    EXPECT_FALSE(rows.fieldByName("CARDSEALED").asString().isEmpty());
    EXPECT_EQ(rows.fieldByName("AMOUNT").asCurrency(), Currency::fromCents(11000));
}

// Runs the booking payment from the window's button to its effect on the line. The 85.00 paid is
// less than the 120.00 sold and lies within the base of 100.00, so the answer "update the invoice"
// turns the line into a sale of 85.00 without tax.
TEST_F(TfmInvoiceTest, a_line_paid_short_by_hand_takes_the_paid_amount_and_keeps_its_own_payments)
{
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->dmSelectPay().DeleteAllTPaymtRec();
    form->gReservation->setCurrentIndex(form->Lines()->index(0, InvoiceBookingModel::Vendor));
    form->ShowBookingLine(0);
    // Runs while the click below is still waiting for the dialog. The answer to the question that
    // OK will raise is queued in here, one level further in.
    QTimer::singleShot(0, form.get(), [&form] {
        auto *dialog = form->findChild<TfmInvoiceBookPayment *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edInvAmt->text(), QStringLiteral("120.00"));
        enterPayment(*dialog, TdmSelectPaymentClient::Cash, {}, 8500);
        dialog->bInsertClick();
        answerShortPayment(*dialog, TfmInvoicePaymentValidate::UpdateInvoiceAmount);
        dialog->bOKClick();
    });
    form->btnBookingPayment->click();
    const InvoiceBookingLine &line = form->Lines()->Line(0);
    // A line paid by hand leaves the invoice payment, or the next change of that payment would
    // overwrite what was entered.
    EXPECT_FALSE(line.FollowsInvoicePayment);
    EXPECT_EQ(line.SaleBase, Currency::fromCents(8500));
    EXPECT_EQ(line.SaleTax, Currency());
    EXPECT_EQ(form->btnBookingPayment->text(), QStringLiteral("Booking Payment\r\n[85.00]"));
    // The base is tied to the payment now and cannot be edited on its own.
    EXPECT_FALSE(form->eSaleBase->isEnabled());

    // The invoice payment passes it by.
    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::Check)));
    EXPECT_EQ(form->dmSelectPay().CalculateTPaymtTotal(1), Currency::fromCents(8500));
    EXPECT_TRUE(form->dmSelectPay().HasNonCCPayment(1));
}

namespace {

/// Line 1 sold for 100.00 + 20.00 and paid 50.00 by voucher 7003 and 70.00 in cash, the voucher lowered as the
/// booking payment dialog lowers it.
void payFirstLineByVoucher(TfmInvoice &form)
{
    readyFirstLine(form);
    form.agents().DeleteLineAgents(-1);
    plan(form, 1, TdmSelectPaymentClient::Voucher, QStringLiteral("7003"), 5000);
    plan(form, 1, TdmSelectPaymentClient::Cash, {}, 7000);
    // Lowers the balance this window keeps, as inserting the row in the dialog would do. The
    // tables change only on saving.
    form.dmSelectInv().UpdateVoucherBalance(7003, Currency::fromCents(5000));
    form.UpdateInvoiceTotals();
}

} // namespace

// Two workstations open the card while the voucher still has 50.00, and both plan to spend it. The
// save of the first takes the money; that of the second has to be refused on the balance in the
// database, whatever its own window believes, and must leave no rows.
TEST_F(TfmInvoiceTest, two_sessions_spending_one_voucher_save_one_invoice_and_refuse_the_other)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    run("insert into INVOICE (INVOICENO, INVOICENUMBER, PARTPAYAMT, ISSUEDATE, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "PAYSTATUS_LINKCODE, BRANCH_LINKNO, AGENCY_LINKNO) values (803, 7003, 5000, '2026-01-05', 'V', 101, 'O', 0, 1)");
    // The voucher's own receipt: its open amount is what was paid on it.
    run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) values (90, 101, 5000, 1)");
    run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, AGENCY_LINKNO) "
        "values (91, 90, 803, 5000, 1)");

    // A second workstation with its own session opens the same res card; both see the 50.00.
    auto otherSession = makeSession(1, QStringLiteral("other"));
    grantEveryRecordRight(*otherSession);
    auto otherManager = std::make_unique<TDMAppServerClient>();
    otherManager->Connect();
    otherManager->SetLocalDatabaseConnection(otherSession.get());
    auto otherRescard = CreateClientDM<TdmRescardClient>(otherManager.get());
    otherRescard->LoadResCard(500);

    auto first = open();
    // open() builds on the fixture's module and connection, so the second window is put together
    // by hand with the same client and branch.
    auto second = std::make_unique<TfmInvoice>(*otherRescard, otherManager.get(), InvoiceFormContext{});
    second->ProfileNo = 101;
    second->BranchNo = 3;
    second->PrepareNewRecord();
    // Both windows read the balance and plan the payment before either of them saves.
    for (TfmInvoice *form : {first.get(), second.get()}) {
        EXPECT_EQ(form->dmSelectInv().GetVoucherBalance(7003), Currency::fromCents(5000));
        payFirstLineByVoucher(*form);
    }

    ASSERT_TRUE(first->writer().SaveInvoice());
    const qint64 invoiceNo = value("select INVOICENO from INVOICE where BRANCH_LINKNO = 3").toLongLong();
    // One PAYMENT of 0 takes 50.00 from the voucher and gives it to the booking; the voucher is spent.
    EXPECT_EQ(value("select list(P, ' ') from (select PAYMETHOD_LINKNO || ':' || AMOUNT || ':' || CKCCNO as P from "
                    "PAYMENT where PAYMENTNO <> 90 order by PAYMETHOD_LINKNO)")
                  .toString(),
              QStringLiteral("2:0:7003"));
    // The payment itself is 0 because it only moves money: -50.00 on the voucher and +50.00 on the
    // new invoice.
    EXPECT_EQ(value("select list(D, ' ') from (select iif(D.INVOICE_LINKNO = 803, 'voucher', 'invoice') || ':' || "
                    "D.AMOUNT as D from PAYDTL D join PAYMENT P on P.PAYMENTNO = D.PAYMENT_LINKNO where "
                    "P.PAYMETHOD_LINKNO = 2 order by D.AMOUNT)")
                  .toString(),
              QStringLiteral("voucher:-5000 invoice:5000"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from PAYDTL D join BOOKING B on B.BOOKINGNO = D.BOOKING_LINKNO "
                                   "where B.INVOICE_LINKNO = %1")
                        .arg(invoiceNo))
                  .toLongLong(),
              1);
    EXPECT_EQ(value("select PARTPAYAMT from INVOICE where INVOICENO = 803").toLongLong(), 0);

    // The other workstation still believes in the 50.00: its whole invoice is refused.
    const qint64 paydtls = value("select count(*) from PAYDTL").toLongLong();
    try {
        second->writer().SaveInvoice();
        ADD_FAILURE() << "the second voucher payment was saved";
    } catch (const std::exception &error) {
        // 0.00 is the balance the first save left, not the one the second window showed.
        EXPECT_THAT(messageOf(error).toStdString(), ::testing::HasSubstr("Voucher 7003 has 0.00 left"));
    }
    EXPECT_EQ(value("select count(*) from INVOICE where BRANCH_LINKNO = 3").toLongLong(), 1);
    EXPECT_EQ(value("select count(*) from PAYDTL").toLongLong(), paydtls);
    EXPECT_EQ(value("select count(*) from PAYMENT where PAYMENTNO <> 90").toLongLong(), 1);
    EXPECT_EQ(value("select PARTPAYAMT from INVOICE where INVOICENO = 803").toLongLong(), 0);

    // Released from the window back to the connection, as each was built on the next one. The
    // session, declared before them, goes last.
    second.reset();
    otherRescard.reset();
    otherManager.reset();
}

// The rights are checked when the invoice is written and not just by the window's buttons: the
// test calls the writer directly, and the refusal comes as an exception.
TEST_F(TfmInvoiceTest, the_server_refuses_what_the_login_may_not_write)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    run("insert into INVOICE (INVOICENO, INVOICENUMBER, PARTPAYAMT, ISSUEDATE, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "PAYSTATUS_LINKCODE, BRANCH_LINKNO, AGENCY_LINKNO) values (803, 7003, 5000, '2026-01-05', 'V', 101, 'O', 0, 1)");
    using Prepare = std::function<void(TfmInvoice &)>;
    const struct
    {
        const char *what;
        // The setters take away a right when given true, so the loop sets true before the save and
        // false after it.
        void (TKSUserPermissions::*right)(bool);
        Prepare prepare;
        const char *refusal;
    } cases[] = {
        {"invoices", &TKSUserPermissions::SetDisableGenerateInvoice, [](TfmInvoice &f) { readyFirstLine(f); },
         "No permission to insert/update invoices."},
        {"voucher payments", &TKSUserPermissions::SetDisableVoucherPay, payFirstLineByVoucher,
         "No permission to pay by voucher."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto form = open();
        c.prepare(*form);
        form->agents().DeleteLineAgents(-1);
        form->UpdateInvoiceTotals();
        (m_session->KSUserPermissions().*c.right)(true);
        // The right was taken away after the window was open and prepared, so the refusal belongs
        // to the save.
        try {
            form->writer().SaveInvoice();
            ADD_FAILURE() << "saved";
        } catch (const std::exception &error) {
            EXPECT_THAT(messageOf(error).toStdString(), ::testing::HasSubstr(c.refusal));
        }
        (m_session->KSUserPermissions().*c.right)(false);
        EXPECT_EQ(value("select count(*) from INVOICE where BRANCH_LINKNO = 3").toLongLong(), 0);
        // For the voucher case this shows that the invoice and its payments are refused together.
        EXPECT_EQ(value("select count(*) from PAYMENT").toLongLong(), 0);
    }
    // The same voucher payment by a login that may pay by voucher is saved.
    auto form = open();
    // The control case: with the right given back, the same preparation saves, so the refusal
    // above was due to the right alone.
    payFirstLineByVoucher(*form);
    EXPECT_TRUE(form->writer().SaveInvoice());
}

// The default form is applied while the window opens, so both lines get their payments without the
// user touching anything: 120.00 and 80.00. A form of 0 means no default and plans nothing.
TEST_F(TfmInvoiceTest, the_default_form_of_payment_and_the_trip_balance_due_date_come_from_the_agency_settings)
{
    run("update RESCARDRESERVATION set FINALPYMNTDUEDATE = '2026-05-20', DEPOSITDUEDATE = '2026-04-01' "
        "where RESERVATIONNO = 601");
    // The hotel's final payment is due on 2 May, before the flight's on 20 May. Option 1 takes the
    // earlier one; option 0 gives no date.
    run("update RESCARDRESERVATION set FINALPYMNTDUEDATE = '2026-05-02' where RESERVATIONNO = 602");
    m_module->LoadResCard(500);
    const struct
    {
        const char *what;
        int form;
        int tripOption;
        const char *payments; // form:amount per line that follows the invoice payment
        QDate tripDue;
    } cases[] = {
        {"no default", 0, 0, "", QDate()},
        {"check, earliest final payment", 2, 1, "2:12000 2:8000", QDate(2026, 5, 2)},
        {"cash", 1, 0, "1:12000 1:8000", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFormContext context;
        context.DefaultPaymentForm = c.form;
        context.TripBalanceDueOption = c.tripOption;
        auto form = open(context);
        EXPECT_EQ(form->cbPaymentForm->currentData().toInt(), c.form);
        QStringList payments;
        DataSet &rows = form->dmSelectPay().dsTPaymt();
        // No filter by line here: the expected text covers the planned payments of both lines in
        // their order.
        for (rows.first(); !rows.eof(); rows.next())
            payments << QStringLiteral("%1:%2").arg(rows.fieldByName("FORMOFPAY").asInteger())
                            .arg(rows.fieldByName("AMOUNT").asCurrency().toCents());
        EXPECT_EQ(payments.join(u' '), QLatin1String(c.payments));
        EXPECT_EQ(form->payments().TripBalanceDueDate(), c.tripDue);
    }
}

// The agency owes the vendor only when it has taken the money itself, which it has for a supplier
// sale paid otherwise than by card. The date field appears and goes with the form of payment, and
// a date the user sets is saved with the booking.
TEST_F(TfmInvoiceTest, the_vendor_due_date_shows_for_supplier_sales_paid_otherwise_than_by_card_and_is_saved)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    run("update RESCARDRESERVATION set DEPOSITDUEDATE = '2026-04-01', FINALPYMNTDUEDATE = '2026-05-20' "
        "where RESERVATIONNO = 601");
    m_module->LoadResCard(500);
    auto form = open();
    readyFirstLine(*form);
    form->agents().DeleteLineAgents(-1);
    // Takes away the cash of the ready line, so that the first check sees a line without any
    // payment.
    form->dmSelectPay().DeleteAllTPaymtRec();
    form->ShowBookingLine(0);
    EXPECT_TRUE(form->lDueVendor->isHidden()); // nothing paid yet

    // The invoice payment by check: due to the vendor on the deposit date, nothing being invoiced before.
    form->Lines()->Line(0).FollowsInvoicePayment = true;
    form->Lines()->Line(1).FollowsInvoicePayment = false;
    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::Check)));
    EXPECT_FALSE(form->lDueVendor->isHidden());
    EXPECT_EQ(form->lDueVendor->text(), QStringLiteral("Due to Vendor"));
    EXPECT_EQ(form->deDueVendor->Date(), QDate(2026, 4, 1));

    // A date typed and left goes with the line; by card nothing is due to the vendor.
    form->deDueVendor->SetDate(QDate(2026, 4, 15));
    // Stands for leaving the field, which is when the date goes over to the line.
    form->payments().VendorDueDateLeft();
    EXPECT_EQ(form->Lines()->Line(0).VendorDueDate, QDate(2026, 4, 15));
    // The line was changed in the model and by a payment, so the totals are brought up to date
    // before saving.
    form->UpdateInvoiceTotals();
    ASSERT_TRUE(form->writer().SaveInvoice());
    // The date ends up in the booking's RESUBMITDATE column.
    EXPECT_EQ(value("select RESUBMITDATE from BOOKING B join INVOICE I on I.INVOICENO = B.INVOICE_LINKNO where "
                    "I.BRANCH_LINKNO = 3")
                  .toDate(),
              QDate(2026, 4, 15));

    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::CreditCard)));
    EXPECT_TRUE(form->lDueVendor->isHidden());
}

// The same rule as in the booking payment dialog, here for the window's own combo box. A new
// number goes into the planned payments as a mask while it is typed and is sealed once, when the
// field is left, so that no half-typed number is sent.
TEST_F(TfmInvoiceTest, the_invoice_card_field_refuses_edits_of_a_masked_number_and_clears_it_on_ok)
{
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::CreditCard)));
    form->cbCCNumber->setEditText(QStringLiteral("VI-XXXX-1111"));
    QLineEdit *edit = form->cbCCNumber->lineEdit();

    m_messages.answer = QMessageBox::Cancel;
    // Delete would change the mask just as a digit would, so it asks too.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(form->cbCCNumber->currentText(), QStringLiteral("VI-XXXX-1111"));
    ASSERT_EQ(m_messages.questions.size(), 1);
    EXPECT_TRUE(m_messages.questions.front().startsWith(QStringLiteral("Modifications to the credit card number")));

    m_messages.answer = QMessageBox::Yes;
    // The 5 that raised the question is not entered: the field is empty afterwards.
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_TRUE(form->cbCCNumber->currentText().isEmpty());
    // A typed number reaches the lines that follow the invoice payment as its mask, and sealed once left.
    QTest::keyClicks(edit, QStringLiteral("4111111111111111"));
    DataSet &rows = form->dmSelectPay().dsTPaymt();
    // Guards the loops below, which would pass without checking anything if there were no rows.
    ASSERT_GT(rows.recordCount(), 0);
    for (rows.first(); !rows.eof(); rows.next()) {
        EXPECT_TRUE(IsMaskedCardNumber(rows.fieldByName("PAYMENTNO").asString()));
        EXPECT_TRUE(rows.fieldByName("CARDSEALED").asString().isEmpty()) << "nothing goes out while typing";
    }
    // Sent by hand, as the focus does not move in this test. It is the signal on which the number
    // is sealed.
    emit edit->editingFinished();
    for (rows.first(); !rows.eof(); rows.next()) {
        EXPECT_TRUE(IsMaskedCardNumber(rows.fieldByName("PAYMENTNO").asString()));
        EXPECT_FALSE(rows.fieldByName("CARDSEALED").asString().isEmpty());
        // The sealed text must not show the last digits, which would mean that the number was
        // stored as typed.
        EXPECT_FALSE(rows.fieldByName("CARDSEALED").asString().contains(QStringLiteral("1111")));
    }
}

// The balance and insurance lines are added to the remarks for the printed document. The remarks
// saved with the invoice get the insurance line but not the balance line.
TEST_F(TfmInvoiceTest, balance_lines_follow_the_print_options_and_stay_off_the_saved_remarks)
{
    // A balance line comes only with PrintAllRes, and it names the due date only when there is
    // one. The insurance text is set off by a line holding one blank.
    const struct
    {
        bool printAll;
        const char *insurance;
        QDate due;
        const char *lines;
    } cases[] = {
        {false, "", QDate(2026, 6, 1), "Deposit paid"},
        {true, "", QDate(), "Deposit paid\n:Balance"},
        {true, "", QDate(2026, 6, 1), "Deposit paid\n:Balance due on Jun 1, 2026"},
        {false, "Client declined insurance.", QDate(), "Deposit paid\n \nClient declined insurance."},
    };
    // The settings stay on the window from case to case, so each case sets both.
    auto form = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        form->InvSettings.PrintAllRes = c.printAll;
        form->InvSettings.InsDeclineMsg = QLatin1String(c.insurance);
        EXPECT_EQ(form->writer().AddBalanceDueLines(QStringLiteral("Deposit paid"), c.due), QLatin1String(c.lines));
    }

    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    readyFirstLine(*form);
    form->agents().DeleteLineAgents(-1);
    form->mInvoiceRem->setPlainText(QStringLiteral("Deposit paid"));
    form->vlTripBalDueDate->SetDate(QDate(2026, 6, 1));
    // With this option and a due date the document would get a balance line; the saved text below
    // has none. The insurance text it does have is still set from the last case above.
    form->InvSettings.PrintAllRes = true;
    form->UpdateInvoiceTotals();
    ASSERT_TRUE(form->writer().SaveInvoice());
    EXPECT_EQ(value("select REMARKS from INVOICE where BRANCH_LINKNO = 3").toString(),
              QStringLiteral("Deposit paid\n \nClient declined insurance."));
}

// The branch's account is asked first, and an agency setting fills in where the branch has none.
// Cash and card merchant payments each have their own pair of branch column and setting.
TEST_F(TfmInvoiceTest, recorded_payments_go_to_the_branch_account_of_their_kind_else_the_agency_setting)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    // The branch values are SQL text, so "null" goes into the update as a real null. 11 and 12
    // belong to the branch, 35 and 37 are the agency's settings.
    const struct
    {
        const char *branchBanks; // BANK_LINKNO, BANKCCMERCHANT_LINKNO, BANKEFT_LINKNO
        int form;
        qint64 bank;
    } cases[] = {
        {"11, 12, null", TdmSelectPaymentClient::Cash, 11},
        {"11, 12, null", TdmSelectPaymentClient::CCMerchant, 12},
        {"null, null, null", TdmSelectPaymentClient::Cash, 35},
        {"null, null, null", TdmSelectPaymentClient::CCMerchant, 37},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 form %2").arg(QLatin1String(c.branchBanks)).arg(c.form).toStdString());
        for (const char *table : {"PAYDTL", "PAYMENT", "SEGMENTS", "AGENTBKG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Bookings before invoices, since the subselect finds them through the invoice.
        run("delete from BOOKING where INVOICE_LINKNO in (select INVOICENO from INVOICE where BRANCH_LINKNO = 3)");
        run("delete from INVOICE where BRANCH_LINKNO = 3");
        const QStringList banks = QString::fromLatin1(c.branchBanks).split(QStringLiteral(", "));
        run(QStringLiteral("update BRANCH set BANK_LINKNO = %1, BANKCCMERCHANT_LINKNO = %2, BANKEFT_LINKNO = %3 "
                           "where BRANCHNO = 3")
                .arg(banks[0], banks[1], banks[2]));
        InvoiceFormContext context;
        // A payment that is not recorded would leave no row to read the account from.
        context.RecordedPaymentForms.Cash = true;
        context.RecordedPaymentForms.CCMerchant = true;
        context.DefaultBankNo = 35;
        context.CCMerchantBankNo = 37;
        auto form = open(context);
        readyFirstLine(*form);
        form->agents().DeleteLineAgents(-1);
        form->dmSelectPay().DeleteAllTPaymtRec();
        plan(*form, 1, c.form, c.form == TdmSelectPaymentClient::Cash ? QString() : QStringLiteral("4111111111111111"),
             12000);
        form->UpdateInvoiceTotals();
        ASSERT_TRUE(form->writer().SaveInvoice());
        // One payment per case, so the query has a single row to answer with.
        EXPECT_EQ(value("select BANK_LINKNO from PAYMENT").toLongLong(), c.bank);
    }
}

// Follows a stored card of the client from the window's list to the saved payment. The window sees
// the mask and the card's key, never the number; the payment gets the cipher with the expiry date.
// The same save also shows which fields of the branch, the remarks and the UDID list reach the
// invoice.
TEST_F(TfmInvoiceTest, a_card_of_the_client_travels_by_its_key_and_the_invoice_takes_arc_number_remarks_bank_currency_and_udids)
{
    run("insert into BANK (BANKNO, NAME, CURRCODE, AGENCY_LINKNO) values (5, 'Main', 'USD', 1)");
    // The branch names bank 5, whose currency USD the payment is to take over.
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, ARCNO, BANK_LINKNO, "
        "AGENCY_LINKNO) values (3, 700, 800, '4000000000', 12345678, 5, 1)");
    const QString card = QStringLiteral("4111111111111111");
    const QString mask = m_session->MaskNo(card, true);
    {
        // The cipher is binary, so it is written to a buffer and bound as a parameter; it could
        // not go into the text of a statement as in run().
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(card, m_session->CipherKey128(), cipher);
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, EXPDATE, "
                                          "CARDTYPE_LINKNO, AGENCY_LINKNO) values (700, 101, :Shown, :Cipher, "
                                          "'2027-04-30', 0, 1)"));
        insert.bindValue("Shown", mask);
        insert.bindValue("Cipher", cipher.data());
        insert.execute(transaction);
        // Committed before the window opens, because the window reads the client's cards from
        // another transaction.
        transaction.commit();
    }
    InvoiceFormContext context;
    context.RecordedPaymentForms.CreditCard = true;
    auto form = open(context);
    ASSERT_EQ(form->cbCCNumber->count(), 1);
    EXPECT_EQ(form->cbCCNumber->itemText(0), mask);

    readyFirstLine(*form);
    form->agents().DeleteLineAgents(-1);
    form->dmSelectPay().DeleteAllTPaymtRec();
    // Has the line take over the card chosen for the invoice.
    form->Lines()->Line(0).FollowsInvoicePayment = true;
    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::CreditCard)));
    form->cbCCNumber->setCurrentIndex(0);
    form->payments().RefreshLinePayments();
    DataSet &planned = form->dmSelectPay().dsTPaymt();
    ASSERT_TRUE(planned.locate(QStringLiteral("BOOKINGNO"), {1}));
    // The key of the card row, 700, is what stands for the number on its way to the server.
    EXPECT_EQ(planned.fieldByName("CARDNO").asLargeInt(), 700);
    EXPECT_EQ(planned.fieldByName("PAYMENTNO").asString(), mask);
    EXPECT_EQ(planned.fieldByName("PAYMENTEXPIRE").asDateTime().date(), QDate(2027, 4, 30));
    // Goes through every field of every planned row and looks for the last eight digits. The mask
    // shows fewer than that, so it does not count as a find.
    for (planned.first(); !planned.eof(); planned.next())
        for (int i = 0; i < planned.fieldCount(); ++i)
            EXPECT_FALSE(planned.field(i).asString().contains(card.right(8))) << "no whole number is planned";

    TRescardMoreFieldsCats categories;
    auto project = std::make_unique<TRescardMoreFieldCat>(1);
    // Links category 1 to UDID 4. The category also needs the right to be read.
    project->SetUDIDLink(4);
    project->SetAccess(TSecAccessType::atRead);
    categories.Add(std::move(project));
    form->MoreFieldCats = &categories;
    // The number beside the text is the category's, 1, and not the UDID's; the saved row therefore
    // reads 4:PROJ-9.
    form->UdidList = {{QStringLiteral("PROJ-9"), 1}};
    form->InvSettings.PrintAllRes = true;
    form->mInvoiceRem->setPlainText(QStringLiteral("Thank you"));
    form->UpdateInvoiceTotals();
    ASSERT_TRUE(form->writer().SaveInvoice());

    const qint64 invoiceNo = value("select INVOICENO from INVOICE where BRANCH_LINKNO = 3").toLongLong();
    EXPECT_EQ(value(QStringLiteral("select ARC_LINKNO from INVOICE where INVOICENO = %1").arg(invoiceNo)).toLongLong(),
              12345678);
    // The remarks are saved twice: here as the user wrote them, and in ITININVREMARKS, checked
    // next, with the balance line of the document.
    EXPECT_EQ(value(QStringLiteral("select REMARKS from INVOICE where INVOICENO = %1").arg(invoiceNo)).toString(),
              QStringLiteral("Thank you"));
    EXPECT_EQ(value(QStringLiteral("select ITININVREMARKS from INVOICE where INVOICENO = %1").arg(invoiceNo)).toString(),
              QStringLiteral("Thank you\n:Balance"));
    EXPECT_EQ(value(QStringLiteral("select UDIDNO || ':' || UDID from UDIDS where INVOICE_LINKNO = %1").arg(invoiceNo))
                  .toString(),
              QStringLiteral("4:PROJ-9"));
    EXPECT_EQ(value("select CURRENCYCODE from PAYMENT").toString(), QStringLiteral("USD"));
    const QString shown = value("select CKCCNO from PAYMENT").toString();
    EXPECT_TRUE(IsMaskedCardNumber(shown)) << shown.toStdString();
    // The decrypted text is the number, a slash and the month and year of the expiry, 0427 for 30
    // April 2027.
    EXPECT_EQ(DecryptBlobField(value("select CKCCNOENCRYPT from PAYMENT"), m_session->CipherKey128()),
              card + QStringLiteral("/0427"));
}

namespace {

/// The invoice document that keeps what it was asked to preview and print.
class RecordingDocument final : public InvoiceDocument
{
public:
    // Keeps a copy of the request, so that a test can look at it after the window has returned
    // from the call. The answer is whatever the test put into outcome.
    InvoiceDocumentOutcome PrintInvoice(QWidget *, const InvoiceDocumentRequest &request) override
    {
        printed.push_back(request);
        return outcome;
    }
    void PreviewInvoice(QWidget *, const InvoiceDocumentRequest &request) override { previewed.push_back(request); }
    /// What the document answers it did with a saved invoice.
    InvoiceDocumentOutcome outcome;
    // Printed and previewed requests are kept apart, so that a test can tell which of the two the
    // window asked for.
    std::vector<InvoiceDocumentRequest> printed;
    std::vector<InvoiceDocumentRequest> previewed;
};

} // namespace

// The preview has to show what a save would write without writing it, so its bookings are split by
// payment in the same way. The second half starts the real save from within the preview and checks
// that the document is then asked for under the invoice's stored key.
TEST_F(TfmInvoiceTest, preview_hands_the_document_the_bookings_the_save_would_write_and_writes_nothing)
{
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (3, 700, 800, '4000000000', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (57, 'A', 'ANN AGENT', 1)");
    RecordingDocument document;
    InvoiceFormContext context;
    context.Document = &document;
    auto form = open(context);
    readyFirstLine(*form);
    form->agents().DeleteLineAgents(-1);
    // 100.00 without tax, so that the two shares of 40.00 and 60.00 are base amounts only.
    sellLine(*form, 0, false, 10000, 0, 1000);
    form->dmSelectPay().DeleteAllTPaymtRec();
    // Paid by two payments: the preview shows the two bookings the save splits it into.
    plan(*form, 1, TdmSelectPaymentClient::Cash, {}, 4000);
    plan(*form, 1, TdmSelectPaymentClient::Check, QStringLiteral("77"), 6000);
    form->UpdateInvoiceTotals();
    // The line's own agent, without agent rows, goes on every booking of the line as the save writes it.
    InvoiceBookingLine &line = form->Lines()->Line(0);
    // Set after the agent rows were deleted, so the line's own fields are the only source of the
    // agent.
    line.AgentNo = 57;
    line.AgentStatus = QStringLiteral("I");
    m_messages.shown.clear();

    ASSERT_TRUE(form->btnPreview->isEnabled());
    form->btnPreview->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    ASSERT_EQ(document.previewed.size(), 1u);
    const InvoiceDocumentRequest &request = document.previewed.front();
    // -1 marks an invoice that is not saved, so the document has to work from the bookings and
    // settings handed over.
    EXPECT_EQ(request.invoiceNo, -1);
    EXPECT_EQ(request.issueDate.date(), QDate(2026, 3, 10));
    ASSERT_TRUE(request.settings.has_value());
    QStringList bookings;
    // Type, submit-to, base, amount paid and form of payment (1 is cash, 2 is check), then the
    // agents. With exactly one agent his number and status are shown, otherwise how many there
    // are.
    for (const TResCardInvoiceBooking &booking : request.bookings)
        bookings << QStringLiteral("%1 %2 %3 %4 %5 agents %6")
                        .arg(booking.InvoiceType, booking.SubmitTo)
                        .arg(booking.InvBaseAmount)
                        .arg(booking.Payment ? booking.Payment->PaymentAmount : 0)
                        .arg(booking.Payment ? booking.Payment->PaymentMethod : 0)
                        .arg(booking.Agents.size() == 1
                                 ? QStringLiteral("%1 %2").arg(booking.Agents[0].AgentNo).arg(booking.Agents[0].Status)
                                 : QString::number(booking.Agents.size()));
    EXPECT_EQ(bookings, (QStringList{QStringLiteral("S S 4000 4000 1 agents 57 I"),
                                     QStringLiteral("S S 6000 6000 2 agents 57 I")}));
    EXPECT_EQ(value("select count(*) from INVOICE where BRANCH_LINKNO = 3").toLongLong(), 0) << "a preview writes nothing";
    EXPECT_TRUE(form->btnPreview->isEnabled()) << "enabled again once the preview is built";

    // The preview's "Generate Invoice" presses the window's own button once the preview has gone.
    ASSERT_TRUE(bool(request.generate));
    // Returns before anything is generated: the press of the button is put off until the preview
    // has closed. The check right after it proves this.
    request.generate();
    EXPECT_TRUE(document.printed.empty()) << "not while the preview is still closing";
    // Keeps the event loop running until the put-off click has saved the invoice and asked for the
    // document, for ten seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&document] { return !document.printed.empty(); }, 10000));
    ASSERT_EQ(document.printed.size(), 1u);
    EXPECT_EQ(document.printed.front().invoiceNo,
              value("select INVOICENO from INVOICE where BRANCH_LINKNO = 3").toLongLong())
        << "the document is asked for the invoice under the key the server gave it";
    // Ties the printed invoice to the res card of the preview.
    EXPECT_EQ(document.printed.front().rescardNo, request.rescardNo);
    // Once the document has shown, the window says which invoice it generated.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_messages.shown.isEmpty(); }, 10000));
    EXPECT_EQ(m_messages.shown, QStringList{QStringLiteral("Invoice No. %1 was generated.")
                                                .arg(value("select INVOICENUMBER from INVOICE where BRANCH_LINKNO = 3")
                                                         .toLongLong())});
}
