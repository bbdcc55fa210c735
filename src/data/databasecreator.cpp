/*
 * Creates the program's Firebird database and opens existing ones, bringing an older schema up to
 * CurrentSchemaVersion on the way. A new database is built by running the schema scripts and then
 * populate, which stores the first agency, its cipher settings, the administrator login and the
 * version row in one transaction. An existing one is attached, its versions are read, and upgrade
 * runs the missing steps when the schema is behind. createOrCheck joins the two paths: it creates
 * a missing local file and then checks it like an existing one. Failures leave as exceptions whose
 * class tells a foreign or newer database from a failed connection.
 */
#include "data/databasecreator.h"

#include "data/debuglog.h"
#include "data/firebird/fbdatabasepath.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/schemaupgrade.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tibdatabasedatamodule.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <firebird/Interface.h>

namespace {

// These two are FIELDNO values in VELOR_SETTINGS, stored by populate under the names
// VELORCIPHERTEST and PSWDSTRLEVEL.
const int SettingCipherTest = 48;
const int SettingPasswordStrength = 52;
// A new agency starts with passwords of letters and digits; the agency may change the level.
const char DefaultPasswordStrength[] = "1";
// The administrator's rights: every access right (read, write, delete) on the
// profiles of each type, the activities and the res cards, and other-type
// profiles shown.
const int FullAccess = 7;
const int AccessRightItems[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
const int OtherProfilesVisibleItem = 38;
// The login that administers the agency's logins, rights and card key (as SYSDBA does).
const int AdministratorAuthorization = 2;
// Rights items 42 to 48 hold the profile tabs of each profile kind.
const int FirstProfileTabsItem = 42;
// The administrator's name, as the login list and its agent profile show it.
const QString AdministratorName = QStringLiteral("Administrator");

QString tr(const char *text)
{
    // A fixed context is passed because these free functions have no class of their own to
    // translate under.
    return QCoreApplication::translate("DatabaseCreator", text);
}

// The fixed travel categories, by number, with their stored names.
struct TravelCategory
{
    int number;
    const char *name;
    // The travel type the demo agency starts with in this category, its default there.
    const char *travelType;
};
// Each number is used twice by addDemoReferenceData, as the category's key and as the key of its
// travel type, so it must stay unique. The names are read as Latin-1.
const TravelCategory TravelCategories[] = {
    {1, "Air", "Air"},           {2, "Hotel", "Hotel"},
    {3, "Car", "Car"},           {4, "Cruise", "Cruise"},
    {5, "Tour", "Tour"},         {6, "Rail", "Rail"},
    {7, "Transportation", "Transportation"}, {8, "Insurance", "Insurance"},
    {9, "Serv Fee", "Service Fee"}, {10, "Other", "Miscellaneous"},
};

QString displayName(const FbDatabasePath &path)
{
    return path.connectionString();
}

// Rethrows `error` with `message`, keeping its class where callers tell the classes apart.
[[noreturn]] void rethrowAs(const EVelorDatabaseException &error, const QString &message)
{
    // Classes other than the two tested here come out as plain EVelorDatabaseException. The SQL
    // code and the engine's codes are passed on, so they survive the new message.
    if (dynamic_cast<const EVelorDatabaseConnectInvalidUserNamePasswordException *>(&error))
        throw EVelorDatabaseConnectInvalidUserNamePasswordException(message, error.sqlCode(), error.gdsCodes());
    if (dynamic_cast<const EVelorDatabaseConnectException *>(&error))
        throw EVelorDatabaseConnectException(message, error.sqlCode(), error.gdsCodes());
    throw EVelorDatabaseException(message, error.sqlCode(), error.gdsCodes());
}

void execute(FbAttachment &attachment, FbTransaction &transaction, const QString &sql,
             const QList<std::pair<QString, QVariant>> &values = {})
{
    // The statement is prepared anew on each call, which suits one-off inserts; loops over the
    // same SQL keep an FbStatement of their own. Nothing is committed here, that is left to the
    // owner of the transaction.
    FbStatement statement(attachment, transaction, sql);
    for (const auto &[name, value] : values)
        statement.bindValue(name, value);
    statement.execute(transaction);
}

// A name in the same folder that no other file has, hidden from folder listings.
QString temporarySibling(const QString &file)
{
    const QFileInfo info(file);
    // Staying in the target's folder keeps the final rename within one file system. A file
    // "agency.fdb" becomes ".agency.fdb.", twelve hexadecimal digits of a fresh UUID and
    // ".creating".
    return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".")
                                       + QUuid::createUuid().toString(QUuid::Id128).left(12)
                                       + QStringLiteral(".creating"));
}

// A copy of `file` beside it, under a name no file has yet.
QString keepCopy(const QString &file, int version)
{
    // For "agency.fdb" at version 3 the first copy is "agency.fdb.v3.bak"; if that exists the next
    // is "agency.fdb.v3.2.bak", then ".v3.3.bak", so earlier copies are kept. The caller must have
    // detached from the file first, or the copy could catch it half written.
    const QString stem = file + QStringLiteral(".v") + QString::number(version);
    QString copy = stem + QStringLiteral(".bak");
    for (int number = 2; QFileInfo::exists(copy); ++number)
        copy = stem + u'.' + QString::number(number) + QStringLiteral(".bak");
    QFile source(file);
    if (!source.copy(copy)) {
        throw EVelorDatabaseConnectException(tr("The database %1 could not be copied to %2 before its upgrade: %3")
                                                 .arg(file, copy, source.errorString()));
    }
    return copy;
}

