/*
 * Checks the database module against a real Firebird database, from path parsing and SQL text up
 * to transactions, change log, logins and reconnecting. Tests without a fixture need no server.
 * The others share one database per suite and work with two sides: the module under test on its
 * own attachment, and the fixture's attachment, which prepares data and sees just what has been
 * committed. Log output is checked through a capture object that collects debug lines in shared
 * static state while it lives.
 */
#include "data/databasequery.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbspareattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tibdatabasedatamodule.h"

#include "firebirdtestfixture.h"
#include "schemascripts.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// Agency number that connect() passes to Connect(). Tests expect it back in the bound :AgencyNo
// parameter and in the change-log rows.
const qint64 ConnectionAgency = 4;

// Debug-log lines seen while a LogCapture lives.
struct CapturedLog
{
    // Guards both fields below. The listener may be called from a thread other than the one that
    // counts.
    std::mutex lock;
    QStringList lines;
    bool active = false;
};

// The listener is a plain function without an object of its own, so it reaches the captured lines
// through this one static instance, created on first use.
CapturedLog &capturedLog()
{
    static CapturedLog log;
    return log;
}

// Lines that arrive while no capture is active are dropped.
void captureLine(const QString &line)
{
    CapturedLog &log = capturedLog();
    std::lock_guard guard(log.lock);
    if (log.active)
        log.lines << line;
}

// Collects debug-log lines for the length of a scope. All instances share one buffer, so captures
// must follow one another: a second one inside the first would clear its lines and, on ending,
// switch the collecting off for both.
class LogCapture
{
public:
    LogCapture()
    {
        DebugLog().RegisterListener(captureLine);
        std::lock_guard guard(capturedLog().lock);
        // Lines left over from an earlier capture would otherwise be counted again.
        capturedLog().lines.clear();
        capturedLog().active = true;
    }
    ~LogCapture()
    {
        DebugLog().RegisterListener(captureLine, true);
        std::lock_guard guard(capturedLog().lock);
        capturedLog().active = false;
    }
    // Counts matching lines, not matches: a line that contains the text twice adds 1. The
    // comparison is case-sensitive.
    int count(const QString &text) const
    {
        std::lock_guard guard(capturedLog().lock);
        int found = 0;
        for (const QString &line : capturedLog().lines)
            found += line.contains(text) ? 1 : 0;
        return found;
    }
};

} // namespace

