#include "features/accounting/ui/tfminvoice.h"

#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/accounting/ui/tfminvoiceagent.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/ui/tvlprofileedit.h"

#include "features/rescards/client/rescardclientfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

/**
 * Res card 500 of agency 1: reservation 601 (Sky Air, 100.00 + 20.00 tax)
 * and 602 (Harbour Hotel, 80.00), both confirmed; client 101 with two open
 * vouchers of 25.00 together.
 */
class TfmInvoiceTest : public RescardClientFixture
{
protected:
    void SetUp() override
    {
        for (const char *table : {"AGENTBKG", "BOOKING", "INVOICE", "RESRVTNPASSENGERS", "RESCARDPROVIDER", "RESCARDPASSENGERS",
                                  "RESCARDRESERVATION", "ACTIVITY", "RESCARD", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        RescardClientFixture::SetUp();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'I', 'Ann', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'V', 'Sky Air', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (103, 'V', "
            "'Harbour Hotel', 1)");
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPLOCATOR, GROUPNAME, CREATEAGENT_LINKNO, STATUS, "
            "AGENCY_LINKNO) values (500, 101, 'abcdefgh', 'Choir', 57, 0, 1)");
        for (const char *row : {"601, 102, 1, 10000, 2000", "602, 103, 2, 8000, 0"})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                               "CALCTOTALBASE, CALCTOTALTAX, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + QStringLiteral(", 500, 1, 2, 1)"));
        for (const char *row : {"801, 7001, 1500", "802, 7002, 1000"})
            run(QStringLiteral("insert into INVOICE (INVOICENO, INVOICENUMBER, PARTPAYAMT, ISSUEDATE, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, BRANCH_LINKNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + QStringLiteral(", '2026-01-05', 'V', 101, 'O', 0, 1)"));
        m_module->LoadResCard(500);
    }

    std::unique_ptr<TfmInvoice> open(InvoiceFormContext context = {})
    {
        auto form = std::make_unique<TfmInvoice>(*m_module, m_manager.get(), std::move(context));
        form->ProfileNo = 101;
        form->BranchNo = 3;
        form->PrepareNewRecord();
        return form;
    }

    RecordingMessagePresenter m_messages;
};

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
    EXPECT_FALSE(form->lVoucherBalance->isHidden());
    EXPECT_TRUE(m_messages.shown.isEmpty());
}

TEST_F(TfmInvoiceTest, space_and_clicks_in_the_select_box_tick_lines_and_the_totals_follow)
{
    auto form = open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    InvoiceBookingModel &lines = *form->Lines();
    lines.Line(0).SubmitTo = QStringLiteral("Supplier");
    lines.Line(1).SubmitTo = QStringLiteral("VaviRezez");
    QTableView *grid = form->gReservation;
    const QRect cell = grid->visualRect(lines.index(1, InvoiceBookingModel::Select));
    const QPoint inside = SelectBoxCell::BoxRect(cell).center();
    const QPoint outside(cell.left() + 1, cell.bottom() - 1);
    ASSERT_FALSE(SelectBoxCell::Hits(cell, outside));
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
    lines.Line(0).ConvRate = 12500;
    lines.Line(0).SaleTax = Currency();
    form->ToggleLineSelection(0);
    EXPECT_EQ(form->LocalCurrTotalFare, Currency::fromCents(12500));
}

