/*
 * Runs a modal entry form over the itemized amounts in the module's cdsInvItem() data set, with a
 * grid and running totals below the entry line. The entry edits hold text, and money, quantities
 * and percentages travel between them and the rows as whole hundredths in qint64. The base dialog
 * drives the row handling through the overridden hooks, which load a row into the edits, write it
 * back, append, move and list rows. When rows change, rowsEdited() leads to calcTotals(), which
 * refreshes the totals and also the highest SORTNO that appendRow() counts on from. Typing in
 * base, tax, commission or a percentage recalculates the dependent edits through the slots wired
 * in connectControls().
 */
#include "features/inventory/ui/tfminventoryitemize.h"

#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/model/inventorycolumns.h"

#include "data/dataset/field.h"
#include "data/itemizedamounts.h"
#include "data/numberformat.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ItemizeCols = InventoryTables::InventoryItemizeCols;

namespace {

/// The number the program's list editor knows the itemize descriptions by.
constexpr int ItemizeDescriptionListBuffer = 38;

/// Whole hundredths of an amount, quantity or percent edit; 0 for empty text.
qint64 hundredthsOf(const QLineEdit *edit)
{
    // Text that ReadCurrency cannot read ends up as 0 just like empty text, so callers cannot tell
    // the two apart.
    const std::optional<Currency> value = ReadCurrency(edit->text().trimmed());
    return value ? value->toCents() : 0;
}

void showHundredths(QLineEdit *edit, qint64 value)
{
    edit->setText(FormatCents(value));
}

// Reads an amount column as cents, with null counted as 0, so sums and edits need no null check of
// their own.
qint64 amountOf(const DataSet &rows, const QString &column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? 0 : field.asAmount().toCents();
}

// For columns stored as plain integers: quantity and percentages in hundredths, and SORTNO as it
// is.
qint64 numberOf(const DataSet &rows, const QString &column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

/// PLUSMINUS reads True when it begins with T or Y.
bool adds(const DataSet &rows)
{
    // Case and surrounding blanks don't matter: " true" and "Y" both add, while "F" or an empty
    // text subtracts.
    const QString text = rows.fieldByName(ItemizeCols::PLUSMINUS).asString().trimmed().toUpper();
    return text.startsWith(u'T') || text.startsWith(u'Y');
}

} // namespace

// Keeps a reference to the module, so the module must outlive the window. Setup order matters: the
// controls must exist before the list is loaded, and calcTotals() has to set the highest SORTNO
// before a row is appended. A heldSavePoint of 0 counts as held; a negative value makes the window
// take its own.
TfmInventoryItemize::TfmInventoryItemize(TdmInventoryClient &inventory, ItemizeDescriptions descriptions,
                                         int heldSavePoint, QWidget *parent)
    : InventoryRowEntryDialog(inventory.cdsInvItem(), ItemizeCols::INVENTORYITEMIZENO,
                              {tr("Itemize record has been changed. Abandon changes?"), tr("Amount")}, parent)
    , m_inv(inventory)
{
    setObjectName(QStringLiteral("fmInventoryItemize"));
    setWindowTitle(tr("Itemize"));
    buildControls();
    ComboBoxFuncs::LoadComboItems(cbDescription, descriptions.texts, descriptions.maxLength, descriptions.freeFlow);
    if (descriptions.listController)
        hlDescription->SetMasterControler(descriptions.listController);
    // Back from the list editor: the list again, keeping what the entry shows.
    hlDescription->SetOnMasterReturn([this, reload = descriptions.reload](THyperLabel *, QStringList &) {
        // The callback works on its own copy of reload, because the descriptions parameter is gone
        // once the constructor returns. Without a reload function the list stays as it was loaded.
        if (!reload)
            return;
        const ItemizeDescriptions again = reload();
        // Taken before the list is loaded again, so that the text can be put back whatever the
        // load does to the edit, even if it is no longer in the list.
        const QString text = cbDescription->currentText();
        ComboBoxFuncs::LoadComboItems(cbDescription, again.texts, again.maxLength, again.freeFlow);
        cbDescription->setEditText(text);
        if (cbDescription->isEnabled())
            cbDescription->setFocus();
    });
    // Connected after the first list load, because editTextChanged also fires on changes made by
    // code and would report an edit nobody made.
    connectControls();
    // The caller's save point stands for the start when it holds one.
    m_tookSavePoint = heldSavePoint < 0;
    // Set before any row can be edited, as this is the state that abandoning the changes goes back
    // to.
    setStartSavePoint(m_tookSavePoint ? m_inv.cdsInvItem().savePoint() : heldSavePoint);
    fillGrid();
    calcTotals();
    showCurrentRow();
}

void TfmInventoryItemize::buildControls()
{
    // Builds a right-aligned number edit whose validator takes up to 12 digits or commas and at
    // most two decimals, such as "1,234.56". Empty text is acceptable too. The minus sign is
    // allowed for amounts but not for quantity and percentages. The validator is a child of its
    // edit and is deleted with it.
    const auto number = [&](const char *name, bool negative) {
        auto *edit = adopt(new QLineEdit, name);
        edit->setAlignment(Qt::AlignRight);
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(negative ? QStringLiteral("-?[0-9,]{0,12}([.][0-9]{0,2})?")
                                        : QStringLiteral("[0-9,]{0,12}([.][0-9]{0,2})?")),
            edit));
        return edit;
    };
    edQty = number("edQty", false);
    cbAddsub = adopt(new QComboBox, "cbAddsub");
    // The order is relied on elsewhere: index 0 is plus and index 1 is minus when a row is read,
    // written or cleared.
    cbAddsub->addItems({QStringLiteral("+"), QStringLiteral("-")});
    hlDescription = adopt(new THyperLabel, "hlDescription");
    hlDescription->setText(tr("Description"));
    hlDescription->SetBufferID(ItemizeDescriptionListBuffer);
    cbDescription = adopt(new QComboBox, "cbDescription");
    cbDescription->setEditable(true);
    edBase = number("edBase", true);
    edTax = number("edTax", true);
    edTaxPercent = number("edTaxPercent", false);
    edComm = number("edComm", true);
    edCommPercent = number("edCommPercent", false);
    edTotalFare = number("edTotalFare", true);
    // Derived from base and tax by showFare(), so it takes no input.
    edTotalFare->setEnabled(false);
    createRowButtons();
    bOk = createOkCancel(tr("OK"), "bOk");
    gAmount = adopt(new QTableWidget(0, 6), "gAmount");
    // The column order has to match the list that gridTexts() returns.
    gAmount->setHorizontalHeaderLabels({tr("Qty"), tr("+/-"), tr("Description"), tr("Base"), tr("Tax"), tr("Commission")});
    gAmount->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gAmount->setSelectionBehavior(QAbstractItemView::SelectRows);
    gAmount->setSelectionMode(QAbstractItemView::SingleSelection);
    gAmount->horizontalHeader()->setStretchLastSection(true);
    edTotalBase = adopt(new QLineEdit, "edTotalBase");
    edTotalTax = adopt(new QLineEdit, "edTotalTax");
    edTotalComm = adopt(new QLineEdit, "edTotalComm");
    edTotTotalFare = adopt(new QLineEdit, "edTotTotalFare");
    for (QLineEdit *total : {edTotalBase, edTotalTax, edTotalComm, edTotTotalFare}) {
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
    }

    auto *entry = new QGridLayout;
    const auto cell = [&](const QString &caption, QWidget *w, int column) {
        entry->addWidget(new QLabel(caption, this), 0, column);
        entry->addWidget(w, 1, column);
    };
    cell(tr("Qty"), edQty, 0);
    cell(tr("+/-"), cbAddsub, 1);
    // The heading here is the link itself instead of a plain label, so cell() is not used.
    entry->addWidget(hlDescription, 0, 2);
    entry->addWidget(cbDescription, 1, 2);
    cell(tr("Base"), edBase, 3);
    cell(tr("Tax"), edTax, 4);
    cell(tr("%"), edTaxPercent, 5);
    cell(tr("Commission"), edComm, 6);
    cell(tr("%"), edCommPercent, 7);
    cell(tr("Total Fare"), edTotalFare, 8);
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(tr("Totals:"), this));
    for (auto [caption, edit] : {std::pair{tr("Base"), edTotalBase}, {tr("Tax"), edTotalTax},
                                 {tr("Commission"), edTotalComm}, {tr("Total Fare"), edTotTotalFare}}) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(edit);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(rowButtonLine());
    layout->addWidget(gAmount);
    layout->addLayout(totals);
    layout->addLayout(okCancelLine());
    resize(900, 460);
}

