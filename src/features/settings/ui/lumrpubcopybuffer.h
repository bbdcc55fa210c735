#pragma once

#include "data/columnname.h"

#include <QString>
#include <QStringList>

class DataSet;

/**
 * A partner publication row copied for pasting into a new one: its values
 * joined by tabs, in the order of Columns(): the keys, the texts, the agent
 * type and the print flag, but neither the agent profile link nor the second
 * phone. A tab typed in a text is copied as a blank.
 */
class LumrPubCopyBuffer
{
public:
    /// The buffer of the current row of `row`.
    static QString Of(const DataSet &row);
    /// Whether the buffer carries `column`.
    static bool Carries(ColumnName column);

    explicit LumrPubCopyBuffer(const QString &buffer);

    /// The value of `column` as copied; empty when the buffer is shorter or does not carry it.
    QString text(ColumnName column) const;
    /// The value of `column` as a number; -1 when it is none.
    qint64 number(ColumnName column) const;

private:
    static int position(ColumnName column);

    QStringList m_values;
};
