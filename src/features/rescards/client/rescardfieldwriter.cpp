#include "features/rescards/client/rescardfieldwriter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace RescardFieldWriter {

namespace {

Field &column(DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name));
}

} // namespace

void setText(DataSet &row, const char *name, const QString &value)
{
    column(row, name).setAsString(value);
}

void setNumber(DataSet &row, const char *name, qint64 value)
{
    column(row, name).setAsLargeInt(value);
}

void setNumber(DataSet &row, const QString &name, qint64 value)
{
    row.fieldByName(name).setAsLargeInt(value);
}

void setMoney(DataSet &row, const char *name, Currency value)
{
    column(row, name).setAsAmount(value);
}

void setCents(DataSet &row, const char *name, qint64 cents)
{
    setMoney(row, name, Currency::fromCents(cents));
}

void setCents(DataSet &row, const QString &name, qint64 cents)
{
    row.fieldByName(name).setAsAmount(Currency::fromCents(cents));
}

void setEmpty(DataSet &row, const char *name)
{
    column(row, name).clear();
}

void setPositive(DataSet &row, const char *name, qint64 value)
{
    if (value >= 1)
        setNumber(row, name, value);
    else
        setEmpty(row, name);
}

void setPositiveCents(DataSet &row, const char *name, qint64 cents)
{
    if (cents >= 1)
        setCents(row, name, cents);
    else
        setEmpty(row, name);
}

void setDate(DataSet &row, const char *name, const QDate &value)
{
    if (value.isValid())
        column(row, name).setAsDateTime(QDateTime(value, QTime(0, 0)));
    else
        setEmpty(row, name);
}

void setDateTime(DataSet &row, const char *name, const QDateTime &value)
{
    if (value.isValid())
        column(row, name).setAsDateTime(value);
    else
        setEmpty(row, name);
}

void setTimeOfDay(DataSet &row, const char *name, const QTime &value)
{
    if (value.isValid() && value.msecsSinceStartOfDay() > 0)
        column(row, name).setAsDateTime(QDateTime(QDate(1899, 12, 30), value));
    else
        setEmpty(row, name);
}

void copyColumn(DataSet &row, const char *name, const DataSet &source, const char *sourceColumn)
{
    column(row, name).setValue(source.fieldByName(QString::fromLatin1(sourceColumn ? sourceColumn : name)).value());
}

void deleteAllRows(DataSet &dataSet)
{
    while (!dataSet.isEmpty()) {
        dataSet.first();
        dataSet.deleteRow();
    }
}

} // namespace RescardFieldWriter
