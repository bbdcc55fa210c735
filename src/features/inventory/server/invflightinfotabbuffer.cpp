/*
 * Holds the flight or train criteria of the inventory filter and turns them into saved values,
 * summary lines and WHERE conditions. The constructor registers each value in m_values, and the
 * reference members point into that list, so saving and loading walk the list while the criteria
 * methods use the members. The travel category reached through TravelCat acts as a gate: when it
 * is closed, the tab reports its initial state and adds neither summary lines nor conditions.
 * BuildFromJoin adds nothing, as the conditions are on columns of the INVENTORY row.
 */
#include "features/inventory/server/invflightinfotabbuffer.h"

#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"

#include <QLocale>
#include <QTime>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace TabValues;
using namespace InventoryCriteria;

namespace {

/// A fraction of a day as a time of day in the locale's time format; empty for no value.
QString checkInTimeText(const Number &n)
{
    if (n.text.isEmpty())
        return {};
    // Only the part after the whole days is a time of day: 2.75 gives 0.75, then 64800000 ms,
    // which is 18:00. Subtracting the floor keeps the fraction from going negative, so -0.25 gives
    // 0.75 too.
    const double fraction = n.Amount() - std::floor(n.Amount());
    // A fraction just below 1 can round up to the full 86400000 ms; the modulo wraps it to 0,
    // midnight, because QTime has no time for a whole day.
    const int msecs = static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000;
    return QLocale().toString(QTime::fromMSecsSinceStartOfDay(msecs), QLocale::ShortFormat);
}

} // namespace

// Members are initialised in the order the class declares them, so m_values must stay declared
// ahead of the references that its add calls fill. The number after each name is the tag by which
// ReadControlsFromDataSet finds the value again.
TInvFlightInfoTabBuffer::TInvFlightInfoTabBuffer(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      fbAircraftType(m_values.add<Op>(u"FBAIRCRAFTTYPE"_s, 50)),
      fbMealService(m_values.add<Op>(u"FBMEALSERVICE"_s, 51)),
      fbFlightDuration(m_values.add<Op>(u"FBFLIGHTDURATION"_s, 52)),
      fbCheckInTime(m_values.add<Op>(u"FBCHECKINTIME"_s, 53)),
      fbSegmentMileage(m_values.add<Op>(u"FBSEGMENTMILEAGE"_s, 54)),
      fbAirLocator(m_values.add<Op>(u"FBAIRLOCATOR"_s, 55)),
      fbNumStops(m_values.add<Op>(u"FBNUMSTOPS"_s, 56)),
      fbMisc(m_values.add<Op>(u"FBMISC"_s, 57)),
      cbAircraftType(m_values.add<Text>(u"CBAIRCRAFTTYPE"_s, 58)),
      cbMealService(m_values.add<Text>(u"CBMEALSERVICE"_s, 59)),
      edFlightLengthFrom(m_values.add<Text>(u"EDFLIGHTLENGTHFROM"_s, 60)),
      edFlightLengthTo(m_values.add<Text>(u"EDFLIGHTLENGTHTO"_s, 61)),
      edAirLocator(m_values.add<Text>(u"EDAIRLOCATOR"_s, 62)),
      edMisc(m_values.add<Text>(u"EDMISC"_s, 63)),
      edCheckinTimeFrom(m_values.add<Number>(u"EDCHECKINTIMEFROM"_s, 64, 15)),
      edCheckinTimeTo(m_values.add<Number>(u"EDCHECKINTIMETO"_s, 65, 15)),
      edSegMileFrom(m_values.add<Number>(u"EDSEGMILEFROM"_s, 66, 0)),
      edSegMileTo(m_values.add<Number>(u"EDSEGMILETO"_s, 67, 0)),
      edNumStops(m_values.add<Number>(u"EDNUMSTOPS"_s, 68, 0))
{
    Reset();
}

void TInvFlightInfoTabBuffer::Reset()
{
    TManagerTabBuffer::Reset();
    m_values.ResetAll();
}

QString TInvFlightInfoTabBuffer::GetTabCaption() const
{
    return InventoryTravelCategory::Of(TravelCat) == InventoryTravelCategory::Rail ? u"Train Info"_s
                                                                                   : u"Flight Info"_s;
}

// Without a linked TravelCat the category counts as 0 and the gate stays open. Hotel (2) closes
// it, Rail (6) does not.
bool TInvFlightInfoTabBuffer::Gated() const
{
    const qint64 v = InventoryTravelCategory::Of(TravelCat);
    return v != 0 && v != InventoryTravelCategory::Air && v != InventoryTravelCategory::Rail;
}

// The saves write every value as it stands, whatever the travel category.
void TInvFlightInfoTabBuffer::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const auto &value : m_values.values())
        value->Write(writer);
}

void TInvFlightInfoTabBuffer::ReadControlsFromStream(TFilerReader &reader)
{
    // Each Read takes what the matching Write put in the stream, so this walk must cover the same
    // values in the same order as SaveControlsToStream.
    for (const auto &value : m_values.values())
        value->Read(reader);
}

