#pragma once

#include "data/dataset/fieldtype.h"

#include <QMetaType>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

enum TColItemState {
    cisNotUsed,
    cisIncludedInSQL_NotVisibleToUser,
    cisVisibleToUserAndNotSelected,
    cisVisibleToUserAndSelected,
};

/// The hidden kinds are fetched as the tables their feature registers say (CompanionColumns).
enum TColItemType { citStandard, citHiddenPrimTravPhone, citHiddenPrimTravFAX, citHiddenPrimTravEmail, citHiddenPrimTravWeb };

enum class TColAlignment { Left, Right, Center };

class DataSet;
class TColList;

/// One column the query may fetch, with its grid look and state.
class TColItem
{
public:
    TColItemState ColState = cisNotUsed;
    TColItemType ColItemType = citStandard;
    bool IncludeIfSiblingsIncluded = false;
    bool IsFakedField = false;
    QMetaType::Type FieldType = QMetaType::QString;
    /// What the column holds where its table declares it (a memo, bytes, money), else ftUnknown.
    ::FieldType DataType = ftUnknown;
    /// How a money column keeps its amounts: whole hundredths are read into the result as amounts.
    MoneyUnit Unit = MoneyUnit::None;
    QString FieldName;
    QString TableName;
    QString FieldAlias;
    QString DisplayText;
    /// The words a grid title names the column's group by ("Primary Address"); empty: the display text's group.
    QString GroupCaption;
    int DisplayWidth = 0;
    bool CaseSensitive = false;
    TColAlignment Alignment = TColAlignment::Left;
    int ID = -1;

    int FieldSize() const { return m_fieldSize; }
    void SetFieldSize(int size) { m_fieldSize = size < 0 ? 0 : size; }
    bool AlwaysInclude() const { return m_alwaysInclude; }
    /// With IncludeIfSiblingsIncluded, a fetched sibling of the same table also includes it.
    void SetAlwaysInclude(bool include);
    void ForceAlwaysInclude(bool include) { m_alwaysInclude = include; }

    bool IsSelected() const { return ColState == cisVisibleToUserAndSelected; }
    bool IsVisibleToUser() const
    {
        return ColState == cisVisibleToUserAndNotSelected || ColState == cisVisibleToUserAndSelected;
    }
    virtual bool IsIncludedInSql() const;
    virtual ~TColItem() = default;

    int SortNo() const;
    void SetSortNo(int position);

private:
    friend class TColList;
    TColList *m_list = nullptr;
    bool m_alwaysInclude = false;
    int m_fieldSize = 0;
};

/// What the grid binding needs of a data grid: columns by position.
class IColumnGrid
{
public:
    virtual ~IColumnGrid() = default;
    virtual bool HasOpenDataset() const = 0;
    virtual int ColumnCount() const = 0;
    virtual int ColumnID(int position) const = 0;
    virtual QString ColumnFieldName(int position) const = 0;
    virtual void SetColumnTitle(int position, const QString &title) = 0;
    virtual int ColumnWidth(int position) const = 0;
    virtual void SetColumnWidth(int position, int width) = 0;
    virtual bool ColumnVisible(int position) const = 0;
    virtual void SetColumnVisible(int position, bool visible) = 0;
    virtual void SetColumnAlignment(int position, TColAlignment alignment) = 0;
    virtual void MoveColumn(int from, int to) = 0;
    /// The width of "W" in the grid's font.
    virtual int CharWidth() const = 0;
    /// The width a column needs to show `title` whole.
    virtual int TitleWidth(const QString &title) const = 0;
};

/**
 * The columns of a manager grid or list report in their display order, with
 * up to four sort columns. Every indexed access is by display position.
 */
class TColList
{
public:
    TColList();
    virtual ~TColList();
    TColList(const TColList &) = delete;
    TColList &operator=(const TColList &) = delete;

