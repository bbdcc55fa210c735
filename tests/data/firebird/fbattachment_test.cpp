/*
 * Exercises FbAttachment on real database files: creating, attaching, detaching and dropping them,
 * cancelling a running query and losing the connection. Tests that need a file of their own put it
 * in a QTemporaryDir, which removes the folder when the test ends, and log in with
 * embeddedLogin(). Tests built on FirebirdTestFixture open a second attachment to the fixture's
 * database, so that one connection can watch or end the other through the MON$ tables. selectOne()
 * and execute() each run one statement in a transaction of its own, so what one call changes must
 * be committed before the next can see it.
 */
#include "data/firebird/evelordatabaseexception.h"
#include "common/filebytes.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

#include <unistd.h>

using testing_files::fileBytes;

namespace {

// Sets a user name and leaves each other option at its default. The untouched forcedWrites
// matters: attaching with it must keep whatever the database already has.
FbConnectOptions embeddedLogin()
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    return options;
}

// Returns the first column of the first row. Exceptions pass through to the caller, which the
// connection-lost test relies on. The statement is declared after its transaction, so it is
// destroyed first.
QVariant selectOne(FbAttachment &attachment, const QString &sql)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    EXPECT_TRUE(statement.next());
    return statement.value(0);
}

// The commit is what makes the change visible to later calls. A table created here, for instance,
// can take the insert that follows in another transaction.
void execute(FbAttachment &attachment, const QString &sql)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

// ASSERT_TRUE needs a function returning void and leaves just this helper, not the test that
// called it. The content reaches the disk when QFile closes in its destructor.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Starts with false because a database created with default options has synchronous writes on, as
// the next test shows. An option lost on the way would therefore be noticed.
TEST(FbAttachment, SynchronousWritesAreSetOnCreateOrAttachAndKeptOtherwise)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("agency.fdb");
    FbConnectOptions options = embeddedLogin();
    options.forcedWrites = false;
    FbAttachment attachment;
    attachment.create(path, options);
    EXPECT_FALSE(attachment.forcedWrites());
    attachment.detach();

    // These options say nothing about forced writes, so the false read back can come from the
    // database alone.
    attachment.attach(path, embeddedLogin());
    EXPECT_FALSE(attachment.forcedWrites());
    attachment.detach();

    options.forcedWrites = true;
    attachment.attach(path, options);
    EXPECT_TRUE(attachment.forcedWrites());
    attachment.detach();
}

TEST(FbAttachment, CreatedDatabaseHasDialect3Utf8AndPageSize8192AndSurvivesReattach)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("agency.fdb");
    FbAttachment attachment;
    attachment.create(path, embeddedLogin());
    ASSERT_TRUE(attachment.isAttached());
    EXPECT_EQ(attachment.path().file(), path);
    EXPECT_EQ(attachment.pageSize(), 8192);
    EXPECT_EQ(attachment.odsMajorVersion(), 12);
    EXPECT_TRUE(attachment.forcedWrites());
    EXPECT_EQ(attachment.sweepInterval(), 20000);
    EXPECT_TRUE(attachment.serverVersion().contains("Firebird")) << attachment.serverVersion().toStdString();
    // The major version sits above the low byte: 0x0300 >> 8 is 3.
    EXPECT_EQ(FbClient::clientVersion() >> 8, 3u);
    EXPECT_TRUE(FbClient::clientVersionText().contains("Firebird 3")) << FbClient::clientVersionText().toStdString();
    EXPECT_EQ(selectOne(attachment, "select MON$SQL_DIALECT from MON$DATABASE"), 3);
    // The system column is a fixed-width CHAR padded with blanks, so without trim the comparison
    // would fail.
    EXPECT_EQ(selectOne(attachment, "select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"), QStringLiteral("UTF8"));
    execute(attachment, "create table KEPT (ID bigint)");
    // The number is above 2^32 (4,294,967,296). Cut to 32 bits it would come back as 705,032,704,
    // so the select after reattaching also proves the full width of a bigint.
    execute(attachment, "insert into KEPT values (5000000000)");
    attachment.detach();
    EXPECT_FALSE(attachment.isAttached());

    attachment.attach(path, embeddedLogin());
    EXPECT_EQ(selectOne(attachment, "select ID from KEPT"), qlonglong(5000000000));
    // Dropping deletes the file as well as ending the attachment, while detach() above left the
    // file in place to be attached again.
    attachment.drop();
    EXPECT_FALSE(attachment.isAttached());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Each case gets a fresh attachment and must end in EVelorDatabaseConnectException. Another
