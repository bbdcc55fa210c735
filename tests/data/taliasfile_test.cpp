/*
 * Exercises TAliasFile on real INI files inside a SettingsSandbox: where each kind of file lies,
 * the exact text that writes leave behind, the defaults for absent values, and the input that is
 * refused. Tests plant content with writeAliasFile, act through TAliasFile, then compare parsed
 * aliases or the raw text from aliasFileContent. The network file is found through NETWORKPATH in
 * the local file, so the network tests write the local file before they open the network kind.
 */
#include "data/taliasfile.h"

#include "platform/exception.h"

#include "common/settingssandbox.h"
#include "aliastestfiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class AliasFileTest : public ::testing::Test
{
protected:
    QString localFile() const { return m_sandbox.userConfigFolder() + "/kestrovane/VELORALIAS.INI"; }
    QString globalFile() const { return m_sandbox.machineFolder() + "/VELORALIAS.INI"; }
    // Writes a local file that holds the settings section and no [ALIASES], which lets a test
    // check that the settings are not taken for an alias.
    void setNetworkPath(const QByteArray &value)
    {
        writeAliasFile(localFile(), "[ALIASES OTHER SETTINGS]\nNETWORKPATH=" + value + "\n");
    }

    SettingsSandbox m_sandbox;
};

TEST_F(AliasFileTest, files_lie_in_the_settings_folders_by_kind_and_database_type)
{
    EXPECT_EQ(TAliasFile::GetLocalAliasFileName(adtIB), localFile());
    EXPECT_EQ(TAliasFile::GetGlobalAliasFileName(adtIB), globalFile());
    EXPECT_EQ(TAliasFile::GetLocalAliasFileName(adtORACLE),
              m_sandbox.userConfigFolder() + "/kestrovane/VELORORACLEALIAS.INI");
    EXPECT_EQ(TAliasFile::GetGlobalAliasFileName(adtORACLE), m_sandbox.machineFolder() + "/VELORORACLEALIAS.INI");

    // Opening the local kind makes the user's folder, for the user alone.
    const TAliasFile local(false, adtIB);
    EXPECT_EQ(local.fileName(), localFile());
    // Masks every group and other bit, so mode 0700 gives 0 while 0750 would leave two group bits
    // set. The owner's own bits are not checked.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ((QFile::permissions(m_sandbox.userConfigFolder() + "/kestrovane") & others).toInt(), 0);
    // Opening makes the folder but not the file, so the absence of the file can still be told
    // apart from an empty one.
    EXPECT_FALSE(local.fileExists());
    EXPECT_THROW((void)TAliasFile(altUnknown, adtIB), Exception);
}

TEST_F(AliasFileTest, aliases_are_written_as_a_path_entry_and_a_section_of_their_own)
{
    TAliasFile file(true, adtIB);
    EXPECT_TRUE(file.AddAlias("Main", "server:/db/main.fdb", false, 3050));
    // The entry is passed with altUnknown yet reads back as altGlobal below: the kind comes from
    // the file that holds the alias, not from the caller.
    EXPECT_TRUE(file.Add({"Archive", "/db/archive.fdb", 8090, true, altUnknown}));
    // Paths are gathered in [ALIASES] in the order they were added, so Archive's path goes in
    // ahead of the existing [Main] section.
    EXPECT_EQ(aliasFileContent(globalFile()), "[ALIASES]\n"
                                              "Main=server:/db/main.fdb\n"
                                              "Archive=/db/archive.fdb\n"
                                              "[Main]\n"
                                              "Port=3050\n"
                                              "IBEventsEnabled=0\n"
                                              "[Archive]\n"
                                              "Port=8090\n"
                                              "IBEventsEnabled=1\n");

    const QList<TExtAlias> expected{{"Main", "server:/db/main.fdb", 3050, false, altGlobal},
                                    {"Archive", "/db/archive.fdb", 8090, true, altGlobal}};
    EXPECT_EQ(file.GetAliases(), expected);
    EXPECT_EQ(file.GetCount(), 2);
    EXPECT_TRUE(file.AliasExists("MAIN"));

    TExtAlias info;
    EXPECT_TRUE(file.GetAliasInfo("main", info));
    EXPECT_EQ(info.Path, "server:/db/main.fdb");
    EXPECT_EQ(info.Port, 3050);
    EXPECT_FALSE(info.IBEventsEnabled);
    EXPECT_FALSE(file.GetAliasInfo("Missing", info));
}