// Only an administrator changes the schema of a database others share through a server; `detail`, when
// given, follows the refusal on a line of its own.
void requireAdministrator(FbAttachment &attachment, const QString &detail = {})
{
    const QString refusal = tr("The database must be upgraded by an administrator.")
                            + (detail.isEmpty() ? QString() : u'\n' + detail);
    FbTransaction transaction(attachment, {.readOnly = true});
    // The columns are user, role and database owner, in that order. Firebird pads its system names
    // with blanks, and without the trims the comparisons below would fail.
    FbStatement login(attachment, transaction,
                      QStringLiteral("select trim(current_user), trim(current_role), trim(MON$OWNER) "
                                     "from MON$DATABASE"));
    login.execute(transaction);
    if (!login.next())
        throw UpgradeNeedsAdministratorError(refusal);
    const QString user = login.value(0).toString();
    // Three ways qualify: the SYSDBA account, the account that owns the database, or a connection
    // made under the role RDB$ADMIN. Holding that role without having connected under it does not
    // count, because current_role names the active one.
    const bool administrator = user == QLatin1String("SYSDBA") || user == login.value(2).toString()
                               || login.value(1).toString() == QLatin1String("RDB$ADMIN");
    if (!administrator)
        throw UpgradeNeedsAdministratorError(refusal);
}

void requireSoleConnection(FbAttachment &attachment, int version)
{
    // Counts user attachments other than this one; MON$SYSTEM_FLAG = 0 leaves out the engine's own
    // background workers, which would otherwise block each upgrade. On a server this has to follow
    // requireAdministrator, since Firebird shows an ordinary account just its own attachments and
    // the count would be 0.
    FbTransaction transaction(attachment, {.readOnly = true});
    FbStatement others(attachment, transaction,
                       QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                      "where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0"));
    others.execute(transaction);
    if (others.next() && others.value(0).toLongLong() > 0) {
        throw EVelorDatabaseConnectException(
            tr("The database %1 must be upgraded to schema version %2 while no one else uses it. Close the other "
               "programs and connections that use it, then try again.")
                .arg(displayName(attachment.path()), QString::number(version)));
    }
}

} // namespace

QString DatabaseTableVersion::toString() const
{
    return QString::number(version) + u'.' + QString::number(minorVersion);
}

// The table version is written by populate and is the upper limit in readVersions. An older one is
// accepted as it is: whether upgrade runs depends on the schema version alone.
const DatabaseTableVersion DatabaseCreator::ProgramTableVersion{117, 4};
const QString DatabaseCreator::MinimumProgramVersion = QStringLiteral("4.05.00.030");
const QString DatabaseCreator::AdministratorLogin = QString::fromLatin1(DatabaseAdministratorLogin);
// Entry 0 goes to rights item 42 and entry 6 to item 48, so the order of the entries matters and
// their number must match the items reserved for profile tabs.
const int DatabaseCreator::AdministratorProfileTabs[7] = {1013755, 1013755, 892143, 596079, 892143, 881131, 595043};
const QString DatabaseCreator::SettingsKey = QStringLiteral("Software\\VELOR\\KSPLUS");
const QString DatabaseCreator::InitialPasswordValueName = QStringLiteral("InitialAdminPassword");
const char DatabaseCreator::InitialPasswordVariable[] = "KV_INITIAL_ADMIN_PASSWORD";
const QString DatabaseCreator::DefaultInitialPassword = QStringLiteral("Admin#2468");

DatabaseCreator::DatabaseCreator(FbConnectOptions login)
    : m_login(std::move(login))
{
}

FbConnectOptions DatabaseCreator::defaultLogin()
{
    // Apart from the user, the options keep the defaults of FbConnectOptions.
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    return options;
}

QString DatabaseCreator::schemaFolder() const
{
    return m_schemaFolder.isEmpty() ? defaultSchemaFolder() : m_schemaFolder;
}

// Looks in four places and takes the first that fits: the KV_SCHEMA_DIR variable, the installed
// share folder, a "schema" folder beside the program or in a folder above it, and last the scripts
// built into the program.
QString DatabaseCreator::defaultSchemaFolder()
{
    // A configured folder is taken without looking inside. If it holds no scripts, create reports
    // that folder instead of quietly using scripts from somewhere else.
    const QString configured = qEnvironmentVariable("KV_SCHEMA_DIR");
    if (!configured.isEmpty())
        return configured;
    // The desktop program opens its database before its application object exists.
    const QString programFolder = QCoreApplication::instance()
                                      ? QCoreApplication::applicationDirPath()
                                      : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    // Relative to the program's folder: a program in /opt/app/bin finds
    // /opt/app/share/kestrovane/schema.
    const QString installed = QDir(programFolder).filePath(QStringLiteral("../share/kestrovane/schema"));
    if (!schemaScripts(installed).isEmpty())
        return QDir::cleanPath(installed);
    QDir dir(programFolder);
    // Serves a program run from its build tree: from /work/build/bin it tries
    // /work/build/bin/schema, /work/build/schema, /work/schema and /schema. cdUp fails at the
    // root, which ends the loop.
    do {
        const QString candidate = dir.filePath(QStringLiteral("schema"));
        if (!schemaScripts(candidate).isEmpty())
            return candidate;
    } while (dir.cdUp());
    return builtInSchemaFolder();
}

