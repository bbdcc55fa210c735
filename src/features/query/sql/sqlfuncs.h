#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

/*
 * Writing one SQL condition as text, and combining two statements held as
 * line lists. Every value reaches the text through a typed literal routine:
 * texts quoted with inner quotes doubled, integers parsed and written again,
 * numbers with "." whatever the locale, date-times as Firebird literals.
 * Field names and join lines come only from the program's own code.
 *
 * Conditions: upper-case keywords, no blanks around comparison signs, one
 * blank around words. The upper rule: with caseSensitive set and a value that
 * holds a letter A-Z or a-z, the field is written UPPER(field) and the value
 * upper-cased.
 */
namespace SQLFuncs {

// Typed literals.
QString QuotedStr(const QString &value);
QString IntLiteral(qint64 value);
QString FloatLiteral(double value);
/// 'DD-MMM-YYYY h:nn:ss' with the English month; a time of 23:59:59.999 is
/// the day's last instant and is written 23:59:59.9999 (Firebird's precision).
QString DateTimeLiteral(const QDateTime &value);
/// The last instant of `date`'s day.
QDateTime EndOfDay(const QDate &date);
/// `value` itself, or the end of its day when it has no time of day.
QDateTime ToDateEndOfDay(const QDateTime &value);
/// Reads a comma list of integers (blanks allowed) and writes it again as
/// "n,m"; anything else raises the integer conversion error.
QString IntListLiteral(const QString &list);
QList<qint64> ParseIntList(const QString &list);
/// The integer a text holds; else the integer conversion error.
qint64 ParseInt(const QString &text);
bool HasLetter(const QString &value);

QString UpperFieldStr(const QString &field);
QString IsNullStr(const QString &field);
QString IsNotNullStr(const QString &field);

QString EqualText(const QString &field, const QString &value);
QString NotEqualText(const QString &field, const QString &value);
QString LessText(const QString &field, const QString &value);
QString LessEqualText(const QString &field, const QString &value);
QString GreaterText(const QString &field, const QString &value);
QString GreaterEqualText(const QString &field, const QString &value);
QString BetweenText(const QString &field, const QString &value1, const QString &value2);
QString NotBetweenText(const QString &field, const QString &value1, const QString &value2);
QString RangeText(const QString &field, const QString &value1, const QString &value2, bool hasFrom, bool hasTo);

QString EqualStr(const QString &field, const QString &value, bool caseSensitive);
QString NotEqualStr(const QString &field, const QString &value, bool caseSensitive);
QString LessThanStr(const QString &field, const QString &value, bool caseSensitive);
QString LessThanEqualStr(const QString &field, const QString &value, bool caseSensitive);
QString GreaterThanStr(const QString &field, const QString &value, bool caseSensitive);
QString GreaterThanEqualStr(const QString &field, const QString &value, bool caseSensitive);
QString BetweenStrs(const QString &field, const QString &value1, const QString &value2, bool caseSensitive);
QString NotBetweenStrs(const QString &field, const QString &value1, const QString &value2, bool caseSensitive);
QString LikeStr(const QString &field, const QString &value, bool caseSensitive);
QString StartsLikeStr(const QString &field, const QString &value, bool caseSensitive);
QString StartingWithStr(const QString &field, const QString &value, bool caseSensitive);
QString NotStartingWithStr(const QString &field, const QString &value, bool caseSensitive);
QString ContainingStr(const QString &field, const QString &value, bool caseSensitive);
QString NotContainingStr(const QString &field, const QString &value, bool caseSensitive);
/// F IN (list): `list` is a list of literals the caller built.
QString InStr(const QString &field, const QString &list, bool caseSensitive);
QString InListStr(const QString &field, const QString &list, bool caseSensitive);
QString NotInStr(const QString &field, const QString &list, bool caseSensitive);
QString EqualOrBlankStr(const QString &field, const QString &value, bool caseSensitive);
QString InAnyStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);
QString NotInAnyStr(const QString &field, const QString &value, bool validValue, bool caseSensitive);
/// Each element quoted, joined with ",".
QString QuotedList(const QStringList &elements);

QString EqualIntStr(const QString &field, qint64 value);
QString NotEqualIntStr(const QString &field, qint64 value);
QString LessThanIntStr(const QString &field, qint64 value);
QString LessThanEqualIntStr(const QString &field, qint64 value);
QString GreaterThanIntStr(const QString &field, qint64 value);
QString GreaterThanEqualIntStr(const QString &field, qint64 value);
QString BetweenIntsStr(const QString &field, qint64 value1, qint64 value2);
QString NotBetweenIntsStr(const QString &field, qint64 value1, qint64 value2);

QString EqualFloatStr(const QString &field, double value);
QString NotEqualFloatStr(const QString &field, double value);
QString LessThanFloatStr(const QString &field, double value);
QString LessThanEqualFloatStr(const QString &field, double value);
QString GreaterThanFloatStr(const QString &field, double value);
QString GreaterThanEqualFloatStr(const QString &field, double value);
QString BetweenFloatsStr(const QString &field, double value1, double value2);
QString NotBetweenFloatsStr(const QString &field, double value1, double value2);

QString EqualDateTimeStr(const QString &field, const QDateTime &value);
QString NotEqualDateTimeStr(const QString &field, const QDateTime &value);
QString LessThanDateTimeStr(const QString &field, const QDateTime &value);
QString LessThanEqualDateTimeStr(const QString &field, const QDateTime &value);
QString GreaterThanDateTimeStr(const QString &field, const QDateTime &value);
QString GreaterThanEqualDateTimeStr(const QString &field, const QDateTime &value);
QString BetweenDateTimesStr(const QString &field, const QDateTime &value1, const QDateTime &value2);
QString NotBetweenDateTimesStr(const QString &field, const QDateTime &value1, const QDateTime &value2);
QString DateRangeStr(const QString &field, const QString &fromText, const QString &toText, const QDateTime &fromDate,
                     const QDateTime &toDate);
QString NotDateRangeStr(const QString &field, const QString &fromText, const QString &toText,
                        const QDateTime &fromDate, const QDateTime &toDate);

// Statements as line lists.

/// One table of a statement's FROM section.
struct FromTable
{
    QString line;
    QString table;
    QString prefix;
    bool top = false;
};
using FromTableList = QList<FromTable>;

QString StripComments(const QString &text);
bool IsJoinLine(const QString &line);
bool IsClauseEnd(const QString &line);
/// Raises "JOIN missing prefix.  SQL Line: " + the text in double quotes when
/// the word after the table is ON.
void ParseTableAndPrefix(const QString &text, QString &table, QString &prefix);
void ParseJoinTableAndPrefix(const QString &line, QString &table, QString &prefix);
void ExtractFromTables(const QStringList &sql, FromTableList &list);
bool TopTableIn(const FromTableList &listA, const FromTableList &listB);
bool SameTopTable(const FromTableList &listA, const FromTableList &listB);
void AppendMissingJoins(QStringList &sql, const FromTableList &listA, FromTableList &listB);
/// Raises "Unable to combine SQLs.  Reason:  Top table in both SQLs does not
/// exist one or the other." when neither root is among the other's tables.
void CombineSQLs(QStringList &sql1, const QStringList &sql2, bool keepFirstOrder);
void MergeWhereClauses(QStringList &sql1, const QStringList &sql2);
void MergeSQLWithUnions(QStringList &sql1, const QStringList &sql2, bool dropBareOuterJoins);
bool HasUnion(const QStringList &sql);

} // namespace SQLFuncs
