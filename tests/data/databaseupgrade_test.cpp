/*
 * Upgrades databases of older schema versions and checks their rows, schema, kept copies and
 * refusals. An old database is either built from an earlier release's scripts, or made new,
 * stripped back by SQL and stamped with a lower SCHEMAVERSION; createOrCheck or check then brings
 * it up. Schemas are compared as text: schemaOf turns the system tables into lines, metadataOf
 * adds the generators' values, and schemaDifferences looks for lines missing on either side. The
 * drop helpers call one another, so calling one undoes its version and the later ones it chains
 * to. Helpers open and close their own attachment, because an upgrade is refused while another
 * connection is open.
 */
#include "data/databasecreator.h"

#include "data/debuglog.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/schemaupgrade.h"

#include "databasecreatortest.h"
#include "firebirdtestfixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Two agencies, keys beyond 32 bits, and amounts at the edge of what their columns hold.
const char *const VersionOneRows[] = {
    "insert into AGENCY (AGENCYNO) values (1)",
    "insert into AGENCY (AGENCYNO) values (4294967297)",
    "insert into BANK (BANKNO, CONVRATE, AGENCY_LINKNO) values (2147483653, 1.23456789, 4294967297)",
    "insert into BRANCH (BRANCHNO, GSTRATE, QSTRATE, AGENCY_LINKNO) values (2147483654, 5, 9.975, 4294967297)",
    "insert into TRAVELTYPE (TRAVELTYPENO, INSIDEAGENTRATE, OUTSIDEAGENTRATE, AGENCY_LINKNO) "
    "values (2147483655, 12.5, 7.125, 1)",
    "insert into CC (CCNO, CARDLIMIT, SECURITYCODE, AGENCY_LINKNO) values (2147483656, 92233720368.54, '123', "
    "4294967297)",
    "insert into PAYMENT (PAYMENTNO, AMOUNT, CHECKNO, AGENCY_LINKNO) "
    "values (2147483657, 9223372036854, 4294967301, 4294967297)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, AGENCY_LINKNO) values (2147483658, 1)",
    "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, BASE, TAX, COMMISSION, AGENCY_LINKNO) "
    "values (2147483659, 2147483658, 92233720368.5477, -0.0001, 12.3456, 1)",
};

// Each row of VersionOneRows as text, whatever the types of its columns.
const char *const RowQueries[] = {
    "select min(AGENCYNO) || ' ' || max(AGENCYNO) from AGENCY",
    "select BANKNO || ' ' || CONVRATE || ' ' || AGENCY_LINKNO from BANK",
    "select BRANCHNO || ' ' || GSTRATE || ' ' || QSTRATE || ' ' || AGENCY_LINKNO from BRANCH",
    "select TRAVELTYPENO || ' ' || INSIDEAGENTRATE || ' ' || OUTSIDEAGENTRATE || ' ' || AGENCY_LINKNO from TRAVELTYPE",
    "select CCNO || ' ' || CARDLIMIT || ' ' || coalesce(SECURITYCODE, 'none') || ' ' || AGENCY_LINKNO from CC",
    "select PAYMENTNO || ' ' || AMOUNT || ' ' || CHECKNO || ' ' || AGENCY_LINKNO from PAYMENT",
    ("select AMOUNTNO || ' ' || RESERVATION_LINKNO || ' ' || BASE || ' ' || TAX || ' ' || COMMISSION || ' ' "
     "|| AGENCY_LINKNO from RESCARDAMOUNT"),
};

// The text each entry of RowQueries must give after the upgrade, at the same index. Rates come out
// with four decimals: 1.23456789 is read as 1.2346 and 5 as 5.0000. The large keys show narrowing
// at once: 4294967297 is 2^32 + 1, so cut to 32 bits it would become 1 and collide with the other
// agency, and 2147483653 is 2^31 + 5, which a signed 32-bit column cannot hold.
const char *const VersionTwoRows[] = {
    "1 4294967297",
    "2147483653 1.2346 4294967297",
    "2147483654 5.0000 9.9750 4294967297",
    "2147483655 12.5000 7.1250 1",
    // Security codes are never kept.
    "2147483656 92233720368.5400 none 4294967297",
    "2147483657 9223372036854 4294967301 4294967297",
    "2147483659 2147483658 92233720368.5477 -0.0001 12.3456 1",
};

// The check the first release ran on every database it opened (it knew no schema versions), as it ran it:
// "" when it opens the database, else its refusal.
QString firstReleaseCheck(const QString &file)
{
    // Fixed at the first release's own number, not taken from DatabaseCreator, so that raising the
    // program's table version does not change what this check accepts.
    const DatabaseTableVersion firstReleaseTableVersion{117, 3};
    FbAttachment attachment;
    attachment.attach(file, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment, {.readOnly = true});
    FbStatement query(attachment, transaction,
                      QStringLiteral("select TABLEVERSIONNO, VQZMINORVERSIONNO from TABLEVERSION "
                                     "where ACTIVEVERSION = 'Y'"));
    query.execute(transaction);
    if (!query.next())
        return QStringLiteral("no active table version");
    DatabaseTableVersion found;
    bool numeric = false;
    // The version number is read as text and trimmed before it is parsed. Text that is no number
    // counts as version 0 instead of ending the check here.
    found.version = query.value(0).toString().trimmed().toInt(&numeric);
    if (!numeric)
        found.version = 0;
    found.minorVersion = query.value(1).toInt();
    // Only a greater version is refused: 117.3 passes, while 117.4 has the same version but a
    // higher minor version and gets the message.
    if (found > firstReleaseTableVersion) {
        return QStringLiteral("The database has table version %1, newer than the version %2 this program knows. Use "
                              "a newer version of the program.")
            .arg(found.toString(), firstReleaseTableVersion.toString());
    }
    return {};
}

// The SHA-256 of the file's bytes, so it also covers the counters the engine keeps in the file. An
// empty result means the file could not be read; compare files that are known to exist, with no
// attachment open on them.
QByteArray checksum(const QString &file)
{
    QFile data(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!data.open(QIODevice::ReadOnly) || !hash.addData(&data))
        return {};
    return hash.result();
}

} // namespace

// Makes databases of older versions in the test's folder and reads back their version, rows and
// schema. Most helpers are static and take a file path, so they work equally on the database, on
// its kept copy and on a second database made for comparison.
class DatabaseUpgradeTest : public DatabaseCreatorTest
{
protected:
    // A database as the first released version made it, holding VersionOneRows.
    QString versionOneDatabase(const QString &name)
    {
        const QString file = path(name);
        FirebirdTestFixture::copyTemplate(DatabaseCreator::schemaScripts(QStringLiteral(KV_SCHEMA_V1_DIR)),
                                          FirebirdTestFixture::connectOptions(), file);
        // The rows go in as one transaction, in the order of the list: the agencies come before
        // the rows that carry their numbers, and the reservation before the amount that names it.
        changeDatabase(file, [](FbAttachment &database, FbTransaction &transaction) {
            for (const char *sql : VersionOneRows) {
                FbStatement insert(database, transaction, QString::fromLatin1(sql));
                insert.execute(transaction);
            }
        });
        return file;
    }

    // Runs the change in one transaction and commits it after the change returns. An exception
    // skips the commit and reaches the caller, which the tests for duplicate keys depend on. The
    // transaction is declared after the attachment, so it ends first, and both are gone on return;
    // an attachment left open here would make the next createOrCheck refuse the database.
    static void changeDatabase(const QString &file, const std::function<void(FbAttachment &, FbTransaction &)> &change)
    {
        FbAttachment database;
        database.attach(file, DatabaseCreator::defaultLogin());
        FbTransaction transaction(database);
        change(database, transaction);
        transaction.commit();
    }

    // Gives the statement a transaction of its own. Firebird makes a schema change usable once it
    // is committed, so a table created by one call can be indexed and granted by the next ones.
    static void runOn(const QString &file, const QString &sql)
    {
        changeDatabase(file, [&](FbAttachment &database, FbTransaction &transaction) {
            FbStatement statement(database, transaction, sql);
            statement.execute(transaction);
        });
    }

    /// A database before version 50 had no list of dashboard reports.
    static void dropDashReports(const QString &file)
    {
        runOn(file, QStringLiteral("drop table DASHREPORTS"));
        runOn(file, QStringLiteral("drop generator DASHREPORTS_GENERATOR"));
        // Goes on to the tables of the later versions, so that the database looks its age: one
        // stamped as version 49 must lack what versions 51, 52 and 53 brought, not just the
        // dashboard reports.
        dropClientSurveyMarketing(file);
    }

