/*
 * Finds the numbered upgrade scripts in a folder, splits them at their COMMIT and runs a step
 * against a Firebird database. The order of use is version, then steps for the files between two
 * versions, then run for one step after another; run does not compare a step's number with the
 * database's version. It clears leftovers, makes sure the version table exists, commits the
 * preparation by itself and then runs the other statements and the new version number in a second
 * transaction. What was committed before a failure cannot be rolled back, so it is dropped
 * instead.
 */
#include "data/schemaupgrade.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

QString upgradeText(const char *text)
{
    return QCoreApplication::translate("SchemaUpgrade", text);
}

// A database of the first version has no SCHEMAVERSION table; it gets the one
// the scripts in schema/ declare before its first step records a version.
const char *const VersionTableStatements[] = {
    "CREATE TABLE SCHEMAVERSION (VERSIONNO INTEGER NOT NULL, UPGRADEDAT TIMESTAMP)",
    "GRANT SELECT ON SCHEMAVERSION TO ROLE VELOR_USER",
};

// "-- done", a line break and "commit work" match, while "COMMIT RETAIN" does not. The dot has to
// match line breaks so that a block comment may span lines; a "--" comment ends at its own line
// because it is matched with [^\n].
bool isCommit(const QString &statement)
{
    // The statement as FbScript splits it: any comments before the command are part of it.
    static const QRegularExpression commit(
        QStringLiteral(R"(^(\s*(--[^\n]*(\n|$)|/\*.*?\*/))*\s*COMMIT(\s+WORK)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return commit.match(statement).hasMatch();
}

bool hasVersionTable(FbAttachment &attachment, FbTransaction &transaction)
{
    // Firebird stores a name created without quotes in upper case, so the literal must be upper
    // case as well.
    FbStatement tables(attachment, transaction,
                       QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SCHEMAVERSION'"));
    tables.execute(transaction);
    return tables.next() && tables.value(0).toLongLong() > 0;
}

// "TABLE.COLUMN" of every column of the database's own tables and views.
QSet<QString> userColumns(FbAttachment &attachment, FbTransaction &transaction)
{
    // The system tables pad names with blanks. Without trim the suffix test and the split at the
    // point would see those blanks. A missing system flag counts as 0, the database's own.
    FbStatement query(attachment, transaction,
                      QStringLiteral("select trim(F.RDB$RELATION_NAME) || '.' || trim(F.RDB$FIELD_NAME) "
                                     "from RDB$RELATION_FIELDS F join RDB$RELATIONS R "
                                     "on R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
                                     "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0"));
    query.execute(transaction);
    QSet<QString> columns;
    while (query.next())
        columns.insert(query.value(0).toString());
    return columns;
}

// Quotes keep the name exactly as stored, and a quote inside it is doubled: A"B becomes "A""B".
QString quotedIdentifier(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Drops what the preparation of a failed or interrupted step added.
void dropPreparedColumns(FbAttachment &attachment)
{
    // Columns are recognised by the suffix alone, so no lasting column may have a name that ends
    // in it.
    FbTransaction transaction(attachment);
    QStringList prepared;
    for (const QString &column : userColumns(attachment, transaction)) {
        if (column.endsWith(QLatin1String(SchemaUpgrade::PreparedColumnSuffix)))
            prepared << column;
    }
    if (prepared.isEmpty())
        return;
    // A set has no fixed order; sorting makes the drops run in the same order each time.
    prepared.sort();
    for (const QString &column : std::as_const(prepared)) {
        // The split is at the first point: ORDERS.AMOUNT_UPGRADING gives the table ORDERS and the
        // column AMOUNT_UPGRADING.
        const QString drop = QStringLiteral("alter table %1 drop %2")
                                 .arg(quotedIdentifier(column.section(u'.', 0, 0)),
                                      quotedIdentifier(column.section(u'.', 1)));
        FbStatement statement(attachment, transaction, drop);
        statement.execute(transaction);
    }
    // One commit covers the whole list, so either all these columns go or none does.
    transaction.commit();
}

// True when the table was made now.
bool ensureVersionTable(FbAttachment &attachment)
{
    FbTransaction transaction(attachment);
    if (hasVersionTable(attachment, transaction))
        return false;
    for (const char *text : VersionTableStatements) {
        FbStatement statement(attachment, transaction, QString::fromLatin1(text));
        statement.execute(transaction);
    }
    // Committed by itself because run inserts the version row in a later transaction, which needs
    // the table to exist already. The answer tells run whether a failed step must take the table
    // away again.
    transaction.commit();
    return true;
}

void dropVersionTable(FbAttachment &attachment)
{
    FbTransaction transaction(attachment);
    FbStatement drop(attachment, transaction, QStringLiteral("drop table SCHEMAVERSION"));
    drop.execute(transaction);
    transaction.commit();
}

// Runs `statements` in `transaction`; `first` is the number of the first in its file.
void runStatements(FbAttachment &attachment, FbTransaction &transaction, const SchemaUpgradeStep &step,
                   const QStringList &statements, int first)
{
    // Nothing is committed here; that is left to the caller, so that its check or its version
    // record can still stop the whole batch.
    for (int i = 0; i < statements.size(); ++i) {
        const QString &text = statements.at(i);
        try {
            FbStatement statement(attachment, transaction, text);
            statement.execute(transaction);
        } catch (const EVelorDatabaseException &error) {
            // The error codes are carried over, so a handler can still tell the kind of failure.
            // The three texts go through one arg call, which replaces all markers in a single
            // pass; a "%1" inside the quoted SQL is therefore left alone.
            throw EVelorDatabaseException(error.message() + u'\n'
                                              + upgradeText("In statement %1 of %2: %3")
                                                    .arg(QString::number(first + i), step.fileName,
                                                         text.section(u'\n', 0, 0).left(80)),
                                          error.sqlCode(), error.gdsCodes());
        }
    }
}

QSet<QString> tablesOf(const QSet<QString> &columns)
{
    QSet<QString> tables;
    for (const QString &column : columns)
        tables.insert(column.section(u'.', 0, 0));
    return tables;
}

// Runs the preparation and answers the tables it created.
QStringList runPreparation(FbAttachment &attachment, const SchemaUpgradeStep &step)
{
    FbTransaction transaction(attachment);
    // Both snapshots are taken in the transaction of the preparation, which sees its own
    // uncommitted changes. Their difference is what the statements did, however they were written.
    const QSet<QString> before = userColumns(attachment, transaction);
    runStatements(attachment, transaction, step, step.preparation, 1);
    const QSet<QString> after = userColumns(attachment, transaction);
    const QSet<QString> newTables = tablesOf(after) - tablesOf(before);
    // A column found only in `before` was dropped or renamed, which is refused as well. Of the
    // additions, ORDERS.AMOUNT_UPGRADING passes by its suffix and NOTES.BODY passes if NOTES had
    // no columns before, but ORDERS.EXTRA fails.
    bool onlyPreparedColumnsAdded = before - after == QSet<QString>();
    for (const QString &column : after - before) {
        onlyPreparedColumnsAdded &= column.endsWith(QLatin1String(SchemaUpgrade::PreparedColumnSuffix))
            || newTables.contains(column.section(u'.', 0, 0));
    }
    if (!onlyPreparedColumnsAdded) {
        throw EVelorDatabaseException(upgradeText("The statements before the COMMIT of %1 may only add columns whose "
                                                  "names end in %2.")
                                          .arg(step.fileName, QLatin1String(SchemaUpgrade::PreparedColumnSuffix)));
    }
    // The commit comes after the check, so a refused preparation is never made permanent. As the
    // table names are answered only after it, a preparation that throws leaves run with no tables
    // to drop.
    transaction.commit();
    return QStringList(newTables.begin(), newTables.end());
}

void dropTables(FbAttachment &attachment, const QStringList &tables)
{
    if (tables.isEmpty())
        return;
    FbTransaction transaction(attachment);
    for (const QString &table : tables) {
        FbStatement statement(attachment, transaction, QStringLiteral("drop table ") + quotedIdentifier(table));
        statement.execute(transaction);
    }
    transaction.commit();
}

} // namespace

namespace SchemaUpgrade {

int version(FbAttachment &attachment)
{
    FbTransaction transaction(attachment, {.readOnly = true});
    return version(attachment, transaction);
}

int version(FbAttachment &attachment, FbTransaction &transaction)
{
    if (!hasVersionTable(attachment, transaction))
        return 1;
    FbStatement query(attachment, transaction, QStringLiteral("select max(VERSIONNO) from SCHEMAVERSION"));
    query.execute(transaction);
    // max over an empty table still gives one row, holding null, so the null test is what catches
    // a table without a version.
    return query.next() && !query.isNull(0) ? query.value(0).toInt() : 1;
}

QList<SchemaUpgradeStep> steps(const QString &folder, int from, int to)
{
    static const QRegularExpression stepName(QStringLiteral(R"(^(\d+)_.+\.sql$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    QMap<int, QStringList> files;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        // "007_notes.sql" and "7_other.sql" both count as version 7 and are reported below as
        // doubled. Files without a leading number and underscore are passed over.
        const QRegularExpressionMatch match = stepName.match(name);
        if (match.hasMatch())
            files[match.captured(1).toInt()] << name;
    }

    QList<SchemaUpgradeStep> result;
    // From 3 to 5 gives the steps 4 and 5; when `from` is not below `to` the list is empty.
    for (int version = from + 1; version <= to; ++version) {
        const QStringList names = files.value(version);
        if (names.isEmpty()) {
            throw EVelorDatabaseException(upgradeText("The database upgrade step to schema version %1 is missing "
                                                      "from %2.")
                                              .arg(QString::number(version), QDir::toNativeSeparators(folder)));
        }
        if (names.size() > 1) {
            throw EVelorDatabaseException(upgradeText("%1 holds more than one step to schema version %2: %3.")
                                              .arg(QDir::toNativeSeparators(folder), QString::number(version),
                                                   names.join(QStringLiteral(", "))));
        }
        QFile file(dir.filePath(names.first()));
        if (!file.open(QIODevice::ReadOnly)) {
            throw EVelorDatabaseException(upgradeText("Cannot read the database upgrade step %1: %2")
                                              .arg(file.fileName(), file.errorString()));
        }
        SchemaUpgradeStep step;
        step.version = version;
        step.fileName = names.first();
        const QStringList statements = FbScript::statements(QString::fromUtf8(file.readAll()));
        QList<qsizetype> commits;
        for (qsizetype i = 0; i < statements.size(); ++i) {
            if (isCommit(statements.at(i)))
                commits << i;
        }
        if (commits.size() > 1) {
            throw EVelorDatabaseException(
                upgradeText("The database upgrade step %1 has more than one COMMIT: it runs in one transaction, "
                            "after its preparation.")
                    .arg(step.fileName));
        }
        // The COMMIT itself goes into neither list, as run ends the transactions. With five
        // statements and the COMMIT at index 2, the preparation gets 0 and 1 and the statements
        // get 3 and 4.
        if (commits.isEmpty()) {
            step.statements = statements;
        } else {
            step.preparation = statements.mid(0, commits.first());
            step.statements = statements.mid(commits.first() + 1);
        }
        result << step;
    }
    return result;
}

void run(FbAttachment &attachment, const SchemaUpgradeStep &step)
{
    dropPreparedColumns(attachment);
    const bool madeVersionTable = ensureVersionTable(attachment);
    // Declared outside the try block so that the handler can still see which tables were
    // committed.
    QStringList preparedTables;
    try {
        if (!step.preparation.isEmpty())
            preparedTables = runPreparation(attachment, step);
        // Lives inside the try block, so it is destroyed before the handler runs; the drops there
        // open transactions of their own on the same tables.
        FbTransaction transaction(attachment);
        // Numbers count from 1 over the whole file, COMMIT included: after a preparation of 3
        // statements the COMMIT is number 4 and the next statement 5, which is 3 + 2.
        runStatements(attachment, transaction, step, step.statements,
                      step.preparation.isEmpty() ? 1 : int(step.preparation.size()) + 2);
        // The old rows go first, so the table holds one row, that of the latest step.
        FbStatement clear(attachment, transaction, QStringLiteral("delete from SCHEMAVERSION"));
        clear.execute(transaction);
        FbStatement record(attachment, transaction,
                           QStringLiteral("insert into SCHEMAVERSION (VERSIONNO, UPGRADEDAT) "
                                          "values (:Version, current_timestamp)"));
        record.bindValue(QStringLiteral("Version"), step.version);
        record.execute(transaction);
        transaction.commit();
    } catch (const EVelorDatabaseException &error) {
        // The preparation and the version table were committed, so they are undone by hand. If
        // that fails too, both messages are reported with the codes of the first error, which is
        // the cause.
        try {
            dropPreparedColumns(attachment);
            dropTables(attachment, preparedTables);
            if (madeVersionTable)
                dropVersionTable(attachment);
        } catch (const EVelorDatabaseException &cleanup) {
            throw EVelorDatabaseException(
                error.message() + u'\n'
                    + upgradeText("What the step had added could not all be dropped again: %1").arg(cleanup.message()),
                error.sqlCode(), error.gdsCodes());
        }
        // Passes on the step's own error, unchanged, once the cleanup has succeeded.
        throw;
    }
}

} // namespace SchemaUpgrade