// SetItemInfo is static and fills a plain structure, so no server is needed. The hard part is the
// colon, which ends a host name but also belongs to a drive letter: "C:\Data\..." must stay local,
// while "dbhost:C:\Data\..." is split at the first colon only.
TEST(TIBDatabaseDataModule, SplitsAliasPathsIntoServerAndFile)
{
    struct Case
    {
        const char *name;
        QString path;
        QString host;
        QString port;
        QString folder;
        QString file;
        QString protocol;
    };
    // The folder keeps its trailing separator, so folder plus file gives the path without the
    // host. The port is 3050 unless the path names one, as "dbhost/3051:" does, and the protocol
    // is "Local" exactly where the host is empty.
    const Case cases[] = {
        {"host and drive letter", "dbhost:C:\\Data\\Agency\\kv.fdb", "dbhost", "3050", "C:\\Data\\Agency\\", "kv.fdb",
         "TCP"},
        {"drive letter only", "C:\\Data\\Agency\\kv.fdb", "", "3050", "C:\\Data\\Agency\\", "kv.fdb", "Local"},
        {"two backslashes and a host", "\\\\dbhost\\C:\\Data\\Agency\\kv.fdb", "dbhost", "3050", "C:\\Data\\Agency\\",
         "kv.fdb", "TCP"},
        {"host and absolute path", "dbhost:/srv/agency/kv.fdb", "dbhost", "3050", "/srv/agency/", "kv.fdb", "TCP"},
        {"host, port and path", "dbhost/3051:/srv/agency/kv.fdb", "dbhost", "3051", "/srv/agency/", "kv.fdb", "TCP"},
        {"local absolute path", "/srv/agency/kv.fdb", "", "3050", "/srv/agency/", "kv.fdb", "Local"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDatabaseInfo info;
        TIBDatabaseDataModule::SetItemInfo(info, "main office", c.path, "CLERK", "pw", "", "");
        EXPECT_EQ(info.fHostName, c.host);
        EXPECT_EQ(info.fHostIP, c.host);
        EXPECT_EQ(info.fDBPort, c.port);
        EXPECT_EQ(info.fPath, c.folder);
        EXPECT_EQ(info.fFilename, c.file);
        EXPECT_EQ(info.fProtocol, c.protocol);
        EXPECT_EQ(info.fDBType, TDatabaseInfo::DBTypeInterbase);
        // The alias is stored in upper case: "main office" becomes "MAIN OFFICE".
        EXPECT_EQ(info.fAliasName, QStringLiteral("MAIN OFFICE"));
        EXPECT_EQ(info.fUsername, QStringLiteral("CLERK"));
    }
    TDatabaseInfo info;
    try {
        // A path of blanks counts as no path at all.
        TIBDatabaseDataModule::SetItemInfo(info, "a", " ", "CLERK", "pw", "", "");
        ADD_FAILURE() << "An empty path was accepted.";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Database Path Not Specified"));
    }
}

// These methods only build text, so the module is never connected here. Names go into the SQL as
// they are, since an identifier cannot be bound as a parameter, and therefore anything but a plain
// identifier has to be refused.
TEST(TIBDatabaseDataModule, BuildsSqlTextOnlyFromPlainIdentifiers)
{
    TIBDatabaseDataModule connection;
    EXPECT_EQ(connection.GetGeneratorSQL("PROFILENO_GENERATOR", 5), QStringLiteral("gen_id(PROFILENO_GENERATOR, 5)"));
    EXPECT_EQ(connection.GetCurrentServerTimeSQL(), QStringLiteral("'NOW'"));
    EXPECT_EQ(connection.GetGenericTableName(), QStringLiteral("RDB$DATABASE"));
    // With an empty field name the expression falls back to ProfileNo. The next case names its own
    // field.
    EXPECT_EQ(connection.GetPPSQL("P", "", "3"), QStringLiteral("ProfilePassengerComm(P.ProfileNo, 3)"));
    EXPECT_EQ(connection.GetPPSQL("R", "Profile_LinkNo", "2"),
              QStringLiteral("ProfilePassengerComm(R.Profile_LinkNo, 2)"));
    // In turn: a second statement, an empty name, a leading digit, a hyphen and a quoted name.
    for (const char *name : {"GEN; DROP TABLE X", "", "1GEN", "GEN-1", "\"GEN\""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(connection.GetGeneratorSQL(name, 1), EVelorDatabaseException);
    }
}

// Writing "DataBase" after "database" replaces the one entry instead of adding a second, and any
// spelling reads it back. An unknown name gives an empty string.
TEST(TIBDatabaseDataModule, ConnectionParametersIgnoreTheCaseOfTheirNames)
{
    TIBDatabaseDataModule connection;
    connection.SetConnectionParam("database", "/a.fdb");
    connection.SetConnectionParam("DataBase", "/b.fdb");
    EXPECT_EQ(connection.ConnectionParam("DATABASE"), QStringLiteral("/b.fdb"));
    EXPECT_EQ(connection.ConnectionParam("Server"), QString());
    // Values are cut to 1024 characters, so 2000 go in and 1024 come out, without an error.
    connection.SetConnectionParam("Long", QString(2000, u'x'));
    EXPECT_EQ(connection.ConnectionParam("long").size(), 1024);
}

// Braces and dashes do not count: the dashed and the undashed spelling of the same 32 digits give
// the same key, and changing just the first digit gives another one.
TEST(TIBDatabaseDataModule, AgencyKeyComesFromTheGuidDigits)
{
    TIBDatabaseDataModule connection;
    CipherKey dashed{};
    CipherKey plain{};
    CipherKey other{};
    connection.GetEncryptionCipherKey("{01234567-89AB-CDEF-0123-456789ABCDEF}", dashed);
    connection.GetEncryptionCipherKey("{0123456789ABCDEF0123456789ABCDEF}", plain);
    connection.GetEncryptionCipherKey("{11234567-89AB-CDEF-0123-456789ABCDEF}", other);
    EXPECT_EQ(dashed, plain);
    EXPECT_NE(dashed, other);
    EXPECT_NE(dashed, CipherKey{});
    try {
        // Only four digits remain here once the braces are gone, so the length check throws.
        connection.GetEncryptionCipherKey("{0123}", plain);
        ADD_FAILURE() << "A short GUID was accepted.";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid Key Length -- must be 32 bytes"));
    }
}

// Fixture for the tests that need a database. It is created once per suite, so rows and sequence
// values outlive a single test; SetUp() empties two tables, and tests that fill others delete
// those rows themselves.
class TIBDatabaseDataModuleTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        // Adds a sequence and a table that only these tests use, so that they can write rows
        // without meeting the constraints of the real schema.
        scripts << QStringLiteral("create sequence KV_TEST_GEN; create table KV_ROWS (ID bigint);");
        createDatabase(scripts, connectOptions());
    }

    // Both deletes are committed by execute(), so a connection opened later in the test starts
    // from empty tables.
    void SetUp() override
    {
        FirebirdTestFixture::SetUp();
        execute("delete from KV_ROWS");
        execute("delete from CHANGELOG");
    }

    // Gives a new, connected module on every call, so a test can hold several at once. The
    // database details must be set before Connect(), which uses them. The application user is
    // separate from the database login SYSDBA and ends up in the change log.
    static std::unique_ptr<TIBDatabaseDataModule> connect(const QString &appUser = QStringLiteral("Agent1"))
    {
        auto connection = std::make_unique<TIBDatabaseDataModule>();
        connection->SetDBInfo("agency", databasePath(), "SYSDBA", "", "", "");
        connection->Connect(ConnectionAgency, appUser);
        return connection;
    }

    // Runs on the fixture's attachment and commits at once, so the connection under test can see
    // the result in its next transaction.
    static void execute(const QString &sql)
    {
        FbTransaction transaction(database());
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
        transaction.commit();
    }

    // Reads the first column of the first row, or a null QVariant when there is no row. The new
    // transaction on another attachment sees committed data only, which is how tests tell a commit
    // from pending work.
    static QVariant selectOne(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
        return statement.next() ? statement.value(0) : QVariant();
    }

    // Runs `sql` in the connection's read-write transaction.
    static QVariant inWriteTransaction(TIBDatabaseDataModule &connection, const QString &sql)
    {
        // The caller must have started a transaction with StartDBTransaction(). The helper neither
        // commits nor rolls back.
        FbTransaction &transaction = *connection.GetReadWriteTransaction();
        DatabaseQuery query(*connection.DBConnection(), transaction, sql);
        // An insert or delete has no result set to open, so it is executed and returns a null
        // value.
        if (query.statement().type() != FbStatement::Type::Select) {
            query.execute(transaction);
            return {};
        }
        query.open(transaction);
        return query.eof() ? QVariant() : query.value(0);
    }
};

