/*
 * Sets out a select list one item a line: items A and B become "A," and "B".
 */
#include "features/reports/server/profilereportsql.h"

namespace ProfileReportSql {

QStringList Select(const QString &head, const QStringList &items)
{
    QStringList sql{head};
    for (qsizetype at = 0; at < items.size(); ++at)
        sql.append(at + 1 < items.size() ? items.at(at) + u',' : items.at(at));
    return sql;
}

} // namespace ProfileReportSql
