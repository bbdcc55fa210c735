/*
 * Runs a modal dialog that splits a column list into an available box and a shown box, with three
 * sort combos filled from the shown one. List and combo entries carry bare addresses of the list's
 * own column items, so those items must outlive their use here. The button handlers move entries
 * between or within the boxes and then rebuild the combos; nothing reaches the list until
 * StoreColList runs after OK. RememberShownState takes the snapshot that ComputeChangeFlags and
 * ForceManagerToRequery compare with the boxes, so it must run after loading and before the user
 * edits.
 */
#include "features/query/client/cataloguetablerules.h"
#include "features/query/ui/tfmcolumns.h"

#include "features/query/sql/tcollist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ColumnItemRole = Qt::UserRole;

// Packs the address as an integer, so a combo's findData can find an item by comparing plain
// numbers. The entry does not own the item: clearing a box deletes entries and leaves the columns
// alone.
QVariant columnItemData(TColItem *item)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(item));
}

TColItem *columnItemFromData(const QVariant &data)
{
    return data.isValid() ? reinterpret_cast<TColItem *>(data.value<quintptr>()) : nullptr;
}

QListWidgetItem *columnEntryFor(TColItem *item)
{
    auto *entry = new QListWidgetItem(item->DisplayText);
    entry->setData(ColumnItemRole, columnItemData(item));
    return entry;
}

/// A column its feature keeps from sorting the query may be shown but is never offered as a sort.
bool canSortByColumn(const TColItem *item)
{
    return CatalogueTableRules::IsSortable(item->TableName, item->FieldName);
}

// Rows come out in ascending order. The include and exclude handlers rely on this when they walk
// backwards, the up and down handlers when they look for the first or last movable row.
QList<int> selectedColumnRows(const QListWidget *box)
{
    QList<int> rows;
    for (int i = 0; i < box->count(); ++i) {
        if (box->item(i)->isSelected())
            rows << i;
    }
    return rows;
}

/// After a move: the box selects the entry at the position of its first formerly selected one.
void selectColumnAfterMove(QListWidget *box, int position)
{
    box->clearSelection();
    if (box->count() == 0)
        return;
    // Entries below a removed one slide up, so the old position now holds the next entry; the
    // clamp covers removals at the end. With rows 3 and 4 taken from five entries, position 3
    // becomes 2, the new last row.
    const int row = std::clamp(position, 0, box->count() - 1);
    box->setCurrentRow(row);
    box->item(row)->setSelected(true);
}

} // namespace

