/*
 * Drives the real login dialog against databases of different ages and origins, and checks both
 * what the user is told and what is left on disk or on the server. A test makes a database, notes
 * its rows or bytes, logs in through logIn, then calls endSession before it looks at the result,
 * since pooled connections would otherwise still hold the database. The server tests reuse this
 * fixture and choose the workstation's account through environment variables that last for one
 * block.
 */
#include "shell/tfmmain.h"
#include "shell/tfmwarnprompt.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/taliasfile.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/textalias.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"

#include "common/olderagencydatabase.h"
#include "freshhome.h"
#include "ui/recordingmessagepresenter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString OlderPassword = QStringLiteral("Older2468");

// SHA-256 of the file's contents, read through the device; an empty array when the file cannot be
// opened or read.
QByteArray bytesHash(const QString &file)
{
    QFile data(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!data.open(QIODevice::ReadOnly) || !hash.addData(&data))
        return {};
    return hash.result();
}

// "TABLE count" for every table of the database: what a login that wrote nothing leaves as it found it.
QStringList rowCounts(const QString &path, const FbConnectOptions &login)
{
    FbAttachment database;
    database.attach(path, login);
    FbTransaction transaction(database, {.readOnly = true});
    // A table name cannot be a statement parameter, so the block builds one count per table and
    // returns it as a row. The name is quoted to keep its exact spelling, system tables and views
    // are left out, and the ordering by name makes two lists comparable with ==. A table T holding
    // 12 rows gives "T 12".
    FbStatement query(database, transaction,
                      QStringLiteral("execute block returns (NAME varchar(63), ROWS_HELD bigint) as begin "
                                     "for select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                     "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                                     "and RDB$RELATION_TYPE = 0 order by 1 into :NAME do begin "
                                     "execute statement 'select count(*) from \"' || NAME || '\"' into :ROWS_HELD; "
                                     "suspend; end end"));
    query.execute(transaction);
    QStringList counts;
    while (query.next())
        counts << query.value(0).toString() + u' ' + query.value(1).toString();
    return counts;
}

void releasePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    // The pool's size is read once, before the loop, so three members mean three calls and the
    // loop ends whatever a call leaves behind.
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

// Sets an environment variable for the life of the object.
class EnvironmentValue
{
public:
    // The old value is read in the initializer list, before the body overwrites it. The name is
    // kept as a bare pointer, so it must outlive the object, as a string literal does.
    EnvironmentValue(const char *name, const QByteArray &value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        // A variable that was unset is removed again, not left behind as an empty one, which
        // qEnvironmentVariableIsSet would report as set.
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }
    // Two objects holding the same saved value would both write it back, the later one possibly
    // over a newer setting.
    EnvironmentValue(const EnvironmentValue &) = delete;
    EnvironmentValue &operator=(const EnvironmentValue &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_saved;
};

} // namespace

/*
 * Every database a login names is checked before the session reads or writes
 * it, as the program's own database is: an older one upgraded (a local file
 * after its copy beside it, one on a server by an administrator account
 * only), a newer or foreign one refused untouched.
 */
class LoginDatabaseCheckTest : public ::testing::Test
{
public:
    // Static, so it runs before a fixture object exists; the derived server fixture inherits it
    // and runs it for its own suite as well.
    static void SetUpTestSuite() { InitializeProgram(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_folder.isValid());
        // The window is built here and not as a plain member, so that the folders have been
        // checked first; m_home has already redirected the environment by then.
        m_main = std::make_unique<TfmMain>();
        // Both questions are answered by code, because a modal prompt would wait for a user and
        // stall the test.
        m_main->SetAskToClose([](QWidget *) { return true; });
        m_main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
    }