    /// A database before version 51 had no list of client survey categories.
    static void dropClientSurveyMarketing(const QString &file)
    {
        runOn(file, QStringLiteral("drop table CLIENTSURVEYMARKETING"));
        dropDocTemplates(file);
    }

    /// A database before version 52 had no document templates.
    static void dropDocTemplates(const QString &file)
    {
        runOn(file, QStringLiteral("drop table DOCTEMPLATES"));
        runOn(file, QStringLiteral("drop generator DOCTEMPLATENO_GEN"));
        narrowLumrPub(file);
    }

    /// A database before version 53 kept only the keys and the agent link of the partner publications.
    static void narrowLumrPub(const QString &file)
    {
        // The table is built anew because its key differs as well as its columns: here three
        // columns make the primary key, without the agency. Rows are lost with the old table, so a
        // test that needs some must insert them after this call.
        runOn(file, QStringLiteral("drop table LUMRPUB"));
        runOn(file, QStringLiteral("create table LUMRPUB (BRANCH_LINKNO BIGINT NOT NULL, PSEUDOAGENT_LINKNO BIGINT NOT "
                                   "NULL, LUMRPUBNAME_LINKNO BIGINT NOT NULL, AGENT_LINKNO BIGINT, AGENCY_LINKNO BIGINT "
                                   "NOT NULL, constraint PK_LUMRPUB primary key (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, "
                                   "LUMRPUBNAME_LINKNO))"));
        // Dropping the table also took its index and the role's rights, so both are made again.
        // Without them the upgraded schema could differ from a new one in ways an old database
        // would not cause.
        runOn(file, QStringLiteral("create index IX_LUMRPUB_AGENT on LUMRPUB (AGENT_LINKNO, AGENCY_LINKNO)"));
        runOn(file, QStringLiteral("grant all on LUMRPUB to role VELOR_USER"));
    }

    // The login matters for files reached through the server, which need the server's own
    // administrator; local files open with the default login.
    static int schemaVersionOf(const QString &file, const FbConnectOptions &login = DatabaseCreator::defaultLogin())
    {
        FbAttachment database;
        database.attach(file, login);
        return SchemaUpgrade::version(database);
    }

    // Gives one line for each entry of RowQueries, in that order, to be compared with
    // VersionTwoRows or with an earlier call. In SQL a NULL in a concatenation makes the whole
    // text NULL, so a lost value, or a lost row, shows as an empty line. SECURITYCODE is expected
    // to be lost, which is why its query puts 'none' in its place.
    static QStringList rowsOf(const QString &file)
    {
        FbAttachment database;
        database.attach(file, DatabaseCreator::defaultLogin());
        QStringList rows;
        for (const char *sql : RowQueries)
            rows << selectOne(database, QString::fromLatin1(sql)).toString();
        return rows;
    }

