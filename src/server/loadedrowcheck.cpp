/*
 * Composes SQL that touches a row only while it still holds the values it was loaded with. The
 * conditions come from loadedConditions() and go either into a separate update that takes the row,
 * or into the WHERE of the caller's own update. The exists statements carry no such conditions, so
 * a row that has changed can be told from one that is gone. An empty text means that no statement
 * could be composed, and callers must expect it. bind() supplies the loaded values afterwards.
 */
#include "server/loadedrowcheck.h"

#include "data/dataset/dataset.h"
#include "data/json/deltaroutines.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"
#include "server/parameterbinder.h"
#include "server/wherebuilder.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");
// The prefix keeps a column's loaded value apart from its new one, as both can occur in one
// statement: NAME=:NAME in the SET list and :LOADED_NAME in the WHERE.
const QString LoadedPrefix = QStringLiteral("LOADED_");

// Nested datasets and blobs take no part in the comparison, so a change to them alone goes
// unnoticed here.
bool comparable(const Field &field)
{
    return field.dataType() != ftDataSet && !isBlobType(field.dataType());
}

bool isTime(const Field &field)
{
    return field.dataType() == ftDateTime || field.dataType() == ftTimeStamp;
}

QString condition(const Field &field, const QString &column)
{
    const QString param = LoadedPrefix + column;
    // "is not distinct from" holds for two NULLs, where "=" would never match a row loaded with
    // NULL.
    return isTime(field) ? LoadedRowCheck::sameStamp(column, param)
                         : column + QStringLiteral(" is not distinct from :") + param;
}

} // namespace

const QString LoadedRowCheck::StampColumn = QStringLiteral("MODIFYDATETIME");

QString LoadedRowCheck::sameStamp(const QString &column, const QString &param)
{
    // Loads answer whole milliseconds of what is stored: the stored value lies in that millisecond.
    const QString loaded = QStringLiteral("cast(:") + param + QStringLiteral(" as timestamp)");
    // A loaded 10:15:30.123 matches a stored 10:15:30.1237, which is at or above it and below
    // 10:15:30.124. The first comparison is there for NULL, which no range can match. The outer
    // parentheses hold the "or" together when other conditions are joined with "and".
    return u'(' + column + QStringLiteral(" is not distinct from ") + loaded + QStringLiteral(" or (") + column
           + QStringLiteral(" >= ") + loaded + QStringLiteral(" and ") + column + QStringLiteral(" < dateadd(1 millisecond to ")
           + loaded + QStringLiteral(")))");
}

QString LoadedRowCheck::statement(const QString &tableName, const QString &keyFields, bool byAgency,
                                  const QStringList &written, const DataSet &delta)
{
    if (!IsPlainSqlIdentifier(tableName))
        return {};
    return takeStatement(tableName, keyFields, WhereBuilder::keyCondition(keyFields, byAgency), written, delta);
}

QString LoadedRowCheck::statementOver(const QString &updateSql, const QString &keyField, const QStringList &written,
                                      const DataSet &delta)
{
    QString table;
    QString where;
    if (!splitUpdate(updateSql, table, where))
        return {};
    return takeStatement(table, keyField, where, written, delta);
}

QString LoadedRowCheck::existsStatementOver(const QString &updateSql)
{
    QString table;
    QString where;
    if (!splitUpdate(updateSql, table, where))
        return {};
    return QStringLiteral("select 1 from ") + table + QStringLiteral(" where ") + where;
}

