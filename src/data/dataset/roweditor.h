#pragma once

#include <QString>
#include <QVariant>

#include <algorithm>
#include <vector>

class DataSet;
class Field;

/**
 * One cursor's row editing: the edit buffer of a browsed row, the unposted
 * row of an insert, field writes into either, and what insert, edit, post,
 * cancel and delete do to the rows and the change log. The cursor it edits
 * for keeps the position, state and fields; this part moves them as an edit
 * begins or ends.
 */
class RowEditor
{
public:
    explicit RowEditor(DataSet &cursor)
        : m_cursor(cursor)
    {
    }
    RowEditor(const RowEditor &) = delete;
    RowEditor &operator=(const RowEditor &) = delete;

    /// A field was written since edit(), insert() or append().
    bool isModified() const { return m_modified; }
    void markModified() { m_modified = true; }
    void clearModified() { m_modified = false; }
    /// The unposted row while inserting.
    quint32 pendingSlot() const { return m_pendingSlot; }
    /// The edit buffer's value of `column` while editing a browsed row.
    const QVariant &buffered(int column) const { return m_buffer[size_t(column)]; }
    /// An empty buffer for `columns` columns (the cursor opened on a structure).
    void resetBuffer(int columns) { m_buffer.assign(size_t(columns), QVariant()); }
    void dropBuffer() { m_buffer.clear(); }
    void setRowsExpected(int rows) { m_rowsExpected = std::clamp(rows, 0, 16); }

    void startInsert(bool append);
    void edit();
    void post();
    void cancel();
    /// Ends an edit or insert without posting it.
    void cancelEdits();
    void deleteRow();

    void writeField(const Field &field, QVariant held);
    // Typed writes into the unposted insert (only while inserting), which
    // skip the held-value form: `stored` as Column::setWhole() takes it.
    void writeWhole(const Field &field, qint64 stored);
    void writeReal(const Field &field, double value);
    void writeText(const Field &field, QString text);
    /// Trims and cuts a text as `field` holds it.
    void fitText(const Field &field, QString &text) const;
    /// The required fields' check of row `slot` of the cursor's table.
    void checkRequiredCells(quint32 slot) const;

private:
    void checkWritable(const Field &field) const;
    void checkRequired() const;
    void postInsert();
    void postEdit();

    DataSet &m_cursor;
    std::vector<QVariant> m_buffer;
    bool m_modified = false;
    quint32 m_pendingSlot = 0;
    bool m_appending = false;
    int m_rowsExpected = 0;
    bool m_hadRowBeforeInsert = false;
    quint32 m_slotBeforeInsert = 0;
};
