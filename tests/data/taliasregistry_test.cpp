#include "data/taliasregistry.h"

#include "platform/exception.h"
#include "platform/registry.h"

#include "common/settingssandbox.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kIBKey = QStringLiteral("Software\\VELOR\\ALIASES\\INTERBASE");

TEST(AliasRegistry, alias_is_a_path_value_and_a_subkey_with_port_and_flag)
{
    SettingsSandbox sandbox;
    TAliasRegistry registry(adtIB);
    EXPECT_TRUE(registry.AddAlias("Main", "srv:/db/main.fdb", false, 3050));
    EXPECT_TRUE(registry.AddAlias("Team\\Sales", "/db/sales.fdb", true, 3051));

    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, kIBKey, "Main"), "srv:/db/main.fdb");
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kIBKey + "\\Main", "Port"), 3050u);
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kIBKey + "\\Main", "IBEventsEnabled"), 0u);
    // A "\" in the name becomes "/" in the subkey, which stays one key.
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, kIBKey + "\\Team/Sales", "Port"), 3051u);
    EXPECT_EQ(Registry::subKeyNames(HKEY_CURRENT_USER, kIBKey), QStringList({"Main", "Team/Sales"}));

    EXPECT_EQ(registry.GetAliasNames(), QStringList({"Main", "Team\\Sales"}));
    EXPECT_EQ(registry.AliasCount(), 2);
    EXPECT_EQ(registry.GetAliasPort("team\\sales"), 3051);
    EXPECT_FALSE(registry.GetAliasIBEventsEnabled("Main"));
    EXPECT_TRUE(registry.AliasExists("MAIN"));

    // Nothing of it under the machine root, nor of another database type.
    registry.SetGlobalAliases(true);
    EXPECT_EQ(registry.AliasCount(), 0);
    EXPECT_EQ(TAliasRegistry(adtORACLE).AliasCount(), 0);
}

TEST(AliasRegistry, missing_keys_and_values_read_as_defaults_and_refuse_modification)
{
    SettingsSandbox sandbox;
    TAliasRegistry registry(adtIB);
    EXPECT_EQ(registry.GetAliasPath("None"), "");
    EXPECT_EQ(registry.GetAliasPort("None"), 8090);
    EXPECT_TRUE(registry.GetAliasIBEventsEnabled("None"));
    EXPECT_TRUE(registry.GetAliasNames().isEmpty());
    EXPECT_FALSE(registry.ModifyPath("None", "/db/x.fdb"));
    EXPECT_FALSE(registry.DeleteAlias("None"));
    EXPECT_FALSE(registry.ModifyAliasName("None", "Other"));
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, kIBKey));

    // The path alone: port and flag keep their defaults.
    EXPECT_TRUE(registry.AddAlias("PathOnly", "/db/p.fdb"));
    EXPECT_EQ(registry.GetAliasPort("PathOnly"), 8090);
    EXPECT_TRUE(registry.GetAliasIBEventsEnabled("PathOnly"));
}

TEST(AliasRegistry, modify_rename_and_delete)
{
    SettingsSandbox sandbox;
    TAliasRegistry registry(adtORACLE);
    registry.AddAlias("A\\B", "ORCL", true, 1521);
    registry.SetAliasPath("A\\B", "ORCL2");
    registry.SetAliasPort("A\\B", 1522);
    registry.SetAliasIBEventsEnabled("A\\B", false);
    EXPECT_EQ(registry.GetAliasPath("A\\B"), "ORCL2");
    EXPECT_EQ(registry.GetAliasPort("A\\B"), 1522);
    EXPECT_FALSE(registry.GetAliasIBEventsEnabled("A\\B"));

    EXPECT_TRUE(registry.ModifyAliasName("A\\B", "C"));
    EXPECT_EQ(registry.GetAliasNames(), QStringList({"C"}));
    EXPECT_EQ(registry.GetAliasPath("C"), "ORCL2");
    EXPECT_EQ(registry.GetAliasPort("C"), 8090); // the subkey kept its old name
    EXPECT_TRUE(registry.DeleteAlias("A\\B"));   // takes the "/" subkey too
    const QString oracleKey = QStringLiteral("Software\\VELOR\\ALIASES\\ORACLE");
    EXPECT_TRUE(Registry::subKeyNames(HKEY_CURRENT_USER, oracleKey).isEmpty());
    EXPECT_TRUE(registry.DeleteAlias("C"));
    EXPECT_TRUE(registry.GetAliasNames().isEmpty());
}

TEST(AliasRegistry, aliases_move_between_the_user_and_the_machine)
{
    SettingsSandbox sandbox;
    TAliasRegistry registry(adtIB);
    registry.AddAlias("Main", "/db/main.fdb", false, 3050);
    try {
        registry.MoveAliasLocal("Main");
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Main is already a local alias.");
    }

    registry.MoveAliasGlobal("Main");
    EXPECT_FALSE(registry.GlobalAliases()); // restored after the move
    EXPECT_FALSE(registry.AliasExists("Main"));
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, kIBKey + "\\Main"));
    registry.SetGlobalAliases(true);
    EXPECT_EQ(registry.GetAliasPath("Main"), "/db/main.fdb");
    EXPECT_EQ(registry.GetAliasPort("Main"), 3050);
    EXPECT_FALSE(registry.GetAliasIBEventsEnabled("Main"));
    try {
        registry.MoveAliasGlobal("Main");
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Main is already a global alias.");
    }
}

TEST(AliasRegistry, move_to_a_machine_store_that_cannot_be_written_fails_and_keeps_the_alias)
{
    SettingsSandbox sandbox;
    TAliasRegistry registry(adtIB);
    registry.AddAlias("Main", "/db/main.fdb", true, 3050);

    // A folder below a plain file can never be written, whoever runs the test.
    QFile blocker(sandbox.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(blocker.fileName() + "/etc"));
    try {
        registry.MoveAliasGlobal("Main");
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Alias move failed");
    }
    EXPECT_EQ(registry.GetAliasPath("Main"), "/db/main.fdb");
    EXPECT_EQ(registry.GetAliasPort("Main"), 3050);
}

TEST(AliasRegistry, export_marker_lies_beside_the_database_type_keys_of_each_root)
{
    SettingsSandbox sandbox;
    TAliasRegistry registry(adtIB);
    EXPECT_FALSE(registry.IsIBExported());
    registry.SetIsIBExported(true);
    EXPECT_TRUE(registry.IsIBExported());
    EXPECT_EQ(Registry::readDWord(HKEY_CURRENT_USER, "Software\\VELOR\\ALIASES", "IBEXPORTED"), 1u);
    EXPECT_EQ(registry.AliasCount(), 0);

    registry.SetGlobalAliases(true);
    EXPECT_FALSE(registry.IsIBExported());
}

} // namespace
