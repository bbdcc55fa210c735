#pragma once

#include "data/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

class DataSet;

/**
 * Short writers for the res card client module's row filling: a column by
 * its name, an "empty" value written as NULL.
 */
namespace RescardFieldWriter {

void setText(DataSet &row, QStringView column, const QString &value);
void setNumber(DataSet &row, QStringView column, qint64 value);
void setNumber(DataSet &row, const QString &column, qint64 value);
/// An amount, as Field::setAsAmount() writes it (whole hundredths into an undeclared amount column).
void setMoney(DataSet &row, QStringView column, Currency value);
/// An amount given in whole hundredths (1234 is 12.34), as setMoney() writes it.
void setCents(DataSet &row, QStringView column, qint64 cents);
void setCents(DataSet &row, const QString &column, qint64 cents);
void setEmpty(DataSet &row, QStringView column);
/// The value when it is 1 or more, else empty.
void setPositive(DataSet &row, QStringView column, qint64 value);
/// Whole hundredths when 1 or more, else empty.
void setPositiveCents(DataSet &row, QStringView column, qint64 cents);
/// The day at midnight; a null date empties the column.
void setDate(DataSet &row, QStringView column, const QDate &value);
/// An invalid date-time empties the column.
void setDateTime(DataSet &row, QStringView column, const QDateTime &value);
/// A time of day (on the day times alone are kept on); midnight or a null time empties the column.
void setTimeOfDay(DataSet &row, QStringView column, const QTime &value);
/// Copies the column of the same name from `source`'s current row, nulls as nulls.
void copyColumn(DataSet &row, QStringView column, const DataSet &source, QStringView sourceColumn = {});
/// Deletes every row the cursor shows.
void deleteAllRows(DataSet &dataSet);

} // namespace RescardFieldWriter
