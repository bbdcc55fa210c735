/*
 * Builds the SELECT behind the inventory manager's result list and the readable summary of its
 * criteria. BuildSQL starts from one base table and hands the same generator and alias set to the
 * tab buffers in turn; a tab adds its joins first and its conditions second, and the tabs' answers
 * decide whether the rows need DISTINCT. The select list comes last, because it depends on a
 * database number that the detail tab reports. The constructor creates the tabs and points four of
 * them at the general tab's travel category, so a choice made there reaches the others without
 * being passed on.
 */
#include "features/inventory/server/tinventoryqueryl3buffer.h"

#include "features/query/server/managersqlsteps.h"
#include "features/query/sql/tcollist.h"

#include "util/stringfuncs.h"

using namespace Qt::StringLiterals;

namespace {

// A missing list, an unknown alias and a column left out of the SQL all give false, so callers
// need no null check.
bool inventoryAliasIncluded(const TColList *columns, const char16_t *alias)
{
    const TColItem *c = columns ? columns->ColByFieldAlias(QString::fromUtf16(alias)) : nullptr;
    return c && c->IsIncludedInSql();
}

// The null test sits in the loop condition, so a missing list and an empty one both give false,
// which BuildSQL takes as a request for the default list.
bool anyInventoryColumnIncluded(const TColList *columns)
{
    for (int i = 0; columns && i < columns->Count(); ++i) {
        if (columns->GetColItems(i)->IsIncludedInSql())
            return true;
    }
    return false;
}

} // namespace

// Both texts use the same count expression, so the two columns add up to the line's quantity: 40
// places with 15 sold leave 25 available. AvailableItem needs the alias ID in the FROM clause.
const QString TInventoryQueryL3Buffer::SoldItem = TInvDetailTabBuffer::SoldCountSQL() + u" AS SOLD"_s;
const QString TInventoryQueryL3Buffer::AvailableItem =
    u"ID.QUANTITY-"_s + TInvDetailTabBuffer::SoldCountSQL() + u" AS AVAILABLE"_s;

TInventoryQueryL3Buffer::TInventoryQueryL3Buffer()
{
    // The tabs must exist before the wiring below, which goes straight through the member
    // pointers.
    tabInvGen();
    tabInvItin();
    tabInvFlightInfo();
    tabInvAddr();
    tabInvDetail();
    // This is the address of the general tab's key, not its value at this moment. It holds only as
    // long as that tab object lives, so replacing m_tabInvGen would mean wiring the four tabs
    // again.
    const TabValues::WholeKey *travelCat = &m_tabInvGen->cbInvTravCat;
    m_tabInvItin->TravelCat = travelCat;
    m_tabInvFlightInfo->TravelCat = travelCat;
    m_tabInvAddr->TravelCat = travelCat;
    m_tabInvDetail->TravelCat = travelCat;
}

// The tabs go in the order detail, address, flight information, itinerary, general.
TInventoryQueryL3Buffer::~TInventoryQueryL3Buffer()
{
    // The general tab has to go last: the other four point into it, and releasing it earlier would
    // leave them with a dangling TravelCat.
    m_tabInvDetail.reset();
    m_tabInvAddr.reset();
    m_tabInvFlightInfo.reset();
    m_tabInvItin.reset();
    m_tabInvGen.reset();
}

TInvGenTabBuffer &TInventoryQueryL3Buffer::tabInvGen()
{
    return EnsureTab(m_tabInvGen);
}

TInvItinTabBuffer &TInventoryQueryL3Buffer::tabInvItin()
{
    return EnsureTab(m_tabInvItin);
}

TInvFlightInfoTabBuffer &TInventoryQueryL3Buffer::tabInvFlightInfo()
{
    return EnsureTab(m_tabInvFlightInfo);
}

TInvAddressTabBuffer &TInventoryQueryL3Buffer::tabInvAddr()
{
    return EnsureTab(m_tabInvAddr);
}

TInvDetailTabBuffer &TInventoryQueryL3Buffer::tabInvDetail()
{
    return EnsureTab(m_tabInvDetail);
}

QString TInventoryQueryL3Buffer::GetTitle() const
{
    return u"Inventory"_s;
}

// The names are appended, so entries the caller already has in the list stay in front.
void TInventoryQueryL3Buffer::GetTabClassNames(QStringList &names) const
{
    names << u"TInvGenTabBuffer"_s << u"TInvItinTabBuffer"_s << u"TInvFlightInfoTabBuffer"_s
          << u"TInvAddressTabBuffer"_s << u"TInvDetailTabBuffer"_s;
}

QString TInventoryQueryL3Buffer::GetAllRecordsCaption() const
{
    return u"All Inventory"_s;
}

// Reads the number of FROM entries, so the joins must be complete before the call. With the base
// table alone a plain count is enough; from two entries on a join can repeat an inventory, and its
// number is counted once.
void TInventoryQueryL3Buffer::SetSelectCountClause(TKSPlusSQLGenerator &g)
{
    g.Select().AddItem(g.From().Count() < 2 ? u"COUNT(IG.INVENTORYNO)"_s : u"COUNT(DISTINCT IG.INVENTORYNO)"_s);
}

