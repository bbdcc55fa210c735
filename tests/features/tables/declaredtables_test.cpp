/*
 * Compares the declared tables with real databases in both directions: declared tables are checked
 * column by column, and the tables found in the catalog are looked up among the declared ones. The
 * column check is repeated on a database built from the first schema and then upgraded, so both
 * ways of reaching the current schema must end alike. Further tests check the role's grants and
 * that no name is declared twice. Names are put in upper case before they are compared, as
 * Firebird stores unquoted names that way.
 */
#include "data/databasecreator.h"
#include "data/declaredtablecheck.h"
#include "data/schematestfixture.h"
#include "declaredtablelist.h"
#include "features/reference/model/referencetables.h"
#include "features/rescards/model/rescardstables.h"
#include "features/settings/model/settingstables.h"

#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

#include <iostream>

namespace {

// Tables the program only reads: the role may select from them and nothing more.
bool readOnlyTable(const TableDecl *table)
{
    // The search compares pointers, so a table counts as read-only when its own declaration object
    // is in one of these lists, whatever its name.
    for (std::span<const TableDecl *const> readOnly :
         {ReferenceTables::ReadOnly, RescardsTables::ReadOnly, SettingsTables::ReadOnly}) {
        if (std::ranges::find(readOnly, table) != readOnly.end())
            return true;
    }
    return false;
}

} // namespace

// Gathers the differences of the whole schema instead of stopping at the first, so a single run
// shows everything that has to change.
QStringList differencesFrom(FbAttachment &database)
{
    QStringList differences;
    for (const TableDecl *table : declaredTables())
        differences += declaredTableDifferences(database, *table);
    return differences;
}

class DeclaredTablesTest : public SchemaTestFixture
{
};

TEST_F(DeclaredTablesTest, EveryDeclaredTableMatchesTheDatabaseColumnForColumn)
{
    // Printed on success too, so the log shows which tables the comparison covered.
    QStringList checked;
    for (const TableDecl *table : declaredTables())
        checked.append(table->tableName().toUpper());
    std::cout << "Declared tables (" << checked.size() << "): " << checked.join(QStringLiteral(", ")).toStdString()
              << '\n';
    const QStringList differences = differencesFrom(database());
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

TEST_F(DeclaredTablesTest, EveryTableOfTheDatabaseIsDeclared)
{
    QSet<QString> declared;
    for (const TableDecl *table : declaredTables())
        declared.insert(table->tableName().toUpper());
    // The coalesce calls count a null system flag or relation type as 0, an ordinary user table.
    // The trim matters because the catalog pads its names with blanks, and a padded name would not
    // be found in the set.
    FbTransaction transaction(database(), {.readOnly = true});
    // Views and the per-transaction connection table hold no rows of their own.
    FbStatement tables(database(), transaction,
                       QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                      "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null and "
                                      "coalesce(RDB$RELATION_TYPE, 0) not in (4, 5) order by 1"));
    tables.execute(transaction);
    QStringList undeclared;
    while (tables.next()) {
        if (!declared.contains(tables.value(0).toString()))
            undeclared << tables.value(0).toString();
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // undeclared names.
    EXPECT_EQ(undeclared, QStringList());
}

TEST_F(DeclaredTablesTest, ADatabaseOfTheFirstVersionMatchesThemOnceUpgraded)
{
    // Declared before the attachment and so destroyed after it: the folder with the database file
    // is removed last.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("first-version.fdb"));
    // The file is first built from the version 1 scripts, so createOrCheck below meets an existing
    // database of an older schema and not an absent one.
    copyTemplate(DatabaseCreator::schemaScripts(QStringLiteral(KV_SCHEMA_V1_DIR)), connectOptions(), file);
    FbAttachment upgraded;
    DatabaseCreator().createOrCheck(file, upgraded);
    const QStringList differences = differencesFrom(upgraded);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

TEST_F(DeclaredTablesTest, TheProgramsRoleMayUseEveryDeclaredTableAndKeyGenerator)
{
    FbTransaction transaction(database(), {.readOnly = true});
    // Prepared once and run again for each object and privilege with new parameter values.
    FbStatement granted(database(), transaction,
                        QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'VELOR_USER' "
                                       "and RDB$RELATION_NAME = :ObjectName and RDB$PRIVILEGE = :Privilege"));
    QStringList missing;
    // Records a missing grant instead of failing at once, so the final message lists them
    // together, in the form "name privilege".
    const auto require = [&](const QString &object, const char *privilege) {
        granted.bindValue(QStringLiteral("ObjectName"), object.toUpper());
        granted.bindValue(QStringLiteral("Privilege"), QString::fromLatin1(privilege));
        granted.execute(transaction);
        // A count query returns one row even when nothing matches, so the count itself decides and
        // not the presence of a row.
        const bool found = granted.next() && granted.value(0).toLongLong() > 0;
        // The cursor is closed before returning because the next call executes the same statement
        // again.
        granted.close();
        if (!found)
            missing << object + u' ' + QLatin1String(privilege);
    };
    for (const TableDecl *table : declaredTables()) {
        if (readOnlyTable(table)) {
            require(table->tableName(), "S");
            continue;
        }
        // The catalog's letters stand for select, insert, update and delete.
        for (const char *privilege : {"S", "I", "U", "D"})
            require(table->tableName(), privilege);
        for (const ColumnDecl &column : table->columns) {
            // A column without a generator has a null here. Where one is named, the role needs the
            // usage right on it, letter G, to draw new keys.
            if (column.generator)
                require(QString::fromLatin1(column.generator), "G");
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

TEST_F(DeclaredTablesTest, NoTableIsDeclaredTwice)
{
    QSet<QString> seen;
    for (const TableDecl *table : declaredTables()) {
        // Upper case makes the check match the database's view of names: Profile and PROFILE would
        // be one table there.
        const QString name = table->tableName().toUpper();
        EXPECT_FALSE(seen.contains(name)) << table->name;
        seen.insert(name);
    }
}