    /**
     * One line per column of every table and view of the database, in the
     * tables' column order, with its type, nullability and default as the
     * engine keeps them; then the procedures and functions with their
     * parameters and source, the indexes, the constraints, the triggers, the
     * generators, the views, the domains, the exceptions and what the
     * program's role may do. Names the engine makes up (INTEG_…, RDB$…) are
     * left out, as two databases made in different ways number them apart.
     */
    static QStringList schemaOf(const QString &file)
    {
        FbAttachment database;
        database.attach(file, DatabaseCreator::defaultLogin());
        FbTransaction transaction(database, {.readOnly = true});
        QStringList lines;
        // Rows of one owner (column 0) are numbered in the query's order.
        const auto read = [&](const char *sql, const QString &first) {
            FbStatement query(database, transaction, QString::fromLatin1(sql));
            query.execute(transaction);
            QString owner;
            int ordinal = 0;
            while (query.next()) {
                // Counting restarts when the owner changes, so a query must return the rows of one
                // owner together, hence the ordering by column 1. The thirteenth row of CC becomes
                // "column CC 13 ...". A column that is missing or out of place also changes the
                // numbers of those after it, so one change may give several differing lines.
                ordinal = query.value(0).toString() == owner ? ordinal + 1 : 1;
                owner = query.value(0).toString();
                QStringList line{first, owner, QString::number(ordinal)};
                // A NULL becomes empty text but keeps its place in the line. A column without a
                // default therefore ends in a space, which expected lines in the tests must
                // include.
                for (int i = 1; i < query.columnCount(); ++i)
                    line << query.value(i).toString();
                lines << line.join(u' ');
            }
        };
        // Rows of one object (column 0) joined into one line, for objects without a name of their own.
        const auto readJoined = [&](const char *sql, const QString &first) {
            FbStatement query(database, transaction, QString::fromLatin1(sql));
            query.execute(transaction);
            // Grouped by the object's name in column 0, which is left out of the text because the
            // engine may have made it up. Column 1 describes the object and is taken from its
            // first row; the columns from 2 on are added from each row. A key over two columns
            // thus gives one line that ends with both names in order.
            QMap<QString, QStringList> objects;
            QStringList heads;
            while (query.next()) {
                // Looking up a new name inserts an empty list, and that emptiness marks the
                // object's first row. The reference lets the parts be added in place.
                QStringList &parts = objects[query.value(0).toString()];
                if (parts.isEmpty())
                    parts << first << query.value(1).toString();
                for (int i = 2; i < query.columnCount(); ++i)
                    parts << query.value(i).toString();
            }
            QStringList joined;
            for (const QStringList &parts : std::as_const(objects))
                joined << parts.join(u' ');
            // The map runs in the order of the constraint names, and numbered names such as
            // INTEG_12 fall differently in two databases. Sorting by the text itself gives an
            // order that does not depend on them.
            joined.sort();
            lines += joined;
        };
        // A column's own nullability and default come before those of its domain, as they do in
        // the engine. System names are padded with blanks, hence the trims. The rows follow the
        // field position, so two tables with the same columns in another order do not compare as
        // equal. The default is cast to text of at most 200 characters; a longer one would make
        // the query fail.
        read("select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
             "coalesce(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$FIELD_LENGTH, coalesce(F.RDB$FIELD_PRECISION, 0), "
             "F.RDB$FIELD_SCALE, coalesce(F.RDB$CHARACTER_LENGTH, 0), coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
             "cast(coalesce(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) as varchar(200)) "
             "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
             "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 order by 1, RF.RDB$FIELD_POSITION",
             QStringLiteral("column"));
        // Sorted by parameter type first, so a procedure's inputs come before its outputs, each
        // group in declared order. The numbering runs on through both.
        read("select trim(P.RDB$PROCEDURE_NAME), P.RDB$PARAMETER_TYPE, trim(P.RDB$PARAMETER_NAME), F.RDB$FIELD_TYPE, "
             "coalesce(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$FIELD_LENGTH, coalesce(F.RDB$FIELD_PRECISION, 0), "
             "F.RDB$FIELD_SCALE from RDB$PROCEDURE_PARAMETERS P join RDB$FIELDS F "
             "on F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE where coalesce(P.RDB$SYSTEM_FLAG, 0) = 0 "
             "order by 1, 2, P.RDB$PARAMETER_NUMBER",
             QStringLiteral("parameter"));
        // The engine and entry point describe a routine that lives in an external library, and the
        // source describes one written in SQL. With all of them in the line, a routine that moved
        // from one kind to the other shows as different.
        read("select trim(RDB$PROCEDURE_NAME), coalesce(RDB$PROCEDURE_TYPE, 0), trim(coalesce(RDB$ENGINE_NAME, '')), "
             "trim(coalesce(RDB$ENTRYPOINT, '')), RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
             QStringLiteral("procedure"));
        // A function's result has a row here beside its arguments, without a name, so a change of
        // the returned type is seen as well.
        read("select trim(A.RDB$FUNCTION_NAME), A.RDB$ARGUMENT_POSITION, trim(coalesce(A.RDB$ARGUMENT_NAME, '')), "
             "F.RDB$FIELD_TYPE, coalesce(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$FIELD_LENGTH, "
             "coalesce(F.RDB$FIELD_PRECISION, 0), F.RDB$FIELD_SCALE from RDB$FUNCTION_ARGUMENTS A join RDB$FIELDS F "
             "on F.RDB$FIELD_NAME = A.RDB$FIELD_SOURCE where coalesce(A.RDB$SYSTEM_FLAG, 0) = 0 "
             "order by 1, 2",
             QStringLiteral("argument"));
        read("select trim(RDB$FUNCTION_NAME), trim(coalesce(RDB$ENGINE_NAME, '')), trim(coalesce(RDB$ENTRYPOINT, '')), "
             "coalesce(RDB$DETERMINISTIC_FLAG, 0), RDB$FUNCTION_SOURCE from RDB$FUNCTIONS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
             QStringLiteral("function"));
        // Indexes by name with their columns in order; those the engine names for a constraint are left out.
        read("select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), coalesce(I.RDB$UNIQUE_FLAG, 0), "
             "coalesce(I.RDB$INDEX_TYPE, 0), trim(S.RDB$FIELD_NAME) from RDB$INDICES I join RDB$INDEX_SEGMENTS S "
             "on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 "
             "and I.RDB$INDEX_NAME not starting with 'RDB$' order by 1, S.RDB$FIELD_POSITION",
             QStringLiteral("index"));
        // An index on an expression has no column segments, so the join above returns nothing for
        // it. This query reads the index table alone, which covers such indexes through their
        // expression and also shows whether an index is inactive.
        read("select trim(RDB$INDEX_NAME), trim(RDB$RELATION_NAME), coalesce(RDB$INDEX_INACTIVE, 0), "
             "coalesce(RDB$EXPRESSION_SOURCE, '') from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
             "and RDB$INDEX_NAME not starting with 'RDB$' order by 1",
             QStringLiteral("index-state"));
        // Primary, unique and foreign keys by table, kind and columns; a foreign key with the columns it names.
        readJoined("select RC.RDB$CONSTRAINT_NAME, trim(RC.RDB$RELATION_NAME) || ' ' || trim(RC.RDB$CONSTRAINT_TYPE) "
                   "|| ' ' || iif(RC.RDB$CONSTRAINT_NAME starting with 'INTEG_', '', trim(RC.RDB$CONSTRAINT_NAME)) "
                   "|| ' ' || iif(I.RDB$INDEX_NAME starting with 'RDB$', '', trim(I.RDB$INDEX_NAME)) "
                   "|| ' ' || coalesce(I.RDB$INDEX_TYPE, 0) || ' ' || trim(coalesce(U.RDB$RELATION_NAME, '')) || ' ' "
                   "|| trim(coalesce(R.RDB$UPDATE_RULE, '')) || ' ' || trim(coalesce(R.RDB$DELETE_RULE, '')), "
                   "trim(S.RDB$FIELD_NAME) || coalesce('>' || trim(US.RDB$FIELD_NAME), '') "
                   "from RDB$RELATION_CONSTRAINTS RC join RDB$INDICES I on I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                   "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                   "left join RDB$REF_CONSTRAINTS R on R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                   "left join RDB$RELATION_CONSTRAINTS U on U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                   "left join RDB$INDEX_SEGMENTS US on US.RDB$INDEX_NAME = U.RDB$INDEX_NAME "
                   "and US.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                   "order by RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION",
                   QStringLiteral("constraint"));
        // A check constraint is kept as a pair of triggers; the insert trigger carries its text.
        readJoined("select RC.RDB$CONSTRAINT_NAME, trim(RC.RDB$RELATION_NAME) || ' ' "
                   "|| iif(RC.RDB$CONSTRAINT_NAME starting with 'INTEG_', '', trim(RC.RDB$CONSTRAINT_NAME)), "
                   "T.RDB$TRIGGER_SOURCE from RDB$RELATION_CONSTRAINTS RC join RDB$CHECK_CONSTRAINTS CC "
                   "on CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME join RDB$TRIGGERS T "
                   "on T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
                   "where RC.RDB$CONSTRAINT_TYPE = 'CHECK' and T.RDB$TRIGGER_TYPE = 1",
                   QStringLiteral("check"));
        // Triggers by name with their table, kind, position and body.
        read("select trim(RDB$TRIGGER_NAME), trim(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
             "coalesce(RDB$TRIGGER_INACTIVE, 0), cast(RDB$TRIGGER_SOURCE as varchar(8000)) from RDB$TRIGGERS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
             QStringLiteral("trigger"));
        // Gives the start value and the increment as declared. The current value is not here,
        // since it moves with the rows written; metadataOf adds it.
        read("select trim(RDB$GENERATOR_NAME), coalesce(RDB$INITIAL_VALUE, 0), coalesce(RDB$GENERATOR_INCREMENT, 1) "
             "from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
             QStringLiteral("generator"));
        read("select trim(RDB$RELATION_NAME), RDB$VIEW_SOURCE from RDB$RELATIONS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is not null order by 1",
             QStringLiteral("view"));
        // The column lines look alike for an ordinary table and a global temporary one. The
        // relation type tells them apart.
        read("select trim(RDB$RELATION_NAME), coalesce(RDB$RELATION_TYPE, 0) from RDB$RELATIONS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
             QStringLiteral("relation"));
        // A column declared with a plain type gets a domain of the engine's making, named RDB$ and
        // a number. Those are left out here, and their types are already in the column lines.
        read("select trim(RDB$FIELD_NAME), RDB$FIELD_TYPE, coalesce(RDB$FIELD_SUB_TYPE, 0), RDB$FIELD_LENGTH, "
             "coalesce(RDB$FIELD_PRECISION, 0), RDB$FIELD_SCALE, coalesce(RDB$NULL_FLAG, 0), "
             "coalesce(RDB$DEFAULT_SOURCE, ''), coalesce(RDB$VALIDATION_SOURCE, '') from RDB$FIELDS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting with 'RDB$' order by 1",
             QStringLiteral("domain"));
        read("select trim(RDB$EXCEPTION_NAME), RDB$MESSAGE from RDB$EXCEPTIONS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
             QStringLiteral("exception"));
        // Covers the rights given to the program's role and those of no other user. A right on a
        // single column carries the column's name. The rights of a table are numbered in sorted
        // order, so revoking one also shifts the lines of those after it.
        read("select trim(RDB$RELATION_NAME), trim(RDB$PRIVILEGE), trim(coalesce(RDB$FIELD_NAME, '')) "
             "from RDB$USER_PRIVILEGES where RDB$USER = 'VELOR_USER' order by 1, 2, 3",
             QStringLiteral("grant"));
        return lines;
    }

    /**
     * The schema with each generator's current value: where a generator
     * starts is part of what the scripts make (profile numbers start above
     * 3), but rows written since move it, so only databases holding no
     * rows of their own compare with it. The schema generation counts the
     * DDL statements that ran, which an upgrade step may need more of than
     * the scripts for the same schema, so its value is left out.
     */
    static QStringList metadataOf(const QString &file)
    {
        // Starts from schemaOf, so a difference found there is found here too; the values come
        // last as lines of their own kind.
        QStringList lines = schemaOf(file);
        FbAttachment database;
        database.attach(file, DatabaseCreator::defaultLogin());
        FbTransaction transaction(database, {.readOnly = true});
        // A generator's name must stand in the SQL text and cannot be passed as a parameter, so a
        // block loops over the names and builds one query for each. Adding 0 reads the value
        // without moving it. The double quotes around the name keep it exactly as stored.
        FbStatement query(database, transaction,
                          QStringLiteral("execute block returns (NAME varchar(63), CURRENT_VALUE bigint) as "
                                         "begin for select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                         "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$GENERATOR_NAME <> 'SCHEMA_GENERATION' "
                                         "order by 1 into :NAME do begin "
                                         "execute statement 'select gen_id(\"' || NAME || '\", 0) from RDB$DATABASE' "
                                         "into :CURRENT_VALUE; suspend; end end"));
        query.execute(transaction);
        while (query.next())
            lines << QStringLiteral("generator-value %1 %2").arg(query.value(0).toString(), query.value(1).toString());
        return lines;
    }

    // The lines of one schema the other lacks, each marked with the side that has it.
    static QStringList schemaDifferences(const QStringList &upgraded, const QStringList &fresh)
    {
        // An empty result means that each line of one list occurs in the other. Order and
        // repetition do not count: a line that occurs twice on one side and once on the other is
        // not reported.
        QStringList result;
        for (const QString &line : upgraded) {
            if (!fresh.contains(line))
                result << QStringLiteral("only upgraded: ") + line;
        }
        for (const QString &line : fresh) {
            if (!upgraded.contains(line))
                result << QStringLiteral("only new: ") + line;
        }
        return result;
    }

    // Names the lines that differ, rather than printing two schemas whole.
    static void expectSameSchema(const QStringList &actual, const QStringList &expected)
    {
        EXPECT_EQ(schemaDifferences(actual, expected), QStringList());
        // Catches what the line search passes over: {a, a} and {a} differ in no line but have two
        // entries against one.
        EXPECT_EQ(actual.size(), expected.size());
    }

