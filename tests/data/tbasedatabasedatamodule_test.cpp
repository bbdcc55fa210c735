#include "data/currency.h"
#include "data/databasequery.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"

#include "firebirdtestfixture.h"
#include "schemascripts.h"
#include "common/failureof.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

const qint64 Agency = 4;

// What the tests need beyond the agency scripts: a generator and a table for enciphered values.
const char FixtureScript[] = R"(
CREATE SEQUENCE KV_SESSION_GEN;
CREATE TABLE KV_SECRETS (ID BIGINT NOT NULL, SECRET BLOB SUB_TYPE BINARY);
COMMIT;
)";

} // namespace

class TBaseDatabaseDataModuleTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        scripts << QString::fromLatin1(FixtureScript);
        createDatabase(scripts, connectOptions());
    }

    static void TearDownTestSuite()
    {
        // The pooled connections still attached would keep the database from being dropped.
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
        dropDatabase();
    }

    /// The settings caches are per database alias and live as long as the
    /// process, so each test names the database its own way.
    static QString testAlias()
    {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    static std::unique_ptr<TBaseDatabaseDataModule> makeSession(qint64 agency = Agency,
                                                                const QString &appUser = QStringLiteral("Agent1"),
                                                                const QString &alias = testAlias())
    {
        TDatabaseInfo info;
        TIBDatabaseDataModule::SetItemInfo(info, alias, databasePath(), QStringLiteral("SYSDBA"), {}, {}, {});
        auto session = std::make_unique<TBaseDatabaseDataModule>(info);
        TSessionIdentity identity;
        identity.AppName = QStringLiteral("Kestrovane");
        identity.AppType = 2000;
        identity.AgencyNo = agency;
        identity.AppUserName = appUser;
        identity.Username = appUser.isEmpty() ? QStringLiteral("SYSDBA") : appUser;
        session->SetSessionIdentity(identity);
        return session;
    }

    static void execute(const QString &sql)
    {
        FbTransaction transaction(database());
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
        transaction.commit();
    }

    static QVariant selectOne(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
        return statement.next() ? statement.value(0) : QVariant();
    }
};

TEST_F(TBaseDatabaseDataModuleTest, CreatesTheSettingsTablesKeyedByAgency)
{
    execute("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDSTRVALUE) values (4294967300, 2016, 'Mail')");
    EXPECT_EQ(selectOne("select AGENCY_LINKNO from VELOR_SETTINGS where FIELDNO = 2016"), qlonglong(4294967300LL));
    // Agency and number are the key: the same number in another agency is another row.
    execute("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDSTRVALUE) values (4294967301, 2016, 'Mail')");
    EXPECT_THROW(execute("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO) values (4294967300, 2016)"),
                 DatabaseUniqueKeyError);
    EXPECT_EQ(selectOne("select count(*) from VELOR_GLOBAL"), qlonglong(0));
    EXPECT_EQ(selectOne("select count(*) from AGENCY_VERSCHEDULE"), qlonglong(0));
}

TEST_F(TBaseDatabaseDataModuleTest, NestedHoldsShareOneConnectionAndOnlyTheLastReleaseGivesItBack)
{
    auto session = makeSession();
    session->GrabDatabaseConnection(QStringLiteral("Login"));
    TDMBaseDatabaseConnection *connection = session->DatabaseConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->SessionID(), session->SessionID());

    session->GrabDatabaseConnection(QStringLiteral("TdmServerProfile:GetData"));
    session->GrabDatabaseConnection(QStringLiteral("TdmServerProfile:ApplyUpdates"));
    EXPECT_EQ(session->DatabaseConnectionCount(), 3);
    EXPECT_EQ(session->DatabaseConnection(), connection);
    session->ReleaseDatabaseConnection(false);
    session->ReleaseDatabaseConnection(false);
    EXPECT_TRUE(session->Connected());
    EXPECT_EQ(session->DatabaseConnectionCount(), 1);

    session->ReleaseDatabaseConnection(false);
    EXPECT_FALSE(session->Connected());
    EXPECT_EQ(session->DatabaseConnection(), nullptr);
    EXPECT_TRUE(connection->SessionID().isEmpty());
    EXPECT_EQ(failureOf<EVelorDatabaseException>([&] { session->ReleaseDatabaseConnection(false); }),
              QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection: DatabaseConnectionCount=0"));

    // The connection went back to its pool: the next session of that database and login gets it.
    auto next = makeSession();
    next->GrabDatabaseConnection(QStringLiteral("Login"));
    EXPECT_EQ(next->DatabaseConnection(), connection);
    next->ReleaseDatabaseConnection(false);
}

