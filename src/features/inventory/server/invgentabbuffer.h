#pragma once

#include "features/inventory/server/inventorytabvalues.h"
#include "features/query/model/tabbuffer.h"

class TKSPlusSQLGenerator;

/// The table aliases of the inventory statement, the same in every query.
struct InventoryAliases
{
    QString inv = QStringLiteral("IG");
    QString vendor = QStringLiteral("IV");
    QString travCat = QStringLiteral("TCAT");
    QString itin1a = QStringLiteral("II1A");
    QString itin1b = QStringLiteral("II1B");
    QString itin2 = QStringLiteral("II2");
    QString itin3 = QStringLiteral("II3");
    QString detail = QStringLiteral("ID");
    QString group = QStringLiteral("IGRP");
    QString dest = QStringLiteral("IYDST");
    QString invInst = QStringLiteral("IIN");
};

/**
 * The "Inventory" filter tab of the group-inventory manager: the inventory
 * record itself (dates, vendor, service provider, IDs, duration, region,
 * destination, group names) and its travel category, which the other four
 * inventory tabs read to decide which of their criteria apply.
 *
 * Unless Include Expired Inventory is ticked, every statement keeps only
 * records without an expiration date or expiring today or later.
 */
class TInvGenTabBuffer : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 21000;

    explicit TInvGenTabBuffer(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TInvGenTabBuffer, GroupBase);
    QString GetTabCaption() const override;

    /// The group, destination, vendor and travel-category joins, in that order; always false
    /// (these joins never ask for DISTINCT rows).
    bool BuildFromJoin(TKSPlusSQLGenerator &g, const InventoryAliases &a, bool incTravCat, bool incVendor,
                       bool incDest, bool incGroup) const;
    void BuildWhere(TKSPlusSQLGenerator &g, const InventoryAliases &a) const;
    /// The group-name criterion on `groupPrefix` (the join's alias or, inside the join's own
    /// sub-select, its alias there); true when the operator is set.
    bool BuildGroupWhere(bool subSelect, TKSPlusSQLGenerator &g, const QString &groupPrefix, const QString &invPrefix,
                         bool inSubSelect) const;
    /// The group names as one upper-cased text, entries joined by ",".
    QString GroupValue() const;

    const TabValues::ValueList &Values() const { return m_values; }

    TabValues::Op &fbDateReserved;
    TabValues::Op &fbServProvCode;
    TabValues::Op &fbServProvName;
    TabValues::Op &fbInventoryID;
    TabValues::Op &fbDescription;
    TabValues::Op &fbDuration;
    TabValues::Op &fbStartDate;
    TabValues::Op &fbEndDate;
    TabValues::Op &fbUtilDate;
    TabValues::Op &fbNewRegion;
    TabValues::Op &fbRegion;
    TabValues::Op &fbGrouping;
    TabValues::Op &fbInventoryNo;
    TabValues::WholeKey &edInventoryNo;
    TabValues::Date &deDateReservedFrom;
    TabValues::Date &deDateReservedTo;
    TabValues::Date &dpStartDateFrom;
    TabValues::Date &dpStartDateTo;
    TabValues::Date &dpEndDateFrom;
    TabValues::Date &dpEndDateTo;
    TabValues::Date &dpUtilDateFrom;
    TabValues::Date &dpUtilDateTo;
    /// The travel category (InventoryTravelCategory); the other tabs' TravelCat.
    TabValues::WholeKey &cbInvTravCat;
    TabValues::RecordNo &vlVendor;
    TabValues::Text &cbServProvCode;
    TabValues::Text &cbServProvName;
    TabValues::OpCombo &cbNewRegion;
    TabValues::Text &cbRegion;
    /// Saved as "CBGROUPING".
    TabValues::OpCombo &edGrouping;
    TabValues::Text &edDescription;
    TabValues::Text &edInventoryID;
    TabValues::Number &edDurationFrom;
    TabValues::Number &edDurationTo;
    TabValues::Op &fbExpireDate;
    TabValues::Date &dpExpireFrom;
    TabValues::Date &dpExpireTo;
    /// Include expired inventory; saved as "CHNOTEXPIRED".
    TabValues::Check &chIncExpiredInv;
    TabValues::Op &fbGroupID;
    TabValues::Text &edGroupID;

private:
    std::vector<TabValues::Value *> persistenceOrder() const;
};
