/*
 * Builds SQL text for InterBase-style queries in two layers. The first turns values into literals
 * and joins them with a field name into single conditions such as comparisons, ranges, IN lists
 * and date ranges. The second works on whole statements held as one string per line: it reads the
 * tables after FROM, merges the joins and conditions of two statements, and repeats that for each
 * part of a union. CombineSQLs runs before MergeWhereClauses in a union merge, and both edit the
 * first statement in place. There is no shared state; unusable input is reported by exceptions or
 * by an empty string, depending on the function.
 */
#include "features/query/sql/sqlfuncs.h"

#include "platform/exception.h"
#include "util/interbasesqlfuncs.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

QString sqlFuncsTr(const char *text)
{
    return QCoreApplication::translate("SQLFuncs", text);
}

// Must be given the same upper flag as sqlRuledField, or one side of the comparison is folded and
// the other is not.
QString sqlQuotedUpperRule(const QString &value, bool upper)
{
    return SQLFuncs::QuotedStr(upper ? value.toUpper() : value);
}

// The field and the operator's text for the upper rule on one or two values.
QString sqlRuledField(const QString &field, bool upper)
{
    return upper ? SQLFuncs::UpperFieldStr(field) : field;
}

// With the flag set and a letter in the value, both sides are folded: NAME and smith give
// UPPER(NAME)='SMITH'. A value such as 123 has no letter, so the field stays bare: NAME='123'.
QString sqlCompareStr(const QString &field, const char *op, const QString &value, bool caseSensitive)
{
    const bool upper = caseSensitive && SQLFuncs::HasLetter(value);
    return sqlRuledField(field, upper) + QLatin1String(op) + sqlQuotedUpperRule(value, upper);
}

QString sqlWordStr(const QString &field, const char *word, const QString &value, bool caseSensitive)
{
    const bool upper = caseSensitive && SQLFuncs::HasLetter(value);
    return sqlRuledField(field, upper) + u' ' + QLatin1String(word) + u' ' + sqlQuotedUpperRule(value, upper);
}

// Tests ASCII ranges and the underscore by hand, so an accented letter counts as a word boundary
// for sqlContainsWord.
bool sqlIsWordChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_';
}

// The line must already be in upper case, since the search is case sensitive. A hit counts when
// neither neighbour is a word character: SELECT is found in "(SELECT X" but not in "SELECTED".
bool sqlContainsWord(const QString &upperLine, QStringView word)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = upperLine.indexOf(word, from);
        if (at < 0)
            return false;
        const qsizetype end = at + word.size();
        const bool before = at == 0 || !sqlIsWordChar(upperLine.at(at - 1));
        const bool after = end >= upperLine.size() || !sqlIsWordChar(upperLine.at(end));
        if (before && after)
            return true;
        // Moves on by one character after a rejected hit, so a whole word later in the line is
        // still found.
        from = at + 1;
    }
}

// Gives the first line that begins with FROM after trimming, or -1. A FROM further along a line is
// not seen, so statements need FROM at the start of its own line.
qsizetype sqlFromLineIndex(const QStringList &sql)
{
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i).trimmed().toUpper().startsWith(u"FROM"))
            return i;
    }
    return -1;
}

// Table and prefix must both match, ignoring case. The same table joined under two prefixes
// therefore counts as two entries.
bool sqlSameTable(const SQLFuncs::FromTable &a, const SQLFuncs::FromTable &b)
{
    return a.table.toUpper() == b.table.toUpper() && a.prefix.toUpper() == b.prefix.toUpper();
}

bool sqlListHas(const SQLFuncs::FromTableList &list, const SQLFuncs::FromTable &entry)
{
    for (const SQLFuncs::FromTable &item : list) {
        if (sqlSameTable(item, entry))
            return true;
    }
    return false;
}

// The pointer refers into the list that was passed in, so it holds only while that list lives and
// is not changed. Null means that no entry is marked as top.
const SQLFuncs::FromTable *sqlTopOf(const SQLFuncs::FromTableList &list)
{
    for (const SQLFuncs::FromTable &item : list) {
        if (item.top)
            return &item;
    }
    return nullptr;
}

} // namespace

