/*
 * Filters group inventories by their detail lines and by counts of the places on those lines.
 * BuildFromJoin adds the detail table when a criterion or the caller needs it, and BuildWhere then
 * writes conditions against that alias, so both must see the same tab state. Blocked, sold and
 * available places come from correlated subqueries or QUANTITY, built by small helpers that the
 * criteria share. The travel category, read through TravelCat, selects which text and price
 * criteria apply. Saving uses two separate orders, one for the stream and one for the data set
 * rows.
 */
#include "features/inventory/server/invdetailtabbuffer.h"

#include "data/itemizedamounts.h"
#include "features/query/model/rescardtabvalues.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"

#include "util/lookupstring.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace TabValues;
using namespace InventoryCriteria;

namespace {

// Rounds to the nearest whole number with halves going away from zero, so 2.5 becomes 3.
qint64 detailRounded(const Number &n)
{
    return static_cast<qint64>(std::llround(n.Amount()));
}

/// A count bound: the nearest whole number, and a text of zeros counts as none.
FieldOpSQLFuncs::NumBound detailWholeBound(const Number &n)
{
    return {ZeroToBlank(n.text), static_cast<double>(detailRounded(n))};
}

// Left open at the end so that a further AND condition can be appended, as BuildWhere does for a
// single database. Whoever runs the finished query has to supply the :AGENCY parameter.
const QString DetailAllocatedLines =
    u"SELECT DISTINCT dII.INVENTORYDETAIL_LINKNO FROM INVENTORYINSTANCE dII WHERE dII.AGENCY_LINKNO=:AGENCY"_s;

} // namespace

// Correlated with the enclosing query through the literal alias ID, so it works only where
// INVENTORYDETAIL is joined under that name.
QString TInvDetailTabBuffer::SoldCountSQL()
{
    return u"(select count(cIIN.INVENTORYINSTANCENO) from INVENTORYINSTANCE cIIN where cIIN.SHAREQTY=0 and "
           "ID.INVENTORYDETAILNO=cIIN.INVENTORYDETAIL_LINKNO)"_s;
}

// The database number is written into the text as digits instead of being bound as a parameter,
// and the alias ID must be known to the enclosing query here as well.
QString TInvDetailTabBuffer::AllocatedCountSQL(qint64 syncDb)
{
    return u"(select count(cIIN.INVENTORYINSTANCENO) from INVENTORYINSTANCE cIIN where "
           "ID.INVENTORYDETAILNO=cIIN.INVENTORYDETAIL_LINKNO and cIIN.SYNCDBGUID_LINKNO="_s
           + QString::number(syncDb) + u')';
}