TEST_F(TfmInvoiceTest, nothing_to_invoice_says_so_with_or_without_the_refund_right)
{
    run("update RESCARDRESERVATION set INVOICEOUTOFKSP = 'Y' where RESCARD_LINKNO = 500");
    m_module->LoadResCard(500);
    for (const bool refundRight : {false, true}) {
        SCOPED_TRACE(refundRight ? "with the refund right" : "without it");
        m_messages.shown.clear();
        InvoiceFormContext context;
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

TEST_F(TfmInvoiceTest, edition_and_setting_2037_decide_the_tax_label_the_gst_edits_and_the_issue_date)
{
    for (const bool us : {true, false}) {
        SCOPED_TRACE(us ? "Ver_US" : "another edition");
        InvoiceFormContext context;
        context.UsEdition = us;
        context.IssueDateLocked = !us;
        auto form = open(context);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->lTax1->text(), us ? QStringLiteral("Tax") : QStringLiteral("Other Tax"));
        EXPECT_EQ(form->eSaleGST->isVisible(), !us);
        EXPECT_EQ(form->eResGST->isVisible(), !us);
        EXPECT_EQ(form->dtIssueDate->isEnabled(), us);
        EXPECT_EQ(form->eBranch->text(), QStringLiteral("3"));
        form->close();
    }
}

TEST_F(TfmInvoiceTest, more_agents_edits_the_current_lines_agents_and_the_line_shows_the_first)
{
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, AGENCY_LINKNO) values (57, 'A', "
        "'ANN AGENT', 500, 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, OUTSIDERATE, AGENCY_LINKNO) values (58, 'A', "
        "'OZ AGENT', 700, 1)");
    auto agents = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    InvoiceFormContext context;
    context.Agents = agents.get();
    auto form = open(context);
    InvoiceBookingLine &line = form->Lines()->Line(0);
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
        auto form = open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        InvoiceBookingLine &line = form->Lines()->Line(0);
        line.SubmitTo = QStringLiteral("Supplier");
        form->gReservation->setCurrentIndex(form->Lines()->index(0, InvoiceBookingModel::Vendor));
        form->ShowBookingLine(0);
        form->dmSelectPay().DefaultTPaymt(1, c.formOfPay, QStringLiteral("4111111111111111"), {}, {}, {}, {},
                                          Currency::fromCents(c.paid), 10000, true, false, {});
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        form->cbSubmitTo->setCurrentIndex(form->cbSubmitTo->findText(QStringLiteral("VaviRezez")));
        emit form->cbSubmitTo->activated(form->cbSubmitTo->currentIndex());
        EXPECT_EQ(m_messages.questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(line.SubmitTo, QLatin1String(c.submitTo));
        EXPECT_EQ(form->cbSubmitTo->currentText(), QLatin1String(c.submitTo));
        EXPECT_EQ(line.Selected, QLatin1String(c.submitTo) == QLatin1String("VaviRezez"));
        EXPECT_EQ(form->dmSelectPay().BookingHasPaymt(1), c.paymentKept);
        form->close();
    }
}

namespace {

/// The sale, refund and derived fields of a line a case checks, in one line.
QString amounts(const InvoiceBookingLine &line)
{
    auto c = [](Currency value) { return FormatCents(value.toCents()); };
    return QStringLiteral("sale %1/%2/%3 refund %4 full %5 cg %6 agent %7 %8")
        .arg(c(line.SaleBase), c(line.SaleTax), c(line.SaleComm), c(line.RefundBase))
        .arg(line.FullAmount ? QStringLiteral("Y") : QStringLiteral("N"))
        .arg(c(line.CommGSTAmt), c(line.AgentAmount))
        .arg(line.Selected ? QStringLiteral("X") : QStringLiteral("-"));
}

} // namespace

