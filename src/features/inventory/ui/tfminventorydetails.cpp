// The detail area of the inventory window: the detail controls over the
// detail grid, the pricing grid and its conversion between unit and
// per-person pricing, the header counters and the re-allocation command.

#include "features/inventory/ui/inventorydetaileditor.h"

#include "features/inventory/ui/tfminventory.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/ui/tfminventoryalloc.h"

#include "data/dataset/field.h"
#include "data/itemizedamounts.h"
#include "data/numberformat.h"
#include "client/pendingentryprompt.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace InventoryCols = InventoryTables::InventoryCols;
namespace DetailCols = InventoryTables::InventoryDetailCols;
namespace ItemizeCols = InventoryTables::InventoryItemizeCols;

namespace {

/// The categories the detail's extra fields depend on.
enum DetailCategory : int { DetailAir = 1, DetailHotel = 2, DetailCar = 3, DetailCruise = 4, DetailTour = 5, DetailRail = 6 };

/// Base, tax and commission columns of one pricing row.
struct PriceColumns
{
    // Pointers to the column name constants, so that a whole pricing row can be handed to the
    // helpers below as one value.
    const ColumnName *base;
    const ColumnName *tax;
    const ColumnName *comm;
};
// The two alternatives for the first row of the pricing grid. A detail is written with one of them
// filled and the other at zero.
const PriceColumns UnitPrice{&DetailCols::UNITBASE, &DetailCols::UNITTAX, &DetailCols::UNITCOMM};
const PriceColumns PerPersonPrice{&DetailCols::PERPERSONBASE, &DetailCols::PERPERSONTAX, &DetailCols::PERPERSONCOMM};
// In the order of the pricing grid's rows 1 to 3, so grid row r belongs to Supplements[r - 1].
// Reordering one without the other would store amounts under the wrong supplement.
const PriceColumns Supplements[] = {
    {&DetailCols::SINGLESUPPBASE, &DetailCols::SINGLESUPPTAX, &DetailCols::SINGLESUPPCOMM},
    {&DetailCols::ADULTSUPPBASE, &DetailCols::ADULTSUPPTAX, &DetailCols::ADULTSUPPCOMM},
    {&DetailCols::CHILDSUPPBASE, &DetailCols::CHILDSUPPTAX, &DetailCols::CHILDSUPPCOMM}};

/// A money column's whole hundredths; 0 for null.
qint64 centsOf(const DataSet &rows, const QString &column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? 0 : field.asAmount().toCents();
}

void setCents(DataSet &rows, const QString &column, qint64 cents)
{
    rows.fieldByName(column).setAsAmount(Currency::fromCents(cents));
}

qint64 countOf(const DataSet &rows, const QString &column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

/// An amount edit's whole hundredths; 0 for an empty or unreadable text.
qint64 centsOf(const QLineEdit *edit)
{
    // Unreadable text counts as 0 rather than as an error, so a half-typed amount such as a lone
    // minus sign does not stop a total or a save.
    const std::optional<Currency> amount = ReadCurrency(edit->text().trimmed());
    return amount ? amount->toCents() : 0;
}

/// Amounts show two decimals and nothing for 0.
void showCents(QLineEdit *edit, qint64 cents)
{
    // A stored 0 and an empty edit stand for the same amount: 0 is shown as empty, and empty is
    // read back as 0.
    edit->setText(cents == 0 ? QString() : FormatCents(cents));
}

void zeroPrices(DataSet &rows, const PriceColumns &price)
{
    for (const ColumnName *column : {price.base, price.tax, price.comm})
        setCents(rows, *column, 0);
}

// Moves the amounts rather than duplicating them, as the source columns end at zero. The two
// column sets must differ, otherwise the final zeroing would wipe what was just written. The row
// has to be open for editing.
void copyPrices(DataSet &rows, const PriceColumns &from, const PriceColumns &to)
{
    setCents(rows, *to.base, centsOf(rows, *from.base));
    setCents(rows, *to.tax, centsOf(rows, *from.tax));
    setCents(rows, *to.comm, centsOf(rows, *from.comm));
    zeroPrices(rows, from);
}

/// The itemized amounts a detail shows, kept while the detail rows change under them.
struct ItemizedRow
{
    // Held as plain values, apart from the data set, so that they outlive a rollback of the
    // itemize rows in insertDetail. The sort number is left out because it is assigned anew there.
    QVariant quantity, description, plusMinus, base, tax, taxPercent, comm, commPercent;
};

const QString SoldColumn = QStringLiteral("SOLD");
const QString AvailableColumn = QStringLiteral("AVAILABLE");

const QString AbandonDetail = QStringLiteral("Detail record has been changed. Abandon changes?");

} // namespace

// Creates the controls and lays them out without connecting or filling them. Texts, visibility and
// amounts follow from applyDetailLayout and loadDetailToControls, so the captions set here are
// starting values.
void InventoryDetailEditor::buildDetailControls()
{
    // The window is the first parent of every control made here; adding one to a tab or layout
    // later may move it to a nearer parent. The object name is copied by Qt, so a temporary name
    // is fine.
    auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        widget->setParent(&m_window);
        return widget;
    };
    auto amount = [&](const char *name) {
        auto *edit = named(new QLineEdit, name);
        edit->setAlignment(Qt::AlignRight);
        // Takes an optional minus, up to twelve digits or commas and up to two decimals:
        // "-1,234.5" passes, while the third decimal of "1.234" cannot be typed. Empty text passes
        // too and counts as 0.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9,]{0,12}([.][0-9]{0,2})?")), edit));
        return edit;
    };

