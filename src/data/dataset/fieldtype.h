#pragma once

#include <QString>
#include <QtGlobal>

/**
 * The data types of dataset fields and parameters. `ftDataSet` marks a field
 * that holds nested detail rows.
 */
enum FieldType {
    ftUnknown,
    ftString,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftFMTBcd,
    ftDate,
    ftTime,
    ftDateTime,
    ftTimeStamp,
    ftMemo,
    ftWideMemo,
    ftOraClob,
    ftBlob,
    ftDataSet,
};

/**
 * How a money column keeps its amounts in the database. A money field is an
 * ftCurrency field with a unit: in memory every amount is a Currency; the
 * unit only matters where values cross to and from the database (see
 * FieldValue::fromStoredMoney() and FieldValue::toStoredMoney()).
 */
enum class MoneyUnit : quint8 {
    None, ///< not a money column
    /// Whole hundredths in a BIGINT: 1234 is 12.34. An amount with digits
    /// below the hundredth is rounded to the hundredth, halves away from
    /// zero, when it is written.
    Cents,
    TenThousandths, ///< a NUMERIC(18,4), the Currency itself
};

/// Text held as characters: strings, memos and character large objects.
inline bool isTextType(FieldType type)
{
    switch (type) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftOraClob:
        return true;
    default:
        return false;
    }
}
/// Large-object types: ftBlob, ftMemo, ftWideMemo, ftOraClob.
bool isBlobType(FieldType type);
/// Whole numbers: ftSmallint, ftInteger, ftLargeint.
inline bool isIntegerType(FieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftLargeint;
}
/// Money, held as a Currency (its ten-thousandths): ftCurrency, ftFMTBcd.
inline bool isMoneyType(FieldType type)
{
    return type == ftCurrency || type == ftFMTBcd;
}
/// The English name of a type, for messages ("Integer", "DateTime").
QString fieldTypeName(FieldType type);
