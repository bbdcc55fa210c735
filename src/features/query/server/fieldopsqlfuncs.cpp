/*
 * Turns a field operation and its bounds into SQL conditions for a WHERE clause. One group of
 * functions returns the condition as text, where an empty string means no condition; the other
 * adds it to a clause object. In the range functions a bound counts as present when its text is
 * non-empty, whatever its numeric or date value, so a value of 0 can be a real bound. Most Add
 * functions treat foNotEqual themselves, as a NOT IN over a sub-select, and leave the remaining
 * operations to the clause's own builders.
 */
#include "features/query/server/fieldopsqlfuncs.h"

#include "features/query/sql/sqlclause.h"
#include "features/query/sql/sqlfuncs.h"
#include "util/stringfuncs.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace FieldOpSQLFuncs {

namespace {

using SQLFuncs::DateTimeLiteral;
using SQLFuncs::IntLiteral;
using SQLFuncs::QuotedStr;

// The upper rule: a case-sensitive value with a letter compares upper-cased.
struct CasedField
{
    QString field;
    QString value;
};

// Field and value have to change together, or an upper-cased value would be compared with
// mixed-case data. "Ab1" becomes "AB1" against the upper-cased field, while "123" has no case and
// leaves the plain column in place. The caller supplies `hasLetter` so that two bounds of one
// range can share the decision.
CasedField applyCase(const QString &field, const QString &value, bool caseSensitive, bool hasLetter)
{
    if (caseSensitive && hasLetter)
        return {SQLFuncs::UpperFieldStr(field), value.toUpper()};
    return {field, value};
}

QDateTime fromDayFraction(double fraction)
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(std::llround(fraction * 86400000.0));
}

// Drops the time of `value`, so an upper bound takes in its whole last day.
QDateTime endOfDayOf(const QDateTime &value)
{
    return SQLFuncs::EndOfDay(value.date());
}

// `condition` describes the rows to exclude, so callers pass the positive range. Keys with no
// matching row in the sub-table pass. The sub-select must not return a null key, because NOT IN is
// then never true in SQL.
void addNotInSubSelect(TCustomExpressionSQLClause &clause, const SubSelect &sub, const QString &condition)
{
    clause.Add(sub.keyField + QStringLiteral(" NOT IN (SELECT ") + sub.subKeyField + QStringLiteral(" FROM ") +
               sub.subTable + QStringLiteral(" WHERE ") + condition + u')');
}

// The sub-select condition on a column from bounds already written as literals.
QString boundsCondition(const QString &field, const QString &from, const QString &to, bool hasFrom, bool hasTo)
{
    // Both ends are inclusive: literals 5 and 9 give "F BETWEEN 5 AND 9", and 5 alone gives
    // "F>=5". With no bound the test becomes IS NULL, so under NOT IN the keys having an empty
    // value are the ones excluded.
    if (hasFrom && hasTo)
        return field + QStringLiteral(" BETWEEN ") + from + QStringLiteral(" AND ") + to;
    if (hasFrom)
        return field + QStringLiteral(">=") + from;
    if (hasTo)
        return field + QStringLiteral("<=") + to;
    return field + QStringLiteral(" IS NULL");
}

} // namespace


// Works on integers throughout, so no rounding can occur: 1205 gives "12.05", 500 gives "5" and
// 150 gives "1.50". The sign is added last because -5 has a whole part of 0, which could not carry
// it; the result is "-0.05".
QString HundredthsAsUnitsLiteral(qint64 hundredths)
{
    const bool negative = hundredths < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit the signed type.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(hundredths) : static_cast<quint64>(hundredths);
    QString text = QString::number(magnitude / 100);
    // Padding to two digits matters: without it 1205 would read "12.5".
    if (magnitude % 100 != 0)
        text += u'.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? u'-' + text : text;
}

QString StrCriterionStr(TFieldOperation op, const QString &fieldName, const QString &value, bool caseSensitive)
{
    using namespace SQLFuncs;
    const QString &f = fieldName;
    // A row without a value also passes the "less" and "not" tests.
    const auto orNull = [&](const QString &condition) {
        // In SQL a comparison with null is not true, so such rows need their own test. The
        // parentheses keep the OR together when the condition is joined to others by AND.
        return u'(' + condition + QStringLiteral(" OR ") + IsNullStr(f) + u')';
    };
    switch (op) {
    case foEqual:
        return EqualOrBlankStr(f, value, caseSensitive);
    case foLessEqual:
        return orNull(LessThanEqualStr(f, value, caseSensitive));
    case foGreaterEqual:
        return GreaterThanEqualStr(f, value, caseSensitive);
    case foLess:
        return orNull(LessThanStr(f, value, caseSensitive));
    case foGreater:
        return GreaterThanStr(f, value, caseSensitive);
    case foNotEqual:
        // Not equal to nothing means not blank, the same test as foIsNotBlank. It bypasses orNull,
        // which would let rows without a value back in.
        if (value.isEmpty())
            return NotEqualText(f, QStringLiteral("''"));
        return orNull(NotEqualStr(f, value, caseSensitive));
    case foStartsWith:
        return StartingWithStr(f, value, caseSensitive);
    case foContains:
        return ContainingStr(f, value, caseSensitive);
    // Null and the empty string both count as blank.
    case foIsBlank:
        return u'(' + IsNullStr(f) + QStringLiteral(" OR ") + EqualText(f, QStringLiteral("''")) + u')';
    case foIsNotBlank:
        return NotEqualText(f, QStringLiteral("''"));
    case foNotContains:
        return NotContainingStr(f, value, caseSensitive);
    case foInAny:
        return InAnyStr(f, value, true, caseSensitive);
    case foNotInAny:
        // A row without a value is "not any of them", for one value as for a list.
        return orNull(NotInAnyStr(f, value, true, caseSensitive));
    default:
        return {};
    }
}

