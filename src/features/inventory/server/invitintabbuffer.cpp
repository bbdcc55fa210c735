/*
 * Keeps the itinerary criteria as named, tagged values and turns them into summary lines, joins
 * and conditions for the inventory statement. Each of these readers asks category() anew and uses
 * the same small category tests, so a change of travel category takes effect on the next call
 * without touching the stored values. BuildFromJoin and BuildWhere must be used as a pair with the
 * values unchanged between them, because the conditions name aliases that only the joins bring in.
 * Saving and loading ignore the category and walk the values by order (stream) or by tag (data
 * set).
 */
#include "features/inventory/server/invitintabbuffer.h"

#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"

using namespace Qt::StringLiterals;
using namespace TabValues;
using namespace InventoryCriteria;

namespace {

// With a travel category in none of the sets below, such as 2, all four tests fail: the tab then
// gives no summary line, no join and no condition, and counts as being in its initial state.
bool inCategories(qint64 v, std::initializer_list<qint64> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Which criteria count for a travel category. Legs: first and last; any leg: depart and stop.
bool itinNumberApplies(qint64 v) { return inCategories(v, {0, 1, 6}); }
// The widest set. In category 1, for example, the number and the first and last legs count, while
// the any-leg criteria do not.
bool itinLegsApply(qint64 v) { return inCategories(v, {0, 1, 4, 5, 6}); }
bool itinAnyLegApplies(qint64 v) { return inCategories(v, {0, 4, 5}); }
bool itinTerminalsApply(qint64 v) { return v == 0; }

// Takes pointers because an initializer_list cannot hold references and would otherwise copy the
// Op objects. An empty list gives false.
bool anyItinOpSet(std::initializer_list<const Op *> ops)
{
    return std::any_of(ops.begin(), ops.end(), [](const Op *op) { return op->IsSet(); });
}

} // namespace

// Each public reference is bound to the value that add() puts into m_values, so m_values has to
// stay declared before the references: members are initialised in declaration order. The name and
// the number are what saved filters are matched by, so both must stay as they are, including the
// spelling "EDFILGHTNO", and a new value needs a number not yet used in this list.
TInvItinTabBuffer::TInvItinTabBuffer(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      fbFlightNo(m_values.add<Op>(u"FBFLIGHTNO"_s, 28)),
      edFlightNo(m_values.add<Text>(u"EDFILGHTNO"_s, 38)),
      fbDepartShortCity(m_values.add<Op>(u"FBDEPARTSHORTCITY"_s, 29)),
      fbDepartLongCity(m_values.add<Op>(u"FBDEPARTLONGCITY"_s, 30)),
      fbDepartDate(m_values.add<Op>(u"FBDEPARTDATE"_s, 31)),
      fbDepartTerminal(m_values.add<Op>(u"FBDEPARTTERMINAL"_s, 32)),
      fbArriveShortCity(m_values.add<Op>(u"FBARRIVESHORTCITY"_s, 33)),
      fbArriveLongCity(m_values.add<Op>(u"FBARRIVELONGCITY"_s, 34)),
      fbArriveDate(m_values.add<Op>(u"FBARRIVEDATE"_s, 35)),
      fbArriveTerminal(m_values.add<Op>(u"FBARRIVETERMINAL"_s, 36)),
      fbDescription(m_values.add<Op>(u"FBDESCRIPTION"_s, 37)),
      fbStartCityCode(m_values.add<Op>(u"FBSTARTCITYCODE"_s, 130)),
      fbStartCity(m_values.add<Op>(u"FBSTARTCITY"_s, 117)),
      fbStartDate(m_values.add<Op>(u"FBSTARTDATE"_s, 118)),
      fbEndCityCode(m_values.add<Op>(u"FBENDCITYCODE"_s, 131)),
      fbEndCity(m_values.add<Op>(u"FBENDCITY"_s, 119)),
      fbEndDate(m_values.add<Op>(u"FBENDDATE"_s, 120)),
      cbStartCityCode(m_values.add<Text>(u"CBSTARTCITYCODE"_s, 132)),
      cbStartCity(m_values.add<Text>(u"CBSTARTCITY"_s, 121)),
      dpStartDateFrom(m_values.add<Date>(u"DPSTARTDATEFROM"_s, 122)),
      dpStartDateTo(m_values.add<Date>(u"DPSTARTDATETO"_s, 123)),
      cbEndCityCode(m_values.add<Text>(u"CBENDCITYCODE"_s, 133)),
      cbEndCity(m_values.add<Text>(u"CBENDCITY"_s, 124)),
      dpEndDateFrom(m_values.add<Date>(u"DPENDDATEFROM"_s, 125)),
      dpEndDateTo(m_values.add<Date>(u"DPENDDATETO"_s, 126)),
      cbDepartShortCity(m_values.add<Text>(u"CBDEPARTSHORTCITY"_s, 39)),
      cbDepartLongCity(m_values.add<Text>(u"CBDEPARTLONGCITY"_s, 40)),
      edDepartTerminal(m_values.add<Text>(u"EDDEPARTTERMINAL"_s, 41)),
      cbArrivalShortCity(m_values.add<Text>(u"CBARRIVALSHORTCITY"_s, 42)),
      cbArrivalLongCity(m_values.add<Text>(u"CBARRIVALLONGCITY"_s, 43)),
      edArriveTerminal(m_values.add<Text>(u"EDARRIVETERMINAL"_s, 44)),
      edDescription(m_values.add<Text>(u"EDDESCRIPTION"_s, 45)),
      dpDepartDateFrom(m_values.add<Date>(u"DPDEPARTDATEFROM"_s, 46)),
      dpDepartDateTo(m_values.add<Date>(u"DPDEPARTDATETO"_s, 47)),
      dpArrivalDateFrom(m_values.add<Date>(u"DPARRIVALDATEFROM"_s, 48)),
      dpArrivalDateTo(m_values.add<Date>(u"DPARRIVALDATETO"_s, 49))
{
    // A virtual call from a constructor runs this class's own version, and by now the list is
    // filled, so ResetAll reaches every value added above.
    Reset();
}

// TravelCat is left alone here: it points to a value of the general tab, which this tab does not
// own.
void TInvItinTabBuffer::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

QString TInvItinTabBuffer::GetTabCaption() const
{
    return u"Itinerary"_s;
}

// Reference members stay writable in a const member: the readers use the same list.
std::vector<Value *> TInvItinTabBuffer::persistenceOrder() const
{
    // This order is the stream layout. It differs from the order of construction: the first and
    // last leg values come right after the flight number, ahead of the depart and stop values.
    // Moving, inserting or dropping an entry shifts every later value when an already saved stream
    // is read. A value left out of this list is not saved at all.
    return {&fbFlightNo,        &edFlightNo,        &fbStartCityCode,    &fbStartCity,        &fbStartDate,
            &fbEndCityCode,     &fbEndCity,         &fbEndDate,          &cbStartCityCode,    &cbStartCity,
            &dpStartDateFrom,   &dpStartDateTo,     &cbEndCityCode,      &cbEndCity,          &dpEndDateFrom,
            &dpEndDateTo,       &fbDepartShortCity, &fbDepartLongCity,   &fbDepartDate,       &fbDepartTerminal,
            &fbArriveShortCity, &fbArriveLongCity,  &fbArriveDate,       &fbArriveTerminal,   &fbDescription,
            &cbDepartShortCity, &cbDepartLongCity,  &edDepartTerminal,   &cbArrivalShortCity, &cbArrivalLongCity,
            &edArriveTerminal,  &edDescription,     &dpDepartDateFrom,   &dpDepartDateTo,     &dpArrivalDateFrom,
            &dpArrivalDateTo};
}

// The saves write every value as it stands: criteria the travel category passes
// over are kept for when the category fits them again.
void TInvItinTabBuffer::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const Value *value : persistenceOrder())
        value->Write(writer);
}

