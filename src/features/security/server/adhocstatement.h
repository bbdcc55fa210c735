#pragma once

#include <QSet>
#include <QString>

class TBaseDatabaseDataModule;

/**
 * The text an ad-hoc read may run: one reading SELECT (or WITH … SELECT)
 * that reads the session's agency only. Every table it names is one with an
 * agency column, read through "(select * from T where AGENCY_LINKNO =
 * :<AgencyParam>) T" (the agency settings without the card key settings);
 * RDB$DATABASE and the statement's own named parts are
 * read as written; anything else (another table, a view without an agency
 * column, the system tables, a procedure, a stored function) is refused.
 */
class AdHocStatement
{
public:
    /// The parameter the agency filters bind; the caller sets it to the session's agency after any other value.
    static const QString AgencyParam;

    /// What the database holds that the check must know (names as the database keeps them).
    struct Catalogue
    {
        /// Every table and view.
        QSet<QString> relations;
        /// The tables and views with an AGENCY_LINKNO column.
        QSet<QString> agencyRelations;
        /// The procedures, stored functions and packages of the database.
        QSet<QString> routines;
    };

    /// The catalogue of the database `session` holds a connection to.
    static Catalogue readCatalogue(TBaseDatabaseDataModule &session);

    /// Why `sql` may not run as an ad-hoc read at all (not one reading SELECT); empty when it may.
    static QString refusal(const QString &sql);
    /**
     * The text to run for `sql`, each agency table read through its agency
     * filter. Raises EViewPermissionException with the reason when `sql`
     * may not run.
     */
    static QString scoped(const QString &sql, const Catalogue &catalogue);
};
