#pragma once

#include <QtGlobal>

class DataSet;
class Field;
class TVelorFieldDef;
class TVelorFieldDefs;

/// The nested rows of a delta that an apply writes below their parent rows.
namespace NestedDeltaRows {

/// A key the client made up for a new row (0 or less, or none): the apply gives it a generator value.
bool KeyIsTemporary(const Field &field);
/**
 * Gives `key` to every inserted row below the current row of `dataSet` whose
 * field linked to `keyDef` holds 0 or less, at every nesting depth.
 */
void FillLinks(DataSet &dataSet, const TVelorFieldDefs &fieldDefs, const TVelorFieldDef &keyDef, qint64 key);

} // namespace NestedDeltaRows
