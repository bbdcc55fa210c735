#include "features/reference/client/rowschangewatch.h"

#include "data/dataset/dataset.h"

RowsChangeWatch::RowsChangeWatch(DataSet &dataSet)
{
    watch(dataSet);
}

void RowsChangeWatch::watch(DataSet &dataSet)
{
    if (m_dataSet == &dataSet)
        return;
    // The dataset watched before may be gone already; one still there only marks changes nobody reads.
    m_dataSet = &dataSet;
    dataSet.addObserver(this);
    m_changed = true;
}

RowsChangeWatch::~RowsChangeWatch() = default;

void RowsChangeWatch::dataChanged(DataSet &)
{
    m_changed = true;
}

void RowsChangeWatch::rowEdited(DataSet &, const Field *field)
{
    // A value written in the edit buffer is not a row yet; a post (no field) is.
    if (!field)
        m_changed = true;
}