TEST_F(TBaseDatabaseDataModuleTest, ForcedReleaseDestroysTheConnectionOnlyWithoutAnApplicationLogin)
{
    struct Case
    {
        const char *name;
        QString appUser;
        int membersLeft;
    };
    const Case cases[] = {
        {"database login", QString(), 0},
        {"application login", QStringLiteral("Agent1"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto session = makeSession(Agency, c.appUser, testAlias() + QString::fromLatin1(c.name));
        const int before = IBDatabaseModPool().Count();
        session->GrabDatabaseConnection(QStringLiteral("Login"));
        session->GrabDatabaseConnection(QStringLiteral("Nested"));
        session->ReleaseDatabaseConnection(true);
        EXPECT_EQ(session->DatabaseConnectionCount(), 0);
        EXPECT_FALSE(session->Connected());
        EXPECT_EQ(IBDatabaseModPool().Count(), before + c.membersLeft);
    }
}

TEST_F(TBaseDatabaseDataModuleTest, ReleaseRollsBackATransactionLeftOpen)
{
    auto session = makeSession();
    session->GrabDatabaseConnection(QStringLiteral("Login"));
    TDMBaseDatabaseConnection *connection = session->DatabaseConnection();
    session->StartDBTransaction(false);
    DatabaseQuery insert(*session->DBConnection(), *session->ReadWriteTransaction(),
                         "insert into KV_SECRETS (ID) values (77)");
    insert.execute(*session->ReadWriteTransaction());
    session->ReleaseDatabaseConnection(false);
    EXPECT_EQ(connection->NestedTransactionCount(), 0);
    EXPECT_EQ(selectOne("select count(*) from KV_SECRETS where ID = 77"), qlonglong(0));
}

TEST_F(TBaseDatabaseDataModuleTest, ATransactionOfAScopeCommitsOnlyWhenToldAndGivesTheHoldBack)
{
    auto session = makeSession();
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "left uncommitted");
        {
            SessionTransaction transaction(session->Connection(), QStringLiteral("Insert"));
            EXPECT_EQ(session->DatabaseConnectionCount(), 1);
            DatabaseQuery insert(*session->DBConnection(), *session->ReadWriteTransaction(),
                                 "insert into KV_SECRETS (ID) values (78)");
            insert.execute(*session->ReadWriteTransaction());
            if (commit)
                transaction.commit();
        }
        EXPECT_EQ(session->DatabaseConnectionCount(), 0);
        EXPECT_EQ(selectOne("select count(*) from KV_SECRETS where ID = 78"), qlonglong(commit ? 1 : 0));
    }
}

TEST_F(TBaseDatabaseDataModuleTest, GrabRefusesADatabaseWithoutLoginOrPath)
{
    struct Case
    {
        const char *name;
        QString username;
        QString path;
        QString message;
    };
    const Case cases[] = {
        {"no login", QString(), QStringLiteral("/srv/agency/kv.fdb"), QStringLiteral("Database UserName is Blank")},
        {"no folder", QStringLiteral("SYSDBA"), QStringLiteral("kv.fdb"), QStringLiteral("Database Path is Blank")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDatabaseInfo info;
        TIBDatabaseDataModule::SetItemInfo(info, testAlias(), c.path, c.username, {}, {}, {});
        TBaseDatabaseDataModule session(info);
        EXPECT_EQ(failureOf<EVelorDatabaseException>([&] { session.GrabDatabaseConnection("Login"); }), c.message);
        EXPECT_EQ(session.DatabaseConnectionCount(), 0);
    }
}

TEST_F(TBaseDatabaseDataModuleTest, QueryResultStaysReadableAfterTheReleaseAndIsTheSessionsAgencyOnly)
{
    execute("insert into VELOR_GLOBAL (AGENCY_LINKNO, EOPDATE) values (4, '2025-12-31')");
    execute("insert into VELOR_GLOBAL (AGENCY_LINKNO, EOPDATE) values (5, '2026-06-30')");
    auto session = makeSession();
    DataSet &rows = session->RunQuery(
        "select AGENCY_LINKNO, EOPDATE, cast('abc' as char(5)) PADDED from VELOR_GLOBAL where AGENCY_LINKNO = :AgencyNo",
        true);
    EXPECT_EQ(session->DatabaseConnectionCount(), 0);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName("AGENCY_LINKNO").asLargeInt(), Agency);
    EXPECT_EQ(rows.fieldByName("EOPDATE").asDateTime().date(), QDate(2025, 12, 31));
    EXPECT_EQ(rows.fieldByName("PADDED").size(), 5);

    EXPECT_TRUE(session->RunQueryEOF("select 1 from VELOR_GLOBAL where AGENCY_LINKNO = 99", false));
    EXPECT_FALSE(session->RunQueryEOF("select 1 from VELOR_GLOBAL where AGENCY_LINKNO = :AgencyNo", true));
}

