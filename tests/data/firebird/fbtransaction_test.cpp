/*
 * Checks how transactions end, and what happens when two of them want the same row. The helpers
 * insert() and setBalance() work inside the caller's transaction and leave its ending to the
 * caller, while committedRowExists() opens its own and so sees what an outsider would. Committed
 * rows stay for the whole suite, so each inserting test uses ids of its own. Row 1, made with the
 * database, serves the lock tests.
 */
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <ibase.h>

class FbTransactionTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        createDatabase({QStringLiteral("create table ACCOUNT (ID bigint not null primary key, BALANCE integer);"
                                       "insert into ACCOUNT values (1, 100);")});
    }

    static void insert(FbTransaction &transaction, qint64 id)
    {
        FbStatement statement(database(), transaction, "insert into ACCOUNT (ID, BALANCE) values (:Id, 0)");
        statement.bindValue("Id", id);
        statement.execute(transaction);
    }

    // Whether a fresh transaction sees the row: what others see after we end.
    static bool committedRowExists(qint64 id)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, "select count(*) from ACCOUNT where ID = :Id");
        statement.bindValue("Id", id);
        statement.execute(transaction);
        statement.next();
        return statement.value(0).toLongLong() == 1;
    }

    static void setBalance(FbTransaction &transaction, int balance)
    {
        FbStatement statement(database(), transaction, "update ACCOUNT set BALANCE = :Balance where ID = 1");
        statement.bindValue("Balance", balance);
        statement.execute(transaction);
    }
};

TEST_F(FbTransactionTest, CommitKeepsAndRollbackDiscardsChanges)
{
    FbTransaction kept(database());
    insert(kept, 10);
    // The inserting transaction is still open, so its row must not be visible to another one yet.
    EXPECT_FALSE(committedRowExists(10));
    kept.commit();
    EXPECT_FALSE(kept.isActive());
    EXPECT_TRUE(committedRowExists(10));

    FbTransaction discarded(database());
    insert(discarded, 11);
    discarded.rollback();
    EXPECT_FALSE(discarded.isActive());
    EXPECT_FALSE(committedRowExists(11));
}

TEST_F(FbTransactionTest, DestructorRollsBackUnlessCommitted)
{
    {
        FbTransaction transaction(database());
        insert(transaction, 20);
    }
    // Leaving the block ended the transaction without a commit, so the row must be gone.
    EXPECT_FALSE(committedRowExists(20));
}

TEST_F(FbTransactionTest, EndingAnEndedTransactionIsRefused)
{
    FbTransaction transaction(database());
    transaction.commit();
    EXPECT_THROW(transaction.commit(), EVelorDatabaseException);
    EXPECT_THROW(transaction.rollback(), EVelorDatabaseException);
}

TEST_F(FbTransactionTest, StatementPreparedOnceRunsInLaterTransactions)
{
    FbTransaction preparing(database());
    FbStatement statement(database(), preparing, "insert into ACCOUNT (ID, BALANCE) values (:Id, 0)");
    // Ends the transaction in which the statement was prepared before its first run. The
    // preparation has to survive this, since execute() is given a new transaction each time.
    preparing.commit();
    for (qint64 id : {30, 31}) {
        FbTransaction transaction(database());
        statement.bindValue("Id", id);
        statement.execute(transaction);
        transaction.commit();
    }
    EXPECT_TRUE(committedRowExists(30));
    EXPECT_TRUE(committedRowExists(31));
}

TEST_F(FbTransactionTest, ReadOnlyTransactionRefusesWrites)
{
    FbTransaction transaction(database(), {.readOnly = true});
    // The helper both prepares and executes, so the refusal may come from either step.
    EXPECT_THROW(insert(transaction, 40), EVelorDatabaseException);
}

TEST_F(FbTransactionTest, RowHeldByAnotherTransactionRaisesLockConflict)
{
    FbTransaction holder(database());
    // Left open on purpose: the update holds row 1 until the holder is rolled back at the end of
    // the test, which also restores the balance.
    setBalance(holder, 1);

    struct Case
    {
        const char *name;
        FbTransactionOptions options;
    };
    // The holder lives in the same thread and cannot end while another transaction waits for it,
    // so waiting without a time-out would never return. The second case therefore limits its wait
    // to one second.
    const Case cases[] = {
        {"no wait fails at once", {.wait = false}},
        {"wait ends at the lock time-out", {.wait = true, .lockTimeout = 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a transaction that met a conflict is rolled back before the
        // next one starts.
        FbTransaction other(database(), c.options);
        EXPECT_THROW(setBalance(other, 2), DatabaseLockConflictError);
    }
}

TEST_F(FbTransactionTest, AnotherAttachmentsUpdateOfAHeldRowRaisesTheLockConflictWithTheFirebirdCodes)
{
    FbTransaction holder(database());
    setBalance(holder, 3);

    // Declared before the transaction and the statement that use it: locals are destroyed in
    // reverse order, so both are gone before the attachment is.
    FbAttachment second;
    second.attach(databasePath(), connectOptions());
    // Without waiting, the update fails at once; waiting would block on the holder, which this
    // same thread has to end.
    FbTransaction other(second, {.wait = false});
    FbStatement update(second, other, "update ACCOUNT set BALANCE = 4 where ID = 1");
    try {
        update.execute(other);
        FAIL() << "the held row was written";
    } catch (const DatabaseLockConflictError &error) {
        // Recognised by its class, with the update-conflict and deadlock codes kept for the log.
        EXPECT_TRUE(error.hasGdsCode(isc_update_conflict));
        EXPECT_TRUE(error.hasGdsCode(isc_deadlock));
    }
}
