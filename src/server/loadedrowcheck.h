#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class DataSet;
class Params;

/**
 * Whether a changed row is still stored as its writer loaded it. The check is one statement that takes
 * the row (an update that assigns a key to itself) only while it holds what the delta row says it held
 * when loaded: its stamp where the row carries one that this save renews, else every plain column the
 * update writes. Run in the apply's transaction just before the update, it leaves no moment in which
 * another save could come between the check and the write; a row that another transaction holds or
 * changed after this one began is refused by the database itself as a lock conflict.
 *
 * Times are compared at the precision loads answer (milliseconds): a stored value written with a
 * finer fraction still matches the value a fresh load answered for it.
 */
class LoadedRowCheck
{
public:
    /// The stamp column a save renews on every row that has it.
    static const QString StampColumn;

    /**
     * The check's statement, or an empty text when the update writes nothing to compare. `written`
     * names the update's parameters (the columns it assigns and its keys); those that are keys,
     * AGENCY_LINKNO, large objects or not fields of `delta` are left out.
     */
    static QString statement(const QString &tableName, const QString &keyFields, bool byAgency,
                             const QStringList &written, const DataSet &delta);
    /**
     * As statement(), for an update of one table that finds its row by a WHERE of its own ("update T set
     * … where …", its agency condition included): the check takes the row by that same condition.
     * `keyField` is the row's key, `written` as for statement(); empty text when the statement is of
     * another form.
     */
    static QString statementOver(const QString &updateSql, const QString &keyField, const QStringList &written,
                                 const DataSet &delta);
    /**
     * Writes at the end of `shape` what of `delta` the statements for `written` depend on, one letter
     * per name: whether its field is there and compared, as a time or otherwise, and whether it is the
     * stamp this save renews. Two rows of the same shape get the same statement texts. `columns` holds
     * the column of `delta`'s structure that each of `written` names, -1 where none.
     */
    static void appendDeltaShape(QString &shape, const QStringList &written, const std::vector<int> &columns,
                                 const DataSet &delta);
    /**
     * `updateSql` ("update T set … where …" of `tableName`) with the conditions of statement() added to
     * its WHERE: it changes the row only while the row holds what the delta row says it held when loaded.
     * Empty text when statement() is, or for an update of another form (a SET with parentheses, a
     * RETURNING, ORDER BY, ROWS or PLAN).
     */
    static QString checkedUpdate(const QString &updateSql, const QString &tableName, const QString &keyFields,
                                 const QStringList &written, const DataSet &delta);
    /// "select 1 from T where (the update's own condition)"; empty text as statementOver.
    static QString existsStatementOver(const QString &updateSql);
    /// The columns an update statement assigns from parameters of their own names ("C=:C").
    static QStringList assignedColumns(const QString &updateSql);
    /// "select 1 from T where keys": whether the row is there at all.
    static QString existsStatement(const QString &tableName, const QString &keyFields, bool byAgency);
    /// Binds the keys and every compared column with the values the row was loaded with.
    static void bind(Params &params, const DataSet &delta);
    /// "<column> holds `param`" for a time stamp at the answered precision (nulls equal).
    static QString sameStamp(const QString &column, const QString &param);
    /// The server's clock for stamps: now in UTC, to the millisecond, as stored and as loads answer it.
    static QDateTime stampNow();

private:
    static bool splitUpdate(const QString &updateSql, QString &table, QString &where);
    static QString takeStatement(const QString &tableName, const QString &keyFields, const QString &where,
                                 const QStringList &written, const DataSet &delta);
    /// The first of `keyFields` that is not AGENCY_LINKNO; empty when none is.
    static QString ownKeyOf(const QStringList &keys);
    /// The conditions of the check on the columns of `written` (the keys left out), each on its loaded value.
    static QStringList loadedConditions(const QStringList &keys, const QStringList &written, const DataSet &delta);
};
