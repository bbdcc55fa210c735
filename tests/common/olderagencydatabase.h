/*
 * Builds a database with an old schema, fills it, and reads chosen rows back as text, so a test
 * can compare them before and after an upgrade. make() lays the schema, then runs detail::seed()
 * and detail::addAgencyRows() in one transaction; the second links to the agency and the branch
 * that the first inserts. keptRows() and schemaVersion() each open an attachment of their own and
 * see what make() committed. The cipher GUID is new for each database, so lines are comparable
 * only within the same one.
 */
#pragma once

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbdatabasepath.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/schemaupgrade.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tibdatabasedatamodule.h"
#include "data/firebirdtestfixture.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>
#include <QVariant>

#include <utility>

/**
 * An agency database as the release of schema version 40 made it and its
 * agency then used it: the scripts that release built databases from (kept in
 * tests/data/schema-v40, KV_OLDER_SCHEMA_DIR), the rows its database creator
 * seeded (the demo agency and its key, its main office, a travel type in each
 * category, the required names, the administrator login ADMIN in the
 * program's role, table version 117.4), ADMIN's password already chosen, and
 * two profiles saved since.
 *
 *     OlderAgencyDatabase::make(path, QStringLiteral("Older#2468"));
 *     const QStringList before = OlderAgencyDatabase::keptRows(path);
 */