    pcDetail = named(new QTabWidget, "pcDetail");
    tsDetailGeneral = named(new QWidget, "tsDetailGeneral");
    pcDetail->addTab(tsDetailGeneral, TfmInventory::tr("General"));
    lbDetailNo = named(new QLabel, "lbDetailNo");
    edDetailQuantity = named(new QLineEdit, "edDetailQuantity");
    // The upper bound is the largest value of a 32-bit int, the type the validator works with.
    edDetailQuantity->setValidator(new QIntValidator(0, 2147483647, edDetailQuantity));
    edDetailDescription = named(new QLineEdit, "edDetailDescription");
    edDetailDescription->setMaxLength(80);
    lbDetailMisc = named(new QLabel, "lbDetailMisc");
    edDetailMisc = named(new QLineEdit, "edDetailMisc");
    edDetailMisc->setMaxLength(40);
    lbDetailCategory = named(new QLabel(TfmInventory::tr("Category")), "lbDetailCategory");
    edDetailCategory = named(new QLineEdit, "edDetailCategory");
    edDetailCategory->setMaxLength(40);
    lbDetailDeck = named(new QLabel(TfmInventory::tr("Deck")), "lbDetailDeck");
    edDetailDeck = named(new QLineEdit, "edDetailDeck");
    edDetailDeck->setMaxLength(20);
    edRateCode = named(new QLineEdit, "edRateCode");
    edRateCode->setMaxLength(128);
    // Letters and digits without spaces or punctuation; an empty code is accepted.
    edRateCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), edRateCode));
    lbDetailSold = named(new QLabel, "lbDetailSold");
    lbDetailAvailable = named(new QLabel, "lbDetailAvailable");

    auto *facts = new QGridLayout;
    facts->addWidget(lbDetailNo, 0, 0);
    facts->addWidget(new QLabel(TfmInventory::tr("Qty"), &m_window), 0, 1);
    facts->addWidget(edDetailQuantity, 0, 2);
    facts->addWidget(new QLabel(TfmInventory::tr("Sold"), &m_window), 0, 3);
    facts->addWidget(lbDetailSold, 0, 4);
    facts->addWidget(new QLabel(TfmInventory::tr("Available"), &m_window), 0, 5);
    facts->addWidget(lbDetailAvailable, 0, 6);
    facts->addWidget(new QLabel(TfmInventory::tr("Description"), &m_window), 1, 0);
    facts->addWidget(edDetailDescription, 1, 1, 1, 6);
    facts->addWidget(lbDetailMisc, 2, 0);
    facts->addWidget(edDetailMisc, 2, 1, 1, 2);
    // Shares its grid cells with the lbDetailMisc pair above. This works because applyDetailLayout
    // shows the category pair for a cruise alone, and a cruise has no misc caption.
    facts->addWidget(lbDetailCategory, 2, 0);
    facts->addWidget(edDetailCategory, 2, 1, 1, 2);
    facts->addWidget(lbDetailDeck, 2, 3);
    facts->addWidget(edDetailDeck, 2, 4, 1, 3);
    facts->addWidget(new QLabel(TfmInventory::tr("Rate Code"), &m_window), 3, 0);
    facts->addWidget(edRateCode, 3, 1, 1, 2);

    auto *pricing = new QGridLayout;
    const QStringList headers{TfmInventory::tr("Pricing"), TfmInventory::tr("Base"), TfmInventory::tr("Tax"), TfmInventory::tr("Total"), TfmInventory::tr("Commission")};
    for (int c = 0; c < headers.size(); ++c)
        pricing->addWidget(new QLabel(headers[c], &m_window), 0, c);
    const QString captions[4] = {TfmInventory::tr("Per Person Based on Double Occupancy"), TfmInventory::tr("Single Supplement"),
                                 TfmInventory::tr("3rd/4th/5th Adult Supplement"), TfmInventory::tr("Child Rate")};
    // Rows count from 0 in the arrays but from 1 in the object names and in the layout, whose row
    // 0 holds the headers: edBase[0] is named "edBase1" and sits in layout row 1.
    for (int r = 0; r < 4; ++r) {
        const QByteArray n = QByteArray::number(r + 1);
        lbPricing[r] = named(new QLabel(captions[r]), ("lbPricing" + n).constData());
        edBase[r] = amount(("edBase" + n).constData());
        edTax[r] = amount(("edTax" + n).constData());
        lbTotal[r] = named(new QLabel, ("lbTotal" + n).constData());
        lbTotal[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edComm[r] = amount(("edComm" + n).constData());
        pricing->addWidget(lbPricing[r], r + 1, 0);
        pricing->addWidget(edBase[r], r + 1, 1);
        pricing->addWidget(edTax[r], r + 1, 2);
        pricing->addWidget(lbTotal[r], r + 1, 3);
        pricing->addWidget(edComm[r], r + 1, 4);
    }
    btnItemize = named(new QPushButton(TfmInventory::tr("Itemize")), "btnItemize");
    // Placed beside the first pricing row, the one that takes the itemized totals.
    pricing->addWidget(btnItemize, 1, 5);

    auto *general = new QVBoxLayout(tsDetailGeneral);
    general->addLayout(facts);
    general->addLayout(pricing);

    auto *invoice = named(new QWidget, "tsDetailInvoiceRemarks");
    pcDetail->addTab(invoice, TfmInventory::tr("Itin/Invoice Remarks"));
    mmDetailInvoiceRemarks = named(new QPlainTextEdit, "mmDetailInvoiceRemarks");
    (new QVBoxLayout(invoice))->addWidget(mmDetailInvoiceRemarks);
    auto *agent = named(new QWidget, "tsDetailAgentRemarks");
    pcDetail->addTab(agent, TfmInventory::tr("Agent Remarks"));
    mmDetailAgentRemarks = named(new QPlainTextEdit, "mmDetailAgentRemarks");
    (new QVBoxLayout(agent))->addWidget(mmDetailAgentRemarks);

    tsSyncAllocation = named(new QWidget, "tsSyncAllocation");
    pcDetail->addTab(tsSyncAllocation, TfmInventory::tr("Sync Database Allocation"));
    grSyncAlloc = named(new QTableWidget(0, 4), "grSyncAlloc");
    grSyncAlloc->setHorizontalHeaderLabels({TfmInventory::tr("Database"), TfmInventory::tr("Allocated"), TfmInventory::tr("Available"), TfmInventory::tr("Active")});
    grSyncAlloc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnReallocate = named(new QPushButton(TfmInventory::tr("Re-allocate")), "btnReallocate");
    auto *alloc = new QVBoxLayout(tsSyncAllocation);
    alloc->addWidget(grSyncAlloc);
    alloc->addWidget(btnReallocate, 0, Qt::AlignLeft);
    // Starts hidden; the tab stays in the widget, so showing it later needs no rebuilding.
    pcDetail->setTabVisible(pcDetail->indexOf(tsSyncAllocation), false);
}