    // The schema folder of the checkout with `step` in place of its upgrade steps up to the step's number.
    QString schemaWithStep(const QString &name, const QString &fileName, const QString &step)
    {
        const QString folder = path(name);
        QDir().mkpath(folder + QStringLiteral("/upgrades"));
        const QDir source(schemaFolder());
        for (const QString &script : source.entryList({QStringLiteral("*.sql")}, QDir::Files))
            QFile::copy(source.filePath(script), folder + u'/' + script);
        const QDir steps(source.filePath(QStringLiteral("upgrades")));
        // The first three characters of a step's name are its number. For "002_broken.sql" that is
        // 2, so the checkout's steps from 003 on are copied and the given text stands as step 2.
        // For "003_later.sql" the copies begin at 004 and nothing provides step 2, which is how a
        // test makes a gap. A name without a leading number gives 0 and is not copied.
        const int number = fileName.left(3).toInt();
        for (const QString &later : steps.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
            if (later.left(3).toInt() > number)
                QFile::copy(steps.filePath(later), folder + QStringLiteral("/upgrades/") + later);
        }
        QFile file(folder + QStringLiteral("/upgrades/") + fileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(step.toUtf8());
        return folder;
    }
};

// Follows one old database through the whole upgrade: its version, the values of its rows, its
// schema against a new database, and the log entry. It also begins with a column left over from an
// interrupted run, which the upgrade must cope with and which must be gone afterwards.
TEST_F(DatabaseUpgradeTest, VersionOneDatabaseIsUpgradedWithEveryAmountExactAndMatchesANewDatabase)
{
    const QString old = versionOneDatabase(QStringLiteral("agency.fdb"));
    // A column as an upgrade that was cut short leaves it.
    runOn(old, QStringLiteral("alter table CC add CARDLIMIT_UPGRADING numeric(18,4)"));
    // Shows that there is something to upgrade. With a database that was already current, the
    // checks below would say nothing about the steps.
    ASSERT_EQ(schemaVersionOf(old), 1);

    EXPECT_EQ(creator().createOrCheck(old), DatabaseCreator::ProgramTableVersion);

    EXPECT_EQ(schemaVersionOf(old), DatabaseCreator::CurrentSchemaVersion);
    QStringList expectedRows;
    for (const char *row : VersionTwoRows)
        expectedRows << QString::fromLatin1(row);
    EXPECT_EQ(rowsOf(old), expectedRows);

    const QString fresh = path(QStringLiteral("fresh.fdb"));
    creator().create(fresh);
    EXPECT_EQ(schemaVersionOf(fresh), DatabaseCreator::CurrentSchemaVersion);
    // Compared without the generators' values: the old database had rows put in, and creating a
    // new one writes rows too, so their counters need not agree.
    const QStringList upgraded = schemaOf(old);
    expectSameSchema(upgraded, schemaOf(fresh));
    // Two schemas that are wrong in the same way would still match, so one column is also spelled
    // out. CARDLIMIT is the thirteenth column of CC: type 16 is a 64-bit integer, subtype 1 makes
    // it NUMERIC, 8 bytes long, with precision 18 and scale -4. It has no character length, allows
    // NULL and has no default, hence the final space.
    EXPECT_TRUE(upgraded.contains(QStringLiteral("column CC 13 CARDLIMIT 16 1 8 18 -4 0 0 ")));
    // The same for an index: PROFILENO is its fourth column, and the two zeros say that it is
    // neither unique nor descending.
    EXPECT_TRUE(upgraded.contains(QStringLiteral("index IX_PROFILE_AGENCY_NAMEORDER 4 PROFILE 0 0 PROFILENO")));

    // The copy kept beside the database is named in the log.
    const QString copy = path(QStringLiteral("agency.fdb.v1.bak"));
    EXPECT_TRUE(DebugLog().LogList().contains(copy)) << DebugLog().LogList().toStdString();
}

TEST_F(DatabaseUpgradeTest, TheBaseScriptsAndEveryUpgradeStepFromAnEarlierVersionMakeTheSameSchema)
{
    const QString scripted = path(QStringLiteral("scripted.fdb"));
    // Built from the scripts alone, without the creator, so it has just the rows the scripts put
    // in. The databases below are made the same way, and that is what lets the generators' values
    // be compared too.
    FirebirdTestFixture::copyTemplate(DatabaseCreator::schemaScripts(schemaFolder()),
                                      FirebirdTestFixture::connectOptions(), scripted);
    // The scripts of the first version, and of a later release a few steps back.
    const struct
    {
        const char *folder;
        int version;
    } releases[] = {{KV_SCHEMA_V1_DIR, 1}, {KV_SCHEMA_V40_DIR, 40}};
    // Both starting points matter: a database of version 1 passes through the whole chain of
    // steps, while one of version 40 begins in the middle, with tables as that release's scripts
    // made them and not as earlier steps left them.
    for (const auto &release : releases) {
        SCOPED_TRACE(release.folder);
        const QString upgraded = path(QStringLiteral("upgraded-v%1.fdb").arg(release.version));
        FirebirdTestFixture::copyTemplate(DatabaseCreator::schemaScripts(QString::fromUtf8(release.folder)),
                                          FirebirdTestFixture::connectOptions(), upgraded);
        // Checks that the folder really holds the scripts of the version it is listed with;
        // otherwise the upgrade would start from somewhere else than the trace says.
        ASSERT_EQ(schemaVersionOf(upgraded), release.version);
        creator().createOrCheck(upgraded);
        ASSERT_EQ(schemaVersionOf(upgraded), DatabaseCreator::CurrentSchemaVersion);

        EXPECT_EQ(schemaDifferences(metadataOf(upgraded), metadataOf(scripted)), QStringList());
    }
}

// Tests the comparison that the other tests lean on. If a kind of object were dropped from
// schemaOf or metadataOf, two different schemas would pass as equal, and the missing difference
// here would show it. A kind added to schemaOf deserves a case here.
TEST_F(DatabaseUpgradeTest, SchemaComparisonNamesEveryKindOfPlantedDifference)
{
    struct Case
    {
        const char *name;
        const char *change;
        const char *named;
    };
    // Each entry gives a title, the statement that plants the difference, and text that must occur
    // in a reported line. For the first one USERID, the ninth column of CHANGELOG, changes its
    // size, so its old and new lines are both reported and both contain "column CHANGELOG 9
    // USERID". Constraints are looked for by name alone, since their lines begin with the table.
    const Case cases[] = {
        {"a column's size", "alter table CHANGELOG alter column USERID type varchar(30)", "column CHANGELOG 9 USERID"},
        {"a column's default", "alter table TABLEVERSION alter column ACTIVEVERSION set default 'Y'",
         "column TABLEVERSION 7 ACTIVEVERSION"},
        {"a procedure's body", "create or alter procedure CLEARAGENCYCONNECTIONVALUES as begin end",
         "procedure CLEARAGENCYCONNECTIONVALUES"},
        {"a function's body", "create or alter function CONNECTIONAGENCYNO returns bigint as begin return 1; end",
         "function CONNECTIONAGENCYNO"},
        {"an index", "drop index IX_CHANGELOG_TABLE_RECNO", "index IX_CHANGELOG_TABLE_RECNO"},
        {"a foreign key", "alter table INVENTORYITIN drop constraint FK_INVENTORYITIN_INVENTORY",
         "FK_INVENTORYITIN_INVENTORY"},
        {"a check", "alter table TABLEVERSION drop constraint CK_TABLEVERSION_ACTIVE", "CK_TABLEVERSION_ACTIVE"},
        {"a trigger", "alter trigger CHANGELOG_BI inactive", "trigger CHANGELOG_BI"},
        {"a generator", "create sequence PLANTED_GENERATOR", "generator PLANTED_GENERATOR"},
        {"a generator's value", "set generator PROFILENO_GENERATOR to 2", "generator-value PROFILENO_GENERATOR"},
        {"a view", "create view PLANTED_VIEW as select AGENCYNO from AGENCY", "view PLANTED_VIEW"},
        {"a domain", "create domain PLANTED_DOMAIN as integer", "domain PLANTED_DOMAIN"},
        {"a grant", "revoke select on SCHEMAVERSION from role VELOR_USER", "grant SCHEMAVERSION"},
    };
    const QString fresh = path(QStringLiteral("fresh.fdb"));
    FirebirdTestFixture::copyTemplate(DatabaseCreator::schemaScripts(schemaFolder()),
                                      FirebirdTestFixture::connectOptions(), fresh);
    const QStringList expected = metadataOf(fresh);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a copy of its own, so differences do not add up from one case to the
        // next. The title makes the file name: "a view" becomes "a-view.fdb".
        const QString planted = path(QString::fromLatin1(c.name).replace(u' ', u'-') + QStringLiteral(".fdb"));
        ASSERT_TRUE(QFile::copy(fresh, planted));
        runOn(planted, QString::fromLatin1(c.change));
        const QStringList differences = schemaDifferences(metadataOf(planted), expected);
        // One matching line is enough, because a change can have side effects. Revoking a right,
        // for example, renumbers the rights that follow it on the same table.
        EXPECT_TRUE(std::ranges::any_of(differences,
                                        [&](const QString &line) { return line.contains(QLatin1String(c.named)); }))
            << differences.join(u'\n').toStdString();
    }
}

