#pragma once

#include "features/inventory/server/invgentabbuffer.h"

/**
 * The "Itinerary" filter tab of the group-inventory manager: the flight or
 * train number, any leg's depart and stop criteria (II1A, II1B) and the
 * first and last legs (II2, II3).
 *
 * Which criteria apply follows the general tab's travel category
 * (TravelCat): criteria outside it are passed over by the summary, the SQL
 * and the initial-state test, but kept, so that switching back to a category
 * they fit shows them again; saves write them as they are.
 */
class TInvItinTabBuffer : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 22000;

    explicit TInvItinTabBuffer(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TInvItinTabBuffer, GroupBase);
    QString GetTabCaption() const override;

    /// The general tab's travel category; set by the query buffer, not owned.
    const TabValues::WholeKey *TravelCat = nullptr;

    void BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;
    /// True when a criterion that counts for the travel category is set (not IsInitialState).
    bool BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;

    const TabValues::ValueList &Values() const { return m_values; }

    TabValues::Op &fbFlightNo;
    /// Saved as "EDFILGHTNO".
    TabValues::Text &edFlightNo;
    TabValues::Op &fbDepartShortCity;
    TabValues::Op &fbDepartLongCity;
    TabValues::Op &fbDepartDate;
    TabValues::Op &fbDepartTerminal;
    TabValues::Op &fbArriveShortCity;
    TabValues::Op &fbArriveLongCity;
    TabValues::Op &fbArriveDate;
    TabValues::Op &fbArriveTerminal;
    TabValues::Op &fbDescription;
    TabValues::Op &fbStartCityCode;
    TabValues::Op &fbStartCity;
    TabValues::Op &fbStartDate;
    TabValues::Op &fbEndCityCode;
    TabValues::Op &fbEndCity;
    TabValues::Op &fbEndDate;
    TabValues::Text &cbStartCityCode;
    TabValues::Text &cbStartCity;
    TabValues::Date &dpStartDateFrom;
    TabValues::Date &dpStartDateTo;
    TabValues::Text &cbEndCityCode;
    TabValues::Text &cbEndCity;
    TabValues::Date &dpEndDateFrom;
    TabValues::Date &dpEndDateTo;
    TabValues::Text &cbDepartShortCity;
    TabValues::Text &cbDepartLongCity;
    TabValues::Text &edDepartTerminal;
    TabValues::Text &cbArrivalShortCity;
    TabValues::Text &cbArrivalLongCity;
    TabValues::Text &edArriveTerminal;
    TabValues::Text &edDescription;
    TabValues::Date &dpDepartDateFrom;
    TabValues::Date &dpDepartDateTo;
    TabValues::Date &dpArrivalDateFrom;
    TabValues::Date &dpArrivalDateTo;

private:
    qint64 category() const { return InventoryTravelCategory::Of(TravelCat); }
    bool firstLegSet() const;
    bool lastLegSet() const;
    std::vector<TabValues::Value *> persistenceOrder() const;
};
