/*
 * Tests TAliasList, which merges the local, global and network alias files into one sorted list
 * and writes changes through to the file of each entry. Its first constructor argument chooses
 * between the files (true) and the settings store (false); in file mode a refresh can also carry
 * the store's aliases over into files that do not exist yet. Most tests plant files or store
 * entries, refresh the list, act on it by index or name, and then open TAliasFile or
 * TAliasRegistry separately to see what was really stored.
 */
#include "data/taliaslist.h"

#include "data/taliasfile.h"
#include "data/taliasregistry.h"
#include "platform/exception.h"
#include "platform/registry.h"

#include "common/settingssandbox.h"
#include "aliastestfiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QStringList displayTexts(TAliasList &list)
{
    QStringList texts;
    for (const TAliasDisplayName &line : list.GetAliasDisplayNames())
        texts.append(line.DisplayName);
    return texts;
}

// Gives each entry as name and kind number in list order, for example "alpha/1" for a local alias
// and "Machine/2" for a global one, so one comparison covers names, kinds and sorting.
QStringList namesOf(const TAliasList &list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list.AliasName(i) + '/' + QString::number(list.AliasLocType(i)));
    return names;
}

class AliasListTest : public ::testing::Test
{
protected:
    QString localFile() const { return m_sandbox.userConfigFolder() + "/kestrovane/VELORALIAS.INI"; }
    QString globalFile() const { return m_sandbox.machineFolder() + "/VELORALIAS.INI"; }
    QString networkFolder() const { return m_sandbox.path() + "/share"; }
    QString networkFile() const { return networkFolder() + "/VELORALIAS.INI"; }

    // Local, global and network aliases; "Shared" is both local and global.
    void writeThreeKinds()
    {
        ASSERT_TRUE(QDir().mkpath(networkFolder()));
        ASSERT_TRUE(QDir().mkpath(m_sandbox.userConfigFolder() + "/kestrovane"));
        // NETWORKPATH here is what makes the network file reachable. Only mine has a section with
        // its own port and flag; the other aliases read as port 8090 with events enabled.
        writeAliasFile(localFile(), "[ALIASES OTHER SETTINGS]\nNETWORKPATH=" + networkFolder().toUtf8()
                                        + "\n[ALIASES]\nshared=/local/shared.fdb\nmine=/local/mine.fdb\n"
                                          "[mine]\nPort=3051\nIBEventsEnabled=0\n");
        writeAliasFile(globalFile(), "[ALIASES]\nShared=/global/shared.fdb\nBoard=/global/board.fdb\n");
        writeAliasFile(networkFile(), "[ALIASES]\nTeam=srv:/team.fdb\n");
    }

    SettingsSandbox m_sandbox;
};

TEST_F(AliasListTest, merged_list_is_sorted_and_marks_names_defined_twice)
{
    writeThreeKinds();
    // No refresh is needed first: asking for the display names is enough to have the list filled,
    // and the checks by count and index come after that.
    TAliasList list(true, adtIB);
    // Sorting ignores case, otherwise mine and shared would come after Team. The kind is appended
    // just to the name that occurs twice.
    EXPECT_EQ(displayTexts(list),
              QStringList({"Board", "mine", "Shared (global)", "shared (local)", "Team"}));
    EXPECT_EQ(list.Count(), 5);

    const QList<TAliasDisplayName> lines = list.GetAliasDisplayNames();
    EXPECT_EQ(lines.at(1).Alias, TExtAlias({"mine", "/local/mine.fdb", 3051, false, altLocal}));
    EXPECT_EQ(lines.at(4).Alias.AliasLocType, altNetwork);

    // Without a kind the first match wins, here the global entry at 2. The next lookup passes
    // false for local and so finds 3.
    EXPECT_EQ(list.IndexOfAliasName("SHARED"), 2);
    EXPECT_EQ(list.IndexOfAliasNameGlobal("shared", false), 3);
    EXPECT_EQ(list.IndexOfAliasNameGlobal("team", altNetwork), 4);
    EXPECT_EQ(list.IndexOfAliasNameGlobal("team", altLocal), -1);
    EXPECT_EQ(list.GetPathForAliasNameGlobal("Shared", false), "/local/shared.fdb");
    // The name and kind of the argument select the entry; its own empty path and port 0 play no
    // part in the result.
    EXPECT_EQ(list.GetPathForExtAlias({"shared", "", 0, true, altGlobal}), "/global/shared.fdb");
    EXPECT_EQ(list.GetPathForAliasName("nobody"), "");
    EXPECT_TRUE(list.AnyLocalAliasExist("MINE"));
    EXPECT_FALSE(list.AnyLocalAliasExist("Board"));
}

