/*
 * Turns a field, an operator and the entered values into one SQL condition and adds it to the
 * clause. A BuildExp method picks a Field method for the operator; that one composes the text with
 * the SQLFuncs helpers and passes it to addIf, which calls AddItem. The result is AddItem's, or -1
 * when nothing was added, be it for an invalid value, an operator without a form for the type, or
 * a range without bounds. Comparing NULL in SQL gives neither true nor false, so much of the code
 * decides whether rows with a null field are let in by an extra OR.
 */
#include "features/query/sql/sqlclause.h"
#include "features/query/sql/sqlfuncs.h"

using namespace SQLFuncs;

namespace {

QString orNull(const QString &condition, const QString &field)
{
    // The outer brackets keep the OR together when the clause joins this item to others with AND;
    // without them the null test would bypass the other conditions.
    return u'(' + condition + QStringLiteral(" OR ") + IsNullStr(field) + u')';
}

// In Any elements as typed: a comma inside double quotes does not split, an
// element that began with a double quote loses its quotes, blanks after a comma go.
QStringList inAnyElements(const QString &value)
{
    // Traced for "a,b", c with the quotes typed: the first quote opens a quoted element, so the
    // comma after a is kept; the second closes it, so the next comma ends the element, which
    // becomes a,b without quotes. The blank is skipped and c follows, giving two elements.
    QStringList elements;
    QString current;
    bool inQuotes = false;
    bool startedQuoted = false;
    bool atStart = true;
    auto finish = [&]() {
        if (startedQuoted)
            current.remove(u'"');
        // Empty elements are kept: a,,b gives a, an empty text and b.
        elements.append(current);
        current.clear();
        startedQuoted = false;
        atStart = true;
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        // atStart stays true here, so a run of blanks is skipped, not just one. Blanks before the
        // very first element are kept.
        if (atStart && ch == u' ' && !elements.isEmpty())
            continue;
        if (atStart && ch == u'"')
            startedQuoted = true;
        atStart = false;
        if (ch == u'"') {
            inQuotes = !inQuotes;
            current.append(ch);
        } else if (ch == u',' && !inQuotes) {
            finish();
        } else {
            current.append(ch);
        }
    }
    // The last element has no comma to end it. The list therefore has at least one element, and a
    // trailing comma adds an empty one.
    finish();
    return elements;
}

} // namespace

int TCustomExpressionSQLClause::addIf(bool add, const QString &item)
{
    // The one way to AddItem in this file: conditions flagged as not wanted and empty texts both
    // end here with -1.
    if (!add || item.isEmpty())
        return -1;
    return AddItem(item, false, 0);
}

// ---------------------------------------------------------------------------
// Single conditions

int TCustomExpressionSQLClause::FieldIn(const QString &field, const QString &values, bool validValue)
{
    // Returns before the text is built, so IntListLiteral does not have to deal with an invalid
    // value.
    if (!validValue)
        return -1;
    return addIf(true, field + QStringLiteral(" IN (") + IntListLiteral(values) + u')');
}

int TCustomExpressionSQLClause::FieldNotIn(const QString &field, const QString &values, bool validValue)
{
    if (!validValue)
        return -1;
    // NOT IN is unknown for a null field, which would drop the row. With the values 1,2 the added
    // test lets null through along with 3.
    return addIf(true, orNull(field + QStringLiteral(" NOT IN (") + IntListLiteral(values) + u')', field));
}

int TCustomExpressionSQLClause::FieldBetween(const QString &field, const QString &value1, const QString &value2,
                                             bool validValue)
{
    if (!validValue)
        return -1;
    // The bounds arrive as text and are parsed here, after the validity test; FieldBetweenInts is
    // the counterpart for numbers.
    return addIf(true, BetweenIntsStr(field, ParseInt(value1), ParseInt(value2)));
}

int TCustomExpressionSQLClause::FieldNotBetween(const QString &field, const QString &value1, const QString &value2,
                                                bool validValue)
{
    if (!validValue)
        return -1;
    const QString condition = NotBetweenText(field, IntLiteral(ParseInt(value1)), IntLiteral(ParseInt(value2)));
    // Null rows are let in just when both bounds were entered. With one bound missing the
    // condition stands alone, and what it does with null is left to the comparison itself.
    if (!value1.isEmpty() && !value2.isEmpty())
        return addIf(true, u'(' + condition + QStringLiteral(" OR ") + IsNullStr(field) + u')');
    return addIf(true, condition);
}

