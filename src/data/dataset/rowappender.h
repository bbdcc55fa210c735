#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

class DataSet;
class Table;

/**
 * Adds rows to an open top-level dataset by writing their cells straight into
 * its table: what append(), writing each field and post() give on a dataset
 * that logs no changes, without an insert per row. post()'s check of the
 * required fields stays: a row without a value for one raises the same
 * DataSetError and is not added.
 *
 * Only for a dataset that canAppend() accepts; any other takes its rows
 * through append() and post(). From the first row read (rowsRead()) until
 * the appender goes the dataset's controls are disabled, as while a query's
 * rows are copied; when it goes, the dataset stands on the last row added
 * (where it stood when none was), and observers hear once, as one
 * dataChanged, that rows were read.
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

    explicit RowAppender(DataSet &target);
    ~RowAppender();
    RowAppender(const RowAppender &) = delete;
    RowAppender &operator=(const RowAppender &) = delete;

    /// The table whose cells newRow() hands out.
    Table &table() { return m_table; }
    /// Whether the dataset drops the trailing blanks of the texts written into it.
    bool trimsTrailingBlanks() const;
    /// Tells that the source gave a row, whether or not it is added.
    void rowsRead();
    /// An empty row, shown nowhere until add(); write its cells through table().
    quint32 newRow();
    /// Adds the row written since newRow() after the rows there are; raises, dropping the row,
    /// when a required field has no value.
    void add(quint32 slot);

private:
    DataSet &m_target;
    Table &m_table;
    int m_added = 0;
    bool m_controlsDisabled = false;
};
