/*
 * Exercises the masking, formatting and writing of the import log against real files in a
 * temporary home. The plain tests call the two pure text functions; the fixture tests go on to the
 * disk. The log's on/off switch is static and outlives a test, so the fixture turns it off before
 * and after each one. Inside the file tests the order of SetEnabled, StartFile and
 * AddImportLogLine decides what reaches the file.
 */
#include "features/pnrimport/client/pnrimportlog.h"

#include "platform/exception.h"
#include "util/filefuncs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

/// A home of its own, so that the documents folder is a fresh one.
class ImportLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        // An empty home has no documents folder yet, and the environment must already point there
        // when the path is looked up.
        ASSERT_TRUE(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        // A stop here keeps the tests from writing into the documents folder of the person who
        // runs them.
        ASSERT_TRUE(GetProductDocumentsFolder().startsWith(m_home.path()));
        PnrImportLog::SetEnabled(false);
    }
    void TearDown() override
    {
        PnrImportLog::SetEnabled(false);
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // Mode 0600 passes, 0644 and 0700 fail. A missing file has no permission bits and fails too,
    // so a true result also proves that the file exists.
    static bool isPrivate(const QString &path)
    {
        const QFileDevice::Permissions mode = QFile::permissions(path);
        return mode.testFlag(QFileDevice::ReadOwner) && mode.testFlag(QFileDevice::WriteOwner)
            && !(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                         | QFileDevice::WriteOther | QFileDevice::ExeOwner));
    }

    // An empty list can mean an empty file or one that did not open; pair it with isPrivate to
    // tell them apart.
    static QStringList fileLines()
    {
        QFile file(PnrImportLog::FilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

// Separators stay in place and only digits are counted: 3782-822463-10005 has 15 digits, so the
// first 11 turn into X and the last group 10005 becomes X0005.
TEST(PnrImportLogMaskTest, card_number_runs_keep_only_their_last_four_digits)
{
    struct Case
    {
        const char *input;
        const char *expected;
    };
    // The shortest masked run has 13 digits; 12 stay. In one 20-digit run the first 16 are masked
    // as a card and the trailing 1228 stays, while 31 digits are read as a 16-digit card followed
    // by a 15-digit one. A 13-digit ticket number is masked as well.
    const Case cases[] = {
        {"FOP CC4111111111111111/1228", "FOP CCXXXXXXXXXXXX1111/1228"},
        {"card 4111 1111 1111 1111 ok", "card XXXX XXXX XXXX 1111 ok"},
        {"3782-822463-10005", "XXXX-XXXXXX-X0005"},
        {"13 digits 4222222222222", "13 digits XXXXXXXXX2222"},
        {"12 digits 422222222222 stay", "12 digits 422222222222 stay"},
        {"FOP CC41111111111111111228 before its expiry", "FOP CCXXXXXXXXXXXX11111228 before its expiry"},
        {"20 digits 82402007077898658242 of no card stay", "20 digits 82402007077898658242 of no card stay"},
        {"two 5555555555554444378282246310005", "two XXXXXXXXXXXX4444XXXXXXXXXXX0005"},
        {"phone 1 800 555 1212", "phone 1 800 555 1212"},
        {"ticket 0161234567890 issued", "ticket XXXXXXXXX7890 issued"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PnrImportLog::MaskCardNumbers(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected))
            << c.input;
}

TEST(PnrImportLogMaskTest, a_file_line_is_the_masked_text_a_blank_and_the_time_in_twelve_hours)
{
    struct Case
    {
        QDateTime when;
        const char *expected;
    };
    // Month, day and hour are unpadded, minutes and seconds have two digits: 14:07:09 gives
    // 2:07:09 PM and midnight 12:00:00 AM. The 16 digits are masked across their blank, first 8
    // and then 4.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), "PAY XXXXXXXX XXXX1111 3/5/2026 2:07:09 PM"},
        {QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)), "PAY XXXXXXXX XXXX1111 12/25/2026 12:00:00 AM"},
        {QDateTime(QDate(2026, 1, 1), QTime(9, 30, 59)), "PAY XXXXXXXX XXXX1111 1/1/2026 9:30:59 AM"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PnrImportLog::FileLine(QStringLiteral("PAY 41111111 11111111"), c.when), QString::fromLatin1(c.expected));
}

TEST_F(ImportLogTest, lines_reach_an_existing_private_log_file_only_while_the_log_is_on)
{
    QStringList memo;
    PnrImportLog::SetEnabled(true);
    PnrImportLog::AddImportLogLine(QStringLiteral("before the file"), memo);
    EXPECT_FALSE(QFile::exists(PnrImportLog::FilePath())) << "a log line never creates the file";

    PnrImportLog::StartFile();
    EXPECT_TRUE(isPrivate(PnrImportLog::FilePath()));
    PnrImportLog::AddImportLogLine(QStringLiteral("CC 5555555555554444"), memo);
    PnrImportLog::SetEnabled(false);
    PnrImportLog::AddImportLogLine(QStringLiteral("log off"), memo);

    // The memo receives the lines with the switch on or off, masked like those in the file.
    EXPECT_EQ(memo, (QStringList{QStringLiteral("before the file"), QStringLiteral("CC XXXXXXXXXXXX4444"),
                                 QStringLiteral("log off")}));
    // One line of three: the first came before the file existed, the third after the switch went
    // off.
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 1);
    // The line carries the current time, so its shape is matched instead of its value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^CC XXXXXXXXXXXX4444 \\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} (AM|PM)$"))
                    .match(lines.at(0))
                    .hasMatch())
        << lines.at(0).toStdString();
    QFile file(PnrImportLog::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("5555555555554444"));

    // An import starting over an older, readable log empties it and makes it private.
    file.close();
    QFile::setPermissions(PnrImportLog::FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The log is still off here, so StartFile does its work regardless of the switch.
    PnrImportLog::StartFile();
    EXPECT_TRUE(isPrivate(PnrImportLog::FilePath()));
    EXPECT_TRUE(fileLines().isEmpty());
}