void TInvItinTabBuffer::ReadControlsFromStream(TFilerReader &reader)
{
    // Has to walk the same list as SaveControlsToStream, since each value takes up reading where
    // the one before it stopped.
    for (Value *value : persistenceOrder())
        value->Read(reader);
}

void TInvItinTabBuffer::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    // GroupBase goes with each value, here and in ReadRows, so that tag 28 of this tab is told
    // apart from a tag 28 of another tab.
    for (const Value *value : persistenceOrder())
        value->SaveRows(controls, dialogLinkNo, GroupBase);
}

void TInvItinTabBuffer::ReadControlsFromDataSet(DataSet &controls)
{
    // Unlike the stream, rows are matched by tag, so the persistence order plays no part in
    // loading. A tag of zero or less, or one that no value carries, is passed over without an
    // error.
    ReadGroupRows(controls, [&](int tag) {
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
}

// Decides both the II2 join and the conditions on it. A new first-leg criterion has to be added
// here too, or its condition would name an alias that was not joined.
bool TInvItinTabBuffer::firstLegSet() const
{
    return anyItinOpSet({&fbStartCityCode, &fbStartCity, &fbStartDate});
}

// The counterpart for the last leg and the alias II3.
bool TInvItinTabBuffer::lastLegSet() const
{
    return anyItinOpSet({&fbEndCityCode, &fbEndCity, &fbEndDate});
}

// The bool argument is not used. In category 0 only the flight number can make this false: with
// just a start city set, the result is still true, although the summary, the join and the
// condition for that city are all produced.
bool TInvItinTabBuffer::IsInitialState(bool) const
{
    const qint64 v = category();
    if (itinNumberApplies(v) && fbFlightNo.IsSet())
        return false;
    // No category counts the legs and the depart and stop criteria as no criterion at all.
    if (inCategories(v, {1, 4, 5, 6}) && (firstLegSet() || lastLegSet()))
        return false;
    if (inCategories(v, {4, 5})
        && anyItinOpSet({&fbDepartShortCity, &fbDepartLongCity, &fbDepartDate, &fbDepartTerminal, &fbArriveShortCity,
                   &fbArriveLongCity, &fbArriveDate, &fbArriveTerminal, &fbDescription}))
        return false;
    return true;
}

void TInvItinTabBuffer::AddCriteriaLines(SummaryLines &lines) const
{
    // The category is read once, so all the lines of one summary follow the same category.
    const qint64 v = category();
    const auto text = [&](const Op &op, const QString &caption, const Text &value) {
        if (op.IsSet())
            AddLine(lines, op.Summarize(caption, value.text));
    };
    const auto dates = [&](const Op &op, const QString &caption, const Date &from, const Date &to) {
        if (op.IsSet())
            AddLine(lines, DateRangeLine(op, caption, from, to));
    };
    if (itinLegsApply(v)) {
        text(fbStartCityCode, u"Start City Code"_s, cbStartCityCode);
        text(fbStartCity, u"Start City"_s, cbStartCity);
        dates(fbStartDate, u"Start Date"_s, dpStartDateFrom, dpStartDateTo);
        text(fbEndCityCode, u"End City Code"_s, cbEndCityCode);
        text(fbEndCity, u"End City"_s, cbEndCity);
        dates(fbEndDate, u"End Date"_s, dpEndDateFrom, dpEndDateTo);
    }
    // The one stored criterion serves flights and trains; just its caption changes with the
    // category.
    if (itinNumberApplies(v))
        text(fbFlightNo, v == InventoryTravelCategory::Rail ? u"Train No."_s : u"Flight No."_s, edFlightNo);
    if (itinAnyLegApplies(v)) {
        text(fbDepartShortCity, u"Depart City Code"_s, cbDepartShortCity);
        text(fbDepartLongCity, u"Depart City Name"_s, cbDepartLongCity);
        dates(fbDepartDate, u"Depart Date"_s, dpDepartDateFrom, dpDepartDateTo);
        text(fbArriveShortCity, u"Stop City Code"_s, cbArrivalShortCity);
        text(fbArriveLongCity, u"Stop City Name"_s, cbArrivalLongCity);
        dates(fbArriveDate, u"Arrival Date"_s, dpArrivalDateFrom, dpArrivalDateTo);
        text(fbDescription, u"Description"_s, edDescription);
    }
}

void TInvItinTabBuffer::BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    const qint64 v = category();
    // A leg join is added only for a criterion that is written for this category: a
    // criterion passed over must not repeat or drop inventories through its join.
    const bool departs = itinAnyLegApplies(v) && anyItinOpSet({&fbDepartShortCity, &fbDepartLongCity, &fbDepartDate, &fbDescription});
    // The description sets both flags, because BuildWhere tests it on both aliases. The two joins
    // are independent of each other, so an inventory with 3 legs can yield 3 x 3 = 9 rows before
    // the conditions apply, and a depart and a stop criterion may be met by different legs.
    const bool stops = itinAnyLegApplies(v) && anyItinOpSet({&fbArriveShortCity, &fbArriveLongCity, &fbArriveDate, &fbDescription});
    if (departs || (itinTerminalsApply(v) && fbDepartTerminal.IsSet()))
        g.From().AddItem(u"LEFT JOIN INVENTORYITIN "_s + a.itin1a + u" ON "_s + a.inv + u".INVENTORYNO="_s + a.itin1a
                         + u".INVENTORY_LINKNO"_s);
    if (stops || (itinTerminalsApply(v) && fbArriveTerminal.IsSet()))
        g.From().AddItem(u"LEFT JOIN INVENTORYITIN "_s + a.itin1b + u" ON "_s + a.inv + u".INVENTORYNO="_s + a.itin1b
                         + u".INVENTORY_LINKNO"_s);
    // Past this point only the first and last leg joins remain, and they have their own category
    // set.
    if (!itinLegsApply(v))
        return;
    // The first leg: the earliest STARTDATETIME, the lowest key among legs that start then;
    // the last leg: the latest ENDDATETIME, the highest key among legs that end then.
    const auto legJoin = [&](const QString &alias, const QString &minMax, const QString &column) {
        // The inner sub-select finds the extreme date, the outer one the extreme key among legs
        // with that date, so at most one leg joins and rows are not multiplied. For legs 7 and 9
        // starting on 1 May and leg 12 on 3 May, the first-leg join finds 1 May, then the smaller
        // key, 7. Being an inner join, it drops inventories that have no matching leg.
        return u"JOIN INVENTORYITIN "_s + alias + u" ON "_s + a.inv + u".INVENTORYNO="_s + alias
               + u".INVENTORY_LINKNO AND "_s + alias + u".INVENTORYITINNO =  (SELECT "_s + minMax
               + u"(z_II.INVENTORYITINNO) FROM INVENTORYITIN z_II WHERE z_II.INVENTORY_LINKNO="_s + a.inv
               + u".INVENTORYNO AND z_II."_s + column + u"=(SELECT "_s + minMax + u"(zz_II."_s + column
               + u") FROM INVENTORYITIN zz_II WHERE zz_II.INVENTORY_LINKNO="_s + a.inv + u".INVENTORYNO))"_s;
    };
    if (firstLegSet())
        g.From().AddItem(legJoin(a.itin2, u"MIN"_s, u"STARTDATETIME"_s));
    if (lastLegSet())
        g.From().AddItem(legJoin(a.itin3, u"MAX"_s, u"ENDDATETIME"_s));
}

bool TInvItinTabBuffer::BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    // The result comes from IsInitialState and not from what is written below, so in category 0 it
    // can be false even though leg conditions were added.
    const bool result = !IsInitialState(false);
    const qint64 v = category();
    TWhereClause &w = g.Where();
    // op.IsSet() is passed on with every call, so the calls below need no test of their own for an
    // unset operator.
    const auto str = [&](const Op &op, const QString &column, const Text &value, bool caseSensitive) {
        w.BuildExpStr(op.op, column, value.text, op.IsSet(), caseSensitive, true);
    };
    const auto dates = [&](const Op &op, const QString &column, const Date &from, const Date &to) {
        FieldOpSQLFuncs::AddNullableDateRange(w, op.op, BoundOf(from), BoundOf(to), column);
    };
    if (itinNumberApplies(v))
        str(fbFlightNo, a.inv + u".FLIGHTNO"_s, edFlightNo, false);
    // Has to stay in step with the joins on II1A and II1B: a set criterion written here under a
    // wider category test than in BuildFromJoin would name a missing alias.
    if (itinAnyLegApplies(v)) {
        str(fbDepartShortCity, a.itin1a + u".STARTCITYCODE"_s, cbDepartShortCity, false);
        str(fbDepartLongCity, a.itin1a + u".STARTCITYNAME"_s, cbDepartLongCity, false);
        dates(fbDepartDate, a.itin1a + u".STARTDATETIME"_s, dpDepartDateFrom, dpDepartDateTo);
        str(fbArriveShortCity, a.itin1b + u".ENDCITYCODE"_s, cbArrivalShortCity, false);
        str(fbArriveLongCity, a.itin1b + u".ENDCITYNAME"_s, cbArrivalLongCity, true);
        dates(fbArriveDate, a.itin1b + u".ENDDATETIME"_s, dpArrivalDateFrom, dpArrivalDateTo);
        str(fbDescription, a.itin1a + u".DESCRIPTION"_s, edDescription, true);
        str(fbDescription, a.itin1b + u".DESCRIPTION"_s, edDescription, true);
    }
    if (itinTerminalsApply(v)) {
        str(fbDepartTerminal, a.itin1a + u".STARTTERMINAL"_s, edDepartTerminal, true);
        str(fbArriveTerminal, a.itin1b + u".ENDTERMINAL"_s, edArriveTerminal, true);
    }
    if (itinLegsApply(v)) {
        // The same test as for the join, inside the same category check, so the alias is present
        // whenever this condition is written.
        if (firstLegSet())
            w.Add(a.itin2 + u".INVENTORYITINNO>0"_s);
        if (lastLegSet())
            w.Add(a.itin3 + u".INVENTORYITINNO>0"_s);
        str(fbStartCityCode, a.itin2 + u".STARTCITYCODE"_s, cbStartCityCode, true);
        str(fbStartCity, a.itin2 + u".STARTCITYNAME"_s, cbStartCity, true);
        dates(fbStartDate, a.itin2 + u".STARTDATETIME"_s, dpStartDateFrom, dpStartDateTo);
        str(fbEndCityCode, a.itin3 + u".ENDCITYCODE"_s, cbEndCityCode, true);
        str(fbEndCity, a.itin3 + u".ENDCITYNAME"_s, cbEndCity, true);
        dates(fbEndDate, a.itin3 + u".ENDDATETIME"_s, dpEndDateFrom, dpEndDateTo);
    }
    return result;
}
