/*
 * Holds the general criteria of the inventory filter, saves and loads them, words them for the
 * summary and builds their share of the SQL. The reference members point into m_values; saving and
 * stream reading follow persistenceOrder, while stored rows find their value by tag. For a query,
 * BuildFromJoin and BuildWhere must get the same aliases, because the conditions name tables that
 * the joins bring in. The group criterion is split between the two: BuildGroupWhere writes one
 * part into the sub-select of the join and the other into the main WHERE clause.
 */
#include "features/inventory/server/invgentabbuffer.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/server/managersqlsteps.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"

#include "util/interbasesqlfuncs.h"
#include "util/lookupstring.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using namespace TabValues;
using namespace InventoryCriteria;

namespace {

/// VALUE split at each ",", untrimmed, each part a quoted literal: "col=" one, "col IN (…)" several.
QString groupInListCondition(const QString &column, const QString &value)
{
    // Spaces and empty parts are kept: "A, B" gives "A" and " B". An empty value still gives one
    // empty part, so the list has a first element and the result is a comparison with an empty
    // literal.
    const QStringList parts = value.split(u',');
    if (parts.size() == 1)
        return column + u'=' + SQLFuncs::QuotedStr(parts.constFirst());
    return column + u" IN ("_s + SQLFuncs::QuotedList(parts) + u')';
}

} // namespace