namespace SQLFuncs {

// Doubles inner quotes so that they do not end the literal: O'Neil becomes 'O''Neil'. An empty
// value gives a pair of quotes, not NULL.
QString QuotedStr(const QString &value)
{
    QString doubled = value;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString IntLiteral(qint64 value)
{
    return QString::number(value);
}

// Writes up to 15 significant digits, so 0.1 stays 0.1, and large values may come out in exponent
// form, such as 1e+20. Infinity and NaN have no numeric literal and throw ConversionError, which
// passes through the float conditions below.
QString FloatLiteral(double value)
{
    if (!std::isfinite(value))
        throw ConversionError(sqlFuncsTr("'%1' is not a valid floating point value").arg(value));
    // QString::number ignores the locale: the point is always ".".
    return QString::number(value, 'g', 15);
}

// Adds fractions of a second to the literal from SQLDateTimeLiteral, in units of a ten-thousandth:
// 250 ms gives .2500 and 7 ms gives .0070. An invalid value or a whole second returns that literal
// unchanged.
QString DateTimeLiteral(const QDateTime &value)
{
    const QString literal = SQLDateTimeLiteral(value);
    const QTime time = value.time();
    if (!value.isValid() || time.msec() == 0)
        return literal;
    // 999 ms is the last moment EndOfDay can express, so it is widened to .9999 instead of .9990.
    // Otherwise a row stamped between the two would fall outside a range that runs to the end of
    // the day.
    const QString fraction = time.msec() == 999 ? QStringLiteral("9999")
                                                : QStringLiteral("%1").arg(time.msec() * 10, 4, 10, QLatin1Char('0'));
    // Cuts off the last character, the closing quote, to put the fraction inside the literal, then
    // closes it again.
    return literal.left(literal.size() - 1) + u'.' + fraction + u'\'';
}

QDateTime EndOfDay(const QDate &date)
{
    return QDateTime(date, QTime(23, 59, 59, 999));
}

// Reads a time of exactly midnight as a date without a time and moves it to the end of that day. A
// value with any other time, or an invalid one, is returned as it came.
QDateTime ToDateEndOfDay(const QDateTime &value)
{
    if (value.isValid() && value.time() == QTime(0, 0))
        return EndOfDay(value.date());
    return value;
}

// Blanks around the number are allowed. Empty text, other characters and values beyond 64 bits
// throw ConversionError, with the untrimmed text in the message.
qint64 ParseInt(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(sqlFuncsTr("'%1' is not a valid integer value").arg(text));
    return value;
}

// Splitting keeps empty elements, so an empty list or a doubled comma as in "1,,2" reaches
// ParseInt as empty text and throws.
QList<qint64> ParseIntList(const QString &list)
{
    QList<qint64> values;
    for (const QString &element : list.split(u','))
        values.append(ParseInt(element));
    return values;
}

// Goes through integers and back, so the result holds nothing but numbers and commas: " 1, 02"
// becomes "1,2". Anything else throws in ParseInt.
QString IntListLiteral(const QString &list)
{
    QStringList parts;
    for (qint64 value : ParseIntList(list))
        parts.append(IntLiteral(value));
    return parts.join(u',');
}

// Looks at A to Z in either case only. A value made up of digits, signs or accented letters
// reports false, and the callers then leave both field and value unfolded.
bool HasLetter(const QString &value)
{
    for (QChar ch : value) {
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'))
            return true;
    }
    return false;
}

// A field expression that already contains UPPER( anywhere is returned as it is, which avoids
// wrapping it twice.
QString UpperFieldStr(const QString &field)
{
    if (field.trimmed().toUpper().contains(u"UPPER("))
        return field;
    return QStringLiteral("UPPER(") + field + u')';
}

QString IsNullStr(const QString &field)
{
    return field + QStringLiteral(" IS NULL");
}

QString IsNotNullStr(const QString &field)
{
    return field + QStringLiteral(" IS NOT NULL");
}

QString EqualText(const QString &field, const QString &value)
{
    return field + u'=' + value;
}

QString NotEqualText(const QString &field, const QString &value)
{
    return field + QStringLiteral("<>") + value;
}

QString LessText(const QString &field, const QString &value)
{
    return field + u'<' + value;
}

QString LessEqualText(const QString &field, const QString &value)
{
    return field + QStringLiteral("<=") + value;
}

QString GreaterText(const QString &field, const QString &value)
{
    return field + u'>' + value;
}

QString GreaterEqualText(const QString &field, const QString &value)
{
    return field + QStringLiteral(">=") + value;
}

QString BetweenText(const QString &field, const QString &value1, const QString &value2)
{
    return field + QStringLiteral(" BETWEEN ") + value1 + QStringLiteral(" AND ") + value2;
}

// Excludes both bounds, matching what BETWEEN includes. The OR is not put in parentheses here.
QString NotBetweenText(const QString &field, const QString &value1, const QString &value2)
{
    return LessText(field, value1) + QStringLiteral(" OR ") + GreaterText(field, value2);
}

// Either end may be open: from only gives >=, to only gives <=. With neither there is no condition
// at all and the result is an empty string, which the caller has to handle.
QString RangeText(const QString &field, const QString &value1, const QString &value2, bool hasFrom, bool hasTo)
{
    if (hasFrom && hasTo)
        return BetweenText(field, value1, value2);
    if (hasFrom)
        return GreaterEqualText(field, value1);
    if (hasTo)
        return LessEqualText(field, value2);
    return {};
}

QString EqualStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlCompareStr(field, "=", value, caseSensitive);
}

QString NotEqualStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlCompareStr(field, "<>", value, caseSensitive);
}

