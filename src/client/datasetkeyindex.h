#pragma once

#include <QHash>
#include <QString>

class DataSet;

/**
 * Finds the row of a key in a loaded dataset in constant time: an index from
 * key to row position, made from the rows on first use and made again when a
 * row it points to no longer holds the key or the row count changed (rows
 * added, removed or reordered). The cursor never moves.
 */
class DatasetKeyIndex
{
public:
    explicit DatasetKeyIndex(QString keyField);

    const QString &keyField() const { return m_keyField; }
    /// Forgets the index; the next find makes it again.
    void clear() { m_rows.clear(); }
    /// The row (0-based, in the order shown) holding `key`; -1 when none does or `dataSet` is closed.
    int find(const DataSet &dataSet, qint64 key);

private:
    void rebuild(const DataSet &dataSet);

    QString m_keyField;
    QHash<qint64, int> m_rows;
    int m_rowCount = -1;
};
