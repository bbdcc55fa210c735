#pragma once

#include "data/json/jsonvalue.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class FieldDefs;
struct FieldDef;
class Table;

/**
 * Reading rows of the JSON forms into datasets, shared by the dataset and
 * delta readers. Rows are read into new data of their own, which a dataset
 * takes over only once the whole document has been read, so that a document
 * that fails anywhere leaves the dataset as it was.
 */
namespace DatasetJsonReading {

/// The suffix that row members of nested datasets may lack: the document's, or "query".
QString lookupSuffix(const QString &documentSuffix);

/**
 * The column of `level` a row member names: a name beginning with a digit is
 * a position (mapped through `positions` when given, else the column itself);
 * any other name is a field name, or that name followed by `suffix`. Raises
 * "TDatasetJSONConverter.FindField Error: Field <name> not found".
 */
int columnOf(const FieldDefs &level, const QString &name, const QString &suffix,
             const std::vector<int> *positions = nullptr);

/**
 * Reads row objects of one level (members by name or position, nested
 * datasets as arrays of row objects) into a table as unmodified rows, with
 * what a cursor does to written text: trailing blanks trimmed when the
 * dataset asks for it, strings cut to their size. Raises for an unknown
 * field, a value that does not convert, a nested value that is not an array
 * of objects, or a required field left NULL; the table is then only good for
 * throwing away.
 */
class RowLoader
{
public:
    RowLoader(const FieldDefs &level, const QString &suffix, bool trimTrailingBlanks,
              const std::vector<int> *positions = nullptr);
    ~RowLoader();
    RowLoader(const RowLoader &) = delete;
    RowLoader &operator=(const RowLoader &) = delete;

    void load(const JsonObject &row, Table &table);

private:
    int columnFor(const QString &name, size_t memberIndex);
    RowLoader &child(int column);
    QVariant fitted(const FieldDef &def, QVariant held) const;

    const FieldDefs &m_level;
    QString m_suffix;
    bool m_trimTrailingBlanks;
    const std::vector<int> *m_positions;
    // Member names met so far with their columns, in the order first met:
    // the reader shares each name's string between rows, so a name is known
    // again by its characters' address.
    std::vector<std::pair<QString, int>> m_names;
    std::vector<int> m_columns; // of the current row's members
    std::vector<std::unique_ptr<RowLoader>> m_children;
};

} // namespace DatasetJsonReading
