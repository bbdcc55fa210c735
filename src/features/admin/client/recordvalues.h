#pragma once

#include <QList>
#include <QString>

#include <optional>

class DataSet;

/// A column of a record set by a global change: a text, or none to clear the column.
struct RecordValue
{
    QString field;
    std::optional<QString> text;
};
using RecordValues = QList<RecordValue>;

namespace RecordValueWriter {

/**
 * Writes each value whose field the row has into the row in edit: none
 * clears it; a text column takes the text, a whole-number column the text as
 * a number, a date-time column the text as a date and time, a memo the text.
 * Any other column type raises "Cannot set <field>.".
 */
void Write(DataSet &row, const RecordValues &values);

} // namespace RecordValueWriter
