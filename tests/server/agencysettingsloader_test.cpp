/*
 * Runs agency logins against a database built once for the suite and checks what the session, the
 * tables and the process-wide settings cache hold afterwards. A typical test seeds settings rows,
 * makes a session and passes it to login, which takes a connection and loads the settings. After a
 * successful login the test releases that connection itself. The database and the cache outlive a
 * single test, so the tests keep apart by using their own agency numbers and database aliases.
 */
#include "server/agencysettingsloader.h"

#include "data/agencysettingscache.h"
#include "data/databasequery.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"

#include "data/schemascripts.h"
#include "common/failureof.h"
#include "server/loadagencysettings.h"
#include "server/servermodulefixture.h"

#include <QBuffer>

#include <functional>
#include <memory>

namespace {

// Default for makeSession. The tests pass their own numbers instead, so the rows one test stores
// do not change what another one loads.
const qint64 Agency = 4;

/*
 * What the tests need beyond the agency scripts: a table for enciphered
 * values, and the card-holding tables the key creation looks into, with the
 * columns it reads (created only while the agency scripts do not create them
 * yet).
 */
const char FixtureScript[] = R"(
CREATE TABLE KV_SECRETS (ID BIGINT NOT NULL, SECRET BLOB SUB_TYPE BINARY);
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CC (CCNUMBER VARCHAR(35), NUMBERENCRYPT BLOB, AGENCY_LINKNO BIGINT)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PAYMENT')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PAYMENT (CKCCNO VARCHAR(35), CKCCNOENCRYPT BLOB, AGENCY_LINKNO BIGINT)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BOOKING')) THEN
    EXECUTE STATEMENT 'CREATE TABLE BOOKING (VAVIREZEZCCNO VARCHAR(35), VAVIREZEZCCNOENCRYPT BLOB, '
                      || 'AGENCY_LINKNO BIGINT)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RESCARDRESERVATION')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RESCARDRESERVATION (PAY1CHECKCCNO VARCHAR(35), PAY1CHECKCCNOENCRYPT BLOB, '
                      || 'AGENCY_LINKNO BIGINT)';
END^
SET TERM ; ^
COMMIT;
)";

// Puts the process's agency settings cache on a clock the test moves, and back on the real one afterwards.
class AgencyCacheClock
{
public:
    // The clock callback holds its own copy of the shared pointer, so it sees each later advance
    // and the time it reads stays alive as long as the callback does.
    explicit AgencyCacheClock(const QDateTime &start) : m_now(std::make_shared<QDateTime>(start))
    {
        AgencySettingsPool().SetClock([now = m_now] { return *now; });
    }
    // The pool outlives the test, so without this reset later tests would run on a clock that no
    // longer moves.
    ~AgencyCacheClock()
    {
        AgencySettingsPool().SetClock([] { return QDateTime::currentDateTime(); });
    }
    void advance(qint64 seconds) { *m_now = m_now->addSecs(seconds); }
    QDateTime now() const { return *m_now; }

private:
    std::shared_ptr<QDateTime> m_now;
};

} // namespace

/*
 * The agency settings record a login loads, against a real agency database:
 * the agency key (created on the first login), the checks that refuse a
 * database, and the agency settings cache.
 */
class AgencySettingsLoaderTest : public ServerModuleFixture
{
protected:
    // Runs once before the first test of the suite, so rows committed by one test are still there
    // for the next. GTEST_FAIL returns at once, and no database is created without scripts.
    static void SetUpTestSuite()
    {
        QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        // Must come last: its existence checks can only skip the tables that the agency scripts
        // have already created.
        scripts << QString::fromLatin1(FixtureScript);
        createDatabase(scripts, connectOptions());
    }

    /// The settings caches are per database alias and live as long as the
    /// process, so each test names the database its own way.
    static QString testAlias()
    {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Each call gives a separate session with its own identity. Two sessions with the same agency
    // and alias can share a cached settings record; passing another alias forces the second one to
    // read the database.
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
        // The user name may not stay empty, so a session without an application user goes by the
        // database administrator's name.
        identity.Username = appUser.isEmpty() ? QStringLiteral("SYSDBA") : appUser;
        session->SetSessionIdentity(identity);
        return session;
    }