TEST_F(AliasListTest, database_path_prefers_the_users_alias_and_ignores_network_ones)
{
    writeThreeKinds();
    // Shared is defined in both files, and the local path wins over the global one.
    EXPECT_EQ(GetAliasDatabasePath("SHARED"), "/local/shared.fdb");
    EXPECT_EQ(GetAliasDatabasePath("board"), "/global/board.fdb");
    try {
        GetAliasDatabasePath("Team");
        // Reached when nothing was thrown, which would otherwise let the test pass without
        // checking the message.
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Alias Not Found: Team");
    }
}

TEST_F(AliasListTest, first_refresh_carries_the_settings_store_aliases_into_the_files_once)
{
    TAliasRegistry user(adtIB);
    user.AddAlias("Zulu", "/old/zulu.fdb", false, 3050);
    user.AddAlias("alpha", "/old/alpha.fdb", true, 3051);
    TAliasRegistry machine(adtIB);
    // Has to come before AddAlias: it switches this object from the user's aliases to the
    // machine's, and without it Machine would be stored as a local alias.
    machine.SetGlobalAliases(true);
    machine.AddAlias("Machine", "/old/machine.fdb", true, 8090);

    TAliasList list(true, adtIB);
    list.RefreshList();
    EXPECT_EQ(namesOf(list), QStringList({"alpha/1", "Machine/2", "Zulu/1"}));
    // Written by name, with their ports and flags.
    EXPECT_EQ(aliasFileContent(localFile()), "[ALIASES]\nalpha=/old/alpha.fdb\nZulu=/old/zulu.fdb\n"
                                             "[alpha]\nPort=3051\nIBEventsEnabled=1\n"
                                             "[Zulu]\nPort=3050\nIBEventsEnabled=0\n");
    EXPECT_EQ(TAliasFile(true, adtIB).GetAliases(),
              QList<TExtAlias>({{"Machine", "/old/machine.fdb", 8090, true, altGlobal}}));
    // Each store keeps its own mark that its aliases were carried over.
    EXPECT_TRUE(user.IsIBExported());
    EXPECT_TRUE(machine.IsIBExported());

    // Once the files exist, the store no longer reaches the list.
    user.AddAlias("Late", "/old/late.fdb", true, 8090);
    machine.DeleteAlias("Machine");
    list.RefreshList();
    EXPECT_EQ(namesOf(list), QStringList({"alpha/1", "Machine/2", "Zulu/1"}));
}

TEST_F(AliasListTest, kind_without_aliases_in_the_store_gets_no_file_and_is_tried_again)
{
    TAliasList list(true, adtIB);
    list.RefreshList();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(QFile::exists(localFile()));
    EXPECT_FALSE(QFile::exists(globalFile()));
    // The mark stays unset when there was nothing to carry over. If it were set here, the alias
    // added next would never be picked up by the second refresh.
    EXPECT_FALSE(TAliasRegistry(adtIB).IsIBExported());

    TAliasRegistry(adtIB).AddAlias("Later", "/old/later.fdb", true, 8090);
    list.RefreshList();
    EXPECT_EQ(namesOf(list), QStringList({"Later/1"}));
}