// Each reference is bound to an entry of m_values, the first member and so already constructed.
// Registering a value here is not enough to save it: it must also be listed in streamOrder and
// rowOrder. The tags must stay distinct, since data set rows are matched to values by them.
TInvDetailTabBuffer::TInvDetailTabBuffer(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      fbQuantity(m_values.add<Op>(u"FBQUANTITY"_s, 85)),
      fbDesciption(m_values.add<Op>(u"FBDESCIPTION"_s, 86)),
      fbMisc(m_values.add<Op>(u"FBMISC"_s, 87)),
      fbCategory(m_values.add<Op>(u"FBCATEGORY"_s, 88)),
      fbDeck(m_values.add<Op>(u"FBDECK"_s, 89)),
      fbPrice(m_values.add<Op>(u"FBPRICE"_s, 114)),
      fbAvail(m_values.add<Op>(u"FBAVAIL"_s, 134)),
      fbSold(m_values.add<Op>(u"FBSOLD"_s, 135)),
      fbInvenDtlNo(m_values.add<Op>(u"FBINVENDTLNO"_s, 143)),
      edInvenDtlNo(m_values.add<WholeKey>(u"EDINVENDTLNO"_s, 144)),
      cbAnyAvail(m_values.add<Index>(u"CBANYAVAIL"_s, 140)),
      edAvailFrom(m_values.add<Number>(u"EDAVAILFROM"_s, 136, 0)),
      edAvailTo(m_values.add<Number>(u"EDAVAILTO"_s, 137, 0)),
      edSoldFrom(m_values.add<Number>(u"EDSOLDFROM"_s, 138, 0)),
      edSoldTo(m_values.add<Number>(u"EDSOLDTO"_s, 139, 0)),
      edDescription(m_values.add<Text>(u"EDDESCIPTION"_s, 96)),
      edMisc(m_values.add<Text>(u"EDMISC"_s, 97)),
      edCategory(m_values.add<Text>(u"EDCATEGORY"_s, 98)),
      edDeck(m_values.add<Text>(u"EDDECK"_s, 99)),
      edQuantityTo(m_values.add<Number>(u"EDQUANTITYTO"_s, 100, 0)),
      edQuantityFrom(m_values.add<Number>(u"EDQUANTITYFROM"_s, 101, 0)),
      dePriceFrom(m_values.add<Number>(u"DEPRICEFROM"_s, 115, 2)),
      dePriceTo(m_values.add<Number>(u"DEPRICETO"_s, 116, 2)),
      fbAllocatedTo(m_values.add<Op>(u"FBALLOCATEDTO"_s, 145)),
      cbAllocatedTo(m_values.add<WholeKey>(u"CBALLOCATEDTO"_s, 146)),
      fbRateCode(m_values.add<Op>(u"FBRATECODE"_s, 151)),
      edRateCode(m_values.add<Text>(u"EDRATECODE"_s, 152))
{
    Reset();
}

void TInvDetailTabBuffer::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

QString TInvDetailTabBuffer::GetTabCaption() const
{
    return u"Detail"_s;
}

// Reference members stay writable in a const member: the readers use the same lists.
std::vector<Value *> TInvDetailTabBuffer::streamOrder() const
{
    // Reader and writer both follow this list, so position alone decides which value receives
    // what. Inserting or moving an entry shifts the values that follow it when an already saved
    // stream is read.
    return {&fbQuantity,     &fbDesciption,  &fbMisc,      &fbCategory,    &fbDeck,      &fbPrice,
            &fbAvail,        &fbSold,        &cbAnyAvail,  &edAvailFrom,   &edAvailTo,   &edSoldFrom,
            &edSoldTo,       &edDescription, &edMisc,      &edCategory,    &edDeck,      &edQuantityTo,
            &edQuantityFrom, &dePriceFrom,   &dePriceTo,   &fbInvenDtlNo,  &edInvenDtlNo, &fbAllocatedTo,
            &cbAllocatedTo,  &fbRateCode,    &edRateCode};
}

std::vector<Value *> TInvDetailTabBuffer::rowOrder() const
{
    // The same values as in streamOrder, with the availability and sold criteria first. The order
    // affects only how rows are written, because reading looks each one up by its tag.
    return {&fbAvail,       &fbSold,        &cbAnyAvail,    &edAvailFrom,  &edAvailTo,    &edSoldFrom,
            &edSoldTo,      &fbQuantity,    &fbDesciption,  &fbMisc,       &fbCategory,   &fbDeck,
            &fbPrice,       &edDescription, &edMisc,        &edCategory,   &edDeck,       &edQuantityTo,
            &edQuantityFrom, &dePriceFrom,  &dePriceTo,     &fbInvenDtlNo, &edInvenDtlNo, &fbAllocatedTo,
            &cbAllocatedTo, &fbRateCode,    &edRateCode};
}

void TInvDetailTabBuffer::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const Value *value : streamOrder())
        value->Write(writer);
}

void TInvDetailTabBuffer::ReadControlsFromStream(TFilerReader &reader)
{
    for (Value *value : streamOrder())
        value->Read(reader);
}

void TInvDetailTabBuffer::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const Value *value : rowOrder())
        value->SaveRows(controls, dialogLinkNo, GroupBase);
}

void TInvDetailTabBuffer::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
}

bool TInvDetailTabBuffer::IsInitialState(bool) const
{
    for (const Op *op : {&fbQuantity, &fbDesciption, &fbMisc, &fbCategory, &fbDeck, &fbPrice, &fbAvail, &fbSold}) {
        if (op->IsSet())
            return false;
    }
    // The Any Available choice has no operator of its own, so it is tested by its value: 1 or 2
    // makes the tab active, 0 does not.
    if (cbAnyAvail.value >= 1)
        return false;
    return !fbInvenDtlNo.IsSet() && !fbAllocatedTo.IsSet() && !fbRateCode.IsSet();
}

