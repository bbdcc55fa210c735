/*
 * Moves a grid's column layout between the in-memory column list and two stores, COLUMNFIELD rows
 * and per-user registry values. Both savers walk the list in display order and write only selected
 * columns; both loaders replay the entries through UpdateItem with a running position and then
 * unselect whatever selected columns lie behind the last one. Table names pass through
 * StoredTableName and RestoredTableName on the dataset path only, while the registry keeps
 * catalogue names as they are. Sort positions are kept in the registry only, and are restored
 * after the columns because they are indexes into the rearranged list.
 */
#include "features/query/client/tkspcollist.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/cataloguetablerules.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/sql/tableprefix.h"
#include "platform/exception.h"
#include "util/registryfuncs.h"

#include <QCoreApplication>

namespace ColumnFieldCols = QueryTables::ColumnFieldCols;

namespace {

// Both limits come from the COLUMNFIELD declaration, so the checks follow the declared sizes; the
// error texts spell out 30 and 40 themselves.
const int StoredTableNameLength = ColumnFieldCols::TableName.declaration().size;
const int StoredFieldNameLength = ColumnFieldCols::FieldName.declaration().size;
constexpr int SortPositions = 4;

QString colListTr(const char *text)
{
    return QCoreApplication::translate("TKSPColList", text);
}

// These numbers go into both stores, so renumbering them would change the meaning of layouts
// already saved.
int alignmentCode(TColAlignment alignment)
{
    switch (alignment) {
    case TColAlignment::Left:
        return 0;
    case TColAlignment::Right:
        return 1;
    case TColAlignment::Center:
        return 2;
    }
    return 0;
}

// Builds the value name of one part of the n-th saved column: 2 and Wth give Col2.Wth. Saver and
// loader share it, so their names cannot drift apart.
QString colKey(int n, const char *part)
{
    return QStringLiteral("Col%1.%2").arg(n).arg(QLatin1String(part));
}

} // namespace

// Without a cache the defaults stay: the US edition with both identifiers hidden.
ColCatalogueSettings ColCatalogueSettings::FromCache()
{
    ColCatalogueSettings settings;
    if (TKSCache *cache = Cache()) {
        const CachedAgencySettings &global = cache->AgencySettings();
        settings.edition = global.DBCountryCode();
        settings.displayAssociateId = global.DisplayAssociateId();
        settings.displayMembershipId = global.DisplayMembershipId();
    }
    return settings;
}

// The category names are read here and the pointer is not kept, so a category renamed later needs
// SetMoreFieldsCats. No columns are made yet; that waits for ResetCols.
TKSPColList::TKSPColList(const TMoreFieldsCats *categories, ColCatalogueSettings settings)
    : m_settings(settings)
{
    if (categories) {
        for (int i = 0; i < categories->Count(); ++i)
            m_moreFieldsCats << categories->GetItems(i)->CategoryName();
    }
}

TKSPColList::~TKSPColList() = default;

void TKSPColList::MapLegacyColumn(QString &tableName, QString &fieldName) const
{
    CatalogueTableRules::MapMovedColumn(tableName, fieldName);
}

// Only the first dot separates, so A.B.C gives B.C. The 255-character cut applies only when there
// is a dot.
QString TKSPColList::GetCaptionText(const QString &displayText) const
{
    const qsizetype dot = displayText.indexOf(u'.');
    return dot < 0 ? displayText : displayText.mid(dot + 1, 255);
}

QString TKSPColList::GetPrefixForTable(const QString &tableName) const
{
    return TablePrefixOf(tableName);
}

QString TKSPColList::GetPrefixForIndex(int index) const
{
    return TablePrefixOf(GetColItems(index)->TableName);
}

// The length is checked after the mapping, so a long catalogue name is accepted when its
// registered stored name is short enough.
QString TKSPColList::StoredTableName(const QString &tableName) const
{
    const QString stored = CatalogueTableRules::StoredNameOf(tableName);
    if (stored.size() > StoredTableNameLength)
        throw Exception(colListTr("TABLENAME length cannot be greater than 30."));
    return stored;
}