int TCustomExpressionSQLClause::FieldIsNull(const QString &field)
{
    return addIf(true, IsNullStr(field));
}

int TCustomExpressionSQLClause::FieldIsNotNull(const QString &field)
{
    return addIf(true, IsNotNullStr(field));
}

int TCustomExpressionSQLClause::FieldIsBlankStr(const QString &field)
{
    // Uses the helper that FieldEqualStr turns to for an empty nullable value, so "is blank" and
    // "equals nothing" are built the same way for such a field.
    return addIf(true, EqualOrBlankStr(field, QString(), false));
}

int TCustomExpressionSQLClause::FieldNotBlankStr(const QString &field)
{
    // The two bracketed parts have no outer pair. AND binds tighter than OR, so the item holds
    // together beside either, but it could not be put behind a NOT as it stands.
    return addIf(true, u'(' + field + QStringLiteral("<>'') AND (") + IsNotNullStr(field) + u')');
}

int TCustomExpressionSQLClause::FieldEqualStr(const QString &field, const QString &value, bool validValue,
                                              bool caseSensitive, bool nullable)
{
    // For a nullable field an empty value asks for blank rows, and a plain comparison with ''
    // would miss the null ones.
    if (nullable && value.isEmpty())
        return addIf(validValue, EqualOrBlankStr(field, value, caseSensitive));
    return addIf(validValue, EqualStr(field, value, caseSensitive));
}

// The last parameter is unnamed because it is not used: whether null rows match follows from the
// value, not from nullable. The parameter keeps the call in line with its siblings in BuildExpStr.
int TCustomExpressionSQLClause::FieldNotEqualStr(const QString &field, const QString &value, bool validValue,
                                                 bool caseSensitive, bool)
{
    // Not equal to nothing means filled in, so null rows are ruled out here. For a real value such
    // as X, null differs from it, and the line below lets those rows in.
    if (value.isEmpty())
        return addIf(validValue, u'(' + field + QStringLiteral("<>'' AND ") + IsNotNullStr(field) + u')');
    return addIf(validValue, orNull(NotEqualStr(field, value, caseSensitive), field));
}

int TCustomExpressionSQLClause::FieldLessThanStr(const QString &field, const QString &value, bool validValue,
                                                 bool caseSensitive, bool nullable)
{
    const QString condition = LessThanStr(field, value, caseSensitive);
    // For a nullable field null ranks below the value, so "less than M" also finds rows without an
    // entry. The greater-than methods take no such flag, as null is not above anything.
    return addIf(validValue, nullable ? orNull(condition, field) : condition);
}

int TCustomExpressionSQLClause::FieldLessThanEqualStr(const QString &field, const QString &value, bool validValue,
                                                      bool caseSensitive, bool nullable)
{
    const QString condition = LessThanEqualStr(field, value, caseSensitive);
    return addIf(validValue, nullable ? orNull(condition, field) : condition);
}

int TCustomExpressionSQLClause::FieldGreaterThanStr(const QString &field, const QString &value, bool validValue,
                                                    bool caseSensitive)
{
    // Null rows drop out, since the comparison is unknown for them and no null test is added.
    return addIf(validValue, GreaterThanStr(field, value, caseSensitive));
}

int TCustomExpressionSQLClause::FieldGreaterThanEqualStr(const QString &field, const QString &value,
                                                         bool validValue, bool caseSensitive)
{
    return addIf(validValue, GreaterThanEqualStr(field, value, caseSensitive));
}

int TCustomExpressionSQLClause::FieldLikeStr(const QString &field, const QString &value, bool validValue,
                                             bool caseSensitive)
{
    return addIf(validValue, LikeStr(field, value, caseSensitive));
}

int TCustomExpressionSQLClause::FieldStartsLikeStr(const QString &field, const QString &value, bool validValue,
                                                   bool caseSensitive)
{
    return addIf(validValue, StartsLikeStr(field, value, caseSensitive));
}

int TCustomExpressionSQLClause::FieldStartingWithStr(const QString &field, const QString &value, bool validValue,
                                                     bool caseSensitive, bool nullable)
{
    const QString condition = StartingWithStr(field, value, caseSensitive);
    // Text of whatever content begins with an empty value, so an empty search on a nullable field
    // should not lose the null rows. With a value typed in, null cannot match and nothing is
    // added.
    return addIf(validValue, nullable && value.isEmpty() ? orNull(condition, field) : condition);
}

