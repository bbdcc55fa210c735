#pragma once

#include "features/profiles/server/tdupecheckparams.h"
#include "server/sqlmacros.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

/**
 * The statements of the duplicate profile search, as line lists. Every value
 * is bound: the agency (:AGENCY, the name the profile manager's statements
 * use too), the lengths, the agent and branch lists and the key values of a
 * group; SQL text comes only from the fixed lists here and from the current
 * query, which the server itself built.
 */
namespace DupeCheckSQL {

/// "Dupe Checker cannot be performed against the current query selected. ..."
QString RefusalMessage();

/// One of the nine match fields, in the fixed field order.
struct MatchField
{
    const char *base;        ///< column base of SELECTPROFILEDUPE (FULLNAME ...)
    const char *column;      ///< member column (P.NAMEUPPER ...)
    bool upper;              ///< compared upper-cased
    const char *blankColumn; ///< column of a member row tested for blank
    const char *orderColumn; ///< ORDER BY item of the member statement
};
const QList<MatchField> &MatchFields();

/// "<base>_L" for a positive length, "<base>_R" for a negative one.
QString SpdColumn(const MatchField &field, int length);

/// What limits the search besides the parameters.
struct Scope
{
    /// The current manager query; empty for the whole database.
    QStringList currentSQL;
    /// Own profiles only: Leisure, Corporate and Agent profiles of these agents (none: not one of them).
    bool ownProfilesOnly = false;
    QList<qint64> allowedAgents;
    /// Branch limits: these branches or none.
    bool branchRestricted = false;
    QList<qint64> allowedBranches;
};

/// A statement and the values it binds (the agency excepted).
struct Statement
{
    QStringList sql;
    SqlBoundValues values;
};

/// The statement of the match keys occurring more than once; raises the refusal for a query it cannot search.
Statement GroupStatement(const TDupeCheckParams &params, const Scope &scope);
/// The profiles carrying the key of `keyRow` (a row of the group statement).
Statement MemberStatement(const TDupeCheckParams &params, const Scope &scope, const DataSet &keyRow);
/// Every profile of the current query but agents.
Statement OneGroupStatement(const TDupeCheckParams &params, const Scope &scope);

/// `value` for LIKE ... ESCAPE '\': "\", "%" and "_" escaped.
QString EscapeLike(const QString &value);

} // namespace DupeCheckSQL
