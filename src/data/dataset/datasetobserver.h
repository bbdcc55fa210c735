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

    /// The rows as a whole changed: opened, closed, loaded, rows added or
    /// removed, reordered, or changed through another cursor.
    virtual void dataChanged(DataSet &dataSet);
    /// A value of the current row changed: `field` was written in the edit
    /// buffer, or (nullptr) the row was posted or its edit cancelled.
    virtual void rowEdited(DataSet &dataSet, const Field *field);
    /// The cursor moved to another row.
    virtual void cursorMoved(DataSet &dataSet);
    /// The state (inactive, browse, edit, insert) changed.
    virtual void stateChanged(DataSet &dataSet);

private:
    friend class DataSet;
    std::vector<DataSet *> m_observed;
};