    void TearDown() override
    {
        if (m_main->LoggedIn())
            m_main->LogOut();
        // The window goes before the connections are released, and both go before m_folder deletes
        // the database files beneath them.
        m_main.reset();
        releasePooledConnections();
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Logs in once as ADMIN with the login dialog given `switches`, as they come from the command line;
    // a second showing of the dialog (the login failed) is cancelled. True when logged in.
    bool logIn(const QString &switches)
    {
        // The callback below holds this counter by reference, so it is valid until logIn returns;
        // the next call installs a new callback with a new counter.
        int showings = 0;
        m_main->SetOnLoginDialogReady([&](TfmLogin &dialog) {
            const bool first = ++showings == 1;
            // The zero timer delays the clicks until the dialog's event loop runs. By then the
            // outer callback has returned, so first and switches are captured by value; with the
            // dialog as context, the timer is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog, first, switches] {
                if (!first) {
                    dialog.btnCancel()->click();
                    return;
                }
                // The leading "kv " takes the place of the program name in a command line. The
                // switches are loaded first, so the name and password set afterwards have the last
                // word.
                dialog.LoadFromCmdLine(QStringLiteral("kv ") + switches);
                dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
                dialog.edPassword()->setText(OlderPassword);
                dialog.btnOk()->click();
            });
        });
        m_main->RunLoginLoop();
        return m_main->LoggedIn();
    }

    // Logs out and lets every connection go, so that the database can be read or dropped as a file.
    void endSession()
    {
        // A refused login leaves no session to log out of, but it may still have left connections
        // in the pool, so those are released either way.
        if (m_main->LoggedIn())
            m_main->LogOut();
        releasePooledConnections();
    }

    // Members are destroyed in reverse order: the window, the messages, the database folder, and
    // last the home folder with the environment it restores.
    FreshHome m_home;
    QTemporaryDir m_folder;
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMain> m_main;
};

TEST_F(LoginDatabaseCheckTest, an_older_local_database_is_copied_beside_itself_and_upgraded_before_the_session_uses_it)
{
    const QString aliasName = QStringLiteral("Older Agency");
    // The two ways a login can name a database: its path directly, or an alias that leads to the
    // path.
    const struct
    {
        const char *name;
        QString switches;
    } cases[] = {
        {"by its path", QStringLiteral("-DATABASE %1").arg(path(QStringLiteral("path/agency.fdb")))},
        {"by an alias", QStringLiteral("-ALIAS \"%1\"").arg(aliasName)},
    };
    // Separate folders let the file listing below be compared exactly, without the other case's
    // database and copy in it.
    QDir(m_folder.path()).mkpath(QStringLiteral("path"));
    QDir(m_folder.path()).mkpath(QStringLiteral("alias"));
    const QString aliased = path(QStringLiteral("alias/agency.fdb"));
    // The alias has to be registered before the dialog is asked for it by name.
    ASSERT_TRUE(TAliasFile(false, adtIB).AddAlias(aliasName, aliased, true, DefaultAliasPort));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString database = c.switches.startsWith(QLatin1String("-DATABASE"))
                                     ? path(QStringLiteral("path/agency.fdb"))
                                     : aliased;
        OlderAgencyDatabase::make(database, OlderPassword);
        // Noted before the login, as the reference for both the copy and the upgraded database.
        const QStringList rows = OlderAgencyDatabase::keptRows(database);
        m_messages.errors.clear();

        EXPECT_TRUE(logIn(c.switches)) << m_messages.errors.join(u'\n').toStdString();
        EXPECT_EQ(m_messages.errors, QStringList());
        endSession();

        // The copy is named after the version it was made from: were that 3, agency.fdb would be
        // copied to agency.fdb.v3.bak.
        const QString copy = database + QStringLiteral(".v%1.bak").arg(OlderAgencyDatabase::SchemaVersion);
        // An exact comparison, so a leftover temporary file or a second copy fails the test too.
        // entryList sorts by name, which puts the shorter name first.
        EXPECT_EQ(QDir(QFileInfo(database).path()).entryList(QDir::Files),
                  QStringList({QStringLiteral("agency.fdb"), QFileInfo(copy).fileName()}));
        // The copy is the database as it was.
        EXPECT_EQ(OlderAgencyDatabase::schemaVersion(copy), OlderAgencyDatabase::SchemaVersion);
        EXPECT_EQ(OlderAgencyDatabase::keptRows(copy), rows);
        // Together with the check of the copy this shows which file was changed: the original
        // moved to the current version, the copy stayed behind.
        EXPECT_EQ(OlderAgencyDatabase::schemaVersion(database), DatabaseCreator::CurrentSchemaVersion);
        EXPECT_EQ(OlderAgencyDatabase::keptRows(database), rows);
        // The session's first rows went into the upgraded database: its login is logged there.
        FbAttachment upgraded;
        upgraded.attach(database, DatabaseCreator::defaultLogin());
        FbTransaction transaction(upgraded, {.readOnly = true});
        // The login is looked for in the database itself, because a login that merely succeeded
        // would not show where its rows were written.
        FbStatement logins(upgraded, transaction,
                           QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'Login'"));
        logins.execute(transaction);
        ASSERT_TRUE(logins.next());
        EXPECT_GT(logins.value(0).toLongLong(), 0);
    }
}

