#pragma once

#include <QString>

class DataSet;
class QIODevice;

/**
 * Binary save and load of a whole dataset: its structure, every row with its
 * nested rows, and its change log (update states and loaded values), for
 * files and resources such as the translation data.
 *
 * Layout, little-endian: the four bytes "KVDS", the format version (quint16,
 * now 1), a reserved quint16 (0), the payload's length in bytes (quint64)
 * and its CRC-32 (quint32), then the payload, written with QDataStream
 * (Qt 6.0 format): the structure (field count, then per field its name, type
 * name, size, required flag and, for a nested field, its structure), then
 * the rows of the top level. Rows of a level: the count of live rows, each
 * with its state (0 unmodified, 1 modified, 2 inserted) and content, then
 * the count of deleted rows, each with its content. A row's content: every
 * value (a null flag byte, then the value in its type's form), a flag and
 * the loaded values when it has them, and per nested field a flag and that
 * field's rows.
 *
 * What is saved is the data of the dataset's level (for a nested cursor,
 * the rows of its parent row); a pending, unposted edit is not part of it.
 * Loading replaces the dataset's data as DataSet::loadDelta does and
 * restores the change log: restoring save point 0 (or cancelUpdates) gives
 * the loaded data back, deleted rows returning at the end. A stream that is
 * not one of ours, of an unknown version, damaged or cut short raises
 * DataSetError and leaves the dataset as it was.
 */
namespace DataSetStream {

/// Writes the data of an open dataset to `device`, which is open for writing.
void saveToStream(const DataSet &dataSet, QIODevice &device);
/// Replaces the data of `dataSet` by what `device` (open for reading) holds from its position.
void loadFromStream(DataSet &dataSet, QIODevice &device);
/// Writes the file whole or not at all: an existing file stays as it was when writing fails.
void saveToFile(const DataSet &dataSet, const QString &fileName);
void loadFromFile(DataSet &dataSet, const QString &fileName);

} // namespace DataSetStream