void TfmInventoryItemize::connectControls()
{
    // Slots run in the order they are connected, so entryEdited() comes before the recalculation
    // for the same keystroke.
    const auto changed = [this] { entryEdited(); };
    for (QLineEdit *edit : {edQty, edBase, edTax, edTaxPercent, edComm, edCommPercent})
        connect(edit, &QLineEdit::textEdited, this, changed);
    connect(cbDescription, &QComboBox::editTextChanged, this, changed);
    connect(cbAddsub, &QComboBox::activated, this, changed);
    // textEdited fires for typing but not for setText(). That is why a tax worked out from the
    // percentage does not come back through taxEdited() and clear that percentage.
    connect(edTax, &QLineEdit::textEdited, this, [this] { taxEdited(); });
    connect(edComm, &QLineEdit::textEdited, this, [this] { edCommPercent->clear(); });
    connect(edBase, &QLineEdit::textEdited, this, [this] { baseEdited(); });
    // Percentages are applied when the edit is left or Return is pressed, not while a number such
    // as "12.5" is still half typed.
    connect(edTaxPercent, &QLineEdit::editingFinished, this, [this] { taxPercentLeft(); });
    connect(edCommPercent, &QLineEdit::editingFinished, this, [this] { commPercentLeft(); });
    connectRowControls(gAmount);
}

