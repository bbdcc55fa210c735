// An invoice's amounts merged into a PNR: a booking's base, its other taxes and its client GST are three
// amounts kept apart, and the invoice merge gives each its own field.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

using namespace journey;

namespace {

// Drives the application through a booking and its invoice to check that base, other tax and
// client GST come out as separate figures. The rule is added first, because the merge preview is
// made from it; then the reservation is booked, applied, billed and previewed, and the rule is
// deleted. The steps share one Day, whose messages answer and record the questions asked on the
// way. Dialogs are worked by handlers registered before the click or menu choice that opens them,
// and AmountsRule is the name by which the rule is typed, found, deleted and counted.
const QStringList PnrRulesMenu{QStringLiteral("Global Defaults"), QStringLiteral("Merge to PNR Defaults"),
                               QStringLiteral("PNR Rules")};
const QString AmountsRule = QStringLiteral("Invoice amounts");

/// The administrator's Worldspan rule writing the invoice's base, tax, client GST and total fare, picked from
/// the rule's available fields.
void addInvoiceAmountsRule(Day &day)
{
    // Set in the inner handler just before its OK, so the check at the end can tell a rule that
    // was entered from a details dialog that never came up.
    bool added = false;
    whenDialog(QStringLiteral("fmPNRRules"), [&](QWidget *rules) {
        chooseItem(child<QComboBox>(rules, QStringLiteral("cbCRS")), QStringLiteral("Worldspan"));
        whenDialog(QStringLiteral("fmPNRRuleDetails"), [&](QWidget *details) {
            chooseItem(child<QComboBox>(details, QStringLiteral("cbFieldGroups")), QStringLiteral("Rescard Invoice"));
            typeInto(child<QLineEdit>(details, QStringLiteral("edDescription")), AmountsRule);
            auto *rule = child<QPlainTextEdit>(details, QStringLiteral("mmRule"));
            auto *fields = child<QListWidget>(details, QStringLiteral("lbAvailFields"));
            typeInto(rule, QStringLiteral("RM AMT"));
            // The order here is the order of the figures in the written entry: base, tax, client
            // GST, total, which the test later looks for as RM AMT 100.00 13.00 2.00 115.00.
            for (const char *field : {"Invoice Base", "Invoice Tax", "Client GST", "Invoice Total Fare"}) {
                const QList<QListWidgetItem *> found = fields->findItems(QLatin1String(field), Qt::MatchExactly);
                if (found.isEmpty()) {
                    // Records the failure and goes on, so one run names each missing field and the
                    // dialog still gets its OK.
                    ADD_FAILURE() << "the rule offers no field " << field;
                    continue;
                }
                // The space typed ahead of the inserted field keeps the figures apart; without it
                // base and tax would run together as 100.0013.00.
                QTest::keyClicks(rule, QStringLiteral(" "));
                fields->setCurrentItem(found.first());
                click(child<QAbstractButton>(details, QStringLiteral("btnInsert")));
            }
            screenshot(details, QStringLiteral("gstsplit_rule_details"));
            added = true;
            click(child<QAbstractButton>(details, QStringLiteral("btnOk")));
        });
        // This click brings up the details dialog, so its handler has to be registered by now; the
        // rules window is confirmed after the details are gone.
        click(child<QAbstractButton>(rules, QStringLiteral("btnAdd")));
        EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRRuleDetails")));
        click(child<QAbstractButton>(rules, QStringLiteral("btnOK")));
    });
    choose(*day.main, PnrRulesMenu);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRRules")));
    EXPECT_TRUE(added);
}

/// The administrator deletes the rule again, so that later merges see the agency's own rules only.
void deleteInvoiceAmountsRule(Day &day)
{
    // The question comes up while the handler below is still running, so its answer has to be in
    // place before the menu is chosen.
    day.messages.answerWith(QStringLiteral("Delete PNR Rule?"), QMessageBox::Yes);
    whenDialog(QStringLiteral("fmPNRRules"), [&](QWidget *rules) {
        chooseItem(child<QComboBox>(rules, QStringLiteral("cbCRS")), QStringLiteral("Worldspan"));
        auto *grid = child<QTableView>(rules, QStringLiteral("grdRules"));
        const int row = waitForRow(grid, AmountsRule);
        if (row < 0) {
            // A recorded failure instead of an ASSERT, which would leave the handler at once and
            // skip the OK that closes the window.
            ADD_FAILURE() << "the rule is not listed";
        } else {
            clickRow(grid, row);
            click(child<QAbstractButton>(rules, QStringLiteral("btnDelete")));
        }
        click(child<QAbstractButton>(rules, QStringLiteral("btnOK")));
    });
    choose(*day.main, PnrRulesMenu);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRRules")));
    day.messages.clearAnswers();
}

/// A new air reservation on the res card of 100.00 base and 13.00 other tax, with 2 % client GST.
void bookWithClientGst(QWidget *rescard)
{
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *reservations = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    click(child<QAbstractButton>(reservations, QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr);
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));
    pickProfile(child<QLineEdit>(reservation, QStringLiteral("vlVendor")), QStringLiteral("Air"));
    // Types an amount and leaves the field with Tab, as a user would, so that whatever the form
    // does on leaving a field happens before the next one is filled.
    const auto type = [reservation](const char *edit, const char *amount) {
        auto *field = child<QLineEdit>(reservation, QLatin1String(edit));
        typeInto(field, typedMoney(amount));
        pressTab(field);
    };
    type("edBase", "100.00");
    type("edTax", "13.00");
    click(child<QAbstractButton>(reservation, QStringLiteral("ckIncGst")));
    // The rate applies to the base alone: 2 % of 100.00 is 2.00, and 100.00 + 13.00 + 2.00 gives
    // the 115.00 looked for later. Taken on base and tax it would be 2.26, and the total 115.26.
    type("dClientGSTRate", "2.00");
    screenshot(reservation, QStringLiteral("gstsplit_reservation"));
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation")));
}