// The argument of StartDBTransaction() says whether nesting is allowed: false for the outermost
// start, true for one that may join a running transaction.
TEST_F(TIBDatabaseDataModuleTest, NestedStartsShareOneTransactionWithOneSetOfAgencyValues)
{
    auto connection = connect();
    connection->StartDBTransaction(false);
    connection->StartDBTransaction(true);
    connection->StartDBTransaction(true);
    EXPECT_EQ(connection->NestedTransactionCount(), 3);
    // Three starts, but one row: the agency values are written for the real transaction, not again
    // for every nested start.
    EXPECT_EQ(inWriteTransaction(*connection, "select count(*) from TMP_AGENCYCONNECTION"), qlonglong(1));
    EXPECT_EQ(inWriteTransaction(*connection, "select LOGINNAME from TMP_AGENCYCONNECTION"), QStringLiteral("Agent1"));
    inWriteTransaction(*connection, "insert into KV_ROWS (ID) values (1)");

    // Two commits only lower the count from 3 to 1. The transaction stays open and the other
    // attachment still finds no row; the third commit writes it.
    connection->CommitDBTransaction();
    connection->CommitDBTransaction();
    EXPECT_TRUE(connection->GetTransactionActive());
    EXPECT_EQ(selectOne("select count(*) from KV_ROWS"), qlonglong(0));
    connection->CommitDBTransaction();
    EXPECT_FALSE(connection->GetTransactionActive());
    EXPECT_EQ(selectOne("select count(*) from KV_ROWS"), qlonglong(1));
}

