/*
 * Runs the FROM rewrite in one pass: the lines are copied out of the generator, edited by the
 * rules found for the first line, and written back. A separate function strengthens joins directly
 * in a FROM clause, without those rules.
 */
#include "features/query/sql/joinoptimizer.h"

#include "features/query/sql/joinrewrite.h"
#include "features/query/sql/sqlgenerator.h"

#include <algorithm>

namespace JoinOptimizer {

void StrengthenLeadingJoins(TFromClause &from, const TWhereClause *where)
{
    QSet<QString> kept;
    if (where) {
        QStringList lines;
        for (int i = 0; i < from.Count(); ++i)
            lines << from.Item(i);
        // Worked out before any line changes, because a join already turned inner no longer counts
        // as kept and could not protect the joins that hang on it.
        kept = JoinRewrite::KeptOuterAliases(lines, *where);
    }
    const QStringList keptStarts = JoinRewrite::KeptOuterStarts();
    for (int i = 1; i < from.Count(); ++i) {
        const QString line = from.Item(i);
        const QString upper = line.toUpper();
        if (std::any_of(keptStarts.cbegin(), keptStarts.cend(),
                        [&](const QString &start) { return upper.startsWith(start); }))
            continue;
        if (upper.startsWith(u"LEFT JOIN ")) {
            if (!kept.contains(JoinRewrite::AliasOf(line)))
                from.SetItem(i, line.mid(5));
            continue;
        }
        if (!upper.startsWith(u"JOIN "))
            break;
    }
}

void OptimizeJoins(TKSPlusSQLGenerator &generator)
{
    JoinRewrite::FromRewrite rewrite(generator);
    if (rewrite.count() == 0)
        return;
    // A root without rules yields null, and the list stays as it was.
    if (const JoinRewrite::Rules rules = JoinRewrite::RulesOf(rewrite.at(0)))
        rules(rewrite);
    rewrite.writeBack();
}

} // namespace JoinOptimizer