QString LessThanStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlCompareStr(field, "<", value, caseSensitive);
}

QString LessThanEqualStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlCompareStr(field, "<=", value, caseSensitive);
}

QString GreaterThanStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlCompareStr(field, ">", value, caseSensitive);
}

QString GreaterThanEqualStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlCompareStr(field, ">=", value, caseSensitive);
}

// One decision covers both bounds: a letter in either one folds the field and both values. With 10
// and b the result is UPPER(F) BETWEEN '10' AND 'B'.
QString BetweenStrs(const QString &field, const QString &value1, const QString &value2, bool caseSensitive)
{
    const bool upper = caseSensitive && (HasLetter(value1) || HasLetter(value2));
    return BetweenText(sqlRuledField(field, upper), sqlQuotedUpperRule(value1, upper), sqlQuotedUpperRule(value2, upper));
}

QString NotBetweenStrs(const QString &field, const QString &value1, const QString &value2, bool caseSensitive)
{
    return QStringLiteral("NOT ") + BetweenStrs(field, value1, value2, caseSensitive);
}

QString LikeStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlWordStr(field, "LIKE", value, caseSensitive);
}

// The percent sign is added before quoting, so it lands inside the literal. Any % or _ already in
// the value also acts as a wildcard.
QString StartsLikeStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlWordStr(field, "LIKE", value + u'%', caseSensitive);
}

QString StartingWithStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlWordStr(field, "STARTING WITH", value, caseSensitive);
}

QString NotStartingWithStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlWordStr(field, "NOT STARTING WITH", value, caseSensitive);
}

QString ContainingStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlWordStr(field, "CONTAINING", value, caseSensitive);
}

QString NotContainingStr(const QString &field, const QString &value, bool caseSensitive)
{
    return sqlWordStr(field, "NOT CONTAINING", value, caseSensitive);
}

// The list goes into the parentheses as raw SQL, so its elements must already be quoted, for
// example by QuotedList. Folding applies to the whole list text at once.
QString InStr(const QString &field, const QString &list, bool caseSensitive)
{
    const bool upper = caseSensitive && HasLetter(list);
    return sqlRuledField(field, upper) + QStringLiteral(" IN (") + (upper ? list.toUpper() : list) + u')';
}

QString InListStr(const QString &field, const QString &list, bool caseSensitive)
{
    return InStr(field, list, caseSensitive);
}

QString NotInStr(const QString &field, const QString &list, bool caseSensitive)
{
    const bool upper = caseSensitive && HasLetter(list);
    return sqlRuledField(field, upper) + QStringLiteral(" NOT IN (") + (upper ? list.toUpper() : list) + u')';
}

// An empty value stands for blank and matches both an empty string and NULL. The parentheses keep
// the OR together when the condition is joined to others by AND.
QString EqualOrBlankStr(const QString &field, const QString &value, bool caseSensitive)
{
    if (!value.isEmpty())
        return EqualStr(field, value, caseSensitive);
    return u'(' + field + QStringLiteral("='' OR ") + IsNullStr(field) + u')';
}

