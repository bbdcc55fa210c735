#pragma once

#include "features/query/model/fieldoperation.h"

#include <QDateTime>
#include <QString>

class TCustomExpressionSQLClause;

/**
 * One filter criterion as Firebird SQL: text builders that return the
 * condition, and clause builders that add it. Values reach the text only as
 * typed literals: texts quoted, integers and hundredths as integers, other
 * numbers with "." in every locale, dates as date-time literals. A bound
 * "is given" when its text as typed is not empty; the text itself never
 * enters the SQL.
 */
namespace FieldOpSQLFuncs {

/// A number bound: as typed, and its value.
struct NumBound
{
    QString text;
    double value = 0;
};

/// An amount bound: as typed, and its value in whole hundredths.
struct AmountBound
{
    QString text;
    qint64 hundredths = 0;
};

/// A date bound: as typed (a fixed date or an "=" expression), and the date it gives.
struct DateBound
{
    QString text;
    QDateTime date;
};

/// The detail table a does-NOT-have range looks into: records with a row in
/// the range are left out through `keyField NOT IN (SELECT subKeyField FROM subTable WHERE …)`.
struct SubSelect
{
    QString keyField;
    QString subKeyField;
    QString subTable;
    QString subField;
};

QString StrCriterionStr(TFieldOperation op, const QString &fieldName, const QString &value, bool caseSensitive);
/// The texts decide which bounds are given (and equality), the numbers are written.
QString IntRangeCriterionStr(TFieldOperation op, const QString &fieldName, qint64 fromValue, qint64 toValue,
                             const QString &fromText, const QString &toText, bool validValue);
/// A to-date without a time ends at the end of its day.
QString DateTimeRangeCriterionStr(TFieldOperation op, const QString &fieldName, const QString &fromText,
                                  const QDateTime &fromDate, const QDateTime &toDate, const QString &toText);

/// Outside the range (NOT Equal) also takes the rows without a date.
void AddNullableDateRange(TCustomExpressionSQLClause &clause, TFieldOperation op, const DateBound &from,
                          const DateBound &to, const QString &fieldName);

void AddNumberRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const NumBound &from,
                         const NumBound &to, const QString &fieldName, const SubSelect &sub);
/// Amounts in hundredths, as the column holds them.
void AddAmountRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const AmountBound &from,
                         const AmountBound &to, const QString &fieldName, const SubSelect &sub);
/// Values are times of day as fractions of a day.
void AddTimeRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const NumBound &from,
                       const NumBound &to, const QString &fieldName, const SubSelect &sub);
void AddStrRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const QString &from,
                      const QString &to, const QString &fieldName, const SubSelect &sub, bool caseSensitive,
                      bool nullable);
void AddDateRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const DateBound &from,
                       const DateBound &to, const QString &fieldName, const SubSelect &sub);

/// Hundredths written as the units they make, exactly and with "." in every
/// locale: 50025 is "500.25", 50000 is "500", -5 is "-0.05".
QString HundredthsAsUnitsLiteral(qint64 hundredths);

} // namespace FieldOpSQLFuncs
