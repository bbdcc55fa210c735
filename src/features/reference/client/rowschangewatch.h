#pragma once

#include "data/dataset/datasetobserver.h"

/**
 * Tells a module that the rows of a dataset it keeps indexes of may have
 * changed: loaded, posted, deleted, reordered, or changed through another
 * cursor. Indexes built from the rows are built again when it says so, so
 * look-ups never answer from rows that are gone.
 */
class RowsChangeWatch final : public DataSetObserver
{
public:
    RowsChangeWatch() = default;
    explicit RowsChangeWatch(DataSet &dataSet);
    ~RowsChangeWatch() override;

    /// Watches `dataSet` from now on (a module whose main dataset is another after connecting); a new one counts as changed.
    void watch(DataSet &dataSet);

    bool changed() const { return m_changed; }
    /// The indexes were built from the rows as they are now.
    void markCurrent() { m_changed = false; }
    void markChanged() { m_changed = true; }

    void dataChanged(DataSet &dataSet) override;
    void rowEdited(DataSet &dataSet, const Field *field) override;

private:
    DataSet *m_dataSet = nullptr;
    bool m_changed = true;
};
