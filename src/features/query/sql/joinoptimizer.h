#pragma once

class TKSPlusSQLGenerator;
class TFromClause;
class TWhereClause;

/*
 * Rewrites a manager query's FROM list once before it is rendered: a joined
 * table that the filters select on becomes the root, so that Firebird starts
 * from the selective index instead of walking every row of the manager's table.
 * The rules for each root are the ones its feature registered (JoinRewrite).
 */
namespace JoinOptimizer {

void OptimizeJoins(TKSPlusSQLGenerator &generator);
/// From position 1, LEFT JOINs become inner joins up to the first line that
/// is no join; the joins the features registered as kept outer stay LEFT
/// (a list's optional child rows), and so does a join whose columns `where`
/// tests for NULL (and the joins that hang on it): an inner join would drop
/// the rows the test looks for.
void StrengthenLeadingJoins(TFromClause &from, const TWhereClause *where = nullptr);

} // namespace JoinOptimizer
