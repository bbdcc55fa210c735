#include "data/declaredtablecheck.h"
#include "data/schematestfixture.h"
#include "features/activities/server/activitiestables.h"
#include "features/profiles/server/profilestables.h"
#include "features/reference/server/referencetables.h"
#include "features/rescards/server/rescardstables.h"
#include "features/security/server/securitytables.h"
#include "features/settings/server/settingstables.h"

#include <QSet>

#include <iostream>
#include <vector>

namespace {

std::vector<const TableDecl *> declaredTables()
{
    std::vector<const TableDecl *> tables;
    for (std::span<const TableDecl *const> feature :
         {ActivitiesTables::All, ProfilesTables::All, ReferenceTables::All, RescardsTables::All, SecurityTables::All,
          SettingsTables::All})
        tables.insert(tables.end(), feature.begin(), feature.end());
    return tables;
}

} // namespace

class DeclaredTablesTest : public SchemaTestFixture
{
};

TEST_F(DeclaredTablesTest, EveryDeclaredTableMatchesTheDatabaseColumnForColumn)
{
    QStringList differences;
    QStringList checked;
    for (const TableDecl *table : declaredTables()) {
        differences += declaredTableDifferences(database(), *table);
        checked.append(table->tableName().toUpper());
    }
    std::cout << "Declared tables (" << checked.size() << "): " << checked.join(QStringLiteral(", ")).toStdString()
              << '\n';
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

TEST_F(DeclaredTablesTest, NoTableIsDeclaredTwice)
{
    QSet<QString> seen;
    for (const TableDecl *table : declaredTables()) {
        const QString name = table->tableName().toUpper();
        EXPECT_FALSE(seen.contains(name)) << table->name;
        seen.insert(name);
    }
}
