/*
 * Exercises reading and writing of INI files through IniFile, on real files in a temporary folder
 * that each test gets afresh. A test writes raw bytes, calls IniFile and then compares either the
 * values read or the exact bytes left in the file. Byte comparison matters because a write has to
 * leave comments, blank lines and other sections as they were.
 */
#include "platform/inifile.h"

#include "platform/exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives empty bytes both for an empty file and for one that cannot be opened, so compare only with
// content that is not empty.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file; the QFile destructor flushes and closes it, so the bytes can be read on
// return. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, names_ignore_case_and_blanks_and_keys_keep_file_order)
{
    const QString fileName = path("a.ini");
    writeFile(fileName, "; set up by hand\r\n"
                        "[Aliases]\r\n"
                        "  Zeta = /db/z.fdb \r\n"
                        "alpha=/db/a.fdb\r\n"
                        "ZETA=/db/second.fdb\r\n"
                        "not a key line\r\n"
                        "\r\n"
                        "[Zeta]\r\n"
                        "Port=3050\r\n");
    const IniFile ini(fileName);
    // ZETA repeats Zeta in another case and is listed once, under the first spelling. The line
    // without an equals sign is no key.
    EXPECT_EQ(ini.readSection("ALIASES"), QStringList({"Zeta", "alpha"}));
    EXPECT_EQ(ini.readString(" aliases ", "zeta", "none"), "/db/z.fdb"); // the first of repeated keys
    EXPECT_EQ(ini.readSections(), QStringList({"Aliases", "Zeta"}));
    EXPECT_EQ(ini.readInteger("zeta", "PORT", 0), 3050);
    EXPECT_TRUE(ini.sectionExists("ZETA"));
    EXPECT_FALSE(ini.valueExists("Aliases", "not a key line"));
    EXPECT_EQ(ini.readString("Other", "Zeta", "none"), "none");
}

TEST_F(IniFileTest, writes_change_only_their_own_line)
{
    const QString fileName = path("b.ini");
    writeFile(fileName, "; comment\n[First]\nA=1\n\n[Second]\nB=2\n");
    IniFile ini(fileName);

    ini.writeString("first", "a", "one");      // replaced in place
    ini.writeString("First", "C", "3");        // added after the section's last line, before the blank
    ini.writeInteger("Third", "D", -4);        // new section at the end
    ini.writeBool("Second", "Flag", false);
    // The replaced line takes the spelling of the latest write, so A=1 becomes a=one, while the
    // section header keeps its own spelling. False is stored as 0.
    EXPECT_EQ(contentOf(fileName), "; comment\n[First]\na=one\nC=3\n\n[Second]\nB=2\nFlag=0\n[Third]\nD=-4\n");

    ini.deleteKey("SECOND", "b");
    ini.deleteKey("Second", "missing");
    // Takes the header, the keys and the blank line after them, but leaves the comment above the
    // header.
    ini.eraseSection("first");
    EXPECT_EQ(contentOf(fileName), "; comment\n[Second]\nFlag=0\n[Third]\nD=-4\n");
}

TEST_F(IniFileTest, missing_file_reads_defaults_and_is_created_by_the_first_write)
{
    IniFile ini(path("new.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("S", "K", "dflt"), "dflt");
    EXPECT_TRUE(ini.readSection("S").isEmpty());
    // Deleting from a file that does not exist must neither raise nor create it.
    ini.deleteKey("S", "K");
    ini.eraseSection("S");
    EXPECT_FALSE(ini.exists());

    ini.writeString("S", "K", QString::fromUtf8("Zürich"));
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(contentOf(ini.fileName()), QString::fromUtf8("[S]\nK=Zürich\n").toUtf8());
}

TEST_F(IniFileTest, numbers_and_flags_fall_back_to_the_default_for_other_text)
{
    const QString fileName = path("c.ini");
    writeFile(fileName, "[S]\nplain=42\nnegative=-7\nblank=\nword=abc\nbig=99999999999\nzero=0\ntwo=2\n");
    const IniFile ini(fileName);
    // The defaults are 5 and true. Text that is no number, and 99999999999, which does not fit an
    // int, give the default; a flag is true for any readable number but zero, so -7 and 2 count as
    // true.
    const struct
    {
        const char *key;
        int integer;
        bool flag;
    } cases[] = {
        {"plain", 42, true},  {"negative", -7, true}, {"blank", 5, true}, {"word", 5, true},
        {"big", 5, true},     {"zero", 0, false},     {"two", 2, true},   {"missing", 5, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readInteger("S", c.key, 5), c.integer);
        EXPECT_EQ(ini.readBool("S", c.key, true), c.flag);
    }
    // With the default turned round the same text reads as false, which shows that the true above
    // came from the default and not from the text.
    EXPECT_FALSE(ini.readBool("S", "word", false));
}

TEST_F(IniFileTest, names_and_values_that_would_not_read_back_are_refused)
{
    const QString fileName = path("d.ini");
    writeFile(fileName, "[S]\nK=V\n");
    IniFile ini(fileName);
    // Each entry would change meaning once written as a line. For example, a=b with value x gives
    // a=b=x, which reads as key a, and the line break in the last value would start a section of
    // its own.
    const struct
    {
        const char *name;
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {"equals in key", "S", "a=b", "x"},
        {"line break in key", "S", "a\nb", "x"},
        {"key read as a section", "S", "[T", "x"},
        {"key read as a comment", "S", ";k", "x"},
        {"empty key", "S", "  ", "x"},
        {"bracket in section", "S]x", "k", "x"},
        {"empty section", "", "k", "x"},
        {"line break in value", "S", "k", "one\r\n[Evil]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ini.writeString(c.section, c.key, c.value), Exception);
    }
    // A refused write must leave the file byte for byte as it was.
    EXPECT_EQ(contentOf(fileName), "[S]\nK=V\n");
}

TEST_F(IniFileTest, file_that_cannot_be_written_raises)
{
    // A folder below a plain file can never be written, whoever runs the test.
    writeFile(path("blocker"), "");
    IniFile ini(path("blocker") + "/x.ini");
    try {
        ini.writeString("S", "K", "V");
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Unable to write to " + ini.fileName());
    }
}

TEST_F(IniFileTest, file_that_is_not_utf8_reads_as_windows_1252)
{
    const QString fileName = path("e.ini");
    // A lone 0xFC is not valid UTF-8, which makes the file read as Windows-1252. The 0x80 byte
    // tells that encoding from Latin-1, where it is a control character and not the euro sign.
    writeFile(fileName, "[S]\nCity=Z\xFCrich\nNote=\x80 5\n");
    const IniFile ini(fileName);
    EXPECT_EQ(ini.readString("S", "City", ""), QString::fromUtf8("Zürich"));
    EXPECT_EQ(ini.readString("S", "Note", ""), QString::fromUtf8("€ 5"));

    // The same IniFile object has to pick up the new bytes and their new encoding. The leading
    // byte order mark must be skipped, or the first line would not be read as the header of S.
    writeFile(fileName, "\xEF\xBB\xBF[S]\nCity=K\xC3\xB6ln\n");
    EXPECT_EQ(ini.readString("S", "City", ""), QString::fromUtf8("Köln"));
}

} // namespace