// exception type is not caught here and fails the test. The folder listing at the end shows that
// failed creates and attaches left no new file.
TEST(FbAttachment, BadPathsRaiseConnectErrorsAndLeaveNoFileBehind)
{
    QTemporaryDir folder;
    const QString notADatabase = folder.filePath("notes.txt");
    writeFile(notADatabase, "these are not database pages");
    const QString existing = folder.filePath("existing.fdb");
    writeFile(existing, "someone else's file");

    struct Case
    {
        const char *name;
        bool create;
        QString path;
    };
    const Case cases[] = {
        {"attach a missing file", false, folder.filePath("missing.fdb")},
        {"attach a file that is not a database", false, notADatabase},
        {"attach in a missing folder", false, folder.filePath("no/such/folder/agency.fdb")},
        {"attach a folder", false, folder.path()},
        {"attach an empty path", false, QString()},
        {"create in a missing folder", true, folder.filePath("no/such/folder/agency.fdb")},
        {"create over an existing file", true, existing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FbAttachment attachment;
        try {
            if (c.create)
                attachment.create(c.path, embeddedLogin());
            else
                attachment.attach(c.path, embeddedLogin());
            ADD_FAILURE() << "the database opened";
        } catch (const EVelorDatabaseConnectException &error) {
            EXPECT_FALSE(error.message().isEmpty());
            // An empty path has no file name that the message could mention. For the folder case,
            // fileName() gives the last part of the folder's path.
            if (!c.path.isEmpty()) {
                EXPECT_TRUE(error.message().contains(QFileInfo(c.path).fileName()))
                    << error.message().toStdString();
            }
        }
        EXPECT_FALSE(attachment.isAttached());
    }
    // Nothing was made, and the files that were there are untouched.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"existing.fdb", "notes.txt"}));
    // Creating over an existing file must refuse instead of replacing it, so its bytes are
    // compared, not just its presence.
    EXPECT_EQ(fileBytes(existing), QByteArray("someone else's file"));
    EXPECT_EQ(fileBytes(notADatabase), QByteArray("these are not database pages"));
}

// The engine reads its lock folder from the FIREBIRD_LOCK environment variable, so the variable
// must hold the very folder that lockFolder() reports.
TEST(FbAttachment, EmbeddedEngineKeepsItsLocksInAFolderOfTheCurrentUser)
{
    const QString lockFolder = FbClient::lockFolder();
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), lockFolder);
    const QFileInfo info(lockFolder);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.ownerId(), getuid());
}

TEST(FbAttachment, LocalDatabaseHoldsItsOwnLogins)
{
    QTemporaryDir folder;
    FbAttachment attachment;
    attachment.create(folder.filePath("users.fdb"), embeddedLogin());
    // User statements take effect on commit, which execute() does. The unquoted name is stored in
    // upper case, so the queries on SEC$USERS must spell it that way.
    execute(attachment, "create user KV_CLERK password 'Secret1'");
    EXPECT_EQ(selectOne(attachment, "select count(*) from SEC$USERS where SEC$USER_NAME = 'KV_CLERK'"),
              qlonglong(1));
    execute(attachment, "drop user KV_CLERK");
    EXPECT_EQ(selectOne(attachment, "select count(*) from SEC$USERS where SEC$USER_NAME = 'KV_CLERK'"),
              qlonglong(0));
    attachment.drop();
}

class FbAttachmentInUseTest : public FirebirdTestFixture
{
};

// The worker thread blocks in a long query while this thread polls the monitoring tables over the
// fixture's attachment, cancels, and reads the outcome from a future.
TEST_F(FbAttachmentInUseTest, CancelFromAnotherThreadStopsARunningQuery)
{
    FbAttachment worker;
    worker.attach(databasePath(), connectOptions());
    // With no statement running there is nothing to cancel, and the call reports that by returning
    // false.
    EXPECT_FALSE(worker.cancelOperation());
    // The id is read before the thread starts, because afterwards the worker's attachment is busy
    // with the long query.
    const QVariant workerId = selectOne(worker, "select current_connection from RDB$DATABASE");

    // Each way out of the thread sets exactly one text, so a failure shows whether the query
    // finished or which error ended it.
    std::promise<QString> outcome;
    std::future<QString> result = outcome.get_future();
    // The lambda captures by reference, so worker and outcome must outlive the thread. The join
    // below ensures that.
    std::thread thread([&] {
        try {
            FbTransaction transaction(worker);
            // Billions of rows: it runs until it is cancelled.
            FbStatement statement(worker, transaction,
                                  "select count(*) from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d");
            statement.execute(transaction);
            statement.next();
            outcome.set_value("finished");
        } catch (const DatabaseCancelledError &) {
            // Unwinding has already destroyed the statement and the transaction here, so neither
            // is left on the attachment when the main thread learns of the cancel.
            outcome.set_value("cancelled");
        } catch (const Exception &error) {
            outcome.set_value(error.message());
        }
    });

    // Wait until the monitoring tables show the worker's statement running.
    bool running = false;
    // Cancelling before the query runs would hit nothing, hence the wait. The loop also stops once
    // the thread has reported, so a query that fails early does not keep it spinning.
    while (!running && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // Firebird keeps one snapshot of the monitoring tables per transaction. A transaction
        // opened outside the loop would show the same state on each pass.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction,
                              "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = :Id and MON$STATE = 1");
        statement.bindValue("Id", workerId);
        statement.execute(transaction);
        statement.next();
        running = statement.value(0).toLongLong() > 0;
    }
    EXPECT_TRUE(worker.cancelOperation());
    // A generous bound, only so that a broken cancel is reported.
    EXPECT_EQ(result.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    // A std::thread destroyed while still joinable ends the whole program, so the join comes
    // before the last checks.
    thread.join();
    EXPECT_EQ(result.get(), "cancelled");

    // The attachment stays usable after the cancel.
    EXPECT_EQ(selectOne(worker, "select 1 from RDB$DATABASE"), 1);
}

TEST_F(FbAttachmentInUseTest, AttachmentEndedByTheServerRaisesConnectionLost)
{
    FbAttachment victim;
    victim.attach(databasePath(), connectOptions());
    // The id has to be asked for while the connection still lives; it tells the server which
    // attachment to end.
    const QVariant victimId = selectOne(victim, "select current_connection from RDB$DATABASE");
    {
        // The fixture's attachment does the ending, so the victim gets no direct call. The victim
        // notices on its next statement, which must raise DatabaseConnectionLostError.
        FbTransaction transaction(database());
        FbStatement kill(database(), transaction, "delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :Id");
        kill.bindValue("Id", victimId);
        kill.execute(transaction);
        transaction.commit();
    }
    EXPECT_THROW(selectOne(victim, "select 1 from RDB$DATABASE"), DatabaseConnectionLostError);
}