// The tags need not follow the order of the calls, but each must stay with its value, since stored
// rows are matched by tag. Two registered names differ from their members: edGrouping is
// CBGROUPING, and chIncExpiredInv is CHNOTEXPIRED, although a ticked box means that expired
// inventory is included.
TInvGenTabBuffer::TInvGenTabBuffer(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      fbDateReserved(m_values.add<Op>(u"FBDATERESERVED"_s, 1)),
      fbServProvCode(m_values.add<Op>(u"FBSERVPROVCODE"_s, 2)),
      fbServProvName(m_values.add<Op>(u"FBSERVPROVNAME"_s, 3)),
      fbInventoryID(m_values.add<Op>(u"FBINVENTORYID"_s, 4)),
      fbDescription(m_values.add<Op>(u"FBDESCRIPTION"_s, 5)),
      fbDuration(m_values.add<Op>(u"FBDURATION"_s, 6)),
      fbStartDate(m_values.add<Op>(u"FBSTARTDATE"_s, 7)),
      fbEndDate(m_values.add<Op>(u"FBENDDATE"_s, 8)),
      fbUtilDate(m_values.add<Op>(u"FBUTILDATE"_s, 127)),
      fbNewRegion(m_values.add<Op>(u"FBNEWREGION"_s, 147)),
      fbRegion(m_values.add<Op>(u"FBREGION"_s, 9)),
      fbGrouping(m_values.add<Op>(u"FBGROUPING"_s, 10)),
      fbInventoryNo(m_values.add<Op>(u"FBINVENTORYNO"_s, 141)),
      edInventoryNo(m_values.add<WholeKey>(u"EDINVENTORYNO"_s, 142)),
      deDateReservedFrom(m_values.add<Date>(u"DEDATERESERVEDFROM"_s, 11)),
      deDateReservedTo(m_values.add<Date>(u"DEDATERESERVEDTO"_s, 12)),
      dpStartDateFrom(m_values.add<Date>(u"DPSTARTDATEFROM"_s, 13)),
      dpStartDateTo(m_values.add<Date>(u"DPSTARTDATETO"_s, 14)),
      dpEndDateFrom(m_values.add<Date>(u"DPENDDATEFROM"_s, 15)),
      dpEndDateTo(m_values.add<Date>(u"DPENDDATETO"_s, 16)),
      dpUtilDateFrom(m_values.add<Date>(u"DPUTILDATEFROM"_s, 128)),
      dpUtilDateTo(m_values.add<Date>(u"DPUTILDATETO"_s, 129)),
      cbInvTravCat(m_values.add<WholeKey>(u"CBINVTRAVCAT"_s, 17)),
      vlVendor(m_values.add<RecordNo>(u"VLVENDOR"_s, 18)),
      cbServProvCode(m_values.add<Text>(u"CBSERVPROVCODE"_s, 20)),
      cbServProvName(m_values.add<Text>(u"CBSERVPROVNAME"_s, 21)),
      cbNewRegion(m_values.add<OpCombo>(u"CBNEWREGION"_s, 148)),
      cbRegion(m_values.add<Text>(u"CBREGION"_s, 22)),
      edGrouping(m_values.add<OpCombo>(u"CBGROUPING"_s, 23)),
      edDescription(m_values.add<Text>(u"EDDESCRIPTION"_s, 24)),
      edInventoryID(m_values.add<Text>(u"EDINVENTORYID"_s, 25)),
      edDurationFrom(m_values.add<Number>(u"EDDURATIONFROM"_s, 26, 0)),
      edDurationTo(m_values.add<Number>(u"EDDURATIONTO"_s, 27, 0)),
      fbExpireDate(m_values.add<Op>(u"FBEXPIREDATE"_s, 143)),
      dpExpireFrom(m_values.add<Date>(u"DPEXPIREFROM"_s, 144)),
      dpExpireTo(m_values.add<Date>(u"DPEXPIRETO"_s, 145)),
      chIncExpiredInv(m_values.add<Check>(u"CHNOTEXPIRED"_s, 146)),
      fbGroupID(m_values.add<Op>(u"FBGROUPID"_s, 149)),
      edGroupID(m_values.add<Text>(u"EDGROUPID"_s, 150))
{
    Reset();
}

void TInvGenTabBuffer::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

QString TInvGenTabBuffer::GetTabCaption() const
{
    return u"Inventory"_s;
}

// Reference members stay writable in a const member: the readers use the same list.
std::vector<Value *> TInvGenTabBuffer::persistenceOrder() const
{
    // This order is the stream layout, and it differs from the order of registration: the
    // inventory number pair, for example, comes after the durations. Moving an entry makes streams
    // saved before unreadable, and a value left out here would be neither streamed nor written as
    // rows.
    return {&fbDateReserved,     &fbServProvCode,   &fbServProvName,  &fbInventoryID,  &fbDescription,
            &fbDuration,         &fbStartDate,      &fbEndDate,       &fbUtilDate,     &fbNewRegion,
            &fbRegion,           &fbGrouping,       &deDateReservedFrom, &deDateReservedTo, &dpStartDateFrom,
            &dpStartDateTo,      &dpEndDateFrom,    &dpEndDateTo,     &dpUtilDateFrom, &dpUtilDateTo,
            &cbInvTravCat,       &vlVendor,         &cbServProvCode,  &cbServProvName, &cbNewRegion,
            &cbRegion,           &edGrouping,       &edDescription,   &edInventoryID,  &edDurationFrom,
            &edDurationTo,       &fbInventoryNo,    &edInventoryNo,   &fbExpireDate,   &dpExpireFrom,
            &dpExpireTo,         &chIncExpiredInv,  &fbGroupID,       &edGroupID};
}

void TInvGenTabBuffer::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const Value *value : persistenceOrder())
        value->Write(writer);
}

void TInvGenTabBuffer::ReadControlsFromStream(TFilerReader &reader)
{
    // The stream is read by position, so this must walk the same list as SaveControlsToStream.
    for (Value *value : persistenceOrder())
        value->Read(reader);
}

void TInvGenTabBuffer::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const Value *value : persistenceOrder())
        value->SaveRows(controls, dialogLinkNo, GroupBase);
}