void InventoryDetailEditor::connectDetailControls()
{
    // Common reaction to typing in a detail control. It does nothing while a record is being
    // loaded, since filling the controls is not an edit by the user.
    const auto edited = [this] {
        if (!m_window.LoadingRecord())
            setDetailsChanged(true);
    };
    // textEdited fires for typing but not for setText, so showing a detail or itemized totals does
    // not mark it as changed through these connections.
    for (QLineEdit *edit : {edDetailQuantity, edDetailDescription, edDetailMisc, edDetailCategory, edDetailDeck, edRateCode})
        connect(edit, &QLineEdit::textEdited, this, edited);
    for (int r = 0; r < 4; ++r) {
        for (QLineEdit *edit : {edBase[r], edTax[r], edComm[r]})
            connect(edit, &QLineEdit::textEdited, this, edited);
        // The total follows when an edit is finished, not at every keystroke. Commission is not
        // connected because it is no part of the total.
        for (QLineEdit *edit : {edBase[r], edTax[r]})
            connect(edit, &QLineEdit::editingFinished, this, [this, r] { showRowTotal(r); });
    }
    // A plain text edit has no signal for typing alone: textChanged also fires when the program
    // sets the text. The focus test, together with the loading test in the shared handler, tells
    // the two apart.
    for (QPlainTextEdit *memo : {mmDetailInvoiceRemarks, mmDetailAgentRemarks})
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, edited] {
            if (memo->hasFocus())
                edited();
        });
    // DisableDetailMoves is a counter, raised around code that rebuilds the grid or moves its
    // selection. While it is above 0, selection changes are the program's own and must not switch
    // the detail.
    connect(m_window.grDetails, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!DisableDetailMoves)
            detailRowChanged(row);
    });
    // Clicking the row that is already current raises no currentCellChanged. A double click
    // therefore gives a way back to the shown detail: with pending edits it asks, and then reloads
    // the stored values.
    connect(m_window.grDetails, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (!DisableDetailMoves)
            detailRowChanged(row);
    });
    connect(m_window.btnDetailNew, &QPushButton::clicked, this, [this] { newDetail(); });
    connect(m_window.btnDetailInsert, &QPushButton::clicked, this, [this] { insertDetail(); });
    connect(m_window.btnDetailUpdate, &QPushButton::clicked, this, [this] { updateDetail(); });
    connect(m_window.btnDetailDelete, &QPushButton::clicked, this, [this] { deleteDetail(); });
    connect(btnReallocate, &QPushButton::clicked, this, [this] { reallocate(); });
    connect(btnItemize, &QPushButton::clicked, this, [this] { itemize(); });
}

// Fits captions and visible controls to the travel category without touching stored data or the
// texts in the edits. Amounts in hidden supplement rows are kept out of the record by
// writeDetailFromControls, which skips those rows for a category priced per unit.
void InventoryDetailEditor::applyDetailLayout(int category)
{
    QString misc;
    switch (category) {
    case DetailAir:
    case DetailRail:
        misc = TfmInventory::tr("Class of Service");
        break;
    case DetailHotel:
        misc = TfmInventory::tr("Room Type");
        break;
    case DetailCar:
        misc = TfmInventory::tr("Car Category");
        break;
    case DetailTour:
        misc = TfmInventory::tr("Tour Name");
        break;
    default:
        break;
    }
    lbDetailMisc->setText(misc);
    lbDetailMisc->setVisible(!misc.isEmpty());
    edDetailMisc->setVisible(!misc.isEmpty());
    for (QWidget *w : std::initializer_list<QWidget *>{lbDetailCategory, edDetailCategory, lbDetailDeck, edDetailDeck})
        w->setVisible(category == DetailCruise);
    const bool perUnit = IsUnitPricedCategory(category);
    // The first row serves both kinds of pricing under a different caption; the three supplement
    // rows exist for per-person pricing alone.
    lbPricing[0]->setText(perUnit ? TfmInventory::tr("Unit") : TfmInventory::tr("Per Person Based on Double Occupancy"));
    for (int r = 1; r < 4; ++r)
        for (QWidget *w : std::initializer_list<QWidget *>{lbPricing[r], edBase[r], edTax[r], lbTotal[r], edComm[r]})
            w->setVisible(!perUnit);
}

