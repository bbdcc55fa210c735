#pragma once

#include <QString>

class DataSet;

namespace ManagerResults {

/**
 * Copies the rows of `source` (ordered by `keyField`) into `target`, a new
 * in-memory dataset of the same structure, up to `keyCount` distinct keys;
 * every row of the last key copied is kept (A,A,B,C,D,E,E for five keys).
 * A `keyCount` of -1 copies every row. `source` keeps its position; `target`
 * ends on its first row with no pending changes.
 */
void CopyTopKeys(DataSet &source, DataSet &target, const QString &keyField, int keyCount);

} // namespace ManagerResults
