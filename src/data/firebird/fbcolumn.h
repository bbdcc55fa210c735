#pragma once

#include <QString>

/// The kinds of value a column or parameter holds, as this layer hands them out.
enum class FbType {
    Smallint,   ///< int; with a scale, a NUMERIC/DECIMAL (see FbColumn::scale)
    Integer,    ///< int; with a scale, a NUMERIC/DECIMAL
    Bigint,     ///< qlonglong; with a scale, a NUMERIC/DECIMAL
    Float,      ///< double
    Double,     ///< double
    Char,       ///< QString (QByteArray for CHARACTER SET OCTETS)
    Varchar,    ///< QString (QByteArray for CHARACTER SET OCTETS)
    Date,       ///< QDate
    Time,       ///< QTime
    Timestamp,  ///< QDateTime, local time as stored
    TextBlob,   ///< QString
    BinaryBlob, ///< QByteArray
    Boolean,    ///< bool
    Null,       ///< the type of "? IS NULL": no value, only NULL or not
    Unsupported ///< arrays and other types the program does not use
};

/**
 * One column of a result (or one parameter), from the statement's metadata.
 * A scaled whole-number column is a NUMERIC/DECIMAL: up to four decimals its
 * value is a Currency (exact), with more decimals a double.
 */
struct FbColumn
{
    /// The name of the column in its table, or of the expression.
    QString name;
    /// The name the select list gives it; what callers look a column up by.
    QString alias;
    /// The table it comes from; empty for an expression.
    QString relation;
    FbType type = FbType::Unsupported;
    /// Decimal places of a NUMERIC/DECIMAL; 0 for whole numbers and other types.
    int scale = 0;
    /// Bytes in the message (for texts: characters times bytes per character).
    int byteLength = 0;
    /// Characters of a Char or Varchar; 0 for other types.
    int charLength = 0;
    int subType = 0;
    int charSet = 0;
    bool nullable = true;
};
