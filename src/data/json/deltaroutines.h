#pragma once

#include <QString>

class DataSet;
class Field;

/**
 * Reading and adjusting the rows of a changed-rows dataset while a server
 * module applies updates.
 */

/// The value the current row will have (the new value when one is assigned,
/// else the old one) as text; empty text for NULL.
QString GetDeltaValueAsString(const DataSet &delta, const QString &fieldName);
/// The same as a whole number; 0 for NULL.
qint64 GetDeltaValueAsInteger(const DataSet &delta, const QString &fieldName);

/**
 * Whether the named field of the current row counts as changed: not a nested
 * dataset, a value assigned, and for a blob-type field old and new not both
 * NULL, for any other the new value unlike the old one. For string and memo
 * fields an empty text and NULL are the same value.
 */
bool DeltaFieldChanged(const DataSet &delta, const QString &fieldName);
/// As DeltaFieldChanged(delta, name), for a field of the delta found already.
bool DeltaFieldChanged(const Field &field);

/**
 * Gives `newKey` to the field `fieldName` of every inserted row, from the
 * first row, where the field exists and holds 0 or less (NULL included); with
 * `cascade` the rows of every nested dataset too. Ends on the first row.
 */
void ReplaceInsertedKeys(DataSet &dataset, const QString &fieldName, bool cascade, qint64 newKey);

/**
 * In the nested rows of the field `datasetFieldName`, from the nested
 * cursor's current row to its last, gives `newKey` to the key field of each
 * inserted row holding 0 or less, then moves the nested cursor to its first
 * row. The nested cursor is the one bound to that field (a temporary one,
 * starting at the first row, when none is bound).
 */
void FillNestedNewKeys(DataSet &dataset, const QString &datasetFieldName,
                       const QString &keyFieldName, qint64 newKey);
