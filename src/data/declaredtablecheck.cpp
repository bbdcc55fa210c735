/*
 * Checks a table declaration against two things: the columns Firebird's system tables list for it,
 * and the fields of a module's dataset. For the database, storedColumns reads the catalog,
 * typeMismatch judges each declared column and databaseTypeText words what was found instead. For
 * fields, both overloads of declaredFieldDifferences reduce a field to a FieldShape and share
 * fieldDifference. Each difference becomes one line of text, and an empty list means none was
 * found. No state is kept between calls.
 */
#include "data/declaredtablecheck.h"

#include "data/dataset/fielddefs.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tabledeclaration.h"
#include "data/velorfielddefs.h"

#include <QHash>

namespace {

// RDB$FIELDS.RDB$FIELD_TYPE
enum StoredType {
    SmallInt = 7,
    Integer = 8,
    Float = 10,
    Date = 12,
    Time = 13,
    Char = 14,
    BigInt = 16,
    Boolean = 23,
    Double = 27,
    Timestamp = 35,
    VarChar = 37,
    Blob = 261,
};

// One column as the catalog describes it. storedColumns fills it from a brace list, so the order
// of the members must match the order of the values there.
struct StoredColumn
{
    int type = 0;
    int subType = 0;
    int precision = 0;
    // Zero or negative, as Firebird keeps it: NUMERIC(18,4) has scale -4.
    int scale = 0;
    // Counted in characters, not bytes; 0 where the catalog holds NULL, as for numbers and dates.
    int length = 0;
    bool notNull = false;
};

// The scale has to be tested too, because NUMERIC and DECIMAL columns are kept in the integer
// types: NUMERIC(9,2) is an Integer with scale -2 and is no whole number.
bool isWholeNumber(const StoredColumn &stored)
{
    return (stored.type == SmallInt || stored.type == Integer || stored.type == BigInt) && stored.scale == 0;
}

bool isFloating(const StoredColumn &stored)
{
    return stored.type == Float || stored.type == Double;
}

bool isText(const StoredColumn &stored)
{
    return stored.type == Char || stored.type == VarChar;
}

// The sub type is not looked at, so DECIMAL(18,4) passes as well as NUMERIC(18,4). The precision
// must match exactly: NUMERIC(15,4) is also a BigInt with scale -4, but fails.
bool isFourDecimals(const StoredColumn &stored)
{
    return stored.type == BigInt && stored.scale == -4 && stored.precision == 18;
}

/// What the declaration asks of the column, as a phrase; empty when `stored` satisfies it.
QString typeMismatch(const ColumnDecl &column, const StoredColumn &stored)
{
    switch (column.kind) {
    case ColumnKind::Key:
    case ColumnKind::Link:
    case ColumnKind::Agency:
        if (stored.type == BigInt && stored.scale == 0)
            return {};
        if (stored.type == SmallInt || stored.type == Integer)
            return QStringLiteral("a key or link column narrower than 64 bits");
        return QStringLiteral("declared a 64-bit key (BIGINT)");
    case ColumnKind::Number:
        // Size 8 asks for 64 bits, while other sizes accept any of the three integer types. With
        // size 8, an INTEGER column stops here; a DOUBLE PRECISION one is no whole number, so it
        // passes on to the floating-point phrase below.
        if (column.size == 8 && isWholeNumber(stored) && stored.type != BigInt)
            return QStringLiteral("declared a 64-bit whole number (BIGINT)");
        if (isWholeNumber(stored))
            return {};
        return isFloating(stored) ? QStringLiteral("a whole number kept as floating point")
                                  : QStringLiteral("declared a whole number");
    case ColumnKind::Text:
    case ColumnKind::Code:
    case ColumnKind::Flag:
        // CHAR and VARCHAR are equally good, but the length must be equal, not merely sufficient:
        // a column declared with 20 characters and stored as VARCHAR(40) is a difference.
        if (isText(stored) && stored.length == column.size)
            return {};
        return QStringLiteral("declared text of %1 characters").arg(column.size);
    case ColumnKind::Money:
        // The unit decides the storage. An amount of 12.34 is the whole number 1234 in a cents
        // column, but a NUMERIC(18,4) value in a ten-thousandths column; neither form is accepted
        // for the other.
        if (column.unit == MoneyUnit::Cents && stored.type == BigInt && stored.scale == 0)
            return {};
        if (column.unit == MoneyUnit::TenThousandths && isFourDecimals(stored))
            return {};
        if (isFloating(stored))
            return QStringLiteral("money kept as floating point");
        return column.unit == MoneyUnit::Cents ? QStringLiteral("declared money in hundredths (BIGINT)")
                                               : QStringLiteral("declared money with four decimals (NUMERIC(18,4))");
    case ColumnKind::Rate:
        if (isFourDecimals(stored))
            return {};
        return isFloating(stored) ? QStringLiteral("a rate kept as floating point")
                                  : QStringLiteral("declared a rate (NUMERIC(18,4))");
    case ColumnKind::Real:
        return isFloating(stored) ? QString() : QStringLiteral("declared a measurement (DOUBLE PRECISION)");
    case ColumnKind::Date:
        return stored.type == Date ? QString() : QStringLiteral("declared a date");
    case ColumnKind::DateTime:
        return stored.type == Timestamp ? QString() : QStringLiteral("declared a date and time");
    case ColumnKind::Time:
        return stored.type == Time ? QString() : QStringLiteral("declared a time");
    case ColumnKind::Blob:
        // Sub type 1 is Firebird's text blob. It alone counts as a memo, and every other sub type
        // counts as a plain blob.
        return stored.type == Blob && stored.subType != 1 ? QString() : QStringLiteral("declared a blob");
    case ColumnKind::Memo:
        return stored.type == Blob && stored.subType == 1 ? QString() : QStringLiteral("declared a memo (text blob)");
    }
    // Reached only for a kind outside the cases above. The text is not empty, so such a column is
    // reported instead of passing as correct.
    return QStringLiteral("declared of an unknown kind");
}

// Returns the columns by name and appends the names to `order` by their position in the table,
// since a QHash keeps no order. The table name is compared as it is given, so the caller must pass
// it as the catalog spells it.
QHash<QString, StoredColumn> storedColumns(FbAttachment &attachment, const QString &tableName, QStringList &order)
{
    FbTransaction transaction(attachment, {.readOnly = true});
    // System names can be padded with blanks, so they are trimmed to work as hash keys. A column's
    // own null flag comes first and its domain's is used when that is NULL: a column without a
    // flag over a NOT NULL domain reads as 1.
    FbStatement query(attachment, transaction,
                      QStringLiteral("select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, coalesce(F.RDB$FIELD_SUB_TYPE, 0), "
                                     "coalesce(F.RDB$FIELD_PRECISION, 0), coalesce(F.RDB$FIELD_SCALE, 0), "
                                     "coalesce(F.RDB$CHARACTER_LENGTH, 0), "
                                     "coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
                                     "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "where RF.RDB$RELATION_NAME = :TableName order by RF.RDB$FIELD_POSITION"));
    query.bindValue(QStringLiteral("TableName"), tableName);
    query.execute(transaction);
    QHash<QString, StoredColumn> columns;
    while (query.next()) {
        const QString name = query.value(0).toString();
        columns.insert(name, {query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                              query.value(4).toInt(), query.value(5).toInt(), query.value(6).toInt() != 0});
        order.append(name);
    }
    return columns;
}

} // namespace

QString databaseTypeText(int fieldType, int subType, int precision, int scale, int characterLength)
{
    // Must come before the switch, which would name only the integer type underneath. BigInt with
    // sub type 1, precision 18 and scale -4 gives "NUMERIC(18,4)"; the scale is negated because
    // the catalog keeps it negative.
    if ((fieldType == SmallInt || fieldType == Integer || fieldType == BigInt) && (subType == 1 || subType == 2))
        return QStringLiteral("%1(%2,%3)").arg(subType == 1 ? "NUMERIC" : "DECIMAL").arg(precision).arg(-scale);
    switch (fieldType) {
    case SmallInt:
        return QStringLiteral("SMALLINT");
    case Integer:
        return QStringLiteral("INTEGER");
    case BigInt:
        return QStringLiteral("BIGINT");
    case Float:
        return QStringLiteral("FLOAT");
    case Double:
        return QStringLiteral("DOUBLE PRECISION");
    case Date:
        return QStringLiteral("DATE");
    case Time:
        return QStringLiteral("TIME");
    case Timestamp:
        return QStringLiteral("TIMESTAMP");
    case Boolean:
        return QStringLiteral("BOOLEAN");
    case Char:
        return QStringLiteral("CHAR(%1)").arg(characterLength);
    case VarChar:
        return QStringLiteral("VARCHAR(%1)").arg(characterLength);
    case Blob:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    }
    return QStringLiteral("type %1").arg(fieldType);
}

// Compares in both directions: first the declared columns in declaration order, then the table's
// undeclared columns in table order. One column can give two lines, one for its type and one for
// its nullability.
QStringList declaredTableDifferences(FbAttachment &attachment, const TableDecl &table)
{
    // Firebird keeps unquoted names in upper case, so the declared names are raised to match the
    // catalog and the hash keys.
    const QString tableName = table.tableName().toUpper();
    QStringList storedOrder;
    const QHash<QString, StoredColumn> stored = storedColumns(attachment, tableName, storedOrder);
    // No column rows are taken as no table, which gives one line instead of a "missing" line for
    // each declared column.
    if (stored.isEmpty())
        return {tableName + QStringLiteral(": the database has no such table")};

    QStringList differences;
    for (const ColumnDecl &column : table.columns) {
        const QString name = column.columnName().toUpper();
        const QString where = tableName + u'.' + name + QStringLiteral(": ");
        const auto found = stored.constFind(name);
        if (found == stored.cend()) {
            differences.append(where + QStringLiteral("declared but missing from the table"));
            continue;
        }
        const QString mismatch = typeMismatch(column, *found);
        if (!mismatch.isEmpty()) {
            differences.append(where + mismatch + QStringLiteral(", the database has ")
                               + databaseTypeText(found->type, found->subType, found->precision, found->scale,
                                                  found->length));
        }
        if (column.notNull != found->notNull) {
            differences.append(where
                               + (column.notNull ? QStringLiteral("declared NOT NULL, the database allows NULL")
                                                 : QStringLiteral("declared nullable, the database has NOT NULL")));
        }
    }
    // Walks the ordered list and not the hash, so that the lines come out in the same order on
    // every run.
    for (const QString &name : storedOrder) {
        if (!table.find(name))
            differences.append(tableName + u'.' + name + QStringLiteral(": in the table but not declared"));
    }
    return differences;
}

namespace {

/// What a module's field is: the same whether a server module declares it or a client module builds it.
struct FieldShape
{
    FieldType type;
    int size;
    // None means that the field states no unit; fieldMismatch then has nothing to compare and
    // accepts it for money.
    MoneyUnit unit;
};

/// What the declared column asks of a module's field, as a phrase; empty when `field` satisfies it.
QString fieldMismatch(const ColumnDecl &column, const FieldShape &field)
{
    const FieldType type = field.type;
    switch (column.kind) {
    case ColumnKind::Key:
    case ColumnKind::Link:
    case ColumnKind::Agency:
        if (type == ftLargeint)
            return {};
        return isIntegerType(type) ? QStringLiteral("a key or link field narrower than 64 bits")
                                   : QStringLiteral("declared a 64-bit key");
    case ColumnKind::Number:
        if (column.size == 8 && type != ftLargeint)
            return QStringLiteral("declared a 64-bit whole number");
        return isIntegerType(type) ? QString() : QStringLiteral("declared a whole number");
    case ColumnKind::Text:
    case ColumnKind::Code:
    case ColumnKind::Flag:
        if (type != ftString && type != ftWideString)
            return QStringLiteral("declared text");
        // As with the stored column, the size must be equal; here both numbers are named, because
        // the closing text of fieldDifference gives only the field's type.
        if (field.size != column.size)
            return QStringLiteral("declared text of %1 characters, the field holds %2").arg(column.size).arg(field.size);
        return {};
    case ColumnKind::Money:
    case ColumnKind::Rate:
        // Rates share this branch, so a rate read through a float field is also reported with the
        // money phrase.
        if (type == ftFloat)
            return QStringLiteral("money through a floating-point field");
        // A list may read a column of hundredths as the whole number it holds: exact, and no unit to mistake.
        if (column.unit == MoneyUnit::Cents && type == ftLargeint && field.unit == MoneyUnit::None)
            return {};
        if (!isMoneyType(type))
            return QStringLiteral("declared money");
        // Units are compared for money only, not for rates. A cents column behind a
        // ten-thousandths field is reported, since the same digits would mean another amount.
        if (column.kind == ColumnKind::Money && field.unit != MoneyUnit::None && field.unit != column.unit)
            return QStringLiteral("money in another unit than the column keeps");
        return {};
    case ColumnKind::Real:
        return type == ftFloat ? QString() : QStringLiteral("declared a measurement");
    case ColumnKind::Date:
    case ColumnKind::DateTime:
        // Looser than the check of the stored column: date and date-time kinds accept each other's
        // field types here.
        return type == ftDate || type == ftDateTime || type == ftTimeStamp ? QString()
                                                                            : QStringLiteral("declared a date");
    case ColumnKind::Time:
        return type == ftTime || type == ftDateTime ? QString() : QStringLiteral("declared a time");
    case ColumnKind::Blob:
        return isBlobType(type) ? QString() : QStringLiteral("declared a blob");
    case ColumnKind::Memo:
        // A memo may be read through a text field as well as a blob field, and its size is not
        // compared.
        return isBlobType(type) || isTextType(type) ? QString() : QStringLiteral("declared a memo");
    }
    return QStringLiteral("declared of an unknown kind");
}

/// The line naming how `field` differs from `column`; empty when it agrees.
QString fieldDifference(const TableDecl &table, const QString &name, const ColumnDecl &column, const FieldShape &field)
{
    const QString mismatch = fieldMismatch(column, field);
    if (mismatch.isEmpty())
        return {};
    return table.tableName().toUpper() + u'.' + name + QStringLiteral(": ") + mismatch
        + QStringLiteral(", the field is ") + fieldTypeName(field.type);
}

} // namespace

// Looks from the fields towards the declaration only: a field with no declared column is passed
// over, and a declared column that no field uses is not reported.
QStringList declaredFieldDifferences(const TVelorFieldDefs &defs, const TableDecl &table)
{
    QStringList differences;
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &field = defs.at(i);
        // Nested datasets and fields flagged calculated or select-only are left out before the
        // lookup, so one that shares its name with a declared column is not compared with it.
        if (field.DataType() == ftDataSet || (field.Flags() & (tffCalculated | tffSelectOnly)))
            continue;
        const ColumnDecl *column = table.find(field.Name());
        if (!column)
            continue;
        const QString difference =
            fieldDifference(table, field.Name(), *column, {field.DataType(), field.Size(), field.moneyUnit()});
        if (!difference.isEmpty())
            differences.append(difference);
    }
    return differences;
}

// The same comparison for built field definitions. Only nested datasets are left out here; no
// flags are consulted, so any other field whose name is declared gets compared.
QStringList declaredFieldDifferences(const FieldDefs &defs, const TableDecl &table)
{
    QStringList differences;
    for (int i = 0; i < defs.count(); ++i) {
        const FieldDef &field = defs.at(i);
        if (field.type == ftDataSet)
            continue;
        const ColumnDecl *column = table.find(field.name);
        if (!column)
            continue;
        const QString difference = fieldDifference(table, field.name, *column, {field.type, field.size, field.moneyUnit});
        if (!difference.isEmpty())
            differences.append(difference);
    }
    return differences;
}