// An invalid value yields no condition for any operation, the blank tests included. With both
// bounds, equality of the texts picks the single-value form: "5" and "5" give "F=5", while "5" and
// "05" give "F BETWEEN 5 AND 5", which finds the same rows.
QString IntRangeCriterionStr(TFieldOperation op, const QString &fieldName, qint64 fromValue, qint64 toValue,
                             const QString &fromText, const QString &toText, bool validValue)
{
    if (!validValue)
        return {};
    const QString &f = fieldName;
    const QString a = IntLiteral(fromValue);
    const QString b = IntLiteral(toValue);
    const bool hasFrom = !fromText.isEmpty();
    const bool hasTo = !toText.isEmpty();
    switch (op) {
    case foEqual:
        if (hasFrom && hasTo)
            return fromText == toText ? f + u'=' + a : f + QStringLiteral(" BETWEEN ") + a + QStringLiteral(" AND ") + b;
        if (hasFrom)
            return f + QStringLiteral(">=") + a;
        if (hasTo)
            return f + QStringLiteral("<=") + b;
        return {};
    case foNotEqual:
        if (hasFrom && hasTo) {
            if (fromText == toText)
                return u'(' + f + QStringLiteral("<>") + a + QStringLiteral(" OR ") + f + QStringLiteral(" IS NULL)");
            // NOT binds more loosely than BETWEEN, so it negates the whole range without further
            // parentheses.
            return QStringLiteral("(NOT ") + f + QStringLiteral(" BETWEEN ") + a + QStringLiteral(" AND ") + b +
                   QStringLiteral(" OR ") + f + QStringLiteral(" IS NULL)");
        }
        // One bound turns into its strict complement: a lower bound of 5 gives "F<5", an upper
        // bound of 9 gives "F>9".
        if (hasFrom)
            return f + u'<' + a;
        if (hasTo)
            return f + u'>' + b;
        return {};
    case foIsBlank:
        return f + QStringLiteral(" IS NULL");
    case foIsNotBlank:
        return f + QStringLiteral(" IS NOT NULL");
    default:
        return {};
    }
}

QString DateTimeRangeCriterionStr(TFieldOperation op, const QString &fieldName, const QString &fromText,
                                  const QDateTime &fromDate, const QDateTime &toDate, const QString &toText)
{
    const QString &f = fieldName;
    // Both literals are built even for an absent bound, but one is used only where its text is
    // non-empty. Only the upper date goes through ToDateEndOfDay.
    const QString d1 = DateTimeLiteral(fromDate);
    const QString d2 = DateTimeLiteral(SQLFuncs::ToDateEndOfDay(toDate));
    const bool hasFrom = !fromText.isEmpty();
    const bool hasTo = !toText.isEmpty();
    switch (op) {
    case foEqual:
        if (hasFrom && hasTo)
            return f + QStringLiteral(" BETWEEN ") + d1 + QStringLiteral(" AND ") + d2;
        if (hasFrom)
            return f + QStringLiteral(">=") + d1;
        if (hasTo)
            return f + QStringLiteral("<=") + d2;
        return {};
    case foNotEqual:
        if (hasFrom && hasTo)
            return f + u'<' + d1 + QStringLiteral(" OR ") + f + u'>' + d2;
        if (hasFrom)
            return f + u'<' + d1;
        if (hasTo)
            return f + u'>' + d2;
        return {};
    case foIsBlank:
        return f + QStringLiteral(" IS NULL");
    case foIsNotBlank:
        return f + QStringLiteral(" IS NOT NULL");
    default:
        return {};
    }
}

