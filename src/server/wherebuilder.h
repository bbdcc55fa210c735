#pragma once

#include "data/tdatabaseinfo.h"
#include "server/sqlmacros.h"

#include <QString>
#include <QStringList>

class Param;
class Params;

/**
 * The conditions of one statement's WHERE clause and the values they refer
 * to. A module holds one and starts it anew for each statement it builds
 * (start()); the builders read the request's parameters and add a condition
 * only when the request asks for one. Each answers whether it added one.
 *
 * Values never enter the text: a condition refers to a request parameter by
 * its name (":name"), or to a value kept in values() under a new name; the
 * module binds both with the statement's parameters. Columns, parameter
 * names and operators come from fixed texts of the module's code; a builder
 * refuses a column that is no (alias-qualified) identifier, a parameter name
 * that is no identifier, and an operator that is no comparison.
 */
class WhereBuilder
{
public:
    /// Drops the conditions and values; the builders read `request` from now on, in `databaseType`'s dialect.
    void start(const Params *request, int databaseType = TDatabaseInfo::DBTypeInterbase);

    const QStringList &conditions() const { return m_conditions; }
    int count() const { return int(m_conditions.size()); }
    /// Takes the last condition back out, for a caller that gathers several into one.
    QString takeLast() { return m_conditions.takeLast(); }
    /// The values the conditions refer to.
    SqlBoundValues &values() { return m_values; }
    const SqlBoundValues &values() const { return m_values; }

    /// Adds a condition written by the caller; an empty one is left out.
    bool add(const QString &condition);
    /// "column=:paramName" when the parameter is set and at least `minValue`.
    bool addIntParam(const QString &column, const QString &paramName, qint64 minValue);
    /// "column='Y'" or "column='N'" by the Boolean parameter, when it is set.
    bool addYNParam(const QString &column, const QString &paramName);
    /// "column op :paramName" (the value upper-cased with `useUpper`) when the parameter is not empty.
    bool addParamCompare(const QString &column, const QString &paramName, const QString &op, bool useUpper);
    /// A comma list of keys: each item parsed as a 64-bit integer (ConversionError otherwise) and bound.
    bool addInList(const QString &column, const QString &paramName);
    /// A code condition (CodeCondition::encode()) on `column`, each code bound; refuses any other text.
    bool addCodeCondition(const QString &column, const QString &paramName);
    /// The parameter compared with `column` in `compareMode` (TStringCompareMode); nothing for a mode of 0 or less.
    bool addStringCompareMode(const QString &column, const QString &paramName, bool isBlob, bool caseInsensitive,
                              bool columnIsUpper, int compareMode);
    /// The mode from `compareModeParamName` (1 when absent or NULL); a list value compares with each item.
    bool addStringCompare(const QString &column, const QString &paramName, const QString &compareModeParamName,
                          bool isBlob = false, bool caseInsensitive = true, bool columnIsUpper = false);
    /// The condition addStringCompareMode would add, for a caller that combines several; empty when none.
    QString stringCompareCondition(const QString &column, const QString &paramName, bool isBlob, bool caseInsensitive,
                                   bool columnIsUpper, int compareMode);

    /**
     * "K1=:K1 and K2=:K2" over a comma list of key fields; with `addAgency`
     * AGENCY_LINKNO is added unless listed. A key that is no plain identifier raises.
     */
    static QString keyCondition(const QString &keyFields, bool addAgency);

private:
    const Param &requestParam(const QString &name) const;
    bool isNull(const QString &name) const;
    QString textOrEmpty(const QString &name) const;

    QStringList m_conditions;
    SqlBoundValues m_values;
    const Params *m_request = nullptr;
    int m_databaseType = TDatabaseInfo::DBTypeInterbase;
};