QString QuotedList(const QStringList &elements)
{
    QStringList quoted;
    for (const QString &element : elements)
        quoted.append(QuotedStr(element));
    return quoted.join(u',');
}

// A comma decides the form: "a,b" with the flag set gives UPPER(F) IN ('A','B'), while a value
// without a comma becomes an equality, or the blank test when empty. Blanks around the commas stay
// part of the elements. An invalid value yields an empty string, meaning no condition.
QString InAnyStr(const QString &field, const QString &value, bool validValue, bool caseSensitive)
{
    if (!validValue)
        return {};
    if (!value.contains(u','))
        return EqualOrBlankStr(field, value, caseSensitive);
    return InStr(field, QuotedList(value.split(u',')), caseSensitive);
}

QString NotInAnyStr(const QString &field, const QString &value, bool validValue, bool caseSensitive)
{
    if (!validValue)
        return {};
    if (!value.contains(u','))
        return NotEqualStr(field, value, caseSensitive);
    return NotInStr(field, QuotedList(value.split(u',')), caseSensitive);
}

QString EqualIntStr(const QString &field, qint64 value)
{
    return EqualText(field, IntLiteral(value));
}

QString NotEqualIntStr(const QString &field, qint64 value)
{
    return NotEqualText(field, IntLiteral(value));
}

QString LessThanIntStr(const QString &field, qint64 value)
{
    return LessText(field, IntLiteral(value));
}

QString LessThanEqualIntStr(const QString &field, qint64 value)
{
    return LessEqualText(field, IntLiteral(value));
}

QString GreaterThanIntStr(const QString &field, qint64 value)
{
    return GreaterText(field, IntLiteral(value));
}

QString GreaterThanEqualIntStr(const QString &field, qint64 value)
{
    return GreaterEqualText(field, IntLiteral(value));
}

QString BetweenIntsStr(const QString &field, qint64 value1, qint64 value2)
{
    return BetweenText(field, IntLiteral(value1), IntLiteral(value2));
}

QString NotBetweenIntsStr(const QString &field, qint64 value1, qint64 value2)
{
    return QStringLiteral("NOT ") + BetweenIntsStr(field, value1, value2);
}

QString EqualFloatStr(const QString &field, double value)
{
    return EqualText(field, FloatLiteral(value));
}

QString NotEqualFloatStr(const QString &field, double value)
{
    return NotEqualText(field, FloatLiteral(value));
}

QString LessThanFloatStr(const QString &field, double value)
{
    return LessText(field, FloatLiteral(value));
}

QString LessThanEqualFloatStr(const QString &field, double value)
{
    return LessEqualText(field, FloatLiteral(value));
}

QString GreaterThanFloatStr(const QString &field, double value)
{
    return GreaterText(field, FloatLiteral(value));
}

QString GreaterThanEqualFloatStr(const QString &field, double value)
{
    return GreaterEqualText(field, FloatLiteral(value));
}

QString BetweenFloatsStr(const QString &field, double value1, double value2)
{
    return BetweenText(field, FloatLiteral(value1), FloatLiteral(value2));
}

QString NotBetweenFloatsStr(const QString &field, double value1, double value2)
{
    return QStringLiteral("NOT ") + BetweenFloatsStr(field, value1, value2);
}

QString EqualDateTimeStr(const QString &field, const QDateTime &value)
{
    return EqualText(field, DateTimeLiteral(value));
}

QString NotEqualDateTimeStr(const QString &field, const QDateTime &value)
{
    return NotEqualText(field, DateTimeLiteral(value));
}

QString LessThanDateTimeStr(const QString &field, const QDateTime &value)
{
    return LessText(field, DateTimeLiteral(value));
}

QString LessThanEqualDateTimeStr(const QString &field, const QDateTime &value)
{
    return LessEqualText(field, DateTimeLiteral(value));
}

QString GreaterThanDateTimeStr(const QString &field, const QDateTime &value)
{
    return GreaterText(field, DateTimeLiteral(value));
}

QString GreaterThanEqualDateTimeStr(const QString &field, const QDateTime &value)
{
    return GreaterEqualText(field, DateTimeLiteral(value));
}

