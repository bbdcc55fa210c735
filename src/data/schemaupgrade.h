#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FbAttachment;
class FbTransaction;

/**
 * One numbered upgrade step: the file "NNN_what.sql" of the upgrades folder
 * brings a database of schema version NNN-1 to version NNN.
 *
 * Firebird fills a column only after the transaction that added it has ended,
 * and a table takes rows only after the transaction that created it has
 * ended, so a step may begin with a preparation ended by COMMIT: it only adds
 * columns, each named after the column it will replace with "_UPGRADING"
 * appended, and new tables (made with RECREATE TABLE, so that a step run
 * again after an interruption makes them anew). The statements after the
 * COMMIT and the new version number are one transaction; when they fail, the
 * preparation's columns and tables are dropped again and the database is as
 * it was before the step.
 */
struct SchemaUpgradeStep
{
    int version = 0;
    QString fileName;
    QStringList preparation;
    QStringList statements;
};

/** The schema version of a database (table SCHEMAVERSION) and the steps that raise it. */
namespace SchemaUpgrade {

/// The suffix of the columns a step's preparation adds.
inline constexpr char PreparedColumnSuffix[] = "_UPGRADING";

/// The version recorded in SCHEMAVERSION; 1 for a database without the table or its row.
int version(FbAttachment &attachment);
/// As version(attachment), read in `transaction`.
int version(FbAttachment &attachment, FbTransaction &transaction);

/**
 * The steps from version `from` to version `to`, read from `folder` and split
 * into preparation and statements. Raises EVelorDatabaseException naming
 * what is missing, doubled or unreadable, before anything is run.
 */
QList<SchemaUpgradeStep> steps(const QString &folder, int from, int to);

/**
 * Runs one step on a database at the version before it and records the
 * step's version. Columns left by a step that was interrupted earlier are
 * dropped first. Raises EVelorDatabaseException naming the failing statement;
 * the database then keeps its version and objects.
 */
void run(FbAttachment &attachment, const SchemaUpgradeStep &step);

} // namespace SchemaUpgrade
