#pragma once

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Reads of a dataset's current row by field name, as the client module tests check them, and the
// writing of amounts given in whole hundredths.

/// The field's text in every row, walking the dataset from its first row.
inline QStringList column(DataSet &dataSet, const char *name)
{
    QStringList values;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        values << dataSet.fieldByName(QString::fromLatin1(name)).asString();
    return values;
}

inline qint64 number(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).asLargeInt();
}

inline QString text(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).asString();
}

inline bool isNull(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).isNull();
}

inline QDate day(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).asDateTime().date();
}

/// An amount in whole hundredths (1234 is 12.34), however its column keeps it.
inline qint64 cents(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).asAmount().toCents();
}

inline void setCents(DataSet &dataSet, const char *name, qint64 value)
{
    dataSet.fieldByName(QString::fromLatin1(name)).setAsAmount(Currency::fromCents(value));
}

/// The amounts in every row in whole hundredths, empty for none, walking the dataset from its first row.
inline QStringList centsColumn(DataSet &dataSet, const char *name)
{
    QStringList values;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        values << (isNull(dataSet, name) ? QString() : QString::number(cents(dataSet, name)));
    return values;
}