// ---------------------------------------------------------------------------
// Changed state and moves between details

void InventoryDetailEditor::setDetailsChanged(bool changed)
{
    // Refuses the changed state while loading or read-only, but lets false through at any time, so
    // that showCurrentDetail can reset the buttons.
    if (changed && (m_window.LoadingRecord() || m_window.ReadOnlyMode()))
        return;
    m_detailsChanged = changed;
    // Update needs a detail to write into, while Insert can create the first one. In an empty
    // record an edit therefore enables Insert and leaves Update off.
    m_window.btnDetailUpdate->setEnabled(changed && !m_window.m_inv->cdsInvDet().isEmpty());
    m_window.btnDetailInsert->setEnabled(changed);
    // Works one way: an edited detail makes the whole record changed, but resetting the detail
    // does not reset the record, which may hold other unsaved changes.
    if (changed)
        m_window.SetRecordChanged(true);
}

bool InventoryDetailEditor::detailEdited() const
{
    return m_detailsChanged && !m_window.ReadOnlyMode();
}

// True means the caller may go on, either because nothing is pending or because the user answered
// Yes. No and Cancel both keep the edits. Undoing itemize rows is left to the caller.
bool InventoryDetailEditor::askAbandonDetail()
{
    if (!detailEdited())
        return true;
    return MessagePresenter::instance().askYesNoCancel(&m_window, AbandonDetail) == QMessageBox::Yes;
}

// Puts the itemize rows back to where they stood before the pending edit began. -1 means there is
// no save point; it is set afterwards so that the same point is not restored a second time.
void InventoryDetailEditor::restoreItemizeSavePoint()
{
    if (m_itemizeSavePoint >= 0)
        m_window.m_inv->cdsInvItem().restoreSavePoint(m_itemizeSavePoint);
    m_itemizeSavePoint = -1;
}

// -1 when the detail rows are closed or empty. Callers test for it before they locate a detail
// again.
qint64 InventoryDetailEditor::currentDetailNo()
{
    DataSet &details = m_window.m_inv->cdsInvDet();
    return details.isActive() && !details.isEmpty() ? details.fieldByName(DetailCols::INVENTORYDETAILNO).asLargeInt() : -1;
}

void InventoryDetailEditor::selectGridDetail(qint64 detailNo)
{
    // setCurrentCell raises currentCellChanged, which would enter detailRowChanged and load a
    // detail in the middle of this selection. The counter holds that back. Column 0 must hold the
    // detail number in every row; if none matches, the selection stays as it is.
    ++DisableDetailMoves;
    for (int r = 0; r < m_window.grDetails->rowCount(); ++r) {
        if (m_window.grDetails->item(r, 0)->text().toLongLong() == detailNo) {
            m_window.grDetails->setCurrentCell(r, 0);
            break;
        }
    }
    --DisableDetailMoves;
}

void InventoryDetailEditor::detailRowChanged(int row)
{
    // Row -1 arrives when the grid loses its current cell, for instance while it is being emptied.
    if (row < 0 || row >= m_window.grDetails->rowCount())
        return;
    const qint64 chosen = m_window.grDetails->item(row, 0)->text().toLongLong();
    // Choosing the shown detail again is ignored unless it has edits; with edits it goes on to the
    // question, and Yes brings back its stored values.
    if (chosen == m_currentDetailNo && !m_detailsChanged)
        return;
    if (detailEdited()) {
        if (!askAbandonDetail()) {
            // The grid has already moved to the new row by now, so a refusal has to move the
            // selection back to the detail whose edits are still in the controls.
            selectGridDetail(m_currentDetailNo);
            return;
        }
        // Done before the move, because the save point concerns the itemize rows of the detail
        // being left.
        restoreItemizeSavePoint();
    }
    m_window.m_inv->cdsInvDet().locate(DetailCols::INVENTORYDETAILNO, {chosen});
    showCurrentDetail();
}

// Brings the controls, the grid selection and the buttons in line with the current row of the
// detail data set. Callers position the data set and refill the grid first; if the record was
// changed by their action, they say so afterwards, because this method puts the earlier record
// state back.
void InventoryDetailEditor::showCurrentDetail()
{
    // Remembered and put back at the end, so that merely looking at another detail neither marks
    // the record as changed nor hides earlier changes.
    const bool recordChanged = m_window.RecordChanged();
    {
        const TfmInventory::LoadingScope loading(m_window);
        if (m_window.m_inv->cdsInvDet().isEmpty())
            clearDetailControls();
        else
            loadDetailToControls();
    }
    // Read from the data set, not from the grid, so the selection follows the row that was really
    // loaded; -1 when there is none.
    m_currentDetailNo = currentDetailNo();
    selectGridDetail(m_currentDetailNo);
    setDetailsChanged(false);
    m_window.SetRecordChanged(recordChanged);
}