// Must undo StoredTableName; otherwise LoadFromDataset would pass UpdateItem a table name the
// catalogue does not use.
QString TKSPColList::RestoredTableName(const QString &storedName) const
{
    return CatalogueTableRules::RestoredNameOf(storedName);
}

bool TKSPColList::LoadFromDataset(qint64 colGroupNo, DataSet &rows)
{
    if (!rows.isActive())
        return false;
    // Counts matching rows only, so rows of other groups leave no gaps in the positions. SORTNO is
    // not read, so the dataset must already deliver the rows in display order.
    int n = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(ColumnFieldCols::ColumnGroup_LinkNo).asLargeInt() != colGroupNo)
            continue;
        UpdateItem(RestoredTableName(rows.fieldByName(ColumnFieldCols::TableName).asString()),
                   rows.fieldByName(ColumnFieldCols::FieldName).asString(),
                   rows.fieldByName(ColumnFieldCols::DisplayWidth).asInteger(), n, true, true,
                   rows.fieldByName(ColumnFieldCols::Visible).asString() == u"Y");
        ++n;
    }
    // With three matching rows the loaded columns take positions 0 to 2 and the sweep starts at 3.
    // With no matching row it starts at 0 and unselects every selected column.
    for (int i = n; i < Count(); ++i) {
        if (GetColItems(i)->IsSelected())
            GetColItems(i)->ColState = cisVisibleToUserAndNotSelected;
    }
    return true;
}

bool TKSPColList::SaveToDataset(DataSet &rows)
{
    if (!rows.isActive())
        return false;
    // All rows go, whatever group they link to, so the dataset must hold nothing but the layout
    // being replaced.
    rows.first();
    while (!rows.isEmpty())
        rows.deleteRow();
    for (int i = 0; i < Count(); ++i) {
        const TColItem &item = *GetColItems(i);
        if (!item.IsSelected())
            continue;
        // The group link is not set in this loop, so it has to come from the dataset or the caller
        // before LoadFromDataset can find the row by its group.
        rows.append();
        rows.fieldByName(ColumnFieldCols::TableName).setAsString(StoredTableName(item.TableName));
        if (item.FieldName.size() > StoredFieldNameLength)
            throw Exception(colListTr("FIELDNAME length cannot be greater than 40."));
        rows.fieldByName(ColumnFieldCols::FieldName).setAsString(item.FieldName);
        rows.fieldByName(ColumnFieldCols::DisplayWidth).setAsInteger(item.DisplayWidth);
        rows.fieldByName(ColumnFieldCols::Alignment).setAsInteger(alignmentCode(item.Alignment));
        rows.fieldByName(ColumnFieldCols::Visible).setAsString(item.IsVisibleToUser() ? QStringLiteral("Y")
                                                                                      : QStringLiteral("N"));
        // This is the position in the whole list, not a count of saved rows: if positions 0 and 2
        // are selected, the stored values are 0 and 2.
        rows.fieldByName(ColumnFieldCols::SortNo).setAsInteger(i);
        rows.post();
    }
    return true;
}

