#pragma once

#include "features/inventory/server/invgentabbuffer.h"

/**
 * The "Detail" filter tab of the group-inventory manager: the inventory's
 * priced lines (INVENTORYDETAIL, alias ID) and the counts of their places
 * (INVENTORYINSTANCE): blocked, sold (places with SHAREQTY 0), available,
 * and the synchronized database a line's places are allocated to.
 *
 * Single criteria depend on the general tab's travel category (TravelCat):
 * the misc text, the cruise category and deck, and the price per unit or per
 * person.
 */
class TInvDetailTabBuffer : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 25000;

    /// The sold places of a line: its place rows with SHAREQTY 0, in all databases.
    static QString SoldCountSQL();
    /// The places of a line allocated to database `syncDb`.
    static QString AllocatedCountSQL(qint64 syncDb);

    explicit TInvDetailTabBuffer(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TInvDetailTabBuffer, GroupBase);
    QString GetTabCaption() const override;

    /// The general tab's travel category; set by the query buffer, not owned.
    const TabValues::WholeKey *TravelCat = nullptr;

    /// The detail join, when forced, when counts are shown or when a detail criterion is set.
    void BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a, bool forceJoin, bool incCounts) const;
    /// The detail criteria; `allocToDB` becomes the Allocated To database when that operator is
    /// set. True when the tab is not in its initial state.
    bool BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a, qint64 &allocToDB) const;
    /// The blocked count the availability criteria use: the allocated places with Allocated To, else QUANTITY.
    QString BlockedCountSQL() const;

    const TabValues::ValueList &Values() const { return m_values; }

    TabValues::Op &fbQuantity;
    /// Saved as "FBDESCIPTION".
    TabValues::Op &fbDesciption;
    TabValues::Op &fbMisc;
    TabValues::Op &fbCategory;
    TabValues::Op &fbDeck;
    TabValues::Op &fbPrice;
    TabValues::Op &fbAvail;
    TabValues::Op &fbSold;
    TabValues::Op &fbInvenDtlNo;
    TabValues::WholeKey &edInvenDtlNo;
    /// Any Available?: 0 no choice, 1 Yes, 2 No.
    TabValues::Index &cbAnyAvail;
    TabValues::Number &edAvailFrom;
    TabValues::Number &edAvailTo;
    TabValues::Number &edSoldFrom;
    TabValues::Number &edSoldTo;
    /// Saved as "EDDESCIPTION".
    TabValues::Text &edDescription;
    TabValues::Text &edMisc;
    TabValues::Text &edCategory;
    TabValues::Text &edDeck;
    TabValues::Number &edQuantityTo;
    TabValues::Number &edQuantityFrom;
    /// Amounts as entered (the columns hold hundredths).
    TabValues::Number &dePriceFrom;
    TabValues::Number &dePriceTo;
    TabValues::Op &fbAllocatedTo;
    /// The synchronized database (SYNCDBGUIDNO).
    TabValues::WholeKey &cbAllocatedTo;
    TabValues::Op &fbRateCode;
    TabValues::Text &edRateCode;

private:
    qint64 category() const { return InventoryTravelCategory::Of(TravelCat); }
    std::vector<TabValues::Value *> streamOrder() const;
    std::vector<TabValues::Value *> rowOrder() const;
};