// Copies the current detail row into the controls. It expects a non-empty data set and runs inside
// a loading scope opened by showCurrentDetail.
void InventoryDetailEditor::loadDetailToControls()
{
    DataSet &detail = m_window.m_inv->cdsInvDet();
    const auto text = [&](const ColumnName &column) { return detail.fieldByName(column).asString(); };
    lbDetailNo->setText(TfmInventory::tr("No") + u' ' + text(DetailCols::INVENTORYDETAILNO));
    lbDetailNo->setVisible(true);
    edDetailQuantity->setText(QString::number(countOf(detail, DetailCols::QUANTITY)));
    lbDetailSold->setText(QString::number(countOf(detail, SoldColumn)));
    lbDetailAvailable->setText(QString::number(countOf(detail, AvailableColumn)));
    edDetailDescription->setText(text(DetailCols::DESCRIPTION));
    mmDetailInvoiceRemarks->setPlainText(text(DetailCols::INVOICEREMARKS));
    mmDetailAgentRemarks->setPlainText(text(DetailCols::AGENTREMARKS));
    edDetailMisc->setText(text(DetailCols::MISC));
    edDetailCategory->setText(text(DetailCols::CATEGORY));
    edDetailDeck->setText(text(DetailCols::DECK));
    edRateCode->setText(text(DetailCols::GROUPRATECODE));
    // A record with GROUPPULL set to "Y" locks the rate code even when the rest of the detail may
    // be edited.
    const bool groupPull = m_window.m_inv->inventoryRecord().fieldByName(InventoryCols::GROUPPULL).asString() == QLatin1String("Y");
    edRateCode->setEnabled(!m_window.ReadOnlyMode() && !groupPull);

    // The unit prices when they are set, otherwise the per-person ones, whatever the category.
    const bool unitSet =
        centsOf(detail, DetailCols::UNITBASE) + centsOf(detail, DetailCols::UNITTAX) + centsOf(detail, DetailCols::UNITCOMM) > 0;
    // The first row is chosen by the stored amounts. Unit base 120.00 and tax 10.00 without
    // commission add up to 13000 hundredths, so the unit columns are shown; if all three are 0,
    // the per-person columns are. Writing goes by the travel category instead, which is why a
    // category change converts the stored prices.
    const PriceColumns rows[4] = {unitSet ? UnitPrice : PerPersonPrice, Supplements[0], Supplements[1], Supplements[2]};
    for (int r = 0; r < 4; ++r) {
        showCents(edBase[r], centsOf(detail, *rows[r].base));
        showCents(edTax[r], centsOf(detail, *rows[r].tax));
        showCents(edComm[r], centsOf(detail, *rows[r].comm));
        showRowTotal(r);
    }
    // With itemize rows present, the first row holds their totals, so typing there is barred to
    // keep the amounts from drifting away from the rows. The supplements are not itemized and stay
    // open.
    const bool itemized = !m_window.m_inv->cdsInvItem().isEmpty();
    for (QLineEdit *edit : {edBase[0], edTax[0], edComm[0]})
        edit->setEnabled(!m_window.ReadOnlyMode() && !itemized);
    // Narrows the allocation rows to this detail before they are listed. The order of the columns
    // in the loop must match the grid's headers set in buildDetailControls.
    m_window.m_inv->FilterSyncAlloc(currentDetailNo());
    grSyncAlloc->setRowCount(0);
    DataSet &alloc = m_window.m_inv->cdsSyncAlloc();
    if (alloc.isActive()) {
        for (alloc.first(); !alloc.eof(); alloc.next()) {
            const int r = grSyncAlloc->rowCount();
            grSyncAlloc->insertRow(r);
            int c = 0;
            for (const char *column : {"DBTITLE", "ALLOCATED", "AVAILABLE", "ISACTIVE"})
                grSyncAlloc->setItem(r, c++, new QTableWidgetItem(alloc.fieldByName(QLatin1String(column)).asString()));
        }
    }
}

// Used for a record without details and for the blank form of newDetail. It changes the controls
// but no detail row.
void InventoryDetailEditor::clearDetailControls()
{
    lbDetailNo->clear();
    edDetailQuantity->setText(QStringLiteral("0"));
    lbDetailSold->clear();
    lbDetailAvailable->clear();
    for (QLineEdit *edit : {edDetailDescription, edDetailMisc, edDetailCategory, edDetailDeck, edRateCode})
        edit->clear();
    mmDetailInvoiceRemarks->clear();
    mmDetailAgentRemarks->clear();
    for (int r = 0; r < 4; ++r) {
        for (QLineEdit *edit : {edBase[r], edTax[r], edComm[r]})
            edit->clear();
        lbTotal[r]->clear();
    }
    // Re-enables what loadDetailToControls may have locked for an itemized detail, as a blank
    // detail has no itemized amounts yet.
    for (QLineEdit *edit : {edBase[0], edTax[0], edComm[0]})
        edit->setEnabled(!m_window.ReadOnlyMode());
    grSyncAlloc->setRowCount(0);
    m_itemizeSavePoint = -1;
}

void InventoryDetailEditor::showRowTotal(int row)
{
    // Both edits empty give an empty total, whereas a typed 0 gives a formatted one. With base
    // 1200.00 and tax 75.50 the sum is 120000 + 7550 = 127550 hundredths; working in whole
    // hundredths avoids rounding errors.
    const bool empty = edBase[row]->text().trimmed().isEmpty() && edTax[row]->text().trimmed().isEmpty();
    lbTotal[row]->setText(empty ? QString() : FormatCents(centsOf(edBase[row]) + centsOf(edTax[row])));
}

