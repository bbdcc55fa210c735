// A paid invoice prints what it was paid with and asks for nothing more.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

using namespace journey;

// The client's res card gets a second air reservation of 220.00; the invoice window bills it to the supplier,
// paid by check 1234567. The invoice printed at once shows the check, masked to its last four digits, in
// parentheses, and no payment due; the check is the invoice's stored payment, so its reprint from the Invoices
// tab shows the same.
TEST_F(Journey, the_invoice_paid_by_check_prints_its_payment_and_nothing_due)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();

    // The two amounts make 220.00, and that total identifies this reservation from here on: its
    // row on the Invoices tab is found by it, and both queries select on TOTALFARE = 22000, which
    // is 220.00 in hundredths. A change to either amount has to be carried into all of those. The
    // returned widget replaces the old pointer, and the later clicks go to it.
    rescard = addAirReservationAndApply(rescard, "200.00", "20.00");
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();

    QString printed;
    bool billed = false;
    // The handler is set up before the click on btnInvoice that brings the dialog up. A failed
    // ASSERT inside it leaves just the lambda, so billed stays false and the ASSERT on billed
    // below is what ends the test.
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        // The reservations not yet billed are offered, the new one last.
        ASSERT_GE(grid->model()->rowCount(), 1) << "the new reservation is offered";
        // Rows count from 0, so with three offered reservations the new one is row 2. Its cell is
        // made current first because the Space key acts on the grid's current cell.
        const int row = grid->model()->rowCount() - 1;
        grid->setCurrentIndex(grid->model()->index(row, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbPaymentForm")), QStringLiteral("Check"));
        typeInto(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")), QStringLiteral("1234567"));
        pressTab(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")));
        // Nested because the viewer comes up from the btnGenerate click at the end of this
        // handler; its text is copied out before SBDone closes it.
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
            printed = documentText(viewer);
            screenshot(viewer, QStringLiteral("invoicedoc2_paid"));
            click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
        });
        // Set before the click, so it tells that the form was filled in, not that an invoice came
        // out; the later wait for the printed text covers that.
        billed = true;
        click(child<QAbstractButton>(invoice, QStringLiteral("btnGenerate")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    ASSERT_TRUE(waitUntil([&] { return billed; })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice"))) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !printed.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();

    // Of 1234567 the last four digits, 4567, stay after XXXX. The payment is the full 220.00,
    // while the totals line is expected to read 200.00, so the two amounts are checked separately.
    const QString paidBy = QStringLiteral("Paid By Check XXXX4567: $ (") + money("220.00") + u')';
    EXPECT_TRUE(printed.contains(QStringLiteral("This Invoice Totals $ ") + money("200.00"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(paidBy)) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Payment due"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("1234567")));

    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    QWidget *tab = waitForShown(QStringLiteral("frResInvoice"));
    ASSERT_NE(tab, nullptr);
    auto *invoices = tab->findChild<QAbstractItemView *>();
    const int row = waitForRow(invoices, money("220.00"));
    ASSERT_GE(row, 0) << "the tab lists the paid invoice";
    clickRow(invoices, row);
    auto *reprint = child<QAbstractButton>(tab, QStringLiteral("btnPrintInvoice"));
    ASSERT_TRUE(waitUntil([reprint] { return reprint->isEnabled(); }));
    QString reprinted;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        reprinted = documentText(viewer);
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(reprint);
    ASSERT_TRUE(waitUntil([&] { return !reprinted.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(reprinted.contains(QStringLiteral("This Invoice Totals $ ") + money("200.00"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(paidBy)) << reprinted.toStdString();
    EXPECT_FALSE(reprinted.contains(QStringLiteral("Payment due"))) << reprinted.toStdString();
    EXPECT_FALSE(reprinted.contains(QStringLiteral("1234567")));
    // Four columns are joined into one string so that one comparison covers amount, payment
    // method, check number and invoice status. The number is stored whole, though the document
    // masks it. In SQL a null in one of the columns makes the whole concatenation null, which then
    // fails the comparison.
    EXPECT_EQ(value(QStringLiteral("select P.AMOUNT || ' ' || P.PAYMETHOD_LINKNO || ' ' || P.CKCCNO || ' ' || "
                                   "I.PAYSTATUS_LINKCODE from PAYMENT P join PAYDTL D on D.PAYMENT_LINKNO = "
                                   "P.PAYMENTNO join INVOICE I on I.INVOICENO = D.INVOICE_LINKNO join BOOKING B on "
                                   "B.BOOKINGNO = D.BOOKING_LINKNO where B.TOTALFARE = 22000"))
                  .toString(),
              QStringLiteral("22000 2 1234567 C"))
        << "the check is stored as the invoice's payment";
    const QString generated = QStringLiteral("Invoice No. %1 was generated.")
                                  .arg(value(QStringLiteral("select I.INVOICENUMBER from INVOICE I join BOOKING B on "
                                                            "B.INVOICE_LINKNO = I.INVOICENO where B.TOTALFARE = 22000"))
                                           .toString());
    // The whole list is compared, so one extra message, such as a warning during the reprint,
    // fails the test as surely as a missing one.
    EXPECT_EQ(day.messages.seen(), QStringList{generated});
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
