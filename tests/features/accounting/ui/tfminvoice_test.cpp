#include "features/accounting/ui/tfminvoice.h"

#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/accounting/ui/tfminvoiceagent.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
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
        for (const char *table : {"BOOKING", "INVOICE", "RESRVTNPASSENGERS", "RESCARDPROVIDER", "RESCARDPASSENGERS",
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