bool TKSPColList::LoadFromRegPath(const QString &keyPath)
{
    // A key without a saved layout reads as 0 entries, so the first loop does nothing and the
    // second unselects every selected column.
    const int count = RegReadInteger(HKEY_CURRENT_USER, keyPath, QStringLiteral("Count"), 0);
    for (int n = 0; n < count; ++n) {
        UpdateItem(RegReadString(HKEY_CURRENT_USER, keyPath, colKey(n, "Tab"), {}),
                   RegReadString(HKEY_CURRENT_USER, keyPath, colKey(n, "Fld"), {}),
                   RegReadInteger(HKEY_CURRENT_USER, keyPath, colKey(n, "Wth"), 1), n, true, true,
                   RegReadBool(HKEY_CURRENT_USER, keyPath, colKey(n, "Vis"), true));
    }
    for (int i = count; i < Count(); ++i) {
        if (GetColItems(i)->IsSelected())
            GetColItems(i)->ColState = cisVisibleToUserAndNotSelected;
    }
    for (int k = 0; k < SortPositions; ++k) {
        const int index =
            RegReadInteger(HKEY_CURRENT_USER, keyPath, QStringLiteral("OrderByIndex%1").arg(k), 0);
        // Catches the -1 written for an unused sort position, and an index past the end of a list
        // that now has fewer columns.
        if (index < 0 || index >= Count()) {
            SetSortByColItem(k, nullptr);
            continue;
        }
        SetSortByColItem(k, GetColItems(index));
        SetSortColItemAsc(k, RegReadBool(HKEY_CURRENT_USER, keyPath, QStringLiteral("AscendOrderBy%1").arg(k), true));
    }
    return true;
}

bool TKSPColList::SaveToRegPath(const QString &keyPath)
{
    // Numbers the saved columns without gaps, unlike the list index, because the loader reads Col0
    // up to Count - 1 in sequence.
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TColItem &item = *GetColItems(i);
        if (!item.IsSelected())
            continue;
        RegWriteString(HKEY_CURRENT_USER, keyPath, colKey(n, "Tab"), item.TableName);
        RegWriteString(HKEY_CURRENT_USER, keyPath, colKey(n, "Fld"), item.FieldName);
        RegWriteString(HKEY_CURRENT_USER, keyPath, colKey(n, "Dis"), item.DisplayText);
        RegWriteInteger(HKEY_CURRENT_USER, keyPath, colKey(n, "Wth"), item.DisplayWidth);
        RegWriteInteger(HKEY_CURRENT_USER, keyPath, colKey(n, "Aln"), alignmentCode(item.Alignment));
        RegWriteBool(HKEY_CURRENT_USER, keyPath, colKey(n, "Vis"), item.IsVisibleToUser());
        ++n;
    }
    // Count bounds what the loader reads, so entries left over from an earlier, longer layout are
    // ignored.
    RegWriteInteger(HKEY_CURRENT_USER, keyPath, QStringLiteral("Count"), n);
    for (int k = 0; k < SortPositions; ++k) {
        const TColItem *sort = GetSortByColItem(k);
        // The -1 has to be written explicitly, since the loader takes an absent value as index 0
        // and would sort by the first column.
        RegWriteInteger(HKEY_CURRENT_USER, keyPath, QStringLiteral("OrderByIndex%1").arg(k), sort ? sort->SortNo() : -1);
        if (sort)
            RegWriteBool(HKEY_CURRENT_USER, keyPath, QStringLiteral("AscendOrderBy%1").arg(k), GetSortColItemAsc(k));
    }
    return true;
}

// The number is what follows the prefix in the table name: selected columns of categories 12 and
// 15 give 12, a carriage return, then 15.
QString TKSPColList::GetMoreFieldNumbers() const
{
    QStringList numbers;
    for (int i = 0; i < Count(); ++i) {
        const TColItem &item = *GetColItems(i);
        if (item.IsSelected() && item.TableName.startsWith(MoreFieldsTablePrefix()))
            numbers << item.TableName.mid(MoreFieldsTablePrefix().size());
    }
    return numbers.join(u'\r');
}

TColItem *TKSPColList::AddCol(const QString &tableName, const QString &fieldName, const QString &displayText,
                              QMetaType::Type fieldType, int fieldSize)
{
    return Add(tableName, fieldName, fieldName, displayText, 0, true, fieldType, citStandard, true, true, true,
               TColAlignment::Left, fieldSize);
}

// Currency has a run-time type id with no enumerator here, so money reaches the default branch and
// is aligned right with the numbers.
TColAlignment TKSPColList::AlignmentForFieldType(QMetaType::Type fieldType)
{
    switch (fieldType) {
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return TColAlignment::Left;
    case QMetaType::Bool:
        return TColAlignment::Center;
    default:
        return TColAlignment::Right;
    }
}