void TInvGenTabBuffer::ReadControlsFromDataSet(DataSet &controls)
{
    // The look-up goes through m_values and the tag, not through persistenceOrder. A tag below 1
    // or without a registered value is passed over.
    ReadGroupRows(controls, [&](int tag) {
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
}

// Bounds and texts whose operator is not set do not count. Travel category and vendor have no
// operator, so a number of 1 or more counts by itself. The tick box for expired inventory is left
// out, so ticking it alone still leaves the tab in its initial state.
bool TInvGenTabBuffer::IsInitialState(bool) const
{
    for (const Op *op : {&fbExpireDate, &fbDateReserved, &fbServProvCode, &fbServProvName, &fbInventoryID,
                         &fbDescription, &fbDuration, &fbStartDate, &fbEndDate, &fbUtilDate, &fbNewRegion, &fbRegion,
                         &fbGrouping}) {
        if (op->IsSet())
            return false;
    }
    if (cbInvTravCat.value >= 1 || vlVendor.recordNo >= 1)
        return false;
    return !fbInventoryNo.IsSet() && !fbGroupID.IsSet();
}

// Upper-casing in this one place gives the summary and all the group conditions the same text.
QString TInvGenTabBuffer::GroupValue() const
{
    return edGrouping.Text().toUpper();
}

void TInvGenTabBuffer::AddCriteriaLines(SummaryLines &lines) const
{
    const qint64 category = cbInvTravCat.value;
    if (fbInventoryNo.IsSet())
        AddLine(lines, fbInventoryNo.Summarize(u"Inventory Record #"_s, QString::number(edInventoryNo.value)));
    // Caption is empty outside 1 to 10, so the test avoids a line with nothing after the equals
    // sign.
    if (category >= 1 && category <= 10)
        lines.append(u"Travel Category = "_s + InventoryTravelCategory::Caption(category));
    if (fbDateReserved.IsSet())
        AddLine(lines, DateRangeLine(fbDateReserved, u"Date Reserved"_s, deDateReservedFrom, deDateReservedTo));
    // The record number in brackets tells vendors of the same name apart, as in "Name [57]".
    if (vlVendor.recordNo > 0)
        lines.append(LookupString(u"TEXT_VENDOR"_s, u"Vendor"_s) + u" = "_s + vlVendor.text + u" ["_s
                     + QString::number(vlVendor.recordNo) + u']');
    // BuildWhere applies the provider code for Air only, so under another category a code that is
    // still set must not appear as a criterion.
    if (category == InventoryTravelCategory::Air && fbServProvCode.IsSet())
        AddLine(lines, fbServProvCode.Summarize(u"Airline Code"_s, cbServProvCode.text));
    if (fbServProvName.IsSet()) {
        // Only the wording depends on the category; BuildWhere tests the same SERVICEPROVIDERNAME
        // column for all of them.
        QString caption = u"Service Provider"_s;
        switch (category) {
        case InventoryTravelCategory::Air: caption = u"Airline"_s; break;
        case InventoryTravelCategory::Hotel: caption = u"Property"_s; break;
        case InventoryTravelCategory::Cruise: caption = u"Ship"_s; break;
        case InventoryTravelCategory::Rail: caption = u"Rail"_s; break;
        default: break;
        }
        AddLine(lines, fbServProvName.Summarize(caption, cbServProvName.text));
    }
    if (fbInventoryID.IsSet())
        AddLine(lines, fbInventoryID.Summarize(u"Inventory ID"_s, edInventoryID.text));
    if (fbDescription.IsSet())
        AddLine(lines, fbDescription.Summarize(u"Description"_s, edDescription.text));
    if (fbDuration.IsSet())
        AddLine(lines, NumberRangeLine(fbDuration, u"Duration"_s, edDurationFrom, edDurationTo));
    if (fbStartDate.IsSet())
        AddLine(lines, DateRangeLine(fbStartDate, u"Start Date"_s, dpStartDateFrom, dpStartDateTo));
    if (fbEndDate.IsSet())
        AddLine(lines, DateRangeLine(fbEndDate, u"End Date"_s, dpEndDateFrom, dpEndDateTo));
    if (fbUtilDate.IsSet())
        AddLine(lines, DateRangeLine(fbUtilDate, u"Utilization Date"_s, dpUtilDateFrom, dpUtilDateTo));
    if (fbExpireDate.IsSet())
        AddLine(lines, DateRangeLine(fbExpireDate, u"Expiration Date"_s, dpExpireFrom, dpExpireTo));
    if (chIncExpiredInv.checked)
        lines.append(u"Include Expired Inventory"_s);
    if (fbNewRegion.IsSet())
        AddLine(lines, fbNewRegion.Summarize(u"Region"_s, cbNewRegion.Text()));
    if (fbRegion.IsSet())
        AddLine(lines, fbRegion.Summarize(u"Destination"_s, cbRegion.text));
    if (fbGrouping.IsSet())
        AddLine(lines, fbGrouping.Summarize(u"Group Name"_s, GroupValue()));
    if (fbGroupID.IsSet())
        AddLine(lines, fbGroupID.Summarize(u"Group ID"_s, edGroupID.text));
}

// Adds a join when the caller asks for it by flag, and the group and destination joins also when a
// criterion will name their alias in BuildWhere. A vendor or travel category criterion needs no
// join, because it compares the link number on the inventory row itself. The result is false on
// every path.
bool TInvGenTabBuffer::BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a, bool incTravCat,
                                     bool incVendor, bool incDest, bool incGroup) const
{
    const TFieldOperation groupOp = fbGrouping.op;
    // "Not equal" and "not in any" are tested by a sub-select of their own in BuildGroupWhere that
    // does not use the group alias, so they need no join.
    if (incGroup || (groupOp != foNoOp && groupOp != foNotEqual && groupOp != foNotInAny)) {
        // The lowest-numbered group row of the inventory that passes the group criterion.
        TKSPlusSQLGenerator sub;
        // MIN leaves at most one group row for each inventory. With matching rows 12 and 15 the
        // join takes 12, and the inventory appears once instead of twice.
        sub.Select().AddItem(u"MIN(M_IGRP.INVMARKETINGNO)+0"_s);
        sub.From().AddItem(u"INVENTORYMARKETING M_IGRP"_s);
        sub.Where().AddItem(u"M_IGRP.INVENTORY_LINKNO="_s + a.inv + u".INVENTORYNO"_s);
        // This is the sub-select half of the group criterion; BuildWhere adds the main half with
        // both flags false. The inventory alias belongs to the outer query, which ties the
        // sub-select to the current inventory.
        BuildGroupWhere(true, sub, u"M_IGRP"_s, a.inv, true);
        sub.Evaluate();
        const QString subSelect = ManagerSteps::OneLineSQL(sub);
        // Both keywords mean the same in SQL, but optimizeInventoryJoins looks for the text "LEFT
        // JOIN INVENTORYMARKETING IGRP", so the wording matters beyond the SQL itself.
        const QString keyword = incGroup && groupOp == foNoOp ? u"LEFT OUTER JOIN"_s : u"LEFT JOIN"_s;
        g.From().AddItem(keyword + u" INVENTORYMARKETING "_s + a.group + u" ON "_s + a.inv + u".INVENTORYNO="_s
                         + a.group + u".INVENTORY_LINKNO AND "_s + a.group + u".INVMARKETINGNO=("_s + subSelect + u')');
    }
    // A destination criterion forces this join because BuildWhere compares the DESTINATION column
    // of that alias. No single row is picked here, so an inventory with two destination rows gives
    // two joined rows.
    if (incDest || fbRegion.IsSet())
        g.From().AddItem(u"LEFT JOIN INVENTORYDESTINATION "_s + a.dest + u" ON "_s + a.dest + u".INVENTORY_LINKNO="_s
                         + a.inv + u".INVENTORYNO"_s);
    if (incVendor)
        g.From().AddItem(u"LEFT JOIN PROFILE "_s + a.vendor + u" ON "_s + a.inv + u".VENDOR_LINKNO="_s + a.vendor
                         + u".PROFILENO"_s);
    if (incTravCat)
        g.From().AddItem(u"LEFT JOIN TRAVELCATEGORY "_s + a.travCat + u" ON "_s + a.inv
                         + u".TRAVELCATEGORY_LINKNO="_s + a.travCat + u".TRAVELCATEGORYNO"_s);
    return false;
}

// Expects the joins that BuildFromJoin adds for the same aliases. It can add a condition even when
// the tab is in its initial state, because expired inventory is filtered out by default.
void TInvGenTabBuffer::BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    TWhereClause &w = g.Where();
    const QString &ig = a.inv;
    // Serves as a pattern with the tested column left empty; onInventory copies it and fills in
    // the column for each range.
    const FieldOpSQLFuncs::SubSelect inventoryRows{ig + u".INVENTORYNO"_s, u"INVENTORYNO"_s, u"INVENTORY"_s, {}};
    const auto onInventory = [&](const char16_t *column) {
        FieldOpSQLFuncs::SubSelect sub = inventoryRows;
        sub.subField = QString::fromUtf16(column);
        return sub;
    };

    if (cbInvTravCat.value > 0)
        w.Add(ig + u".TRAVELCATEGORY_LINKNO="_s + QString::number(cbInvTravCat.value));
    w.BuildExpInt(fbInventoryNo.op, ig + u".INVENTORYNO"_s, edInventoryNo.value, fbInventoryNo.IsSet());
    w.FieldEqualInt(ig + u".VENDOR_LINKNO"_s, vlVendor.recordNo, vlVendor.recordNo > 0);
    FieldOpSQLFuncs::AddDateRangeWhere(w, fbExpireDate.op, BoundOf(dpExpireFrom), BoundOf(dpExpireTo),
                                       ig + u".EXPIREDATE"_s, onInventory(u"EXPIREDATE"));
    // An inventory without an expiry date counts as not expired. The bound is midnight at the
    // start of today, so one that expires today still passes and one from yesterday does not. The
    // date is taken from the clock of the machine running this code, not from the database.
    if (!chIncExpiredInv.checked) {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        w.Add(u"("_s + ig + u".EXPIREDATE IS NULL OR "_s + ig + u".EXPIREDATE>="_s
              + SQLDateTimeLiteral(today) + u')');
    }
    FieldOpSQLFuncs::AddNullableDateRange(w, fbDateReserved.op, BoundOf(deDateReservedFrom),
                                          BoundOf(deDateReservedTo), ig + u".DATERESERVED"_s);
    if (cbInvTravCat.value == InventoryTravelCategory::Air)
        w.BuildExpStr(fbServProvCode.op, ig + u".SERVICEPROVIDERCODE"_s, cbServProvCode.text, fbServProvCode.IsSet(),
                      false, true);
    w.BuildExpStr(fbServProvName.op, ig + u".SERVICEPROVIDERNAME"_s, cbServProvName.text, fbServProvName.IsSet(),
                  true, true);
    w.BuildExpStr(fbInventoryID.op, ig + u".INVENTORYID"_s, edInventoryID.text, fbInventoryID.IsSet(), false, true);
    w.BuildExpStr(fbDescription.op, ig + u".DESCRIPTION"_s, edDescription.text, fbDescription.IsSet(), true, true);
    FieldOpSQLFuncs::AddNumberRangeWhere(w, fbDuration.op, BoundOf(edDurationFrom), BoundOf(edDurationTo),
                                         ig + u".DURATION"_s, onInventory(u"DURATION"));
    FieldOpSQLFuncs::AddNullableDateRange(w, fbStartDate.op, BoundOf(dpStartDateFrom), BoundOf(dpStartDateTo),
                                          ig + u".STARTDATE"_s);
    FieldOpSQLFuncs::AddNullableDateRange(w, fbEndDate.op, BoundOf(dpEndDateFrom), BoundOf(dpEndDateTo),
                                          ig + u".ENDDATE"_s);
    FieldOpSQLFuncs::AddNullableDateRange(w, fbUtilDate.op, BoundOf(dpUtilDateFrom), BoundOf(dpUtilDateTo),
                                          ig + u".UTILIZATIONDATE"_s);
    // Chosen regions 3 and 8 give the list "3,8". With the operator set but no region chosen, "-1"
    // stands in, so that the list handed over is not empty.
    if (fbNewRegion.IsSet()) {
        QStringList regions;
        for (const auto &entry : cbNewRegion.entries)
            regions << QString::number(entry.recNo);
        w.BuildExpIntSeries(fbNewRegion.op, ig + u".REGION_LINKNO"_s,
                            regions.isEmpty() ? u"-1"_s : regions.join(u','), true);
    }
    // Relies on the destination join, which BuildFromJoin adds whenever fbRegion is set.
    w.BuildExpStr(fbRegion.op, a.dest + u".DESTINATION"_s, cbRegion.text, fbRegion.IsSet(), true, true);
    w.BuildExpStr(fbGroupID.op, ig + u".GROUPID"_s, edGroupID.text, fbGroupID.IsSet(), true, true);
    BuildGroupWhere(false, g, a.group, ig, false);
}

