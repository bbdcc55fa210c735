#pragma once

#include "features/reports/client/invoicerows.h"

/// Reading the amounts of a trip document's rows.
namespace DocumentRows {

/// The amount of the column in whole hundredths, however the column keeps it (halves away from zero); 0 for none.
inline qint64 cents(const DataSet &rows, QStringView column)
{
    const Field *field = InvoiceRows::find(rows, column);
    return field && !field->isNull() ? field->asAmount().toCents() : 0;
}

} // namespace DocumentRows
