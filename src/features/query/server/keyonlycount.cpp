/*
 * Rewrites a statement held as a list of lines, in place and block by block: each pass of the loop
 * finds a SELECT and its FROM, trims what lies between and after them, and goes on behind the next
 * UNION. A clause is recognised only where its keyword opens a line, so one further inside a line
 * is not seen.
 */
#include "features/query/server/keyonlycount.h"

#include <initializer_list>

namespace ManagerResults {

namespace {

// The space after the keyword keeps longer words out: UNION matches "UNION ALL", but FROM does not
// match "FROMDATE".
bool lineMatches(const QString &line, const QString &keyword)
{
    const QString text = line.trimmed().toUpper();
    return text == keyword || text.startsWith(keyword + u' ');
}

bool matchesAny(const QString &line, std::initializer_list<const char *> keywords)
{
    for (const char *keyword : keywords) {
        if (lineMatches(line, QLatin1String(keyword)))
            return true;
    }
    return false;
}

qsizetype nextMatching(const QStringList &lines, qsizetype from, std::initializer_list<const char *> keywords)
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (matchesAny(lines.at(i), keywords))
            return i;
    }
    return -1;
}

} // namespace

QStringList KeyOnlyCountSQL(const QStringList &sql, const QString &keyColumn)
{
    QStringList lines = sql;
    qsizetype start = 0;
    while (true) {
        const qsizetype select = nextMatching(lines, start, {"SELECT"});
        if (select < 0)
            break;
        const qsizetype from = nextMatching(lines, select + 1, {"FROM"});
        if (from < 0)
            break;
        lines.remove(select + 1, from - select - 1);
        lines.insert(select + 1, keyColumn);
        qsizetype i = select + 3; // after the FROM line
        while (i < lines.size() && !matchesAny(lines.at(i), {"WHERE", "ORDER BY", "GROUP BY", "UNION"})) {
            if (lines.at(i).trimmed().toUpper().startsWith(u"LEFT OUTER JOIN"))
                lines.removeAt(i);
            else
                ++i;
        }
        qsizetype end = nextMatching(lines, i, {"ORDER BY", "GROUP BY", "UNION"});
        if (end < 0)
            break;
        if (lineMatches(lines.at(end), QStringLiteral("GROUP BY"))) {
            lines[select] = QStringLiteral("SELECT DISTINCT");
            const qsizetype after = nextMatching(lines, end, {"UNION", "ORDER BY"});
            // HAVING stands before the next UNION or ORDER BY and goes too; `end` then points at
            // that next line, or past the list when neither follows.
            lines.remove(end, (after < 0 ? lines.size() : after) - end);
            if (end >= lines.size())
                break;
        }
        if (lineMatches(lines.at(end), QStringLiteral("ORDER BY"))) {
            lines.remove(end, lines.size() - end);
            break;
        }
        start = end + 1; // after the UNION line
    }
    return lines;
}

} // namespace ManagerResults