TEST_F(DatabaseUpgradeTest, TheFirstReleaseRefusesADatabaseUpgradedOrMadeByThisProgram)
{
    // The table version is the one number the first release looks at, so it has to be raised along
    // with the schema. At 117.4 the old program stops with this message instead of working on
    // tables it does not know.
    const QString refusal = QStringLiteral("The database has table version 117.4, newer than the version 117.3 this "
                                           "program knows. Use a newer version of the program.");
    const QString old = versionOneDatabase(QStringLiteral("first.fdb"));
    // Before the upgrade the same check accepts the database, which shows that the later refusal
    // comes from the upgrade and not from the check itself.
    EXPECT_EQ(firstReleaseCheck(old), QString());

    EXPECT_EQ(creator().createOrCheck(old), DatabaseCreator::ProgramTableVersion);
    EXPECT_EQ(firstReleaseCheck(old), refusal);
    // This program still opens it, upgrading nothing more.
    EXPECT_EQ(creator().createOrCheck(old), DatabaseCreator::ProgramTableVersion);
    EXPECT_EQ(schemaVersionOf(old), DatabaseCreator::CurrentSchemaVersion);

    const QString fresh = path(QStringLiteral("made.fdb"));
    creator().create(fresh);
    // A database made new has to carry the raised table version as well, not just an upgraded one.
    EXPECT_EQ(firstReleaseCheck(fresh), refusal);
}

TEST_F(DatabaseUpgradeTest, PreferredVendorsKeepTheirRowsAndOneVendorMayServeTwoCategoriesAfterwards)
{
    const QString old = versionOneDatabase(QStringLiteral("vendors.fdb"));
    runOn(old, QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (900, 'LEE/ANN', 1)"));
    // One vendor has a category and the other has none, so the upgrade must both keep a value and
    // fill in a missing one.
    runOn(old, QStringLiteral("insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                              "AGENCY_LINKNO) values (900, 901, 1, 1)"));
    runOn(old, QStringLiteral("insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, AGENCY_LINKNO) "
                              "values (900, 902, 1)"));

    creator().createOrCheck(old);

    ASSERT_EQ(schemaVersionOf(old), DatabaseCreator::CurrentSchemaVersion);
    // A row stored without a category keeps category 0, which no screen shows.
    runOn(old, QStringLiteral("insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                              "AGENCY_LINKNO) values (900, 901, 2, 1)"));
    FbAttachment database;
    database.attach(old, DatabaseCreator::defaultLogin());
    // LIST joins the rows in the order it receives them, so they are sorted in an inner query to
    // make the text predictable. Vendor 901 keeps category 1 and gains category 2 from the insert
    // made after the upgrade, and 902, stored without a category, is given 0: "901:1,901:2,902:0".
    EXPECT_EQ(selectOne(database, QStringLiteral("select list(VENDOR_LINKNO || ':' || TRAVELCATEGORY_LINKNO) from "
                                                 "(select * from PASPREFVENDOR order by VENDOR_LINKNO, "
                                                 "TRAVELCATEGORY_LINKNO)"))
                  .toString(),
              QStringLiteral("901:1,901:2,902:0"));
}

TEST_F(DatabaseUpgradeTest, NewProfilesAreNumberedAboveThreeInANewAndAnUpgradedDatabase)
{
    // Profile numbers 1 to 3 never appear in a list; a generator already past them keeps its place.
    struct Case
    {
        const char *name;
        bool upgraded;
        // The generator's value set before the upgrade; 0 leaves it as the old scripts made it.
        int generatorBefore;
        // The number the next profile gets. In a new database 4 is already taken, so it is 5. An
        // upgraded one without profiles starts at 4. Where the generator stood at 57 it must go on
        // with 58: lowering it to 3 would hand out numbers already in use.
        qint64 firstNumber;
    };
    // A new database numbered its first profile, the administrator's agent profile, 4.
    const Case cases[] = {
        {"new", false, 0, 5},
        {"upgraded", true, 0, 4},
        {"upgraded-with-profiles", true, 57, 58},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromLatin1(c.name) + QStringLiteral(".fdb");
        QString database;
        if (c.upgraded) {
            database = versionOneDatabase(file);
            if (c.generatorBefore > 0)
                runOn(database, QStringLiteral("set generator PROFILENO_GENERATOR to %1").arg(c.generatorBefore));
            creator().createOrCheck(database);
        } else {
            database = path(file);
            creator().create(database);
        }
        FbAttachment attachment;
        attachment.attach(database, DatabaseCreator::defaultLogin());
        // Checks the reason for the 5 expected in this case: the new database's own first profile
        // has number 4.
        if (!c.upgraded) {
            EXPECT_EQ(selectOne(attachment, QStringLiteral("select min(PROFILENO) from PROFILE")).toLongLong(), 4);
        }
        // Asks for a number as the program would and so moves the generator by one. Generators
        // work outside transactions, so this is possible although selectOne reads in a read-only
        // one.
        EXPECT_EQ(selectOne(attachment, QStringLiteral("select gen_id(PROFILENO_GENERATOR, 1) from RDB$DATABASE"))
                      .toLongLong(),
                  c.firstNumber);
    }
}

TEST_F(DatabaseUpgradeTest, KeptCopyIsTheOldDatabaseAndOpensAgainUnderTheDatabasesName)
{
    const QString database = versionOneDatabase(QStringLiteral("agency.fdb"));
    // Rows and schema are taken before the upgrade, as afterwards the copy is the last place where
    // the old state exists.
    const QStringList oldRows = rowsOf(database);
    const QStringList oldSchema = schemaOf(database);
    creator().createOrCheck(database);

    const QString copy = path(QStringLiteral("agency.fdb.v1.bak"));
    // The whole folder is compared, so a working file left behind by the upgrade would fail the
    // test as well as a missing copy.
    EXPECT_EQ(filesIn(folder()), QStringList({"agency.fdb", "agency.fdb.v1.bak"}));
    EXPECT_EQ(schemaVersionOf(copy), 1);
    EXPECT_EQ(rowsOf(copy), oldRows);
    expectSameSchema(schemaOf(copy), oldSchema);

    // Put back, it is upgraded again, and the first copy is not overwritten.
    ASSERT_TRUE(QFile::rename(database, path(QStringLiteral("agency.upgraded.fdb"))));
    ASSERT_TRUE(QFile::copy(copy, database));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
    // The second copy of version 1 gets a number in its name because the plain name is taken. The
    // list is sorted by name, which puts ".v1.2.bak" before ".v1.bak".
    EXPECT_EQ(filesIn(folder()),
              QStringList({"agency.fdb", "agency.fdb.v1.2.bak", "agency.fdb.v1.bak", "agency.upgraded.fdb"}));
    // Both copies must still be of version 1; had the second upgrade written over the first copy
    // or used it as its working file, the version would tell.
    EXPECT_EQ(schemaVersionOf(copy), 1);
    EXPECT_EQ(schemaVersionOf(path(QStringLiteral("agency.fdb.v1.2.bak"))), 1);
}

TEST_F(DatabaseUpgradeTest, FailedStepLeavesTheDatabaseAtItsVersionWithItsRowsAndNamesTheStep)
{
    struct Case
    {
        const char *name;
        const char *fileName;
        const char *step;
        // Texts that must all occur in the error's message, such as the step's file name and the
        // version the database keeps.
        std::initializer_list<const char *> says;
        // Whether a copy of the database is expected beside it after the failure.
        bool copied;
    };
    // The first two steps commit their preparation and then fail, so undoing the last transaction
    // is not enough: the added column or the new table is already permanent and has to be removed
    // as well. The first step also changes agency numbers before it fails, which the rows would
    // show. The third adds a lasting column before its COMMIT, under a name without _UPGRADING,
    // and is refused with a message that names that ending. The last leaves out step 2; this is
    // noticed before a copy is made.
    const Case cases[] = {
        {"a statement that fails", "002_broken.sql",
         "ALTER TABLE BANK ADD CONVRATE_UPGRADING NUMERIC(18,4);\n"
         "COMMIT;\n"
         "UPDATE BANK SET CONVRATE_UPGRADING = CONVRATE;\n"
         "ALTER TABLE BANK DROP CONVRATE;\n"
         "ALTER TABLE AGENCY ADD NOTE VARCHAR(10);\n"
         "UPDATE AGENCY SET AGENCYNO = AGENCYNO + 10;\n"
         "INSERT INTO NO_SUCH_TABLE VALUES (1);\n",
         {"002_broken.sql", "stays at schema version 1", "NO_SUCH_TABLE", "agency.fdb.v1.bak"}, true},
        {"a new table whose rows then fail", "002_broken.sql",
         "RECREATE TABLE NEWCODES (CODE CHAR(1) NOT NULL, NAME VARCHAR(10));\n"
         "COMMIT;\n"
         "INSERT INTO NEWCODES (CODE, NAME) VALUES ('A', 'First');\n"
         "INSERT INTO NO_SUCH_TABLE VALUES (1);\n",
         {"002_broken.sql", "stays at schema version 1", "NO_SUCH_TABLE"}, true},
        {"a preparation that adds a column to keep", "002_broken.sql",
         "ALTER TABLE BANK ADD EXTRARATE NUMERIC(18,4);\n"
         "COMMIT;\n"
         "ALTER TABLE AGENCY ADD NOTE VARCHAR(10);\n",
         {"002_broken.sql", "stays at schema version 1", "_UPGRADING"}, true},
        {"a missing step", "003_later.sql", "ALTER TABLE AGENCY ADD NOTE VARCHAR(10);\n",
         {"schema version 1", "step to schema version 2 is missing"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name).replace(u' ', u'-');
        const QString database = versionOneDatabase(name + QStringLiteral("-agency.fdb"));
        // The state to come back to, read before the failing step has touched anything.
        const QStringList rows = rowsOf(database);
        const QStringList schema = schemaOf(database);
        DatabaseCreator made;
        made.setSchemaFolder(schemaWithStep(name, QString::fromLatin1(c.fileName), QString::fromLatin1(c.step)));
        // Only the upgrade's own error is caught. Another exception leaves the test and fails it,
        // so the kind of error is checked along with its text.
        try {
            made.createOrCheck(database);
            ADD_FAILURE() << "The step did not fail.";
        } catch (const DatabaseUpgradeError &error) {
            for (const char *part : c.says)
                EXPECT_TRUE(error.message().contains(QString::fromLatin1(part))) << error.message().toStdString();
        }
        EXPECT_EQ(QFile::exists(database + QStringLiteral(".v1.bak")), c.copied);
        EXPECT_EQ(schemaVersionOf(database), 1);
        EXPECT_EQ(rowsOf(database), rows);
        // Finds columns and tables left over from a preparation that was already committed, which
        // neither the version nor the rows would reveal.
        expectSameSchema(schemaOf(database), schema);
    }
}

TEST_F(DatabaseUpgradeTest, NewerSchemaVersionIsRefusedUntouchedAndNotCopied)
{
    const QString database = path(QStringLiteral("newer.fdb"));
    creator().create(database);
    // A number far above the current one, so the database stays newer as more steps are added.
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 99"));
    // Opening a file moves the engine's attachment and transaction counters; a
    // copy opened once and read once shows what a mere look leaves.
    const QString lookedAt = path(QStringLiteral("looked-at.fdb"));
    // Copied before the refusal, so both files start out with the same bytes.
    ASSERT_TRUE(QFile::copy(database, lookedAt));

    try {
        creator().createOrCheck(database);
        ADD_FAILURE() << "The newer database was accepted.";
    } catch (const NewerDatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("schema version 99, newer than the version %1")
                                                 .arg(DatabaseCreator::CurrentSchemaVersion)))
            << error.message().toStdString();
    }
    {
        // Does to the copy what a refusal does to the database: one attachment, one read-only
        // transaction and one query. The engine's counters then move equally in both files. If the
        // check came to open the database more often, this block would have to follow. It ends
        // before the checksums are taken, so the file is closed by then.
        FbAttachment look;
        look.attach(lookedAt, DatabaseCreator::defaultLogin());
        FbTransaction transaction(look, {.readOnly = true});
        FbStatement read(look, transaction, QStringLiteral("select VERSIONNO from SCHEMAVERSION"));
        read.execute(transaction);
        read.next();
    }
    // Equal sums mean that refusing the database left nothing in it beyond what reading it leaves.
    EXPECT_EQ(checksum(database), checksum(lookedAt));
    EXPECT_EQ(filesIn(folder()), QStringList({"looked-at.fdb", "newer.fdb"}));
}

TEST_F(DatabaseUpgradeTest, DatabaseInUseIsNotUpgradedUntilTheOtherConnectionEnds)
{
    const QString database = versionOneDatabase(QStringLiteral("agency.fdb"));
    {
        // Stands for another user of the same file. It stays open to the end of this block,
        // through the refused attempt and the checks after it.
        FbAttachment other;
        other.attach(database, DatabaseCreator::defaultLogin());
        try {
            creator().createOrCheck(database);
            ADD_FAILURE() << "The database was upgraded while in use.";
        } catch (const EVelorDatabaseConnectException &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("while no one else uses it")))
                << error.message().toStdString();
        }
        // The refusal comes before a copy is made, so repeated attempts do not fill the folder.
        EXPECT_EQ(filesIn(folder()), QStringList{"agency.fdb"});
        // Read through the connection that was open all along, which shows that the attempt
        // neither ended it nor changed the version.
        EXPECT_EQ(SchemaUpgrade::version(other), 1);
    }
    // The other attachment is gone with its block, and the same call now succeeds.
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
}