// A nested level has no transaction of its own to undo. Its rollback therefore marks the shared
// one as failed, and the outermost end acts on that mark.
TEST_F(TIBDatabaseDataModuleTest, InnerRollbackTurnsTheOuterCommitIntoARollback)
{
    auto connection = connect();
    connection->StartDBTransaction(false);
    inWriteTransaction(*connection, "insert into KV_ROWS (ID) values (2)");
    connection->StartDBTransaction(true);
    connection->RollbackDBTransaction();
    EXPECT_TRUE(connection->GetTransactionActive());
    // This commit does not throw, yet the row with ID 2 is gone afterwards. Callers cannot take a
    // quiet return as proof that data was stored.
    connection->CommitDBTransaction();
    EXPECT_FALSE(connection->GetTransactionActive());
    EXPECT_EQ(connection->NestedTransactionCount(), 0);
    EXPECT_EQ(selectOne("select count(*) from KV_ROWS"), qlonglong(0));

    // The next transaction commits normally again.
    connection->StartDBTransaction(false);
    inWriteTransaction(*connection, "insert into KV_ROWS (ID) values (3)");
    connection->CommitDBTransaction();
    // Exactly one row: 3 was stored and 2 did not come back, so the rollback mark was cleared
    // along with the failed transaction.
    EXPECT_EQ(selectOne("select count(*) from KV_ROWS"), qlonglong(1));
}

// Each case runs one step in the wrong state and compares the message. The first group has to run
// before the transaction starts, the second while it is open.
TEST_F(TIBDatabaseDataModuleTest, RefusesTransactionStepsOutOfOrder)
{
    auto connection = connect();
    struct Case
    {
        const char *name;
        std::function<void()> step;
        QString message;
    };
    const Case outside[] = {
        {"commit without transaction", [&] { connection->CommitDBTransaction(); },
         QStringLiteral("DB transaction not started")},
        {"rollback without transaction", [&] { connection->RollbackDBTransaction(); },
         QStringLiteral("DB transaction not started")},
    };
    const Case inside[] = {
        {"second outermost start", [&] { connection->StartDBTransaction(false); },
         QStringLiteral("Nested Transaction Already Started")},
    };
    const auto expectMessage = [](const Case &c) {
        SCOPED_TRACE(c.name);
        try {
            c.step();
            ADD_FAILURE() << "No failure.";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    };
    for (const Case &c : outside)
        expectMessage(c);
    connection->StartDBTransaction(false);
    for (const Case &c : inside)
        expectMessage(c);
    // The refused start must not raise the count, otherwise the single commit below would leave
    // the transaction open.
    EXPECT_EQ(connection->NestedTransactionCount(), 1);
    connection->CommitDBTransaction();
}

// Connecting with a blank user works; the failure comes when the transaction is started and its
// agency values need a login name.
TEST_F(TIBDatabaseDataModuleTest, BlankLoginNameStartsNoTransaction)
{
    auto connection = std::make_unique<TIBDatabaseDataModule>();
    connection->SetDBInfo("agency", databasePath(), "", "", "", "");
    connection->Connect(ConnectionAgency, "");
    try {
        connection->StartDBTransaction(false);
        ADD_FAILURE() << "A transaction without a login name was started.";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("SetAgencyConnectionValues LOGINNAME cannot be blank."));
    }
    // The failed start has to be undone completely. A leftover count of 1 would make the next
    // outermost start fail as already nested.
    EXPECT_EQ(connection->NestedTransactionCount(), 0);
    EXPECT_FALSE(connection->GetTransactionActive());
}