TEST_F(TBaseDatabaseDataModuleTest, ALogoutKeepsNoRowsOfTheSessionsLastQuery)
{
    execute("insert into VELOR_GLOBAL (AGENCY_LINKNO, EOPDATE) values (6, '2026-01-31')");
    auto session = makeSession(6);
    DataSet &rows = session->RunQuery("select AGENCY_LINKNO, EOPDATE from VELOR_GLOBAL where AGENCY_LINKNO = :AgencyNo",
                                      true);
    ASSERT_EQ(rows.recordCount(), 1);
    session->Logout();
    EXPECT_FALSE(rows.isActive()) << "a logged-out session holds no rows of its last query";
    EXPECT_EQ(rows.recordCount(), 0);
}

TEST_F(TBaseDatabaseDataModuleTest, QueryReadsEachColumnTypeAsItsFieldTypeWithNullsAndTrimming)
{
    // One row of values and one of NULLs, one column per kind of source type.
    const char sql[] =
        "select cast(1099511627777 as bigint) BIG, cast(-12 as smallint) SMALL, cast(70000 as integer) WHOLE, "
        "cast(12.34 as numeric(18,2)) MONEY, cast(1.2345678 as numeric(18,7)) FINE, "
        "cast(2.5 as double precision) RATE, cast('2026-03-29' as date) ON_DAY, cast('23:59:58.123' as time) CLOCK, "
        "cast('2026-03-29 02:30:00.456' as timestamp) STAMP, cast('Ève ' as varchar(10)) NAME, "
        "cast('ab' as char(4)) CODE, cast('x' as varchar(3) character set octets) RAW, "
        "cast('memo text ' as blob sub_type text) MEMO, true FLAG, 1 ORD from RDB$DATABASE "
        "union all select cast(null as bigint), cast(null as smallint), cast(null as integer), "
        "cast(null as numeric(18,2)), cast(null as numeric(18,7)), cast(null as double precision), "
        "cast(null as date), cast(null as time), cast(null as timestamp), cast(null as varchar(10)), "
        "cast(null as char(4)), cast(null as varchar(3) character set octets), cast(null as blob sub_type text), "
        "cast(null as boolean), 2 from RDB$DATABASE order by 15";
    struct Case
    {
        const char *field;
        FieldType type;
        QVariant value;
        QVariant trimmed; // when trailing blanks are trimmed; invalid: as value
    };
    const Case cases[] = {
        {"BIG", ftLargeint, QVariant::fromValue<qlonglong>(1099511627777LL), {}},
        {"SMALL", ftSmallint, -12, {}},
        {"WHOLE", ftInteger, 70000, {}},
        {"MONEY", ftFMTBcd, QVariant::fromValue(Currency::fromRaw(123400)), {}},
        {"FINE", ftFMTBcd, QVariant::fromValue(Currency::fromRaw(12346)), {}},
        {"RATE", ftFloat, 2.5, {}},
        {"ON_DAY", ftDate, QDate(2026, 3, 29), {}},
        {"CLOCK", ftTime, QTime(23, 59, 58, 123), {}},
        {"STAMP", ftDateTime, QDateTime(QDate(2026, 3, 29), QTime(2, 30, 0, 456), Qt::UTC), {}},
        {"NAME", ftWideString, QStringLiteral("Ève "), QStringLiteral("Ève")},
        {"CODE", ftWideString, QStringLiteral("ab  "), QStringLiteral("ab")},
        {"RAW", ftBlob, QByteArray("x"), {}},
        {"MEMO", ftWideMemo, QStringLiteral("memo text "), QStringLiteral("memo text")},
        {"FLAG", ftBoolean, true, {}},
    };
    auto session = makeSession();
    for (const bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "trimming trailing blanks" : "keeping trailing blanks");
        // The option belongs to the session's result dataset and holds for its next read.
        session->RunQuery(QStringLiteral("select 1 from RDB$DATABASE"), false).setTrimTrailingBlanks(trim);
        DataSet &rows = session->RunQuery(QString::fromUtf8(sql), false);
        ASSERT_EQ(rows.recordCount(), 2);
        ASSERT_EQ(rows.fieldByName("ORD").asInteger(), 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.field);
            const Field &field = rows.fieldByName(QString::fromLatin1(c.field));
            EXPECT_EQ(field.dataType(), c.type);
            EXPECT_EQ(field.value(), trim && c.trimmed.isValid() ? c.trimmed : c.value);
        }
        rows.next();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.field);
            EXPECT_TRUE(rows.fieldByName(QString::fromLatin1(c.field)).isNull());
        }
    }
}

