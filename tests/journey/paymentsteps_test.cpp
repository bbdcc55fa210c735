// The payment chosen on the invoice window is one of the invoice's payments.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

using namespace journey;

namespace {

// An amount as the document's text gives it back: the PDF's text has plain blanks where the locale groups digits
// with a no-break space.
QString documentMoney(const char *english)
{
    QString amount = money(english);
    amount.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
    return amount;
}

} // namespace

// A new res card of the client gets an air reservation of 1,180.00 and 119.70 tax; the invoice window bills it to
// the supplier with Invoice Payment "Cash". The cash is the invoice's payment, stored with it: the invoice is
// closed, the res card's Invoices tab shows it paid with nothing open, and the document printed at once and
// its reprint both show the cash and ask for nothing more.
TEST_F(Journey, the_cash_chosen_on_the_invoice_is_its_stored_payment_and_every_view_shows_it_paid)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*day.main, manager);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    rescard = addAirReservationAndApply(rescard, "1,180.00", "119.70");
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const qint64 rescardNo = value(QStringLiteral("select max(RESCARDNO) from RESCARD")).toLongLong();
    ASSERT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = :NO"),
                    {{QStringLiteral("NO"), rescardNo}})
                  .toInt(),
              1)
        << "the new res card is saved with its reservation";

    QString previewed;
    QString printed;
    bool billed = false;
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        ASSERT_EQ(grid->model()->rowCount(), 1) << "the reservation is offered";
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbPaymentForm")), QStringLiteral("Cash"));
        screenshot(invoice, QStringLiteral("payment_invoice_cash"));
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
            previewed = documentText(viewer);
            click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
        });
        click(child<QAbstractButton>(invoice, QStringLiteral("btnPreview")));
        EXPECT_TRUE(waitUntil([&] { return !previewed.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
            printed = documentText(viewer);
            screenshot(viewer, QStringLiteral("payment_invoice_cash_printed"));
            click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
        });
        billed = true;
        click(child<QAbstractButton>(invoice, QStringLiteral("btnGenerate")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    ASSERT_TRUE(waitUntil([&] { return billed; })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice"))) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !printed.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();

    const QString paidByCash = QStringLiteral("Paid By Cash: $ (") + documentMoney("1,299.70") + u')';
    for (const QString *document : {&previewed, &printed}) {
        EXPECT_TRUE(document->contains(QStringLiteral("This Invoice Totals $ ") + documentMoney("1,180.00")))
            << document->toStdString();
        EXPECT_TRUE(document->contains(paidByCash)) << document->toStdString();
        EXPECT_FALSE(document->contains(QStringLiteral("Payment due"))) << document->toStdString();
    }

    // The database: one cash PAYMENT of the whole amount, applied to the invoice's booking, which closes the
    // booking's client side and so the invoice.
    const QList<std::pair<QString, QVariant>> card{{QStringLiteral("NO"), rescardNo}};
    const QVariant invoiceNo =
        value(QStringLiteral("select distinct B.INVOICE_LINKNO from BOOKING B join RESCARDRESERVATION R on "
                             "R.RESERVATIONNO = B.RESERVATION_LINKNO where R.RESCARD_LINKNO = :NO"),
              card);
    ASSERT_TRUE(invoiceNo.isValid()) << "the reservation is invoiced";
    const QList<std::pair<QString, QVariant>> invoice{{QStringLiteral("INV"), invoiceNo}};
    const QString invoiceNumber =
        value(QStringLiteral("select INVOICENUMBER from INVOICE where INVOICENO = :INV"), invoice).toString();
    EXPECT_EQ(rows(QStringLiteral("select P.AMOUNT, P.PAYMETHOD_LINKNO, P.PAYTYPE_LINKNO, P.REMARKS, D.AMOUNT, "
                                  "D.BOOKING_LINKNO from PAYMENT P join PAYDTL D on D.PAYMENT_LINKNO = P.PAYMENTNO "
                                  "where D.INVOICE_LINKNO = :INV"),
                   invoice)
                  .size(),
              1)
        << "one payment applied once";
    EXPECT_EQ(value(QStringLiteral("select P.AMOUNT || ' ' || P.PAYMETHOD_LINKNO || ' ' || P.PAYTYPE_LINKNO || ' ' || "
                                   "P.REMARKS || ' ' || D.AMOUNT || ' ' || B.CLIENTPAYSTATUS_LINKCODE || ' ' || "
                                   "I.PAYSTATUS_LINKCODE from PAYMENT P join PAYDTL D on D.PAYMENT_LINKNO = "
                                   "P.PAYMENTNO join BOOKING B on B.BOOKINGNO = D.BOOKING_LINKNO join INVOICE I on "
                                   "I.INVOICENO = D.INVOICE_LINKNO where I.INVOICENO = :INV"),
                    invoice)
                  .toString(),
              QStringLiteral("129970 1 1 Pymt for Inv #") + invoiceNumber + QStringLiteral(" 129970 C C"));
    EXPECT_EQ(value(QStringLiteral("select sum(AMOUNT) from PAYDTL where INVOICE_LINKNO = :INV"), invoice).toLongLong(),
              129970)
        << "the invoice is paid in full";

    // The res card's Invoices tab: the invoice closed, all of it paid, nothing open.
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    QWidget *tab = waitForShown(QStringLiteral("frResInvoice"));
    ASSERT_NE(tab, nullptr);
    auto *invoices = tab->findChild<QAbstractItemView *>();
    const int row = waitForRow(invoices, money("1,299.70"));
    ASSERT_GE(row, 0) << "the tab lists the invoice";
    EXPECT_EQ(cellOf(invoices, row, QStringLiteral("Client Pay Status")), QStringLiteral("Closed"));
    EXPECT_EQ(child<QLabel>(tab, QStringLiteral("lbInvoice1"))->text(), money("1,299.70"));
    EXPECT_EQ(child<QLabel>(tab, QStringLiteral("lbPaidInvoice1"))->text(), money("1,299.70"));
    EXPECT_EQ(child<QLabel>(tab, QStringLiteral("lbOpenInvoice1"))->text(), money("0.00"));
    screenshot(rescard, QStringLiteral("payment_invoices_tab"));

    // The reprint reads the stored payment: the cash, nothing due, and no balance left on the res card.
    clickRow(invoices, row);
    auto *reprint = child<QAbstractButton>(tab, QStringLiteral("btnPrintInvoice"));
    ASSERT_TRUE(waitUntil([reprint] { return reprint->isEnabled(); }));
    QString reprinted;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        reprinted = documentText(viewer);
        screenshot(viewer, QStringLiteral("payment_invoice_cash_reprinted"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(reprint);
    ASSERT_TRUE(waitUntil([&] { return !reprinted.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(reprinted.contains(QStringLiteral("This Invoice Totals $ ") + documentMoney("1,180.00")))
        << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(paidByCash)) << reprinted.toStdString();
    EXPECT_FALSE(reprinted.contains(QStringLiteral("Payment due"))) << reprinted.toStdString();
    EXPECT_TRUE(reprinted.contains(QStringLiteral("Balance: $ ") + documentMoney("0.00"))) << reprinted.toStdString();

    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Invoice No. %1 was generated.").arg(invoiceNumber)});
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