void TInvDetailTabBuffer::AddCriteriaLines(SummaryLines &lines) const
{
    const qint64 v = category();
    const auto text = [&](const Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            AddLine(lines, op.Summarize(caption, value));
    };
    const auto range = [&](const Op &op, const QString &caption, const Number &from, const Number &to) {
        if (op.IsSet())
            AddLine(lines, NumberRangeLine(op, caption, from, to));
    };
    text(fbInvenDtlNo, u"Inventory Detail Record #"_s, QString::number(edInvenDtlNo.value));
    range(fbQuantity, u"Blocked"_s, edQuantityFrom, edQuantityTo);
    // A Yes or No choice takes the place of the Available range, matching the precedence in
    // BuildWhere, so the range is not listed as if it were in force.
    if (cbAnyAvail.value == 1)
        lines.append(u"Any Available? = Yes"_s);
    else if (cbAnyAvail.value == 2)
        lines.append(u"Any Available? = No"_s);
    else
        range(fbAvail, u"Available"_s, edAvailFrom, edAvailTo);
    range(fbSold, u"Sold"_s, edSoldFrom, edSoldTo);
    text(fbDesciption, u"Description"_s, edDescription.text);
    // MISC holds something different for each travel category, so the caption follows the
    // category; categories without a caption here show no line for it.
    switch (v) {
    case InventoryTravelCategory::None: text(fbMisc, u"Misc (Class of Service)"_s, edMisc.text); break;
    case InventoryTravelCategory::Air:
    case InventoryTravelCategory::Rail:
        text(fbMisc, LookupString(u"CLASSOFSERVICE_TEXT"_s, u"Class of Service"_s), edMisc.text);
        break;
    case InventoryTravelCategory::Hotel: text(fbMisc, u"Room Type"_s, edMisc.text); break;
    case InventoryTravelCategory::Tour: text(fbMisc, u"Tour Name"_s, edMisc.text); break;
    default: break;
    }
    if (v == InventoryTravelCategory::Cruise) {
        text(fbCategory, u"Category"_s, edCategory.text);
        text(fbDeck, u"Deck"_s, edDeck.text);
    }
    if (v > 0)
        range(fbPrice, u"Price"_s, dePriceFrom, dePriceTo);
    text(fbAllocatedTo, u"Allocated To"_s, QString::number(cbAllocatedTo.value));
    text(fbRateCode, u"Rate Code"_s, edRateCode.text);
}

void TInvDetailTabBuffer::BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a, bool forceJoin,
                                        bool incCounts) const
{
    // Without the join, conditions on the detail alias would refer to a table absent from the
    // query. It is a LEFT JOIN, so an inventory without detail lines still yields a row, with NULL
    // in the detail columns.
    bool join = forceJoin || incCounts || cbAnyAvail.value == 1 || cbAnyAvail.value == 2;
    for (const Op *op : {&fbQuantity, &fbDesciption, &fbMisc, &fbCategory, &fbDeck, &fbPrice, &fbAvail, &fbSold,
                         &fbInvenDtlNo, &fbAllocatedTo, &fbRateCode})
        join = join || op->IsSet();
    if (join)
        g.From().AddItem(u"LEFT JOIN INVENTORYDETAIL "_s + a.detail + u" ON "_s + a.detail + u".INVENTORY_LINKNO="_s
                         + a.inv + u".INVENTORYNO"_s);
}

// With an Allocated To operator set, only the places of the chosen database count as blocked;
// otherwise the line's own QUANTITY does.
QString TInvDetailTabBuffer::BlockedCountSQL() const
{
    return fbAllocatedTo.IsSet() ? AllocatedCountSQL(cbAllocatedTo.value) : u"ID.QUANTITY"_s;
}

