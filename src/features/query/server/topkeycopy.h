#pragma once

#include <QString>

#include <functional>

class DataSet;
struct FieldDef;

namespace ManagerResults {

/**
 * Copies the rows of `source` (ordered by `keyField`) into `target`, a new
 * in-memory dataset of the same structure, up to `keyCount` distinct keys;
 * every row of the last key copied is kept (A,A,B,C,D,E,E for five keys).
 * A `keyCount` of -1 copies every row. `source` keeps its position; `target`
 * ends on its first row with no pending changes. `adjustFieldDef` may change
 * a column of the copy (its type or size) before it is made. With `tieField`,
 * a further key whose value in that field equals the last key's is copied too.
 */
void CopyTopKeys(DataSet &source, DataSet &target, const QString &keyField, int keyCount,
                 const std::function<void(FieldDef &)> &adjustFieldDef = {}, const QString &tieField = {});

} // namespace ManagerResults