int TCustomExpressionSQLClause::FieldNotStartingWithStr(const QString &field, const QString &value,
                                                        bool validValue, bool caseSensitive, bool)
{
    const QString condition = NotStartingWithStr(field, value, caseSensitive);
    // The reverse of FieldStartingWithStr: a null field does not begin with X, so it is let in for
    // a real value, and left out for an empty one.
    return addIf(validValue, value.isEmpty() ? condition : orNull(condition, field));
}

int TCustomExpressionSQLClause::FieldContainingStr(const QString &field, const QString &value, bool validValue,
                                                   bool caseSensitive, bool nullable)
{
    const QString condition = ContainingStr(field, value, caseSensitive);
    // Follows the rule of FieldStartingWithStr: null rows join just for an empty value on a
    // nullable field.
    return addIf(validValue, nullable && value.isEmpty() ? orNull(condition, field) : condition);
}

int TCustomExpressionSQLClause::FieldNotContainingStr(const QString &field, const QString &value, bool validValue,
                                                      bool caseSensitive, bool)
{
    const QString condition = NotContainingStr(field, value, caseSensitive);
    // Without this null test, "does not contain X" would silently leave out rows that have no text
    // at all.
    return addIf(validValue, value.isEmpty() ? condition : orNull(condition, field));
}

int TCustomExpressionSQLClause::FieldBetweenStrs(const QString &field, const QString &value1, const QString &value2,
                                                 bool validValue, bool caseSensitive, bool nullable)
{
    const QString condition = BetweenStrs(field, value1, value2, caseSensitive);
    // A missing bound leaves the range open on that side. Null rows are let in just then, and just
    // for a nullable field; between two entered bounds they stay out.
    const bool boundMissing = value1.isEmpty() || value2.isEmpty();
    return addIf(validValue, nullable && boundMissing ? orNull(condition, field) : condition);
}

int TCustomExpressionSQLClause::FieldNotBetweenStrs(const QString &field, const QString &value1,
                                                    const QString &value2, bool validValue, bool caseSensitive, bool)
{
    const QString condition = NotBetweenStrs(field, value1, value2, caseSensitive);
    // The first bound alone decides. With an empty start the range reaches down to blank, so null
    // counts as inside it and is not let in; from B to M null lies outside and is.
    return addIf(validValue, value1.isEmpty() ? condition : orNull(condition, field));
}

int TCustomExpressionSQLClause::FieldInAnyStr(const QString &field, const QString &value, bool validValue,
                                              bool caseSensitive, bool nullable)
{
    // Without a comma there is no list, so the text is compared as typed and the blank handling of
    // FieldEqualStr applies.
    if (!value.contains(u','))
        return FieldEqualStr(field, value, validValue, caseSensitive, nullable);
    const QString list = QuotedList(inAnyElements(value));
    const QString condition = InStr(field, list, caseSensitive);
    return addIf(validValue, nullable && value.contains(QStringLiteral("''")) ? orNull(condition, field) : condition);
}

int TCustomExpressionSQLClause::FieldNotInAnyStr(const QString &field, const QString &value, bool validValue,
                                                 bool caseSensitive)
{
    if (!value.contains(u',')) {
        // One empty value excludes blank rows. The comparison is unknown for null, so null rows
        // drop out without a further test.
        if (value.isEmpty())
            return addIf(validValue, field + QStringLiteral("<>''"));
        return addIf(validValue, orNull(NotEqualStr(field, value, caseSensitive), field));
    }
    const QString list = QuotedList(value.split(u','));
    const QString condition = NotInStr(field, list, caseSensitive);
    // The commas added at both ends let one search find an empty element at the start, in the
    // middle or at the end: 'a','' becomes ,'a','', and matches. An empty element in the list
    // means blanks are excluded, so null rows are not let back in.
    const bool hasEmpty = (u',' + list + u',').contains(QStringLiteral(",'',"));
    return addIf(validValue, hasEmpty ? condition : orNull(condition, field));
}

int TCustomExpressionSQLClause::FieldEqualInt(const QString &field, qint64 value, bool validValue)
{
    // Zero is an ordinary value here and does not match null; FieldIsNull covers rows without a
    // number.
    return addIf(validValue, EqualIntStr(field, value));
}