// Has the upgrade helpers of its base, but opens the files through a running server, where the
// login decides what is allowed. Tests are skipped when no server is named.
class DatabaseUpgradeServerTest : public DatabaseUpgradeTest
{
protected:
    void SetUp() override
    {
        DatabaseUpgradeTest::SetUp();
        if (testServer().isEmpty())
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to test against (test.sh starts one).";
    }

    QString onServer(const QString &file) const { return testServer() + u':' + file; }
};

TEST_F(DatabaseUpgradeServerTest, ServerDatabaseIsUpgradedOnlyByAnAdministratorAndNotCopied)
{
    // The file is made locally and then opened through the server under the same path, so the
    // server must be able to reach the test's folder.
    const QString database = versionOneDatabase(QStringLiteral("shared.fdb"));
    FbConnectOptions clerk;
    // Users belong to the server and not to the test's file, so test runs that share a server
    // would meet each other's. The process number keeps their names apart.
    clerk.user = QStringLiteral("KV_UPGRADE_CLERK_%1").arg(QCoreApplication::applicationPid());
    clerk.password = QStringLiteral("Clerk#2468");
    // As the program's logins do, the clerk works through the program's role.
    clerk.role = QStringLiteral("VELOR_USER");
    // Runs one statement as the administrator and commits it. The attachment closes on return,
    // which the checks below need: an upgrade is refused while someone else is connected.
    const auto manageClerk = [&](const QString &sql) {
        FbAttachment administrator;
        administrator.attach(onServer(database), serverLogin());
        FbTransaction transaction(administrator);
        FbStatement statement(administrator, transaction, sql);
        statement.execute(transaction);
        transaction.commit();
    };
    manageClerk(QStringLiteral("create user %1 password '%2'").arg(clerk.user, clerk.password));
    // The user alone is not enough. The role has to be granted before the clerk can log in through
    // it with rights on the tables.
    manageClerk(QStringLiteral("grant VELOR_USER to %1").arg(clerk.user));

    try {
        creator(clerk).check(onServer(database));
        ADD_FAILURE() << "A login that is no administrator upgraded the database.";
    } catch (const UpgradeNeedsAdministratorError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The database must be upgraded by an administrator."));
    }
    // Read with the administrator's login: the refused attempt has left the database at its old
    // version.
    EXPECT_EQ(schemaVersionOf(onServer(database), serverLogin()), 1);

    EXPECT_EQ(creator(serverLogin()).check(onServer(database)), DatabaseCreator::ProgramTableVersion);
    EXPECT_EQ(schemaVersionOf(onServer(database), serverLogin()), DatabaseCreator::CurrentSchemaVersion);
    // Once upgraded, the database opens for every login again.
    EXPECT_EQ(creator(clerk).check(onServer(database)), DatabaseCreator::ProgramTableVersion);
    // Unlike an upgrade of a local file, one made through the server leaves no copy beside the
    // database.
    EXPECT_EQ(filesIn(folder()), QStringList{"shared.fdb"});

    // The user would outlive the test's folder, so it is removed here. The checks above use
    // EXPECT, which goes on after a failure, so a failed check does not keep this line from
    // running.
    manageClerk(QStringLiteral("drop user %1").arg(clerk.user));
}