TEST_F(ImportLogTest, a_saved_text_replaces_its_file_and_is_private)
{
    PnrImportLog::SaveTextToDocumentsFile(QStringLiteral("first"), QStringLiteral("LastPNR.txt"));
    PnrImportLog::SaveTextToDocumentsFile(QStringLiteral("second"), QStringLiteral("LastPNR.txt"));
    QFile file(QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("LastPNR.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Exactly one text plus an added newline: the first save left nothing behind.
    EXPECT_EQ(file.readAll(), QByteArray("second\n"));
    EXPECT_TRUE(isPrivate(file.fileName()));
    // The same QFile is opened again below, which would fail while it is still open.
    file.close();

    // A single-byte text keeps its bytes (the daggers and end marker of a terminal answer).
    const QByteArray raw("\x86\x86\x86" "A PNR \x89\x89");
    // 0x86 and 0x89 are not valid UTF-8 by themselves, so decoding and encoding the text again
    // would change them.
    PnrImportLog::SaveAnsiTextToDocumentsFile(raw, QStringLiteral("LastPNR.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), raw + '\n');
    EXPECT_TRUE(isPrivate(file.fileName()));

    // A file that cannot be written is the caller's to handle.
    ASSERT_TRUE(QDir(GetProductDocumentsFolder()).mkpath(QStringLiteral("Taken.txt")));
    // A folder already has this name, so the file cannot be opened for writing whatever the user's
    // rights are.
    EXPECT_THROW(PnrImportLog::SaveAnsiTextToDocumentsFile(raw, QStringLiteral("Taken.txt")), Exception);
    EXPECT_THROW(PnrImportLog::SaveTextToDocumentsFile(QStringLiteral("x"), QStringLiteral("Taken.txt")), Exception);
}
