#include "data/textroutines.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(TextRoutines, trims_only_blanks_and_carriage_returns)
{
    EXPECT_EQ(TrimBlanksCR(" \r a b \r "), "a b");
    EXPECT_EQ(TrimBlanksCR("\ta\n"), "\ta\n");
    EXPECT_EQ(TrimBlanksCR(" \r\r "), "");
}

TEST(TextRoutines, splits_a_name_list_into_trimmed_names_without_empty_ones)
{
    struct Case
    {
        const char *name;
        QString names;
        QStringList expected;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"one name", "CCNo", {"CCNo"}},
        {"names in order", "Profile_LinkNo,PassengerNo,Dept", {"Profile_LinkNo", "PassengerNo", "Dept"}},
        {"blanks around names", " A , B\t,C ", {"A", "B", "C"}},
        {"empty and blank parts", ",A,, ,B,", {"A", "B"}},
        {"only commas", ",,", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitNameList(c.names), c.expected);
    }
}

TEST(TextRoutines, pads_and_cuts_to_a_width)
{
    struct Case
    {
        const char *name;
        QString (*routine)(const QString &, int);
        QString text;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {"zero pad short", ZeroPad, "7", 3, "007"},
        {"zero pad keeps the last digits", ZeroPad, "12345", 3, "345"},
        {"zero pad exact", ZeroPad, "123", 3, "123"},
        {"zero pad width 0 empty", ZeroPad, "", 0, "0"},
        {"zero pad width 0 text", ZeroPad, "12", 0, "12"},
        {"zero pad negative width", ZeroPad, "", -1, "0"},
        {"zero pad empty to width", ZeroPad, "", 2, "00"},
        {"pad with blanks", PadOrCut, "ab", 4, "ab  "},
        {"cut to width", PadOrCut, "abcdef", 3, "abc"},
        {"pad width 0", PadOrCut, "ab", 0, "ab"},
        {"pad negative width", PadOrCut, "ab", -3, "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.routine(c.text, c.width), c.expected);
    }
    EXPECT_EQ(CharString(u'x', 3), "xxx");
    EXPECT_EQ(CharString(u'x', 0), "");
    EXPECT_EQ(CharString(u'x', -2), "");
}

TEST(TextRoutines, appends_delimited_values_to_an_export_line)
{
    struct Value
    {
        QString text;
        bool first;
    };
    struct Case
    {
        const char *name;
        QString delimiter;
        QList<Value> values;
        QString expected;
    };
    const Case cases[] = {
        {"comma quotes every value", ",", {{"a", true}, {"b", false}, {"", false}}, R"("a","b","")"},
        {"other delimiters join plain", "\t", {{"a", true}, {"", false}, {"c", true}}, "a\t\tc"},
        {"empty first value keeps its column", "\t", {{"", true}, {"b", false}}, "\tb"},
        {"empty line without first starts with a delimiter", ";", {{"a", false}}, ";a"},
        {"quote inside a value is doubled", ",", {{R"(say "hi")", true}}, R"("say ""hi""")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString line;
        for (const Value &value : c.values)
            AppendDelimited(value.text, line, c.delimiter, value.first);
        EXPECT_EQ(line, c.expected);
    }
}

TEST(TextRoutines, finds_ordinary_files_by_name_or_pattern)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + u'/';
    touch(root + "a.txt");
    touch(root + "r[1].dat");
    touch(root + ".hidden");
    ASSERT_TRUE(QDir(root).mkdir("sub.txt.d"));

    struct Case
    {
        const char *name;
        QString path;
        bool expected;
    };
    const Case cases[] = {
        {"existing file", root + "a.txt", true},
        {"missing file", root + "b.txt", false},
        {"folder is no file", root + "sub.txt.d", false},
        {"folder with trailing slash", root, false},
        {"empty path", "", false},
        {"star pattern", root + "*.txt", true},
        {"question mark pattern", root + "?.txt", true},
        {"pattern without match", root + "*.doc", false},
        {"pattern matching only a folder", root + "sub*", false},
        {"brackets are plain characters", root + "r[1].dat", true},
        {"brackets in a pattern too", root + "r[1]*", true},
        {"hidden file", root + ".hid*", true},
        {"pattern in a missing folder", root + "none/*", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileFound(c.path), c.expected);
    }
}

TEST(TextRoutines, makes_random_hex_names_in_the_folder_of_the_path)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    const QRegularExpression hexName(QStringLiteral("\\A[0-9A-F]{0,8}\\.tmp\\z"));

    const QString name = MakeUniqueFileName(folder + "ignored.dat", "tmp");
    EXPECT_TRUE(name.startsWith(folder)) << name.toStdString();
    EXPECT_TRUE(hexName.match(name.mid(folder.size())).hasMatch()) << name.toStdString();

    const QString bare = MakeUniqueFileName(QString(), "tmp");
    EXPECT_TRUE(hexName.match(bare).hasMatch()) << bare.toStdString();
}

TEST(TextRoutines, never_hands_out_a_name_that_exists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';

    // The same seed draws the same names, so every name handed out before is
    // taken when the next call starts; twelve rounds go past any fixed number of tries.
    QSet<QString> taken;
    for (int round = 0; round < 12; ++round) {
        QRandomGenerator generator(42);
        const QString name = MakeUniqueFileName(folder, "tmp", generator);
        SCOPED_TRACE(round);
        EXPECT_FALSE(taken.contains(name));
        EXPECT_FALSE(QFileInfo::exists(name));
        taken.insert(name);
        if (round % 2 == 0)
            touch(name);
        else
            ASSERT_TRUE(QDir().mkdir(name)); // a folder of that name is taken too
    }
}