TEST_F(TfmInvoiceTest, sale_and_refund_edits_keep_to_what_is_open_or_invoiced)
{
    // Reservation 601: 100.00 + 20.00 tax, commission 80.00 with 5 % GST on it.
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 8000, COMMGSTRATE = 500 where RESERVATIONNO = 601");
    m_module->LoadResCard(500);
    using Prepare = std::function<void(TfmInvoice &, InvoiceBookingLine &)>;
    const Prepare none = [](TfmInvoice &, InvoiceBookingLine &) {};
    const Prepare refund = [](TfmInvoice &form, InvoiceBookingLine &line) {
        line.InvToDateBase = Currency::fromCents(2000);
        form.eInvToDateBase->setText(QStringLiteral("20.00"));
        form.SetSaleOrRefund(false, false);
    };
    const struct
    {
        const char *what;
        Prepare prepare;
        QLineEdit *TfmInvoice::*editor;
        const char *typed;
        void (TfmInvoice::*validate)();
        const char *message;
        const char *shown;
        const char *line;
    } cases[] = {
        {"a base above the open base", none, &TfmInvoice::eSaleBase, "150.00", &TfmInvoice::ValidateSaleBase,
         "Invoice Base cannot be greater than Non-Invoice Base.", "100.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"part of an ARC line's base", [](TfmInvoice &, InvoiceBookingLine &line) { line.IssuedThroughARC = true; },
         &TfmInvoice::eSaleBase, "0.00", &TfmInvoice::ValidateSaleBase, "Cannot make partial payments for ARC.",
         "100.00", "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"part of the base takes nothing else", none, &TfmInvoice::eSaleBase, "40.00", &TfmInvoice::ValidateSaleBase,
         "", "40.00", "sale 40.00/0.00/0.00 refund 0.00 full N cg 0.00 agent 0.00 X"},
        {"part of a split tax takes the whole tax",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.Taxes[1] = Currency::fromCents(300); },
         &TfmInvoice::eSaleTax, "5.00", &TfmInvoice::ValidateSaleTax,
         "Full tax amount or no tax amount must be invoiced.", "20.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"no tax of a split tax",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.Taxes[1] = Currency::fromCents(300); },
         &TfmInvoice::eSaleTax, "0.00", &TfmInvoice::ValidateSaleTax, "", "0.00",
         "sale 100.00/0.00/80.00 refund 0.00 full N cg 4.00 agent 0.00 X"},
        {"part of the commission with a markup",
         [](TfmInvoice &, InvoiceBookingLine &line) { line.Adjustment = Currency::fromCents(1000); },
         &TfmInvoice::eSaleComm, "50.00", &TfmInvoice::ValidateSaleComm,
         "Cannot partially invoice Commission. Markup/Discount exists.", "80.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"12.50 % of a commission of 80.00",
         [](TfmInvoice &form, InvoiceBookingLine &) { form.eAgentRate->setText(QStringLiteral("12.50")); },
         &TfmInvoice::eSaleComm, "80.00", &TfmInvoice::ValidateSaleComm, "", "80.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 10.00 -"},
        {"commission GST of 10.01 at 5 % rounds up", none, &TfmInvoice::eSaleComm, "10.01",
         &TfmInvoice::ValidateSaleComm, "", "10.01", "sale 100.00/20.00/10.01 refund 0.00 full N cg 0.51 agent 0.00 -"},
        {"a sale while the refund holds a value",
         [](TfmInvoice &form, InvoiceBookingLine &) { form.eRefundBase->setText(QStringLiteral("5.00")); },
         &TfmInvoice::eSaleBase, "100.00", &TfmInvoice::ValidateSaleBase,
         "Reservation can only be invoiced or refunded.", "0.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"a refund above the invoiced base", refund, &TfmInvoice::eRefundBase, "30.00",
         &TfmInvoice::ValidateRefundBase, "Refund Base cannot be greater than Invoice Base.", "20.00",
         "sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"},
        {"the whole invoiced base refunded", refund, &TfmInvoice::eRefundBase, "20.00",
         &TfmInvoice::ValidateRefundBase, "", "20.00",
         "sale 100.00/20.00/80.00 refund -20.00 full Y cg 4.00 agent 0.00 -"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFormContext context;
        context.UsEdition = false;
        auto form = open(context);
        InvoiceBookingLine &line = form->Lines()->Line(0);
        ASSERT_EQ(amounts(line), QStringLiteral("sale 100.00/20.00/80.00 refund 0.00 full Y cg 4.00 agent 0.00 -"));
        c.prepare(*form, line);
        m_messages.shown.clear();
        QLineEdit *editor = (*form).*c.editor;
        editor->setText(QLatin1String(c.typed));
        ((*form).*c.validate)();
        EXPECT_EQ(m_messages.shown.join(u'|'), QLatin1String(c.message));
        EXPECT_EQ(editor->text(), QLatin1String(c.shown));
        EXPECT_EQ(amounts(line), QLatin1String(c.line));
    }
}

