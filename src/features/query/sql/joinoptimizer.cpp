#include "features/query/sql/joinoptimizer.h"

#include "features/query/sql/sqlgenerator.h"

namespace {

const QString &optimizerMarketingJoin(int index)
{
    static const QString lines[3] = {
        QStringLiteral("JOIN PROFILEMARKETING REPPMPREF ON REPPMPREF.PROFILE_LINKNO = P.PROFILENO"),
        QStringLiteral("JOIN MARKETINGCODE REPMCODEPREF ON REPPMPREF.CODE_LINKNO = REPMCODEPREF.CODENO"),
        QStringLiteral("JOIN MARKETINGCATEGORY REPMCATPREF ON REPMCODEPREF.CATEGORY_LINKNO = REPMCATPREF.CATEGORYNO"),
    };
    return lines[index];
}

int optimizerIndexOfLine(const TFromClause &from, const QString &line)
{
    for (int i = 0; i < from.Count(); ++i) {
        if (from.Item(i).compare(line, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The report's marketing preference joins go right after the root.
void optimizerMoveMarketingPreferences(TFromClause &from)
{
    if (optimizerIndexOfLine(from, QStringLiteral("PROFILE P")) < 0)
        return;
    int found[3];
    for (int i = 0; i < 3; ++i) {
        found[i] = optimizerIndexOfLine(from, optimizerMarketingJoin(i));
        if (found[i] < 0)
            return;
    }
    QStringList lines = from.Items();
    for (int i = 0; i < 3; ++i)
        lines.removeAll(from.Item(found[i]));
    for (int i = 0; i < 3; ++i)
        lines.insert(1 + i, optimizerMarketingJoin(i));
    from.Clear();
    for (const QString &line : lines)
        from.AddItem(line, false, 0);
}

} // namespace

namespace JoinOptimizer {

void StrengthenLeadingJoins(TFromClause &from)
{
    for (int i = 1; i < from.Count(); ++i) {
        const QString line = from.Item(i);
        const QString upper = line.toUpper();
        if (upper.startsWith(u"LEFT JOIN PROFILEPASSENGER PP ON ") || upper.startsWith(u"LEFT JOIN PASSENGER T ON ")
            || upper.startsWith(u"LEFT JOIN MARKETING TG ON "))
            continue;
        if (upper.startsWith(u"LEFT JOIN ")) {
            from.SetItem(i, line.mid(5));
            continue;
        }
        if (!upper.startsWith(u"JOIN "))
            break;
    }
}

void OptimizeJoins(TKSPlusSQLGenerator &generator)
{
    TFromClause &from = generator.From();
    optimizerMoveMarketingPreferences(from);
}

} // namespace JoinOptimizer