TfmColumns::TfmColumns(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmColumns"));
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    PageControl1 = new QTabWidget(this);

    auto *tabColumns = new QWidget;
    bFields = new QListWidget(tabColumns);
    bFields->setObjectName(QStringLiteral("bFields"));
    bFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // This box sorts itself by text whenever an entry is added. bColumns stays unsorted, because
    // its order is the column order that StoreColList writes.
    bFields->setSortingEnabled(true);
    bColumns = new QListWidget(tabColumns);
    bColumns->setObjectName(QStringLiteral("bColumns"));
    bColumns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const auto makeButton = [tabColumns](const QString &text, const char *name) {
        auto *button = new QToolButton(tabColumns);
        button->setText(text);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    IncludeBtn = makeButton(QStringLiteral(">"), "IncludeBtn");
    IncAllBtn = makeButton(QStringLiteral(">>"), "IncAllBtn");
    ExcludeBtn = makeButton(QStringLiteral("<"), "ExcludeBtn");
    ExAllBtn = makeButton(QStringLiteral("<<"), "ExAllBtn");
    ExcludeBtn->setEnabled(false);
    ExAllBtn->setEnabled(false);
    btnUp = makeButton(tr("Up"), "btnUp");
    btnUp->setArrowType(Qt::UpArrow);
    btnDown = makeButton(tr("Down"), "btnDown");
    btnDown->setArrowType(Qt::DownArrow);

    auto *moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    for (QToolButton *button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        moveButtons->addWidget(button);
    moveButtons->addStretch();
    auto *orderButtons = new QVBoxLayout;
    orderButtons->addStretch();
    orderButtons->addWidget(btnUp);
    orderButtons->addWidget(btnDown);
    orderButtons->addStretch();
    auto *available = new QVBoxLayout;
    available->addWidget(new QLabel(tr("Fields Available"), tabColumns));
    available->addWidget(bFields);
    auto *shown = new QVBoxLayout;
    shown->addWidget(new QLabel(tr("Fields in Columns"), tabColumns));
    shown->addWidget(bColumns);
    auto *columnsLayout = new QHBoxLayout(tabColumns);
    columnsLayout->addLayout(available);
    columnsLayout->addLayout(moveButtons);
    columnsLayout->addLayout(shown);
    columnsLayout->addLayout(orderButtons);

    auto *tabSortBy = new QWidget;
    auto *sortLayout = new QGridLayout(tabSortBy);
    const QString sortCaptions[] = {tr("1.  Sort By"), tr("2.  Sort By"), tr("3.  Sort By")};
    for (int k = 0; k < 3; ++k) {
        cbSortCol.at(size_t(k)) = new QComboBox(tabSortBy);
        cbSortCol.at(size_t(k))->setObjectName(QStringLiteral("cbSortCol%1").arg(k + 1));
        cbSortDirect.at(size_t(k)) = new QComboBox(tabSortBy);
        cbSortDirect.at(size_t(k))->setObjectName(QStringLiteral("cbSortDirect%1").arg(k + 1));
        // Index 0 means ascending and 1 descending; loading, storing and the change check all
        // depend on this order of the two texts.
        cbSortDirect.at(size_t(k))->addItems({tr("Ascending (A to Z)"), tr("Descending (Z to A)")});
        cbSortDirect.at(size_t(k))->setCurrentIndex(0);
        sortLayout->addWidget(new QLabel(sortCaptions[k], tabSortBy), k, 0);
        sortLayout->addWidget(cbSortCol.at(size_t(k)), k, 1);
        sortLayout->addWidget(new QLabel(tr("Sort Direction"), tabSortBy), k, 2);
        sortLayout->addWidget(cbSortDirect.at(size_t(k)), k, 3);
    }
    // The empty row under the three sort rows takes the spare height, which keeps them together at
    // the top.
    sortLayout->setRowStretch(3, 1);

    PageControl1->addTab(tabColumns, tr("Select Columns"));
    PageControl1->addTab(tabSortBy, tr("Sort By Columns"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(IncludeBtn, &QToolButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QToolButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QToolButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QToolButton::clicked, this, [this] { ExAllBtnClick(); });
    connect(btnUp, &QToolButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QToolButton::clicked, this, [this] { btnDownClick(); });
    connect(bFields, &QListWidget::itemDoubleClicked, this, [this] {
        if (IncludeBtn->isEnabled())
            IncludeBtnClick();
    });
}

TfmColumns::~TfmColumns() = default;

TColItem *TfmColumns::ItemOf(const QListWidgetItem *entry)
{
    return entry ? columnItemFromData(entry->data(ColumnItemRole)) : nullptr;
}

TColItem *TfmColumns::SortItemOf(const QComboBox *box)
{
    return box->currentIndex() > 0 ? columnItemFromData(box->currentData(ColumnItemRole)) : nullptr;
}

// Lists the addresses from top to bottom, so comparing two snapshots shows moves as well as
// additions and removals.
std::vector<TColItem *> TfmColumns::shownColumns() const
{
    std::vector<TColItem *> items;
    for (int i = 0; i < bColumns->count(); ++i)
        items.push_back(ItemOf(bColumns->item(i)));
    return items;
}

int TfmColumns::ShowColList(TColList &list)
{
    LoadColList(list);
    // Runs before the snapshot, so tidying a repeated sort that was already in the list does not
    // count as a change by the user.
    NormalizeSortChoices();
    RememberShownState();
    const int result = exec();
    // Runs whatever the result, so the flags describe the boxes as the user left them even after
    // Cancel. It also sees the sort choices before they are normalized again.
    ComputeChangeFlags();
    if (result == QDialog::Accepted) {
        NormalizeSortChoices();
        StoreColList(list);
    }
    return result;
}

// Columns that are neither selected nor in the visible-but-not-selected state go into no box, so
// StoreColList leaves their state and sort number alone.
void TfmColumns::LoadColList(TColList &list)
{
    bFields->clear();
    bColumns->clear();
    for (int i = 0; i < list.Count(); ++i) {
        TColItem *item = list.GetColItems(i);
        if (item->IsSelected())
            bColumns->addItem(columnEntryFor(item));
        else if (item->ColState == cisVisibleToUserAndNotSelected)
            bFields->addItem(columnEntryFor(item));
    }
    // The combos must be filled from bColumns before the loop below can look up the list's sort
    // columns in them.
    fillSortColumnCombos();
    for (int k = 0; k < 3; ++k) {
        QComboBox *box = cbSortCol.at(size_t(k));
        const int found = box->findData(columnItemData(list.GetSortByColItem(k)), ColumnItemRole);
        box->setCurrentIndex(list.GetSortByColItem(k) && found > 0 ? found : 0);
        cbSortDirect.at(size_t(k))->setCurrentIndex(list.GetSortColItemAsc(k) ? 0 : 1);
    }
    SetButtons();
}

void TfmColumns::fillSortColumnCombos()
{
    for (QComboBox *box : cbSortCol) {
        // Has to be read before clear() wipes the entry. The address is only compared afterwards,
        // never followed, so one left from an earlier load does no harm here.
        TColItem *current = SortItemOf(box);
        box->clear();
        box->addItem(tr("<none>"));
        for (int i = 0; i < bColumns->count(); ++i) {
            TColItem *item = ItemOf(bColumns->item(i));
            if (canSortByColumn(item))
                box->addItem(item->DisplayText, columnItemData(item));
        }
        box->setCurrentIndex(0);
        if (current) {
            const int found = box->findData(columnItemData(current), ColumnItemRole);
            if (found > 0)
                box->setCurrentIndex(found);
        }
    }
}

void TfmColumns::NormalizeSortChoices()
{
    // Comparing indexes across combos works because fillSortColumnCombos gives all three the same
    // entries in the same order.
    const auto index = [this](int k) { return cbSortCol.at(size_t(k))->currentIndex(); };
    const auto setIndex = [this](int k, int value) { cbSortCol.at(size_t(k))->setCurrentIndex(value); };
    const auto move = [this](int from, int to) {
        cbSortCol.at(size_t(to))->setCurrentIndex(cbSortCol.at(size_t(from))->currentIndex());
        cbSortDirect.at(size_t(to))->setCurrentIndex(cbSortDirect.at(size_t(from))->currentIndex());
        cbSortCol.at(size_t(from))->setCurrentIndex(0);
        cbSortDirect.at(size_t(from))->setCurrentIndex(0);
    };
    // Repeats go first, since dropping one can open a gap: A, A, B becomes A, none, B here, and
    // the move from row 3 to row 2 below makes it A, B, none.
    if (index(0) > 0) {
        if (index(1) == index(0))
            setIndex(1, 0);
        if (index(2) == index(0))
            setIndex(2, 0);
    }
    if (index(1) > 0 && index(2) == index(1))
        setIndex(2, 0);
    // Row 3 is handled before row 2 so that a lone third choice climbs all the way: none, none, B
    // becomes none, B, none and then B, none, none.
    if (index(2) > 0 && index(1) <= 0)
        move(2, 1);
    if (index(1) > 0 && index(0) <= 0)
        move(1, 0);
}

// Numbers the shown columns from 0 and lets the available ones continue after them: with three
// shown and two available, the shown get 0 to 2 and the others 3 and 4.
void TfmColumns::StoreColList(TColList &list)
{
    const int shown = bColumns->count();
    for (int i = 0; i < shown; ++i) {
        TColItem *item = ItemOf(bColumns->item(i));
        item->ColState = cisVisibleToUserAndSelected;
        item->SetSortNo(i);
    }
    for (int j = 0; j < bFields->count(); ++j) {
        TColItem *item = ItemOf(bFields->item(j));
        item->ColState = cisVisibleToUserAndNotSelected;
        item->SetSortNo(shown + j);
    }
    for (int k = 0; k < 4; ++k)
        list.SetSortByColItem(k, nullptr);
    for (int k = 0; k < 3; ++k) {
        if (TColItem *item = SortItemOf(cbSortCol.at(size_t(k)))) {
            list.SetSortByColItem(k, item);
            list.SetSortColItemAsc(k, cbSortDirect.at(size_t(k))->currentIndex() != 1);
        }
    }
}

// Clears the flags too, so the answers of an earlier showing do not carry over.
void TfmColumns::RememberShownState()
{
    m_addedColumns = m_removedColumns = m_resortedColumns = m_changedOrderByColumns = false;
    m_rightColumns = shownColumns();
    for (int k = 0; k < 3; ++k) {
        m_sortByCols.at(size_t(k)) = SortItemOf(cbSortCol.at(size_t(k)));
        m_sortAscs.at(size_t(k)) = cbSortDirect.at(size_t(k))->currentIndex() <= 0;
    }
}

void TfmColumns::ComputeChangeFlags()
{
    m_changedOrderByColumns = false;
    for (int k = 0; k < 3; ++k) {
        const bool ascending = cbSortDirect.at(size_t(k))->currentIndex() <= 0;
        TColItem *item = SortItemOf(cbSortCol.at(size_t(k)));
        TColItem *remembered = m_sortByCols.at(size_t(k));
        if (ascending != m_sortAscs.at(size_t(k)) || (!item && remembered) || (item && item != remembered))
            m_changedOrderByColumns = true;
    }
    const std::vector<TColItem *> now = shownColumns();
    const auto contains = [](const std::vector<TColItem *> &items, TColItem *item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    // True for any difference in the sequence, so adding or removing a column sets it as well as a
    // pure reorder. From A, B to B, A it is the only one of the three column flags set.
    m_resortedColumns = now != m_rightColumns;
    // The size test settles the plain case; the search finds swaps of equal size. From A, B, C to
    // A, C, D the missing B sets this flag and the new D sets the next one.
    m_removedColumns = now.size() < m_rightColumns.size()
        || std::any_of(m_rightColumns.begin(), m_rightColumns.end(),
                       [&](TColItem *item) { return !contains(now, item); });
    m_addedColumns = now.size() > m_rightColumns.size()
        || std::any_of(now.begin(), now.end(), [&](TColItem *item) { return !contains(m_rightColumns, item); });
}

// Compares the snapshot with the boxes as they stand now, accepted or not. It reads table names
// through the stored addresses, so the column items must still exist when it is called.
bool TfmColumns::ForceManagerToRequery() const
{
    const std::vector<TColItem *> now = shownColumns();
    for (const TColItem *shown : m_rightColumns) {
        const auto sameTable = [shown](const TColItem *item) {
            return item->TableName.compare(shown->TableName, Qt::CaseInsensitive) == 0;
        };
        // One remaining column of the same table, in any letter case, is enough to avoid the
        // requery on that table's account.
        if (CatalogueTableRules::RequeryWhenDropped(shown->TableName) && std::none_of(now.begin(), now.end(), sameTable))
            return true;
    }
    return false;
}

void TfmColumns::IncludeBtnClick()
{
    const QList<int> rows = selectedColumnRows(bFields);
    if (rows.isEmpty())
        return;
    // Works from the last row up, so taking an entry out does not shift the rows still to be
    // taken.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        QListWidgetItem *entry = bFields->takeItem(*it);
        entry->setSelected(false);
        QListWidgetItem *current = bColumns->currentItem();
        // Inserts below the selected current entry, or at the end when there is none. Each moved
        // entry then becomes the current one, so the next lands right below it: taking A and C
        // with X selected in X, Y gives X, C, A, Y.
        if (current && current->isSelected()) {
            bColumns->insertItem(bColumns->row(current) + 1, entry);
            current->setSelected(false);
        } else {
            bColumns->addItem(entry);
        }
        bColumns->setCurrentItem(entry);
        entry->setSelected(true);
    }
    selectColumnAfterMove(bFields, rows.first());
    fillSortColumnCombos();
    SetButtons();
}

void TfmColumns::ExcludeBtnClick()
{
    const QList<int> rows = selectedColumnRows(bColumns);
    if (rows.isEmpty())
        return;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        QListWidgetItem *entry = bColumns->takeItem(*it);
        entry->setSelected(false);
        // The sorted box picks the entry's place itself, so the order of removal does not matter
        // here.
        bFields->addItem(entry);
    }
    selectColumnAfterMove(bColumns, rows.first());
    fillSortColumnCombos();
    SetButtons();
}

// Appends in the sorted order of bFields, below the columns already shown, whose order stays as it
// was.
void TfmColumns::IncAllBtnClick()
{
    while (bFields->count() > 0)
        bColumns->addItem(bFields->takeItem(0));
    fillSortColumnCombos();
    SetButtons();
}

void TfmColumns::ExAllBtnClick()
{
    while (bColumns->count() > 0)
        bFields->addItem(bColumns->takeItem(0));
    fillSortColumnCombos();
    SetButtons();
}

// Moves one entry per click: the topmost selected one that is not already in row 0. With rows 0
// and 2 selected, the entry in row 2 goes to row 1.
void TfmColumns::btnUpClick()
{
    const QList<int> rows = selectedColumnRows(bColumns);
    const auto first = std::find_if(rows.begin(), rows.end(), [](int row) { return row >= 1; });
    if (first == rows.end())
        return;
    QListWidgetItem *entry = bColumns->takeItem(*first);
    bColumns->insertItem(*first - 1, entry);
    bColumns->setCurrentItem(entry);
    entry->setSelected(true);
    // The combos list columns in shown order, so they are rebuilt after a move too; the choices
    // survive because they are found again by address.
    fillSortColumnCombos();
}

void TfmColumns::btnDownClick()
{
    const QList<int> rows = selectedColumnRows(bColumns);
    const int last = bColumns->count() - 1;
    // Searches from the bottom for the lowest selected entry that still has one below it. With
    // four entries and rows 1 and 3 selected, row 1 moves to row 2.
    const auto found = std::find_if(rows.rbegin(), rows.rend(), [last](int row) { return row < last; });
    if (found == rows.rend())
        return;
    QListWidgetItem *entry = bColumns->takeItem(*found);
    // Taking the entry out has already pulled its neighbour up, so row + 1 lies just behind that
    // neighbour: A, B, C with A taken is B, C, and inserting at 1 gives B, A, C.
    bColumns->insertItem(*found + 1, entry);
    bColumns->setCurrentItem(entry);
    entry->setSelected(true);
    fillSortColumnCombos();
}

// Looks only at whether the boxes hold entries, not at the selection; the handlers return without
// effect when nothing selected can move.
void TfmColumns::SetButtons()
{
    const bool available = bFields->count() > 0;
    const bool shown = bColumns->count() > 0;
    IncludeBtn->setEnabled(available);
    IncAllBtn->setEnabled(available);
    ExcludeBtn->setEnabled(shown);
    ExAllBtn->setEnabled(shown);
    btnUp->setEnabled(shown);
    btnDown->setEnabled(shown);
}