    /// What a login does before its settings load: hold the connection, then load.
    static void login(TBaseDatabaseDataModule &session)
    {
        // On success the connection stays held and the caller has to release it. On failure it is
        // released here before the exception goes on, so a refused login leaves a connection count
        // of zero.
        session.GrabDatabaseConnection(QStringLiteral("Login"));
        try {
            loadAgencySettings(session);
        } catch (...) {
            session.ReleaseDatabaseConnection(false);
            throw;
        }
    }

    static void insertSetting(qint64 agency, int fieldNo, const QString &value)
    {
        // Uses a transaction of its own and commits it, so that the session logging in afterwards
        // can see the row from its own connection.
        FbTransaction transaction(database());
        // FieldNo appears twice in the statement but is bound once, so FIELDNAME receives the
        // number as well. A row for field 47 is therefore named 47 here, not VELORCIPHERGUID as
        // when the login creates it.
        FbStatement insert(database(), transaction,
                           "insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) "
                           "values (:Agency, :FieldNo, :FieldNo, :Value)");
        insert.bindValue("Agency", agency);
        insert.bindValue("FieldNo", fieldNo);
        insert.bindValue("Value", value);
        insert.execute(transaction);
        transaction.commit();
    }
};

TEST_F(AgencySettingsLoaderTest, FirstLoginOfAnAgencyCreatesItsKeyAndLaterLoginsFindIt)
{
    const qint64 agency = 20;
    auto first = makeSession(agency);
    login(*first);
    EXPECT_EQ(first->TableVersion(), 117);
    EXPECT_EQ(first->TableMinorVersion(), 4);
    EXPECT_EQ(first->MinVersion(), QStringLiteral("4.05.00.030"));
    const QString key = first->CipherKeyString();
    EXPECT_EQ(key.size(), 32);
    EXPECT_NE(key, QString(32, u'0'));
    EXPECT_EQ(value("select FIELDNAME from VELOR_SETTINGS where AGENCY_LINKNO = 20 and FIELDNO = 47"),
              QStringLiteral("VELORCIPHERGUID"));
    // Creating the key must leave exactly one change log entry, tied to no record number.
    EXPECT_EQ(value("select count(*) from CHANGELOG where AGENCY_LINKNO = 20 and TABLENAME = 'System' "
                        "and LOGACTION = 'Initialization' and DESCRIPTION = 'Setting Encryption Key' "
                        "and RECNO is null"),
              qlonglong(1));
    first->ReleaseDatabaseConnection(false);

    // Another database alias misses the cache and reads the key from the settings.
    auto later = makeSession(agency, QStringLiteral("Agent2"), testAlias() + QStringLiteral(" again"));
    login(*later);
    EXPECT_EQ(later->CipherKeyString(), key);
    // Field 47 holds the key guid and field 48 its check value. The count is still two after the
    // second login, so that login added no key rows of its own.
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where AGENCY_LINKNO = 20 and FIELDNO in (47, 48)"),
              qlonglong(2));
    later->ReleaseDatabaseConnection(false);
}

