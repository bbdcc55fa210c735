#include "features/rescards/client/rescardfieldwriter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace RescardFieldWriter {

namespace {

Field &column(DataSet &row, QStringView name)
{
    return row.fieldByName(name);
}

} // namespace

void setText(DataSet &row, QStringView name, const QString &value)
{
    column(row, name).setAsString(value);
}

void setNumber(DataSet &row, QStringView name, qint64 value)
{
    column(row, name).setAsLargeInt(value);
}

void setNumber(DataSet &row, const QString &name, qint64 value)
{
    row.fieldByName(name).setAsLargeInt(value);
}

void setMoney(DataSet &row, QStringView name, Currency value)
{
    column(row, name).setAsAmount(value);
}

void setCents(DataSet &row, QStringView name, qint64 cents)
{
    setMoney(row, name, Currency::fromCents(cents));
}

void setCents(DataSet &row, const QString &name, qint64 cents)
{
    row.fieldByName(name).setAsAmount(Currency::fromCents(cents));
}

void setEmpty(DataSet &row, QStringView name)
{
    column(row, name).clear();
}

void setPositive(DataSet &row, QStringView name, qint64 value)
{
    if (value >= 1)
        setNumber(row, name, value);
    else
        setEmpty(row, name);
}

void setPositiveCents(DataSet &row, QStringView name, qint64 cents)
{
    if (cents >= 1)
        setCents(row, name, cents);
    else
        setEmpty(row, name);
}

void setDate(DataSet &row, QStringView name, const QDate &value)
{
    if (value.isValid())
        column(row, name).setAsDateTime(QDateTime(value, QTime(0, 0)));
    else
        setEmpty(row, name);
}

void setDateTime(DataSet &row, QStringView name, const QDateTime &value)
{
    if (value.isValid())
        column(row, name).setAsDateTime(value);
    else
        setEmpty(row, name);
}

void setTimeOfDay(DataSet &row, QStringView name, const QTime &value)
{
    if (value.isValid() && value.msecsSinceStartOfDay() > 0)
        column(row, name).setAsDateTime(QDateTime(QDate(1899, 12, 30), value));
    else
        setEmpty(row, name);
}

void copyColumn(DataSet &row, QStringView name, const DataSet &source, QStringView sourceColumn)
{
    column(row, name).setValue(source.fieldByName(sourceColumn.isEmpty() ? name : sourceColumn).value());
}

void deleteAllRows(DataSet &dataSet)
{
    while (!dataSet.isEmpty()) {
        dataSet.first();
        dataSet.deleteRow();
    }
}

} // namespace RescardFieldWriter
