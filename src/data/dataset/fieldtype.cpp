/*
 * Answers two questions about a field type: whether it is a large object, and what it is called in
 * messages.
 */
#include "data/dataset/fieldtype.h"

bool isBlobType(FieldType type)
{
    // The three character types here also count as text in isTextType(), so a caller that treats
    // text and large objects differently must mind which test comes first.
    return type == ftBlob || type == ftMemo || type == ftWideMemo || type == ftOraClob;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case ftUnknown:
        return QStringLiteral("Unknown");
    case ftString:
        return QStringLiteral("String");
    case ftWideString:
        return QStringLiteral("WideString");
    case ftSmallint:
        return QStringLiteral("Smallint");
    case ftInteger:
        return QStringLiteral("Integer");
    case ftLargeint:
        return QStringLiteral("Largeint");
    case ftBoolean:
        return QStringLiteral("Boolean");
    case ftFloat:
        return QStringLiteral("Float");
    case ftCurrency:
        return QStringLiteral("Currency");
    case ftFMTBcd:
        return QStringLiteral("FMTBcd");
    case ftDate:
        return QStringLiteral("Date");
    case ftTime:
        return QStringLiteral("Time");
    case ftDateTime:
        return QStringLiteral("DateTime");
    case ftTimeStamp:
        return QStringLiteral("TimeStamp");
    case ftMemo:
        return QStringLiteral("Memo");
    case ftWideMemo:
        return QStringLiteral("WideMemo");
    case ftOraClob:
        return QStringLiteral("OraClob");
    case ftBlob:
        return QStringLiteral("Blob");
    case ftDataSet:
        return QStringLiteral("DataSet");
    }
    // Reached only by a number that is no enumerator. The switch has no default, which lets a
    // compiler warn when a new type lacks a name.
    return QString();
}
