/*
 * Runs statements that the database refuses and compares the exception's message with the words a
 * user should read, then looks for the engine's own text in DebugLog. The schema built by the
 * fixture provides the refusals: a trigger, a CHECK constraint, one-character columns and a
 * primary key. A second test covers texts that must be accepted and a duplicate key, whose message
 * keeps the engine's wording. The tests roll back their transactions, so the shared rows stay as
 * they were inserted.
 */
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <QVariant>

/// What a user reads when the database refuses a statement: plain words, the engine's own in the log.
class FbErrorTextTest : public FirebirdTestFixture
{
protected:
    // GoogleTest calls this once for the whole suite, so the tests share one database and must not
    // leave changes in it.
    static void SetUpTestSuite()
    {
        // The trigger body contains semicolons of its own, so the terminator is switched to ^
        // around it and back again afterwards. The inserted QUANTITY of 3 is above zero, which
        // makes the trigger refuse the delete.
        createDatabase({QStringLiteral(
            "create exception E_INVENTORY_BLOCKED 'CANNOT DELETE/DECREASE BLOCKED INVENTORY: units are allocated "
            "to another database.';"
            "create table BANK (BANKNO bigint not null primary key, ISACTIVE char(1) default 'Y' not null, NOTE char(1),"
            " constraint CK_BANK_ISACTIVE check (ISACTIVE in ('Y', 'N')));"
            "create table INVENTORYDETAIL (INVENTORYDETAILNO bigint not null primary key, QUANTITY integer);"
            "set term ^ ;"
            "create trigger INVENTORYDETAIL_BD for INVENTORYDETAIL before delete as\n"
            "begin\n"
            "  if (old.QUANTITY > 0) then\n"
            "    exception E_INVENTORY_BLOCKED;\n"
            "end^"
            "set term ; ^"
            "insert into BANK (BANKNO, ISACTIVE) values (1, 'Y');"
            "insert into INVENTORYDETAIL values (1, 3);")});
    }
};

TEST_F(FbErrorTextTest, RefusalsReachTheUserInPlainWordsAndTheEngineTextGoesToTheLog)
{
    // The three text cases fail at different points. "YY" is too long for its parameter and is
    // stopped before the engine sees it. "X" has the right length, so it gets as far as the CHECK
    // constraint. The last one binds nothing: the engine joins the stored Y with another Y and
    // finds 2 characters for a field of 1.
    const struct
    {
        const char *name;
        const char *sql;
        QVariant isActive; // bound to :IsActive when the statement has it
        QString says;
        QString logged; // part of the engine's text the log keeps; empty when the engine never saw the value
    } cases[] = {
        {"a trigger raising the inventory exception", "delete from INVENTORYDETAIL where INVENTORYDETAILNO = 1", {},
         QStringLiteral("CANNOT DELETE/DECREASE BLOCKED INVENTORY: units are allocated to another database."),
         QStringLiteral("At trigger 'INVENTORYDETAIL_BD'")},
        {"a two-character value in a one-character criterion", "select count(*) from BANK where ISACTIVE = :IsActive",
         QStringLiteral("YY"), QStringLiteral("The text given for parameter IsActive is too long: 2 characters, at most 1."),
         {}},
        {"a value the CHECK constraint refuses", "update BANK set ISACTIVE = :IsActive where BANKNO = 1",
         QStringLiteral("X"), QStringLiteral("The value given for ISACTIVE (BANK) is not one the database allows."),
         QStringLiteral("CK_BANK_ISACTIVE")},
        {"a text the statement itself makes too long", "update BANK set ISACTIVE = ISACTIVE || 'Y' where BANKNO = 1",
         {}, QStringLiteral("A text given is longer than its field allows: 2 characters, at most 1."),
         QStringLiteral("string right truncation")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FbTransaction transaction(database());
        FbStatement statement(database(), transaction, QString::fromUtf8(c.sql));
        if (c.isActive.isValid())
            statement.bindValue(QStringLiteral("IsActive"), c.isActive);
        // Binding stands outside the try, so a value that is too long must be reported on
        // executing, not on binding. A refusal while fetching counts as well, because next() is
        // inside.
        try {
            statement.execute(transaction);
            statement.next();
            ADD_FAILURE() << "the database took the statement";
        } catch (const EVelorDatabaseException &error) {
            EXPECT_EQ(error.message(), c.says);
            // The exact comparison above already excludes these fragments; checking them one by
            // one names the engine wording that slipped into the message.
            for (const char *engineWords : {"exception 3", "At trigger", "E_INVENTORY_BLOCKED", "Operation violates",
                                            "string right truncation", "arithmetic exception"}) {
                EXPECT_FALSE(error.message().contains(QLatin1String(engineWords))) << engineWords;
            }
            if (!c.logged.isEmpty()) {
                EXPECT_TRUE(DebugLog().LogList().contains(c.logged)) << DebugLog().LogList().toStdString();
            }
        }
        transaction.rollback();
    }
}

TEST_F(FbErrorTextTest, TextsThatFitInCharactersAreStoredAndOtherRefusalsKeepTheEngineText)
{
    FbTransaction transaction(database());
    // Two bytes of UTF-8 are one character of a CHAR(1) field; blanks after it the engine drops.
    for (const QString &note : {QStringLiteral("\u00e9"), QStringLiteral("N  ")}) {
        // Both values exceed one byte yet must be stored: the first is a single character, and the
        // second has only blanks after its N. "YY" in the other test differs in that its second
        // character is not blank.
        FbStatement fits(database(), transaction, "update BANK set NOTE = :Note where BANKNO = 1");
        fits.bindValue(QStringLiteral("Note"), note);
        EXPECT_NO_THROW(fits.execute(transaction)) << note.toStdString();
    }
    // BANKNO 1 was inserted with the schema, and ISACTIVE falls back to its default, so the
    // primary key is the one rule this insert breaks.
    FbStatement duplicate(database(), transaction, "insert into BANK (BANKNO) values (1)");
    try {
        duplicate.execute(transaction);
        ADD_FAILURE() << "a duplicate key was stored";
    } catch (const DatabaseUniqueKeyError &error) {
        // Unlike the refusals in the first test, this one is expected to carry the engine's text
        // to the user, under an exception type of its own.
        EXPECT_TRUE(error.message().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))) << error.message().toStdString();
    }
    // Undoes the NOTE updates that succeeded above.
    transaction.rollback();
}