// With no transaction open, LogMsg() runs in one of its own and commits it, which is why the count
// is back at 0 and the fixture's attachment can read the rows.
TEST_F(TIBDatabaseDataModuleTest, ChangeLogRowsCarryTheUserOfTheirTransaction)
{
    auto connection = connect("Agent1");
    // The record number 3000000001 is above the signed 32-bit limit of 2147483647, so it shows
    // that the full 64 bits reach the column.
    connection->LogMsg("PROFILE", "Update", 3000000001LL, "Name changed", "NAME", "Old", "New");
    // The last argument replaces the user for this one row and is stored in upper case, "CLERKB".
    // The record number -1 stands for no record and is stored as NULL.
    connection->LogMsg("System", "Login", -1, "", "", "", "", "ClerkB");
    connection->LogMsg("System", "Logout", -1, "", "", "", "", "AGENT1");
    // The user given for a single message must not stick to the connection.
    EXPECT_EQ(connection->AppUsername(), QStringLiteral("Agent1"));
    EXPECT_EQ(connection->NestedTransactionCount(), 0);

    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement rows(database(), transaction,
                     "select LOGACTION, USERID, RECNO, AGENCY_LINKNO, FIELDNAME, OLDVALUE, NEWVALUE, TIME_STAMP "
                     "from CHANGELOG order by TIME_STAMP, LOGACTION desc");
    rows.execute(transaction);
    struct Expected
    {
        QString action;
        QString user;
        QVariant recNo;
    };
    const Expected expected[] = {
        {"Update", "Agent1", qlonglong(3000000001LL)},
        {"Login", "CLERKB", QVariant()},
        // Differs only in case from the connection's user: not switched.
        {"Logout", "Agent1", QVariant()},
    };
    QStringList actions;
    QList<Expected> found;
    while (rows.next()) {
        found.append({rows.value(0).toString(), rows.value(1).toString(), rows.value(2)});
        EXPECT_EQ(rows.value(3), qlonglong(ConnectionAgency));
        EXPECT_TRUE(rows.value(7).toDateTime().isValid());
    }
    ASSERT_EQ(found.size(), 3);
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.action.toStdString());
        // Rows are found by action instead of position, because the order depends on time stamps
        // that may be equal.
        const auto it = std::find_if(found.cbegin(), found.cend(), [&](const Expected &f) { return f.action == e.action; });
        // Must stop the test here, since the iterator is dereferenced next.
        ASSERT_NE(it, found.cend());
        EXPECT_EQ(it->user, e.user);
        EXPECT_EQ(it->recNo, e.recNo);
    }
}

// LogMsg() joins a running transaction without changing its nesting count, so an entry about a
// change disappears together with that change on rollback.
TEST_F(TIBDatabaseDataModuleTest, ChangeLogInsideAnOpenTransactionEndsWithIt)
{
    auto connection = connect();
    connection->StartDBTransaction(false);
    connection->LogMsg("PROFILE", "Delete", 5, "", "", "", "");
    EXPECT_EQ(connection->NestedTransactionCount(), 1);
    EXPECT_EQ(selectOne("select count(*) from CHANGELOG"), qlonglong(0));
    connection->RollbackDBTransaction();
    EXPECT_EQ(selectOne("select count(*) from CHANGELOG"), qlonglong(0));
}

TEST_F(TIBDatabaseDataModuleTest, GeneratorValuesAbove32BitsRoundTrip)
{
    // The generator stands at 3000000000 and the query steps it by 5, giving 3000000005, which a
    // signed 32-bit integer cannot hold.
    execute("alter sequence KV_TEST_GEN restart with 3000000000");
    auto connection = connect();
    DatabaseQuery &query = connection->RunQuery(
        "select " + connection->GetGeneratorSQL("KV_TEST_GEN", 5) + " from " + connection->GetGenericTableName(),
        false);
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.value(0), qlonglong(3000000005LL));

    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, and the lookup would find no row.
    const TQueryParams params{{"Id", qlonglong(4294967297LL)}};
    execute("insert into KV_ROWS (ID) values (4294967297)");
    DatabaseQuery &byId = connection->RunQuery("select ID from KV_ROWS where ID = :Id", false, &params);
    ASSERT_FALSE(byId.eof());
    EXPECT_EQ(byId.value("ID"), qlonglong(4294967297LL));
}

// The expression is the literal 'NOW', which Firebird turns into a time only when it is cast to a
// timestamp. The window of 60 seconds on either side allows for delays and small clock
// differences.
TEST_F(TIBDatabaseDataModuleTest, ServerTimeExpressionGivesTheCurrentTime)
{
    auto connection = connect();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    DatabaseQuery &query = connection->RunQuery(
        "select cast(" + connection->GetCurrentServerTimeSQL() + " as timestamp) from RDB$DATABASE", false);
    const QDateTime serverTime = query.value(0).toDateTime();
    EXPECT_GE(serverTime, before);
    EXPECT_LE(serverTime, QDateTime::currentDateTime().addSecs(60));
}