int TCustomExpressionSQLClause::FieldNotEqualInt(const QString &field, qint64 value, bool validValue)
{
    // For the value 5 the rows with 4, 6 and null match.
    return addIf(validValue, orNull(NotEqualIntStr(field, value), field));
}

int TCustomExpressionSQLClause::FieldLessThanInt(const QString &field, qint64 value, bool validValue)
{
    return addIf(validValue, LessThanIntStr(field, value));
}

int TCustomExpressionSQLClause::FieldLessThanEqualInt(const QString &field, qint64 value, bool validValue)
{
    return addIf(validValue, LessThanEqualIntStr(field, value));
}

int TCustomExpressionSQLClause::FieldGreaterThanInt(const QString &field, qint64 value, bool validValue)
{
    return addIf(validValue, GreaterThanIntStr(field, value));
}

int TCustomExpressionSQLClause::FieldGreaterThanEqualInt(const QString &field, qint64 value, bool validValue)
{
    return addIf(validValue, GreaterThanEqualIntStr(field, value));
}

int TCustomExpressionSQLClause::FieldBetweenInts(const QString &field, qint64 value1, qint64 value2, bool validValue)
{
    return addIf(validValue, BetweenIntsStr(field, value1, value2));
}

int TCustomExpressionSQLClause::FieldNotBetweenInts(const QString &field, qint64 value1, qint64 value2,
                                                    bool validValue)
{
    // Both the numbers outside the range and the rows without a number match. FieldNotBetween,
    // which takes text, makes the null test depend on the bounds being entered.
    return addIf(validValue, orNull(NotBetweenIntsStr(field, value1, value2), field));
}

int TCustomExpressionSQLClause::FieldEqualFloat(const QString &field, double value, bool validValue)
{
    return addIf(validValue, EqualFloatStr(field, value));
}

int TCustomExpressionSQLClause::FieldNotEqualFloat(const QString &field, double value, bool validValue)
{
    // As with integers, a row without a number counts as different from the value.
    return addIf(validValue, orNull(NotEqualFloatStr(field, value), field));
}

int TCustomExpressionSQLClause::FieldLessThanFloat(const QString &field, double value, bool validValue)
{
    return addIf(validValue, LessThanFloatStr(field, value));
}

int TCustomExpressionSQLClause::FieldLessThanEqualFloat(const QString &field, double value, bool validValue)
{
    return addIf(validValue, LessThanEqualFloatStr(field, value));
}

int TCustomExpressionSQLClause::FieldGreaterThanFloat(const QString &field, double value, bool validValue)
{
    return addIf(validValue, GreaterThanFloatStr(field, value));
}

int TCustomExpressionSQLClause::FieldGreaterThanEqualFloat(const QString &field, double value, bool validValue)
{
    return addIf(validValue, GreaterThanEqualFloatStr(field, value));
}

int TCustomExpressionSQLClause::FieldBetweenFloats(const QString &field, double value1, double value2,
                                                   bool validValue)
{
    return addIf(validValue, BetweenFloatsStr(field, value1, value2));
}

int TCustomExpressionSQLClause::FieldNotBetweenFloats(const QString &field, double value1, double value2,
                                                      bool validValue)
{
    // The null test is added whatever the bounds are, because numeric bounds cannot show that one
    // was left empty; the range methods sort that out beforehand from the texts.
    return addIf(validValue, orNull(NotBetweenFloatsStr(field, value1, value2), field));
}

int TCustomExpressionSQLClause::FieldEqualDateTime(const QString &field, const QDateTime &value, bool validValue)
{
    return addIf(validValue, EqualDateTimeStr(field, value));
}

int TCustomExpressionSQLClause::FieldNotEqualDateTime(const QString &field, const QDateTime &value, bool validValue)
{
    // A row without a date counts as different from the given one.
    return addIf(validValue, orNull(NotEqualDateTimeStr(field, value), field));
}

int TCustomExpressionSQLClause::FieldLessThanDateTime(const QString &field, const QDateTime &value, bool validValue)
{
    return addIf(validValue, LessThanDateTimeStr(field, value));
}

int TCustomExpressionSQLClause::FieldLessThanEqualDateTime(const QString &field, const QDateTime &value,
                                                           bool validValue)
{
    return addIf(validValue, LessThanEqualDateTimeStr(field, value));
}

int TCustomExpressionSQLClause::FieldGreaterThanDateTime(const QString &field, const QDateTime &value,
                                                         bool validValue)
{
    return addIf(validValue, GreaterThanDateTimeStr(field, value));
}

