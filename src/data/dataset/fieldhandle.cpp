/*
 * Binds a handle to its field and takes the reads that need more than the inline path in the
 * class. resolve() looks the name up and caches the field with its type flags; the other methods
 * rely on that cache, which current() renews when the dataset's field epoch has moved.
 */
#include "data/dataset/fieldhandle.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/fieldvalue.h"

#include <QCoreApplication>

void FieldHandle::resolve() const
{
    m_dataSet->checkActive();
    m_field = &m_dataSet->fieldByName(m_name);
    const FieldType type = m_field->dataType();
    m_wholeNumber = isIntegerType(type);
    m_money = isMoneyType(type);
    // Set last: when a step above throws, the old epoch stays and the next read resolves again.
    m_epoch = m_dataSet->m_fields.epoch();
}

void FieldHandle::rowOutOfRange(int row) const
{
    throw DataSetError(QCoreApplication::translate("DataSet", "Row %1 out of range").arg(row));
}

qint64 FieldHandle::otherAsLargeInt(int row) const
{
    return FieldValue::toLargeInt(m_field->dataType(), m_dataSet->valueAt(row, *m_field), m_name);
}

Currency FieldHandle::otherAsCurrency(int row) const
{
    return FieldValue::toCurrency(m_field->dataType(), m_dataSet->valueAt(row, *m_field), m_name);
}

FieldHandle::Values FieldHandle::values() const
{
    const Field &field = current();
    if (!m_wholeNumber && !m_money) {
        throw DataSetError(QCoreApplication::translate("DataSet", "Field '%1' holds neither whole numbers nor money")
                               .arg(m_name));
    }
    Values values;
    const CursorView &view = m_dataSet->m_view;
    values.m_count = view.count();
    values.m_slots = view.isDirect() && m_dataSet->m_table->orderIsSlotOrder() ? nullptr : view.rows();
    // With no rows shown the column stays nullptr, so a caller must check count() before isNull().
    values.m_column = values.m_count > 0 ? &m_dataSet->m_table->column(field.column()) : nullptr;
    if (values.m_column)
        values.m_cells = values.m_column->wholeCells();
    values.m_money = m_money;
    return values;
}