TEST_F(AgencySettingsLoaderTest, EncipheredValuesRoundTripBetweenSessionsOfTheAgency)
{
    const qint64 agency = 21;
    auto writer = makeSession(agency);
    login(*writer);
    const QString number = QStringLiteral("4000 0012 3456 7899");
    writer->StartDBTransaction(false);
    {
        // The block destroys the query before the commit below, so no statement is left open on
        // the transaction when it ends.
        DatabaseQuery insert(*writer->DBConnection(), *writer->ReadWriteTransaction(),
                             "insert into KV_SECRETS (ID, SECRET) values (:ID, :SECRET)");
        insert.statement().bindValue("ID", 1);
        writer->EncryptParam(number, insert.statement(), "SECRET");
        insert.execute(*writer->ReadWriteTransaction());
        insert.statement().bindValue("ID", 2);
        // Empty text is stored as SQL null rather than as an enciphered empty value; the read of
        // row 2 below relies on this.
        writer->EncryptParam({}, insert.statement(), "SECRET");
        insert.execute(*writer->ReadWriteTransaction());
    }
    writer->CommitDBTransaction();
    writer->ReleaseDatabaseConnection(false);

    const QByteArray stored = value("select SECRET from KV_SECRETS where ID = 1").toByteArray();
    EXPECT_FALSE(stored.isEmpty());
    // The last four digits must not be readable in the stored bytes, which would show that the
    // number went in as plain text.
    EXPECT_FALSE(stored.contains("7899"));
    EXPECT_FALSE(value("select SECRET from KV_SECRETS where ID = 2").isValid());

    // The different alias keeps this session from taking the writer's cached record, so
    // deciphering works only if the key loaded from the settings is the same.
    auto reader = makeSession(agency, QStringLiteral("Agent2"), testAlias() + QStringLiteral(" reader"));
    login(*reader);
    DataSet &rows = reader->RunQuery("select ID, SECRET from KV_SECRETS where ID in (1, 2) order by ID", false);
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(reader->DecryptField(rows.fieldByName("SECRET")), number);
    rows.next();
    // Row 2 holds null, which deciphers to an empty string without raising an error.
    EXPECT_EQ(reader->DecryptField(rows.fieldByName("SECRET")), QString());

    // The same through a dataset field and a stream.
    DataSet local;
    FieldDefs defs;
    defs.add("SECRET", ftBlob);
    local.setFieldDefs(defs);
    local.createDataSet();
    local.append();
    reader->EncryptField(number, local.fieldByName("SECRET"));
    local.post();
    // Enciphering is repeatable: the same text under the same key gives the very bytes the first
    // session stored. Adding a random part to each value would break this expectation.
    EXPECT_EQ(local.fieldByName("SECRET").value().toByteArray(), stored);
    QBuffer plain;
    plain.open(QIODevice::ReadWrite);
    reader->DecryptFieldToStream(local.fieldByName("SECRET"), plain);
    // The stream receives the text as Latin-1, one byte for each character, not as UTF-16.
    EXPECT_EQ(plain.data(), number.toLatin1());
    local.edit();
    // Replaces a filled field with empty text, which has to clear it to null and not leave the old
    // bytes behind.
    reader->EncryptField({}, local.fieldByName("SECRET"));
    local.post();
    EXPECT_TRUE(local.fieldByName("SECRET").isNull());
    reader->ReleaseDatabaseConnection(false);
}

