/*
 * Rewrites the FROM list rooted at INVENTORY IG in two independent steps. The itinerary join can
 * become the root, with INVENTORY joined back on the same condition, and the IGRP join is
 * strengthened when the WHERE clause already demands a group row.
 */
#include "features/inventory/server/inventoryjoinrules.h"

#include "features/query/sql/joinrewrite.h"

#include <algorithm>

namespace {

using namespace JoinRewrite;

void optimizeInventoryJoins(FromRewrite &f)
{
    const int itin = f.starts(QStringLiteral("LEFT JOIN INVENTORYITIN "));
    bool onAfter = false;
    for (int i = std::max(itin, 0); itin >= 0 && i < f.count(); ++i)
        onAfter = onAfter || f.upperAt(i).contains(u" ON ");
    // A blank or NOT test on the legs keeps inventories without legs: no re-root then.
    const bool keptOuter = itin >= 0 && KeptOuterAliases(f.textLines(), f.where()).contains(AliasOf(f.at(itin)));
    if (itin >= 0 && onAfter && !keptOuter) {
        const QString line = f.at(itin);
        f.reroot({itin}, {TableAndAlias(line)});
        f.insert(1, QStringLiteral("LEFT JOIN INVENTORY IG ON ") + ConditionOf(line));
    }
    const int igrp = f.starts(QStringLiteral("LEFT JOIN INVENTORYMARKETING IGRP"));
    // INVMARKETINGNO>0 is not true for the NULLs of an unmatched left join, so the WHERE clause
    // drops those rows anyway.
    if (igrp >= 0 && f.whereStarts(QStringLiteral("IGRP.INVMARKETINGNO>0")))
        f.strengthen(igrp);
}

} // namespace

void RegisterInventoryJoinRules()
{
    RegisterRoot(QStringLiteral("INVENTORY IG"), optimizeInventoryJoins);
}