// ---------------------------------------------------------------------------
// Entry and rows

void TfmInventoryItemize::clearEntry()
{
    // Spans the whole fill, since setEditText() emits editTextChanged, which is wired to
    // entryEdited().
    const LoadingScope loading(*this);
    // 100 hundredths, so a new row starts with a quantity of 1.00.
    showHundredths(edQty, 100);
    cbDescription->setEditText(QString());
    cbAddsub->setCurrentIndex(0);
    for (QLineEdit *edit : {edBase, edTax, edTaxPercent, edComm, edCommPercent, edTotalFare})
        showHundredths(edit, 0);
}

void TfmInventoryItemize::writeFormToDataSet()
{
    DataSet &items = m_inv.cdsInvItem();
    const auto amount = [&](const ColumnName &column, const QLineEdit *edit) {
        items.fieldByName(column).setAsAmount(Currency::fromCents(hundredthsOf(edit)));
    };
    // Quantity and percentages are stored as integers in hundredths, so 2.50 is written as 250,
    // while base, tax and commission go in as Currency.
    items.fieldByName(ItemizeCols::QUANTITY).setValue(hundredthsOf(edQty));
    // Longer descriptions are cut to their first 40 characters.
    items.fieldByName(ItemizeCols::DESCRIPTION).setValue(cbDescription->currentText().left(40));
    items.fieldByName(ItemizeCols::PLUSMINUS).setValue(cbAddsub->currentIndex() == 0 ? QStringLiteral("T") : QStringLiteral("F"));
    amount(ItemizeCols::BASE, edBase);
    amount(ItemizeCols::TAX, edTax);
    items.fieldByName(ItemizeCols::TAXPERCENT).setValue(hundredthsOf(edTaxPercent));
    amount(ItemizeCols::COMMISSION, edComm);
    items.fieldByName(ItemizeCols::COMMPERCENT).setValue(hundredthsOf(edCommPercent));
}

void TfmInventoryItemize::readDataSetToForm()
{
    const LoadingScope loading(*this);
    DataSet &items = m_inv.cdsInvItem();
    showHundredths(edQty, numberOf(items, ItemizeCols::QUANTITY));
    cbDescription->setEditText(items.fieldByName(ItemizeCols::DESCRIPTION).asString());
    cbAddsub->setCurrentIndex(adds(items) ? 0 : 1);
    showHundredths(edBase, amountOf(items, ItemizeCols::BASE));
    showHundredths(edTax, amountOf(items, ItemizeCols::TAX));
    showHundredths(edTaxPercent, numberOf(items, ItemizeCols::TAXPERCENT));
    showHundredths(edComm, amountOf(items, ItemizeCols::COMMISSION));
    showHundredths(edCommPercent, numberOf(items, ItemizeCols::COMMPERCENT));
    // The fare has no column of its own and is worked out again from the base and tax just shown.
    showFare();
}

void TfmInventoryItemize::appendRow()
{
    m_inv.AppendItemize();
    // Numbers the new row after the highest one found by calcTotals(): with 1, 2 and 5 present it
    // gets 6. Raising the member itself keeps a second append distinct even before the totals are
    // recalculated.
    m_inv.cdsInvItem().fieldByName(ItemizeCols::SORTNO).setValue(++m_maxSortNo);
}

bool TfmInventoryItemize::moveRow(bool up)
{
    return up ? m_inv.MoveUpAmount() : m_inv.MoveDownAmount();
}