TEST_F(AliasFileTest, missing_port_and_events_flag_read_as_their_defaults)
{
    // Bare has no section, Half has a port that is no number and no events flag, and Missing is no
    // alias at all. All three read as 8090 and true, so a port says nothing about whether the
    // alias exists.
    writeAliasFile(localFile(), "[ALIASES]\nBare=/db/bare.fdb\nHalf=/db/half.fdb\n[Half]\nPort=abc\n");
    const TAliasFile file(altLocal, adtIB);
    for (const char *name : {"Bare", "Half", "Missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(file.GetAliasPort(name), 8090);
        EXPECT_TRUE(file.GetAliasIBEventsEnabled(name));
    }
    EXPECT_EQ(file.GetAliasPath("Missing"), "");
}

TEST_F(AliasFileTest, deleting_erases_the_section_only_when_nothing_else_is_left_in_it)
{
    // Deleting takes out the path, Port and IBEventsEnabled. That empties [A], which goes as well,
    // while [B] still holds Note=kept and so stays.
    writeAliasFile(localFile(), "[ALIASES]\nA=/a\nB=/b\n[A]\nPort=1\nIBEventsEnabled=1\n"
                                "[B]\nPort=2\nIBEventsEnabled=0\nNote=kept\n");
    TAliasFile file(false, adtIB);
    EXPECT_TRUE(file.DeleteByName("a"));
    EXPECT_TRUE(file.DeleteByName("B"));
    EXPECT_EQ(aliasFileContent(localFile()), "[ALIASES]\n[B]\nNote=kept\n");
}

TEST_F(AliasFileTest, modify_and_rename_rewrite_the_alias_with_its_values)
{
    TAliasFile file(false, adtIB);
    file.AddAlias("Old", "/db/old.fdb", false, 3051);

    EXPECT_TRUE(file.RenameAlias("old", "New"));
    EXPECT_FALSE(file.AliasExists("Old"));
    TExtAlias renamed;
    ASSERT_TRUE(file.GetAliasInfo("New", renamed));
    EXPECT_EQ(renamed, TExtAlias({"New", "/db/old.fdb", 3051, false, altUnknown}));
    // Old was renamed above, so there is nothing left to rename and no alias called Other is made.
    EXPECT_FALSE(file.RenameAlias("Old", "Other"));

    // The entry's own name replaces the one looked up, so the calls that follow have to use Newer.
    EXPECT_TRUE(file.ModifyByName("New", {"Newer", "/db/newer.fdb", 3052, true, altUnknown}));
    EXPECT_TRUE(file.ModifyPath("Newer", "/db/moved.fdb"));
    EXPECT_TRUE(file.ModifyPort("Newer", 4000));
    EXPECT_TRUE(file.SetAliasIBEventsEnabled("Newer", false));
    EXPECT_EQ(file.GetAliases(), QList<TExtAlias>({{"Newer", "/db/moved.fdb", 4000, false, altLocal}}));
}

TEST_F(AliasFileTest, names_and_paths_the_file_cannot_keep_are_refused_without_a_change)
{
    TAliasFile file(false, adtIB);
    // Gives the renames below an existing source, so their refusal is due to the new name.
    file.AddAlias("Keep", "/db/keep.fdb", true, 8090);
    const QByteArray before = aliasFileContent(localFile());
    // Each name would be misread in an INI file: A=B as key A with value B, A]B as a header that
    // ends early, a line break as two lines. The two section names differ in case from those in
    // the file, so the comparison has to ignore case.
    const struct
    {
        const char *name;
        QString alias;
    } cases[] = {
        {"equals sign", "A=B"},
        {"bracket", "A]B"},
        {"the file's own section", "aliases"},
        {"the settings section", "Aliases Other Settings"},
        {"line break", "A\nB"},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(file.AddAlias(c.alias, "/db/x.fdb", true, 8090));
        EXPECT_FALSE(file.RenameAlias("Keep", c.alias));
    }
    // Written as it stands, this path would start a second [Keep] section with Port=1 and so reach
    // into another alias.
    const QString evilPath = "/db/x.fdb\n[Keep]\nPort=1";
    EXPECT_FALSE(file.AddAlias("Evil", evilPath, true, 8090));
    EXPECT_FALSE(file.ModifyPath("Keep", evilPath));
    EXPECT_EQ(aliasFileContent(localFile()), before);
}

TEST_F(AliasFileTest, network_file_lies_in_the_folder_named_by_the_local_file)
{
    const QString shared = m_sandbox.path() + "/share";
    ASSERT_TRUE(QDir().mkpath(shared));
    writeAliasFile(shared + "/VELORALIAS.INI", "[ALIASES]\nTeam=srv:/db/team.fdb\n");

    // The file name is appended straight to the folder, so the folder must end in exactly one
    // separator: /share gains one, /share/ is not doubled.
    const struct
    {
        const char *name;
        QByteArray value;
        QString expectedFolder;
    } cases[] = {
        {"separator added", shared.toUtf8(), shared + "/"},
        {"trailing separator kept", shared.toUtf8() + "/", shared + "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setNetworkPath(c.value);
        EXPECT_EQ(TAliasFile::GetNetworkAliasFilePath(adtIB), c.expectedFolder);
        EXPECT_EQ(TAliasFile::GetNetworkAliasFileName(adtIB), c.expectedFolder + "VELORALIAS.INI");
        const TAliasFile network(altNetwork, adtIB);
        // The shared file has no [Team] section, so port and events flag are the defaults.
        EXPECT_EQ(network.GetAliases(), QList<TExtAlias>({{"Team", "srv:/db/team.fdb", 8090, true, altNetwork}}));
    }
    // The settings section is no alias of the local file.
    EXPECT_TRUE(TAliasFile(altLocal, adtIB).GetAliases().isEmpty());
}

TEST_F(AliasFileTest, without_a_network_folder_there_are_no_network_aliases)
{
    // Not even a file of the bare name in the current folder counts.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_sandbox.path()));
    writeAliasFile(m_sandbox.path() + "/VELORALIAS.INI", "[ALIASES]\nStray=/db/stray.fdb\n");
    setNetworkPath("");

    TAliasFile network(altNetwork, adtIB);
    // With no folder the file name is empty too, instead of a relative name that would resolve to
    // the planted file. Reads then find nothing and writes return false.
    EXPECT_EQ(network.fileName(), "");
    EXPECT_EQ(TAliasFile::GetNetworkAliasFileName(adtIB), "");
    EXPECT_TRUE(network.GetAliases().isEmpty());
    EXPECT_FALSE(network.AliasExists("Stray"));
    EXPECT_FALSE(network.AddAlias("Team", "/db/team.fdb", true, 8090));
    EXPECT_FALSE(network.DeleteByName("Stray"));
    EXPECT_EQ(aliasFileContent(m_sandbox.path() + "/VELORALIAS.INI"), "[ALIASES]\nStray=/db/stray.fdb\n");
    // The current folder belongs to the whole process, so later tests would inherit it. The checks
    // above are EXPECTs, which carry on after a failure and still reach this line.
    QDir::setCurrent(previous);
}

} // namespace
