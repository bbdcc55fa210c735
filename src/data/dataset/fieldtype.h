#pragma once

#include <QString>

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

/// Text held as characters: strings, memos and character large objects.
bool isTextType(FieldType type);
/// Large-object types: ftBlob, ftMemo, ftWideMemo, ftOraClob.
bool isBlobType(FieldType type);
/// Whole numbers: ftSmallint, ftInteger, ftLargeint.
bool isIntegerType(FieldType type);
/// The English name of a type, for messages ("Integer", "DateTime").
QString fieldTypeName(FieldType type);