TEST_F(AgencySettingsLoaderTest, LoginRefusesAnAgencyWhoseSettingsAreNotSound)
{
    // A properly formed check value, but made with a key other than the one stored beside it, so
    // only the comparison of the two can refuse it.
    const QString foreignTest = EncryptStringToHex(TBaseDatabaseDataModule::TestCardNumber,
                                                   HexToKey("00112233445566778899AABBCCDDEEFF"));
    struct Case
    {
        const char *name;
        qint64 agency;
        // Called when the case's turn comes, so its rows are stored just before its own login.
        std::function<void()> setUp;
        QString message;
    };
    // The first two cases store only one of fields 47 and 48, and the third stores both but with
    // values that do not match. The last two have neither field, so the login would create a key,
    // yet card data is already present. A masked number is enough for that, and so is a single
    // enciphered byte.
    const Case cases[] = {
        {"key guid without check value", 31, [] { insertSetting(31, 47, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"); },
         QStringLiteral("Database Partially Encrypted")},
        {"check value without key guid", 32, [] { insertSetting(32, 48, "0011"); },
         QStringLiteral("Database Partially Encrypted")},
        {"check value of another key", 33,
         [&] {
             insertSetting(33, 47, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
             insertSetting(33, 48, foreignTest);
         },
         QStringLiteral("Invalid Encryption Key")},
        {"card numbers stored before any key", 34,
         [] { run("insert into CC (CCNUMBER, AGENCY_LINKNO) values ('4111-XXXX-1111', 34)"); },
         QStringLiteral("Cannot set encryption key on a database that already hass CC data")},
        {"enciphered payment number before any key", 35,
         [] { run("insert into PAYMENT (CKCCNOENCRYPT, AGENCY_LINKNO) values (x'00', 35)"); },
         QStringLiteral("Cannot set encryption key on a database that already hass CC data")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // The agency number makes the alias unique to the case, for example the test name followed
        // by 31.
        const QString alias = testAlias() + QString::number(c.agency);
        auto session = makeSession(c.agency, QStringLiteral("Agent1"), alias);
        EXPECT_EQ(failureOf<EVelorDatabaseConnectException>([&] { login(*session); }), c.message);
        // Holds because login releases the connection before it passes the exception on.
        EXPECT_EQ(session->DatabaseConnectionCount(), 0);
        TAgencySettingsRec cached;
        // A refused login must not leave a record in the cache, or the next login could be served
        // from it and skip the checks.
        EXPECT_FALSE(AgencySettingsPool().GetAgencySettings(session->AgencyCacheTag(), cached));
    }
    // A refused key creation stores no part of a key.
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where AGENCY_LINKNO in (34, 35)"), qlonglong(0));
}

TEST_F(AgencySettingsLoaderTest, AFailedLastUpdateRefusesEveryLoginButAnAdministrator)
{
    // Field 49 is split at semicolons into program, version and reason. The first value gives
    // version 5.1 and the reason "disk full". In the second those three parts are empty and
    // "pending" comes fourth, so the message has neither a reason nor a program to run.
    insertSetting(36, 49, "Kestrovane;5.1;disk full");
    insertSetting(37, 49, ";;;pending");
    struct Case
    {
        const char *name;
        qint64 agency;
        int authorization;
        QString message; ///< empty: admitted
    };
    // Agencies 36 and 37 each appear twice with the same stored failure, so the authorization
    // alone decides: 1 and -1 are refused, 0 and 2 admitted. Agency 39 has no field 49 and admits
    // even authorization 1.
    const Case cases[] = {
        {"agent, program and version named", 36, 1,
         QStringLiteral("The last update to the database failed. (Reason: disk full)\n\n"
                        "Please run Kestrovane version 5.1 or higher.")},
        {"login without rights, no version named", 37, -1, QStringLiteral("The last update to the database failed.")},
        {"administrator", 36, 0, {}},
        {"pseudo administrator", 37, 2, {}},
        {"login of an agency whose update did not fail", 39, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto session = makeSession(c.agency);
        // Loading the settings succeeds even after a failed update. The refusal is a separate
        // step, because it depends on the user's authorization.
        login(*session);
        // Has to be set before CheckLastUpdate, which decides by it whether a failed update
        // matters.
        session->SetUserAuthorization(c.authorization);
        if (c.message.isEmpty())
            EXPECT_NO_THROW(AgencySettingsLoader(*session).CheckLastUpdate());
        else
            EXPECT_EQ(failureOf<EVelorDatabaseConnectException>([&] { AgencySettingsLoader(*session).CheckLastUpdate(); }),
                      c.message);
        session->ReleaseDatabaseConnection(false);
    }
}

TEST_F(AgencySettingsLoaderTest, LoginRefusesADatabaseBelowTheRequiredVersion)
{
    run("update TABLEVERSION set VQZMINORVERSIONNO = 2 where ACTIVEVERSION = 'Y'");
    auto session = makeSession(38);
    // The message is only kept here and compared after the version row is raised to 3, so a failed
    // expectation cannot leave the shared database refusing the logins of later tests. No release
    // is needed, as login does that when it throws.
    const QString message = failureOf<EVelorDatabaseVersionException>([&] { login(*session); });
    run("update TABLEVERSION set VQZMINORVERSIONNO = 3 where ACTIVEVERSION = 'Y'");
    EXPECT_EQ(message, QStringLiteral("You must upgrade your database to version 117.3 before running Kestrovane. "
                                      "To perform the upgrade, run DBUP.EXE in the Velor Common Files directory."));
}

TEST_F(AgencySettingsLoaderTest, CachedRecordServesFifteenWholeMinutesAndExpiryDaysAreAlwaysRead)
{
    const qint64 agency = 40;
    // Field 29 is read back as AllowBranch and field 51 as PasswordExpireXDays.
    insertSetting(agency, 29, "1");
    insertSetting(agency, 51, "30");
    // Set before the first login, so that the cached record is stamped with exactly 09:00:00.
    AgencyCacheClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QDateTime stored = clock.now();
    auto first = makeSession(agency);
    login(*first);
    EXPECT_EQ(first->AllowBranch(), 1);
    EXPECT_EQ(first->PasswordExpireXDays(), 30);
    first->ReleaseDatabaseConnection(false);

    // Both rows change behind the cache's back. A session that still reports 1 and 30 was served
    // from the cache, while one that reports 2 and 45 read the tables.
    run("update VELOR_SETTINGS set FIELDSTRVALUE = '2' where AGENCY_LINKNO = 40 and FIELDNO = 29");
    run("update VELOR_SETTINGS set FIELDSTRVALUE = '45' where AGENCY_LINKNO = 40 and FIELDNO = 51");

    // This is 959 seconds, so the clock shows 09:15:59. The age counts in whole minutes, which
    // makes it fifteen, and the record is still served.
    clock.advance(15 * 60 + 59);
    auto cached = makeSession(agency, QStringLiteral("Agent2"));
    login(*cached);
    EXPECT_EQ(cached->AllowBranch(), 1);
    EXPECT_EQ(cached->CipherKeyString(), first->CipherKeyString());
    // The record carries no expiry days; they come from the (cached) setting.
    EXPECT_EQ(cached->PasswordExpireXDays(), 30);
    cached->ReleaseDatabaseConnection(false);

    // One more second makes 960, or 09:16:00. The age is now sixteen whole minutes and the record
    // is loaded again.
    clock.advance(1);
    auto reloaded = makeSession(agency, QStringLiteral("Agent3"));
    login(*reloaded);
    EXPECT_EQ(reloaded->AllowBranch(), 2);
    EXPECT_EQ(reloaded->PasswordExpireXDays(), 45);
    reloaded->ReleaseDatabaseConnection(false);
    TAgencySettingsRec record;
    // Asserted rather than expected, because the record's fields mean nothing if the lookup found
    // none.
    ASSERT_TRUE(AgencySettingsPool().GetAgencySettings(reloaded->AgencyCacheTag(), record));
    // The reload stamps the record with the time of the reload, 09:16:00, so a new period starts
    // from there.
    EXPECT_EQ(record.RefreshTimestamp, stored.addSecs(16 * 60));
    EXPECT_EQ(record.AllowBranch, 2);
}

TEST_F(AgencySettingsLoaderTest, TheSessionsEditionIsTheStoredEditionNumberAndNoneWithoutOne)
{
    const struct
    {
        qint64 agency;
        const char *stored; // null: the agency never stored an edition
        int edition;
    } cases[] = {{41, "18", 18}, {42, nullptr, 0}, {43, "", 0}, {44, "Lumerra", 0}};
    // Only a stored number yields an edition: 18 stays 18, while text such as the last case's
    // gives 0 and does not fail the login.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.agency);
        // A null pointer stores no row at all, which keeps the missing setting apart from the one
        // stored without text.
        if (c.stored)
            insertSetting(c.agency, 2060, QString::fromLatin1(c.stored));
        auto session = makeSession(c.agency, QStringLiteral("Agent1"), testAlias() + QString::number(c.agency));
        login(*session);
        EXPECT_EQ(session->KSWPrivateLabelNo(), c.edition);
        session->ReleaseDatabaseConnection(false);
    }
}
