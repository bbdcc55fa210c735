#include "data/databasecreator.h"

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/schemaupgrade.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tibdatabasedatamodule.h"
#include "platform/registry.h"

#include "databasecreatortest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <typeinfo>
#include <optional>

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const std::optional<QByteArray> &value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_old); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char *m_name;
    std::optional<QByteArray> m_old;
};

// A loopback port nobody listens on.
QString closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return QStringLiteral("1");
    const QString port = QString::number(server.serverPort());
    server.close();
    return port;
}

} // namespace

TEST_F(DatabaseCreatorTest, NewDatabaseHoldsTheSchemaTheVersionTheDemoAgencyAndItsAdministrator)
{
    const QString target = path(QStringLiteral("agency.fdb"));
    DatabaseCreator made = creator();
    made.setAdministratorPassword(QStringLiteral("First#Pass9"));
    made.create(target);

    // Complete under its own name, with nothing else left in the folder.
    EXPECT_EQ(filesIn(folder()), QStringList{QStringLiteral("agency.fdb")});

    FbAttachment database;
    database.attach(target, DatabaseCreator::defaultLogin());
    EXPECT_EQ(database.pageSize(), 8192);
    EXPECT_TRUE(database.forcedWrites());
    EXPECT_EQ(selectOne(database, "select MON$SQL_DIALECT from MON$DATABASE").toInt(), 3);
    EXPECT_EQ(selectOne(database, "select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE").toString(), "UTF8");
    EXPECT_EQ(DatabaseCreator::checkAttached(database), DatabaseCreator::ProgramTableVersion);
    EXPECT_EQ(selectOne(database, "select count(*) from TABLEVERSION").toInt(), 1);
    EXPECT_EQ(selectOne(database, "select AGENCYNO from AGENCY").toLongLong(), DatabaseCreator::DemoAgencyNo);
    // Every table of the scripts is there, the users' too.
    EXPECT_EQ(selectOne(database, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                  "('USERPROFILE', 'USERSECURITYITEM', 'VELOR_SETTINGS', 'CHANGELOG')")
                  .toInt(),
              4);

    // The agency key is found the way a session finds it, and proves itself.
    const QString guid =
        selectOne(database, "select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 47 and AGENCY_LINKNO = 1")
            .toString();
    const QString test =
        selectOne(database, "select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 48 and AGENCY_LINKNO = 1")
            .toString();
    CipherKey key{};
    TIBDatabaseDataModule().GetEncryptionCipherKey(guid, key);
    EXPECT_EQ(DecryptHexToString(test, key), TBaseDatabaseDataModule::TestCardNumber);

    FbTransaction transaction(database, {.readOnly = true});
    FbStatement user(database, transaction,
                     "select USERPROFILENO, AUTHORIZATION, CURRENTPASSWORDHASH, LOGINPASSWORD, PSWDLASTMOD, "
                     "AGENCY_LINKNO from USERPROFILE where LOGINNAME = 'ADMIN'");
    user.execute(transaction);
    ASSERT_TRUE(user.next());
    const qint64 userNo = user.value(0).toLongLong();
    EXPECT_EQ(user.value(1).toInt(), 2) << "the database administrator login, as SYSDBA";
    const QString hash = user.value(2).toString();
    EXPECT_TRUE(CheckPasswordAgainstEncryptedHash("First#Pass9", hash, key));
    EXPECT_FALSE(CheckPasswordAgainstEncryptedHash("Admin#2468", hash, key));
    EXPECT_FALSE(hash.contains("First#Pass9"));
    EXPECT_TRUE(user.isNull(3)) << "the password is kept only as its hash";
    EXPECT_TRUE(user.isNull(4)) << "the initial password must be changed at the first login";
    EXPECT_EQ(user.value(5).toLongLong(), DatabaseCreator::DemoAgencyNo);
    EXPECT_FALSE(user.next());

    // The administrator is the agent of her own agent profile, in the main office.
    FbStatement agent(database, transaction,
                      "select P.PROFILETYPE_LINKCODE, P.NAME, P.NAMEUPPER, P.ISACTIVE, P.BRANCH_LINKNO, "
                      "P.AGENCY_LINKNO from USERPROFILE U join PROFILE P on P.PROFILENO = U.KSPDEFAGENTPROFILE_LINKNO "
                      "where U.LOGINNAME = 'ADMIN'");
    agent.execute(transaction);
    ASSERT_TRUE(agent.next()) << "the administrator login is linked to an agent profile";
    EXPECT_EQ(agent.value(0).toString(), "A");
    EXPECT_EQ(agent.value(1).toString(), "Administrator");
    EXPECT_EQ(agent.value(2).toString(), "ADMINISTRATOR") << "found by the look-ups, which search the upper-cased name";
    EXPECT_EQ(agent.value(3).toString(), "Y");
    EXPECT_EQ(agent.value(4).toLongLong(), DatabaseCreator::DemoBranchNo);
    EXPECT_EQ(agent.value(5).toLongLong(), DatabaseCreator::DemoAgencyNo);
    EXPECT_EQ(selectOne(database, "select count(*) from PROFILE").toInt(), 1) << "no other profile";

    FbStatement rights(database, transaction,
                       "select FIELDNO1, FIELDINTVALUE from USERSECURITYITEM where USERPROFILE_LINKNO = :No "
                       "order by FIELDNO1");
    rights.bindValue("No", userNo);
    rights.execute(transaction);
    QMap<int, int> items;
    while (rights.next())
        items.insert(rights.value(0).toInt(), rights.value(1).toInt());
    for (int item : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(items.value(item), 7);
    }
    EXPECT_EQ(items.value(38), 1);
}

