#pragma once

#include "data/tdmbasedatabaseconnection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class FbStatement;
class Params;

/**
 * The values a built condition refers to by parameter name. The condition
 * builders below never write a value into SQL text: each value they need is
 * kept here under a new name and the text says ":" and that name. Whoever
 * prepares the statement binds them (bindTo, or params() for
 * TDMBaseDatabaseConnection::RunQuery).
 *
 * New names are the stem (a parameter name of the caller, else "Value"), "_"
 * and a number, unique within this object.
 */
class SqlBoundValues
{
public:
    /// Keeps `value` under a new name made from `stem` and returns that name.
    QString add(const QString &stem, const QVariant &value);

    const TQueryParams &params() const { return m_params; }
    int count() const { return int(m_params.size()); }
    bool isEmpty() const { return m_params.isEmpty(); }
    /// The value kept under `name` (ignoring case); invalid when there is none.
    QVariant value(const QString &name) const;
    bool contains(const QString &name) const;

    /// Binds every kept value to the same-named parameter of `statement`.
    void bindTo(FbStatement &statement) const;

private:
    TQueryParams m_params;
};

/// String compare modes of filter parameters.
enum TStringCompareMode {
    scmIgnore = 0,
    scmEqual = 1,
    scmNotEqual = 2,
    scmBlank = 3,
    scmNotBlank = 4,
    scmStartingWith = 5,
    scmContains = 6,
    scmIn = 7,
    scmNotIn = 8,
    scmNotStartingWith = 9,
    scmNotContaining = 10,
};

/**
 * `text` with every %NAME(arguments)% macro and every bare token
 * (%GENERICTABLENAME%, %CURRENTTIMESTAMP%, %CURRENTDATE%) replaced by the form
 * of `databaseType` (TDatabaseInfo::DBTypeInterbase or DBTypeOracle). String
 * literals, quoted identifiers and comments are left as they are: a macro
 * name inside a literal is a value, not a macro. `params` (may be null) serve
 * only %NESTEDTIMESTAMPPARAM(name)%. Errors raise Exception.
 */
QString ExpandSQLMacros(const QString &text, int databaseType, const Params *params = nullptr);
/// Whether expanding `text` reads parameter values, so that its expansion may differ from request
/// to request; any other text expands alike for one database type.
bool SQLMacrosReadParams(const QString &text);

/**
 * Reads the arguments of a macro from `startIndex`, the first character after
 * its "(", up to the ")" that closes it; `endIndex` is then the index of the
 * "%" that must follow. Arguments are cut as written; commas and parentheses
 * inside quotes or nested parentheses do not count. More than five arguments,
 * a missing ")" or a missing "%" raise Exception.
 */
void ParseMacroParams(const QString &text, qsizetype startIndex, qsizetype &endIndex, QStringList &args);

/**
 * Finds the first "%" `name` "(" (ignoring case) outside literals, quoted
 * identifiers and comments. True when found: `startIndex` is its "%",
 * `endIndex` its closing "%", `args` its arguments.
 */
bool FindMacro(const QString &name, const QString &text, QStringList &args, qsizetype &endIndex,
               qsizetype &startIndex);

/// The table expression of a profile's primary communication of `commType`.
QString CommTableExpr(const QString &alias, const QString &column, int commType, int databaseType);

/// `text` in single quotes, each quote inside doubled. For fixed texts of the code; values are bound.
QString QuotedSQLStr(const QString &text);
/// "timestamp '" yyyy-MM-dd HH:mm:ss "'".
QString TimestampLiteral(const QDateTime &dateTime);

/**
 * A date range on `column` from the request parameters `fromName` and
 * `toName` (a null parameter or the date 1899-12-30 counts as empty). Both
 * set: a Between with the earlier first; for a timestamp column the whole
 * last day is included ("< To+1"). Empty when neither is set. A parameter
 * missing from `params` raises Exception.
 */
QString BuildDateRangeCondition(const QString &column, const Params &params, const QString &fromName,
                                const QString &toName, bool isTimestamp);
/// A number range of two integer request parameters; 0 counts as empty.
QString BuildNumberRangeCondition(const QString &column, const Params &params, const QString &fromName,
                                  const QString &toName);
/// The same shape for two given values; equal values (also both 0) give an equality.
QString BuildValueRangeCondition(const QString &column, qint64 from, qint64 to, SqlBoundValues &values);
/// `column` equal to the item at 0-based `index` of `commaList`; empty for a negative index or an empty item.
QString ListItemCondition(const QString &column, int index, const QString &commaList, SqlBoundValues &values);

/**
 * One value compared with `column` in `mode` (TStringCompareMode). With a
 * `paramName` the condition refers to that request parameter; without, the
 * value is bound in `values`. Modes In and Not In bind each item of the comma
 * list, upper-cased. Empty when there is nothing to compare.
 */
QString BuildStringCompareCondition(const QString &column, const QString &value, int mode, int databaseType,
                                    const QString &paramName, bool isBlob, bool caseInsensitive,
                                    bool columnIsUpper, SqlBoundValues &values);
/**
 * A value holding several comma-separated items compared with `column`:
 * In/Not In for modes Equal, In, Not Equal and Not In; one condition per item
 * for the starting-with and containing modes. Other modes raise Exception.
 */
QString BuildListCompareCondition(const QString &column, const QString &valueList, bool caseInsensitive,
                                  int databaseType, int mode, bool columnIsUpper, SqlBoundValues &values);

/**
 * A comma list of keys as "(:Stem_1,:Stem_2,...)" with each item bound as a
 * 64-bit integer; an item that is not a whole number raises ConversionError.
 * Empty text gives count 0 and an empty result.
 */
void NormalizeValueList(const QString &text, int &count, QString &result, SqlBoundValues &values,
                        const QString &stem = {});
/**
 * A comma list of texts (an item may be enclosed in double quotes, then it
 * may hold commas) as "(:Stem_1,:Stem_2,...)" with each item bound as text.
 */
void QuotedValueList(const QString &text, int &count, QString &result, SqlBoundValues &values,
                     const QString &stem = {});
/// The items of such a list, without their double quotes.
QStringList SplitValueList(const QString &text);

/// "Left Join table alias On condition" (outer) or "Join ..." (inner); without a condition no "On".
QString BuildJoinClause(const QString &table, const QString &alias, const QString &onCondition, bool inner);
/// The non-empty entries joined by " " `op` " ".
QString JoinConditions(const QStringList &list, const QString &op);
/// "Where " and JoinConditions, or empty when every entry is empty.
QString BuildWhereClause(const QStringList &list, const QString &op);