// allocToDB is written only when the Allocated To operator is set, so the caller must initialize
// it. The result reports whether the tab is active, taken from IsInitialState and not from the
// conditions actually added.
bool TInvDetailTabBuffer::BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a, qint64 &allocToDB) const
{
    const bool result = !IsInitialState(false);
    const qint64 v = category();
    TWhereClause &w = g.Where();
    const QString &id = a.detail;
    const auto onDetail = [&](const QString &subField) {
        return FieldOpSQLFuncs::SubSelect{id + u".INVENTORYDETAILNO"_s, u"INVENTORYDETAILNO"_s, u"INVENTORYDETAIL"_s,
                                          subField};
    };
    const auto str = [&](const Op &op, const QString &column, const Text &value) {
        w.BuildExpStr(op.op, column, value.text, op.IsSet(), true, true);
    };
    // Bounds are rounded to whole numbers, while their texts tell whether a bound was given at
    // all: a From of 0 turns blank and counts as no lower bound.
    const auto countRange = [&](const Op &op, const QString &count, const Number &from, const Number &to) {
        w.BuildExpIntRange(op.op, count, detailRounded(from), detailRounded(to), ZeroToBlank(from.text), ZeroToBlank(to.text),
                           op.IsSet());
    };

    FieldOpSQLFuncs::AddNumberRangeWhere(w, fbQuantity.op, detailWholeBound(edQuantityFrom), detailWholeBound(edQuantityTo),
                                         id + u".QUANTITY"_s, onDetail(u"QUANTITY"_s));
    // Blocked minus sold, evaluated per detail line. A line with QUANTITY 10 and 4 sold places
    // gives 6, which passes a range of 5 to 8 and also Any Available = Yes.
    const QString available = BlockedCountSQL() + u'-' + SoldCountSQL();
    if (cbAnyAvail.value == 1)
        w.FieldGreaterThanInt(available, 0, true);
    else if (cbAnyAvail.value == 2)
        w.FieldEqualInt(available, 0, true);
    else
        countRange(fbAvail, available, edAvailFrom, edAvailTo);
    countRange(fbSold, SoldCountSQL(), edSoldFrom, edSoldTo);
    w.BuildExpInt(fbInvenDtlNo.op, id + u".INVENTORYDETAILNO"_s, edInvenDtlNo.value, fbInvenDtlNo.IsSet());
    str(fbDesciption, id + u".DESCRIPTION"_s, edDescription);
    str(fbRateCode, id + u".GROUPRATECODE"_s, edRateCode);
    // Without a travel category, MISC is compared only when its operator is set; with one, the
    // category decides whether the column is meaningful.
    if (v == 1 || v == 2 || v == 5 || v == 6 || (v == 0 && fbMisc.IsSet()))
        str(fbMisc, id + u".MISC"_s, edMisc);
    if (v == InventoryTravelCategory::Cruise || (v == 0 && fbCategory.IsSet())) {
        str(fbCategory, id + u".CATEGORY"_s, edCategory);
        str(fbDeck, id + u".DECK"_s, edDeck);
    }
    // Air, rail and miscellaneous lines are priced per unit, the others per person.
    QString price;
    // The unit-priced categories are tested first, so the range 2 to 5 catches only the remaining
    // ones. In the other cases price stays empty and no price condition is added.
    if (IsUnitPricedCategory(int(v)))
        price = id + u".UNITBASE+"_s + id + u".UNITTAX"_s;
    else if (v >= 2 && v <= 5)
        price = id + u".PERPERSONBASE+"_s + id + u".PERPERSONTAX"_s;
    if (!price.isEmpty())
        FieldOpSQLFuncs::AddAmountRangeWhere(w, fbPrice.op, AmountBoundOf(dePriceFrom), AmountBoundOf(dePriceTo),
                                             price, onDetail(price));
    if (fbAllocatedTo.IsSet()) {
        allocToDB = cbAllocatedTo.value;
        const QString allocated = DetailAllocatedLines + u" AND dII.SYNCDBGUID_LINKNO="_s + QString::number(allocToDB);
        const QString lineKey = id + u".INVENTORYDETAILNO"_s;
        switch (fbAllocatedTo.op) {
        case foEqual: w.Add(lineKey + u" IN ("_s + allocated + u')'); break;
        // The IS NULL branch keeps inventories without detail lines. The LEFT JOIN gives them a
        // NULL key, and NULL NOT IN a non-empty list is unknown in SQL, which would drop the row.
        case foNotEqual:
            w.Add(u"("_s + lineKey + u" NOT IN ("_s + allocated + u") OR "_s + lineKey + u" IS NULL)"_s);
            break;
        case foIsBlank:
            w.Add(u"("_s + lineKey + u" NOT IN ("_s + DetailAllocatedLines + u") OR "_s + lineKey + u" IS NULL)"_s);
            break;
        case foIsNotBlank: w.Add(lineKey + u" IN ("_s + DetailAllocatedLines + u')'); break;
        default: break;
        }
    }
    return result;
}
