#pragma once

#include "features/query/sql/sqlgenerator.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class TColItem;
class TColList;

/*
 * The steps the managers share while they build their statements (the
 * buffers' BuildSQL) and finish them (the modules' BuildDatasetSQL); the
 * joins and columns of the profile the profile, activity and res card
 * managers add, and the login's limits on it, are profiles/server's
 * (profilecolumnsteps.h, profileloginsteps.h). Every text added here is a
 * fixed text or an alias of the column catalogue; values never reach it.
 */
namespace ManagerSteps {

/// Which catalogue tables and roles the manager's result columns read (all false without columns).
struct ColumnFlags
{
    bool addr = false;           // ADDRESS
    bool addrDef = false;        // ADDRINSTANCE
    bool comm = false;           // COMMUNICATION
    bool specialDate = false;       // SPECIALDATE
    bool profTravCat = false;    // PROFILETRVLCAT
    bool mark = false;           // PROFILEMARKETING
    bool act = false;            // ACTIVITY
    bool actDates = false;       // ACTDATETIME
    bool cards = false;          // CC
    bool resCard = false;        // RESCARD, unless the entry override is moActivity
    bool resDestination = false; // RESCARDDESTINATION
    bool reservation = false;    // RESCARDRESERVATION
    bool provider = false;       // RESCARDPROVIDER
    bool traveler = false;       // any of the seven traveler tables and roles
    bool invoice = false;        // INVOICE
    bool booking = false;        // BOOKING
    bool travCat = false;        // TRAVELCATEGORY
    bool travType = false;       // TRAVELTYPE
    bool profile = false;        // PROFILE
    /// The category numbers of the selected user-defined field columns, "\r" between them.
    QString moreFieldNumbers;
    // The profile's address roles: primary, bill-to, ship-to, secondary, alternate.
    bool primaryAddr = false, billToAddr = false, shipAddr = false, secondaryAddr = false, alternateAddr = false;
    // The profile's primary communications.
    bool primaryPhone = false, primaryFax = false, primaryEmail = false, primaryWeb = false;
    bool primaryTraveler = false; // PRIMPASSPASSENGERTABLE or PRIMPASSPROFPASSTABLE
    bool travelerAddress = false; // PASSENGERADDRTABLE
    // The travelers' primary communications.
    bool travelerEmail = false, travelerPhone = false, travelerFax = false, travelerWeb = false;
};

/// The alias of a catalogue table or role: the column list's, else the catalogue's.
QString PrefixOf(const TColList *columns, const QString &tableName);

// --- BuildSQL -------------------------------------------------------------------

/// The evaluated statement of `s` as one line, its line breaks made blanks (for a sub-select).
QString OneLineSQL(const TKSPlusSQLGenerator &s);

/**
 * A correlated sub-select: `step` fills a fresh generator; when it added a
 * FROM item, `keyColumn` is selected and "EXISTS(<one line>)" joins g's WHERE.
 */
void AddExistsSubSelect(TKSPlusSQLGenerator &g, const QString &keyColumn,
                        const std::function<void(TKSPlusSQLGenerator &sub)> &step);

/// "<c>.<field>", followed by a blank and the alias when it differs from the field name.
QString PlainSelectItem(const TColItem &column, const QString &prefix);

/// True when a joined table contributes no selected column (the one-row joins left aside).
bool NeedsDistinctRows(TKSPlusSQLGenerator &g);

/**
 * The shared conditions for unique rows: not a count, not a two-table res
 * card statement, some join may repeat rows, no generated GROUP BY yet, no
 * HAVING, and NeedsDistinctRows. Callers then choose DISTINCT or GROUP BY.
 */
bool UniqueRowsNeeded(TKSPlusSQLGenerator &g, bool countOnly, bool distinctFlag);

/// Opens a manager's statement on its driving table (`from`, the table and its alias): the FROM clause joins, and
/// any override but the activity's is cleared. Answers the override the statement came with.
TManagerOverride StartStatement(TKSPlusSQLGenerator &g, const QString &from);

/// Unique rows when UniqueRowsNeeded: DISTINCT with `distinctRows`, else a GROUP BY over the SELECT list;
/// neither otherwise.
void SetUniqueRows(TKSPlusSQLGenerator &g, bool countOnly, bool distinct, bool distinctRows);

/// Adds `item` to g's WHERE unless it is empty or an item equals it (case-insensitive).
void AddWhereOnce(TKSPlusSQLGenerator &g, const QString &item);

/// The literal of a comma-separated key list; "0", which no row has, for an empty one.
QString IntListOrNoKey(const QString &commaText);

/**
 * Registers the aliases of joins that give at most one row per main row
 * (a record's primary address, say): a statement never needs unique rows
 * for them. The feature whose catalogue names them registers them.
 */
void RegisterOneRowJoins(std::span<const char *const> aliases);

// --- BuildDatasetSQL ------------------------------------------------------------

/// ResetClauses keeping AutoGenGroupByFromSelect: drops what an earlier finish added.
void ResetKeepingGroupBy(TKSPlusSQLGenerator &g);

/// Adds `text` to a clause as a resettable item unless an item equals it (case-insensitive).
void AddResettableOnce(TCustomSQLClause &clause, const QString &text);
/// The 1-based position of the first item starting with `text` (case-insensitive); 0 when none.
int PositionStartingWith(const TCustomSQLClause &clause, const QString &text);
/// The 1-based position of the item equal to `text` (case-insensitive); 0 when none.
int PositionOf(const TCustomSQLClause &clause, const QString &text);
/// A resettable ORDER BY key, " DESC" appended when `descending`.
void AddOrderBy(TKSPlusSQLGenerator &g, const QString &key, bool descending);
/// By position; nothing for position 0.
void AddOrderByPosition(TKSPlusSQLGenerator &g, int position, bool descending);

/**
 * Finishes a union chain: `finishPart` (part, head) completes each SELECT;
 * every part but the last loses its ORDER BY (the last one orders the whole
 * union); each part with SELECT items is evaluated and appended to `sql`,
 * "UNION" between the parts.
 */
void FinishUnionChain(TKSPlusSQLGenerator &g, QStringList &sql,
                      const std::function<void(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head)> &finishPart);

} // namespace ManagerSteps