TEST_F(DatabaseCreatorTest, ScriptsBuiltIntoTheProgramAreTheCheckoutsAndMakeTheDatabase)
{
    const QString builtIn = DatabaseCreator::builtInSchemaFolder();
    EXPECT_EQ(DatabaseCreator::schemaScripts(builtIn), DatabaseCreator::schemaScripts(schemaFolder()));
    const auto stepNames = [](const QString &folder) {
        QStringList names;
        for (const SchemaUpgradeStep &step : SchemaUpgrade::steps(QDir(folder).filePath(QStringLiteral("upgrades")), 1,
                                                                  DatabaseCreator::CurrentSchemaVersion))
            names << step.fileName;
        return names;
    };
    EXPECT_FALSE(stepNames(builtIn).isEmpty());
    EXPECT_EQ(stepNames(builtIn), stepNames(schemaFolder()));

    const QString target = path(QStringLiteral("built-in.fdb"));
    DatabaseCreator made;
    made.setSchemaFolder(builtIn);
    made.create(target);
    FbAttachment database;
    database.attach(target, DatabaseCreator::defaultLogin());
    EXPECT_EQ(DatabaseCreator::checkAttached(database), DatabaseCreator::ProgramTableVersion);
    EXPECT_EQ(SchemaUpgrade::version(database), DatabaseCreator::CurrentSchemaVersion);
}

