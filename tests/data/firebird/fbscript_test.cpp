/*
 * Checks the splitting of scripts as plain text work, then the running of scripts against a real
 * database. The splitting test compares the list from statements() with the expected one for each
 * script. The database tests call run() and look at the outcome through count(), which reads in a
 * transaction of its own.
 */
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

TEST(FbScript, SplitsStatementsAtTerminatorsOutsideLiteralsAndComments)
{
    struct Case
    {
        const char *name;
        QString script;
        QStringList statements;
    };
    // Terminators are left out of the results, and so are the "set term" lines that change them. A
    // comment stays with the statement it stands next to, but a piece holding nothing except
    // comments is dropped.
    const Case cases[] = {
        {"plain statements", "create table A (X int);\ninsert into A values (1);",
         {"create table A (X int)", "insert into A values (1)"}},
        {"last statement without terminator", "select 1 from A; select 2 from A",
         {"select 1 from A", "select 2 from A"}},
        {"terminator in a literal", "insert into A values (';');", {"insert into A values (';')"}},
        {"terminator in comments", "-- one; two\nselect 1 /* ; */ from A;",
         {"-- one; two\nselect 1 /* ; */ from A"}},
        {"empty statements and lone comments are dropped", ";;\n/* nothing */;\n", {}},
        {"set term around a procedure",
         "set term ^ ;\ncreate procedure P as begin exit; end^\nset term ; ^\nselect 1 from A;",
         {"create procedure P as begin exit; end", "select 1 from A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FbScript::statements(c.script), c.statements);
    }
}

class FbScriptTest : public FirebirdTestFixture
{
protected:
    // A fresh transaction sees only committed rows, so this shows what run() made permanent. The
    // table name is put into the text because SQL takes no parameter in that place.
    static qint64 count(const QString &table)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, QStringLiteral("select count(*) from %1").arg(table));
        statement.execute(transaction);
        statement.next();
        return statement.value(0).toLongLong();
    }
};

TEST_F(FbScriptTest, LaterStatementsUseWhatEarlierDdlMade)
{
    // Firebird lets a table be used only after the transaction that created it has committed, so
    // run() must commit the DDL before it prepares the inserts.
    FbScript::run(database(), QStringLiteral("create table FIRST_TABLE (ID bigint);\n"
                                             "insert into FIRST_TABLE values (1);\n"
                                             "insert into FIRST_TABLE values (2);"));
    EXPECT_EQ(count("FIRST_TABLE"), 2);
}

TEST_F(FbScriptTest, FailureNamesTheStatementAndRollsBackUncommittedRows)
{
    // Created by a run of its own, so the table still exists for counting after the next script
    // fails.
    FbScript::run(database(), QStringLiteral("create table SECOND_TABLE (ID bigint not null primary key);"));
    try {
        FbScript::run(database(), QStringLiteral("insert into SECOND_TABLE values (1);\n"
                                                 "insert into SECOND_TABLE values (1);"));
        FAIL() << "the script ran";
    } catch (const EVelorDatabaseException &error) {
        // Statements are counted from one: the second insert repeats key 1 and is the one named.
        EXPECT_TRUE(error.message().contains("statement 2")) << error.message().toStdString();
    }
    // The first insert succeeded by itself, so a count of zero shows that it was rolled back with
    // the failing one.
    EXPECT_EQ(count("SECOND_TABLE"), 0);
}
