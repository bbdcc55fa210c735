/*
 * Starts an endless query on a worker thread and cancels it from the main thread through the same
 * connection. The fixture's own attachment watches the server's monitoring tables, so the cancel
 * is sent once the query is seen running. A promise carries the worker's result back as text,
 * which lets the main thread wait with a time limit. Afterwards the connection must still answer
 * queries.
 */
#include "data/databasequery.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tibdatabasedatamodule.h"

#include "firebirdtestfixture.h"
#include "schemascripts.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// Billions of rows: it runs until it is cancelled.
const char EndlessCount[] = "select count(*) from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d";

} // namespace

class TIBDatabaseDataModuleCancelTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        const QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        createDatabase(scripts);
    }

    // True once the monitoring tables show a statement of that attachment running.
    static bool statementRuns(const QVariant &attachmentId)
    {
        // Firebird freezes the monitoring tables at their first read in a transaction, so each
        // poll needs a fresh transaction to see a change.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction,
                              "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = :Id and MON$STATE = 1");
        statement.bindValue("Id", attachmentId);
        statement.execute(transaction);
        return statement.next() && statement.value(0).toLongLong() > 0;
    }
};

TEST_F(TIBDatabaseDataModuleCancelTest, CancelQueryFromAnotherThreadStopsTheRunningQueryOfTheConnection)
{
    TIBDatabaseDataModule connection;
    connection.SetDBInfo("agency", databasePath(), "SYSDBA", "", "", "");
    connection.Connect(1, "Agent1");
    EXPECT_FALSE(connection.CancelQuery()) << "nothing runs yet";
    // The id is read before the worker starts, because the connection is busy afterwards.
    const QVariant attachmentId =
        connection.RunQuery("select current_connection from RDB$DATABASE", false).value(0);

    std::promise<QString> outcome;
    std::future<QString> result = outcome.get_future();
    std::thread worker([&] {
        try {
            connection.RunQuery(QString::fromLatin1(EndlessCount), false);
            outcome.set_value("finished");
        } catch (const DatabaseCancelledError &) {
            outcome.set_value("cancelled");
        } catch (const Exception &error) {
            outcome.set_value(error.message());
        }
    });

    // Also ends when the worker already has a result, for example an early error, which would
    // otherwise leave this loop spinning forever.
    while (!statementRuns(attachmentId) && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    }
    EXPECT_TRUE(connection.CancelQuery());
    // A generous bound, only so that a broken cancel is reported instead of hanging.
    EXPECT_EQ(result.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    // The thread uses connection and outcome by reference, so it has to end before either is
    // destroyed.
    worker.join();
    EXPECT_EQ(result.get(), "cancelled");

    // The connection goes on working after the cancel.
    EXPECT_EQ(connection.RunQuery("select 7 from RDB$DATABASE", false).value(0).toInt(), 7);
    EXPECT_TRUE(connection.Connected());
}