void TInventoryQueryL3Buffer::BuildCountSQL(QStringList &countSql, const QString &extraCondition)
{
    Q_UNUSED(countSql);
    Q_UNUSED(extraCondition);
}

void TInventoryQueryL3Buffer::AddSummaryLines(SummaryLines &lines, bool isLevel3, bool flatSummary) const
{
    lines.clear();
    for (const QString &name : OrderList()) {
        // A name without a tab buffer is passed over.
        if (const TManagerTabBuffer *tab = GetTabBufferByClass(name))
            tab->FiltersToStrings(lines, !flatSummary);
    }
    if (isLevel3) {
        // Header lines (object 1) stay as they are.
        const auto criterion = [&](qsizetype i) { return !lines.text(i).trimmed().isEmpty() && lines.object(i) == 0; };
        // Brackets are added in a pass of their own before the AND pass, so that two criteria read
        // "(first)" and "AND (second)" with the AND outside the brackets.
        for (qsizetype i = 0; i < lines.count(); ++i) {
            if (criterion(i))
                lines.setText(i, StringFuncs::SurroundNonBlank(lines.text(i), u"("_s, u")"_s));
        }
        // Starts at 1, as the first line has nothing before it to be joined to. Unless the summary
        // is flat, a line beginning with a blank gets no AND. Reading at(0) relies on criterion
        // having ruled out empty text first.
        for (qsizetype i = 1; i < lines.count(); ++i) {
            if (!criterion(i) || (!flatSummary && lines.text(i).at(0).unicode() <= u' '))
                continue;
            lines.setText(i, StringFuncs::SurroundNonBlank(lines.text(i), u"AND "_s, QString()));
        }
    }
    // Comes after the level 3 passes, so the caption of an unfiltered query gets neither brackets
    // nor AND.
    if (lines.isEmpty())
        lines.append(GetAllRecordsCaption());
}

void TInventoryQueryL3Buffer::BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly,
                                       const TColList *manColumns, bool isLevel1)
{
    Q_UNUSED(countOnly);
    Q_UNUSED(isLevel1);
    const InventoryAliases a;
    g.ManagerOverride = moInventory;
    g.ClearClauses();
    g.From().AddItem(u"INVENTORY IG"_s);

    // Without a column shown the default list selects the travel category, the
    // vendor and the detail lines: their joins go with it.
    const bool defaultList = !anyInventoryColumnIncluded(manColumns);
    // The destination and the marketing value are not in the default list, so those two joins are
    // asked for only when their column is shown.
    bool distinct = tabInvGen().BuildFromJoin(g, a, defaultList || inventoryAliasIncluded(manColumns, u"TRAVELCATEGORY"),
                                              defaultList || inventoryAliasIncluded(manColumns, u"VENDOR"),
                                              inventoryAliasIncluded(manColumns, u"DESTINATION"),
                                              inventoryAliasIncluded(manColumns, u"MARKETINGVALUE"));
    tabInvGen().BuildWhere(g, a);

    tabInvItin().BuildFromJoin(g, a);
    // BuildWhere must stay on the left of ||. The other way round, a distinct that is already true
    // would skip the call and the tab's conditions would be missing from the query.
    distinct = tabInvItin().BuildWhere(g, a) || distinct;

    // The category decides which tabs take part: for cruise or tour, values still held by the
    // flight information and address tabs do not reach the query.
    const qint64 category = tabInvGen().cbInvTravCat.value;
    if (category == InventoryTravelCategory::Air || category == InventoryTravelCategory::Rail) {
        tabInvFlightInfo().BuildFromJoin(g, a);
        distinct = tabInvFlightInfo().BuildWhere(g, a) || distinct;
    }
    if (category == InventoryTravelCategory::Hotel || category == InventoryTravelCategory::Miscellaneous) {
        tabInvAddr().BuildFromJoin(g, a);
        distinct = tabInvAddr().BuildWhere(g, a) || distinct;
    }

    const bool detailShown = manColumns && manColumns->IncludesTable(u"INVENTORYDETAIL"_s) >= 0;
    const bool countsShown = manColumns && manColumns->IncludesTable(u"INVENTORYINSTANCE"_s) >= 0;
    tabInvDetail().BuildFromJoin(g, a, defaultList || detailShown, defaultList || countsShown);
    qint64 allocToDB = 0;
    // Fills allocToDB, which the select list needs, so addSelectList cannot run earlier.
    const bool detailCriteria = tabInvDetail().BuildWhere(g, a, allocToDB);
    // With detail columns shown, several lines of one inventory are wanted as separate rows.
    // Without them the same lines would only repeat the inventory, so detail criteria then call
    // for DISTINCT.
    if (!detailShown)
        distinct = distinct || detailCriteria;

    // Null stands for the default list, also when manColumns exists but has no included column. A
    // counted item in the list switches DISTINCT off, whatever the tabs asked for.
    const bool counted = addSelectList(g, defaultList ? nullptr : manColumns, allocToDB);
    g.Select().SetDistinct(distinct && !counted);
    if (sql) {
        g.Evaluate();
        *sql = g.SQL();
    }
}

