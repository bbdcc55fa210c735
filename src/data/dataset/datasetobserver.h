#pragma once

#include <vector>

class DataSet;
class Field;

/**
 * What views (the table model adapter, bound edits) learn from a dataset.
 * Nothing is sent while the dataset's controls are disabled; enabling them
 * again sends one dataChanged. An observer and a dataset may go away in
 * either order: each forgets the other.
 */
class DataSetObserver
{
public:
    DataSetObserver() = default;
    virtual ~DataSetObserver();
    DataSetObserver(const DataSetObserver &) = delete;
    DataSetObserver &operator=(const DataSetObserver &) = delete;

    /// The rows as a whole changed: opened, closed, loaded, reordered,
    /// filtered, or changed through another cursor.
    virtual void dataChanged(DataSet &dataSet);
    /// Rows `first` to `last` (0-based, in the order shown, as they are now)
    /// were added: posted through this cursor, or fetched on demand. The
    /// default treats it as dataChanged().
    virtual void rowsInserted(DataSet &dataSet, int first, int last);
    /// Rows `first` to `last` (as they were) no longer show: deleted through
    /// this cursor, or edited out of its filter. The default treats it as
    /// dataChanged().
    virtual void rowsRemoved(DataSet &dataSet, int first, int last);
    /// A row posted through this cursor moved from `from` to `to` (its place
    /// before and after; `to` counts the rows without it) and may hold new
    /// values. The default treats it as dataChanged().
    virtual void rowMoved(DataSet &dataSet, int from, int to);
    /// The cursor started an unposted row (insert, append) or dropped one
    /// (cancel): the rows shown are the same, the current row is not. The
    /// default treats it as dataChanged().
    virtual void pendingRowChanged(DataSet &dataSet);
    /// A value of the current row changed: `field` was written in the edit
    /// buffer, or (nullptr) the row was posted or its edit cancelled.
    virtual void rowEdited(DataSet &dataSet, const Field *field);
    /// The cursor moved to another row.
    virtual void cursorMoved(DataSet &dataSet);
    /// The state (inactive, browse, edit, insert) changed.
    virtual void stateChanged(DataSet &dataSet);

private:
    friend class DataSetNotifier;
    std::vector<DataSet *> m_observed;
};