void AddNullableDateRange(TCustomExpressionSQLClause &clause, TFieldOperation op, const DateBound &from,
                          const DateBound &to, const QString &fieldName)
{
    // Only foNotEqual needs its own text, since there rows without a date must count as outside
    // the range.
    if (op != foNotEqual) {
        clause.BuildExpDateTimeRange(op, fieldName, from.date, to.date, from.text, to.text, op != foNoOp, 0);
        return;
    }
    const QString &f = fieldName;
    const bool hasFrom = !from.text.isEmpty();
    const bool hasTo = !to.text.isEmpty();
    // Without any bound there is no range to be outside of: nothing is added.
    if (!hasFrom && !hasTo)
        return;
    const QString d1 = DateTimeLiteral(from.date);
    // For a range of 1 to 5 March, a row at 14:00 on the 5th is still inside, and one at midnight
    // starting the 6th is outside.
    const QString d2 = DateTimeLiteral(endOfDayOf(to.date));
    QString outside;
    if (hasFrom && hasTo)
        outside = f + u'<' + d1 + QStringLiteral(" OR ") + f + u'>' + d2;
    else if (hasFrom)
        outside = f + u'<' + d1;
    else
        outside = f + u'>' + d2;
    clause.Add(u'(' + outside + QStringLiteral(" OR ") + f + QStringLiteral(" IS NULL)"));
}

void AddNumberRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const NumBound &from,
                         const NumBound &to, const QString &fieldName, const SubSelect &sub)
{
    // This branch tests the raw texts, so "0" is a bound here; the builder below receives them
    // through ZeroToBlank.
    if (op == foNotEqual) {
        addNotInSubSelect(clause, sub,
                          boundsCondition(sub.subField, SQLFuncs::FloatLiteral(from.value),
                                          SQLFuncs::FloatLiteral(to.value), !from.text.isEmpty(),
                                          !to.text.isEmpty()));
        return;
    }
    clause.BuildExpFloatRange(op, fieldName, from.value, to.value, StringFuncs::ZeroToBlank(from.text), StringFuncs::ZeroToBlank(to.text),
                              op != foNoOp);
}

void AddAmountRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const AmountBound &from,
                         const AmountBound &to, const QString &fieldName, const SubSelect &sub)
{
    // Amounts stay whole hundredths in the sub-select, so its column is compared in that unit:
    // 12.34 is written as 1234. Unlike the number and time ranges, the texts reach the builder
    // unchanged.
    const qint64 fromCents = from.hundredths;
    const qint64 toCents = to.hundredths;
    if (op == foNotEqual) {
        addNotInSubSelect(clause, sub,
                          boundsCondition(sub.subField, IntLiteral(fromCents), IntLiteral(toCents),
                                          !from.text.isEmpty(), !to.text.isEmpty()));
        return;
    }
    clause.BuildExpHundredthsRange(op, fieldName, fromCents, toCents, from.text, to.text, op != foNoOp);
}

void AddTimeRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const NumBound &from,
                       const NumBound &to, const QString &fieldName, const SubSelect &sub)
{
    // Fractions below 1 become times on 30 December 1899, so the column is compared with values on
    // that base day. The upper time is used as it is, with no move to the end of the day.
    const QDateTime fromTime = fromDayFraction(from.value);
    const QDateTime toTime = fromDayFraction(to.value);
    if (op == foNotEqual) {
        addNotInSubSelect(clause, sub,
                          boundsCondition(sub.subField, DateTimeLiteral(fromTime), DateTimeLiteral(toTime),
                                          !from.text.isEmpty(), !to.text.isEmpty()));
        return;
    }
    clause.BuildExpDateTimeRange(op, fieldName, fromTime, toTime, StringFuncs::ZeroToBlank(from.text), StringFuncs::ZeroToBlank(to.text),
                                 op != foNoOp, 0);
}

void AddStrRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const QString &from,
                      const QString &to, const QString &fieldName, const SubSelect &sub, bool caseSensitive,
                      bool nullable)
{
    if (op == foNotEqual) {
        // One decision covers both bounds, because boundsCondition takes a single field, that of
        // `low`. For "100" to "B20" the letter in the second bound puts the upper-cased field on
        // both; judged separately, "B20" would be compared with the plain column.
        const bool letter = SQLFuncs::HasLetter(from) || SQLFuncs::HasLetter(to);
        const CasedField low = applyCase(sub.subField, from, caseSensitive, letter);
        const CasedField high = applyCase(sub.subField, to, caseSensitive, letter);
        addNotInSubSelect(clause, sub,
                          boundsCondition(low.field, QuotedStr(low.value), QuotedStr(high.value), !from.isEmpty(),
                                          !to.isEmpty()));
        return;
    }
    clause.BuildExpStrRange(op, fieldName, from, to, op != foNoOp, caseSensitive, nullable);
}

void AddDateRangeWhere(TCustomExpressionSQLClause &clause, TFieldOperation op, const DateBound &from,
                       const DateBound &to, const QString &fieldName, const SubSelect &sub)
{
    // The end of day is applied only to the sub-select's literal; the builder below gets `to.date`
    // as given. `fieldName` plays no part in this branch, which works on the columns in `sub`.
    if (op == foNotEqual) {
        addNotInSubSelect(clause, sub,
                          boundsCondition(sub.subField, DateTimeLiteral(from.date),
                                          DateTimeLiteral(endOfDayOf(to.date)), !from.text.isEmpty(),
                                          !to.text.isEmpty()));
        return;
    }
    clause.BuildExpireDateTimeRange(op, fieldName, from.date, to.date, from.text, to.text, op != foNoOp);
}

} // namespace FieldOpSQLFuncs
