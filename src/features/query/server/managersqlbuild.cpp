/*
 * Turns a level's filter streams into one SQL text. One buffer is reloaded for each split stream
 * and builds its SELECT on a generator chained through UnionSelect; the evaluated texts are
 * collected with union lines between them.
 */
#include "features/query/server/managersqlbuild.h"

#include "platform/exception.h"

namespace ManagerSQL {

namespace {

void appendUnionPart(TKSPlusSQLGenerator &g, bool unionAll, QStringList &parts)
{
    // Emptied before Evaluate, so that the part's text carries no ORDER BY inside the union.
    g.OrderBy().Clear();
    g.Evaluate();
    if (!parts.isEmpty())
        parts << (unionAll ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
    parts << g.SQL();
}

} // namespace

void BuildSQLFromStreams(TKSPlusSQLGenerator &g, QStringList &sql, const QList<QByteArray> &streams,
                         const LevelBuild &build)
{
    if (streams.isEmpty())
        return;
    QStringList parts;
    const std::unique_ptr<ManagerSqlBuffer> buffer = build.makeBuffer();
    QList<QByteArray> split = streams;
    ApplyQueryForks(build.forks, split, [&build] { return std::unique_ptr<TManagerQueryBuffer>(build.makeBuffer()); });

    const TManagerOverride managerOverride = g.ManagerOverride;
    TKSPlusSQLGenerator *current = &g;
    for (qsizetype i = 0; i < split.size(); ++i) {
        buffer->LoadFromStream(split.at(i));
        if (i > 0) {
            current->UnionSelect = std::make_unique<TKSPlusSQLGenerator>();
            TKSPlusSQLGenerator *next = current->UnionSelect.get();
            next->OriginalManagerType = current->OriginalManagerType;
            next->ManagerOverride = current->ManagerOverride;
            current = next;
        }
        if (build.prepareGenerator)
            build.prepareGenerator(*buffer, *current);
        // Set after prepareGenerator, so an override made by that hook does not last; a part
        // builds from the entry value, not from what the previous build left.
        current->ManagerOverride = managerOverride;
        buffer->BuildSQLs(current, nullptr, build.columns, build.isLevel1);
        current->Where().Add(build.mainAlias + QStringLiteral(".AGENCY_LINKNO=:AGENCY"));
        appendUnionPart(*current, build.unionAll, parts);
        // The caller's list is assigned after the loop, so a throw here leaves it as it was.
        if (buffer->HasSetInvalidFieldOp())
            throw Exception(FilterConversionFailed);
    }
    sql = parts;
}

} // namespace ManagerSQL