TEST_F(TfmInvoiceTest, the_res_card_agent_is_the_sale_default_and_the_agent_editors_price_it)
{
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 8000 where RESERVATIONNO = 601");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, AGENCY_LINKNO) values (57, 'A', "
        "'ANN AGENT', 500, 1)");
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
    const auto typeInto = [](QLineEdit *edit, const char *text) {
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(text));
    };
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
    ASSERT_EQ(form->CountLineAgents(1), 1);
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("AGENT_LINKNO")).asLargeInt(), 58);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("RATE")).asLargeInt(), 0);
    form->close();
    agents.reset();
}

TEST_F(TfmInvoiceTest, travel_type_defaults_choose_the_submit_to_and_the_invoice_payment_follows)
{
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
    EXPECT_EQ(describe(0), QStringLiteral("Domestic Air VaviRezez Y X"));
    EXPECT_EQ(describe(1), QStringLiteral("Hotel Supplier N X"));
    EXPECT_EQ(form->lTotCTTotFare->text(), QStringLiteral("120.00"));
    EXPECT_EQ(form->lTotInvTotFare->text(), QStringLiteral("80.00"));

    // Hotel for the flight: its default submit-to is the supplier, which is not shown as paid.
    form->gReservation->setCurrentIndex(lines.index(0, InvoiceBookingModel::Vendor));
    form->ShowBookingLine(0);
    form->cbTravelType->setCurrentIndex(form->cbTravelType->findText(QStringLiteral("Hotel")));
    emit form->cbTravelType->activated(form->cbTravelType->currentIndex());
    // As a supplier line it keeps its earlier "Show as Paid" value, which only commission tracking reads.
    EXPECT_EQ(describe(0), QStringLiteral("Hotel Supplier Y X"));
    EXPECT_EQ(form->cbSubmitTo->currentText(), QStringLiteral("Supplier"));
    EXPECT_EQ(form->lTotInvTotFare->text(), QStringLiteral("200.00"));

    // Paid in cash: every line without payments of its own takes the invoice payment of its sale.
    EXPECT_FALSE(form->dmSelectPay().BookingHasPaymt(1));
    form->cbPaymentForm->setCurrentIndex(form->cbPaymentForm->findData(int(TdmSelectPaymentClient::Cash)));
    EXPECT_EQ(form->dmSelectPay().CalculateTPaymtTotal(1), Currency::fromCents(12000));
    EXPECT_EQ(form->dmSelectPay().CalculateTPaymtTotal(2), Currency::fromCents(8000));
    EXPECT_TRUE(form->edCheckNumber->isVisibleTo(form.get()));
    EXPECT_EQ(form->btnBookingPayment->text(), QStringLiteral("Booking Payment\r\n[120.00]"));
    types.reset();
}

TEST_F(TfmInvoiceTest, a_refund_takes_the_submit_to_and_the_agents_of_the_earlier_sale)
{
    // Reservation 601 was sold whole as commission tracking, shown as paid, with agent 57 at 10 % outside.
    run("update RESCARDRESERVATION set CALCTOTALCOMM = 800 where RESERVATIONNO = 601");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (57, 'A', 'ANN AGENT', 1)");
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, TAX1AMT, COMMAMT, "
        "SUBMITTO_LINKCODE, VAVIREZEZCCNO, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (951, 801, 601, 12000, "
        "2000, 800, 'C', '4111111111111111', 'N', 1)");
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
    form->rbRefund->click();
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
    EXPECT_EQ(form->lTotCTTotFare->text(), QStringLiteral("-120.00"));
    EXPECT_EQ(form->InvoiceTotals, Currency::fromCents(-12000));

    // Back to a sale: the refund's agents and submit-to go, the sale's defaults come.
    form->rbSale->click();
    EXPECT_EQ(line.BookingKind, QStringLiteral("N"));
    EXPECT_EQ(form->eRefundBase->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->CountLineAgents(1), 0);
    EXPECT_EQ(line.AgentNo, -1);
}