// Fills the current detail row from the controls. The caller must have appended the row or opened
// it with edit, and posts it afterwards. Remarks longer than 4000 characters are cut.
void InventoryDetailEditor::writeDetailFromControls()
{
    DataSet &detail = m_window.m_inv->cdsInvDet();
    const auto set = [&](const QString &column, const QVariant &value) { detail.fieldByName(column).setValue(value); };
    set(DetailCols::QUANTITY, edDetailQuantity->text().trimmed().toLongLong());
    set(DetailCols::DESCRIPTION, edDetailDescription->text());
    set(DetailCols::INVOICEREMARKS, mmDetailInvoiceRemarks->toPlainText().left(4000));
    set(DetailCols::AGENTREMARKS, mmDetailAgentRemarks->toPlainText().left(4000));
    set(DetailCols::MISC, edDetailMisc->text());
    set(DetailCols::CATEGORY, edDetailCategory->text());
    set(DetailCols::DECK, edDetailDeck->text());
    set(DetailCols::GROUPRATECODE, edRateCode->text());
    // Every price column is cleared first, so that amounts of the kind not written below cannot
    // survive from an earlier category and be picked up by loadDetailToControls.
    for (const PriceColumns &price : {UnitPrice, PerPersonPrice, Supplements[0], Supplements[1], Supplements[2]})
        zeroPrices(detail, price);
    set(SoldColumn, qint64(0));
    set(AvailableColumn, qint64(0));
    const auto write = [&](int row, const PriceColumns &price) {
        setCents(detail, *price.base, centsOf(edBase[row]));
        setCents(detail, *price.tax, centsOf(edTax[row]));
        setCents(detail, *price.comm, centsOf(edComm[row]));
    };
    // Leaves after the first row: the supplement edits are hidden for these categories but may
    // still contain text, which must not be stored.
    if (IsUnitPricedCategory(m_window.selectedCategory())) {
        write(0, UnitPrice);
        return;
    }
    write(0, PerPersonPrice);
    for (int r = 1; r < 4; ++r)
        write(r, Supplements[r - 1]);
}

// ---------------------------------------------------------------------------
// New, Insert, Update, Delete

void InventoryDetailEditor::newDetail()
{
    // Prepares a blank form and appends no row yet; the detail comes into being in insertDetail.
    if (!askAbandonDetail())
        return;
    {
        // The scope ends before the changed state is set below, because setDetailsChanged ignores
        // true while a record is loading.
        const TfmInventory::LoadingScope loading(m_window);
        clearDetailControls();
    }
    // The new detail's itemization starts empty; the save point gives the shown detail its rows back.
    DataSet &items = m_window.m_inv->cdsInvItem();
    // Must be taken before the deletions, or there would be nothing to go back to. It is restored
    // by insertDetail, or when the user moves to another detail and abandons this one.
    m_itemizeSavePoint = items.savePoint();
    if (items.isActive()) {
        items.first();
        while (!items.isEmpty())
            items.deleteRow();
    }
    // Set although nothing has been typed, so that Insert is available at once and leaving the
    // blank form asks first.
    setDetailsChanged(true);
    pcDetail->setCurrentWidget(tsDetailGeneral);
    edDetailQuantity->setFocus();
}

void InventoryDetailEditor::insertDetail()
{
    // Held up until the grid is refilled, since appending rows and rebuilding the grid would
    // otherwise set off moves between details.
    ++DisableDetailMoves;
    DataSet &details = m_window.m_inv->cdsInvDet();
    // The first detail of a record has no earlier detail whose itemize rows would need to be given
    // back, so it is simply appended and posted.
    if (m_window.m_isFirstDetail && details.isEmpty()) {
        m_window.m_inv->AppendDetail();
        writeDetailFromControls();
        details.post();
    } else {
        // The rows on show belong to the detail being created. They are copied out first, because
        // the rollback that returns the former detail's rows would discard them.
        QList<ItemizedRow> shown;
        DataSet &items = m_window.m_inv->cdsInvItem();
        for (items.first(); items.isActive() && !items.eof(); items.next()) {
            const auto v = [&](const ColumnName &column) { return items.fieldByName(column).value(); };
            shown.push_back({v(ItemizeCols::QUANTITY), v(ItemizeCols::DESCRIPTION), v(ItemizeCols::PLUSMINUS),
                             v(ItemizeCols::BASE), v(ItemizeCols::TAX), v(ItemizeCols::TAXPERCENT),
                             v(ItemizeCols::COMMISSION), v(ItemizeCols::COMMPERCENT)});
        }
        // Has to come after the copy and before AppendDetail, while the former detail is still
        // current. The new detail is then posted before its itemize rows are appended to it.
        restoreItemizeSavePoint();
        m_window.m_inv->AppendDetail();
        writeDetailFromControls();
        details.post();
        // Sort numbers start again at 1 in the order shown: three rows get 1, 2 and 3 whatever
        // numbers they had before.
        int sortNo = 0;
        for (const ItemizedRow &row : std::as_const(shown)) {
            m_window.m_inv->AppendItemize();
            const auto set = [&](const ColumnName &column, const QVariant &value) { items.fieldByName(column).setValue(value); };
            set(ItemizeCols::QUANTITY, row.quantity);
            set(ItemizeCols::DESCRIPTION, row.description);
            set(ItemizeCols::PLUSMINUS, row.plusMinus);
            set(ItemizeCols::BASE, row.base);
            set(ItemizeCols::TAX, row.tax);
            set(ItemizeCols::TAXPERCENT, row.taxPercent);
            set(ItemizeCols::COMMISSION, row.comm);
            set(ItemizeCols::COMMPERCENT, row.commPercent);
            set(ItemizeCols::SORTNO, ++sortNo);
            items.post();
        }
    }
    m_window.m_isFirstDetail = false;
    // The edit is now part of the record, so there is nothing left to roll back.
    m_itemizeSavePoint = -1;
    // Refilled before showCurrentDetail, which looks for the new detail's number among the grid's
    // rows.
    m_window.fillDetailGrid();
    --DisableDetailMoves;
    showCurrentDetail();
    m_window.btnDetailUpdate->setEnabled(false);
    // Has to follow showCurrentDetail, which puts the record's earlier changed state back; set
    // before it, the mark could be lost. The same order holds in updateDetail and deleteDetail.
    m_window.SetRecordChanged(true);
}