// Writes the group condition for two places: the MIN sub-select of the join, with both flags true,
// and the main WHERE clause, with both false. The two halves only work together, so a change to an
// operator here has to be checked for both calls. The result is false only when no operator is
// chosen; it is true even where a blank test adds nothing.
bool TInvGenTabBuffer::BuildGroupWhere(bool subSelect, TKSPlusSQLGenerator &g, const QString &groupPrefix,
                                       const QString &invPrefix, bool inSubSelect) const
{
    const TFieldOperation op = fbGrouping.op;
    if (op == foNoOp)
        return false;
    TWhereClause &w = g.Where();
    const QString value = GroupValue();
    // The text ends inside an open bracket: each case that uses it adds its test on the value and
    // the closing bracket. It also brings in the :AGENCY parameter, which needs a value when the
    // query runs.
    const QString marketingRows = u"NOT "_s + invPrefix
                                  + u".INVENTORYNO IN (SELECT INVENTORY_LINKNO FROM INVENTORYMARKETING WHERE AGENCY_LINKNO=:AGENCY AND "_s;
    switch (op) {
    case foNotEqual:
        // The test covers all group rows of the inventory at once. One with the groups A and B is
        // dropped for "not equal A", whereas a test on joined rows would keep it because of B.
        w.Add(marketingRows + u"MARKETINGVALUE="_s + SQLFuncs::QuotedStr(value) + u')');
        break;
    case foNotInAny:
        w.Add(marketingRows + groupInListCondition(u"MARKETINGVALUE"_s, value) + u')');
        break;
    case foIsBlank:
        // Inside the sub-select the blank test adds nothing, so that finds the lowest group row of
        // any value. IS NULL in the main clause then keeps the inventories that have no group row
        // at all.
        if (!inSubSelect)
            w.Add(groupPrefix + u".INVMARKETINGNO IS NULL"_s);
        break;
    case foNotContains:
        // The sub-select looks for the opposite, a row that does contain the text, and the main
        // clause keeps inventories for which none was found. For "SKI", an inventory with the
        // group "SKI WEEK" gets a joined row and drops out, while one with only "GOLF" gets none
        // and stays.
        if (!subSelect)
            w.Add(groupPrefix + u".INVMARKETINGNO IS NULL"_s);
        else
            w.BuildExpStr(foContains, groupPrefix + u".MARKETINGVALUE"_s, value, true, false, true);
        break;
    default:
        // Both halves use the same test here: the sub-select picks the lowest row that passes, and
        // the main clause repeats the test on the joined row.
        w.BuildExpStr(op, groupPrefix + u".MARKETINGVALUE"_s, value, true, false, true);
        // Drops inventories for which the left join found no row. Under the alias IGRP this is
        // also the condition that optimizeInventoryJoins looks for before it strengthens the join,
        // so the two texts must stay alike.
        w.Add(groupPrefix + u".INVMARKETINGNO>0"_s);
        break;
    }
    return true;
}
