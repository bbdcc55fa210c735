/*
 * Lets the copy and stream routines read a DataSet's private state and swap its data, keeping no
 * state of its own. The readers return slot lists, or pointers and references into the dataset,
 * while adopt() works the other way and reopens a dataset on a store built elsewhere.
 */
#include "data/dataset/datasetaccess.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetstore.h"

std::vector<quint32> DataSetAccess::shownRows(const DataSet &dataSet)
{
    std::vector<quint32> rows;
    const int count = dataSet.m_view.count();
    rows.reserve(size_t(count));
    for (int row = 0; row < count; ++row)
        rows.push_back(dataSet.m_view.slotAt(row));
    return rows;
}

void DataSetAccess::checkActive(const DataSet &dataSet)
{
    dataSet.checkActive();
}

const FieldDefs &DataSetAccess::level(const DataSet &dataSet)
{
    return dataSet.fieldDefs();
}

const Table *DataSetAccess::table(const DataSet &dataSet)
{
    return dataSet.m_table;
}

bool DataSetAccess::isTopLevel(const DataSet &dataSet)
{
    // Compares addresses, so a nested level with the same fields as the top one still gives false.
    return dataSet.m_store && dataSet.m_level == &dataSet.m_store->structure();
}

DataSetStore &DataSetAccess::store(DataSet &dataSet)
{
    // Must come first, because m_store is dereferenced below without a null test.
    dataSet.checkActive();
    return *dataSet.m_store;
}

std::vector<Field *> DataSetAccess::fieldsByColumn(const DataSet &dataSet)
{
    std::vector<Field *> fields;
    fields.reserve(dataSet.m_fields.size());
    for (const auto &field : dataSet.m_fields)
        fields.push_back(field.get());
    return fields;
}

void DataSetAccess::adopt(DataSet &target, std::shared_ptr<DataSetStore> store)
{
    // Fails here, while target still holds its old data.
    target.compileIndex(store->structure(), target.m_indexFieldNames, target.m_indexName);
    target.close();
    target.unlinkFromMaster();
    target.m_fieldDefs = store->structure();
    store->setLogChanges(target.m_logChanges);
    store->setTrimTrailingBlanks(target.m_trimTrailingBlanks);
    store->setOwner(&target);
    // Both are taken before the call, since std::move(store) may empty the pointer before the
    // other arguments are evaluated.
    const FieldDefs &structure = store->structure();
    Table *root = &store->root();
    target.openOn(std::move(store), structure, root, DataSet::NoSlot, nullptr);
}
