/*
 * Keeps an ordered catalogue of columns and carries it between a query and a grid. m_items owns
 * the columns, while m_order holds plain pointers to them in list order; a column's sort number is
 * its index there. Each column's state, together with its always-include flag or a companion
 * table, decides whether it is part of the SQL. The link methods store grid column ids in the
 * items, the apply methods arrange the grid from the list, and the extract methods read widths and
 * order back. Linking has to come before applying, as the ids decide which grid columns are shown.
 */
#include "features/query/sql/tcollist.h"

#include "features/query/sql/companioncolumns.h"

#include <algorithm>

namespace {

// Included is the base condition: visible or selected without it still gives cisNotUsed, and
// selected without visible gives a column that is fetched but hidden.
TColItemState stateOf(bool included, bool visible, bool selected)
{
    if (visible && included && selected)
        return cisVisibleToUserAndSelected;
    if (visible && included)
        return cisVisibleToUserAndNotSelected;
    if (included)
        return cisIncludedInSQL_NotVisibleToUser;
    return cisNotUsed;
}

} // namespace

// ---------------------------------------------------------------------------
// TColItem

bool TColItem::IsIncludedInSql() const
{
    // A standard column that is merely offered, cisVisibleToUserAndNotSelected, stays out of the
    // SQL unless the always-include flag is set. A faked field stays out even then.
    if (ColItemType == citStandard)
        return (ColState == cisIncludedInSQL_NotVisibleToUser || ColState == cisVisibleToUserAndSelected
                || m_alwaysInclude)
            && !IsFakedField;
    const std::optional<CompanionColumns::Rule> companion = CompanionColumns::RuleOf(ColItemType);
    if (!m_list || !companion)
        return false;
    // A row field is needed as soon as one column of the companion table is selected. Any other
    // field follows its twin, the column of the same name in that table.
    if (companion->rowFields.contains(FieldName))
        return m_list->IsSelectedTable(companion->table) >= 0;
    const TColItem *twin = m_list->ColByTableFieldName(companion->table, FieldName);
    return twin && twin->IsSelected();
}

void TColItem::SetAlwaysInclude(bool include)
{
    // A request to switch the flag off is overruled while another column of the same table is in
    // the SQL. The check runs before the assignment below, so the item's old flag still counts
    // towards its own inclusion.
    if (IncludeIfSiblingsIncluded && m_list)
        include = include || m_list->ColItemHasSiblingFieldIncludedInSql(this);
    m_alwaysInclude = include;
}

int TColItem::SortNo() const
{
    return m_list ? m_list->IndexOf(this) : -1;
}

void TColItem::SetSortNo(int position)
{
    if (m_list)
        m_list->MoveTo(this, position);
}

// ---------------------------------------------------------------------------
// TColList

TColList::TColList() = default;
TColList::~TColList() = default;

void TColList::InitCols()
{
    Clear();
}

// The base list leaves both names as they are.
void TColList::MapLegacyColumn(QString &, QString &) const
{
}

// The base list has no storage: this and the next three methods touch nothing and report success.
bool TColList::LoadFromDataset(qint64, DataSet &)
{
    return true;
}

bool TColList::SaveToDataset(DataSet &)
{
    return true;
}

bool TColList::LoadFromRegPath(const QString &)
{
    return true;
}

bool TColList::SaveToRegPath(const QString &)
{
    return true;
}

TColItem *TColList::Add(const QString &tableName, const QString &fieldName, const QString &fieldAlias,
                        const QString &displayText, int displayWidth, bool caseSensitive, QMetaType::Type fieldType,
                        TColItemType colType, bool included, bool visible, bool selected, TColAlignment alignment,
                        int fieldSize)
{
    auto item = std::make_unique<TColItem>();
    item->m_list = this;
    item->TableName = tableName;
    item->FieldName = fieldName;
    item->FieldAlias = fieldAlias;
    item->DisplayText = displayText;
    item->DisplayWidth = displayWidth;
    item->CaseSensitive = caseSensitive;
    item->FieldType = fieldType;
    item->ColItemType = colType;
    item->Alignment = alignment;
    item->SetFieldSize(fieldSize);
    item->ColState = stateOf(included, visible, selected);
    // The plain pointer is taken before ownership moves into m_items. Moving the unique_ptr does
    // not move the item, so the returned pointer holds until Clear.
    m_order.push_back(item.get());
    m_items.push_back(std::move(item));
    return m_order.back();
}