QString DatabaseCreator::builtInSchemaFolder()
{
    // The leading ":" makes this a Qt resource path, which QDir and QFile read like an ordinary
    // folder, so schemaScripts needs no special case for it.
    return QStringLiteral(":/kestrovane/schema");
}

// Answers the texts of the scripts in the order they must run, which is the order of their file
// names. Names are compared as text, so "10.sql" would come before "9.sql" and numbers need
// leading zeros. Subfolders are not entered, which keeps the steps in "upgrades" out of a new
// database. A folder that does not exist gives an empty list.
QStringList DatabaseCreator::schemaScripts(const QString &folderPath)
{
    QStringList scripts;
    // QDir takes an empty path for the working folder, so without this test stray scripts there
    // could be picked up.
    if (folderPath.isEmpty())
        return scripts;
    const QDir folder(folderPath);
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // One unreadable script stops the whole list; leaving it out would run the later ones
        // against an incomplete schema.
        if (!file.open(QIODevice::ReadOnly)) {
            throw EVelorDatabaseException(
                tr("Cannot read the database script %1: %2").arg(file.fileName(), file.errorString()));
        }
        scripts << QString::fromUtf8(file.readAll());
    }
    return scripts;
}

QString DatabaseCreator::initialAdministratorPassword()
{
    // The environment goes first, then the machine-wide settings value, then the built-in default.
    // An empty value counts as not set, so it cannot lead to an empty password.
    const QString fromEnvironment = qEnvironmentVariable(InitialPasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const std::optional<QString> fromSettings =
        Registry::readString(HKEY_LOCAL_MACHINE, SettingsKey, InitialPasswordValueName);
    if (fromSettings && !fromSettings->isEmpty())
        return *fromSettings;
    return DefaultInitialPassword;
}

// Builds a new database at the given path and leaves no connection open. It refuses a local file
// that already exists. On an error the half-built database is dropped if still attached, the
// temporary local file is removed, and the error is thrown again with the target's name in front.
void DatabaseCreator::create(const QString &pathText) const
{
    FbDatabasePath target = FbDatabasePath::parse(pathText);
    if (!target.isValid())
        throw EVelorDatabaseConnectException(tr("No database path was given."));
    // These tests need the file system of this computer; for a server path the outcome is left to
    // the server.
    if (!target.isRemote()) {
        // An absolute path keeps the temporary name, the rename and the messages independent of
        // the working folder.
        target = FbDatabasePath({}, {}, QFileInfo(target.file()).absoluteFilePath());
        const QFileInfo file(target.file());
        if (file.exists())
            throw EVelorDatabaseConnectException(tr("The file %1 already exists.").arg(target.file()));
        if (!file.absoluteDir().exists())
            throw EVelorDatabaseConnectException(tr("The folder %1 does not exist.").arg(file.absolutePath()));
    }

    // Read everything that can fail before the first byte is written.
    const QString folder = schemaFolder();
    const QStringList scripts = schemaScripts(folder);
    if (scripts.isEmpty()) {
        throw EVelorDatabaseException(
            folder.isEmpty() ? tr("The database scripts were not found; set KV_SCHEMA_DIR to their folder.")
                             : tr("There are no database scripts in %1.").arg(folder));
    }

    // A local database is built under another name and appears complete or not at all.
    const FbDatabasePath building =
        target.isRemote() ? target : FbDatabasePath({}, {}, temporarySibling(target.file()));
    // A database on a server has no file here to remove, so its only cleanup is the drop in the
    // handler below.
    const auto removeLeftover = [&] {
        if (!building.isRemote())
            QFile::remove(building.file());
    };

    // Building runs hundreds of DDL commits: they need not reach the disk one by
    // one, only the finished database must write synchronously.
    FbConnectOptions buildingLogin = m_login;
    buildingLogin.forcedWrites = false;
    FbAttachment attachment;
    try {
        // This call has its own handler because there is no open attachment to drop yet when it
        // fails; just a file the engine may have begun is removed.
        attachment.create(building.connectionString(), buildingLogin);
    } catch (const EVelorDatabaseException &error) {
        removeLeftover();
        rethrowAs(error, tr("Cannot create the database %1: %2").arg(displayName(target), error.message()));
    }
    try {
        for (const QString &script : scripts)
            FbScript::run(attachment, script);
        // The scripts may come from a folder of another program version, through KV_SCHEMA_DIR for
        // example. The mismatch is caught here, before any data goes in, instead of at the first
        // opening.
        const int built = SchemaUpgrade::version(attachment);
        if (built != CurrentSchemaVersion) {
            throw EVelorDatabaseException(tr("The database scripts in %1 make schema version %2, not the version %3 "
                                             "this program needs.")
                                              .arg(folder, QString::number(built),
                                                   QString::number(CurrentSchemaVersion)));
        }
        populate(attachment);
        // Reads the versions back under the same rules as a later opening, so a database that
        // check would refuse is not handed over.
        checkAttached(attachment);
        attachment.detach();
        // Attaching once more serves to turn synchronous writes on for the finished database. It
        // comes before the rename, so a local database does not appear under its real name while
        // that setting is still off.
        FbConnectOptions finishingLogin = m_login;
        finishingLogin.forcedWrites = true;
        attachment.attach(building.connectionString(), finishingLogin);
        attachment.detach();
        // QFile::rename does not replace an existing file, so a file that has appeared at the
        // target since the first test is kept and the creation fails. On a server the database was
        // built under its final name and nothing is renamed.
        if (!building.isRemote() && !QFile::rename(building.file(), target.file()))
            throw EVelorDatabaseConnectException(tr("The new database could not be renamed to %1.").arg(target.file()));
    } catch (const Exception &error) {
        // Errors from the scripts or populate arrive with the connection open, and dropping also
        // closes it. A failed rename comes after detach, when only the file is left to remove.
        if (attachment.isAttached()) {
            try {
                attachment.drop();
            } catch (const EVelorDatabaseException &) {
                // The file itself is removed below; a server keeps what it could not drop.
            }
        }
        removeLeftover();
        // Errors from outside the database layer have no SQL code to carry, so they become a plain
        // EVelorDatabaseException with the same wording.
        const auto *database = dynamic_cast<const EVelorDatabaseException *>(&error);
        const QString message = tr("Cannot create the database %1: %2").arg(displayName(target), error.message());
        if (database)
            rethrowAs(*database, message);
        throw EVelorDatabaseException(message);
    }
}

namespace {

// What a res card and an invoice need of the demo agency: the travel categories, a travel type in
// each, and the agency's main office as its branch, with the print defaults a new branch gets and its
// invoice counters started.
void addDemoReferenceData(FbAttachment &attachment, FbTransaction &transaction)
{
    // Both inserts are prepared once and run again for each row with new values. The category row
    // goes in ahead of the travel type that refers to it.
    FbStatement category(attachment, transaction,
                         QStringLiteral("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) "
                                        "values (:CategoryNo, :Category)"));
    FbStatement type(attachment, transaction,
                     QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, "
                                    "PRINTIND, ISDEFAULT, SORTNO, AGENCY_LINKNO) values (:TypeNo, :CategoryNo, "
                                    ":TravelType, 'N', 'Y', :TypeNo, :AgencyNo)"));
    for (const TravelCategory &entry : TravelCategories) {
        category.bindValue(QStringLiteral("CategoryNo"), entry.number);
        category.bindValue(QStringLiteral("Category"), QString::fromLatin1(entry.name));
        category.execute(transaction);
        // One type per category, numbered as its category: the numbers run from 1 without gaps.
        type.bindValue(QStringLiteral("TypeNo"), entry.number);
        // TypeNo appears twice in the insert, as the key and as SORTNO, so the types sort in the
        // order of their categories.
        type.bindValue(QStringLiteral("CategoryNo"), entry.number);
        type.bindValue(QStringLiteral("TravelType"), QString::fromLatin1(entry.travelType));
        type.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
        type.execute(transaction);
    }

    // The branch has a fixed number, because the print defaults below and the administrator's
    // agent profile refer to it by that constant. Its invoice counters hold the next number to
    // give out, hence the 1.
    execute(attachment, transaction,
            QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, SORTNO, ISACTIVE, SALESINVOICENEXTNO, "
                           "REFUNDINVOICENEXTNO, VOUCHERINVOICENEXTNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                           "AGENCY_LINKNO) values (:BranchNo, :Name, :BranchId, 1, 'N', 1, 1, 1, 1, 1, :AgencyNo)"),
            {{QStringLiteral("BranchNo"), DatabaseCreator::DemoBranchNo},
             {QStringLiteral("Name"), tr("Main Office")},
             {QStringLiteral("BranchId"), QStringLiteral("MAIN")},
             {QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo}});
    // The row's own key comes from the generator, while BRANCH_LINKNO ties it to the branch
    // inserted above. FeeLabel is bound once and fills both the invoice and the itinerary label.
    execute(attachment, transaction,
            QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, INVLANGUAGE, "
                           "TRIPPROPFORMAT, ITINFORMAT, INVINCLUDESUMM, INVPREVBEFOREPRINT, INVPRINTGRAPHICS, "
                           "INVPRINTSFASLINE, TRIPSTMTINCUNAPPBAL, TRIPSTMTINCUNAPPVOUCH, ITINPRINTGRAPHICS, "
                           "ITINPRINTSFASLINE, ITINHIDEVENNAME, ITINHIDERESTOTALS, RCPTINCREMINVOUCH, "
                           "RCPTINCREMINPAYMENT, INVSERVICEFEELABEL, ITINSERVICEFEELABEL) values "
                           "(gen_id(ITININVDEFNO_GEN, 1), :BranchNo, :AgencyNo, 1, 1, 1, 'Y', 'Y', 'Y', 'Y', 'Y', "
                           "'Y', 'Y', 'Y', 'N', 'N', 'N', 'N', :FeeLabel, :FeeLabel)"),
            {{QStringLiteral("BranchNo"), DatabaseCreator::DemoBranchNo},
             {QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo},
             {QStringLiteral("FeeLabel"), tr("Agency Fee")}});
}

