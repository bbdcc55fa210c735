/*
 * Finishes the statements of the inventory manager by adding sort expressions to each SELECT and
 * the matching ORDER BY items, and tells whether a finished statement filters on detail lines.
 * BuildDatasetSQL runs the union chain and hands its parts to FinishPart, which takes the sort
 * choices from the column list. Positions are looked up in the SELECT clause, so an expression has
 * to be in it before its ORDER BY item is made. The factory given to the constructor supplies the
 * column list when the module has to create one.
 */
#include "features/inventory/server/tdminventorymanagerserver.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/server/tinventoryqueryl3buffer.h"
#include "features/query/server/managerloginrules.h"
#include "features/query/server/managersqlsteps.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"

#include "data/dataset/dataset.h"
#include "util/stringfuncs.h"

namespace InventoryDetailCols = InventoryTables::InventoryDetailCols;

using namespace Qt::StringLiterals;
using namespace ManagerSteps;

namespace {

bool isInventoryColumn(const TColItem &c, const char16_t *table, const char16_t *field)
{
    return c.TableName == QStringView(table) && c.FieldName == QStringView(field);
}

/// The 1-based position of the first item holding `word` as a word; 0 when none.
int positionHoldingWord(const TCustomSQLClause &clause, const QString &word)
{
    // Turns a 0-based index into an SQL position: index 4 becomes 5, and -1 for not found becomes
    // 0.
    return clause.IndexOfContainsWord(0, word) + 1;
}

} // namespace

TdmInventoryManagerServer::TdmInventoryManagerServer(ColumnListFactory makeColumns)
    : m_makeColumns(std::move(makeColumns))
{
}

TdmInventoryManagerServer::~TdmInventoryManagerServer() = default;

bool TdmInventoryManagerServer::IsDetailTable(const QString &tableName) const
{
    return tableName == u"INVENTORYDETAIL"_s || TdmManagerServer::IsDetailTable(tableName);
}

std::unique_ptr<TColList> TdmInventoryManagerServer::CreateColumnList()
{
    // An empty std::function tests false, which leads to the catalogue list.
    return m_makeColumns ? m_makeColumns() : MakeCatalogueColumnList();
}

std::unique_ptr<ManagerSqlBuffer> TdmInventoryManagerServer::CreateQueryBuffer()
{
    return std::make_unique<TInventoryQueryL3Buffer>();
}

void TdmInventoryManagerServer::BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql)
{
    // A null `columns` means the module's own list is used.
    TColList &list = columns ? *columns : ColumnList();
    sql.clear();
    FinishUnionChain(g, sql,
                     [&](TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head) { FinishPart(part, head, list); });
}