bool TInventoryQueryL3Buffer::addSelectList(TKSPlusSQLGenerator &g, const TColList *columns, qint64 allocToDB) const
{
    TSelectClause &select = g.Select();
    if (!columns) {
        for (const char16_t *item : {u"IG.INVENTORYNO", u"TCAT.TRAVELCATEGORY", u"IV.NAME AS VENDORNAME",
                                     u"IG.SERVICEPROVIDERNAME", u"IG.INVENTORYID", u"ID.DESCRIPTION", u"ID.QUANTITY"})
            select.AddItem(QString::fromUtf16(item));
        // The counts read the line's key: it is grouped too, so that every line keeps its row.
        for (const char16_t *item : {u"IG.INVENTORYNO", u"TCAT.TRAVELCATEGORY", u"IV.NAME", u"IG.SERVICEPROVIDERNAME",
                                     u"IG.INVENTORYID", u"ID.DESCRIPTION", u"ID.QUANTITY", u"ID.INVENTORYDETAILNO"})
            g.GroupBy().AddItem(QString::fromUtf16(item));
        select.AddItem(SoldItem);
        select.AddItem(AvailableItem);
        return false;
    }

    const bool allocated = allocToDB > 0;
    const QString n = QString::number(allocToDB);
    // Narrows a count to one database: for allocToDB 7 it adds " and cIIN.SYNCDBGUID_LINKNO=7".
    const QString onDb = u" and cIIN.SYNCDBGUID_LINKNO="_s + n;
    // The bracket is left open so that onDb can still go inside the subselect; each use closes it
    // with its own ")". Only instances with SHAREQTY 0 are counted.
    const QString sold = u"(select count(cIIN.INVENTORYINSTANCENO) from INVENTORYINSTANCE cIIN where cIIN.SHAREQTY=0 "
                         "and ID.INVENTORYDETAILNO=cIIN.INVENTORYDETAIL_LINKNO"_s;
    const bool detailNoShown = columns->IncludesField(u"INVENTORYDETAIL"_s, u"INVENTORYDETAILNO"_s) >= 0;
    const bool quantityShown = columns->IncludesField(u"INVENTORYDETAIL"_s, u"QUANTITY"_s) >= 0;
    bool counted = false;
    bool needDetailNo = false;
    bool needQuantity = false;
    for (int i = 0; i < columns->Count(); ++i) {
        const TColItem &c = *columns->GetColItems(i);
        if (!c.IsIncludedInSql())
            continue;
        // Without an allocation the quantity falls through to the plain item at the end of the
        // chain.
        if (c.FieldAlias == u"QUANTITY" && allocated) {
            select.AddItem(TInvDetailTabBuffer::AllocatedCountSQL(allocToDB) + u" AS QUANTITY"_s);
            counted = true;
        } else if (c.FieldAlias == u"INVDTLUSEDCOUNT") {
            select.AddItem(sold + (allocated ? onDb : QString()) + u") AS Sold"_s);
            counted = true;
            needDetailNo = needDetailNo || !detailNoShown;
        } else if (c.FieldAlias == u"INVDTLUNUSEDCOUNT") {
            // With 20 places allocated to the database and 5 sold there, 15 are available; without
            // an allocation the line's whole quantity is the starting point.
            if (allocated)
                select.AddItem(TInvDetailTabBuffer::AllocatedCountSQL(allocToDB) + u" -"_s + sold + onDb
                               + u") AS Available"_s);
            else
                select.AddItem(u"ID.QUANTITY-"_s + sold + u") AS Available"_s);
            counted = true;
            needDetailNo = needDetailNo || !detailNoShown;
            needQuantity = needQuantity || !quantityShown;
        } else if (c.FieldAlias == u"MARKETINGVALUE") {
            // This column and the next two read aliases whose joins BuildSQL requested under the
            // same column names, so a change here has to be matched there.
            select.AddItem(u"IGRP.MARKETINGVALUE"_s);
        } else if (c.FieldAlias == u"TRAVELCATEGORY") {
            select.AddItem(u"TCAT.TRAVELCATEGORY"_s);
        } else if (c.FieldAlias == u"VENDOR") {
            select.AddItem(u"IV.NAME AS VENDORNAME"_s);
        } else {
            select.AddItem(ManagerSteps::PlainSelectItem(c, columns->GetPrefixForTable(c.TableName)));
        }
    }
    const QString detail = columns->GetPrefixForTable(u"INVENTORYDETAIL"_s);
    // Added after the loop, so a field that both count columns need appears once and the shown
    // columns keep their positions.
    if (needQuantity)
        select.AddItem(detail + u".QUANTITY"_s);
    if (needDetailNo)
        select.AddItem(detail + u".INVENTORYDETAILNO"_s);
    return counted;
}
