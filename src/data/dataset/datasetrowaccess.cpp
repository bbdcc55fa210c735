/*
 * Reads values and texts of any shown row while the cursor stays where it is. Each method passes
 * through cursorOn(), which requires an open dataset and a row from 0 to count - 1, and then maps
 * the shown row to its slot in the table.
 */
#include "data/dataset/datasetrowaccess.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/table.h"

#include <QCoreApplication>

const DataSet &DataSetRowAccess::cursorOn(int row) const
{
    // The cast is valid because this class is only used as a base of DataSet.
    const DataSet &self = static_cast<const DataSet &>(*this);
    self.checkActive();
    if (row < 0 || row >= self.m_view.count())
        throw DataSetError(QCoreApplication::translate("DataSet", "Row %1 out of range").arg(row));
    return self;
}

QVariant DataSetRowAccess::valueAt(int row, const Field &field) const
{
    const DataSet &self = cursorOn(row);
    return self.m_table->value(self.m_view.slotAt(row), field.column());
}

bool DataSetRowAccess::textAt(int row, const Field &field, QStringView &text) const
{
    const DataSet &self = cursorOn(row);
    const Column &cells = self.m_table->column(field.column());
    if (!cells.storesText())
        return false;
    const quint32 slot = self.m_view.slotAt(row);
    // The stored cell still holds the value from before the edit, so the caller has to take
    // another way to the text.
    if (self.m_state == DataSetState::Edit && slot == self.m_slot)
        return false;
    text = cells.isNull(slot) ? QStringView() : QStringView(cells.text(slot));
    return true;
}

QString DataSetRowAccess::displayTextAt(int row, const Field &field) const
{
    const DataSet &self = cursorOn(row);
    // displayText() takes no row, so peekAt() runs it on behalf of the given slot.
    return self.peekAt(self.m_view.slotAt(row), [&field] { return field.displayText(); });
}