TEST_F(TBaseDatabaseDataModuleTest, QueryFailingOnAValueLeavesNoRowsOfAnEarlierQueryBehind)
{
    auto session = makeSession();
    DataSet &rows = session->RunQuery("select 1 ONE from RDB$DATABASE", false);
    ASSERT_EQ(rows.recordCount(), 1);
    // Too large for a money amount once given four decimals.
    const QString message = failureOf<EVelorDatabaseException>([&] {
        session->RunQuery("select 1 ONE from RDB$DATABASE union all "
                          "select cast(92233720368547758 as numeric(18,2)) from RDB$DATABASE",
                          false);
    });
    EXPECT_EQ(message, QStringLiteral("A NUMERIC value is too large for a money amount."));
    EXPECT_FALSE(rows.isActive());
    EXPECT_EQ(session->DatabaseConnectionCount(), 0);
}

TEST_F(TBaseDatabaseDataModuleTest, GeneratorValueIsTheFirstOfTheReservedBlockWithoutNarrowing)
{
    struct Case
    {
        const char *name;
        qint64 current;
        int count;
        qint64 first;
    };
    const Case cases[] = {
        {"small block", 100, 5, 101},
        {"above 32 bits", 4294967290LL, 10, 4294967291LL},
        {"one value above 2^31", 2147483647LL, 1, 2147483648LL},
    };
    auto session = makeSession();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("alter sequence KV_SESSION_GEN restart with " + QString::number(c.current));
        EXPECT_EQ(session->GetGeneratorValue("KV_SESSION_GEN", c.count), c.first);
        EXPECT_EQ(selectOne("select gen_id(KV_SESSION_GEN, 0) from RDB$DATABASE"), qlonglong(c.current + c.count));
    }
    EXPECT_EQ(session->Connection().WithConnection("GetNextGeneratorValueSQL",
                                                   [](TDMBaseDatabaseConnection &c) {
                                                       return c.GetGeneratorSQL("KV_SESSION_GEN", 1);
                                                   }),
              QStringLiteral("gen_id(KV_SESSION_GEN, 1)"));
    EXPECT_EQ(failureOf<EVelorDatabaseException>([&] { session->GetGeneratorValue({}, 1); }),
              QStringLiteral("TBaseDatabaseDataModule.GetGeneratorValue Error: Generator Name is blank"));
}

TEST_F(TBaseDatabaseDataModuleTest, ChangeLogRowsCarryTheUserTheyWereWrittenFor)
{
    execute("delete from CHANGELOG");
    auto session = makeSession();
    session->LogMsg("PROFILE", "Update", 4294967297LL, "Name changed", "NAME", "Ann", "Anna");
    session->LogSystemEvent("Logout", "Session ended", -1, "clerk2");

    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement rows(database(), transaction,
                     "select TABLENAME, LOGACTION, RECNO, FIELDNAME, OLDVALUE, NEWVALUE, USERID, AGENCY_LINKNO "
                     "from CHANGELOG order by TABLENAME");
    rows.execute(transaction);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value("TABLENAME"), QStringLiteral("PROFILE"));
    EXPECT_EQ(rows.value("RECNO"), qlonglong(4294967297LL));
    EXPECT_EQ(rows.value("NEWVALUE"), QStringLiteral("Anna"));
    EXPECT_EQ(rows.value("USERID"), QStringLiteral("AGENT1"));
    EXPECT_EQ(rows.value("AGENCY_LINKNO"), qlonglong(Agency));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value("TABLENAME"), QStringLiteral("System"));
    EXPECT_EQ(rows.value("LOGACTION"), QStringLiteral("Logout"));
    EXPECT_FALSE(rows.value("RECNO").isValid());
    EXPECT_EQ(rows.value("FIELDNAME"), QString());
    EXPECT_EQ(rows.value("USERID"), QStringLiteral("CLERK2"));
    EXPECT_FALSE(rows.next());
}

TEST_F(TBaseDatabaseDataModuleTest, PoolStatusNamesTheConnectionAndSettingsPools)
{
    const QJsonObject status = QJsonDocument::fromJson(TBaseDatabaseDataModule::PoolStatusJSON().toUtf8()).object();
    EXPECT_EQ(status.value("Interbase").toObject().value("Name").toString(), QStringLiteral("IBDatabaseModPool"));
    EXPECT_EQ(status.value("AgencySettings").toObject().value("Name").toString(), QStringLiteral("AgencySettingsPool"));
    EXPECT_EQ(status.value("UserProfile").toObject().value("Name").toString(), QStringLiteral("UserProfilePool"));
}