// A new agency's one required field per profile type, so that no profile is saved without a name: the
// last name of a leisure profile, the profile name of the others. Administrators change them later.
void addDemoRequiredFields(FbAttachment &attachment, FbTransaction &transaction)
{
    // Each entry becomes one PROFMANDATORY row with 'M' in the named column and the other name
    // column left unset: "I" marks LASTNAME, "C" marks PROFNAME.
    static const struct
    {
        const char *type;
        const char *nameColumn;
    } rules[] = {{"I", "LASTNAME"}, {"C", "PROFNAME"}, {"V", "PROFNAME"}, {"A", "PROFNAME"}, {"O", "PROFNAME"}};
    // A column name cannot be a bound parameter, so the SQL text differs between rows and is
    // prepared separately for each.
    for (const auto &rule : rules) {
        // The column comes from the fixed list above, never from input.
        execute(attachment, transaction,
                QStringLiteral("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE, %1) "
                               "values (gen_id(PROFMANDATORYNO_GEN, 1), 2000, :Type, 'M')")
                    .arg(QLatin1String(rule.nameColumn)),
                {{QStringLiteral("Type"), QString::fromLatin1(rule.type)}});
    }
}

// The administrator's own agent profile, in the main office: the login's agent, so that a res card
// has its agent and branch from the first one on. Answers its number.
qint64 addAdministratorAgent(FbAttachment &attachment, FbTransaction &transaction)
{
    // The profile number is drawn from the generator inside the insert and handed back by
    // "returning", so no second query is needed to learn it.
    FbStatement agent(attachment, transaction,
                      QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, ISACTIVE, "
                                     "PREFERREDVENDOR, BRANCH_LINKNO, CREATEBY, CREATIONDATE, AGENCY_LINKNO) values "
                                     "(gen_id(PROFILENO_GENERATOR, 1), 'A', :Name, :NameUpper, 'Y', 'N', :BranchNo, "
                                     ":CreateBy, :Created, :AgencyNo) returning PROFILENO"));
    agent.bindValue(QStringLiteral("Name"), AdministratorName);
    // NAMEUPPER holds the same name in capitals and has to be kept in step with NAME.
    agent.bindValue(QStringLiteral("NameUpper"), AdministratorName.toUpper());
    agent.bindValue(QStringLiteral("BranchNo"), DatabaseCreator::DemoBranchNo);
    agent.bindValue(QStringLiteral("CreateBy"), DatabaseCreator::AdministratorLogin);
    // In UTC, as the server stamps the profiles it saves.
    agent.bindValue(QStringLiteral("Created"), QDateTime::currentDateTimeUtc());
    agent.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
    agent.execute(transaction);
    // An insert with "returning" answers one row; none means that there is no number to link the
    // login to, and creation stops.
    if (!agent.next())
        throw EVelorDatabaseException(tr("The administrator's agent profile was not stored."));
    const qint64 profileNo = agent.value(0).toLongLong();
    agent.close();
    return profileNo;
}

} // namespace

