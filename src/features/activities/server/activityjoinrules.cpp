/*
 * Gives statements rooted at ACTIVITY AC their join rule: with filtered action dates they start
 * from the date table, and the activity is joined back to it.
 */
#include "features/activities/server/activityjoinrules.h"

#include "features/profiles/server/profilejoinrules.h"

namespace {

using namespace JoinRewrite;
namespace Line = ProfileJoinLines;

void optimizeActivityJoins(FromRewrite &f)
{
    const int d = f.starts(Line::D);
    // Starting from the dates loses activities without a date row, which is acceptable only when a
    // date filter rejects them anyway.
    if (d >= 0 && !f.gen().HasActivityExclude && ProfileJoinRules::ActivityDateFiltered(f)) {
        // Copied before the re-rooting, because its condition is needed again for the activity's
        // join.
        const QString dLine = f.at(d);
        f.reroot({d}, {TableAndAlias(dLine)});
        f.insert(1, QStringLiteral("LEFT JOIN ACTIVITY AC ON ") + ConditionOf(dLine));
    }
    StrengthenLeading(f, ProfileJoinRules::KeptLeadingStarts());
}

} // namespace

void RegisterActivityJoinRules()
{
    RegisterRoot(QStringLiteral("ACTIVITY AC"), optimizeActivityJoins);
}
