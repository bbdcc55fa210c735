/*
 * Supplies the default reactions to dataset notices: changes to the rows shown fall back on
 * dataChanged(), so overriding that one is enough to stay current, while the rest do nothing.
 */
#include "data/dataset/datasetobserver.h"

#include "data/dataset/dataset.h"

DataSetObserver::~DataSetObserver()
{
    // Unregistering erases the dataset from m_observed, so the loop runs over a copy.
    const std::vector<DataSet *> observed = m_observed;
    for (DataSet *dataSet : observed)
        dataSet->removeObserver(this);
}

void DataSetObserver::dataChanged(DataSet &)
{
}

void DataSetObserver::rowsInserted(DataSet &dataSet, int, int)
{
    dataChanged(dataSet);
}

void DataSetObserver::rowsRemoved(DataSet &dataSet, int, int)
{
    dataChanged(dataSet);
}

void DataSetObserver::rowMoved(DataSet &dataSet, int, int)
{
    dataChanged(dataSet);
}

void DataSetObserver::pendingRowChanged(DataSet &dataSet)
{
    dataChanged(dataSet);
}

void DataSetObserver::rowEdited(DataSet &, const Field *)
{
}

void DataSetObserver::cursorMoved(DataSet &)
{
}

void DataSetObserver::stateChanged(DataSet &)
{
}