TEST_F(AliasListTest, machine_file_that_cannot_be_written_leaves_the_users_aliases_listed)
{
    TAliasRegistry user(adtIB);
    user.AddAlias("Mine", "/old/mine.fdb", true, 8090);
    TAliasRegistry machine(adtIB);
    machine.SetGlobalAliases(true);
    machine.AddAlias("Machine", "/old/machine.fdb", true, 8090);
    // A folder where the file should be: the file can neither be read nor written.
    ASSERT_TRUE(QDir().mkpath(globalFile()));

    TAliasList list(true, adtIB);
    list.RefreshList();
    // The two kinds are carried over independently, so the failure for the machine does not stop
    // the user's file from being written and listed.
    EXPECT_EQ(namesOf(list), QStringList({"Mine/1"}));
    // The mark follows a successful write, so the machine's aliases are not recorded as carried
    // over while no file holds them.
    EXPECT_FALSE(machine.IsIBExported());
}

TEST_F(AliasListTest, adding_an_alias_takes_the_name_from_the_other_kinds)
{
    writeThreeKinds();
    TAliasList list(true, adtIB);
    list.RefreshList();

    // The first form moves between local and global only.
    const int local = list.AddAlias(false, "Team", "/local/team.fdb", 3050, true);
    EXPECT_EQ(list.AliasName(local), "Team");
    EXPECT_EQ(list.AliasLocType(local), altLocal);
    EXPECT_TRUE(TAliasFile(altNetwork, adtIB).AliasExists("Team"));
    EXPECT_TRUE(TAliasFile(false, adtIB).AliasExists("Team"));

    // By kind number: global here, gone from the local and network files.
    const int global = list.AddAlias(1, "team", "/global/team.fdb", 3052, false);
    EXPECT_EQ(list.AliasLocType(global), altGlobal);
    EXPECT_FALSE(TAliasFile(altNetwork, adtIB).AliasExists("Team"));
    EXPECT_FALSE(TAliasFile(false, adtIB).AliasExists("Team"));
    EXPECT_EQ(TAliasFile(true, adtIB).GetAliasPath("team"), "/global/team.fdb");

    // Adding an alias of a name and kind already listed updates that entry.
    const int count = list.Count();
    // The match ignores case, but the new spelling is kept: the entry stays at the same index and
    // is listed as TEAM after the refresh.
    EXPECT_EQ(list.AddAlias(true, "TEAM", "/global/team2.fdb", 3053, true), global);
    EXPECT_EQ(list.Count(), count);
    EXPECT_EQ(list.Alias(global).Path, "/global/team2.fdb");

    list.RefreshList();
    EXPECT_EQ(namesOf(list), QStringList({"Board/2", "mine/1", "Shared/2", "shared/1", "TEAM/2"}));
    // 3 is outside the known kinds and raises, unlike a refused name or path, which returns -1.
    EXPECT_THROW(list.AddAlias(3, "X", "/x.fdb", 8090, true), Exception);
}

TEST_F(AliasListTest, refused_alias_changes_nothing_in_any_file)
{
    writeThreeKinds();
    const QByteArray local = aliasFileContent(localFile());
    const QByteArray global = aliasFileContent(globalFile());
    TAliasList list(true, adtIB);
    list.RefreshList();

    // Shared also exists as a global alias, which a successful local add would remove. The input
    // must therefore be checked before anything is taken from the other files.
    EXPECT_EQ(list.AddAlias(false, "Shared", "/db/x.fdb\n[Board]", 8090, true), -1);
    EXPECT_EQ(list.AddAlias(true, "mine=2", "/db/x.fdb", 8090, true), -1);
    EXPECT_EQ(aliasFileContent(localFile()), local);
    EXPECT_EQ(aliasFileContent(globalFile()), global);
    EXPECT_EQ(list.Count(), 5);
}

TEST_F(AliasListTest, adding_to_a_machine_file_that_cannot_be_written_raises_and_keeps_the_users_alias)
{
    writeThreeKinds();
    TAliasList list(true, adtIB);
    list.RefreshList();
    // Done after the refresh, so the list already holds its entries when the global file is
    // replaced by a folder that cannot be written as a file.
    QFile::remove(globalFile());
    ASSERT_TRUE(QDir().mkpath(globalFile()));

    // A file that cannot be written raises instead of returning -1. The local mine survives
    // because the new entry has to be stored before the old one is removed; in the opposite order
    // the alias would be lost from both files.
    EXPECT_THROW(list.AddAlias(true, "mine", "/global/mine.fdb", 8090, true), Exception);
    EXPECT_TRUE(TAliasFile(false, adtIB).AliasExists("mine"));
}