TEST_F(DatabaseCreatorTest, InitialAdministratorPasswordComesFromTheEnvironmentThenTheMachineSetting)
{
    ScopedVariable machine("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(path(QStringLiteral("etc"))));
    QDir().mkpath(path(QStringLiteral("etc")));

    struct Case
    {
        const char *name;
        std::optional<QByteArray> environment;
        std::optional<QString> setting;
        QString expected;
    };
    const Case cases[] = {
        {"nothing set gives the default", std::nullopt, std::nullopt, DatabaseCreator::DefaultInitialPassword},
        {"the machine setting", std::nullopt, QStringLiteral("Machine#42x"), QStringLiteral("Machine#42x")},
        {"the environment wins", QByteArray("Env#Word7"), QStringLiteral("Machine#42x"), QStringLiteral("Env#Word7")},
        {"an empty setting is no setting", std::nullopt, QString(), DatabaseCreator::DefaultInitialPassword},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVariable environment(DatabaseCreator::InitialPasswordVariable, c.environment);
        Registry::deleteValue(HKEY_LOCAL_MACHINE, DatabaseCreator::SettingsKey,
                              DatabaseCreator::InitialPasswordValueName);
        if (c.setting) {
            Registry::writeString(HKEY_LOCAL_MACHINE, DatabaseCreator::SettingsKey,
                                  DatabaseCreator::InitialPasswordValueName, *c.setting);
        }
        EXPECT_EQ(DatabaseCreator::initialAdministratorPassword(), c.expected);
    }
}

TEST_F(DatabaseCreatorTest, FirstUseCreatesTheDatabaseAndLaterUsesOnlyCheckIt)
{
    const QString target = path(QStringLiteral("first.fdb"));
    {
        ScopedVariable password(DatabaseCreator::InitialPasswordVariable, QByteArray("Env#Word7"));
        EXPECT_EQ(creator().createOrCheck(target), DatabaseCreator::ProgramTableVersion);
    }
    {
        FbAttachment database;
        database.attach(target, DatabaseCreator::defaultLogin());
        // Made without an explicit password, the administrator got the setting's.
        CipherKey key{};
        TIBDatabaseDataModule().GetEncryptionCipherKey(
            selectOne(database, "select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 47").toString(), key);
        EXPECT_TRUE(CheckPasswordAgainstEncryptedHash(
            "Env#Word7", selectOne(database, "select CURRENTPASSWORDHASH from USERPROFILE").toString(), key));

        FbTransaction transaction(database);
        FbStatement mark(database, transaction, "insert into AGENCY (AGENCYNO) values (2)");
        mark.execute(transaction);
        transaction.commit();
    }
    EXPECT_EQ(creator().createOrCheck(target), DatabaseCreator::ProgramTableVersion);
    FbAttachment database;
    database.attach(target, DatabaseCreator::defaultLogin());
    EXPECT_EQ(selectOne(database, "select count(*) from AGENCY").toInt(), 2);
}

TEST_F(DatabaseCreatorTest, CheckRefusesWhatIsNoUsableDatabaseOfThisSystemAndChangesNothing)
{
    const QString notes = path(QStringLiteral("notes.fdb"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'x'));
    }
    const QString empty = path(QStringLiteral("empty.fdb"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString other = path(QStringLiteral("other.fdb"));
    {
        FbAttachment database;
        database.create(other, DatabaseCreator::defaultLogin());
    }
    const QString newer = path(QStringLiteral("newer.fdb"));
    creator().create(newer);
    {
        FbAttachment database;
        database.attach(newer, DatabaseCreator::defaultLogin());
        FbTransaction transaction(database);
        FbStatement bump(database, transaction,
                         "update TABLEVERSION set VQZMINORVERSIONNO = VQZMINORVERSIONNO + 1 where ACTIVEVERSION = 'Y'");
        bump.execute(transaction);
        transaction.commit();
    }
    const QStringList before = filesIn(folder());

    struct Case
    {
        const char *name;
        QString path;
        bool (*isExpectedError)(const Exception &);
        const char *says;
    };
    const Case cases[] = {
        {"a missing file", path(QStringLiteral("missing.fdb")), isA<EVelorDatabaseConnectException>,
         "does not exist"},
        {"a file that is no database", notes, isA<ForeignDatabaseError>, "no Firebird database"},
        {"an empty file", empty, isA<ForeignDatabaseError>, "is not a database of this system: the file is empty."},
        {"a database without a table version", other, isA<ForeignDatabaseError>, "no table version"},
        {"a newer database", newer, isA<NewerDatabaseError>, "newer than the version 117.4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            creator().check(c.path);
            ADD_FAILURE() << "The database was accepted.";
        } catch (const EVelorDatabaseConnectException &error) {
            EXPECT_TRUE(c.isExpectedError(error)) << typeid(error).name();
            EXPECT_TRUE(error.message().contains(c.path)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(c.says)) << error.message().toStdString();
        }
        // A refused file is never replaced, not even by the first use of its path.
        if (QFile::exists(c.path)) {
            EXPECT_ANY_THROW(creator().createOrCheck(c.path));
        }
        EXPECT_EQ(filesIn(folder()), before);
    }
    EXPECT_EQ(QFileInfo(notes).size(), 20000);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST_F(DatabaseCreatorTest, ADatabaseAnotherProgramHoldsIsRefusedWithAClearMessage)
{
    const QString database = path(QStringLiteral("held.fdb"));
    creator().create(database);
    const qint64 size = QFileInfo(database).size();

    // Another program's embedded engine holds the database until its input ends.
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                            database});
    ASSERT_TRUE(other.waitForStarted()) << other.errorString().toStdString();
    other.write("select 'HELD' || 'OPEN' from rdb$database;\n");
    QByteArray answer;
    QDeadlineTimer deadline(30000);
    while (!answer.contains("HELDOPEN") && !deadline.hasExpired() && other.state() == QProcess::Running) {
        other.waitForReadyRead(1000);
        answer += other.readAll();
    }
    ASSERT_TRUE(answer.contains("HELDOPEN")) << answer.toStdString();

    try {
        creator().check(database);
        ADD_FAILURE() << "The database was opened.";
    } catch (const EVelorDatabaseConnectException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The database %1 is in use by another program on this computer. "
                                                  "Close that program, or share the database through a Firebird "
                                                  "server.")
                                       .arg(database));
    }
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(QFileInfo(database).size(), size);
    EXPECT_NO_THROW(creator().check(database));
}

