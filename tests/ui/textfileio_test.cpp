/*
 * Reads and writes small files through TTextFile and compares the lines and the raw bytes. Reading
 * goes by line or by character, each with a position of its own. Writing collects text that
 * reaches the disk when the object is destroyed, so the writing test looks at the file after the
 * block that holds it.
 */
#include "ui/textfileio.h"

#include "platform/exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeAll(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class TextFile : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir m_dir;
};

TEST_F(TextFile, reading_drops_nul_splits_every_line_break_and_ends_with_false)
{
    const QString name = path("in.txt");
    // The length is given because the text holds a NUL, at which a plain C string would end: 5 + 5
    // + 6 + 5 bytes make 21.
    writeAll(name, QByteArray("one\r\ntw\0o\rthree\nf\xe9te\n", 21));
    TTextFile file(name);
    file.Open(name);
    // The last line feed ends the fourth line and does not begin a fifth, empty one.
    EXPECT_EQ(file.Size(), 4);
    QString line;
    QStringList lines;
    while (file.ReadStr(line, 0))
        lines << line;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                  QStringLiteral("f\u00e9te")}));
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.ReadStr(line, 0));
    EXPECT_EQ(line, QString());

    // The raw text ends exactly with the file's last character.
    QString raw;
    QChar ch;
    // Starts at the first character although ReadStr() has reached the end, and keeps the line
    // breaks as they stand in the file.
    while (file.ReadChar(ch))
        raw += ch;
    EXPECT_EQ(raw, QStringLiteral("one\r\ntwo\rthree\nf\u00e9te\n"));

    // Lines count from 0, so this goes to "two". ReadLines() then puts CR LF behind both lines,
    // whatever break they had.
    file.Seek(1);
    file.ReadLines(line, 2);
    EXPECT_EQ(line, QStringLiteral("two\r\nthree\r\n"));
    EXPECT_FALSE(file.Modified());
}

TEST_F(TextFile, written_lines_replace_the_file_in_the_older_code_page_on_close)
{
    const QString name = path("out.txt");
    writeAll(name, "old contents that go\r\n");
    {
        TTextFile file(name);
        file.WriteStr(QStringLiteral("first"));
        file.Write(QStringLiteral(" and more"));
        file.WriteStr(QStringLiteral("caf\u00e9"));
        file.WriteChar(u'!');
        EXPECT_TRUE(file.Modified());
    }
    EXPECT_EQ(readAll(name), QByteArray("first and more\r\ncaf\xe9!\r\n"));
}

TEST_F(TextFile, a_file_never_written_is_not_created_and_delete_removes_it)
{
    const QString name = path("never.txt");
    {
        TTextFile file(name);
        QString line;
        EXPECT_FALSE(file.ReadStr(line, 0));
    }
    EXPECT_FALSE(QFile::exists(name));

    TTextFile file(name);
    file.WriteStr(QStringLiteral("x"));
    file.Delete();
    EXPECT_FALSE(QFile::exists(name));
    // Trunc() throws once the file is deleted, and Open() throws for a missing file, though the
    // constructor accepts a missing name.
    EXPECT_THROW(file.Trunc(), Exception);
    EXPECT_THROW(file.Open(path("missing.txt")), Exception);
}

} // namespace