QString BetweenDateTimesStr(const QString &field, const QDateTime &value1, const QDateTime &value2)
{
    return BetweenText(field, DateTimeLiteral(value1), DateTimeLiteral(value2));
}

QString NotBetweenDateTimesStr(const QString &field, const QDateTime &value1, const QDateTime &value2)
{
    return NotBetweenText(field, DateTimeLiteral(value1), DateTimeLiteral(value2));
}

// The texts only tell which ends were filled in; the values come from the dates. With both texts
// empty the condition is IS NULL, not an open range. toDate is used as given, so a midnight value
// covers just the first instant of that day unless ToDateEndOfDay was applied before.
QString DateRangeStr(const QString &field, const QString &fromText, const QString &toText, const QDateTime &fromDate,
                     const QDateTime &toDate)
{
    const bool hasFrom = !fromText.isEmpty();
    const bool hasTo = !toText.isEmpty();
    if (!hasFrom && !hasTo)
        return IsNullStr(field);
    return RangeText(field, hasFrom ? DateTimeLiteral(fromDate) : QString(), hasTo ? DateTimeLiteral(toDate) : QString(),
                     hasFrom, hasTo);
}

QString NotDateRangeStr(const QString &field, const QString &fromText, const QString &toText,
                        const QDateTime &fromDate, const QDateTime &toDate)
{
    const bool hasFrom = !fromText.isEmpty();
    const bool hasTo = !toText.isEmpty();
    if (hasFrom && hasTo)
        return NotBetweenDateTimesStr(field, fromDate, toDate);
    if (hasFrom)
        return LessThanDateTimeStr(field, fromDate);
    // Rows from any time on the final day still belong to the range, so the negation starts after
    // the end of that day, whatever time toDate carries.
    if (hasTo)
        return GreaterThanDateTimeStr(field, EndOfDay(toDate.date()));
    return {};
}

// ---------------------------------------------------------------------------
// Statements

QString StripComments(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\'') {
            inString = !inString;
            result.append(ch);
        } else if (!inString && ch == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                break;
            // Stops on the closing slash; the loop's own step then moves past it.
            i = end + 1;
        } else {
            result.append(ch);
        }
    }
    return result;
}

// Does not trim, so callers pass a line without leading blanks. The blank after each keyword keeps
// names such as JOINED from matching.
bool IsJoinLine(const QString &line)
{
    const QString upper = line.toUpper();
    for (const char *start : {"JOIN ", "RIGHT ", "LEFT ", "OUTER ", "INNER "}) {
        if (upper.startsWith(QLatin1String(start)))
            return true;
    }
    return false;
}

bool IsClauseEnd(const QString &line)
{
    const QString upper = line.trimmed().toUpper();
    return upper.startsWith(u"WHERE") || upper.startsWith(u"ORDER BY") || upper.startsWith(u"GROUP BY");
}

namespace {

// Takes the first word as table and the second as prefix: "ORDERS O ON O.ID=C.ID" gives ORDERS and
// O. Without a blank there is no prefix, and both results stay empty. shownLine serves only the
// error message.
void sqlParseTablePart(const QString &text, const QString &shownLine, QString &table, QString &prefix)
{
    const QString stripped = StripComments(text).trimmed();
    table.clear();
    prefix.clear();
    const qsizetype blank = stripped.indexOf(u' ', 1);
    if (blank < 0)
        return;
    table = stripped.left(blank);
    const QString rest = stripped.mid(blank).trimmed();
    const qsizetype wordEnd = rest.indexOf(u' ');
    prefix = wordEnd < 0 ? rest : rest.left(wordEnd);
    // ON in second place means the prefix was left out. Both results are cleared before the throw,
    // so the caller does not keep half a result.
    if (prefix.toUpper() == u"ON") {
        table.clear();
        prefix.clear();
        throw Exception(sqlFuncsTr("JOIN missing prefix.  SQL Line: ") + u'"' + shownLine + u'"');
    }
}

} // namespace

void ParseTableAndPrefix(const QString &text, QString &table, QString &prefix)
{
    sqlParseTablePart(text, text, table, prefix);
}

