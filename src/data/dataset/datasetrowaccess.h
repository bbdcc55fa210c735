#pragma once

#include <QStringView>
#include <QVariant>

class DataSet;
class Field;

/// Reading any row a dataset cursor shows without moving the cursor.
class DataSetRowAccess
{
public:
    /// A value of row `row` (0-based, in the order shown) without moving the cursor.
    QVariant valueAt(int row, const Field &field) const;
    /**
     * As valueAt(row, field).toString() for a field whose cells are stored as
     * texts, read in place (empty for NULL) and valid until the rows change;
     * answers false, leaving `text` alone, for a field stored otherwise and for
     * the row being edited, whose shown values are not stored yet.
     */
    bool textAt(int row, const Field &field, QStringView &text) const;
    /// The display text of row `row`, get-text handler included, without moving the cursor.
    QString displayTextAt(int row, const Field &field) const;

protected:
    DataSetRowAccess() = default;
    ~DataSetRowAccess() = default;
    DataSetRowAccess(const DataSetRowAccess &) = delete;
    DataSetRowAccess &operator=(const DataSetRowAccess &) = delete;

private:
    /// The cursor, checked open and holding row `row`: else DataSetError.
    const DataSet &cursorOn(int row) const;
};