    virtual void InitCols();
    virtual void MapLegacyColumn(QString &tableName, QString &fieldName) const;
    virtual QString GetCaptionText(const QString &displayText) const { return displayText; }
    virtual bool IsInventoryColumnList() const { return false; }
    virtual QString GetPrefixForTable(const QString &tableName) const = 0;
    /// A saved layout over the current columns, from the rows of column group `colGroupNo`; the base keeps none.
    virtual bool LoadFromDataset(qint64 colGroupNo, DataSet &rows);
    virtual bool SaveToDataset(DataSet &rows);
    /// A saved layout in the per-user settings store under `keyPath`; the base keeps none.
    virtual bool LoadFromRegPath(const QString &keyPath);
    virtual bool SaveToRegPath(const QString &keyPath);

    TColItem *Add(const QString &tableName, const QString &fieldName, const QString &fieldAlias,
                  const QString &displayText, int displayWidth, bool caseSensitive, QMetaType::Type fieldType,
                  TColItemType colType, bool included, bool visible, bool selected,
                  TColAlignment alignment = TColAlignment::Left, int fieldSize = 0);
    void Clear();
    void ResetCols();
    void ResetSortCols();
    void CopyFrom(const TColList &other);
    TColItem *UpdateItem(QString tableName, QString fieldName, int displayWidth, int sortNo, bool included,
                         bool visible, bool selected);
    void SelectColItem(TColItem *item) { item->ColState = cisVisibleToUserAndSelected; }

    int Count() const { return static_cast<int>(m_order.size()); }
    TColItem *GetColItems(int index) const { return m_order.at(static_cast<size_t>(index)); }
    int IndexOf(const TColItem *item) const;
    void MoveTo(TColItem *item, int position);
    void Resort() {}

    TColItem *GetSortByColItem(int index);
    void SetSortByColItem(int index, TColItem *item) { m_sortBy.at(static_cast<size_t>(index)) = item; }
    bool GetSortColItemAsc(int index) const { return m_sortAsc.at(static_cast<size_t>(index)); }
    void SetSortColItemAsc(int index, bool ascending) { m_sortAsc.at(static_cast<size_t>(index)) = ascending; }

    int SelectedCount() const;
    int GetIndexOfID(int id) const;
    TColItem *ColByFieldAlias(const QString &alias) const;
    TColItem *ColByTableFieldName(const QString &table, const QString &field) const;
    int ContainsTable(const QString &table) const;
    int IncludesTable(const QString &table) const;
    int IncludesTableStartingWith(const QString &table) const;
    int IsSelectedTable(const QString &table) const;
    int IsVisibleTable(const QString &table) const;
    int ContainsField(const QString &table, const QString &field) const;
    int IncludesField(const QString &table, const QString &field) const;
    int IsSelectedField(const QString &table, const QString &field) const;
    int IsVisibleField(const QString &table, const QString &field) const;
    /// The position of the first fetched large-object column (bytes or a memo); -1 when none.
    int ContainsBLOBField() const;
    bool ColItemHasSiblingFieldIncludedInSql(TColItem *item);

    /// "Caption  (Group)": the group is the item's group caption, else the display text before its first ".",
    /// else the table.
    QString GetColumnTitle(const TColItem &item) const;
    void LinkToGridCols(IColumnGrid &grid, int iStart = 0);
    void LinkToGridColsByName(IColumnGrid &grid, int iStart = 0);
    void ApplyToGridCols(IColumnGrid &grid, int iStart = 0);
    void ApplyToGridColsByName(IColumnGrid &grid, int iStart = 0);
    void ExtractFromGridCols(IColumnGrid &grid, int iStart = 0);
    void ExtractFromGridColsByName(IColumnGrid &grid, int iStart = 0);

private:
    int findIf(const std::function<bool(const TColItem &)> &match) const;
    void applyItem(IColumnGrid &grid, TColItem &item, int column, int &position, int charWidth);
    void extract(IColumnGrid &grid, int iStart, bool byName);

    std::vector<std::unique_ptr<TColItem>> m_items;
    std::vector<TColItem *> m_order;
    std::array<TColItem *, 4> m_sortBy{};
    std::array<bool, 4> m_sortAsc{true, true, true, true};
};