void InventoryDetailEditor::updateDetail()
{
    DataSet &details = m_window.m_inv->cdsInvDet();
    if (details.isEmpty())
        return;
    ++DisableDetailMoves;
    details.edit();
    writeDetailFromControls();
    details.post();
    m_window.m_isFirstDetail = false;
    // Dropped without restoring, which keeps the itemize rows as edited along with the detail.
    m_itemizeSavePoint = -1;
    m_window.fillDetailGrid();
    --DisableDetailMoves;
    // The quantity may have changed, so the header's counts are brought up to date as well.
    m_window.updateCounters();
    showCurrentDetail();
    m_window.SetRecordChanged(true);
}

void InventoryDetailEditor::deleteDetail()
{
    DataSet &details = m_window.m_inv->cdsInvDet();
    if (details.isEmpty())
        return;
    // Tests the stored count of the current row, not the label. A single sold unit is enough to
    // refuse; a null count reads as 0 and lets the deletion go on.
    if (countOf(details, SoldColumn) >= 1) {
        MessagePresenter::instance().showError(
            &m_window, TfmInventory::tr("Reservation records are currently linked to this Inventory Detail.  Delete or Cancel existing "
                     "reservations before deleting this Inventory Detail."));
        return;
    }
    ++DisableDetailMoves;
    // Forgotten, not restored: the detail it concerns is about to go.
    m_itemizeSavePoint = -1;
    details.deleteRow();
    m_window.fillDetailGrid();
    --DisableDetailMoves;
    showCurrentDetail();
    m_window.SetRecordChanged(true);
}

// For callers that are about to leave or save the record: true means they may go on, with the
// pending detail stored by the user's choice or none pending. Cancel gives false and leaves the
// edits in the controls.
bool InventoryDetailEditor::promptSaveDetail()
{
    if (!detailEdited())
        return true;
    // The last argument tells whether a detail exists that an update could write to; in an empty
    // record there is none.
    switch (AskPendingEntry(&m_window, TfmInventory::tr("Detail"), !m_window.m_inv->cdsInvDet().isEmpty())) {
    case TSavePromptResponse::sprUpdate:
        updateDetail();
        return true;
    case TSavePromptResponse::sprInsert:
        insertDetail();
        return true;
    case TSavePromptResponse::sprCancel:
        break;
    }
    return false;
}

void InventoryDetailEditor::itemize()
{
    ++DisableDetailMoves;
    // Receives the pending save point, so the window knows whether an earlier edit of these rows
    // can still be rolled back.
    TfmInventoryItemize window(*m_window.m_inv, m_window.m_context.itemizeDescriptions, m_itemizeSavePoint, &m_window);
    if (m_window.ReadOnlyMode())
        window.SetReadOnlyMode(true);
    if (window.exec() == QDialog::Accepted && window.DataChanged()) {
        setDetailsChanged(true);
        // Totals replace the first pricing row when there are rows to add up. If the user removed
        // all of them, the amounts on show stay and become editable below.
        if (window.HasRows()) {
            showCents(edBase[0], window.TotalBase());
            showCents(edTax[0], window.TotalTax());
            showCents(edComm[0], window.TotalComm());
            // Set by hand because filling the edits from code does not raise editingFinished,
            // which otherwise refreshes the total.
            lbTotal[0]->setText(FormatCents(window.TotalBase() + window.TotalTax()));
        }
        // The oldest save point is kept. If 3 is pending and a second visit starts at 7, 3 stays,
        // so abandoning the detail undoes both visits and not just the last.
        if (window.TookSavePoint() && m_itemizeSavePoint < 0)
            m_itemizeSavePoint = window.StartSavePoint();
    }
    // Looked up again after every visit, accepted or not, so that the lock on the first row
    // matches the rows that now exist.
    const bool itemized = !m_window.m_inv->cdsInvItem().isEmpty();
    for (QLineEdit *edit : {edBase[0], edTax[0], edComm[0]})
        edit->setEnabled(!m_window.ReadOnlyMode() && !itemized);
    --DisableDetailMoves;
}

// ---------------------------------------------------------------------------
// Unit and per-person pricing follow the travel category