void TColList::Clear()
{
    // The order and the sort slots let go of their pointers before m_items destroys the items they
    // point to.
    m_order.clear();
    ResetSortCols();
    m_items.clear();
}

void TColList::ResetCols()
{
    Clear();
    InitCols();
}

void TColList::ResetSortCols()
{
    // A null slot means that no sort column is chosen there.
    m_sortBy.fill(nullptr);
    m_sortAsc.fill(true);
}

void TColList::CopyFrom(const TColList &other)
{
    // The list is emptied before the source is read, so the source must be a different list.
    Clear();
    for (const TColItem *source : other.m_order) {
        TColItem *item = Add(source->TableName, source->FieldName, source->FieldAlias, source->DisplayText,
                             source->DisplayWidth, source->CaseSensitive, source->FieldType, source->ColItemType,
                             source->IsIncludedInSql(), source->IsVisibleToUser(), source->IsSelected(),
                             source->Alignment, source->FieldSize());
        item->DataType = source->DataType;
        item->Unit = source->Unit;
        item->GroupCaption = source->GroupCaption;
        // The three flags given to Add cannot carry every state. An offered but unselected
        // standard column reports itself as not included, which Add turns into cisNotUsed; this
        // line restores the real state.
        item->ColState = source->ColState;
        // Written directly, because SetAlwaysInclude would look for siblings in a list that is
        // only partly filled.
        item->m_alwaysInclude = source->m_alwaysInclude;
        item->ID = source->ID;
        item->IncludeIfSiblingsIncluded = source->IncludeIfSiblingsIncluded;
        item->SetSortNo(source->SortNo());
    }
    for (size_t i = 0; i < m_sortBy.size(); ++i) {
        const TColItem *sort = other.m_sortBy.at(i);
        // The source's pointers belong to its own items, so each sort column is looked up again by
        // alias in the new list.
        m_sortBy.at(i) = sort ? ColByFieldAlias(sort->FieldAlias) : nullptr;
        m_sortAsc.at(i) = sort ? other.m_sortAsc.at(i) : false;
    }
}

TColItem *TColList::UpdateItem(QString tableName, QString fieldName, int displayWidth, int sortNo, bool included,
                               bool visible, bool selected)
{
    MapLegacyColumn(tableName, fieldName);
    TColItem *last = nullptr;
    // SetSortNo rearranges m_order inside the loop, so the loop walks a copy.
    const std::vector<TColItem *> order = m_order;
    for (TColItem *item : order) {
        // An empty field name updates every column of the table; otherwise the first match ends
        // the loop.
        if (item->TableName != tableName || (!fieldName.isEmpty() && item->FieldName != fieldName))
            continue;
        item->DisplayWidth = displayWidth;
        TColItemState state = stateOf(included, visible, selected);
        // A link column is fetched for the program, never offered for picking.
        if (state == cisVisibleToUserAndNotSelected && item->FieldName.contains(u"_LINKNO"))
            state = cisIncludedInSQL_NotVisibleToUser;
        item->ColState = state;
        item->SetSortNo(sortNo);
        last = item;
        if (!fieldName.isEmpty())
            break;
    }
    // Null when nothing matched.
    return last;
}

