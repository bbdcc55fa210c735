#pragma once

#include "features/query/server/managersqlsteps.h"

/*
 * The steps by which the profile, activity and res card managers read the
 * profile their records belong to ("P"): which catalogue tables the result
 * columns read, the profile's address, communication and traveler joins, its
 * default columns and its sort keys. Every text added here is a fixed text or
 * an alias of the column catalogue; values never reach it.
 */
namespace ManagerSteps {

ColumnFlags ColumnFlagsOf(const TColList *columns, TManagerOverride entryOverride);

/// The selected user-defined field categories of the list ("MOREFIELDSTABLE<n>"), "\r" between them.
QString MoreFieldNumbers(const TColList &columns);

/// True when the list includes a traveler primary-communication column.
bool TravelerContactColumnsIncluded(const TColList *columns);

/// The traveler joins of the activity and res card statements: the profile's
/// travelers, their address and their primary communications by type.
void AddTravelerContactJoins(TKSPlusSQLGenerator &g, const TColList *columns, bool travelerAddress, bool phone, bool fax,
                             bool eMail, bool webSite);

/// Step "Res card as the driving table": FROM "RESCARD RC" LEFT JOIN PROFILE P ON the former join condition.
bool MoveResCardFirst(TKSPlusSQLGenerator &g, TManagerOverride entryOverride);

/// The profile's address, primary communication and primary-traveler joins the flags ask for, in that order.
void AddColumnJoins(TKSPlusSQLGenerator &g, const ColumnFlags &flags, const TColList *columns);
void AddAddressColumnJoins(TKSPlusSQLGenerator &g, const ColumnFlags &flags, const TColList *columns);
void AddPrimaryCommJoins(TKSPlusSQLGenerator &g, const ColumnFlags &flags, const TColList *columns);
void AddPrimaryProfPassJoin(TKSPlusSQLGenerator &g, const TColList *columns);
void AddPrimaryPassengerJoin(TKSPlusSQLGenerator &g, const TColList *columns);

/// The twelve "P." columns of a list without a column list.
void AddDefaultProfileColumns(TKSPlusSQLGenerator &g);

/// The SELECT list of a manager's statement: the count (`countClause`), the default profile columns without a
/// column list, else each included column's item (`itemOf`) and, with `specialDate`, the special date's sort key;
/// the default columns again when no column is included.
void AddSelectList(TKSPlusSQLGenerator &g, bool countOnly, const TColList *columns, bool specialDate,
                   const std::function<void()> &countClause, const std::function<QString(const TColItem &)> &itemOf);

/// The PRIMAGT1 join on `p`.PRIMARYAGENT_LINKNO, unless it is there.
void AddPrimaryAgentJoin(TKSPlusSQLGenerator &g, const QString &p);
/// With "P.PRIMARYAGENT_LINKNO" selected: the agent's upper-case name and its join.
void AddPrimaryAgentName(TKSPlusSQLGenerator &g, const QString &p);

/**
 * The extra SELECT item a sort column needs: "<p>.NAMEUPPER" for
 * PROFILE.NAME, "UPPER(<c>.<field>)" for a case-sensitive column, else
 * "<c>.<field>" when the statement is a union (its ORDER BY names positions).
 */
void AddSortSelectItem(TKSPlusSQLGenerator &g, const TColItem &column, const QString &c, const QString &p,
                       bool topIsUnion);
/// PROFILE.PROFILETYPE_LINKCODE: the type, then the service-provider flag in the opposite direction.
void AddProfileTypeOrder(TKSPlusSQLGenerator &g, TKSPlusSQLGenerator &top, const QString &p, bool ascending);
/**
 * A sort column's position in a union: the exact item "<p>.NAMEUPPER" for
 * PROFILE.NAME, else "UPPER(<c>.<field>)" for a case-sensitive column, else
 * "<c>.<field>"; 0 when none is there.
 */
int UnionSortPosition(TKSPlusSQLGenerator &g, const TColItem &column, const QString &c, const QString &p);

} // namespace ManagerSteps
