#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class DataSet;
class ParseStr;
class Table;
struct FieldDef;

/**
 * Copying rows and whole datasets between datasets.
 *
 * Field maps and field positions here follow the structure's column order
 * (Field::column()), which reordering fields for display does not change.
 */

/**
 * Appends a copy of the current record of `source` to `target`, fields
 * matched by name. Always answers true.
 *
 * `fieldMap` (may be nullptr) is kept by the caller between calls: one entry
 * per target field, the source field's position or -1 for a field not
 * copied. An empty map is built: nested dataset fields, fields that
 * `includeFields` (a comma-separated list, when not empty) does not name and
 * fields that `excludeFields` names are not copied; a field NAME is read,
 * with the prefix "PX", from PX_NAME, else P_NAME, else NAME. A target field
 * without a source field raises DataSetError "CopyDatasetRecord: Field Not
 * Found: " + prefix + " " + name; a kept map of the wrong length raises
 * "CopyDatasetRecord: Invalid FieldMap".
 *
 * Unless `force`, nothing is appended when every mapped source field is
 * null; with `nullsAsEmpty` any mapped field counts as a value. Text fields
 * take the source's text (a null becomes an empty text with `nullsAsEmpty`),
 * Largeint fields its 64-bit value, Float fields its number (0 when the
 * source does not read as one), a money field kept in hundredths a
 * whole-number source as hundredths (a query's BIGINT amount column, 1234
 * being 12.34), any other field its value as it is.
 */
bool CopyDatasetRecord(const DataSet &source, DataSet &target, const ParseStr *excludeFields = nullptr,
                       const QString &includeFields = {}, bool force = false,
                       bool nullsAsEmpty = false, const QString &prefix = {},
                       std::vector<int> *fieldMap = nullptr);

/// The fields a kept map of CopyDatasetRecord copies, as (target field, source field) pairs in target order;
/// raises "CopyDatasetRecord: Invalid FieldMap" for a map that names a field past `sourceFieldCount`.
std::vector<std::pair<int, int>> CopiedFields(const std::vector<int> &fieldMap, int sourceFieldCount);

/// CopyDatasetRecord with its kept map reduced to the fields it copies (CopiedFields): a wide target is
/// then not walked field by field for every record.
bool CopyMappedRecord(const DataSet &source, DataSet &target, const std::vector<std::pair<int, int>> &copiedFields,
                      bool force = false, bool nullsAsEmpty = false);

/**
 * Moves `source` to its first row and gives `target` every row `source`
 * shows, in its order, with all their nested rows, as unchanged data (no
 * change log). `target` reloads: it takes the source's structure, its
 * clones and nested cursors close (modules bind them again in afterOpen),
 * afterOpen fires and it stands on the first row. Copying a dataset onto
 * itself merges its change log instead (the rebase), keeping its cursors.
 * Answers `target`.
 */
DataSet &CopyToClientDataset(DataSet &source, DataSet &target);

/**
 * What CopyToClientDataset followed by emptying and closing `source` gives,
 * without the copy where it can: when `source` owns its rows and shows them
 * all in stored order (no index, filter or status filter), `target` takes
 * them over whole (see DataSet::takeRows()); otherwise they are copied and
 * `source` emptied. `source` ends closed either way. Answers `target`.
 */
DataSet &moveToClientDataset(DataSet &source, DataSet &target);

/**
 * Removes every record and keeps the structure. On the top level this drops
 * the change log as well: the dataset is as freshly created, and its clones
 * and nested cursors stay open on the now empty rows. A nested cursor
 * deletes the records of its parent row (a logged change of that row).
 * A pending edit is cancelled first.
 */
void emptyDataSet(DataSet &dataSet);

/**
 * Replaces every record of the top-level dataset `dataSet` by the rows `fill`
 * appends to its emptied table (as loaded data, see LoadedRows), keeping its
 * structure and fields: a statement run again fills the same result without
 * building it anew. The change log is dropped; the dataset stands on its
 * first row as after an open. A failing `fill` leaves it empty.
 */
void refillDataSet(DataSet &dataSet, const std::function<void(Table &rows)> &fill);

/**
 * Replaces the data of `target` by an independent deep copy of what `source`
 * holds: its structure, every row with its nested rows, and its change log
 * (update states and loaded values; restoring save point 0 undoes them).
 * `source` is only read: its cursor does not move, none of its handlers or
 * observers runs, and nothing of the copy is shared with it, so a cache may
 * take or give the copy under the lock that guards `source`. A pending,
 * unposted edit of `source` is not part of its data. `target` reloads as
 * with CopyToClientDataset (its own afterOpen runs).
 */
void snapshotDataSet(const DataSet &source, DataSet &target);

/**
 * Copies a query's result into an editable dataset: `target` is closed and
 * gets the query's structure without nested fields and with no field
 * required, each definition passed to `adjustFieldDef` (may change its type
 * or size) before the dataset is created with every field writable. Then
 * every row of `query`, from its first, is appended and posted field by
 * field in order (a whole-number value entering a money field kept in
 * hundredths counts hundredths), until `stopBefore` (may be empty) answers true for the
 * query's current row. The query returns to its row; `target` ends on its
 * first row.
 */
void copyQueryToDataSet(DataSet &query, DataSet &target,
                        const std::function<void(FieldDef &def)> &adjustFieldDef = {},
                        const std::function<bool(const DataSet &query)> &stopBefore = {});