int TColList::IndexOf(const TColItem *item) const
{
    const auto it = std::find(m_order.begin(), m_order.end(), item);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

void TColList::MoveTo(TColItem *item, int position)
{
    const int at = IndexOf(item);
    if (at < 0)
        return;
    // The position counts in the list without the item: moving A to 2 in A, B, C, D gives B, C, A,
    // D. A negative position, or one past the end, puts the item last.
    m_order.erase(m_order.begin() + at);
    if (position < 0 || position >= Count())
        m_order.push_back(item);
    else
        m_order.insert(m_order.begin() + position, item);
}

TColItem *TColList::GetSortByColItem(int index)
{
    // Taken by reference, so a replacement is remembered in the slot. A sort column that has left
    // the SQL or the user's view gives way to the first column of the list, and an index outside
    // the slots throws std::out_of_range.
    TColItem *&sort = m_sortBy.at(static_cast<size_t>(index));
    if (sort && !(sort->IsIncludedInSql() && sort->IsVisibleToUser()))
        sort = m_order.empty() ? nullptr : m_order.front();
    return sort;
}

int TColList::SelectedCount() const
{
    return static_cast<int>(std::count_if(m_order.begin(), m_order.end(), [](TColItem *i) { return i->IsSelected(); }));
}

// Gives the first match in list order, so a result is good only until the order changes. Callers
// must test for >= 0, since 0 is a valid hit and -1 means none.
int TColList::findIf(const std::function<bool(const TColItem &)> &match) const
{
    for (int i = 0; i < Count(); ++i) {
        if (match(*m_order.at(static_cast<size_t>(i))))
            return i;
    }
    return -1;
}

int TColList::GetIndexOfID(int id) const
{
    return findIf([&](const TColItem &i) { return i.ID == id; });
}

TColItem *TColList::ColByFieldAlias(const QString &alias) const
{
    const int at = findIf([&](const TColItem &i) { return i.FieldAlias == alias; });
    return at < 0 ? nullptr : GetColItems(at);
}

TColItem *TColList::ColByTableFieldName(const QString &table, const QString &field) const
{
    const int at = ContainsField(table, field);
    return at < 0 ? nullptr : GetColItems(at);
}

int TColList::ContainsTable(const QString &table) const
{
    return findIf([&](const TColItem &i) { return i.TableName == table; });
}

// The lookups differ in what they ask of a match: Contains wants the column to exist, Includes
// wants it in the SQL, and the Selected and Visible ones look at the user's choice.
int TColList::IncludesTable(const QString &table) const
{
    return findIf([&](const TColItem &i) { return i.TableName == table && i.IsIncludedInSql(); });
}

int TColList::IncludesTableStartingWith(const QString &table) const
{
    return findIf([&](const TColItem &i) { return i.TableName.startsWith(table) && i.IsIncludedInSql(); });
}

int TColList::IsSelectedTable(const QString &table) const
{
    return findIf([&](const TColItem &i) { return i.TableName == table && i.IsSelected(); });
}

int TColList::IsVisibleTable(const QString &table) const
{
    return findIf([&](const TColItem &i) { return i.TableName == table && i.IsVisibleToUser(); });
}

int TColList::ContainsField(const QString &table, const QString &field) const
{
    return findIf([&](const TColItem &i) { return i.TableName == table && i.FieldName == field; });
}

int TColList::IncludesField(const QString &table, const QString &field) const
{
    return findIf(
        [&](const TColItem &i) { return i.TableName == table && i.FieldName == field && i.IsIncludedInSql(); });
}

int TColList::IsSelectedField(const QString &table, const QString &field) const
{
    return findIf([&](const TColItem &i) { return i.TableName == table && i.FieldName == field && i.IsSelected(); });
}

int TColList::IsVisibleField(const QString &table, const QString &field) const
{
    return findIf(
        [&](const TColItem &i) { return i.TableName == table && i.FieldName == field && i.IsVisibleToUser(); });
}

int TColList::ContainsBLOBField() const
{
    // Either type mark is enough, but a BLOB column outside the SQL does not count.
    return findIf([](const TColItem &i) {
        return (i.FieldType == QMetaType::QByteArray || isBlobType(i.DataType)) && i.IsIncludedInSql();
    });
}

bool TColList::ColItemHasSiblingFieldIncludedInSql(TColItem *item)
{
    // An item that is itself outside the SQL has no siblings in this sense.
    if (!item || IndexOf(item) < 0 || !item->IsIncludedInSql())
        return false;
    bool found = false;
    for (TColItem *other : m_order) {
        if (other == item || other->TableName != item->TableName || !other->IsIncludedInSql())
            continue;
        // The question has a side effect: siblings that carry IncludeIfSiblingsIncluded are pinned
        // into the SQL here. That is why the loop goes through all columns instead of stopping at
        // the first hit.
        if (other->IncludeIfSiblingsIncluded && !other->m_alwaysInclude)
            other->m_alwaysInclude = true;
        found = true;
    }
    return found;
}

QString TColList::GetColumnTitle(const TColItem &item) const
{
    // Without a group caption, "Client.Name" takes "Client" as its group, and a text with no dot
    // takes the table name.
    const qsizetype dot = item.DisplayText.indexOf(u'.');
    QString group = item.GroupCaption;
    if (group.isEmpty())
        group = dot >= 0 ? item.DisplayText.left(dot) : item.TableName;
    return GetCaptionText(item.DisplayText) + QStringLiteral("  (") + group + u')';
}

void TColList::LinkToGridCols(IColumnGrid &grid, int iStart)
{
    if (!grid.HasOpenDataset())
        return;
    // Pairs by position, so the grid must still show its columns in the order of the included
    // items. The column index moves on only for those: with A, B and C and B left out, A gets
    // column 0 and C gets column 1.
    int column = iStart;
    for (int i = iStart; i < Count(); ++i) {
        TColItem *item = GetColItems(i);
        if (!item->IsIncludedInSql()) {
            // Clears an id from an earlier link, so that it cannot match a column of the present
            // grid.
            item->ID = -1;
            continue;
        }
        if (column >= grid.ColumnCount())
            break;
        item->ID = grid.ColumnID(column);
        grid.SetColumnTitle(column, GetColumnTitle(*item));
        ++column;
    }
}

void TColList::LinkToGridColsByName(IColumnGrid &grid, int iStart)
{
    if (!grid.HasOpenDataset())
        return;
    // Old ids go first; an included item whose alias the grid lacks then stays at -1.
    for (TColItem *item : m_order) {
        if (item->IsIncludedInSql())
            item->ID = -1;
    }
    for (int column = iStart; column < grid.ColumnCount(); ++column) {
        QString name = grid.ColumnFieldName(column);
        // Drops what stands before the first dot: "T.NAME" becomes "NAME". A name without a dot is
        // kept whole, since indexOf gives -1 and the cut starts at 0.
        name = name.mid(name.indexOf(u'.') + 1);
        if (TColItem *item = ColByFieldAlias(name)) {
            item->ID = grid.ColumnID(column);
            grid.SetColumnTitle(column, GetColumnTitle(*item));
        }
    }
}

void TColList::applyItem(IColumnGrid &grid, TColItem &item, int column, int &position, int charWidth)
{
    grid.SetColumnVisible(column, item.IsSelected());
    const QString title = GetColumnTitle(item);
    // At a character width of 8 the limit is 160, so a column 90 wide with a title of 200 becomes
    // 160. The result is stored in the item and counts as its chosen width from then on.
    if (item.DisplayWidth <= 0) {
        // A column of no chosen width shows its title whole, up to twenty characters wide.
        const int width = std::min(20 * charWidth, std::max(grid.ColumnWidth(column), grid.TitleWidth(title)));
        item.DisplayWidth = width;
        if (width != grid.ColumnWidth(column))
            grid.SetColumnWidth(column, width);
    } else {
        grid.SetColumnWidth(column, item.DisplayWidth);
    }
    grid.SetColumnTitle(column, title);
    grid.SetColumnAlignment(column, item.Alignment);
    // The move comes last because it changes which column the index stands for; callers leave
    // their column loop right after this method for the same reason.
    grid.MoveColumn(column, position);
    ++position;
}

void TColList::ApplyToGridCols(IColumnGrid &grid, int iStart)
{
    if (m_order.empty() || !grid.HasOpenDataset())
        return;
    const int charWidth = grid.CharWidth();
    const int selected = SelectedCount();
    if (selected > 0) {
        int position = iStart;
        // Walking the items in list order is what gives the grid that order: each one found goes
        // to the next position.
        for (int i = iStart; i < Count() && position < selected; ++i) {
            TColItem *item = GetColItems(i);
            for (int column = iStart; column < grid.ColumnCount(); ++column) {
                if (grid.ColumnID(column) == item->ID) {
                    applyItem(grid, *item, column, position, charWidth);
                    break;
                }
            }
        }
    }
    // The first pass may end before it has seen every column, or not run at all when nothing is
    // selected. This one settles visibility for all columns from iStart on and hides those without
    // a selected item.
    for (int column = iStart; column < grid.ColumnCount(); ++column) {
        const int id = grid.ColumnID(column);
        const int at = findIf([&](const TColItem &i) { return i.ID == id && IndexOf(&i) >= iStart; });
        grid.SetColumnVisible(column, at >= 0 && GetColItems(at)->IsSelected());
    }
}

void TColList::ApplyToGridColsByName(IColumnGrid &grid, int iStart)
{
    if (m_order.empty() || !grid.HasOpenDataset())
        return;
    Resort();
    const int charWidth = grid.CharWidth();
    int position = iStart;
    for (int i = 0; i < Count() && position < grid.ColumnCount(); ++i) {
        TColItem *item = GetColItems(i);
        for (int column = iStart; column < grid.ColumnCount(); ++column) {
            QString name = grid.ColumnFieldName(column);
            if (name.mid(name.indexOf(u'.') + 1) == item->FieldAlias) {
                applyItem(grid, *item, column, position, charWidth);
                break;
            }
        }
    }
    for (int column = iStart; column < grid.ColumnCount(); ++column) {
        QString name = grid.ColumnFieldName(column);
        const TColItem *item = ColByFieldAlias(name.mid(name.indexOf(u'.') + 1));
        // The alias alone is not enough here: the id must agree as well, so a grid not linked
        // beforehand ends up with these columns hidden.
        grid.SetColumnVisible(column, item && item->ID == grid.ColumnID(column) && item->IsSelected());
    }
}

void TColList::extract(IColumnGrid &grid, int iStart, bool byName)
{
    if (!grid.HasOpenDataset())
        return;
    // Gathers the visible columns at the front. Going from right to left, a move to the end shifts
    // only columns already looked at.
    for (int column = grid.ColumnCount() - 1; column >= iStart; --column) {
        if (!grid.ColumnVisible(column))
            grid.MoveColumn(column, grid.ColumnCount() - 1);
    }
    int counter = iStart;
    for (int column = iStart; column < grid.ColumnCount(); ++column) {
        TColItem *item = nullptr;
        // Positions below the counter are already settled, so the search begins there. With the
        // list X, Y, Z and a grid showing Z, X and a hidden Y, Z moves to 0 and X to 1, which
        // leaves Y last.
        for (int i = std::min(counter, Count()); i < Count() && !item; ++i) {
            TColItem *candidate = GetColItems(i);
            QString name = grid.ColumnFieldName(column);
            const bool match = byName ? candidate->FieldAlias == name.mid(name.indexOf(u'.') + 1)
                                      : candidate->ID == grid.ColumnID(column);
            if (match)
                item = candidate;
        }
        if (!item)
            continue;
        item->DisplayWidth = grid.ColumnWidth(column);
        // A hidden column hands back its width only; it takes no number and falls behind the
        // visible ones.
        if (grid.ColumnVisible(column)) {
            item->SetSortNo(counter);
            ++counter;
        }
    }
}

// Matches by id, so the items must still hold the ids of this grid from an earlier link.
void TColList::ExtractFromGridCols(IColumnGrid &grid, int iStart)
{
    extract(grid, iStart, false);
}

void TColList::ExtractFromGridColsByName(IColumnGrid &grid, int iStart)
{
    extract(grid, iStart, true);
}
