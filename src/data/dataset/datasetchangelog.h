#pragma once

#include "data/dataset/cursorview.h"

class DataSet;
class Table;

/**
 * A dataset's change log as its cursor sees it: counting, merging and undoing the changes of its level
 * and of the levels nested below it, showing rows by update status, and loading another dataset's
 * changes (the class notes of DataSet tell the rules).
 */
class DataSetChangeLog
{
public:
    int changeCount() const;
    void mergeChangeLog();
    void cancelUpdates();
    int savePoint() const;
    void restoreSavePoint(int point);

    /// Which rows to show by update status; empty (the default) shows every
    /// row that is not deleted. Moves to the first row.
    UpdateStatuses statusFilter() const;
    void setStatusFilter(UpdateStatuses statuses);
    /// Whether the rows this cursor shows (under its current parent row, if nested) have deleted ones kept
    /// for the delta: what a status filter of deleted rows would show, known without making a view of them.
    bool hasDeletedRows() const;
    /// Whether a row nested under the current row, at any depth, is inserted, modified or deleted.
    bool hasNestedChanges() const;
    /// Replaces this dataset's data by the changed rows of `source` (see the class notes of DataSet).
    void loadDelta(const DataSet &source);

protected:
    DataSetChangeLog() = default;
    ~DataSetChangeLog() = default;
    DataSetChangeLog(const DataSetChangeLog &) = delete;
    DataSetChangeLog &operator=(const DataSetChangeLog &) = delete;

private:
    DataSet &cursor();
    const DataSet &cursor() const;
    int countChanges(const Table &table) const;
    void undoLevel(int point);
};