TEST_F(LoginDatabaseCheckTest, a_newer_or_foreign_local_database_is_refused_and_left_as_it_was)
{
    const struct
    {
        const char *name;
        // Makes the case's file at the given path, inside a folder that is still empty.
        std::function<void(const QString &)> make;
        // A Firebird file: a look at it moves the engine's counters, so its bytes are compared with a copy
        // that was opened and read once.
        bool firebird;
        // A part of the expected message; the test looks for it with contains, so the text around
        // it is free to differ.
        QString says;
    } cases[] = {
        {"a newer schema version",
         [](const QString &file) {
             DatabaseCreator().create(file);
             FbAttachment database;
             database.attach(file, DatabaseCreator::defaultLogin());
             FbTransaction transaction(database);
             // 99 stands above CurrentSchemaVersion, which the expected text reads from the
             // constant, so raising the constant to an ordinary next number needs no change here.
             FbStatement raise(database, transaction, QStringLiteral("update SCHEMAVERSION set VERSIONNO = 99"));
             raise.execute(transaction);
             transaction.commit();
         },
         true,
         QStringLiteral("has schema version 99, newer than the version %1 this program knows. Use a newer version "
                        "of the program.")
             .arg(DatabaseCreator::CurrentSchemaVersion)},
        {"a newer table version",
         [](const QString &file) {
             DatabaseCreator().create(file);
             FbAttachment database;
             database.attach(file, DatabaseCreator::defaultLogin());
             FbTransaction transaction(database);
             // Raises just the minor number of the active row: 117.4 becomes 117.9 while the
             // schema version stays current, so the refusal must come from the table version.
             FbStatement raise(database, transaction,
                               QStringLiteral("update TABLEVERSION set VQZMINORVERSIONNO = 9 where ACTIVEVERSION = 'Y'"));
             raise.execute(transaction);
             transaction.commit();
         },
         true, QStringLiteral("has table version 117.9, newer than the version 117.4 this program knows.")},
        {"a Firebird database of another system",
         [](const QString &file) {
             FbAttachment database;
             database.create(file, DatabaseCreator::defaultLogin());
             FbTransaction transaction(database);
             // A valid Firebird database with a table of its own but no version table, which sets
             // it apart from the two files below that Firebird cannot open.
             FbStatement table(database, transaction, QStringLiteral("create table ORDERS (ORDERNO bigint)"));
             table.execute(transaction);
             transaction.commit();
         },
         true, QStringLiteral("is not a database of this system: it has no table version.")},
        {"a file that is no database",
         [](const QString &file) {
             // Thirteen bytes repeated 900 times make 11,700 bytes of text, so this file is
             // refused for its contents and not for being empty.
             QFile text(file);
             if (text.open(QIODevice::WriteOnly))
                 text.write(QByteArray("Agency notes\n").repeated(900));
         },
         false, QStringLiteral("is not a database of this system: it is no Firebird database.")},
        {"an empty file",
         [](const QString &file) {
             QFile empty(file);
             empty.open(QIODevice::WriteOnly);
         },
         false, QStringLiteral("is not a database of this system: the file is empty.")},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One numbered folder per case, so the listing at the end shows what this login alone
        // added.
        const QString folder = path(QString::number(++number));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/agency.fdb");
        c.make(file);
        const QString lookedAt = path(QStringLiteral("looked-at-%1.fdb").arg(number));
        // Copied before the login touches the file, and placed outside the case's folder so that
        // it does not appear in the listing.
        ASSERT_TRUE(QFile::copy(file, lookedAt));
        if (c.firebird) {
            FbAttachment look;
            look.attach(lookedAt, DatabaseCreator::defaultLogin());
            FbTransaction transaction(look, {.readOnly = true});
            // Reading a row the maker changed cleans up its old version: the look reads what a check reads.
            for (const char *table : {"RDB$RELATIONS", "TABLEVERSION", "SCHEMAVERSION"}) {
                // Caught per table, so a missing TABLEVERSION does not keep SCHEMAVERSION from
                // being read.
                try {
                    FbStatement read(look, transaction, QStringLiteral("select count(*) from ") + QLatin1String(table));
                    read.execute(transaction);
                    // Fetching the row makes the engine finish the count, and with it the scan of
                    // the table.
                    read.next();
                } catch (const EVelorDatabaseException &) {
                    // A database of another system has none of the program's tables.
                }
            }
        }
        m_messages.errors.clear();

        EXPECT_FALSE(logIn(QStringLiteral("-DATABASE ") + file));
        // Exactly one message: the first showing fails with it, and cancelling the second adds
        // none.
        ASSERT_EQ(m_messages.errors.size(), 1);
        EXPECT_TRUE(m_messages.errors.first().contains(c.says)) << m_messages.errors.first().toStdString();
        endSession();

        // Compared after endSession, when no pooled connection can still write to the file. For a
        // file that is not Firebird's, the copy was not opened, so this is a plain before and
        // after comparison.
        EXPECT_EQ(bytesHash(file), bytesHash(lookedAt));
        // Hidden files are listed as well, so a refused database may leave neither a backup nor a
        // hidden helper file beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("agency.fdb")});
    }
}