TEST_F(TIBDatabaseDataModuleTest, RunQueryBindsTheAgencyAndLogsSecretsMasked)
{
    // The query selects from AGENCY, so without this row it would be empty and the checks on its
    // value and on "[EOF] False" would fail.
    execute("insert into AGENCY (AGENCYNO) values (4)");
    auto connection = connect();
    // Starts after connecting, so that only the lines of the query below are counted.
    LogCapture log;
    // AgencyNo is missing on purpose, as the connection fills it in itself. "Unused" does not
    // occur in the SQL and must be passed over without an error.
    const TQueryParams params{{"UserPassword", QStringLiteral("Secret9")}, {"Unused", 1}, {"Note", QVariant()}};
    DatabaseQuery &query = connection->RunQuery(
        "select AGENCYNO from AGENCY where AGENCYNO = :AgencyNo and cast(:UserPassword as varchar(20)) <> '' "
        "and cast(:Note as varchar(20)) is null", true,
        &params, true);
    EXPECT_FALSE(query.eof());
    EXPECT_EQ(query.value(0), qlonglong(ConnectionAgency));
    EXPECT_EQ(log.count("RunQuery [SQL] select AGENCYNO"), 1);
    // The two entries stand side by side, so the unused parameter between them was left out of the
    // log. The password value is replaced by asterisks and a null is written as NULL.
    EXPECT_EQ(log.count("[Param] UserPassword=***, [Param] Note=NULL"), 1);
    EXPECT_EQ(log.count("Secret9"), 0);
    EXPECT_EQ(log.count("[EOF] False"), 1);
    execute("delete from AGENCY");
}

TEST_F(TIBDatabaseDataModuleTest, ReportsFirebirdVersionsAndDatabaseState)
{
    // The sequence value and the row's number have to agree: GetSyncGuidNo() reports 2 and
    // GetSyncGuid() finds the text of row 2.
    execute("alter sequence SYNCDBGUIDNO_PTR restart with 2");
    execute("insert into SYNCDBGUID (SYNCDBGUIDNO, DBGUID, AGENCY_LINKNO) values (2, '{SYNC-2}', 4)");
    auto connection = connect();
    EXPECT_GE(connection->GetDBClientVersion(), 3);
    EXPECT_TRUE(connection->GetDBServerVersionStr().contains("Firebird"));
    // On-disk structure 12 came with Firebird 3, so this lower bound goes with the version checks
    // around it.
    EXPECT_GE(connection->GetDBODSVersion(), 12);
    EXPECT_GE(connection->GetDBServerVersion(), 3);
    EXPECT_FALSE(connection->NoSavepoint());
    EXPECT_EQ(connection->GetSyncGuidNo(), 2);
    EXPECT_EQ(connection->GetSyncGuid(), QStringLiteral("{SYNC-2}"));
    // The list is one string with a line break after each name.
    EXPECT_TRUE(connection->GetDBUsersLoggedIn().contains("SYSDBA\r\n"));
    EXPECT_EQ(connection->GetDatabasePath(), databasePath());
    EXPECT_NE(connection->GetInterbaseDBHandle(), nullptr);
    execute("delete from SYNCDBGUID");
}

// The server gives every attachment its own number. Two different values therefore prove that a
// new attachment was opened, not that the old one was merely marked as valid again.
TEST_F(TIBDatabaseDataModuleTest, LostConnectionIsReopenedOnTheNextCheck)
{
    auto connection = connect();
    const QVariant first = connection->RunQuery("select current_connection from RDB$DATABASE", false).value(0);
    connection->FDConnectionLosted();
    EXPECT_TRUE(connection->Connected());
    EXPECT_FALSE(connection->ConnectionInvalid());
    const QVariant second = connection->RunQuery("select current_connection from RDB$DATABASE", false).value(0);
    EXPECT_NE(first, second);
    // On a working connection the check must pass without throwing, even with no retries allowed.
    connection->TestConnection(0);
}