bool LoadedRowCheck::splitUpdate(const QString &updateSql, QString &table, QString &where)
{
    // The lazy middle part stops at the first "where" after the SET list, and all that follows
    // counts as the condition.
    static const QRegularExpression update(QStringLiteral("^\\s*update\\s+(\\w+)\\s+set\\s.*?\\swhere\\s(.+)$"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = update.match(updateSql);
    if (!match.hasMatch() || !IsPlainSqlIdentifier(match.captured(1)))
        return false;
    // Both results are set only on success. The parentheses keep an "or" in the caller's condition
    // from splitting it once more terms are appended: "update T set A=:A where K=:K" gives T and
    // "(K=:K)".
    table = match.captured(1);
    where = u'(' + match.captured(2).trimmed() + u')';
    return true;
}

void LoadedRowCheck::appendDeltaShape(QString &shape, const QStringList &written, const std::vector<int> &columns,
                                      const DataSet &delta)
{
    // Mirrors what takeStatement() reads of the delta; names alone decide the rest.
    Q_ASSERT(columns.size() == size_t(written.size()));
    shape.reserve(shape.size() + written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QString &name = written.at(i);
        // A negative index marks a written column that the delta lacks. Each name adds one letter
        // to whatever the shape already holds, so NAME, a timestamp CREATED and a renewed
        // MODIFYDATETIME append "VTS".
        const Field *field = columns[size_t(i)] >= 0 ? &delta.fieldOfColumn(columns[size_t(i)]) : nullptr;
        if (!field || !comparable(*field))
            shape += u'-';
        else if (SameNameIgnoringCase(name, StampColumn) && DeltaFieldChanged(*field))
            shape += u'S';
        else
            shape += isTime(*field) ? u'T' : u'V';
    }
}

QString LoadedRowCheck::ownKeyOf(const QStringList &keys)
{
    for (const QString &key : keys) {
        if (!SameNameIgnoringCase(key, AgencyLinkNo))
            return key;
    }
    return {};
}

QString LoadedRowCheck::takeStatement(const QString &tableName, const QString &keyFields, const QString &where,
                                      const QStringList &written, const DataSet &delta)
{
    const QStringList keys = SplitNameList(keyFields);
    const QString ownKey = ownKeyOf(keys);
    // With the agency as the only key there is no column to set to itself, so no statement is
    // composed.
    if (ownKey.isEmpty())
        return {};
    const QStringList conditions = loadedConditions(keys, written, delta);
    if (conditions.isEmpty())
        return {};
    // Setting the key to itself changes no value, yet it is a real update: Firebird holds the row
    // for this transaction until it ends. When another user has changed a compared column, no row
    // matches and the count of updated rows is 0.
    return QStringLiteral("update ") + tableName + QStringLiteral(" set ") + ownKey + u'=' + ownKey
           + QStringLiteral(" where ") + where + QStringLiteral(" and ") + conditions.join(QStringLiteral(" and "));
}

QString LoadedRowCheck::checkedUpdate(const QString &updateSql, const QString &tableName, const QString &keyFields,
                                      const QStringList &written, const DataSet &delta)
{
    // The SET list may hold no parentheses, so the first "where" cannot belong to a subselect
    // inside it.
    static const QRegularExpression update(QStringLiteral("^\\s*(update\\s+(\\w+)\\s+set\\s[^()]*?\\s)where\\s(.+)$"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    // These clauses can follow a condition and would end up inside the added parentheses, so a
    // text with one of these words after its "where" is refused.
    static const QRegularExpression otherClauses(QStringLiteral("\\b(returning|order|rows|plan)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = update.match(updateSql);
    if (!match.hasMatch() || !IsPlainSqlIdentifier(tableName) || !SameNameIgnoringCase(match.captured(2), tableName)
        || match.captured(3).contains(otherClauses))
        return {};
    const QStringList keys = SplitNameList(keyFields);
    if (ownKeyOf(keys).isEmpty())
        return {};
    const QStringList conditions = loadedConditions(keys, written, delta);
    if (conditions.isEmpty())
        return {};
    // "update T set A=:A where K=:K" becomes "update T set A=:A where (K=:K) and A is not distinct
    // from :LOADED_A".
    return match.captured(1) + QStringLiteral("where (") + match.captured(3).trimmed() + QStringLiteral(") and ")
           + conditions.join(QStringLiteral(" and "));
}

QStringList LoadedRowCheck::loadedConditions(const QStringList &keys, const QStringList &written,
                                             const DataSet &delta)
{
    // The WHERE finds the row by its keys already, so they are not compared again; the agency is
    // skipped even when the key list does not name it.
    const auto isKey = [&keys](const QString &name) {
        return SameNameIgnoringCase(name, AgencyLinkNo)
               || std::any_of(keys.cbegin(), keys.cend(), [&name](const QString &key) { return SameNameIgnoringCase(key, name); });
    };
    QStringList conditions;
    for (const QString &name : written) {
        if (isKey(name) || !IsPlainSqlIdentifier(name))
            continue;
        const Field *field = delta.findField(name);
        if (!field || !comparable(*field))
            continue;
        // A stamp this save renews stands for the whole row: every writer of the row renews it.
        if (SameNameIgnoringCase(name, StampColumn) && DeltaFieldChanged(*field)) {
            // The stamp replaces the conditions gathered so far and ends the loop, so the order of
            // the written columns does not matter. A stamp the save leaves unchanged is compared
            // like any other column.
            conditions = QStringList{condition(*field, name.toUpper())};
            break;
        }
        conditions << condition(*field, name.toUpper());
    }
    return conditions;
}

QStringList LoadedRowCheck::assignedColumns(const QString &updateSql)
{
    // The whole text is scanned, WHERE included: "update T set A=:A, B=:C where K=:K" gives A and
    // K. Keys picked up this way are dropped again by loadedConditions().
    static const QRegularExpression assignment(QStringLiteral("\\b(\\w+)\\s*=\\s*:(\\w+)"));
    QStringList columns;
    for (const QRegularExpressionMatch &match : assignment.globalMatch(updateSql)) {
        if (SameNameIgnoringCase(match.captured(1), match.captured(2)))
            columns << match.captured(1);
    }
    return columns;
}

QString LoadedRowCheck::existsStatement(const QString &tableName, const QString &keyFields, bool byAgency)
{
    return QStringLiteral("select 1 from ") + tableName + QStringLiteral(" where ")
           + WhereBuilder::keyCondition(keyFields, byAgency);
}

void LoadedRowCheck::bind(Params &params, const DataSet &delta)
{
    // The prefix must be the one condition() puts before its parameter names, or the loaded values
    // would not reach them.
    ParameterBinder::bindLoadedValues(params, delta, LoadedPrefix);
}

QDateTime LoadedRowCheck::stampNow()
{
    // A QDateTime holds whole milliseconds; the database keeps the UTC wall clock it is given.
    return QDateTime::currentDateTimeUtc();
}