// Fills a freshly scripted database with what the first login needs. The rows and the grant share
// one transaction: an error on the way leaves nothing committed, and create then drops the
// database. The order matters where a later row needs a number from an earlier one, as the login
// needs its agent and the rights need the login.
void DatabaseCreator::populate(FbAttachment &attachment) const
{
    // A password set on this object goes ahead of the environment, the settings and the default.
    const QString password =
        m_administratorPassword.isEmpty() ? initialAdministratorPassword() : m_administratorPassword;

    // The agency's field-encryption key, set up as the session expects to find it.
    const QString cipherGuid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    // The key is worked out from the GUID, and it is the GUID that gets stored below. The text
    // stored must be exactly the one used here, braces and capitals included, or a session would
    // arrive at a different key.
    CipherKey key{};
    TIBDatabaseDataModule().GetEncryptionCipherKey(cipherGuid, key);

    FbTransaction transaction(attachment);
    // The agency comes first, because the settings, login, rights, branch and profile rows below
    // carry its number in AGENCY_LINKNO.
    execute(attachment, transaction, QStringLiteral("insert into AGENCY (AGENCYNO) values (:AgencyNo)"),
            {{QStringLiteral("AgencyNo"), DemoAgencyNo}});

    const QString insertSetting = QStringLiteral(
        "insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
        "values (:FieldNo, :FieldName, :FieldStrValue, :AgencyNo)");
    execute(attachment, transaction, insertSetting,
            {{QStringLiteral("FieldNo"), DatabaseCreator::CipherGuidSetting},
             {QStringLiteral("FieldName"), QStringLiteral("VELORCIPHERGUID")},
             {QStringLiteral("FieldStrValue"), cipherGuid},
             {QStringLiteral("AgencyNo"), DemoAgencyNo}});
    // A known constant enciphered with the new key: whoever holds a key can test it by deciphering
    // this value and comparing.
    execute(attachment, transaction, insertSetting,
            {{QStringLiteral("FieldNo"), SettingCipherTest},
             {QStringLiteral("FieldName"), QStringLiteral("VELORCIPHERTEST")},
             {QStringLiteral("FieldStrValue"), EncryptStringToHex(TBaseDatabaseDataModule::TestCardNumber, key)},
             {QStringLiteral("AgencyNo"), DemoAgencyNo}});
    execute(attachment, transaction, insertSetting,
            {{QStringLiteral("FieldNo"), SettingPasswordStrength},
             {QStringLiteral("FieldName"), QStringLiteral("PSWDSTRLEVEL")},
             {QStringLiteral("FieldStrValue"), QString::fromLatin1(DefaultPasswordStrength)},
             {QStringLiteral("AgencyNo"), DemoAgencyNo}});

    // PSWDLASTMOD stays empty: the initial password must be replaced at the first login.
    FbStatement user(attachment, transaction,
                     QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, "
                                    "CURRENTPASSWORDHASH, KSPENABLED, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
                                    "values (gen_id(USERPROFILENO_GEN, 1), :LoginName, :UserName, :Authorization, "
                                    ":PasswordHash, 'X', :AgentNo, :AgencyNo) returning USERPROFILENO"));
    user.bindValue(QStringLiteral("LoginName"), AdministratorLogin);
    user.bindValue(QStringLiteral("UserName"), AdministratorName);
    user.bindValue(QStringLiteral("Authorization"), AdministratorAuthorization);
    // The hash is enciphered with the agency's key, so it can be read back only with the key that
    // belongs to the GUID stored above.
    user.bindValue(QStringLiteral("PasswordHash"), HashAndEncryptPassword(password, key));
    // The agent profile is inserted while this value is being bound, so it exists before the login
    // row that links to it.
    user.bindValue(QStringLiteral("AgentNo"), addAdministratorAgent(attachment, transaction));
    user.bindValue(QStringLiteral("AgencyNo"), DemoAgencyNo);
    user.execute(transaction);
    if (!user.next())
        throw EVelorDatabaseException(tr("The administrator login was not stored."));
    // The login's number comes from the generator, and the rights rows below need it as
    // USERPROFILE_LINKNO.
    const qint64 userProfileNo = user.value(0).toLongLong();
    user.close();

    FbStatement right(attachment, transaction,
                      QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                     "FIELDINTVALUE, AGENCY_LINKNO) values (:UserProfileNo, :FieldNo1, 0, :Value, "
                                     ":AgencyNo)"));
    // Stores one right of the administrator, one row per item; the prepared insert is reused and
    // its four values are bound anew each time.
    const auto addRight = [&](int item, int value) {
        right.bindValue(QStringLiteral("UserProfileNo"), userProfileNo);
        right.bindValue(QStringLiteral("FieldNo1"), item);
        right.bindValue(QStringLiteral("Value"), value);
        right.bindValue(QStringLiteral("AgencyNo"), DemoAgencyNo);
        right.execute(transaction);
    };
    for (int item : AccessRightItems)
        addRight(item, FullAccess);
    // This item is a yes/no choice, so it gets 1 and not the read, write and delete value of the
    // items above.
    addRight(OtherProfilesVisibleItem, 1);
    // The index is added to the first item number: kind 0 goes to item 42, kind 6 to item 48.
    for (std::size_t kind = 0; kind < std::size(AdministratorProfileTabs); ++kind)
        addRight(FirstProfileTabsItem + int(kind), AdministratorProfileTabs[kind]);

    // The branch that the agent profile already names is inserted here, and the common commit
    // makes both visible together.
    addDemoReferenceData(attachment, transaction);
    addDemoRequiredFields(attachment, transaction);

    // The program's version replaces whatever the scripts recorded.
    execute(attachment, transaction, QStringLiteral("update TABLEVERSION set ACTIVEVERSION = 'N'"));
    // Done in three steps: the rows from the scripts are marked inactive, the program's row goes
    // in as active, and the inactive ones are deleted. Exactly one row is left, and readVersions
    // depends on finding it by ACTIVEVERSION = 'Y'.
    execute(attachment, transaction,
            QStringLiteral("insert into TABLEVERSION (MINVERSION, TABLEVERSIONNO, VQZMINORVERSIONNO, ACTIVEVERSION) "
                           "values (:MinVersion, :Version, :MinorVersion, 'Y')"),
            {{QStringLiteral("MinVersion"), MinimumProgramVersion},
             {QStringLiteral("Version"), QString::number(ProgramTableVersion.version)},
             {QStringLiteral("MinorVersion"), ProgramTableVersion.minorVersion}});
    execute(attachment, transaction, QStringLiteral("delete from TABLEVERSION where ACTIVEVERSION = 'N'"));

    // Connections as the administrator login work through the program's role.
    execute(attachment, transaction,
            QStringLiteral("grant VELOR_USER to \"") + AdministratorLogin + QStringLiteral("\""));
    // Firebird carries out the grant at commit, so the rows and the right take effect at the same
    // moment.
    transaction.commit();
}