void InventoryDetailEditor::travelCategoryChanged()
{
    // The combo box already shows the new category here, while m_lastCategoryIndex still names the
    // one the stored prices follow. Every refusal below goes back to that index.
    const int index = m_window.cbTravelCategory->currentIndex();
    if (detailEdited() && !askAbandonDetail()) {
        restorePreviousCategory();
        return;
    }
    // An index of -1 means no category was chosen before, so there is no former kind of pricing to
    // convert from.
    if (index != m_window.m_lastCategoryIndex && m_window.m_lastCategoryIndex >= 0) {
        // The former category is read from the combo box by its index, since selectedCategory
        // already answers the new one.
        const bool wasUnit = IsUnitPricedCategory(m_window.cbTravelCategory->itemData(m_window.m_lastCategoryIndex).toInt());
        const bool toUnit = IsUnitPricedCategory(m_window.selectedCategory());
        if (wasUnit != toUnit) {
            // Asked in this direction alone, as unit pricing has no place for supplements. Without
            // any supplement the three first-row amounts are carried over and no question is
            // needed.
            if (toUnit && anyDetailHasSupplements()
                && MessagePresenter::instance().askYesNoCancel(
                       &m_window, TfmInventory::tr("Some detail record field values will lost when changing Travel Category. Continue anyway?"))
                    != QMessageBox::Yes) {
                restorePreviousCategory();
                return;
            }
            convertDetailsPricing(toUnit);
        }
    }
    // Also recorded when both categories share a kind of pricing, so that a later refusal returns
    // to the latest accepted category.
    m_window.m_lastCategoryIndex = index;
}

void InventoryDetailEditor::restorePreviousCategory()
{
    // Marks the step back as loading, so it does not count as an edit by the user. The layout is
    // applied again because it may already have been set for the refused category.
    const TfmInventory::LoadingScope loading(m_window);
    m_window.cbTravelCategory->setCurrentIndex(m_window.m_lastCategoryIndex);
    m_window.applyTravelCategoryLayout();
}

bool InventoryDetailEditor::anyDetailHasSupplements()
{
    DataSet rows;
    // A second cursor walks the rows, so the detail on show stays the current one.
    rows.cloneCursor(m_window.m_inv->cdsInvDet(), true);
    for (rows.first(); !rows.eof(); rows.next())
        for (const PriceColumns &price : Supplements)
            for (const ColumnName *column : {price.base, price.tax, price.comm})
                if (centsOf(rows, *column) != 0)
                    return true;
    return false;
}

// Carries the stored prices of every detail over to the other kind, amount for amount without
// scaling. Going to unit pricing, a per-person base of 500.00, tax of 40.00 and commission of
// 50.00 become the unit amounts, the per-person columns turn to 0, and a single supplement of
// 150.00 is dropped.
void InventoryDetailEditor::convertDetailsPricing(bool toUnit)
{
    DataSet &details = m_window.m_inv->cdsInvDet();
    // The loop moves the data set to its end, so the number is kept to find the shown detail again
    // afterwards.
    const qint64 current = currentDetailNo();
    ++DisableDetailMoves;
    for (details.first(); !details.eof(); details.next()) {
        details.edit();
        copyPrices(details, toUnit ? PerPersonPrice : UnitPrice, toUnit ? UnitPrice : PerPersonPrice);
        // Cleared in both directions, so a detail coming from unit pricing starts without
        // supplements.
        for (const PriceColumns &price : Supplements)
            zeroPrices(details, price);
        details.post();
    }
    if (current >= 0)
        details.locate(DetailCols::INVENTORYDETAILNO, {current});
    --DisableDetailMoves;
    showCurrentDetail();
}

// ---------------------------------------------------------------------------
// Re-allocation between synchronised databases

void InventoryDetailEditor::reallocate()
{
    MessagePresenter &messages = MessagePresenter::instance();
    // Unsaved changes have to be applied first, because the record is read again at the end and
    // they would be lost.
    if (m_window.RecordChanged()) {
        messages.showInformation(&m_window, TfmInventory::tr("Apply changes to Inventory before re-allocating."));
        return;
    }
    ReallocationChoices choices;
    // Fills the four lists that the dialog offers; false ends the command before any dialog opens.
    if (!m_window.m_inv->GetReallocationDBs(choices.active, choices.activeNumbers, choices.inactive, choices.inactiveNumbers)) {
        messages.showInformation(&m_window, TfmInventory::tr("Cannot re-allocate. Inventory is not assigned to your database."));
        return;
    }
    TfmInventoryAlloc dialog(std::move(choices), m_window.m_context.syncGuidNo, m_window.m_context.syncDatabases, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed transfer is reported and not passed on, so the reload below runs after success and
    // failure alike and the window shows what is stored.
    try {
        m_window.m_inv->ReallocateInventory(currentDetailNo(), dialog.FromDatabase(), dialog.ToDatabase(), dialog.Quantity());
        messages.showInformation(&m_window, TfmInventory::tr("Inventory re-allocated."));
    } catch (const std::exception &error) {
        messages.showError(&m_window, messageOf(error));
    }
    reloadKeepDetail();
}

void InventoryDetailEditor::reloadKeepDetail()
{
    // Read before loading, which replaces the detail rows and with them the current position.
    const qint64 detailNo = currentDetailNo();
    ++DisableDetailMoves;
    m_window.m_inv->LoadInventory(m_window.m_inventoryNo, false);
    if (detailNo >= 0)
        m_window.m_inv->cdsInvDet().locate(DetailCols::INVENTORYDETAILNO, {detailNo});
    // Grid first, then the counters and the controls: showCurrentDetail selects its row in the
    // refilled grid, and the counters and labels take the newly read numbers.
    m_window.fillDetailGrid();
    --DisableDetailMoves;
    m_window.updateCounters();
    showCurrentDetail();
}
