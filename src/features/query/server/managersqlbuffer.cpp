/*
 * Bridges the generic generator entry point to the manager's own BuildSQL, and derives the count
 * statement from the same build.
 */
#include "features/query/server/managersqlbuffer.h"

#include "platform/exception.h"

void ManagerSqlBuffer::BuildSQLs(TCustomSQLGenerator *g, QStringList *sql, const TColList *manColumns,
                                 bool isLevel1)
{
    auto *plus = dynamic_cast<TKSPlusSQLGenerator *>(g);
    if (!plus)
        throw Exception(QStringLiteral("G is not TKSPlusSQLGenerator"));
    BuildSQL(*plus, sql, false, manColumns, isLevel1);
}

void ManagerSqlBuffer::BuildCountSQL(QStringList &countSql, const QString &extraCondition)
{
    TKSPlusSQLGenerator g;
    g.OriginalManagerType = GetMyManagerType();
    BuildSQL(g, &countSql, true, nullptr, false);
    if (!extraCondition.isEmpty()) {
        // BuildSQL has already written countSql, so the text must be evaluated again and replaced
        // once the condition is in.
        g.Where().Add(extraCondition);
        g.Evaluate();
        countSql = g.SQL();
    }
}