void ParseJoinTableAndPrefix(const QString &line, QString &table, QString &prefix)
{
    const QString stripped = StripComments(line).trimmed();
    if (IsJoinLine(stripped)) {
        const qsizetype join = stripped.toUpper().indexOf(u"JOIN ");
        // Skips the five characters of "JOIN ", so LEFT, OUTER or INNER before it do not matter. A
        // line that starts like a join but has nothing after JOIN gives empty results.
        sqlParseTablePart(join < 0 ? QString() : stripped.mid(join + 5), line, table, prefix);
        return;
    }
    sqlParseTablePart(stripped, line, table, prefix);
}

// Expects one table per line: the line right after FROM is the top table, and later join lines
// follow until WHERE, ORDER BY or GROUP BY. Other lines in between are skipped. The list is empty
// when there is no FROM or nothing after it.
void ExtractFromTables(const QStringList &sql, FromTableList &list)
{
    list.clear();
    const qsizetype from = sqlFromLineIndex(sql);
    if (from < 0 || from + 1 >= sql.size())
        return;
    FromTable top;
    top.line = sql.at(from + 1);
    top.top = true;
    ParseJoinTableAndPrefix(top.line, top.table, top.prefix);
    list.append(top);
    for (qsizetype i = from + 2; i < sql.size(); ++i) {
        const QString &line = sql.at(i);
        if (IsClauseEnd(line))
            break;
        if (!IsJoinLine(line.trimmed()))
            continue;
        FromTable entry;
        entry.line = line;
        ParseJoinTableAndPrefix(line, entry.table, entry.prefix);
        list.append(entry);
    }
}

bool TopTableIn(const FromTableList &listA, const FromTableList &listB)
{
    const FromTable *top = sqlTopOf(listA);
    return top && sqlListHas(listB, *top);
}

bool SameTopTable(const FromTableList &listA, const FromTableList &listB)
{
    const FromTable *a = sqlTopOf(listA);
    const FromTable *b = sqlTopOf(listB);
    return a && b && sqlSameTable(*a, *b);
}

// Extends listB with the joins it lacks and then writes all of listB behind the FROM line, so the
// old table lines must already be gone from sql. Top entries of listA are not copied, because a
// statement has one top table; entries without table or prefix cannot be compared and are left
// out.
void AppendMissingJoins(QStringList &sql, const FromTableList &listA, FromTableList &listB)
{
    for (const FromTable &entry : listA) {
        if (entry.top || entry.table.isEmpty() || entry.prefix.isEmpty() || sqlListHas(listB, entry))
            continue;
        listB.append(entry);
    }
    qsizetype at = sqlFromLineIndex(sql) + 1;
    for (const FromTable &entry : listB)
        sql.insert(at++, entry.line);
}

// Gives sql1 the tables of both statements, keeping its own select list and clauses. One top table
// must occur in the other statement, otherwise it throws before sql1 is touched. For example, CUST
// C with a join to ORD O, combined with ORD O and a join to ITEM I, gives C, O, I.
void CombineSQLs(QStringList &sql1, const QStringList &sql2, bool keepFirstOrder)
{
    FromTableList listA;
    FromTableList listB;
    ExtractFromTables(sql1, listA);
    ExtractFromTables(sql2, listB);
    const bool bInA = TopTableIn(listB, listA);
    if (!bInA && !TopTableIn(listA, listB))
        throw Exception(sqlFuncsTr("Unable to combine SQLs.  Reason:  Top table in both SQLs does not exist one or the other."));

    // Clears the old table lines up to the next clause. Both lists were read beforehand and hold
    // copies of the lines, so nothing needed is lost.
    const qsizetype from = sqlFromLineIndex(sql1);
    while (from + 1 < sql1.size() && !IsClauseEnd(sql1.at(from + 1)))
        sql1.removeAt(from + 1);

    const bool same = SameTopTable(listA, listB);
    // The chosen base list must contain the other statement's top table, since AppendMissingJoins
    // does not carry tops over. When both tops are the same either would do: keepFirstOrder picks
    // the order of sql1, otherwise that of sql2 is used.
    if (bInA && (!same || keepFirstOrder))
        AppendMissingJoins(sql1, listB, listA);
    else
        AppendMissingJoins(sql1, listA, listB);
}

namespace {

bool sqlHasSelectWord(const QString &upper)
{
    return sqlContainsWord(upper, u"SELECT");
}

} // namespace