TEST_F(DatabaseCreatorTest, FailedCreationLeavesNoFileBehind)
{
    QFile existing(path(QStringLiteral("existing.fdb")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    const QString emptyScripts = path(QStringLiteral("noscripts"));
    QDir().mkpath(emptyScripts);
    const QString brokenScripts = scriptFolder(QStringLiteral("create table BROKEN (ID bigint;"));
    const QStringList before = filesIn(folder());

    struct Case
    {
        const char *name;
        QString target;
        QString scripts;
        const char *says;
    };
    const Case cases[] = {
        {"an existing file", existing.fileName(), schemaFolder(), "already exists"},
        {"a missing folder", path(QStringLiteral("nowhere/agency.fdb")), schemaFolder(), "does not exist"},
        {"no scripts", path(QStringLiteral("a.fdb")), emptyScripts, "no database scripts"},
        {"a script that fails", path(QStringLiteral("b.fdb")), brokenScripts, "BROKEN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseCreator made;
        made.setSchemaFolder(c.scripts);
        try {
            made.create(c.target);
            ADD_FAILURE() << "The database was created.";
        } catch (const EVelorDatabaseException &error) {
            EXPECT_TRUE(error.message().contains(c.says)) << error.message().toStdString();
        }
        EXPECT_EQ(filesIn(folder()), before);
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
}

TEST_F(DatabaseCreatorTest, UnreachableServerGivesAConnectErrorAndNoFile)
{
    const QString target = QStringLiteral("127.0.0.1/") + closedPort() + u':' + path(QStringLiteral("remote.fdb"));
    for (const bool creating : {true, false}) {
        SCOPED_TRACE(creating ? "create" : "check");
        try {
            if (creating)
                creator(serverLogin(QStringLiteral("any"))).create(target);
            else
                creator(serverLogin(QStringLiteral("any"))).check(target);
            ADD_FAILURE() << "The server was reached.";
        } catch (const EVelorDatabaseConnectException &error) {
            EXPECT_TRUE(error.message().contains(target)) << error.message().toStdString();
        }
    }
    EXPECT_TRUE(filesIn(folder()).isEmpty());
}

TEST_F(DatabaseCreatorServerTest, EmbeddedAndServerPathsOpenTheSameDatabase)
{
    // Made through the server, opened by the embedded engine ...
    const QString viaServer = path(QStringLiteral("viaserver.fdb"));
    creator(serverLogin()).create(onServer(viaServer));
    EXPECT_EQ(creator().check(viaServer), DatabaseCreator::ProgramTableVersion);

    // ... and the other way round.
    const QString embedded = path(QStringLiteral("embedded.fdb"));
    creator().create(embedded);
    EXPECT_EQ(creator(serverLogin()).check(onServer(embedded)), DatabaseCreator::ProgramTableVersion);

    FbAttachment remote;
    remote.attach(onServer(viaServer), serverLogin());
    EXPECT_EQ(remote.pageSize(), 8192);
    EXPECT_EQ(selectOne(remote, "select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS "
                                "where MON$ATTACHMENT_ID = current_connection")
                  .toString()
                  .trimmed(),
              "TCPv4");
    EXPECT_EQ(selectOne(remote, "select count(*) from USERPROFILE where LOGINNAME = 'ADMIN'").toInt(), 1);
}

TEST_F(DatabaseCreatorServerTest, ADatabaseMadeThroughTheServerHasForcedWritesOn)
{
    const QString made = path(QStringLiteral("forced.fdb"));
    creator(serverLogin()).create(onServer(made));
    // Read back through the server and by the engine that opens the file itself.
    for (const QString &opened : {onServer(made), made}) {
        SCOPED_TRACE(opened.toStdString());
        FbAttachment database;
        database.attach(opened, opened == made ? DatabaseCreator::defaultLogin() : serverLogin());
        EXPECT_TRUE(database.forcedWrites());
    }
}

TEST_F(DatabaseCreatorServerTest, WrongPasswordIsRefusedAndLeavesNoFile)
{
    const QString existing = path(QStringLiteral("existing.fdb"));
    creator().create(existing);
    const QStringList before = filesIn(folder());
    const DatabaseCreator wrong = creator(serverLogin(QStringLiteral("not-the-password")));
    EXPECT_THROW(wrong.create(onServer(path(QStringLiteral("new.fdb")))),
                 EVelorDatabaseConnectInvalidUserNamePasswordException);
    EXPECT_THROW(wrong.check(onServer(existing)), EVelorDatabaseConnectInvalidUserNamePasswordException);
    EXPECT_EQ(filesIn(folder()), before);
}

TEST_F(DatabaseCreatorServerTest, ServerCreationThatFailsDropsTheDatabase)
{
    DatabaseCreator made = creator(serverLogin());
    made.setSchemaFolder(scriptFolder(QStringLiteral("create table BROKEN (ID bigint;")));
    const QStringList before = filesIn(folder());
    EXPECT_THROW(made.create(onServer(path(QStringLiteral("broken.fdb")))), EVelorDatabaseException);
    EXPECT_EQ(filesIn(folder()), before);
}
