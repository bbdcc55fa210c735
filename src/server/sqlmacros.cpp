/*
 * Turns portable SQL text into InterBase/Firebird or Oracle SQL and builds pieces of conditions
 * for it. ExpandSQLMacros runs the text through a fixed series of token and macro replacements;
 * FindMacro locates an opening outside quoted parts and ParseMacroParams cuts out its arguments.
 * The Build… functions return condition text whose markers either name parameters the caller
 * already has or names newly added to a SqlBoundValues. That object has to be bound to the
 * statement holding the returned text, since its names and the markers belong together. A builder
 * with nothing to test returns an empty string, which JoinConditions and BuildWhereClause leave
 * out.
 */
#include "server/sqlmacros.h"

#include "data/dataset/params.h"
#include "data/firebird/fbsqlscanner.h"
#include "data/firebird/fbstatement.h"
#include "data/numbertext.h"
#include "data/tdatabaseinfo.h"
#include "data/textroutines.h"
#include "platform/exception.h"

#include <cstdlib>
#include <functional>

namespace {

// Five is what the widest macro needs: the long form of PRIMARYCOMMJOIN takes table, column,
// alias, join alias and type.
const int MaxMacroArgs = 5;
const int ErrorContextLength = 50;

// Oracle is the one special case: any other database type gets the InterBase/Firebird wording.
bool isOracle(int databaseType)
{
    return databaseType == TDatabaseInfo::DBTypeOracle;
}

QString dialect(int databaseType, const QString &interbase, const QString &oracle)
{
    return isOracle(databaseType) ? oracle : interbase;
}

/// The first `token` (ignoring case) outside literals, quoted identifiers and comments; -1 when none.
qsizetype findOutsideQuotes(const QString &text, const QString &token)
{
    // The scanner steps over a quoted part as a whole, so the search goes on behind it and a '%'
    // inside a literal never starts a match.
    FbSqlScanner scanner(text);
    while (!scanner.atEnd()) {
        if (scanner.skipQuoted() > 0)
            continue;
        // The first character is compared exactly before the longer test, so `token` must not be
        // empty; the tokens used here start with '%'.
        if (scanner.at() == token.at(0) && scanner.startsWith(token))
            return scanner.position();
        scanner.advance();
    }
    return -1;
}

/**
 * `pattern` with %1 and %2 replaced by the arguments in one pass, so that an
 * argument is never read as a pattern itself. Arguments are SQL fragments and
 * may hold tabs, which rules out the tab-separated message formatter.
 */
QString fillPattern(const QString &pattern, const QString &first, const QString &second)
{
    QString result;
    result.reserve(pattern.size() + first.size() * 2 + second.size() * 2);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Only a '%' followed by 1 or 2 is a place mark. In `%1 like Upper(%2)||'%'` the last '%'
        // is followed by a quote and is copied, so NAME and :V give `NAME like Upper(:V)||'%'`.
        if (c == u'%' && i + 1 < pattern.size() && (pattern.at(i + 1) == u'1' || pattern.at(i + 1) == u'2')) {
            result += pattern.at(i + 1) == u'1' ? first : second;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// ParseMacroParams delivers at least one argument, so `%HASH()%` passes a check for one with an
// empty text.
void requireCount(const QStringList &args, int count, const char *name)
{
    if (args.size() != count)
        throw Exception(QStringLiteral("Invalid Number of fields for %1 Macro").arg(QLatin1String(name)));
}

using Expander = std::function<QString(const QStringList &)>;

/// Replaces every occurrence of macro `name`, searching again from the start after each one.
QString expandMacro(const QString &text, const QString &name, const Expander &expand)
{
    // A macro nested in an argument of the same name is copied unexpanded into the replacement and
    // found on the next round. An expansion must therefore not produce its own macro anew, or the
    // loop would not end.
    QString result = text;
    QStringList args;
    qsizetype start = 0;
    qsizetype end = 0;
    // `end` is the index of the closing '%', hence the + 1: for `%HASH(A)%` at 0 it is 8, and nine
    // characters are replaced.
    while (FindMacro(name, result, args, end, start))
        result.replace(start, end - start + 1, expand(args));
    return result;
}

// The search restarts at the beginning after each replacement, so `replacement` must not contain
// `token` outside quotes.
QString replaceToken(const QString &text, const QString &token, const QString &replacement)
{
    QString result = text;
    for (qsizetype at = findOutsideQuotes(result, token); at >= 0; at = findOutsideQuotes(result, token))
        result.replace(at, token.size(), replacement);
    return result;
}

// Expansions shared by the macro table and the condition builders.

QString startingWith(const QString &a, const QString &b, int databaseType)
{
    // The Oracle form uppercases the value but takes the column as passed, unlike containing(),
    // which uppercases both sides.
    return fillPattern(dialect(databaseType, QStringLiteral("%1 starting with %2"),
                               QStringLiteral("%1 like Upper(%2)||'%'")),
                       a, b);
}

QString notStartingWith(const QString &a, const QString &b, int databaseType)
{
    return fillPattern(dialect(databaseType, QStringLiteral("%1 not starting with %2"),
                               QStringLiteral("%1 not like Upper(%2)||'%'")),
                       a, b);
}

QString containing(const QString &a, const QString &b, int databaseType)
{
    // Firebird's `containing` ignores case by itself; Oracle has no such operator, so both sides
    // go through Upper.
    return fillPattern(dialect(databaseType, QStringLiteral("%1 containing %2"),
                               QStringLiteral("Upper(%1) like '%'||Upper(%2)||'%'")),
                       a, b);
}

QString notContaining(const QString &a, const QString &b, int databaseType)
{
    return fillPattern(dialect(databaseType, QStringLiteral("%1 not containing %2"),
                               QStringLiteral("Upper(%1) not like '%'||Upper(%2)||'%'")),
                       a, b);
}

QString isBlank(const QString &a, bool blob, int databaseType)
{
    // Oracle stores an empty string as NULL, so the NULL test covers both kinds of blank there;
    // Firebird keeps them apart and needs two tests.
    if (isOracle(databaseType))
        return a + QStringLiteral(" is NULL");
    return blob ? QStringLiteral("(%1 is NULL or Upper(%1)='')").arg(a) : QStringLiteral("(%1 is NULL or %1='')").arg(a);
}

QString isNotBlank(const QString &a, bool blob, int databaseType)
{
    if (isOracle(databaseType))
        return a + QStringLiteral(" is not NULL");
    return blob ? QStringLiteral("(%1 is not NULL and Upper(%1)<>'')").arg(a)
                : QStringLiteral("(%1 is not NULL and %1<>'')").arg(a);
}

// A null `c` means no length was given: Oracle's substr then leaves the argument out, while f_mid
// is handed 1024. The arguments are joined by concatenation, so a '%' in them is not taken for a
// place mark of arg().
QString subStr(const QString &a, const QString &b, const QString &c, int databaseType)
{
    if (isOracle(databaseType))
        return QStringLiteral("substr(") + a + QStringLiteral(", ") + b
            + (c.isNull() ? QString() : QStringLiteral(", ") + c) + u')';
    return QStringLiteral("f_mid(") + a + QStringLiteral(", ") + b + QStringLiteral(", ")
        + (c.isNull() ? QStringLiteral("1024") : c) + u')';
}

// Accepts 1 to 4 and raises for anything else, naming the macro in the message. Blanks are trimmed
// first because macro arguments keep the space written after a comma.
int commType(const QString &arg, const char *macroName)
{
    const int type = StrToIntChecked(TrimBlanksCR(arg));
    if (type < 1 || type > 4)
        throw Exception(QStringLiteral("Invalid Comm Type for %1 Macro: %2").arg(QLatin1String(macroName)).arg(type));
    return type;
}

QStringList trimmed(const QStringList &args)
{
    QStringList result;
    result.reserve(args.size());
    for (const QString &arg : args)
        result << TrimBlanksCR(arg);
    return result;
}

// 0 stands for a macro that has no type of its own: the type comes from an argument.
QString commSubselect(const QStringList &rawArgs, int defaultType, int databaseType)
{
    // Both checks below report this name whichever of the subselect macros was written in the
    // text.
    const char *name = "ExpandPrimaryCommSubselect";
    if (rawArgs.size() != 2 && rawArgs.size() != 3)
        throw Exception(QStringLiteral("Invalid Number of fields for %1 Macro").arg(QLatin1String(name)));
    const QStringList args = trimmed(rawArgs);
    int type = defaultType;
    // A third argument wins over the macro's own type. With two, PRIMARYPHONESUBSELECT uses its 2,
    // while PRIMARYCOMMSUBSELECT, whose default is 0, raises.
    if (args.size() == 3)
        type = commType(args.at(2), name);
    else if (type == 0)
        throw Exception(QStringLiteral("Invalid Comm Type for %1 Macro: %2").arg(QLatin1String(name)).arg(type));
    // For alias P, column C and type 2 Firebird gets `(Select CommValue From
    // ProfilePassengerComm(P.C, 2) Where Agency_LinkNo=P.Agency_LinkNo)`. Both texts go into one
    // arg() call, so neither is searched for place marks.
    return QStringLiteral("(Select CommValue From %1 Where Agency_LinkNo=%2.Agency_LinkNo)")
        .arg(CommTableExpr(args.at(0), args.at(1), type, databaseType), args.at(0));
}

QString commJoin(const QStringList &rawArgs, int defaultType, int databaseType)
{
    const char *name = "ExpandPrimaryCommJoin";
    // With a type of its own the macro takes (alias, column, join alias) or
    // (table, column, alias, join alias); PRIMARYCOMMJOIN adds the type at the end.
    const int extra = defaultType == 0 ? 1 : 0;
    if (rawArgs.size() != 3 + extra && rawArgs.size() != 4 + extra)
        throw Exception(QStringLiteral("Invalid Number of fields for %1 Macro").arg(QLatin1String(name)));
    const QStringList args = trimmed(rawArgs);
    // The number of arguments alone tells the forms apart: four are the long form for
    // PRIMARYPHONEJOIN but the short form plus type for PRIMARYCOMMJOIN. In the long form the
    // alias stands where the short one uses the first argument.
    const bool longForm = args.size() == 4 + extra;
    const QString &column = args.at(1);
    const QString &alias = longForm ? args.at(2) : args.at(0);
    const QString &joinAlias = longForm ? args.at(3) : args.at(2);
    const int type = extra ? commType(args.last(), name) : defaultType;
    // PRIMARYPHONEJOIN(P,C,J) becomes `ProfilePassengerComm(P.C, 2) J On
    // J.Agency_LinkNo=P.Agency_LinkNo` on Firebird. The word Join is not part of the expansion and
    // has to stand in the surrounding SQL.
    return QStringLiteral("%1 %2 On %2.Agency_LinkNo=%3.Agency_LinkNo")
        .arg(CommTableExpr(alias, column, type, databaseType), joinAlias, alias);
}

QString nestedTimestampParam(const QString &arg, const Params *params, int databaseType)
{
    // Without parameters to read, or on Oracle, the macro shrinks to an ordinary marker that is
    // bound later. Otherwise the value itself is written into the SQL, so the expanded text holds
    // for these parameter values only.
    if (isOracle(databaseType) || !params || params->count() == 0)
        return u':' + arg;
    const QString name = TrimBlanksCR(arg);
    const Param *param = params->findParam(name);
    if (!param)
        throw Exception(QStringLiteral("Parameter '%1' not found").arg(name));
    // A missing value stays missing rather than turning into day zero.
    if (param->isNull())
        return QStringLiteral("NULL");
    return TimestampLiteral(param->asDateTime());
}

// Tells whether a date parameter counts as not filled in: null, invalid, or 30 December 1899 at
// midnight, the zero of the date type. BuildDateRangeCondition treats such an end of the range as
// open.
bool isZeroDate(const Param &param)
{
    if (param.isNull())
        return true;
    // A date alone needs no time zone: making a local date-time of it asks for one on every request.
    if (param.value().metaType().id() == QMetaType::QDate) {
        const QDate day = param.value().toDate();
        return !day.isValid() || day == QDate(1899, 12, 30);
    }
    const QDateTime value = param.asDateTime();
    if (!value.isValid())
        return true;
    // A local value compares by its fields: making the local zero date asks the time zone on every request.
    if (value.timeSpec() == Qt::LocalTime)
        return value.date() == QDate(1899, 12, 30) && value.time() == QTime(0, 0);
    // The local zero date lies within a day of the UTC one in every zone: a value two days away from that
    // is no zero date, found without asking the time zone for the local one.
    constexpr qint64 DayMs = 86'400'000;
    // 25,569 days lie between 30 December 1899 and 1 January 1970, where the epoch milliseconds
    // start.
    constexpr qint64 UtcZeroDateMs = -25'569 * DayMs;
    if (std::abs(value.toMSecsSinceEpoch() - UtcZeroDateMs) > 2 * DayMs)
        return false;
    return value == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString stemOrDefault(const QString &stem)
{
    return stem.isEmpty() ? QStringLiteral("Value") : stem;
}

// Adds one value per item, in order, and returns the markers without parentheses, such as
// `:Value_1,:Value_2`. No items give an empty text, which SQL does not accept inside `in ()`, so
// callers test for an empty list first.
QString boundList(const QStringList &items, const QString &stem, SqlBoundValues &values,
                  const std::function<QVariant(const QString &)> &convert)
{
    QStringList markers;
    markers.reserve(items.size());
    for (const QString &item : items)
        markers << u':' + values.add(stem, convert(item));
    return markers.join(u',');
}

} // namespace

// Stores the value under a new name and returns that name without the colon, which the caller puts
// in front for the marker. An empty stem becomes "Value".
QString SqlBoundValues::add(const QString &stem, const QVariant &value)
{
    const QString base = stemOrDefault(stem) + u'_';
    // Numbering starts behind the count, not per stem: with two values held, stem Key gives Key_3.
    // The loop moves on while that name is taken, ignoring case, because value() would return the
    // earlier entry for a duplicate.
    int number = count() + 1;
    while (contains(base + QString::number(number)))
        ++number;
    const QString name = base + QString::number(number);
    m_params.append({name, value});
    return name;
}

QVariant SqlBoundValues::value(const QString &name) const
{
    for (const TQueryParam &param : m_params) {
        if (param.name.compare(name, Qt::CaseInsensitive) == 0)
            return param.value;
    }
    // An unknown name gives an invalid QVariant, the same as an entry holding one; contains()
    // tells the two apart.
    return {};
}

bool SqlBoundValues::contains(const QString &name) const
{
    for (const TQueryParam &param : m_params) {
        if (param.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Binds each value held, so each condition built with this object must have reached the
// statement's text.
void SqlBoundValues::bindTo(FbStatement &statement) const
{
    for (const TQueryParam &param : m_params)
        statement.bindValue(param.name, param.value);
}

// Starts just behind the opening parenthesis, which is why the depth begins at 1, and sets
// `endIndex` to the closing '%' only on success. Arguments stay as written, blanks and quotes
// included: `A, F(B,C), 3)%` gives "A", " F(B,C)" and " 3". A comma splits only at depth 1, so
// nested calls and nested macros remain whole.
void ParseMacroParams(const QString &text, qsizetype startIndex, qsizetype &endIndex, QStringList &args)
{
    args.clear();
    const qsizetype size = text.size();
    int depth = 1;
    qsizetype argStart = startIndex;
    qsizetype i = startIndex;
    for (;;) {
        if (i >= size) {
            throw Exception(QStringLiteral("ParseMacroParams Error: Missing closing )%, ")
                            + text.mid(startIndex, ErrorContextLength));
        }
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside simply closes and reopens the quoted part.
            const qsizetype close = text.indexOf(c, i + 1);
            // An unclosed quote moves to the end of the text, so the next round raises the missing
            // `)%` error.
            i = close < 0 ? size : close + 1;
            continue;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // Leaving here skips the increment below: `i` stays on the closing parenthesis, where
            // the last argument ends and behind which the '%' must follow.
            if (--depth == 0)
                break;
        } else if (c == u',' && depth == 1) {
            args << text.mid(argStart, i - argStart);
            argStart = i + 1;
            // Tested after a comma, when another argument is sure to follow: four commas make five
            // arguments and pass, the fifth comma raises.
            if (args.size() >= MaxMacroArgs) {
                throw Exception(QStringLiteral("ParseMacroParams Error: More than %1 arguments, ").arg(MaxMacroArgs)
                                + text.mid(startIndex, ErrorContextLength));
            }
        }
        ++i;
    }
    // The last argument has no comma behind it and is added even when empty, so the list is never
    // empty on return.
    args << text.mid(argStart, i - argStart);
    if (i + 1 >= size || text.at(i + 1) != u'%')
        throw Exception(QStringLiteral("ParseMacroParams Error: Missing closing %, ") + text.mid(startIndex));
    endIndex = i + 1;
}

bool FindMacro(const QString &name, const QString &text, QStringList &args, qsizetype &endIndex,
               qsizetype &startIndex)
{
    // The '%' in front and the parenthesis behind make the name match as a whole: ISBLANK does not
    // hit `%ISBLANKBLOB(`, nor CONTAINING `%NOTCONTAINING(`. Macros sharing part of a name can
    // thus be expanded in any order.
    const QString opening = u'%' + name + u'(';
    const qsizetype at = findOutsideQuotes(text, opening);
    if (at < 0)
        return false;
    // Raises when the macro is malformed. With no macro found, the function has already returned
    // and left the output arguments untouched.
    ParseMacroParams(text, at + opening.size(), endIndex, args);
    startIndex = at;
    return true;
}

QString ExpandSQLMacros(const QString &text, int databaseType, const Params *params)
{
    // Every macro and token begins with '%': most statements, and every text already expanded, have none.
    if (!text.contains(u'%'))
        return text;
    const int db = databaseType;
    // Each step works on the result of the one before. A macro nested in another is replaced
    // earlier or later according to its own step, since the outer one copies its argument text
    // unchanged.
    QString sql = replaceToken(text, QStringLiteral("%GENERICTABLENAME%"),
                               dialect(db, QStringLiteral("RDB$DATABASE"), QStringLiteral("DUAL")));

    const struct
    {
        const char *name;
        int type; // 0: the type is an argument
    } commSubselects[] = {{"PRIMARYCOMMSUBSELECT", 0}, {"PRIMARYPHONESUBSELECT", 2}, {"PRIMARYFAXSUBSELECT", 1},
                          {"PRIMARYEMAILSUBSELECT", 3}},
      commJoins[] = {{"PRIMARYCOMMJOIN", 0}, {"PRIMARYPHONEJOIN", 2}, {"PRIMARYFAXJOIN", 1}, {"PRIMARYEMAILJOIN", 3}};
    for (const auto &macro : commSubselects) {
        sql = expandMacro(sql, QLatin1String(macro.name),
                          [&](const QStringList &a) { return commSubselect(a, macro.type, db); });
    }
    for (const auto &macro : commJoins)
        sql = expandMacro(sql, QLatin1String(macro.name), [&](const QStringList &a) { return commJoin(a, macro.type, db); });

    sql = expandMacro(sql, QStringLiteral("COALESCESUMZERO"), [db](const QStringList &a) {
        requireCount(a, 1, "CoalesceSumZero");
        return QStringLiteral("Coalesce(Sum(") + a.at(0) + dialect(db, QStringLiteral("), '0')"), QStringLiteral("), 0)"));
    });
    sql = expandMacro(sql, QStringLiteral("COALESCESTRINGS"), [db](const QStringList &a) {
        requireCount(a, 2, "CoalesceStrings");
        // Firebird needs the Case to let an empty string fall back to the second argument as NULL
        // does; on Oracle the two are the same and Coalesce is enough.
        return fillPattern(dialect(db, QStringLiteral("Case %1 when '' then %2 else Coalesce(%1, %2) end"),
                                   QStringLiteral("Coalesce(%1, %2)")),
                           a.at(0), a.at(1));
    });
    sql = expandMacro(sql, QStringLiteral("DISTINCTVARCHARCAST"), [db](const QStringList &a) {
        requireCount(a, 1, "DistinctVarCharCast");
        return isOracle(db) ? QStringLiteral("CAST(SUBSTR(") + a.at(0) + QStringLiteral(", 1, 1024) as NVARCHAR2(1024))")
                            : QStringLiteral("CAST(") + a.at(0) + QStringLiteral(" as varchar(1024))");
    });
    sql = expandMacro(sql, QStringLiteral("SUBSTR"), [db](const QStringList &a) {
        // With neither two nor three arguments this call is bound to raise; it is used for its
        // error message.
        if (a.size() != 2 && a.size() != 3)
            requireCount(a, 2, "SubStr");
        return subStr(a.at(0), a.at(1), a.size() == 3 ? a.at(2) : QString(), db);
    });
    // The appended '00' leaves two characters to take even from a one-digit number. Oracle's
    // substr reads position 0 as 1, so 4111 becomes '411100', then '41', then 41.
    sql = expandMacro(sql, QStringLiteral("CCTYPENO"), [db](const QStringList &a) {
        requireCount(a, 1, "CCTypeNo");
        return isOracle(db) ? QStringLiteral("cast(substr(to_number(") + a.at(0) + QStringLiteral(")||'00', 0, 2) as integer)")
                            : QStringLiteral("cast(f_mid(f_fixccno(") + a.at(0) + QStringLiteral(")||'00', 0, 2) as integer)");
    });

    using TwoArgForm = QString (*)(const QString &, const QString &, int);
    // These forms are the same functions BuildStringCompareCondition uses, so a macro and a built
    // condition give the same SQL for a comparison.
    const struct
    {
        const char *name;
        const char *countName;
        TwoArgForm form;
    } comparisons[] = {{"STARTINGWITH", "StartingWith", startingWith},
                       {"NOTSTARTINGWITH", "NotStartingWith", notStartingWith},
                       {"CONTAINING", "Containing", containing},
                       {"NOTCONTAINING", "NotContaining", notContaining}};
    for (const auto &macro : comparisons) {
        sql = expandMacro(sql, QLatin1String(macro.name), [&](const QStringList &a) {
            requireCount(a, 2, macro.countName);
            return macro.form(a.at(0), a.at(1), db);
        });
    }

    sql = expandMacro(sql, QStringLiteral("HASH"), [db](const QStringList &a) {
        requireCount(a, 1, "Hash");
        return isOracle(db) ? a.at(0) : QStringLiteral("F_HashCCNo(") + a.at(0) + u')';
    });
    // 'now' and 'today' are string literals that Firebird turns into a moment where a timestamp or
    // date is expected; Oracle gets its own keywords.
    sql = replaceToken(sql, QStringLiteral("%CURRENTTIMESTAMP%"),
                       dialect(db, QStringLiteral("'now'"), QStringLiteral("current_timestamp")));
    sql = replaceToken(sql, QStringLiteral("%CURRENTDATE%"), dialect(db, QStringLiteral("'today'"), QStringLiteral("current_date")));

    const struct
    {
        const char *name;
        const char *countName;
        bool blob;
        bool negated;
    } blankTests[] = {{"ISBLANK", "IsBlank", false, false},
                      {"ISBLANKBLOB", "IsBlankBlob", true, false},
                      {"ISNOTBLANK", "IsNotBlank", false, true},
                      {"ISNOTBLANKBLOB", "IsNotBlankBlob", true, true}};
    // `negated` picks the function and `blob` the wording inside it; on Oracle the blob flag makes
    // no difference.
    for (const auto &macro : blankTests) {
        sql = expandMacro(sql, QLatin1String(macro.name), [&](const QStringList &a) {
            requireCount(a, 1, macro.countName);
            return macro.negated ? isNotBlank(a.at(0), macro.blob, db) : isBlank(a.at(0), macro.blob, db);
        });
    }

    // `params` may be null here; the macro then becomes a plain marker.
    return expandMacro(sql, QStringLiteral("NESTEDTIMESTAMPPARAM"), [&](const QStringList &a) {
        requireCount(a, 1, "NestedTimestampParam");
        return nestedTimestampParam(a.at(0), params, db);
    });
}

// A plain text search, so the name inside a literal or comment also gives true. The answer tells a
// caller whether an expanded text depends on parameter values and may not be reused for others.
bool SQLMacrosReadParams(const QString &text)
{
    // The one macro above that reads a parameter's value.
    return text.contains(QLatin1String("NESTEDTIMESTAMPPARAM"), Qt::CaseInsensitive);
}

// Oracle selects from a function's result only through Table(); Firebird names the procedure
// directly. The type is not checked here; the macros take it from their table or from commType().
QString CommTableExpr(const QString &alias, const QString &column, int commType, int databaseType)
{
    const QString call = QStringLiteral("ProfilePassengerComm(%1.%2, %3)").arg(alias, column).arg(commType);
    return isOracle(databaseType) ? QStringLiteral("Table(") + call + u')' : call;
}

// Doubling the quotes keeps the text one literal: O'Hara becomes 'O''Hara', and an empty text
// becomes ''.
QString QuotedSQLStr(const QString &text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// Writes the date and time fields as they stand, without converting the time zone, and drops
// fractions of a second.
QString TimestampLiteral(const QDateTime &dateTime)
{
    return QStringLiteral("timestamp ") + QuotedSQLStr(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Refers to the caller's own parameters by name and binds nothing. Both must exist, though either
// may be null or the zero date, which leaves that end open; with both open there is no condition.
QString BuildDateRangeCondition(const QString &column, const Params &params, const QString &fromName,
                                const QString &toName, bool isTimestamp)
{
    const Param *from = params.findParam(fromName);
    const Param *to = params.findParam(toName);
    if (!from || !to) {
        throw Exception(QStringLiteral("Parameter '%1' not found").arg(from ? toName : fromName));
    }
    const bool hasFrom = !isZeroDate(*from);
    const bool hasTo = !isZeroDate(*to);
    // "< To + 1" keeps the whole last day of a timestamp range.
    const auto dayAfter = [](const QString &name) { return QStringLiteral(":%1+1").arg(name); };
    if (hasFrom && hasTo) {
        const bool equal = from->asDateTime() == to->asDateTime();
        const bool swapped = from->asDateTime() > to->asDateTime();
        // Ends given in the wrong order are exchanged by name, not by value. From 3 March and To 1
        // March on a timestamp give `Col >= :To and Col <:From+1`, covering the three days in full
        // when the parameters lie at midnight.
        const QString &earlier = swapped ? toName : fromName;
        const QString &later = swapped ? fromName : toName;
        if (isTimestamp)
            return QStringLiteral("%1 >= :%2 and %1 <%3").arg(column, earlier, dayAfter(later));
        // Reached for plain dates only; a timestamp range with equal ends has already become the
        // whole day above.
        if (equal)
            return QStringLiteral("%1=:%2").arg(column, fromName);
        return QStringLiteral("%1 Between :%2 and :%3").arg(column, earlier, later);
    }
    if (hasFrom)
        return QStringLiteral("%1>=:%2").arg(column, fromName);
    if (hasTo)
        return isTimestamp ? QStringLiteral("%1<%2").arg(column, dayAfter(toName)) : QStringLiteral("%1<=:%2").arg(column, toName);
    return {};
}

QString BuildNumberRangeCondition(const QString &column, const Params &params, const QString &fromName,
                                  const QString &toName)
{
    const Param *from = params.findParam(fromName);
    const Param *to = params.findParam(toName);
    if (!from || !to)
        throw Exception(QStringLiteral("Parameter '%1' not found").arg(from ? toName : fromName));
    const qint64 low = from->isNull() ? 0 : from->asLargeInt();
    const qint64 high = to->isNull() ? 0 : to->asLargeInt();
    // Null and 0 both read as 0, so `from` itself decides: an entered 0 searches for 0, a missing
    // one gives no condition.
    if (low == 0 && high == 0)
        return from->isNull() ? QString() : QStringLiteral("%1=:%2").arg(column, fromName);
    if (low == high)
        return QStringLiteral("%1=:%2").arg(column, fromName);
    // Zero counts as an open end only against a positive number. For -5 and 0 both tests fail and
    // the range becomes a Between.
    if (low > 0 && high == 0)
        return QStringLiteral("%1>=:%2").arg(column, fromName);
    if (low == 0 && high > 0)
        return QStringLiteral("%1<=:%2").arg(column, toName);
    // The smaller value has to come first, as Between matches nothing when its ends are reversed.
    return low <= high ? QStringLiteral("%1 Between :%2 and :%3").arg(column, fromName, toName)
                       : QStringLiteral("%1 Between :%2 and :%3").arg(column, toName, fromName);
}

// Works on values instead of named parameters and binds them itself. Equal ends always give an
// equality, so 0 and 0 search for 0 rather than dropping the condition as an unset number range
// does.
QString BuildValueRangeCondition(const QString &column, qint64 from, qint64 to, SqlBoundValues &values)
{
    const auto bind = [&](qint64 value) { return u':' + values.add({}, value); };
    if (from == to)
        return column + u'=' + bind(from);
    if (from > 0 && to == 0)
        return column + QStringLiteral(">=") + bind(from);
    if (from == 0 && to > 0)
        return column + QStringLiteral("<=") + bind(to);
    // The low end is bound in a statement of its own because C++ does not fix the order in which
    // operands of + are evaluated. With nothing held yet, 9 and 4 give `Between :Value_1 and
    // :Value_2` with 4 and 9.
    const QString low = bind(qMin(from, to));
    return column + QStringLiteral(" Between ") + low + QStringLiteral(" and ") + bind(qMax(from, to));
}

// Picks one item by its index from 0; an index outside the list or an empty item gives no
// condition. The split knows no quotes, and the item is bound as text without trimming.
QString ListItemCondition(const QString &column, int index, const QString &commaList, SqlBoundValues &values)
{
    if (index < 0)
        return {};
    const QStringList items = commaList.split(u',');
    if (index >= items.size() || items.at(index).isEmpty())
        return {};
    return column + QStringLiteral("=:") + values.add({}, items.at(index));
}

QString BuildStringCompareCondition(const QString &column, const QString &value, int mode, int databaseType,
                                    const QString &paramName, bool isBlob, bool caseInsensitive,
                                    bool columnIsUpper, SqlBoundValues &values)
{
    // An empty value turns equality and In into a blank test, and their opposites into a not-blank
    // test, so empty strings and NULL are treated alike.
    if (value.isEmpty()) {
        if (mode == scmEqual || mode == scmIn)
            mode = scmBlank;
        else if (mode == scmNotEqual || mode == scmNotIn)
            mode = scmNotBlank;
    }

    // `columnExpr` is what gets compared and may be wrapped below, while `column` stays bare for
    // the NULL tests.
    QString columnExpr = column;
    if (isBlob && !isOracle(databaseType) && (mode == scmEqual || mode == scmNotEqual || mode == scmStartingWith))
        columnExpr = subStr(column, QStringLiteral("0"), QString::number(value.size()), databaseType);

    // Modes 6 and 10 compare without case on their own.
    const bool upperValue = mode != scmContains && mode != scmNotContaining && (caseInsensitive || columnIsUpper);
    // A column known to hold upper case is left unwrapped and only the value is raised. Searching
    // Name for "ann" without case gives `Upper(Name) = :Value_1` bound to ANN, or `Name =
    // :Value_1` when the column is upper already.
    if (mode != scmContains && mode != scmNotContaining && caseInsensitive && !columnIsUpper)
        columnExpr = QStringLiteral("Upper(") + columnExpr + u')';
    // Bound only when the condition uses it: a name without a marker would fail the bind.
    const auto valueExpr = [&]() -> QString {
        // With a parameter name the marker refers to the caller's parameter, which the caller must
        // bind, and nothing is added to `values`. Uppercasing then happens in SQL, as the value is
        // not bound here.
        if (!paramName.isEmpty())
            return upperValue ? QStringLiteral("Upper(:") + paramName + u')' : u':' + paramName;
        return u':' + values.add({}, upperValue ? value.toUpper() : value);
    };

    switch (mode) {
    case scmEqual:
        return columnExpr + QStringLiteral(" = ") + valueExpr();
    case scmNotEqual:
        // A comparison with NULL is never true in SQL, so without the second test rows lacking a
        // value would be missing from "not equal".
        return u'(' + columnExpr + QStringLiteral(" <> ") + valueExpr() + QStringLiteral(" or ") + column
            + QStringLiteral(" Is Null)");
    case scmBlank:
        return isBlank(columnExpr, isBlob, databaseType);
    case scmNotBlank:
        return isNotBlank(columnExpr, isBlob, databaseType);
    case scmStartingWith:
    case scmContains:
    case scmNotStartingWith:
    case scmNotContaining: {
        // An empty text is contained in every string, so there is nothing to filter by and no
        // condition is made.
        if (value.isEmpty())
            return {};
        // Called once and kept, because each call without a parameter name adds another value.
        const QString v = valueExpr();
        if (mode == scmStartingWith)
            return startingWith(columnExpr, v, databaseType);
        if (mode == scmContains)
            return containing(columnExpr, v, databaseType);
        if (mode == scmNotStartingWith)
            return notStartingWith(columnExpr, v, databaseType);
        return notContaining(columnExpr, v, databaseType);
    }
    case scmIn:
    case scmNotIn: {
        QStringList items;
        // Empty items are dropped: `A,,B` leaves two, and a value of commas alone gives no
        // condition. Here `paramName` is only the stem for new names, such as :Code_1 and :Code_2,
        // not a parameter to refer to.
        for (const QString &item : value.split(u',')) {
            if (!item.isEmpty())
                items << item.toUpper();
        }
        if (items.isEmpty())
            return {};
        const QString list =
            boundList(items, paramName, values, [](const QString &item) { return QVariant(item); });
        if (mode == scmIn)
            return columnExpr + QStringLiteral(" In (") + list + u')';
        return u'(' + columnExpr + QStringLiteral(" Not In (") + list + QStringLiteral(") Or ") + column
            + QStringLiteral(" Is NULL)");
    }
    default:
        return {};
    }
}

QString BuildListCompareCondition(const QString &column, const QString &valueList, bool caseInsensitive,
                                  int databaseType, int mode, bool columnIsUpper, SqlBoundValues &values)
{
    // Equality and In mean the same for a list. The text searches make one condition per item, and
    // a mode that fits neither group raises, whereas the single-value builder returns an empty
    // text for an unknown one.
    const QStringList items = SplitValueList(valueList);
    switch (mode) {
    case scmEqual:
    case scmIn:
    case scmNotEqual:
    case scmNotIn: {
        if (items.isEmpty())
            return {};
        const QString columnExpr = caseInsensitive && !columnIsUpper ? QStringLiteral("Upper(") + column + u')' : column;
        const QString list = boundList(items, {}, values, [caseInsensitive](const QString &item) {
            return QVariant(caseInsensitive ? item.toUpper() : item);
        });
        const bool in = mode == scmEqual || mode == scmIn;
        return columnExpr + (in ? QStringLiteral(" in (") : QStringLiteral(" not in (")) + list + u')';
    }
    case scmStartingWith:
    case scmContains:
    case scmNotStartingWith:
    case scmNotContaining: {
        QStringList conditions;
        for (const QString &item : items) {
            // The empty parameter name makes each item bind its own value; an empty item comes
            // back without a condition and is left out.
            const QString condition = BuildStringCompareCondition(column, item, mode, databaseType, {}, false,
                                                                  caseInsensitive, columnIsUpper, values);
            if (!condition.isEmpty())
                conditions << condition;
        }
        if (conditions.isEmpty())
            return {};
        // A row passes when it matches one of the items, but for the negated modes it must avoid
        // each one, hence `and`: A and B give `((C not containing :Value_1) and (C not containing
        // :Value_2))`.
        const QString op = mode == scmStartingWith || mode == scmContains ? QStringLiteral(") or (")
                                                                          : QStringLiteral(") and (");
        // The outer parentheses hold the alternatives together when the result is joined to other
        // conditions with `and`.
        return QStringLiteral("((") + conditions.join(op) + QStringLiteral("))");
    }
    default:
        throw Exception(QStringLiteral("Only In, Not In, Is Equal To, Is Not Equal To are valid conditions for list"));
    }
}

// Splits at commas, except inside an item that begins with a double quote: `"a,b",c` gives "a,b"
// and "c". Nothing is trimmed, and a quote further inside an item is an ordinary character.
QStringList SplitValueList(const QString &text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    for (;;) {
        qsizetype next;
        // The range test matters after a trailing comma, when `pos` equals the size: `a,` then
        // yields a second, empty item.
        if (pos < size && text.at(pos) == u'"') {
            const qsizetype close = text.indexOf(u'"', pos + 1);
            const qsizetype contentEnd = close < 0 ? size : close;
            items << text.mid(pos + 1, contentEnd - pos - 1);
            // Text between the closing quote and the next comma is dropped. Without a closing
            // quote the item runs to the end of the text and is the last one.
            next = close < 0 ? -1 : text.indexOf(u',', close + 1);
        } else {
            next = text.indexOf(u',', pos);
            items << text.mid(pos, (next < 0 ? size : next) - pos);
        }
        if (next < 0)
            break;
        pos = next + 1;
    }
    return items;
}

// Turns a comma list of whole numbers into bound markers: `3, 7` with stem Key gives
// `(:Key_1,:Key_2)` and a count of 2. An empty text gives count 0 and an empty result without
// parentheses, so the caller must test for it before writing `in`.
void NormalizeValueList(const QString &text, int &count, QString &result, SqlBoundValues &values, const QString &stem)
{
    count = 0;
    result.clear();
    if (text.isEmpty())
        return;
    // The whole list is converted before anything is bound, so an item that is no number raises
    // with `values` unchanged. An empty item, as in `3,,7`, raises too.
    QList<qint64> keys;
    const QStringList items = text.split(u',');
    for (const QString &item : items) {
        bool ok = false;
        const qint64 key = TrimBlanksCR(item).toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("Invalid Int64 Format: ") + item);
        keys << key;
    }
    QStringList markers;
    for (qint64 key : keys)
        markers << u':' + values.add(stem, key);
    count = int(keys.size());
    result = u'(' + markers.join(u',') + u')';
}

// The counterpart for text items, split with regard to double quotes. Items are bound as they are,
// so an empty one between commas counts as a value.
void QuotedValueList(const QString &text, int &count, QString &result, SqlBoundValues &values, const QString &stem)
{
    const QStringList items = SplitValueList(text);
    count = int(items.size());
    result = items.isEmpty() ? QString()
                             : u'(' + boundList(items, stem, values, [](const QString &item) { return QVariant(item); })
            + u')';
}

QString BuildJoinClause(const QString &table, const QString &alias, const QString &onCondition, bool inner)
{
    // The leading space lets the clause be appended straight to the SQL before it. An empty
    // condition leaves out the On part.
    QString clause = (inner ? QString() : QStringLiteral(" Left")) + QStringLiteral(" Join ") + table + u' ' + alias;
    if (!onCondition.isEmpty())
        clause += QStringLiteral(" On ") + onCondition;
    return clause;
}

// Skipping empty entries lets callers add a builder's result without testing it. No parentheses
// are put around the parts, so one that contains `or` must bring its own when `op` is `and`.
QString JoinConditions(const QStringList &list, const QString &op)
{
    QStringList parts;
    for (const QString &line : list) {
        if (!line.isEmpty())
            parts << line;
    }
    return parts.join(u' ' + op + u' ');
}

QString BuildWhereClause(const QStringList &list, const QString &op)
{
    const QString conditions = JoinConditions(list, op);
    // Without conditions the word Where is left out too, so the result can be placed in the
    // statement either way.
    return conditions.isEmpty() ? QString() : QStringLiteral("Where ") + conditions;
}