TEST_F(DatabaseUpgradeTest, NewAndUpgradedDatabasesHoldTheFiveStockLabelLayoutsWithAvery5160TheDefault)
{
    // Stock, sheet and default/custom flags of every layout, by name.
    const QString layouts = QStringLiteral(
        "select list(LBLRPPNAME || ' ' || LBLACROSS || 'x' || LBLDOWN || ' ' || DEFAULTLBL || LBLCUSTOM, ',') from "
        "(select * from LABELS order by LBLNAME)");
    const struct
    {
        const char *name;
        // True starts from a version 1 database. The case with a chosen default has false here: it
        // starts from a new database, which is then set back to version 43 below.
        bool upgraded;
        const char *chosenDefault; // made the default in a database of the version before, or nullptr
        // One entry per layout, sorted by name. "lbAV5160 3x10 TF" is three labels across and ten
        // down, the default (T), and not a custom layout (F).
        const char *expected;
    } cases[] = {
        {"new", false, nullptr, "lbAV5160 3x10 TF,lbAV5161 2x10 FF,lbAV5162 2x7 FF,lbAV5163 2x5 FF,lbAV5164 2x3 FF"},
        {"upgraded from version 1", true, nullptr,
         "lbAV5160 3x10 TF,lbAV5161 2x10 FF,lbAV5162 2x7 FF,lbAV5163 2x5 FF,lbAV5164 2x3 FF"},
        {"upgraded with a default chosen before", false, "Avery 5163",
         "lbAV5160 3x10 FF,lbAV5161 2x10 FF,lbAV5162 2x7 FF,lbAV5163 2x5 TF,lbAV5164 2x3 FF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromLatin1(c.name).replace(u' ', u'-') + QStringLiteral(".fdb");
        QString database;
        if (c.upgraded) {
            database = versionOneDatabase(file);
            creator().createOrCheck(database);
        } else {
            database = path(file);
            creator().create(database);
        }
        if (c.chosenDefault) {
            // The version before had no default of its own; this administrator had chosen one.
            runOn(database, QStringLiteral("update LABELS set DEFAULTLBL = iif(LBLNAME = '%1', 'T', 'F')")
                                .arg(QLatin1String(c.chosenDefault)));
            // Schema version 43 came before the default; it had no agency's own default either, nor the
            // imported check numbers of payments, the ARC numbers and the agency's own e-mail signatures.
            runOn(database, QStringLiteral("drop table AGENCYDEFAULTLABEL"));
            // These objects came after version 43 and are removed so that the steps which bring
            // them find the database as they would have then. A new step that adds something may
            // need its own line here or in the drop helpers.
            runOn(database, QStringLiteral("alter table PAYMENT drop ALTCHECKNO"));
            runOn(database, QStringLiteral("drop table ARCBRANCH"));
            runOn(database, QStringLiteral("alter table EMAILSIGNATURES drop AGENCY_LINKNO"));
            // Nor the report cross references, invoice types and report functions of version 46.
            for (const char *drop : {"drop table PROFILECROSSREF", "drop table INVOICETYPE", "drop generator REPORTID_GENERATOR",
                                     "drop function STRLEN", "drop function F_STRIPTIME", "drop function F_STRIPDATE",
                                     "drop function F_YEAR", "drop function F_MONTH", "drop function F_LTRIM"})
                runOn(database, QLatin1String(drop));
            dropDashReports(database);
            // Set last, once the schema matches it. The version number tells the upgrade which
            // step comes first, so the steps from 44 on run again.
            runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 43"));
            creator().createOrCheck(database);
            EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
        }
        FbAttachment attachment;
        attachment.attach(database, DatabaseCreator::defaultLogin());
        // For the third case this shows that the upgrade respects a choice: Avery 5163 keeps its T
        // and 5160 stays at F, although 5160 is the default elsewhere.
        EXPECT_EQ(selectOne(attachment, layouts).toString(), QLatin1String(c.expected));
        EXPECT_DOUBLE_EQ(selectOne(attachment, QStringLiteral("select SPACINGTOP from LABELS where LBLRPPNAME='lbAV5162'"))
                             .toDouble(), 0.833);
        // The stock rows took their keys from the generator, so new layouts follow them.
        EXPECT_EQ(selectOne(attachment, QStringLiteral("select gen_id(LABELNO_GEN, 0) - max(LABELNO) from LABELS"))
                      .toLongLong(), 0);
    }
}

TEST_F(DatabaseUpgradeTest, EveryAgencyOfANewOrUpgradedDatabaseAndEveryLaterOneHasItsActivityLookupCategories)
{
    // Category, maximum length and free-text flag, as an agency's activity windows read them.
    const QString activityCategories = QStringLiteral(
        "select list(KSPLOOKUPCATNO || ' ' || MAXLEN || ' ' || ISFREEFLOW || ' ' || DESCRIPTION, ', ') from "
        "(select * from KSPLOOKUPCAT where AGENCY_LINKNO = %1 order by KSPLOOKUPCATNO)");
    // Each entry is a category number, its maximum length, the free-text flag and the description,
    // so "20 20 Y Reminder Type" is category 20 with up to 20 characters.
    const QString asMade = QStringLiteral("20 20 Y Reminder Type, 28 50 Y Subject for Mailer, 29 50 Y Subject for "
                                          "Note, 30 50 Y Subject for Reminder, 47 20 Y Mailer Type");
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded ? "upgraded" : "new");
        QString database;
        if (upgraded) {
            database = versionOneDatabase(QStringLiteral("categories-old.fdb"));
            // A category the agency already set up keeps its settings.
            runOn(database, QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, "
                                           "AGENCY_LINKNO) values (20, 'Call Kinds', 15, 'N', 4294967297)"));
            creator().createOrCheck(database);
        } else {
            database = path(QStringLiteral("categories-new.fdb"));
            creator().create(database);
        }
        // Adds nothing but the agency itself, and after the creator is done. Its categories must
        // therefore come from the database, so an agency added by plain SQL has them too.
        runOn(database, QStringLiteral("insert into AGENCY (AGENCYNO) values (77)"));
        FbAttachment attachment;
        attachment.attach(database, DatabaseCreator::defaultLogin());
        EXPECT_EQ(selectOne(attachment, activityCategories.arg(DatabaseCreator::DemoAgencyNo)).toString(), asMade);
        EXPECT_EQ(selectOne(attachment, activityCategories.arg(77)).toString(), asMade) << "an agency added later";
        if (upgraded) {
            // This agency had category 20 before the upgrade and keeps its name, its length of 15
            // and its N. Just the four categories it lacked are added, with the usual settings.
            EXPECT_EQ(selectOne(attachment, activityCategories.arg(4294967297LL)).toString(),
                      QStringLiteral("20 15 N Call Kinds, 28 50 Y Subject for Mailer, 29 50 Y Subject for Note, "
                                     "30 50 Y Subject for Reminder, 47 20 Y Mailer Type"));
        }
    }
}

