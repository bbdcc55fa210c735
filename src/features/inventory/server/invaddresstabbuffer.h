#pragma once

#include "features/inventory/server/invgentabbuffer.h"

/**
 * The "Address" filter tab of the group-inventory manager: the address kept
 * on the INVENTORY row. Its criteria count only for the travel categories
 * none, Hotel and Miscellaneous; for any other they are passed over and kept.
 */
class TInvAddressTabBuffer : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 24000;

    explicit TInvAddressTabBuffer(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TInvAddressTabBuffer, GroupBase);
    QString GetTabCaption() const override;

    /// The general tab's travel category; set by the query buffer, not owned.
    const TabValues::WholeKey *TravelCat = nullptr;

    void BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;
    bool BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;
    /// True when the travel category passes the tab's criteria over.
    bool Gated() const;

    const TabValues::ValueList &Values() const { return m_values; }

    TabValues::Op &fbAddress1;
    TabValues::Op &fbAddress2;
    TabValues::Op &fbZip;
    TabValues::Op &fbState;
    TabValues::Op &fbCity;
    TabValues::Op &fbCountry;
    TabValues::Op &fbPhone;
    TabValues::Op &fbFAX;
    TabValues::Text &edAddress1;
    TabValues::Text &edAddress2;
    TabValues::Text &edZip;
    TabValues::Text &edState;
    TabValues::Text &edCity;
    TabValues::Text &edCountry;
    TabValues::Text &edPhone;
    TabValues::Text &edFAX;
};
