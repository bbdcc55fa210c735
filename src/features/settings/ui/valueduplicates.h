#pragma once

#include "data/dataset/dataset.h"

#include <QString>

/**
 * Whether a list's value is held by another row: every row counts, those
 * the list's filter hides included. Built once over the list's rows (a
 * cursor of its own, ordered by the value), each check is a key search, so
 * a long list answers many checks quickly.
 */
class ValueDuplicates
{
public:
    ValueDuplicates(DataSet &rows, const QString &valueField, const QString &keyField);

    /// True when a row whose key text is not `ownKey` (empty: a new row, none is its own) holds exactly `value`.
    bool Exists(const QString &value, const QString &ownKey);

private:
    DataSet m_all;
    QString m_valueField;
    QString m_keyField;
};
