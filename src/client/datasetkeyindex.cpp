/*
 * Maps integer keys to row numbers, so find need not scan the data set. The map is a cache: find
 * rebuilds it when the row count differs or a found row no longer holds the key.
 */
#include "client/datasetkeyindex.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <utility>

DatasetKeyIndex::DatasetKeyIndex(QString keyField)
    : m_keyField(std::move(keyField))
{
}

void DatasetKeyIndex::rebuild(const DataSet &dataSet)
{
    m_rows.clear();
    m_rowCount = dataSet.recordCount();
    const Field &key = dataSet.fieldByName(m_keyField);
    // From the last row, so that the first of equal keys wins.
    for (int row = m_rowCount - 1; row >= 0; --row) {
        // A null would convert to 0 and pass for a real key 0.
        const QVariant value = dataSet.valueAt(row, key);
        if (!value.isNull())
            m_rows.insert(value.toLongLong(), row);
    }
}

int DatasetKeyIndex::find(const DataSet &dataSet, qint64 key)
{
    if (!dataSet.isActive()) {
        clear();
        return -1;
    }
    const Field &keyField = dataSet.fieldByName(m_keyField);
    auto holds = [&](int row) {
        if (row < 0 || row >= dataSet.recordCount())
            return false;
        const QVariant value = dataSet.valueAt(row, keyField);
        return !value.isNull() && value.toLongLong() == key;
    };
    if (m_rows.isEmpty() || m_rowCount != dataSet.recordCount())
        rebuild(dataSet);
    int row = m_rows.value(key, -1);
    // Rows can move without changing the count: if key 7 was mapped to row 2 but now stands at row
    // 0, holds(2) fails and the rebuild answers 0.
    if (row >= 0 && !holds(row)) {
        rebuild(dataSet);
        row = m_rows.value(key, -1);
    }
    return row;
}
