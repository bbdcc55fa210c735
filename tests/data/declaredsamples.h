#pragma once

// Values for every column of a declared table, made from its declaration, for tests that save a
// whole row and read it back: keys and links above 2^31, the largest amount the tests use, texts
// as long as their column.

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tabledeclaration.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QVariant>

#include <gtest/gtest.h>

namespace DeclaredSamples {

/// Keys and links start here, above what 32 bits hold.
inline constexpr qint64 WideKey = 3'000'000'001;

/// 92,233,720,368.54: a thousandth of the largest Currency, in whole hundredths.
inline Currency largestAmount()
{
    return Currency::fromCents(9'223'372'036'854);
}

/// A value of `column`'s kind; `seed` tells apart the columns of one row and the rows of one test.
inline QVariant sampleOf(const ColumnDecl &column, int seed)
{
    const QString name = column.columnName();
    switch (column.kind) {
    case ColumnKind::Key:
    case ColumnKind::Link:
    case ColumnKind::Agency:
        return QVariant::fromValue<qint64>(WideKey + seed);
    case ColumnKind::Number:
        return QVariant::fromValue<qint64>(column.fieldType() == ftLargeint ? WideKey + seed : 1000 + seed);
    case ColumnKind::Flag:
        return QStringLiteral("Y");
    case ColumnKind::Text:
    case ColumnKind::Code: {
        // The seed first, so that even a one-character column differs from row to row.
        const QString text = QString::number(seed % 10) + name;
        return text.repeated(column.size / text.size() + 1).left(column.size);
    }
    case ColumnKind::Money:
        // Negative for every other seed: both signs reach the database.
        return QVariant::fromValue(seed % 2 ? -largestAmount() : largestAmount());
    case ColumnKind::Rate:
        return QVariant::fromValue(Currency::fromRaw(12'345'678 + seed));
    case ColumnKind::Real:
        return 1.25 + seed;
    case ColumnKind::Date:
        return QDate(2031, 1, 1).addDays(seed);
    case ColumnKind::DateTime:
        return QDateTime(QDate(2031, 1, 1).addDays(seed), QTime(10, seed % 60, 30));
    case ColumnKind::Time:
        return QTime(10, seed % 60, 30);
    case ColumnKind::Blob:
        return QByteArray("\x00\x01\xfe\xff", 4).repeated(100) + QByteArray::number(seed);
    case ColumnKind::Memo:
        return (name + QStringLiteral(" line ") + QString::number(seed) + u'\n').repeated(200);
    }
    return {};
}

/// Sets `field` to `value` as a client does: a Currency as money, anything else as it is.
inline void setSample(Field &field, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        field.setAsCurrency(value.value<Currency>());
    else if (value.metaType() == QMetaType::fromType<qint64>())
        field.setAsLargeInt(value.toLongLong());
    else
        field.setValue(value);
}

/// Expects `field` to hold `value` as setSample gave it.
inline void expectSample(const Field &field, const QVariant &value)
{
    SCOPED_TRACE(field.fieldName().toStdString());
    if (value.metaType() == QMetaType::fromType<Currency>())
        EXPECT_EQ(field.asCurrency().toString(), value.value<Currency>().toString());
    else if (value.metaType() == QMetaType::fromType<qint64>())
        EXPECT_EQ(field.asLargeInt(), value.toLongLong());
    else if (value.metaType() == QMetaType::fromType<double>())
        EXPECT_DOUBLE_EQ(field.asFloat(), value.toDouble());
    else if (value.metaType() == QMetaType::fromType<QByteArray>())
        EXPECT_EQ(field.value().toByteArray(), value.toByteArray());
    else if (value.metaType() == QMetaType::fromType<QDateTime>())
        EXPECT_EQ(field.asDateTime(), value.toDateTime());
    else
        EXPECT_EQ(field.asString(), value.toString());
}

/**
 * The values one row of `table` is given: each column not in `leftOut` (any case) with its sample.
 * A link to an agency's row (one with a target) must name a stored row of the writer's agency, which a
 * sample cannot: the test that wants it sets it to a row it seeds. A row's stamps are the server's, never a
 * client's value, and get none.
 */
inline QHash<QString, QVariant> samplesOf(const TableDecl &table, int seed, const QStringList &leftOut = {})
{
    QHash<QString, QVariant> values;
    int column = 0;
    for (const ColumnDecl &decl : table.columns) {
        ++column;
        if (decl.kind == ColumnKind::Key || decl.kind == ColumnKind::Agency || decl.targetTable
            || decl.stamp != StampRole::None || leftOut.contains(decl.columnName(), Qt::CaseInsensitive))
            continue;
        values.insert(decl.columnName(), sampleOf(decl, seed * 100 + column));
    }
    return values;
}

/// Writes `values` into the current row of `rows` (in edit or insert state).
inline void setSamples(DataSet &rows, const QHash<QString, QVariant> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setSample(rows.fieldByName(it.key()), it.value());
}

/// Expects the current row of `rows` to hold `values`.
inline void expectSamples(const DataSet &rows, const QHash<QString, QVariant> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        expectSample(rows.fieldByName(it.key()), it.value());
}

/// Every row of `rows` as text, its nested rows within: for telling whether rows stayed as they were.
inline QStringList rowsText(DataSet &rows)
{
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            if (field.dataType() == ftDataSet) {
                DataSet nested;
                nested.setDataSetField(&field);
                values << field.fieldName() + u'[' + rowsText(nested).join(u';') + u']';
            } else {
                values << field.fieldName() + u'=' + (field.isNull() ? QStringLiteral("null") : field.asString());
            }
        }
        lines << values.join(u',');
    }
    return lines;
}

} // namespace DeclaredSamples