/*
 * The same on a Firebird server (the one test.sh starts, KV_FIREBIRD_SERVER):
 * the workstation's database account is the one ISC_USER and ISC_PASSWORD
 * name, and only an administrator account upgrades.
 */
class LoginServerDatabaseCheckTest : public LoginDatabaseCheckTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it checks the folder that the database path below is built from.
        LoginDatabaseCheckTest::SetUp();
        // GTEST_SKIP returns from SetUp here, so m_database stays empty and no database is made.
        if (server().isEmpty())
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to test against (test.sh starts one).";
        // Firebird's server:path form. With a server called host and a folder /tmp/x this gives
        // host:/tmp/x/agency.fdb, a path the server itself resolves.
        m_database = server() + u':' + path(QStringLiteral("agency.fdb"));
        OlderAgencyDatabase::make(m_database, OlderPassword, administrator());
    }

    void TearDown() override
    {
        // Logs out and releases the pool first, since dropping a database needs it free of other
        // attachments.
        LoginDatabaseCheckTest::TearDown();
        // A skipped test made neither database nor accounts; TearDown still runs for it.
        if (server().isEmpty())
            return;
        try {
            FbAttachment database;
            database.attach(m_database, administrator());
            // Accounts belong to the server and would outlive the database, so they are dropped
            // while there is still an attachment to do it through.
            for (const QString &user : std::as_const(m_users)) {
                FbTransaction transaction(database);
                FbStatement drop(database, transaction, QStringLiteral("drop user ") + user);
                drop.execute(transaction);
                transaction.commit();
            }
            database.drop();
        } catch (const EVelorDatabaseException &error) {
            // Reported as a test failure instead of letting the exception leave TearDown.
            ADD_FAILURE() << "Cleaning up the server database failed: " << error.message().toStdString();
        }
    }

    static QString server() { return qEnvironmentVariable("KV_FIREBIRD_SERVER"); }

    static FbConnectOptions administrator()
    {
        FbConnectOptions login;
        login.user = QStringLiteral("SYSDBA");
        login.password = qEnvironmentVariable("KV_FIREBIRD_SERVER_PASSWORD");
        return login;
    }

    // A database account of the server that is no administrator, in the program's role when `inRole`.
    QString addAccount(const QString &password, bool inRole)
    {
        // Id128 gives 32 hexadecimal digits without braces or dashes; ten of them after the
        // nine-character prefix make a 19-character name. Random digits keep runs on the same
        // server apart, and upper case matches how Firebird folds an unquoted name.
        const QString user = QStringLiteral("KV_AGENT_") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        FbAttachment database;
        database.attach(m_database, administrator());
        FbTransaction transaction(database);
        FbStatement create(database, transaction,
                           QStringLiteral("create user %1 password '%2' using plugin Srp").arg(user, password));
        create.execute(transaction);
        if (inRole) {
            FbStatement grant(database, transaction, QStringLiteral("grant VELOR_USER to ") + user);
            grant.execute(transaction);
        }
        transaction.commit();
        // Noted after the commit, so TearDown drops only accounts that really exist.
        m_users << user;
        return user;
    }

    QString m_database;
    QStringList m_users;
};