// A spare attachment can be kept for the next connection, which saves opening one. It may be
// handed over only if file, user, role and write mode all fit, and only once. Handles are compared
// to tell a taken-over attachment from a new one.
TEST_F(TIBDatabaseDataModuleTest, ConnectionTakesOverTheKeptAttachmentOfItsDatabaseAndLogin)
{
    FbConnectOptions session;
    session.user = QStringLiteral("SYSDBA");
    session.role = TIBDatabaseDataModule::SessionRole();
    const auto keep = [&](const FbConnectOptions &options) {
        auto attachment = std::make_unique<FbAttachment>();
        attachment->attach(databasePath(), options);
        // The handle is read before the attachment is moved into the spare place. It serves for
        // comparing only and owns nothing.
        Firebird::IAttachment *handle = attachment->handle();
        FbSpareAttachment::Offer(std::move(attachment), options);
        return handle;
    };

    // Kept with the session's own login (the path spelt through its folder): the connection takes it over,
    // and the next connection opens its own.
    const QString roundabout = QFileInfo(databasePath()).absolutePath() + QStringLiteral("/./")
                               + QFileInfo(databasePath()).fileName();
    FbConnectOptions sameLogin = session;
    sameLogin.user = QStringLiteral("sysdba");
    {
        auto attachment = std::make_unique<FbAttachment>();
        attachment->attach(roundabout, sameLogin);
        Firebird::IAttachment *kept = attachment->handle();
        FbSpareAttachment::Offer(std::move(attachment), sameLogin);
        auto first = connect();
        EXPECT_EQ(first->GetInterbaseDBHandle(), kept);
        // The first connection emptied the spare place, so the second has to open its own. Both
        // must still end up with the same role.
        auto second = connect();
        EXPECT_NE(second->GetInterbaseDBHandle(), kept);
        EXPECT_NE(second->GetInterbaseDBHandle(), nullptr);
        const QString role = QStringLiteral("select current_role from RDB$DATABASE");
        EXPECT_EQ(first->RunQuery(role, false).value(0), second->RunQuery(role, false).value(0));
    }

    // Kept with another login or for another file: the connection opens its own and the kept one waits.
    struct Case
    {
        const char *name;
        QString user;
        QString role;
        std::optional<bool> forcedWrites;
    };
    // Every case differs from the session in one property: the user, the role, or a write mode
    // that the session leaves unset.
    const Case cases[] = {
        {"another user", QStringLiteral("AGENT7"), session.role, {}},
        {"no role", QStringLiteral("SYSDBA"), QString(), {}},
        {"a write mode", QStringLiteral("SYSDBA"), session.role, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FbConnectOptions other = session;
        other.user = c.user;
        other.role = c.role;
        other.forcedWrites = c.forcedWrites;
        Firebird::IAttachment *kept = keep(other);
        auto connection = connect();
        EXPECT_NE(connection->GetInterbaseDBHandle(), kept);
        // Asking with the options it was kept with returns the attachment, which proves that the
        // connection left it alone. Taking it also empties the place for the next case.
        std::unique_ptr<FbAttachment> left = FbSpareAttachment::Take(databasePath(), other);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->handle(), kept);
    }
    {
        keep(session);
        // The login fits but the file does not, so nothing is handed out. After Drop() even the
        // right file and login find nothing.
        auto elsewhere = FbSpareAttachment::Take(temporaryFolder() + QStringLiteral("/other.fdb"), session);
        EXPECT_EQ(elsewhere, nullptr);
        FbSpareAttachment::Drop();
        EXPECT_EQ(FbSpareAttachment::Take(databasePath(), session), nullptr);
    }
}

// Logins live in the server's security database rather than in a table of the schema, so the
// results are read from SEC$USERS, and the role grant from RDB$USER_PRIVILEGES.
TEST_F(TIBDatabaseDataModuleTest, ManagesDatabaseLoginsAndTheirRole)
{
    auto connection = connect();
    // The lower-case name is stored as KV_AGENT. The apostrophe in the password has to survive
    // being put into the statement.
    connection->AddModifyDBUser("kv_agent", "it's secret");
    EXPECT_EQ(selectOne("select count(*) from SEC$USERS where SEC$USER_NAME = 'KV_AGENT'"), qlonglong(1));
    EXPECT_EQ(selectOne("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'KV_AGENT' "
                        "and RDB$RELATION_NAME = 'VELOR_USER'"),
              qlonglong(1));
    EXPECT_TRUE(connection->GetEUAEnabled());
    // An existing login gets its password changed instead.
    connection->AddModifyDBUser("kv_agent", "another");
    connection->DeleteDBUser("kv_agent");
    EXPECT_EQ(selectOne("select count(*) from SEC$USERS where SEC$USER_NAME = 'KV_AGENT'"), qlonglong(0));

    // This name would close the quoted text and add a clause of its own, so it is rejected as no
    // identifier.
    EXPECT_THROW(connection->AddModifyDBUser("x' password 'y", "pw"), EVelorDatabaseException);
    try {
        connection->GrantOrRevoke(true, "SYSDBA", false);
        ADD_FAILURE() << "SYSDBA was granted the role.";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot Grant/Revoke access To System Administrator."));
    }
    try {
        // The first argument chooses between grant and revoke, which shows in the wording of the
        // message.
        connection->GrantOrRevoke(false, "bad name", false);
        ADD_FAILURE() << "A name that is no identifier was used.";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to revoke access to user bad name"));
    }
    // The refused calls above must not leave a transaction open.
    EXPECT_EQ(connection->NestedTransactionCount(), 0);
}