TEST_F(AliasListTest, deleting_removes_the_entry_of_one_kind)
{
    writeThreeKinds();
    TAliasList list(true, adtIB);
    list.RefreshList();

    EXPECT_TRUE(list.DeleteAlias("SHARED", true));
    // The global entry is already gone. The local shared does not count, since true asks for the
    // global kind alone.
    EXPECT_FALSE(list.DeleteAlias("Shared", true));
    EXPECT_EQ(aliasFileContent(globalFile()), "[ALIASES]\nBoard=/global/board.fdb\n");
    EXPECT_TRUE(TAliasFile(false, adtIB).AliasExists("shared"));

    list.RemoveNetwork("team");
    list.RemoveAllLocal("Mine");
    // Checked before and after a refresh, to show that the list in memory and the files were
    // changed alike.
    EXPECT_EQ(namesOf(list), QStringList({"Board/2", "shared/1"}));
    EXPECT_FALSE(TAliasFile(altNetwork, adtIB).AliasExists("Team"));
    list.RefreshList();
    EXPECT_EQ(namesOf(list), QStringList({"Board/2", "shared/1"}));
}

TEST_F(AliasListTest, values_are_read_from_and_written_to_the_entrys_own_file)
{
    writeThreeKinds();
    TAliasList list(true, adtIB);
    list.RefreshList();
    const int mine = list.IndexOfAliasName("mine");

    // Read again from the file, not from the list.
    TAliasFile(false, adtIB).ModifyPath("mine", "/changed/mine.fdb");
    // Alias returns the entry as it was at the last refresh, while AliasPath goes to the file and
    // sees the change made behind the list's back.
    EXPECT_EQ(list.Alias(mine).Path, "/local/mine.fdb");
    EXPECT_EQ(list.AliasPath(mine), "/changed/mine.fdb");
    EXPECT_EQ(list.AliasPort(mine), 3051);
    EXPECT_FALSE(list.AliasIBEventsEnabled(mine));

    list.SetAliasPort(mine, 4000);
    // The index is looked up again by name before each further change, so the test does not rely
    // on a setter leaving the order of the list alone.
    list.SetAliasIBEventsEnabled(list.IndexOfAliasName("mine"), true);
    list.SetAliasPath(list.IndexOfAliasName("mine"), "/new/mine.fdb");
    // The file keeps its own order, shared before mine, whatever the sorting of the list. Setting
    // the path last has preserved the new port and flag.
    EXPECT_EQ(TAliasFile(false, adtIB).GetAliases(),
              QList<TExtAlias>({{"shared", "/local/shared.fdb", 8090, true, altLocal},
                                {"mine", "/new/mine.fdb", 4000, true, altLocal}}));
    // A setter has no -1 to return, so a path with a line break raises here.
    EXPECT_THROW(list.SetAliasPath(list.IndexOfAliasName("mine"), "/a\n/b"), Exception);

    // A network alias takes a new path and flag, but keeps its port.
    const int team = list.IndexOfAliasName("Team");
    // The call is accepted without an exception, yet 4001 is not stored: the port still reads as
    // 8090 below.
    list.SetAliasPort(team, 4001);
    list.SetAliasPath(list.IndexOfAliasName("Team"), "srv:/moved.fdb");
    EXPECT_EQ(TAliasFile(altNetwork, adtIB).GetAliases(),
              QList<TExtAlias>({{"Team", "srv:/moved.fdb", 8090, true, altNetwork}}));
}