TEST_F(LoginServerDatabaseCheckTest, an_older_database_is_refused_to_an_account_that_may_not_upgrade_it_unchanged)
{
    const QString accountPassword = QStringLiteral("Agent5577");
    const struct
    {
        const char *name;
        bool inRole;
    } cases[] = {{"an account in the program's role", true}, {"an account without the program's role", false}};
    // Both cases use the one database made in SetUp. The second starts from an older database
    // because the first was refused without changing it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString account = addAccount(accountPassword, c.inRole);
        const QStringList rows = OlderAgencyDatabase::keptRows(m_database, administrator());
        // keptRows compares contents and rowCounts the size of each table, so a row added by a
        // refused login, such as a log entry, shows up.
        const QStringList counts = rowCounts(m_database, administrator());
        m_messages.errors.clear();
        {
            // The account applies to this block alone; the checks afterwards name the
            // administrator explicitly.
            const EnvironmentValue user("ISC_USER", account.toUtf8());
            const EnvironmentValue password("ISC_PASSWORD", accountPassword.toUtf8());
            EXPECT_FALSE(logIn(QStringLiteral("-DATABASE ") + m_database));
        }
        ASSERT_EQ(m_messages.errors.size(), 1);
        EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("The database must be upgraded by an administrator.")))
            << m_messages.errors.first().toStdString();
        endSession();

        EXPECT_EQ(OlderAgencyDatabase::schemaVersion(m_database, administrator()), OlderAgencyDatabase::SchemaVersion);
        EXPECT_EQ(OlderAgencyDatabase::keptRows(m_database, administrator()), rows);
        EXPECT_EQ(rowCounts(m_database, administrator()), counts);
    }
}

TEST_F(LoginServerDatabaseCheckTest, an_older_database_is_upgraded_for_the_administrator_account_with_every_row_kept)
{
    const QStringList rows = OlderAgencyDatabase::keptRows(m_database, administrator());
    {
        const EnvironmentValue user("ISC_USER", "SYSDBA");
        const EnvironmentValue password("ISC_PASSWORD", administrator().password.toUtf8());
        EXPECT_TRUE(logIn(QStringLiteral("-DATABASE ") + m_database)) << m_messages.errors.join(u'\n').toStdString();
        EXPECT_EQ(m_messages.errors, QStringList());
        // Ends the session while the account variables are still set, before the block restores
        // them.
        endSession();
    }

    EXPECT_EQ(OlderAgencyDatabase::schemaVersion(m_database, administrator()), DatabaseCreator::CurrentSchemaVersion);
    EXPECT_EQ(OlderAgencyDatabase::keptRows(m_database, administrator()), rows);
    // A database on a server is not copied: the server's own backups keep it.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("agency.fdb")});
}

TEST_F(LoginServerDatabaseCheckTest, an_administrator_opening_a_database_without_forced_writes_is_warned)
{
    QStringList warnings;
    // Replaces the runner installed by SetUp, keeping the texts while still accepting the prompt.
    m_main->SetWarningRunner([&warnings](TfmWarnPrompt &prompt) {
        warnings << prompt.lbMessage()->text();
        return int(QDialog::Accepted);
    });
    const EnvironmentValue user("ISC_USER", "SYSDBA");
    const EnvironmentValue password("ISC_PASSWORD", administrator().password.toUtf8());
    const QString warning = QStringLiteral("Forced writes are off for this database.");
    // The database from SetUp is upgraded by the first login, so the second pass opens one that is
    // already current and differs in its write mode.
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced writes on" : "forced writes off");
        {
            // The owner's attachment sets the database's write mode, as gfix does.
            FbConnectOptions owner = administrator();
            owner.forcedWrites = forced;
            FbAttachment database;
            database.attach(m_database, owner);
            // Confirms the mode really took effect before the login is judged by it; the
            // attachment then closes with the block.
            ASSERT_EQ(database.forcedWrites(), forced);
        }
        warnings.clear();
        ASSERT_TRUE(logIn(QStringLiteral("-DATABASE ") + m_database)) << m_messages.errors.join(u'\n').toStdString();
        // Other warnings may appear during a login, so the list is searched for this text instead
        // of being compared whole.
        const bool warned = std::any_of(warnings.begin(), warnings.end(),
                                        [&](const QString &text) { return text.startsWith(warning); });
        // With forced writes off, forced is false and a warning is expected; with them on, the
        // same warning must be absent.
        EXPECT_EQ(warned, !forced) << warnings.join(u'\n').toStdString();
        endSession();
    }
}