void TInvFlightInfoTabBuffer::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    for (const auto &value : m_values.values())
        value->SaveRows(controls, dialogLinkNo, GroupBase);
}

void TInvFlightInfoTabBuffer::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // A tag below 1, or one that no value is registered under, is passed over without an
        // error.
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
}

// Only the operators count. Text or numbers entered beside an operator that is not set leave the
// tab in its initial state.
bool TInvFlightInfoTabBuffer::IsInitialState(bool) const
{
    if (Gated())
        return true;
    for (const Op *op : {&fbAircraftType, &fbMealService, &fbFlightDuration, &fbCheckInTime, &fbSegmentMileage,
                         &fbAirLocator, &fbNumStops, &fbMisc}) {
        if (op->IsSet())
            return false;
    }
    return true;
}

void TInvFlightInfoTabBuffer::AddCriteriaLines(SummaryLines &lines) const
{
    if (Gated())
        return;
    const auto text = [&](const Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            AddLine(lines, op.Summarize(caption, value));
    };
    const auto range = [&](const Op &op, const QString &caption, const QString &from, const QString &to) {
        if (op.IsSet())
            AddLine(lines, op.SummarizeRange(caption, from, u"to"_s, to));
    };
    text(fbAircraftType, u"Aircraft Type"_s, cbAircraftType.text);
    text(fbMealService, u"Meal Service"_s, cbMealService.text);
    range(fbFlightDuration, u"Flight Duration"_s, edFlightLengthFrom.text, edFlightLengthTo.text);
    // The check-in bounds are stored as fractions of a day, so they are turned into clock times
    // here; the other ranges show their text as typed.
    range(fbCheckInTime, u"Check-in Time"_s, checkInTimeText(edCheckinTimeFrom), checkInTimeText(edCheckinTimeTo));
    range(fbSegmentMileage, u"Segment Mileage"_s, edSegMileFrom.text, edSegMileTo.text);
    text(fbAirLocator, u"Air Locator"_s, edAirLocator.text);
    // Rounded in the same way as in BuildWhere, so the summary names the number the query
    // compares: 1.6 becomes 2 in both.
    text(fbNumStops, u"Number of Stops"_s, QString::number(std::llround(edNumStops.Amount())));
    text(fbMisc, u"Miscellaneous"_s, edMisc.text);
}

void TInvFlightInfoTabBuffer::BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    Q_UNUSED(g);
    Q_UNUSED(a);
}

bool TInvFlightInfoTabBuffer::BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const
{
    if (Gated())
        return false;
    // With the gate already passed, this is true exactly when at least one operator of the tab is
    // set.
    const bool result = !IsInitialState(false);
    TWhereClause &w = g.Where();
    const auto str = [&](const Op &op, const QString &column, const Text &value) {
        w.BuildExpStr(op.op, column, value.text, op.IsSet(), true, true);
    };
    // Describes how to reach a column of the same inventory through a sub-select: the outer
    // INVENTORYNO, the key and table to match it with, and the column to test.
    const auto onInventory = [&](const QString &column) {
        return FieldOpSQLFuncs::SubSelect{a.inv + u".INVENTORYNO"_s, u"INVENTORYNO"_s, u"INVENTORY"_s, column};
    };
    // The text columns and NOOFSTOPS are named without the inventory alias, so they resolve only
    // while no other table in the FROM list has a column of the same name.
    str(fbAircraftType, u"AIRCRAFTTYPE"_s, cbAircraftType);
    str(fbMealService, u"MEALSERVICE"_s, cbMealService);
    // The flight length bounds go in as the typed text, unlike the mileage bounds, which carry an
    // evaluated number as well.
    FieldOpSQLFuncs::AddStrRangeWhere(w, fbFlightDuration.op, edFlightLengthFrom.text, edFlightLengthTo.text,
                                      a.inv + u".FLIGHTLENGTH"_s, onInventory(u"FLIGHTLENGTH"_s), false, true);
    FieldOpSQLFuncs::AddTimeRangeWhere(w, fbCheckInTime.op, BoundOf(edCheckinTimeFrom), BoundOf(edCheckinTimeTo),
                                       a.inv + u".CHECKINTIME"_s, onInventory(u"CHECKINTIME"_s));
    FieldOpSQLFuncs::AddNumberRangeWhere(w, fbSegmentMileage.op, BoundOf(edSegMileFrom), BoundOf(edSegMileTo),
                                         a.inv + u".SEGMENTMILEAGE"_s, onInventory(u"SEGMENTMILEAGE"_s));
    str(fbAirLocator, u"AIRCRAFTLOCATOR"_s, edAirLocator);
    w.BuildExpInt(fbNumStops.op, u"NOOFSTOPS"_s, std::llround(edNumStops.Amount()), fbNumStops.IsSet());
    str(fbMisc, u"MISCELLANEOUS"_s, edMisc);
    return result;
}