TEST_F(AliasListTest, making_an_alias_global_moves_it_between_the_files)
{
    writeThreeKinds();
    TAliasList list(true, adtIB);
    list.RefreshList();

    list.SetAliasIsGlobal(list.IndexOfAliasName("mine"), true);
    EXPECT_FALSE(TAliasFile(false, adtIB).AliasExists("mine"));
    TExtAlias moved;
    ASSERT_TRUE(TAliasFile(true, adtIB).GetAliasInfo("mine", moved));
    // Port 3051 and the disabled events flag differ from the defaults, so they prove that the
    // whole alias was moved and not just its path.
    EXPECT_EQ(moved, TExtAlias({"mine", "/local/mine.fdb", 3051, false, altUnknown}));
    EXPECT_TRUE(list.AliasIsGlobal(list.IndexOfAliasName("mine")));

    list.SetAliasIsGlobal(list.IndexOfAliasName("Board"), false);
    EXPECT_EQ(TAliasFile(false, adtIB).GetAliasPath("Board"), "/global/board.fdb");
    EXPECT_FALSE(TAliasFile(true, adtIB).AliasExists("Board"));

    try {
        // The call allows moves between local and global; a network entry is rejected with a
        // message of its own.
        list.SetAliasIsGlobal(list.IndexOfAliasName("Team"), true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Invalid call to SetAliasIsGlobal for Alias NETWORK type");
    }
}

TEST_F(AliasListTest, registry_mode_lists_the_stores_aliases_and_changes_no_file)
{
    TAliasRegistry user(adtIB);
    user.AddAlias("Mine", "/reg/mine.fdb", false, 3050);
    TAliasRegistry machine(adtIB);
    machine.SetGlobalAliases(true);
    machine.AddAlias("mine", "/reg/machine.fdb", true, 8090);

    TAliasList list(false, adtIB);
    // Names that differ only in case stay separate entries for the two kinds. The indexes used
    // below rely on this order: 0 is the user's alias, 1 the machine's.
    EXPECT_EQ(displayTexts(list), QStringList({"Mine (local)", "mine (global)"}));
    EXPECT_EQ(list.AliasPort(0), 3050);
    EXPECT_EQ(list.AliasPath(1), "/reg/machine.fdb");
    // Both forms of AddAlias and DeleteAlias report failure in this mode without raising, and
    // leave the store's aliases as they are.
    EXPECT_EQ(list.AddAlias(false, "New", "/x.fdb", 8090, true), -1);
    EXPECT_EQ(list.AddAlias(0, "New", "/x.fdb", 8090, true), -1);
    EXPECT_FALSE(list.DeleteAlias("Mine", false));
    EXPECT_TRUE(list.AnyLocalAliasExist("MINE"));
    EXPECT_FALSE(list.AnyLocalAliasExist("Other"));
    EXPECT_FALSE(QFile::exists(localFile()));

    // Changing a value of an existing entry does work in this mode and goes to the store, as the
    // separate user object shows.
    list.SetAliasPort(0, 3060);
    EXPECT_EQ(user.GetAliasPort("Mine"), 3060);

    // Moving the user's alias to the machine replaces the machine's one.
    list.SetAliasIsGlobal(0, true);
    // Two entries have become one. Its port 3060 comes from the user's alias, set just above, and
    // not from the machine's 8090.
    EXPECT_EQ(namesOf(list), QStringList({"Mine/2"}));
    EXPECT_EQ(list.AliasPort(0), 3060);

    // A network entry has no place in the store.
    list.SetAliasLocType(0, altNetwork);
    EXPECT_THROW(list.AliasPath(0), Exception);
    try {
        list.SetAliasPort(0, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Invalid call to SetAliasPortFromReg for Alias NETWORK type");
    }
    // After the move above no local alias of this name is left, so there is nothing to delete.
    EXPECT_FALSE(list.DeleteRegistryAlias("mine", false));
}

TEST_F(AliasListTest, oracle_aliases_have_their_own_files_and_keys)
{
    // These InterBase files are there to be ignored: none of their aliases may turn up in the
    // Oracle list below.
    writeThreeKinds();
    TAliasRegistry oracle(adtORACLE);
    oracle.AddAlias("Ora", "ORCL", true, 1521);

    TAliasList list(true, adtORACLE);
    list.RefreshList();
    EXPECT_EQ(namesOf(list), QStringList({"Ora/1"}));
    EXPECT_EQ(list.GetLocalAliasFileName(), m_sandbox.userConfigFolder() + "/kestrovane/VELORORACLEALIAS.INI");
    EXPECT_TRUE(QFile::exists(list.GetLocalAliasFileName()));
    EXPECT_EQ(list.GetNetworkAliasFileName(), ""); // set up in the InterBase local file only
}

} // namespace
