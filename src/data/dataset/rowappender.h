#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

class DataSet;
class DataSetStore;
class FieldDefs;
class Table;

/**
 * Adds rows to an open top-level dataset, or to the nested rows of a
 * dataset's current row, by writing their cells straight into the table:
 * what append(), writing each field and post() give on a dataset that logs
 * no changes, without an insert per row. post()'s check of the required
 * fields stays: a row without a value for one raises the same DataSetError
 * and is not added.
 *
 * Only for a target that canAppend() or canAppendNested() accepts; any other
 * takes its rows through append() and post(). A top-level dataset's
 * controls are disabled from the first row read (rowsRead()) until the
 * appender goes, as while a query's rows are copied; when it goes, the
 * dataset stands on the last row added (where it stood when none was), and
 * observers hear once, as one dataChanged, that rows were read. Nested rows
 * are made at the first row added, as a cursor's first insert makes them;
 * when the appender goes, the cursors showing them hear of the rows added.
 */
class RowAppender
{
public:
    /**
     * Whether `target` may take rows so: open on rows of its own that no
     * other cursor shows, browsing them in stored order (no index, filter or
     * status filter), logging no changes, without insert or post handlers
     * or unique index definitions, and the dataset columns `columns` (the
     * first of each pair) all writable.
     */
    static bool canAppend(const DataSet &target, const std::vector<std::pair<int, int>> &columns);
    /**
     * Whether the nested rows of `master`'s current row in its nested field
     * of column `nestedColumn` may take rows so: `master` browsing, on a
     * row, over data that logs no changes, and no column of `columns` (of
     * the nested rows) a nested field itself.
     */
    static bool canAppendNested(const DataSet &master, int nestedColumn,
                                const std::vector<std::pair<int, int>> &columns);

    explicit RowAppender(DataSet &target);
    /// Adds to the nested rows of `master`'s current row (see canAppendNested()); rows it makes
    /// have room for `rowsExpected` at first (16 for 0, as a cursor's insert gives).
    RowAppender(DataSet &master, int nestedColumn, int rowsExpected);
    ~RowAppender();
    RowAppender(const RowAppender &) = delete;
    RowAppender &operator=(const RowAppender &) = delete;

    /// The structure of the rows added.
    const FieldDefs &level() const { return m_level; }
    /// The table whose cells newRow() hands out; only after newRow().
    Table &table() { return *m_table; }
    /// Whether the dataset drops the trailing blanks of the texts written into it.
    bool trimsTrailingBlanks() const;
    /// Tells that the source gave a row, whether or not it is added.
    void rowsRead();
    /// An empty row, shown nowhere until add(); write its cells through table().
    quint32 newRow();
    /// Adds the row written since newRow() after the rows there are; raises, dropping the row,
    /// when a required field has no value.
    void add(quint32 slot);
    /// Drops the row written since newRow() without adding it.
    void discard(quint32 slot);

private:
    void checkRequiredNested(quint32 slot) const;

    /// The top-level dataset taking the rows; nullptr for nested rows.
    DataSet *m_target = nullptr;
    DataSetStore &m_store;
    const FieldDefs &m_level;
    Table *m_table = nullptr;
    /// For nested rows: the table and row they belong to.
    Table *m_parentTable = nullptr;
    quint32 m_parentSlot = 0;
    int m_nestedColumn = -1;
    int m_rowsExpected = 0;
    int m_added = 0;
    bool m_controlsDisabled = false;
};
