// Merge to PNR from a res card: the Invoices tab's "Merge to PNR" builds the invoice's bookings into
// Worldspan entries, numbered among the reservations the agent checks, and sends them for pasting.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace journey;

namespace {

// The administrator's res card invoice rule for Worldspan, as the rule editor stores it.
void setUpWorldspanInvoiceRule()
{
    // Clearing the fixed key 9921 first lets a repeated call replace the rule instead of inserting
    // a second row with the same number.
    execute(QStringLiteral("delete from PNRRULE where PNRRULENO = 9921"));
    // The names between guillemets in RULE are placeholders; the test expects them filled from the
    // invoice and its booking, while "RM INV" and the "S" stay literal.
    execute(QStringLiteral("insert into PNRRULE (PNRRULENO, CRS, FIELDGROUP, DESCRIPTION, ALWAYSMOVE, DISPLAYONSCREEN, "
                           "TRANSLATEFORMAT, RULE) values (9921, 'Worldspan', 'Rescard Invoice', 'Invoice remark', 'T', "
                           "'T', 'N', :RULE)"),
            {{QStringLiteral("RULE"),
              QStringLiteral("RM INV \u00ABInvoice No.\u00BB S\u00ABSEGMENT NUMBER\u00BB \u00ABVendor Name\u00BB")}});
}

// The check box is painted by the tree's style and is no widget of its own, so its place is worked
// out from the style. The row must be laid out and scrolled into view, or its rectangle is empty.
void clickInvoiceCheckBox(QTreeView *tree, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(index);
    // Without HasCheckIndicator the style reserves no room for a box, and the rectangle below
    // would be empty.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    // visualRect answers in viewport coordinates, so the click goes to the viewport rather than to
    // the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

TEST_F(Journey, the_agent_merges_the_res_cards_invoice_into_a_worldspan_pnr)
{
    // The rule is stored before Day is constructed, so it is there when the agent's session
    // begins.
    setUpWorldspanInvoiceRule();
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsInvoicedRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    QWidget *tab = waitForShown(QStringLiteral("frResInvoice"));
    ASSERT_NE(tab, nullptr);
    auto *invoices = tab->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([invoices] { return invoices->model()->rowCount() > 0; })) << "the tab lists the invoice";
    clickRow(invoices, 0);
    auto *merge = child<QAbstractButton>(tab, QStringLiteral("bMergeToPNR"));
    ASSERT_NE(merge, nullptr);
    ASSERT_TRUE(waitUntil([merge] { return merge->isEnabled(); })) << "choosing the invoice offers Merge to PNR";

    // "Rec #" carries the key INVOICENO, which finds the bookings; the merged entry shows
    // INVOICENUMBER instead.
    const qint64 invoiceNo = cellOf(invoices, 0, QStringLiteral("Rec #")).toLongLong();
    // One row per booking that has a vendor, in booking order, so the first row can be compared
    // with the first entry of the preview.
    const QList<QVariantList> booked = rows(
        QStringLiteral("select I.INVOICENUMBER, V.NAME from INVOICE I join BOOKING B on B.INVOICE_LINKNO = I.INVOICENO "
                       "join PROFILE V on V.PROFILENO = B.VENDOR_LINKNO where I.INVOICENO = :NO order by B.BOOKINGNO"),
        {{QStringLiteral("NO"), invoiceNo}});
    ASSERT_FALSE(booked.isEmpty()) << "the invoice has its booking";

    QStringList roots;
    QString preview;
    // The handler is set before the click on the merge button that opens the dialog. It fills
    // roots and preview, which are declared outside because they are checked once the dialog is
    // gone.
    whenDialog(QStringLiteral("fmMergePNRRes"), [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Worldspan"));
        auto *entries = child<QTreeView>(dialog, QStringLiteral("tvPNRRescard"));
        if (!entries) {
            // The return leaves only the handler, so Cancel closes the dialog first; the later
            // check that roots is not empty then ends the test.
            ADD_FAILURE() << "no res card invoice tree";
            click(button(dialog, QStringLiteral("Cancel")));
            return;
        }
        for (int row = 0; row < entries->model()->rowCount(); ++row)
            roots << entries->model()->index(row, 0).data().toString();
        if (!roots.isEmpty())
            clickInvoiceCheckBox(entries, entries->model()->index(0, 0));
        screenshot(dialog, QStringLiteral("merge_pnr_res_trees"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnNext")));
        // The preview is read between Next and Send, while the dialog still exists.
        preview = child<QPlainTextEdit>(dialog, QStringLiteral("mPreview"))->toPlainText();
        screenshot(dialog, QStringLiteral("merge_pnr_res_preview"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnSendToPNR")));
    });
    click(merge);
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("PNR Information is ready for pasting.")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmMergePNRRes")));

    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.first(), QStringLiteral("Reservation 1"));
    // The tree has one top row per booking: an invoice with two bookings gives two reservations.
    EXPECT_EQ(roots.size(), booked.size());
    // The first booking's entry, numbered as the first checked reservation.
    const QString expected = QStringLiteral("RM INV ") + booked.first().at(0).toString().toUpper() + QStringLiteral(" S1 ")
                             + booked.first().at(1).toString().toUpper();
    // Only the start is compared, as more text may follow the first entry. Invoice number 1042
    // with vendor Air France would give "RM INV 1042 S1 AIR FRANCE".
    EXPECT_TRUE(preview.startsWith(expected)) << preview.toStdString() << " / " << expected.toStdString();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