TEST_F(DatabaseUpgradeTest, StoredSignaturesGoToTheAgencyOfALoginUsingThemElseToTheFirstAgency)
{
    const QString database = path(QStringLiteral("signatures.fdb"));
    creator().create(database);
    runOn(database, QStringLiteral("insert into AGENCY (AGENCYNO) values (90)"));
    // Schema version 46 kept one list of signatures for every agency, and had neither the imported check
    // numbers of payments nor the ARC numbers of version 48.
    runOn(database, QStringLiteral("alter table EMAILSIGNATURES drop AGENCY_LINKNO"));
    // Removed for the same reason as the column above: a database stamped as version 46 must not
    // already have what the following steps bring.
    runOn(database, QStringLiteral("alter table PAYMENT drop ALTCHECKNO"));
    runOn(database, QStringLiteral("drop table ARCBRANCH"));
    dropDashReports(database);
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 46"));
    runOn(database, QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME) values (1, 'Used in agency 90')"));
    runOn(database, QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME) values (2, 'Nobody''s default')"));
    // A login of agency 90 uses signature 1 as its default, which is the one link from that
    // signature to an agency. Signature 2 has no such login and has to fall back to the first
    // agency.
    runOn(database, QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AGENCY_LINKNO, "
                                   "DEFAULTEMAILSIGNATURE) values (9001, 'SIGNER', 90, 1)"));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);

    FbAttachment attachment;
    attachment.attach(database, DatabaseCreator::defaultLogin());
    const qint64 firstAgency = selectOne(attachment, QStringLiteral("select min(AGENCYNO) from AGENCY")).toLongLong();
    // If agency 90 were also the first one, both signatures would end up there and the two rules
    // could not be told apart.
    ASSERT_LT(firstAgency, 90);
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select AGENCY_LINKNO from EMAILSIGNATURES where SIGNATURENO = 1"))
                  .toLongLong(), 90);
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select AGENCY_LINKNO from EMAILSIGNATURES where SIGNATURENO = 2"))
                  .toLongLong(), firstAgency);
    // As a new database makes it: required, without a default.
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) || ':' || "
                                                   "iif(RDB$DEFAULT_SOURCE is null, 'no default', 'default') "
                                                   "from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'EMAILSIGNATURES' "
                                                   "and RDB$FIELD_NAME = 'AGENCY_LINKNO'"))
                  .toString(),
              "1:no default");
}

TEST_F(DatabaseUpgradeTest, AnUpgradedDatabaseHasTheMergesNonBlankFunction)
{
    const QString database = path(QStringLiteral("merge-functions.fdb"));
    creator().create(database);
    // Schema version 48 had no F_GETNONBLANK.
    runOn(database, QStringLiteral("drop function F_GETNONBLANK"));
    // Version 48 is also older than the dashboard reports and the tables after them, so those go
    // too before the version is set back.
    dropDashReports(database);
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 48"));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
    FbAttachment attachment;
    attachment.attach(database, DatabaseCreator::defaultLogin());
    // One query covers both outcomes: the blank first argument gives way to 'b', and 'a' is taken
    // although a second value is present, so the joined text is "ba".
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select F_GETNONBLANK(' ', 'b') || F_GETNONBLANK('a', 'b') from RDB$DATABASE"))
                  .toString(),
              "ba");
}

TEST_F(DatabaseUpgradeTest, AnUpgradedDatabaseKeepsEachAgencysDashboardReports)
{
    const QString database = path(QStringLiteral("dash-reports.fdb"));
    creator().create(database);
    dropDashReports(database);
    // With the table and its generator gone, version 49 is the last one this database matches, and
    // the upgrade begins with step 50.
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 49"));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
    runOn(database, QStringLiteral("insert into DASHREPORTS (DASHREPNO, DESCRIPTION, REPORTPATH, ISDEFAULT, "
                                   "AGENCY_LINKNO) values (gen_id(DASHREPORTS_GENERATOR, 1), 'Sales', '/r/sales', "
                                   "'Y', 1)"));
    FbAttachment attachment;
    attachment.attach(database, DatabaseCreator::defaultLogin());
    // The key was taken from the generator that the upgrade made. The first number it gives is 1,
    // which the text begins with.
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select DASHREPNO || ':' || DESCRIPTION || ':' || AGENCY_LINKNO "
                                                   "from DASHREPORTS"))
                  .toString(),
              "1:Sales:1");
}

TEST_F(DatabaseUpgradeTest, AnUpgradedDatabaseKeepsEachAgencysClientSurveyCategoriesApart)
{
    const QString database = path(QStringLiteral("client-survey.fdb"));
    creator().create(database);
    // Leaves the dashboard reports in place, as they belong to version 50, to which the database
    // is set back.
    dropClientSurveyMarketing(database);
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 50"));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
    // The same category may be chosen by two agencies, but only once by each.
    runOn(database, QStringLiteral("insert into CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) values (7, 1)"));
    // Category 7 again, for another agency. This must pass, so the category alone cannot be the
    // key.
    runOn(database, QStringLiteral("insert into CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) values (7, 2)"));
    EXPECT_ANY_THROW(
        runOn(database, QStringLiteral("insert into CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) values (7, 1)")));
    FbAttachment attachment;
    attachment.attach(database, DatabaseCreator::defaultLogin());
    // The two accepted rows are there, and the refused third left nothing behind, since its
    // transaction was not committed.
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select count(*) from CLIENTSURVEYMARKETING")).toInt(), 2);
}

TEST_F(DatabaseUpgradeTest, AnUpgradedDatabaseKeepsDocumentTemplatesPerAgencyWithTheirOwnKeys)
{
    const QString database = path(QStringLiteral("doc-templates.fdb"));
    creator().create(database);
    // Takes away the table together with its generator, so the upgrade must bring both back; the
    // insert below draws its key from that generator and gets 1.
    dropDocTemplates(database);
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 51"));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
    runOn(database, QStringLiteral("insert into DOCTEMPLATES (DOCTEMPLATENO, TITLE, BODYBLOBTYPE_LINKNO, AGENCY_LINKNO) "
                                   "values (gen_id(DOCTEMPLATENO_GEN, 1), 'Welcome', 2, 1)"));
    // A template's key is its own: the agency does not make two rows of one number.
    EXPECT_ANY_THROW(runOn(database, QStringLiteral("insert into DOCTEMPLATES (DOCTEMPLATENO, TITLE, AGENCY_LINKNO) "
                                                    "values (1, 'Other', 2)")));
    FbAttachment attachment;
    attachment.attach(database, DatabaseCreator::defaultLogin());
    // The refused insert used the same number with another title and agency. Reading the first
    // row's values back shows that it was not replaced.
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select TITLE || ':' || BODYBLOBTYPE_LINKNO || ':' || AGENCY_LINKNO "
                                                   "from DOCTEMPLATES where DOCTEMPLATENO = 1"))
                  .toString(),
              "Welcome:2:1");
}

TEST_F(DatabaseUpgradeTest, AnUpgradedDatabaseKeepsThePartnerPublicationsAndGivesEachAgencyItsOwnImprints)
{
    const QString database = path(QStringLiteral("lumrpub.fdb"));
    creator().create(database);
    narrowLumrPub(database);
    runOn(database, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 52"));
    // Inserted after the table was narrowed, which drops the old one, and with the five columns it
    // then has. This is the row the upgrade has to carry over.
    runOn(database, QStringLiteral("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, "
                                   "AGENT_LINKNO, AGENCY_LINKNO) values (3, 0, 1, null, 1)"));
    creator().createOrCheck(database);
    EXPECT_EQ(schemaVersionOf(database), DatabaseCreator::CurrentSchemaVersion);
    // The row kept takes its imprint now; another agency may imprint the same branch, agent and publication.
    runOn(database, QStringLiteral("update LUMRPUB set AGENCYNAME = 'North Office', CHANGESERVREQ = 'Y' "
                                   "where BRANCH_LINKNO = 3 and AGENCY_LINKNO = 1"));
    // The same branch, agent and publication as the kept row, 3, 0 and 1, but for agency 2. The
    // old three-column key would refuse this, so it passes only if the upgrade added the agency to
    // the key.
    runOn(database, QStringLiteral("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, "
                                   "AGENCYNAME, AGENCY_LINKNO) values (3, 0, 1, 'South Office', 2)"));
    // A second row for agency 2 with the same three numbers is still refused, so the key was
    // widened and not removed.
    EXPECT_ANY_THROW(runOn(database, QStringLiteral("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, "
                                                    "LUMRPUBNAME_LINKNO, AGENCY_LINKNO) values (3, 0, 1, 2)")));
    FbAttachment attachment;
    attachment.attach(database, DatabaseCreator::defaultLogin());
    // Agency 2 has no CHANGESERVREQ. Without the coalesce its whole entry would be NULL, and LIST
    // leaves NULLs out, so the row would seem to be missing instead of ending in '-'.
    EXPECT_EQ(selectOne(attachment, QStringLiteral("select list(AGENCY_LINKNO || ':' || AGENCYNAME || ':' || "
                                                   "coalesce(CHANGESERVREQ, '-'), '|') from (select * from LUMRPUB "
                                                   "order by AGENCY_LINKNO)"))
                  .toString(),
              "1:North Office:Y|2:South Office:-");
}
