#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QDateTime>
#include <QLatin1String>

/// Reading the current row of a print dataset by column name: a missing column or an empty set reads as empty.
namespace InvoiceRows {

inline const Field *find(const DataSet &rows, QStringView column)
{
    return rows.isEmpty() ? nullptr : rows.findField(column);
}

inline QString text(const DataSet &rows, QStringView column)
{
    const Field *field = find(rows, column);
    return field ? field->asString() : QString();
}

inline qint64 number(const DataSet &rows, QStringView column)
{
    const Field *field = find(rows, column);
    return field && !field->isNull() ? field->asLargeInt() : 0;
}

inline bool isNull(const DataSet &rows, QStringView column)
{
    const Field *field = find(rows, column);
    return !field || field->isNull();
}

/// The date-time of the column; invalid for NULL.
inline QDateTime moment(const DataSet &rows, QStringView column)
{
    const Field *field = find(rows, column);
    return field && !field->isNull() ? field->asDateTime() : QDateTime();
}

inline bool isYes(const DataSet &rows, QStringView column)
{
    return text(rows, column) == QLatin1String("Y");
}

/// Moves to the first row `match` accepts; whether there is one (the cursor is then past the end).
template <typename Match>
bool seek(DataSet &rows, Match match)
{
    for (rows.first(); !rows.eof(); rows.next())
        if (match(std::as_const(rows)))
            return true;
    return false;
}

} // namespace InvoiceRows

/// The travel categories of reservations and providers (TRAVELCATEGORY_LINKNO).
namespace InvoiceCategory {
inline constexpr int Air = 1;
inline constexpr int Hotel = 2;
inline constexpr int Car = 3;
inline constexpr int Cruise = 4;
inline constexpr int Tour = 5;
inline constexpr int Rail = 6;
inline constexpr int Transportation = 7;
inline constexpr int Insurance = 8;
inline constexpr int ServiceFee = 9;
} // namespace InvoiceCategory