// Of the three prefixes two are revised, 22 from type 1 to 3 and 34 from 5 to 0, while 40 already
// fits and stays at 2. This gives two log lines.
TEST_F(TIBDatabaseDataModuleTest, MinorUpdatesReviseTheCardPrefixRanges)
{
    execute("insert into CCNO_LOOKUP (CCNO, CCTYPE_LINKNO) values (22, 1)");
    execute("insert into CCNO_LOOKUP (CCNO, CCTYPE_LINKNO) values (34, 5)");
    execute("insert into CCNO_LOOKUP (CCNO, CCTYPE_LINKNO) values (40, 2)");
    auto connection = connect();
    {
        // The inner scope ends this capture before the second one starts, since both use the same
        // buffer.
        LogCapture log;
        connection->PerformMinorUpdates();
        EXPECT_EQ(log.count("CC number range revised"), 2);
    }
    // Joins all rows into one string, so a single comparison covers every prefix, including the
    // untouched one.
    EXPECT_EQ(selectOne("select list(CCNO || '=' || CCTYPE_LINKNO, ',') from "
                        "(select CCNO, CCTYPE_LINKNO from CCNO_LOOKUP order by CCNO)"),
              QStringLiteral("22=3,34=0,40=2"));
    LogCapture log;
    // A second run finds nothing left to change, so the update can be repeated without harm to the
    // data.
    connection->PerformMinorUpdates();
    EXPECT_EQ(log.count("CC number range revised"), 0);
    execute("delete from CCNO_LOOKUP");
}

// A failed connect must report the path and the Firebird error code, leave the module unconnected
// and not touch the disk.
TEST_F(TIBDatabaseDataModuleTest, MissingOrForeignFilesGiveAClearConnectError)
{
    const QString missing = temporaryFolder() + "/missing.fdb";
    const QString foreign = temporaryFolder() + "/notes.fdb";
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file that exists but holds no database, in contrast to the missing one.
        file.write(QByteArray(20000, 'x'));
    }
    for (const QString &path : {missing, foreign}) {
        SCOPED_TRACE(path.toStdString());
        TIBDatabaseDataModule connection;
        connection.SetDBInfo("agency", path, "SYSDBA", "", "", "");
        try {
            connection.Connect(ConnectionAgency, "Agent1");
            ADD_FAILURE() << "The connection opened.";
        } catch (const EVelorDatabaseConnectException &error) {
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("IBError=")) << error.message().toStdString();
        }
        EXPECT_FALSE(connection.Connected());
        // Both paths are local, so no part of them may be taken for a host name.
        EXPECT_EQ(connection.DatabaseInfo().fHostName, QString());
    }
    // Connecting must neither create the missing file nor alter the foreign one, which keeps its
    // 20000 bytes.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(QFileInfo(foreign).size(), 20000);
}

// The number counts retries after the first attempt. With 2 allowed there are three attempts, so
// three error lines but two reconnect lines; with 0 the first failure is thrown on directly.
TEST_F(TIBDatabaseDataModuleTest, ConnectionTestRetriesAsOftenAsAllowed)
{
    TIBDatabaseDataModule connection;
    connection.SetDBInfo("agency", temporaryFolder() + "/missing.fdb", "SYSDBA", "", "", "");
    for (int retries : {0, 1, 2}) {
        SCOPED_TRACE(retries);
        // A new capture in each round starts from an empty buffer, so the counts do not add up
        // over the rounds.
        LogCapture log;
        EXPECT_THROW(connection.TestConnection(retries), EVelorDatabaseConnectException);
        EXPECT_EQ(log.count("TDatabaseDataModule.TestConnection Reconnecting"), retries);
        EXPECT_EQ(log.count("TDatabaseDataModule.TestConnection Error: "), retries + 1);
    }
}