int TCustomExpressionSQLClause::FieldGreaterThanEqualDateTime(const QString &field, const QDateTime &value,
                                                              bool validValue)
{
    return addIf(validValue, GreaterThanEqualDateTimeStr(field, value));
}

int TCustomExpressionSQLClause::FieldBetweenDateTimes(const QString &field, const QDateTime &value1,
                                                      const QDateTime &value2, bool validValue)
{
    // The bounds are used as given. A caller that means whole days has to move the upper one to
    // the end of its day first, as BuildExpDateTimeRange does.
    return addIf(validValue, BetweenDateTimesStr(field, value1, value2));
}

int TCustomExpressionSQLClause::FieldNotBetweenDateTimes(const QString &field, const QDateTime &value1,
                                                         const QDateTime &value2, bool validValue)
{
    // Takes the same bounds as FieldBetweenDateTimes and adds the null rows that a negated range
    // would lose.
    return addIf(validValue, orNull(NotBetweenDateTimesStr(field, value1, value2), field));
}

// ---------------------------------------------------------------------------
// Dispatchers

int TCustomExpressionSQLClause::BuildExpStr(TFieldOperation op, const QString &field, const QString &value,
                                            bool validValue, bool caseSensitive, bool nullable)
{
    // validValue is passed down and acted on in addIf, so an invalid value ends as -1 whichever
    // comparison is picked.
    switch (op) {
    case foEqual:
        return FieldEqualStr(field, value, validValue, caseSensitive, nullable);
    case foLessEqual:
        return FieldLessThanEqualStr(field, value, validValue, caseSensitive, nullable);
    case foLess:
        return FieldLessThanStr(field, value, validValue, caseSensitive, nullable);
    case foGreaterEqual:
        return FieldGreaterThanEqualStr(field, value, validValue, caseSensitive);
    case foGreater:
        return FieldGreaterThanStr(field, value, validValue, caseSensitive);
    case foNotEqual:
        return FieldNotEqualStr(field, value, validValue, caseSensitive, nullable);
    case foStartsWith:
        return FieldStartingWithStr(field, value, validValue, caseSensitive, nullable);
    case foContains:
        return FieldContainingStr(field, value, validValue, caseSensitive, nullable);
    // The two blank tests take no value, so they are added even when validValue is false.
    case foIsBlank:
        return FieldIsBlankStr(field);
    case foIsNotBlank:
        return FieldNotBlankStr(field);
    case foNotContains:
        return FieldNotContainingStr(field, value, validValue, caseSensitive, nullable);
    case foInAny:
        return FieldInAnyStr(field, value, validValue, caseSensitive, nullable);
    case foNotInAny:
        return FieldNotInAnyStr(field, value, validValue, caseSensitive);
    // Range operators and foNoOp end here; ranges go through BuildExpStrRange.
    default:
        return -1;
    }
}

namespace {

// Without a value the integer operators fall back to a blank test or to nothing.
TFieldOperation intOpWithoutValue(TFieldOperation op)
{
    // The result treats a missing number as null ranking below the others. "At most nothing"
    // leaves the null rows, "more than nothing" the filled ones, and "at least nothing" holds for
    // every row, so no condition is needed.
    switch (op) {
    case foEqual:
    case foLessEqual:
    case foLess:
    case foInAny:
        return foIsBlank;
    case foGreaterEqual:
        // Neither BuildExpInt has a case for foNoOp, so it reaches their default and returns -1.
        return foNoOp;
    case foGreater:
    case foNotEqual:
    case foNotInAny:
        return foIsNotBlank;
    default:
        // The blank tests need no value and pass through unchanged.
        return op;
    }
}

} // namespace