void TfmInventoryItemize::calcTotals()
{
    ItemizedSum base, tax, comm;
    // Starts again from 0, so with no rows left the next appended one gets SORTNO 1.
    m_maxSortNo = 0;
    DataSet rows;
    // The loop moves a cloned cursor, so first() and next() are not called on the data set the
    // entry works with.
    rows.cloneCursor(m_inv.cdsInvItem(), true);
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 quantity = numberOf(rows, ItemizeCols::QUANTITY);
        const bool plus = adds(rows);
        // Each sum gets the amount in cents, the quantity in hundredths and the sign; a null
        // quantity goes in as 0.
        base.add(amountOf(rows, ItemizeCols::BASE), quantity, plus);
        tax.add(amountOf(rows, ItemizeCols::TAX), quantity, plus);
        comm.add(amountOf(rows, ItemizeCols::COMMISSION), quantity, plus);
        m_maxSortNo = std::max(m_maxSortNo, int(numberOf(rows, ItemizeCols::SORTNO)));
    }
    m_totalBase = base.cents();
    m_totalTax = tax.cents();
    m_totalComm = comm.cents();
    showHundredths(edTotalBase, m_totalBase);
    showHundredths(edTotalTax, m_totalTax);
    showHundredths(edTotalComm, m_totalComm);
    // Commission has its own total and is not part of the fare.
    showHundredths(edTotTotalFare, m_totalBase + m_totalTax);
}

QStringList TfmInventoryItemize::gridTexts(const DataSet &rows) const
{
    return {FormatCents(numberOf(rows, ItemizeCols::QUANTITY)),
            adds(rows) ? QStringLiteral("+") : QStringLiteral("-"),
            rows.fieldByName(ItemizeCols::DESCRIPTION).asString(),
            FormatCents(amountOf(rows, ItemizeCols::BASE)),
            FormatCents(amountOf(rows, ItemizeCols::TAX)),
            FormatCents(amountOf(rows, ItemizeCols::COMMISSION))};
}

// ---------------------------------------------------------------------------
// Percentages and the fare

void TfmInventoryItemize::showFare()
{
    // Fare of the single entry, without quantity, sign or commission: base 100.00 and tax 8.25
    // give 10000 + 825 = 10825 cents. The totals line, in contrast, takes quantity and sign into
    // account.
    showHundredths(edTotalFare, hundredthsOf(edBase) + hundredthsOf(edTax));
}

void TfmInventoryItemize::taxEdited()
{
    // A typed tax overrides the percentage. With the percentage empty it reads as 0, so a later
    // change of the base leaves the typed tax alone.
    edTaxPercent->clear();
    showFare();
}

void TfmInventoryItemize::taxPercentLeft()
{
    // In hundredths of a percent: 8.25 reads as 825. An empty or zero percentage keeps the tax as
    // entered.
    const qint64 percent = hundredthsOf(edTaxPercent);
    if (percent > 0)
        showHundredths(edTax, PercentOfCents(hundredthsOf(edBase), percent));
    showFare();
}

void TfmInventoryItemize::commPercentLeft()
{
    // Works like the tax percentage, but needs no showFare() because commission does not enter the
    // fare.
    const qint64 percent = hundredthsOf(edCommPercent);
    if (percent > 0)
        showHundredths(edComm, PercentOfCents(hundredthsOf(edBase), percent));
}

void TfmInventoryItemize::baseEdited()
{
    // Runs on each keystroke in the base. While the base is empty or zero, as when it is erased to
    // be retyped, tax and commission keep their last values; they follow again once it is nonzero
    // and their percentage is above 0. A negative base is carried through as well.
    const qint64 base = hundredthsOf(edBase);
    if (base != 0 && hundredthsOf(edTaxPercent) > 0)
        showHundredths(edTax, PercentOfCents(base, hundredthsOf(edTaxPercent)));
    if (base != 0 && hundredthsOf(edCommPercent) > 0)
        showHundredths(edComm, PercentOfCents(base, hundredthsOf(edCommPercent)));
    showFare();
}

void TfmInventoryItemize::SetControlsEnabled(bool enabled)
{
    // The edits turn read-only instead of disabled, so their text can still be selected and
    // copied. edTotalFare is left out because it stays disabled throughout.
    for (QLineEdit *edit : {edQty, edBase, edTax, edTaxPercent, edComm, edCommPercent})
        edit->setReadOnly(!enabled);
    for (QWidget *w : std::initializer_list<QWidget *>{cbAddsub, cbDescription, bOk})
        w->setEnabled(enabled);
    InventoryRowEntryDialog::SetControlsEnabled(enabled);
}