namespace OlderAgencyDatabase {

inline constexpr int SchemaVersion = 40;

// The build must define KV_OLDER_SCHEMA_DIR as a string literal, since QStringLiteral accepts
// nothing else.
inline QString scriptFolder()
{
    return QStringLiteral(KV_OLDER_SCHEMA_DIR);
}

namespace detail {

// Binds by parameter name, without the colon. A name is given once even where the SQL uses it
// several times, as :No in the TRAVELTYPE insert.
inline void run(FbAttachment &database, FbTransaction &transaction, const QString &sql,
                const QList<std::pair<QString, QVariant>> &values = {})
{
    FbStatement statement(database, transaction, sql);
    for (const auto &[name, value] : values)
        statement.bindValue(name, value);
    statement.execute(transaction);
}

// What that release's creator wrote into a new database, as it wrote it.
inline void seed(FbAttachment &database, FbTransaction &transaction, const QString &adminPassword)
{
    // The key is derived from this exact text, braces and capitals included. The same text goes
    // into setting 47, so the key can be derived again from the database.
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    CipherKey key{};
    TIBDatabaseDataModule().GetEncryptionCipherKey(guid, key);
    // Comes first, because rows below link to agency 1.
    run(database, transaction, QStringLiteral("insert into AGENCY (AGENCYNO) values (1)"));
    const QString setting = QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                           "AGENCY_LINKNO) values (:No, :Name, :Value, 1)");
    // Setting 48 is a constant encrypted under the key that setting 47 leads to, so the two must
    // come from the same GUID.
    const std::pair<int, std::pair<const char *, QString>> settings[] = {
        {47, {"VELORCIPHERGUID", guid}},
        {48, {"VELORCIPHERTEST", EncryptStringToHex(TBaseDatabaseDataModule::TestCardNumber, key)}},
        {52, {"PSWDSTRLEVEL", QStringLiteral("1")}},
    };
    for (const auto &[number, entry] : settings) {
        run(database, transaction, setting,
            {{QStringLiteral("No"), number},
             {QStringLiteral("Name"), QString::fromLatin1(entry.first)},
             {QStringLiteral("Value"), entry.second}});
    }
    // The password is hashed under the same key as setting 48. The change time is one day before
    // the current clock and differs from run to run; keptRows() leaves it out.
    run(database, transaction,
        QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, "
                       "CURRENTPASSWORDHASH, PSWDLASTMOD, KSPENABLED, AGENCY_LINKNO) values (1, 'ADMIN', "
                       "'Administrator', 2, :Hash, :Changed, 'X', 1)"),
        {{QStringLiteral("Hash"), HashAndEncryptPassword(adminPassword, key)},
         {QStringLiteral("Changed"), QDateTime::currentDateTimeUtc().addDays(-1)}});
    const QString right = QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                         "FIELDINTVALUE, AGENCY_LINKNO) values (1, :Item, 0, :Value, 1)");
    // Item 5 is not in the list, so ADMIN gets no row for it. With item 38 and the seven below,
    // the login has 18 rows with distinct item numbers, which gives keptRows() a definite order by
    // FIELDNO1.
    for (const int item : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12})
        run(database, transaction, right, {{QStringLiteral("Item"), item}, {QStringLiteral("Value"), 7}});
    run(database, transaction, right, {{QStringLiteral("Item"), 38}, {QStringLiteral("Value"), 1}});
    // Writes items 42 to 48, so kind 3 is item 45. The values come from DatabaseCreator and not
    // from the old scripts: a change there changes this database too, and its table needs at least
    // seven entries.
    for (int kind = 0; kind < 7; ++kind) {
        run(database, transaction, right,
            {{QStringLiteral("Item"), 42 + kind},
             {QStringLiteral("Value"), DatabaseCreator::AdministratorProfileTabs[kind]}});
    }
    const char *const categories[] = {"Air",  "Hotel", "Car",            "Cruise",    "Tour",
                                      "Rail", "Transportation", "Insurance", "Serv Fee", "Other"};
    // The position in the array decides the number: 4 is Cruise. Category and travel type share
    // it, so type 4 links to category 4, inserted just before it.
    for (int number = 1; number <= 10; ++number) {
        const QString name = QString::fromLatin1(categories[number - 1]);
        run(database, transaction,
            QStringLiteral("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (:No, :Name)"),
            {{QStringLiteral("No"), number}, {QStringLiteral("Name"), name}});
        run(database, transaction,
            QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, PRINTIND, "
                           "ISDEFAULT, SORTNO, AGENCY_LINKNO) values (:No, :No, :Name, 'N', 'Y', :No, 1)"),
            {{QStringLiteral("No"), number}, {QStringLiteral("Name"), name}});
    }
    // The office has number 0, the value BRANCH_LINKNO takes in the defaults below and in the
    // agency's profiles.
    run(database, transaction,
        QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, SORTNO, ISACTIVE, SALESINVOICENEXTNO, "
                       "REFUNDINVOICENEXTNO, VOUCHERINVOICENEXTNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                       "AGENCY_LINKNO) values (0, 'Main Office', 'MAIN', 1, 'N', 1, 1, 1, 1, 1, 1)"));
    // The number comes from the generator, not from a constant, so the generator has moved past it
    // and the next insert that asks gets another.
    run(database, transaction,
        QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, INVLANGUAGE, "
                       "TRIPPROPFORMAT, ITINFORMAT, INVINCLUDESUMM, INVPREVBEFOREPRINT, INVPRINTGRAPHICS, "
                       "INVPRINTSFASLINE, TRIPSTMTINCUNAPPBAL, TRIPSTMTINCUNAPPVOUCH, ITINPRINTGRAPHICS, "
                       "ITINPRINTSFASLINE, ITINHIDEVENNAME, ITINHIDERESTOTALS, RCPTINCREMINVOUCH, "
                       "RCPTINCREMINPAYMENT, INVSERVICEFEELABEL, ITINSERVICEFEELABEL) values "
                       "(gen_id(ITININVDEFNO_GEN, 1), 0, 1, 1, 1, 1, 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', "
                       "'N', 'N', 'N', 'Agency Fee', 'Agency Fee')"));
    for (const auto &[type, column] : {std::pair{"I", "LASTNAME"}, {"C", "PROFNAME"}, {"V", "PROFNAME"},
                                       {"A", "PROFNAME"}, {"O", "PROFNAME"}}) {
        run(database, transaction,
            QStringLiteral("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE, %1) "
                           "values (gen_id(PROFMANDATORYNO_GEN, 1), 2000, :Type, 'M')")
                .arg(QLatin1String(column)),
            {{QStringLiteral("Type"), QString::fromLatin1(type)}});
    }
    // These three steps leave exactly one row, whatever the scripts put in: old rows are marked N,
    // the new one arrives as Y, and the N rows go. If the update ran after the insert, the new row
    // would be deleted too.
    run(database, transaction, QStringLiteral("update TABLEVERSION set ACTIVEVERSION = 'N'"));
    run(database, transaction,
        QStringLiteral("insert into TABLEVERSION (MINVERSION, TABLEVERSIONNO, VQZMINORVERSIONNO, ACTIVEVERSION) "
                       "values ('4.05.00.030', '117', 4, 'Y')"));
    run(database, transaction, QStringLiteral("delete from TABLEVERSION where ACTIVEVERSION = 'N'"));
    run(database, transaction, QStringLiteral("grant VELOR_USER to \"ADMIN\""));
}