int TCustomExpressionSQLClause::BuildExpInt(TFieldOperation op, const QString &field, qint64 value, bool validValue)
{
    // Has to come before the switch: afterwards the operators that use value are gone, which is
    // why the calls below can pass true for its validity.
    if (!validValue)
        op = intOpWithoutValue(op);
    switch (op) {
    case foEqual:
    // With a single number, "in any" is the same as equal and "not in any" the same as not equal.
    // Lists take the overload with a text value.
    case foInAny:
        return FieldEqualInt(field, value, true);
    case foLessEqual:
        return FieldLessThanEqualInt(field, value, true);
    case foGreaterEqual:
        return FieldGreaterThanEqualInt(field, value, true);
    case foLess:
        return FieldLessThanInt(field, value, true);
    case foGreater:
        return FieldGreaterThanInt(field, value, true);
    case foNotEqual:
    case foNotInAny:
        return FieldNotEqualInt(field, value, true);
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpInt(TFieldOperation op, const QString &field, const QString &value,
                                            bool validValue)
{
    // Mapped before the switch so that ParseInt and the list literal are not run on an invalid
    // text. With foLess and no value the operator becomes foIsBlank, and the result is a null
    // test.
    if (!validValue)
        op = intOpWithoutValue(op);
    switch (op) {
    case foInAny:
        // The list goes on as text, since a single parsed number could not hold 1,2,3.
        return FieldIn(field, value, true);
    case foNotInAny:
        return FieldNotIn(field, value, true);
    case foEqual:
    case foLessEqual:
    case foGreaterEqual:
    case foLess:
    case foGreater:
    case foNotEqual:
        // The validity is already settled above, so the numeric overload must not map the operator
        // a second time; hence true.
        return BuildExpInt(op, field, ParseInt(value), true);
    case foIsBlank:
    case foIsNotBlank:
        // The number is a filler that the blank tests do not read. Its type selects the numeric
        // overload, so this does not call itself.
        return BuildExpInt(op, field, qint64(0), true);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpIntSeries(TFieldOperation op, const QString &field, const QString &value,
                                                  bool validValue)
{
    // Unlike BuildExpInt, a missing value does not turn into a blank test. Nothing is added, and
    // that includes foIsBlank and foIsNotBlank.
    if (!validValue)
        return -1;
    if (op == foInAny)
        return FieldIn(field, value, true);
    if (op == foNotInAny)
        return FieldNotIn(field, value, true);
    // The remaining operators take the text as one number. A list belongs to the two operators
    // handled above.
    return BuildExpInt(op, field, ParseInt(value), true);
}

int TCustomExpressionSQLClause::BuildExpFloat(TFieldOperation op, const QString &field, double value,
                                              bool validValue)
{
    // There is no fallback for a missing value as there is for integers: the comparisons pass
    // validValue to addIf, which then adds nothing.
    switch (op) {
    case foEqual:
        return FieldEqualFloat(field, value, validValue);
    case foLessEqual:
        return FieldLessThanEqualFloat(field, value, validValue);
    case foGreaterEqual:
        return FieldGreaterThanEqualFloat(field, value, validValue);
    case foLess:
        return FieldLessThanFloat(field, value, validValue);
    case foGreater:
        return FieldGreaterThanFloat(field, value, validValue);
    case foNotEqual:
        return FieldNotEqualFloat(field, value, validValue);
    // Not tied to validValue, so these two work without an entered number.
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpDateTime(TFieldOperation op, const QString &field, const QDateTime &value,
                                                 bool validValue)
{
    // The value keeps its time of day. No step here widens a date to the whole day, so a condition
    // on days belongs in BuildExpDateTimeRange.
    switch (op) {
    case foEqual:
        return FieldEqualDateTime(field, value, validValue);
    case foLessEqual:
        return FieldLessThanEqualDateTime(field, value, validValue);
    case foGreaterEqual:
        return FieldGreaterThanEqualDateTime(field, value, validValue);
    case foLess:
        return FieldLessThanDateTime(field, value, validValue);
    case foGreater:
        return FieldGreaterThanDateTime(field, value, validValue);
    case foNotEqual:
        return FieldNotEqualDateTime(field, value, validValue);
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpStrRange(TFieldOperation op, const QString &field, const QString &value1,
                                                 const QString &value2, bool validValue, bool caseSensitive,
                                                 bool nullable)
{
    // An empty text means an open end. From B alone gives "at least B", to M alone "at most M",
    // and both give a between.
    const bool hasFrom = !value1.isEmpty();
    const bool hasTo = !value2.isEmpty();
    switch (op) {
    case foEqual:
    // This is the one range method here that also takes foInRange and foNotInRange; the others
    // send them to their default.
    case foInRange:
        if (hasFrom && hasTo)
            return FieldBetweenStrs(field, value1, value2, validValue, caseSensitive, nullable);
        if (hasFrom)
            return FieldGreaterThanEqualStr(field, value1, validValue, caseSensitive);
        if (hasTo)
            return FieldLessThanEqualStr(field, value2, validValue, caseSensitive, nullable);
        // Two empty bounds set no limit, so no condition is added. BuildExpIntRange differs: it
        // asks for null rows in that case.
        return -1;
    case foNotEqual:
    case foNotInRange:
        if (hasFrom && hasTo)
            return FieldNotBetweenStrs(field, value1, value2, validValue, caseSensitive, nullable);
        // The complement of an open range lies on the other side of its bound: not "from B" is
        // "less than B", and not "to M" is "greater than M".
        if (hasFrom)
            return FieldLessThanStr(field, value1, validValue, caseSensitive, nullable);
        if (hasTo)
            return FieldGreaterThanStr(field, value2, validValue, caseSensitive);
        return -1;
    case foIsBlank:
        return FieldIsBlankStr(field);
    case foIsNotBlank:
        return FieldNotBlankStr(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpIntRange(TFieldOperation op, const QString &field, qint64 value1,
                                                 qint64 value2, const QString &str1, const QString &str2,
                                                 bool validValue)
{
    // Stops the blank tests as well, whereas the float and date ranges still add those for an
    // invalid value.
    if (!validValue)
        return -1;
    // The texts tell whether a bound was entered. The numbers cannot, since 0 is a possible bound
    // and may also stand for an empty box.
    const bool hasFrom = !str1.isEmpty();
    const bool hasTo = !str2.isEmpty();
    // Compares the texts, not the numbers. 5 and 5 give an equality; 5 and 05 give a between from
    // 5 to 5, which finds the same rows.
    const bool sameText = str1 == str2;
    switch (op) {
    case foEqual:
        if (hasFrom && hasTo)
            return sameText ? FieldEqualInt(field, value1, true) : FieldBetweenInts(field, value1, value2, true);
        if (hasFrom)
            return FieldGreaterThanEqualInt(field, value1, true);
        if (hasTo)
            return FieldLessThanEqualInt(field, value2, true);
        // Equal to an empty range means the field is empty, and the matching case of foNotEqual
        // below asks for filled fields.
        return FieldIsNull(field);
    case foNotEqual:
        if (hasFrom && hasTo)
            return sameText ? FieldNotEqualInt(field, value1, true) : FieldNotBetweenInts(field, value1, value2, true);
        if (hasFrom)
            return FieldLessThanInt(field, value1, true);
        if (hasTo)
            return FieldGreaterThanInt(field, value2, true);
        return FieldIsNotNull(field);
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpFloatRange(TFieldOperation op, const QString &field, double value1,
                                                   double value2, const QString &str1, const QString &str2,
                                                   bool validValue)
{
    const bool hasFrom = !str1.isEmpty();
    const bool hasTo = !str2.isEmpty();
    // There is no shortcut for two equal bounds here; they go through the between form with the
    // same number twice.
    switch (op) {
    case foEqual:
        if (hasFrom && hasTo)
            return FieldBetweenFloats(field, value1, value2, validValue);
        if (hasFrom)
            return FieldGreaterThanEqualFloat(field, value1, validValue);
        if (hasTo)
            return FieldLessThanEqualFloat(field, value2, validValue);
        // With no bounds entered the field is compared with 0, not tested for null as in
        // BuildExpIntRange, so null rows do not match.
        return FieldEqualFloat(field, 0, validValue);
    case foNotEqual:
        if (hasFrom && hasTo)
            return FieldNotBetweenFloats(field, value1, value2, validValue);
        if (hasFrom)
            return FieldLessThanFloat(field, value1, validValue);
        if (hasTo)
            return FieldGreaterThanFloat(field, value2, validValue);
        // The counterpart for an empty range: rows other than 0 match, and through
        // FieldNotEqualFloat the null rows too.
        return FieldNotEqualFloat(field, 0, validValue);
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

// Branches as BuildExpFloatRange does but compares whole numbers. Nothing is scaled here, so
// value1 and value2 already have to be in the unit the field stores.
int TCustomExpressionSQLClause::BuildExpHundredthsRange(TFieldOperation op, const QString &field, qint64 value1,
                                                        qint64 value2, const QString &str1, const QString &str2,
                                                        bool validValue)
{
    const bool hasFrom = !str1.isEmpty();
    const bool hasTo = !str2.isEmpty();
    switch (op) {
    case foEqual:
        if (hasFrom && hasTo)
            return FieldBetweenInts(field, value1, value2, validValue);
        if (hasFrom)
            return FieldGreaterThanEqualInt(field, value1, validValue);
        if (hasTo)
            return FieldLessThanEqualInt(field, value2, validValue);
        // Empty bounds mean 0 here as well, following the float range and not the integer one.
        return FieldEqualInt(field, 0, validValue);
    case foNotEqual:
        if (hasFrom && hasTo)
            return FieldNotBetweenInts(field, value1, value2, validValue);
        if (hasFrom)
            return FieldLessThanInt(field, value1, validValue);
        if (hasTo)
            return FieldGreaterThanInt(field, value2, validValue);
        return FieldNotEqualInt(field, 0, validValue);
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpDateTimeRange(TFieldOperation op, const QString &field,
                                                      const QDateTime &value1, const QDateTime &value2,
                                                      const QString &str1, const QString &str2, bool validValue,
                                                      int maxDaysToForceAddZeroDays)
{
    const bool hasFrom = !str1.isEmpty();
    const bool hasTo = !str2.isEmpty();
    // The upper date is meant to include its whole day: up to 10 May should also find 10 May at
    // 15:00. It is worked out even when no upper date was entered, but used just where hasTo is
    // true.
    const QDateTime toDate = ToDateEndOfDay(value2);
    switch (op) {
    case foEqual:
        if (hasFrom && hasTo) {
            // 86400000 is the number of milliseconds in a day. From 1 January 00:00 to the end of
            // 31 January gives slightly under 31, so a limit of 31 is not exceeded and a limit of
            // 30 is.
            const double days = static_cast<double>(value1.msecsTo(toDate)) / 86400000.0;
            // A wide span reads faster without the column's index.
            const bool hideIndex = maxDaysToForceAddZeroDays >= 1 && days > maxDaysToForceAddZeroDays;
            // Adding 0 leaves the value unchanged but makes the operand an expression, and an
            // index on the bare column no longer applies. A limit below 1 switches this off.
            return FieldBetweenDateTimes(hideIndex ? field + QStringLiteral("+0") : field, value1, toDate,
                                         validValue);
        }
        // One-sided ranges keep the plain column whatever the limit, as they have no span to
        // measure.
        if (hasFrom)
            return FieldGreaterThanEqualDateTime(field, value1, validValue);
        if (hasTo)
            return FieldLessThanEqualDateTime(field, toDate, validValue);
        return -1;
    // With one bound the complement starts where the range stops: not "from 1 May" is before 1
    // May, and not "to 10 May" is after the end of that day. Rows without a date are let in just
    // for the form with two bounds.
    case foNotEqual:
        if (hasFrom && hasTo)
            return FieldNotBetweenDateTimes(field, value1, toDate, validValue);
        if (hasFrom)
            return FieldLessThanDateTime(field, value1, validValue);
        if (hasTo)
            return FieldGreaterThanDateTime(field, toDate, validValue);
        return -1;
    case foIsBlank:
        return FieldIsNull(field);
    case foIsNotBlank:
        return FieldIsNotNull(field);
    default:
        return -1;
    }
}

int TCustomExpressionSQLClause::BuildExpireDateTimeRange(TFieldOperation op, const QString &field,
                                                         const QDateTime &value1, const QDateTime &value2,
                                                         const QString &str1, const QString &str2, bool validValue)
{
    // Just foEqual treats expiry dates in a special way. The 0 turns off the index rule of
    // BuildExpDateTimeRange.
    if (op != foEqual)
        return BuildExpDateTimeRange(op, field, value1, value2, str1, str2, validValue, 0);
    // Needed because the branches below pass true and no longer look at validValue.
    if (!validValue)
        return -1;
    const bool hasFrom = !str1.isEmpty();
    const bool hasTo = !str2.isEmpty();
    const QDateTime toDate = ToDateEndOfDay(value2);
    if (hasFrom && hasTo)
        return FieldBetweenDateTimes(field, value1, toDate, true);
    // A row without a date does not expire, so it counts as valid from the given day on. From 1
    // June finds 30 June and null but not 31 May.
    if (hasFrom)
        return addIf(true, orNull(GreaterThanEqualDateTimeStr(field, value1), field));
    // With an upper date, alone or with a lower one, null rows stay out: something that does not
    // expire has no expiry before that day.
    if (hasTo)
        return FieldLessThanEqualDateTime(field, toDate, true);
    return -1;
}
