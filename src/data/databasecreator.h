#pragma once

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"

#include <functional>
#include <QString>
#include <QStringList>

#include <compare>

/// A database's schema version: TABLEVERSIONNO and VQZMINORVERSIONNO of its active TABLEVERSION row.
struct DatabaseTableVersion
{
    int version = 0;
    int minorVersion = 0;

    auto operator<=>(const DatabaseTableVersion &) const = default;
    /// "117.4"
    QString toString() const;
};

/**
 * The file is no database of this system: not a Firebird database, or one
 * without an active table version.
 */
class ForeignDatabaseError : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/** The database was made or upgraded by a newer program than this one. */
class NewerDatabaseError : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/** An older database on a server, opened by a login that may not change its schema. */
class UpgradeNeedsAdministratorError : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/** An upgrade step failed; the database keeps the version it had before that step. */
class DatabaseUpgradeError : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/**
 * Makes new agency databases from the schema scripts and checks that an
 * existing database is one this program may open.
 *
 * A new database (page size 8192, UTF8, SQL dialect 3) gets the scripts'
 * objects in file-name order, the program's table version, the demo agency
 * with its own field-encryption key, its main office as its branch, the travel
 * categories with one travel type each, and the administrator login
 * AdministratorLogin, the agency's database administrator login
 * (authorization 2, as SYSDBA): it keeps the logins, their rights and the
 * card key. That login's initial password is the setting
 * initialAdministratorPassword() and is stored only in the hashed form; the
 * login must choose a new password at its first login.
 *
 * A local path is created under a temporary name in the same folder and
 * renamed when complete; a server path ("host:path", "host/port:path") is
 * created in place and dropped again on failure. Either way a failure leaves
 * no file behind, and an existing database is never overwritten.
 *
 * Besides the table version, which clients compare, a database records its
 * schema version (table SCHEMAVERSION; none means version 1). Opening a
 * database of an older schema version upgrades it with the numbered steps of
 * the schema folder's "upgrades" folder (see SchemaUpgrade), step by step.
 * A local file is first copied beside itself ("agency.fdb.v1.bak", or
 * "agency.fdb.v1.2.bak" when that name is taken); a database on a server is
 * upgraded only by SYSDBA, its owner or a login in the role RDB$ADMIN. No
 * other connection may be open meanwhile.
 *
 *     DatabaseCreator creator;               // embedded, as SYSDBA
 *     creator.createOrCheck(path);           // first use: creates it
 */
class DatabaseCreator
{
public:
    /// The table version this program builds and reads.
    static const DatabaseTableVersion ProgramTableVersion;
    /// The schema version this program builds, and upgrades older databases to.
    static constexpr int CurrentSchemaVersion = 53;
    /// The program version a new database asks its clients for at least.
    static const QString MinimumProgramVersion;
    static constexpr qint64 DemoAgencyNo = 1;
    /// The agency setting that holds the GUID the agency's key follows from.
    static constexpr int CipherGuidSetting = 47;
    /// The demo agency's one branch, its main office.
    static constexpr qint64 DemoBranchNo = 0;
    static const QString AdministratorLogin;
    /// The administrator's stored profile tabs, one value per profile kind (individual, commercial, vendor,
    /// service provider, vendor and provider, agent, other): those a new login starts with.
    static const int AdministratorProfileTabs[7];

    /// Where the initial password of the administrator login is set, machine-wide.
    static const QString SettingsKey;
    static const QString InitialPasswordValueName;
    /// The environment variable that overrides that setting.
    static const char InitialPasswordVariable[];
    /// The password used when neither the variable nor the setting gives one.
    static const QString DefaultInitialPassword;

    /// `login` opens or creates the database; by default SYSDBA, as the embedded engine needs no password.
    explicit DatabaseCreator(FbConnectOptions login = defaultLogin());

    static FbConnectOptions defaultLogin();

    /// The folder the scripts are read from; empty uses defaultSchemaFolder().
    void setSchemaFolder(const QString &folder) { m_schemaFolder = folder; }
    QString schemaFolder() const;
    /// Overrides initialAdministratorPassword() for the next databases made.
    void setAdministratorPassword(const QString &password) { m_administratorPassword = password; }

    /**
     * Creates a new agency database at `path`. Raises EVelorDatabaseException
     * (EVelorDatabaseConnectException when the database cannot be reached or
     * the file exists) with what went wrong, also when the scripts do not make
     * CurrentSchemaVersion.
     */
    void create(const QString &path) const;

    /**
     * Opens the database at `path` and checks it: a missing file, a file that
     * is not a database of this system (ForeignDatabaseError) or one newer
     * than the program (NewerDatabaseError) are refused untouched. A database
     * of an older schema version is upgraded (DatabaseUpgradeError when a step
     * fails, UpgradeNeedsAdministratorError for a server database and a login
     * that may not, also one that may not read the versions for want of the
     * program's role). Returns its table version.
     */
    DatabaseTableVersion check(const QString &path) const;
    /**
     * As check(path), and leaves `attachment` attached to the database once
     * it could be opened; `attached`, when given, runs on it as soon as it is
     * attached, before the versions are read (it must not throw).
     */
    DatabaseTableVersion check(const QString &path, FbAttachment &attachment,
                               const std::function<void(FbAttachment &)> &attached = {}) const;

    /// The first use of a path: a local file that does not exist is created, anything else checked.
    DatabaseTableVersion createOrCheck(const QString &path) const;
    /**
     * As createOrCheck(path), and leaves `attachment` attached. While it stays
     * attached the embedded engine keeps the database open, so a connection
     * made meanwhile does not open the file a second time.
     */
    DatabaseTableVersion createOrCheck(const QString &path, FbAttachment &attachment) const;

    /// The table version of an open database; raises as check() does, and upgrades nothing.
    static DatabaseTableVersion checkAttached(FbAttachment &attachment);

    /**
     * The schema scripts: the folder named by KV_SCHEMA_DIR, else the
     * installed "../share/kestrovane/schema" beside the program's folder,
     * else a "schema" folder in the program's folder or any folder above it
     * (a build inside the checkout), else the scripts built into the program.
     */
    static QString defaultSchemaFolder();
    /// The resource folder of the scripts built into the program (upgrade steps in "upgrades").
    static QString builtInSchemaFolder();
    /// The "*.sql" files of `folder` in file-name order, as text.
    static QStringList schemaScripts(const QString &folder);

    /**
     * The initial password of the administrator login of a new database: the
     * environment variable KV_INITIAL_ADMIN_PASSWORD, else the machine setting
     * "InitialAdminPassword" under "Software\VELOR\KSPLUS", else
     * DefaultInitialPassword ("Admin#2468").
     */
    static QString initialAdministratorPassword();

private:
    void populate(FbAttachment &attachment) const;
    void upgrade(const FbDatabasePath &path, FbAttachment &attachment, int from) const;
    void attach(const FbDatabasePath &path, FbAttachment &attachment) const;

    FbConnectOptions m_login;
    QString m_schemaFolder;
    QString m_administratorPassword;
};