namespace {

// The versions of an open database, read in one transaction.
struct FoundVersions
{
    // The table version decides whether this program may open the database; the schema version
    // also decides whether it must be upgraded.
    DatabaseTableVersion table;
    int schema = 1;
};

// Refuses a database this program must not open, without changing it.
FoundVersions readVersions(FbAttachment &attachment)
{
    // Tests from the general to the particular: is there a version table, has it an active row,
    // and is either version newer than the program's. An older version is no error here; it is
    // answered, and the caller decides about an upgrade.
    const QString name = displayName(attachment.path());
    FbTransaction transaction(attachment, {.readOnly = true});
    {
        // Asks the system catalogue first, because a select on a missing table would fail with an
        // engine error instead of the clear ForeignDatabaseError. The block closes this statement
        // before the next query.
        FbStatement tables(attachment, transaction,
                           QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TABLEVERSION'"));
        tables.execute(transaction);
        if (!tables.next() || tables.value(0).toLongLong() == 0)
            throw ForeignDatabaseError(tr("%1 is not a database of this system: it has no table version.").arg(name));
    }
    FbStatement query(attachment, transaction,
                      QStringLiteral("select TABLEVERSIONNO, VQZMINORVERSIONNO from TABLEVERSION "
                                     "where ACTIVEVERSION = 'Y'"));
    query.execute(transaction);
    if (!query.next())
        throw ForeignDatabaseError(tr("%1 is not a database of this system: it has no active table version.").arg(name));
    DatabaseTableVersion found;
    bool numeric = false;
    // The version number is stored as text, so it has to be parsed. Text that is no number counts
    // as version 0, which is older than the program's and therefore passes the next test.
    found.version = query.value(0).toString().trimmed().toInt(&numeric);
    if (!numeric)
        found.version = 0;
    found.minorVersion = query.value(1).toInt();
    // With the program at 117.4, a database at 117.5 is refused while 117.4 and 116.9 go on.
    if (found > DatabaseCreator::ProgramTableVersion) {
        throw NewerDatabaseError(tr("The database %1 has table version %2, newer than the version %3 this program "
                                    "knows. Use a newer version of the program.")
                                     .arg(name, found.toString(), DatabaseCreator::ProgramTableVersion.toString()));
    }
    query.close();
    // Read through the same transaction as the table version, with the version query closed first.
    const int schema = SchemaUpgrade::version(attachment, transaction);
    if (schema > DatabaseCreator::CurrentSchemaVersion) {
        throw NewerDatabaseError(tr("The database %1 has schema version %2, newer than the version %3 this program "
                                    "knows. Use a newer version of the program.")
                                     .arg(name, QString::number(schema),
                                          QString::number(DatabaseCreator::CurrentSchemaVersion)));
    }
    return {found, schema};
}

} // namespace

DatabaseTableVersion DatabaseCreator::checkAttached(FbAttachment &attachment)
{
    // The schema version is dropped, so a caller that cares about it must have settled it before:
    // create compares it with CurrentSchemaVersion, and check runs upgrade first.
    return readVersions(attachment).table;
}

DatabaseTableVersion DatabaseCreator::check(const QString &pathText) const
{
    // The connection belongs to this call and is not handed out; use the other overload to go on
    // working with the database.
    FbAttachment attachment;
    return check(pathText, attachment);
}

// Opens an existing database in the caller's attachment, upgrades it if needed and answers its
// table version. The optional callback runs once, after the first attach and before the versions
// are read; it is not called again when upgrade closes and reopens a local file.
DatabaseTableVersion DatabaseCreator::check(const QString &pathText, FbAttachment &attachment,
                                            const std::function<void(FbAttachment &)> &attached) const
{
    FbDatabasePath path = FbDatabasePath::parse(pathText);
    if (!path.isValid())
        throw EVelorDatabaseConnectException(tr("No database path was given."));
    // A missing or empty local file is sorted out before the engine sees it, which gives clearer
    // messages; a server's files cannot be looked at from here.
    if (!path.isRemote()) {
        path = FbDatabasePath({}, {}, QFileInfo(path.file()).absoluteFilePath());
        if (!QFileInfo::exists(path.file()))
            throw EVelorDatabaseConnectException(tr("The database file %1 does not exist.").arg(path.file()));
        // The engine would only say that the file is shorter than it expects.
        if (QFileInfo(path.file()).size() == 0)
            throw ForeignDatabaseError(tr("%1 is not a database of this system: the file is empty.").arg(path.file()));
    }
    attach(path, attachment);
    if (attached)
        attached(attachment);
    FoundVersions found;
    try {
        found = readVersions(attachment);
    } catch (const EVelorDatabaseException &error) {
        // An account without the program's role may not read the versions: it cannot tell whether the
        // database needs an upgrade, and only an administrator could make one.
        if (path.isRemote() && error.hasGdsCode(isc_no_priv)) {
            // Throws for an ordinary account, with the missing role as the detail. For an
            // administrator it returns, and the original error is thrown on below.
            requireAdministrator(attachment,
                                 tr("The database account %1 may not read the version of the database %2: it has "
                                    "not been granted the role %3.")
                                     .arg(m_login.user, displayName(path), m_login.role));
        }
        throw;
    }
    // A newer schema was already refused by readVersions, so a difference at this point means an
    // older one.
    if (found.schema == CurrentSchemaVersion)
        return found.table;
    upgrade(path, attachment, found.schema);
    // Reads the versions again, because the upgrade steps may have changed the table version found
    // before.
    return checkAttached(attachment);
}

void DatabaseCreator::attach(const FbDatabasePath &path, FbAttachment &attachment) const
{
    try {
        attachment.attach(path.connectionString(), m_login);
    } catch (const EVelorDatabaseException &error) {
        // Two engine codes get a message of their own: a file that is not a Firebird database
        // becomes ForeignDatabaseError, and a file held by another program gets advice on sharing
        // it.
        if (error.hasGdsCode(isc_bad_db_format)) {
            throw ForeignDatabaseError(
                tr("%1 is not a database of this system: it is no Firebird database.").arg(displayName(path)),
                error.sqlCode(), error.gdsCodes());
        }
        if (error.hasGdsCode(isc_already_opened)) {
            // The embedded engine of another program holds the file; only a Firebird server can share it.
            rethrowAs(error, tr("The database %1 is in use by another program on this computer. Close that program, "
                                "or share the database through a Firebird server.")
                                 .arg(displayName(path)));
        }
        // Other failures keep their class, so callers can still tell a wrong user name or password
        // from a server that does not answer.
        rethrowAs(error, tr("Cannot open the database %1: %2").arg(displayName(path), error.message()));
    }
}

// Brings an attached database from schema version `from` to CurrentSchemaVersion, one step at a
// time. The steps are loaded and the conditions tested before the first change, and a local file
// is copied first. The caller's attachment is open again on success, though for a local file it
// was closed in between.
void DatabaseCreator::upgrade(const FbDatabasePath &path, FbAttachment &attachment, int from) const
{
    const QString name = displayName(path);
    // Every step is read before anything changes.
    QList<SchemaUpgradeStep> steps;
    try {
        // The steps lie in the "upgrades" subfolder of the schema folder. A problem with loading
        // them ends here as DatabaseUpgradeError, with the database untouched and no copy made.
        steps = SchemaUpgrade::steps(QDir(schemaFolder()).filePath(QStringLiteral("upgrades")), from,
                                     CurrentSchemaVersion);
    } catch (const EVelorDatabaseException &error) {
        throw DatabaseUpgradeError(tr("The database %1 has schema version %2 and cannot be upgraded to version %3: %4")
                                       .arg(name, QString::number(from), QString::number(CurrentSchemaVersion),
                                            error.message()));
    }
    if (path.isRemote())
        requireAdministrator(attachment);
    // Asked while still attached, because the count comes from the database's own monitoring
    // tables.
    requireSoleConnection(attachment, CurrentSchemaVersion);

    // The engine has the file to itself while it is copied.
    QString copy;
    if (!path.isRemote()) {
        attachment.detach();
        copy = keepCopy(path.file(), from);
        attach(path, attachment);
        // The file was free for a moment between detach and attach, so another program may have
        // upgraded it meanwhile. The version is read again, and a database that has become too new
        // is refused.
        from = readVersions(attachment).schema;
        DebugLog().Add(tr("The database %1 is upgraded from schema version %2 to version %3; a copy of it as it was "
                          "is %4.")
                           .arg(name, QString::number(from), QString::number(CurrentSchemaVersion), copy));
    } else {
        DebugLog().Add(tr("The database %1 is upgraded from schema version %2 to version %3.")
                           .arg(name, QString::number(from), QString::number(CurrentSchemaVersion)));
    }

    for (const SchemaUpgradeStep &step : std::as_const(steps)) {
        // Skips steps that the version read after the copy shows as done: with steps 4 and 5
        // loaded and the database now at 4, only step 5 runs.
        if (step.version <= from)
            continue;
        try {
            SchemaUpgrade::run(attachment, step);
        } catch (const EVelorDatabaseException &error) {
            // `from` still names the last step that succeeded: if 4 ran and 5 fails, the message
            // says that step 5 failed and the database stays at 4.
            QString message = tr("The upgrade of the database %1 to schema version %2 failed in the step %3; the "
                                 "database stays at schema version %4.")
                                  .arg(name, QString::number(step.version), step.fileName, QString::number(from));
            // On a server no copy was made, and the message then does not mention one.
            if (!copy.isEmpty())
                message += u' ' + tr("A copy of it from before the upgrade is %1.").arg(copy);
            throw DatabaseUpgradeError(message + u'\n' + error.message(), error.sqlCode(), error.gdsCodes());
        }
        // Moves on only after the step has succeeded, as both the error message and the closing
        // log line rely on it.
        from = step.version;
    }
    DebugLog().Add(tr("The database %1 was upgraded to schema version %2.").arg(name, QString::number(from)));
}

DatabaseTableVersion DatabaseCreator::createOrCheck(const QString &pathText) const
{
    FbAttachment attachment;
    return createOrCheck(pathText, attachment);
}

DatabaseTableVersion DatabaseCreator::createOrCheck(const QString &pathText, FbAttachment &attachment) const
{
    const FbDatabasePath path = FbDatabasePath::parse(pathText);
    // Creation is limited to a valid local path with no file. An empty path falls through to
    // check, which reports it, and a database missing on a server gives a connection error and is
    // not created.
    if (path.isValid() && !path.isRemote() && !QFileInfo::exists(path.file()))
        create(pathText);
    // A database just created is opened the same way as an old one, since create leaves no
    // connection behind.
    return check(pathText, attachment);
}