void TdmInventoryManagerServer::FinishPart(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head, TColList &columns)
{
    ResetKeepingGroupBy(part);
    TSelectClause &select = part.Select();
    // Asks the head and not the part, so all parts of one chain make the same choices below.
    const bool isUnion = head.IsUnion();
    const QString vendorSort = TablePrefixOf(u"INVENTORYVENDOR"_s) + u".NAMEUPPER AS VENDORNAMEUPPER"_s;
    const QString travCat = TablePrefixOf(u"TRAVELCATEGORY"_s) + u".TRAVELCATEGORY"_s;
    // Up to three sort columns, the first being the most significant. An empty slot is skipped
    // without ending the loop, so a later one still counts.
    for (int i = 0; i < 3; ++i) {
        const TColItem *sort = columns.GetSortByColItem(i);
        if (!sort)
            continue;
        const TColItem &c = *sort;
        const bool descending = !columns.GetSortColItemAsc(i);
        const QString prefix = columns.GetPrefixForTable(c.TableName);
        const bool counts = c.TableName == u"INVENTORYINSTANCE"_s;
        const bool vendor = isInventoryColumn(c, u"INVENTORY", u"VENDOR");
        const bool category = isInventoryColumn(c, u"INVENTORY", u"TRAVELCATEGORY");

        // The sort expression.
        QString upper;
        // The order of these tests matters: vendor and category must be caught before
        // CaseSensitive, which would build UPPER() on a column that INVENTORY does not have. The
        // category branch adds nothing, as its ORDER BY item relies on a SELECT item that starts
        // with `travCat`.
        if (isInventoryColumn(c, u"PROFILE", u"NAME")) {
            AddResettableOnce(select, columns.GetPrefixForTable(u"PROFILE"_s) + u".NAMEUPPER"_s);
        } else if (vendor) {
            AddResettableOnce(select, vendorSort);
        } else if (category) {
        } else if (c.CaseSensitive) {
            upper = u"UPPER("_s + prefix + u'.' + c.FieldName + u')';
            AddResettableOnce(select, upper);
        } else if (isUnion && !counts && c.FieldName != u"INVDTLUSEDCOUNT"_s) {
            AddResettableOnce(select, prefix + u'.' + c.FieldName);
        }

        // The ORDER BY item. The vendor and the travel category are no columns of
        // INVENTORY: they are ordered by their SELECT items' positions.
        const QString shown = c.DisplayText.contains(u'.') ? c.DisplayText.section(u'.', 1) : c.DisplayText;
        if (category) {
            AddOrderByPosition(part, PositionStartingWith(select, travCat), descending);
        } else if (vendor) {
            AddOrderByPosition(part, PositionOf(select, vendorSort), descending);
        } else if (counts && (c.CaseSensitive || isUnion)) {
            AddOrderByPosition(part,
                               positionHoldingWord(select, c.FieldName == u"INVDTLUSEDCOUNT"_s ? u"Sold"_s
                                                                                                 : u"Available"_s),
                               descending);
        } else if (counts) {
            AddOrderByPosition(part, select.IndexOfContains(1, u" AS "_s + shown) + 1, descending);
        } else if (!upper.isEmpty()) {
            // Orders by the upper-cased item added above, so upper and lower case sort together.
            AddOrderByPosition(part, PositionOf(select, upper), descending);
        } else if (isUnion) {
            int position = PositionOf(select, TablePrefixOf(c.TableName) + u'.' + c.FieldName);
            // Position 0 is not valid in ORDER BY, so a column that is not found falls back to the
            // last SELECT item: with 12 items, position 12.
            if (position == 0)
                position = select.Count();
            AddOrderByPosition(part, position, descending);
        } else {
            // Only a statement without a union gets here, where ORDER BY may name the column
            // itself.
            AddOrderBy(part, prefix + u'.' + c.FieldName, descending);
        }
    }
}

bool TdmInventoryManagerServer::FilterDetailColumnDetailOk(const QStringList &sql, bool hasDetailNoField)
{
    if (hasDetailNoField)
        return true;
    qsizetype start = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        // A line holding both WHERE and SELECT is taken for a sub-select, for example inside a
        // join, and does not start the search.
        if (StringFuncs::ContainsWholeWord(u"WHERE"_s, sql.at(i))
            && !StringFuncs::ContainsWholeWord(u"SELECT"_s, sql.at(i).toUpper())) {
            start = i;
            break;
        }
    }
    // With no WHERE line `start` stays -1, the loop does not run and the answer is true. Lines
    // "WHERE ID.X=1" give false; "WHERE IG.X=1" followed by "ORDER BY ID.X" gives true, since the
    // sort line ends the search before its own text is tested.
    for (qsizetype i = start; start >= 0 && i < sql.size(); ++i) {
        const QString &line = sql.at(i);
        if (line.startsWith(u"ORDER BY"_s) || line.startsWith(u"GROUP BY"_s))
            return true;
        if (line.contains(u"ID."_s))
            return false;
    }
    return true;
}

bool TdmInventoryManagerServer::CheckInventoryFilterDetailColumnDetail(const DataSet &dataset) const
{
    if (dataset.findField(InventoryDetailCols::INVENTORYDETAILNO))
        return true;
    // GetSQL is empty for a dataset that is none of the module's queries.
    const QString sql = GetSQL(dataset);
    // The field was already looked for above, hence the fixed false. An empty list has no WHERE
    // line and so gives true.
    return FilterDetailColumnDetailOk(sql.isEmpty() ? QStringList() : sql.split(u'\n'), false);
}