// Conditions are expected on the lines after WHERE, up to GROUP BY or ORDER BY. Lines containing
// SELECT are passed over when looking for these clauses, so a subquery written on one line is not
// mistaken for the outer clause. Without a WHERE in sql2 nothing changes.
void MergeWhereClauses(QStringList &sql1, const QStringList &sql2)
{
    qsizetype where2 = -1;
    for (qsizetype i = 0; i < sql2.size(); ++i) {
        const QString upper = sql2.at(i).toUpper();
        if (sqlContainsWord(upper, u"WHERE") && !sqlHasSelectWord(upper)) {
            where2 = i;
            break;
        }
    }
    if (where2 < 0)
        return;
    QStringList conditions;
    for (qsizetype i = where2 + 1; i < sql2.size(); ++i) {
        const QString upper = sql2.at(i).toUpper();
        if ((upper.contains(u"GROUP BY") || upper.contains(u"ORDER BY")) && !sqlHasSelectWord(upper))
            break;
        conditions.append(sql2.at(i));
    }

    qsizetype at = -1;
    bool isWhere = false;
    // Finds the place to insert: an existing WHERE, or else the first GROUP BY or ORDER BY, which
    // a new WHERE has to precede.
    for (qsizetype i = 0; i < sql1.size(); ++i) {
        const QString upper = sql1.at(i).toUpper();
        if (sqlHasSelectWord(upper))
            continue;
        if (sqlContainsWord(upper, u"WHERE")) {
            at = i;
            isWhere = true;
            break;
        }
        if (upper.contains(u"GROUP BY") || upper.contains(u"ORDER BY")) {
            at = i;
            break;
        }
    }

    if (at >= 0 && isWhere) {
        if (at + 1 < sql1.size()) {
            // The new conditions go in front of the old ones, so the old first condition needs the
            // AND. WHERE, A=1 merged with B=2 becomes WHERE, B=2, AND A=1.
            sql1[at + 1] = QStringLiteral("AND ") + sql1.at(at + 1);
        }
        qsizetype insertAt = at + 1;
        for (const QString &condition : conditions)
            sql1.insert(insertAt++, condition);
        return;
    }
    if (at < 0) {
        sql1.append(QStringLiteral("WHERE"));
        sql1.append(conditions);
        return;
    }
    sql1.insert(at, QStringLiteral("WHERE"));
    qsizetype insertAt = at + 1;
    for (const QString &condition : conditions)
        sql1.insert(insertAt++, condition);
}

// Treats the original sql1 as a template: each part of sql2 between UNION lines is merged into a
// fresh copy, and the copies are joined by UNION. Reading stops at the first ORDER BY in sql2. If
// CombineSQLs throws, sql1 holds just the parts finished so far.
void MergeSQLWithUnions(QStringList &sql1, const QStringList &sql2, bool dropBareOuterJoins)
{
    const QStringList kept = sql1;
    sql1.clear();
    QStringList part;
    bool first = true;
    // Empty parts are skipped, so no stray UNION appears. The joins are merged first, so the
    // conditions added next can refer to tables that are already there.
    auto flush = [&]() {
        if (part.isEmpty())
            return;
        QStringList copy = kept;
        CombineSQLs(copy, part, false);
        MergeWhereClauses(copy, part);
        if (!first)
            sql1.append(QStringLiteral("UNION"));
        sql1.append(copy);
        first = false;
        part.clear();
    };
    for (const QString &line : sql2) {
        const QString upper = line.toUpper();
        if (upper.contains(u"ORDER BY"))
            break;
        if (sqlContainsWord(upper, u"UNION")) {
            // Text in front of UNION on the same line still belongs to the part being closed.
            const QString before = line.left(upper.indexOf(u"UNION")).trimmed();
            if (!before.isEmpty())
                part.append(before);
            flush();
            continue;
        }
        if (dropBareOuterJoins && upper.trimmed() == u"LEFT OUTER JOIN")
            continue;
        part.append(line);
    }
    flush();
}

// Recognises UNION or UNION ALL only when it fills the line, which is stricter than
// MergeSQLWithUnions, where the word may stand anywhere in a line.
bool HasUnion(const QStringList &sql)
{
    for (const QString &line : sql) {
        const QString trimmed = line.trimmed().toUpper();
        if (trimmed == u"UNION" || trimmed == u"UNION ALL")
            return true;
    }
    return false;
}

} // namespace SQLFuncs