/// Bills the res card's newest reservation to the supplier, paid by check, and dismisses the printed invoice.
void invoiceNewestReservation(Day &day, QWidget *rescard)
{
    bool billed = false;
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        // Leaves the handler only, not the function; billed then stays false and the wait further
        // down fails with the messages seen.
        ASSERT_GE(grid->model()->rowCount(), 1) << "the new reservation is offered";
        // The newest reservation is taken to be the last row: with three rows offered, row index 2
        // is made current and the space key then marks it.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbPaymentForm")), QStringLiteral("Check"));
        typeInto(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")), QStringLiteral("7654321"));
        pressTab(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")));
        whenDialog(QStringLiteral("InvoiceRepViewer"),
                   [](QWidget *viewer) { click(child<QAbstractButton>(viewer, QStringLiteral("SBDone"))); });
        // Says that the form was filled in, not that an invoice was made; that is shown later,
        // when the Invoices tab lists the total.
        billed = true;
        click(child<QAbstractButton>(invoice, QStringLiteral("btnGenerate")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    ASSERT_TRUE(waitUntil([&] { return billed; })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("InvoiceRepViewer")));
}

// Ticks the check box of a tree row with a real mouse click. The box is drawn by the style and is
// no widget of its own, so its place is asked from the style.
void checkInvoiceReservation(QTreeView *tree, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    // Must follow initFrom, which sets the rectangle to that of the whole tree. The row's
    // rectangle is in viewport coordinates, which is why the click goes to the viewport.
    option.rect = tree->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

/// The Worldspan entries the Invoices tab's Merge to PNR previews for the invoice of `total`.
QString mergePreviewOfInvoice(QWidget *rescard, const QString &total)
{
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    QWidget *tab = waitForShown(QStringLiteral("frResInvoice"));
    if (!tab)
        return {};
    auto *invoices = tab->findChild<QAbstractItemView *>();
    const int row = waitForRow(invoices, total);
    // The reason is returned in place of a preview, so the caller's comparison fails and prints
    // what went wrong.
    if (row < 0)
        return QStringLiteral("(the Invoices tab lists no invoice of %1)").arg(total);
    clickRow(invoices, row);
    auto *merge = child<QAbstractButton>(tab, QStringLiteral("bMergeToPNR"));
    if (!waitUntil([merge] { return merge->isEnabled(); }))
        return QStringLiteral("(Merge to PNR is not offered)");
    QString preview;
    whenDialog(QStringLiteral("fmMergePNRRes"), [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Worldspan"));
        auto *entries = child<QTreeView>(dialog, QStringLiteral("tvPNRRescard"));
        if (entries && entries->model()->rowCount() > 0)
            checkInvoiceReservation(entries, entries->model()->index(0, 0));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnNext")));
        // Read while the dialog is open. Cancel then ends it without going through with the merge.
        preview = child<QPlainTextEdit>(dialog, QStringLiteral("mPreview"))->toPlainText();
        screenshot(dialog, QStringLiteral("gstsplit_merge_preview"));
        click(button(dialog, QStringLiteral("Cancel")));
    });
    click(merge);
    waitForGone(QStringLiteral("fmMergePNRRes"));
    return preview;
}

} // namespace

// A reservation of 100.00 base, 13.00 other tax and 2 % client GST is billed for 115.00; merged into a Worldspan
// PNR through a rule of the invoice's amounts it writes base 100.00, tax 13.00, client GST 2.00 and total 115.00.
TEST_F(Journey, the_invoice_merged_to_a_pnr_writes_its_base_tax_and_client_gst_apart)
{
    Day day;
    addInvoiceAmountsRule(day);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    bookWithClientGst(rescard);
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    invoiceNewestReservation(day, rescard);
    // Amounts are stored in hundredths, so 115.00 is found as 11500 and the answer reads 1300 for
    // the four taxes together and 200 for the GST. GST counted in with the taxes would give 1500
    // in front. A null in one of the five columns makes the whole text null, which fails too.
    EXPECT_EQ(value(QStringLiteral("select (TAX1AMT + TAX2AMT + TAX3AMT + TAX4AMT) || ' ' || CLIENTGSTAMT from BOOKING "
                                   "where TOTALFARE = 11500"))
                  .toString(),
              QStringLiteral("1300 200"))
        << "the booking keeps the client GST apart from its other tax";

    const QString preview = mergePreviewOfInvoice(rescard, money("115.00"));
    EXPECT_TRUE(preview.contains(QStringLiteral("RM AMT 100.00 13.00 2.00 115.00"))) << preview.toStdString();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    deleteInvoiceAmountsRule(day);
    const QVariant left = value(QStringLiteral("select count(*) from PNRRULE where DESCRIPTION = :DESCRIPTION"),
                                {{QStringLiteral("DESCRIPTION"), AmountsRule}});
    EXPECT_EQ(left.toLongLong(), 0) << "the rule is gone again";
}
