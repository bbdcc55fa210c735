#pragma once

#include <QString>
#include <QStringList>

namespace ManagerResults {

/**
 * The statement a union (or several filters) is counted by: each SELECT
 * block keeps only `keyColumn` (the main table's key) and its FROM,
 * WHERE and UNION lines. Outer joins ("LEFT OUTER JOIN …") go, as they do
 * not restrict the rows (exclusion anti-joins stay); a grouped block becomes
 * SELECT DISTINCT without its GROUP BY and HAVING; the final ORDER BY goes.
 * Its rows are the keys to count.
 */
QStringList KeyOnlyCountSQL(const QStringList &sql, const QString &keyColumn);

} // namespace ManagerResults
