#pragma once

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/table.h"

#include <QString>

/**
 * A field of one dataset found once by name, for loops over many rows: it
 * reads what the field reads (the cursor's current row, or its edit buffer)
 * with no name lookup, and whole numbers, flags and money straight from the
 * row storage without building a QVariant.
 *
 * A handle is a small value that stays usable for the life of its dataset:
 * across moves, edits, filters, index changes and nested cursors following
 * their parent row; after a reload (close and open, a copy, cloneCursor) it
 * finds its field again by name on first use, and raises DataSetError when
 * the dataset is closed or no longer has the field. It reads through its own
 * dataset only; a clone has handles of its own.
 *
 * The `...At(row)` reads take the posted value of row `row` (0-based, in the
 * order shown) without moving the cursor, as DataSet::valueAt() does;
 * values() does the same for a whole column with nothing checked per read.
 */
class FieldHandle
{
public:
    /**
     * The posted values of a whole-number or money field in the rows its
     * cursor shows, by position, with nothing checked per read: for the
     * tightest loops over many rows. Valid only while nothing changes the
     * rows, their values or their order (no write, post, delete, fetch,
     * filter or index change); take new values after any of these.
     */
    class Values
    {
    public:
        int count() const { return m_count; }
        bool isNull(int row) const { return m_column->isNull(m_slots ? m_slots[row] : quint32(row)); }
        /// A whole-number field's value at `row`; 0 for NULL.
        qint64 asLargeInt(int row) const
        {
            Q_ASSERT(!m_money);
            return stored(row);
        }
        /// A money field's value at `row`; 0 for NULL.
        Currency asCurrency(int row) const
        {
            Q_ASSERT(m_money);
            return Currency::fromRaw(stored(row));
        }

    private:
        friend class FieldHandle;
        qint64 stored(int row) const
        {
            Q_ASSERT(row >= 0 && row < m_count);
            return m_cells[m_slots ? m_slots[row] : quint32(row)];
        }

        const quint32 *m_slots = nullptr; ///< nullptr when rows are shown in slot order
        const Column *m_column = nullptr;
        const qint64 *m_cells = nullptr; ///< NULL cells hold 0
        int m_count = 0;
        bool m_money = false;
    };

    FieldHandle() = default;
    /// Raises DataSetError when `dataSet` has no field `name`.
    FieldHandle(const DataSet &dataSet, const QString &name)
        : m_dataSet(&dataSet)
        , m_name(name)
    {
        resolve();
    }

    bool isValid() const { return m_dataSet != nullptr; }
    const QString &name() const { return m_name; }
    /// The field itself, for writing and for everything else a field offers.
    Field &field() const { return current(); }

    bool isNull() const { return current().isNull(); }
    QVariant value() const { return current().value(); }
    qint64 asLargeInt() const { return current().asLargeInt(); }
    qint32 asInteger() const { return current().asInteger(); }
    Currency asCurrency() const { return current().asCurrency(); }
    /// See Field::asAmount().
    Currency asAmount() const { return current().asAmount(); }
    bool asBoolean() const { return current().asBoolean(); }
    QString asString() const { return current().asString(); }
    QDateTime asDateTime() const { return current().asDateTime(); }

    bool isNullAt(int row) const
    {
        const quint32 slot = slotAt(row);
        return cells().isNull(slot);
    }
    /// A whole-number field's value at `row`; 0 for NULL.
    qint64 asLargeIntAt(int row) const
    {
        const quint32 slot = slotAt(row);
        const Column &column = cells();
        if (m_wholeNumber)
            return column.isNull(slot) ? 0 : column.whole(slot);
        return otherAsLargeInt(row);
    }
    /// A money (ftCurrency, ftFMTBcd) field's value at `row`; 0 for NULL.
    Currency asCurrencyAt(int row) const
    {
        const quint32 slot = slotAt(row);
        const Column &column = cells();
        if (m_money)
            return column.isNull(slot) ? Currency() : Currency::fromRaw(column.whole(slot));
        return otherAsCurrency(row);
    }

    /// Raises DataSetError unless the field holds whole numbers or money.
    Values values() const;

private:
    Field &current() const
    {
        Q_ASSERT(m_dataSet);
        if (m_epoch != m_dataSet->m_fields.epoch())
            resolve();
        return *m_field;
    }
    quint32 slotAt(int row) const
    {
        current();
        const CursorView &view = m_dataSet->m_view;
        if (row < 0 || row >= view.count())
            rowOutOfRange(row);
        return view.slotAt(row);
    }
    // The field's cells; only after slotAt() found a row, so there is a table.
    const Column &cells() const { return m_dataSet->m_table->column(m_field->column()); }
    void resolve() const;
    [[noreturn]] void rowOutOfRange(int row) const;
    qint64 otherAsLargeInt(int row) const;
    Currency otherAsCurrency(int row) const;

    const DataSet *m_dataSet = nullptr;
    QString m_name;
    mutable Field *m_field = nullptr;
    mutable quint64 m_epoch = 0;
    mutable bool m_wholeNumber = false;
    mutable bool m_money = false;
};
