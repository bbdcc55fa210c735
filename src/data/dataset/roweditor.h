#pragma once

#include <QString>
#include <QVariant>

#include <algorithm>
#include <vector>

class DataSet;
class Field;
class Table;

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
    void markModified()
    {
        // Every field write asks: a store only when the flag changes.
        if (!m_modified)
            m_modified = true;
    }
    void clearModified() { m_modified = false; }
    /// The unposted row while inserting.
    quint32 pendingSlot() const { return m_pendingSlot; }
    /// The value of `column` while editing a browsed row: as written since edit(), else as the row holds it.
    QVariant buffered(int column) const;
    /// An empty buffer for `columns` columns (the cursor opened on a structure).
    void resetBuffer(int columns);
    void dropBuffer();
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
    /// Trims and cuts a text as `field` holds it, as a row read from the database is: for copies of stored rows.
    void fitText(const Field &field, QString &text) const;
    /// Trims a text written into `field`; one longer than a sized string field is refused (ConversionError).
    void checkText(const Field &field, QString &text) const;
    /// The required fields' check of row `slot` of the cursor's table.
    void checkRequiredCells(quint32 slot) const;

private:
    void checkWritable(const Field &field) const;
    /// The length of `text` without the trailing blanks the dataset trims.
    qsizetype keptLength(const QString &text) const;
    void checkRequired() const;
    /// True when nobody follows the cursor's row: no nested cursor, observer that hears, or insert and post
    /// handler, and the cursor shows its table's stored order, so that an appended row is simply the last.
    bool rowUnfollowed() const;
    /// startInsert() of an append into a browsed cursor whose row is unfollowed, without the steps that
    /// tell others.
    void startUnseenAppend();
    /// Notes where the cursor stood and takes the slot of the row being added, which starts unwritten.
    void takePendingRow(Table &table);
    void postInsert();
    /// postInsert() of an append whose row is still unfollowed, without the steps that tell others.
    void postUnseenAppend();
    /// Gives the posted row its state, its place in the stored order and its entry in the change log.
    void settleInsert(Table &table, quint32 slot);
    void postEdit();
    /// Sizes the edit buffer for `columns` columns, none of them written.
    void clearWrites(size_t columns);

    DataSet &m_cursor;
    // The edit buffer holds only the columns written since edit() (m_isWritten); the others are read from the
    // row, so that editing a wide row copies and compares only what changes.
    std::vector<QVariant> m_buffer;
    std::vector<char> m_isWritten;
    bool m_modified = false;
    quint32 m_pendingSlot = 0;
    bool m_appending = false;
    int m_rowsExpected = 0;
    bool m_hadRowBeforeInsert = false;
    quint32 m_slotBeforeInsert = 0;
};
