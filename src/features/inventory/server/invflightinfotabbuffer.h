#pragma once

#include "features/inventory/server/invgentabbuffer.h"

/**
 * The flight (or train) information tab of the group-inventory manager: the
 * facts kept on the INVENTORY row. Its criteria count only for the travel
 * categories none, Air and Rail; for any other they are passed over and kept.
 */
class TInvFlightInfoTabBuffer : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 23000;

    explicit TInvFlightInfoTabBuffer(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TInvFlightInfoTabBuffer, GroupBase);
    /// "Train Info" for Rail, else "Flight Info".
    QString GetTabCaption() const override;

    /// The general tab's travel category; set by the query buffer, not owned.
    const TabValues::WholeKey *TravelCat = nullptr;

    void BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;
    bool BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;
    /// True when the travel category passes the tab's criteria over.
    bool Gated() const;

    const TabValues::ValueList &Values() const { return m_values; }

    TabValues::Op &fbAircraftType;
    TabValues::Op &fbMealService;
    TabValues::Op &fbFlightDuration;
    TabValues::Op &fbCheckInTime;
    TabValues::Op &fbSegmentMileage;
    TabValues::Op &fbAirLocator;
    TabValues::Op &fbNumStops;
    TabValues::Op &fbMisc;
    TabValues::Text &cbAircraftType;
    TabValues::Text &cbMealService;
    TabValues::Text &edFlightLengthFrom;
    TabValues::Text &edFlightLengthTo;
    TabValues::Text &edAirLocator;
    TabValues::Text &edMisc;
    /// Times of day as fractions of a day.
    TabValues::Number &edCheckinTimeFrom;
    TabValues::Number &edCheckinTimeTo;
    TabValues::Number &edSegMileFrom;
    TabValues::Number &edSegMileTo;
    TabValues::Number &edNumStops;
};