// What the agency saved with that release: a leisure and a commercial profile.
inline void addAgencyRows(FbAttachment &database, FbTransaction &transaction)
{
    const QString profile = QStringLiteral(
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, ISACTIVE, PREFERREDVENDOR, "
        "BRANCH_LINKNO, CREATEBY, CREATIONDATE, AGENCY_LINKNO) values (gen_id(PROFILENO_GENERATOR, 1), :Type, "
        ":Name, upper(:Name), 'Y', 'N', 0, 'ADMIN', :Created, 1)");
    // A fixed UTC time and not the clock, so the CREATIONDATE that keptRows() prints has a known
    // source value.
    const QDateTime created(QDate(2026, 11, 3), QTime(9, 30), QTimeZone::utc());
    for (const auto &[type, name] : {std::pair{"I", "Okafor, Adaeze"}, {"C", "Lindqvist Marine AB"}}) {
        run(database, transaction, profile,
            {{QStringLiteral("Type"), QString::fromLatin1(type)},
             {QStringLiteral("Name"), QString::fromUtf8(name)},
             {QStringLiteral("Created"), created}});
    }
}

} // namespace detail

/// Makes the database at `path` (a local file or "host/port:path" on a server) as `login`.
inline void make(const QString &path, const QString &adminPassword,
                 const FbConnectOptions &login = DatabaseCreator::defaultLogin())
{
    const QStringList scripts = DatabaseCreator::schemaScripts(scriptFolder());
    FbAttachment database;
    // The template is copied as a local file, so a database on a server is created there instead
    // and gets the scripts one by one, in list order.
    if (FbDatabasePath::parse(path).isRemote()) {
        database.create(path, login);
        for (const QString &script : scripts)
            FbScript::run(database, script);
    } else {
        // A local file starts as a copy of what the scripts make, kept from the first time they ran.
        FirebirdTestFixture::copyTemplate(scripts, FirebirdTestFixture::connectOptions(), path);
        database.attach(path, login);
    }
    // Declared after the attachment it works on, so it is destroyed first. Both fills share the
    // one commit: if either throws, the rows of neither are committed.
    FbTransaction transaction(database);
    detail::seed(database, transaction, adminPassword);
    detail::addAgencyRows(database, transaction);
    transaction.commit();
}

/// One line for each row the agency and the release's creator wrote, the same before and after an upgrade.
inline QStringList keptRows(const QString &path, const FbConnectOptions &login = DatabaseCreator::defaultLogin())
{
    FbAttachment database;
    database.attach(path, login);
    FbTransaction transaction(database, {.readOnly = true});
    // Each query folds its row into one text and names its columns, so columns added by an upgrade
    // leave the lines alone; the branch gives "0 Main Office". The settings are limited to the
    // three seeded numbers, so added settings don't show. In SQL a null part makes the whole text
    // null, so every column joined here has to be filled.
    const char *const queries[] = {
        "select PROFILENO || ' ' || PROFILETYPE_LINKCODE || ' ' || NAME || ' ' || CREATIONDATE from PROFILE "
        "order by PROFILENO",
        "select LOGINNAME || ' ' || USERNAME || ' ' || AUTHORIZATION || ' ' || CURRENTPASSWORDHASH from USERPROFILE",
        "select FIELDNO || ' ' || FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO in (47, 48, 52) order by FIELDNO",
        "select USERPROFILE_LINKNO || ' ' || FIELDNO1 || ' ' || FIELDINTVALUE from USERSECURITYITEM order by FIELDNO1",
        "select TRAVELTYPENO || ' ' || TRAVELTYPE from TRAVELTYPE order by TRAVELTYPENO",
        "select BRANCHNO || ' ' || NAME from BRANCH",
    };
    QStringList rows;
    for (const char *sql : queries) {
        FbStatement query(database, transaction, QString::fromLatin1(sql));
        query.execute(transaction);
        while (query.next())
            rows << query.value(0).toString();
    }
    return rows;
}

/// The schema version the database records.
inline int schemaVersion(const QString &path, const FbConnectOptions &login = DatabaseCreator::defaultLogin())
{
    FbAttachment database;
    database.attach(path, login);
    return SchemaUpgrade::version(database);
}

} // namespace OlderAgencyDatabase
