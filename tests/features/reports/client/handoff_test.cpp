/*
 * Checks the hand-off export from its stored choices to the finished data file. The settings tests
 * write choices as KEY=value lines and read them back, including lines with unusable values. The
 * data file tests open a file, write profile rows, close it and inspect the raw bytes, then check
 * the functions that build headers, lines, file names and single fields. Every row has the same
 * shape: three identifying columns, fourteen optional profile columns and seven marketing columns.
 */
#include "features/reports/client/handoffdatafile.h"
#include "features/reports/client/handoffsettings.h"

#include "common/failureof.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives every profile column a value that shows its position (p0, p1 and so on), so a shifted
// column is noticed. Of the marketing columns only index 4 is filled; the others stay empty and
// must still take up their place in the line.
HandoffProfileRow rowOf(const QString &branchId, qint64 profileNo)
{
    HandoffProfileRow row;
    row.branchId = branchId;
    row.interfaceId = QStringLiteral("IF%1").arg(profileNo);
    row.profileNo = profileNo;
    for (int i = 0; i < HandoffProfileRow::ProfileInfoCount; ++i)
        row.profileInfo[i] = QStringLiteral("p%1").arg(i);
    row.marketing[4] = QStringLiteral("Beach^Golf");
    return row;
}

// Reads without text translation, so that CR LF and the code page bytes reach the test as written.
// The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(HandoffSettings, the_choices_round_trip_through_the_stored_lines)
{
    HandoffSettings saved;
    saved.addressIndex = 3;
    saved.branchIndex = 2;
    saved.subDelimiter = QStringLiteral("|");
    // Positions count from 0 but the stored keys from 1, so the 5 at index 4 is written as
    // MARKCAT5=5.
    saved.marketingIndexes = {0, 1, 0, 0, 5, 0, 7};
    saved.delivery = HandoffSettings::Delivery::Email;
    const QString text = saved.toText();
    EXPECT_EQ(text, QStringLiteral("INCPROFINFO=TRUE\r\nADDRIDX=3\r\nBRANCHID=2\r\nSUBDELIM='|'\r\nMARKCAT1=0\r\n"
                                   "MARKCAT2=1\r\nMARKCAT3=0\r\nMARKCAT4=0\r\nMARKCAT5=5\r\nMARKCAT6=0\r\nMARKCAT7=7\r\n"
                                   "DELIVERY=1\r\n"));
    HandoffSettings read;
    read.readText(text);
    EXPECT_EQ(read.addressIndex, 3);
    EXPECT_EQ(read.branchIndex, 2);
    EXPECT_EQ(read.subDelimiter, QStringLiteral("|"));
    EXPECT_EQ(read.marketingIndexes, saved.marketingIndexes);
    EXPECT_EQ(read.delivery, HandoffSettings::Delivery::Email);
    EXPECT_TRUE(read.includeProfileInfo);

    // The flag is stored by the presence of its line: when it is off, the line is left out instead
    // of being written as FALSE.
    saved.includeProfileInfo = false;
    EXPECT_FALSE(saved.toText().contains(QLatin1String("INCPROFINFO")));
}

TEST(HandoffSettings, each_stored_line_is_read_by_its_key_and_a_bad_value_leaves_the_choice)
{
    // Spaces around a number are ignored, while those inside quotes are kept, so ' ; ' stays three
    // characters long. Both LF and CR LF end a line. DELIVERY=3 reads as Email and -1 as
    // SaveToDisk. A delimiter without quotes reads as empty, not as the default "^".
    const struct
    {
        const char *text;
        int addressIndex;
        int branchIndex;
        const char *subDelimiter;
        HandoffSettings::Delivery delivery;
        const char *fileName;
    } cases[] = {
        {"ADDRIDX= 4 \nBRANCHID=1", 4, 1, "^", HandoffSettings::Delivery::SaveToDisk, ""},
        {"ADDRIDX=x\nBRANCHID=", 0, 0, "^", HandoffSettings::Delivery::SaveToDisk, ""},
        {"SUBDELIM=' ; '\r\nFILENAME='/home/a/out.txt'", 0, 0, " ; ", HandoffSettings::Delivery::SaveToDisk,
         "/home/a/out.txt"},
        {"DELIVERY=3", 0, 0, "^", HandoffSettings::Delivery::Email, ""},
        {"DELIVERY=-1", 0, 0, "^", HandoffSettings::Delivery::SaveToDisk, ""},
        {"SUBDELIM=x", 0, 0, "", HandoffSettings::Delivery::SaveToDisk, ""},
        {"", 0, 0, "^", HandoffSettings::Delivery::SaveToDisk, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        HandoffSettings read;
        read.readText(QString::fromLatin1(c.text));
        EXPECT_EQ(read.addressIndex, c.addressIndex);
        EXPECT_EQ(read.branchIndex, c.branchIndex);
        EXPECT_EQ(read.subDelimiter, QLatin1String(c.subDelimiter));
        EXPECT_EQ(read.delivery, c.delivery);
        EXPECT_EQ(read.fileName, QLatin1String(c.fileName));
    }
}

TEST(HandoffDataFile, three_profiles_give_a_header_and_three_tab_delimited_lines_in_the_windows_code_page)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    // The path and the profile-information flag are fixed at construction. The file has to be
    // opened before the first write and is closed before its content is read back; count covers
    // the profiles and leaves out the header.
    HandoffDataFile file(path, true);
    file.open();
    HandoffProfileRow first = rowOf(QStringLiteral("MAIN"), 11);
    first.profileInfo[2] = QStringLiteral("Müller");
    file.write(first);
    file.write(rowOf(QStringLiteral("MAIN"), 12));
    file.write(rowOf(QStringLiteral("WEST"), 13));
    file.close();
    EXPECT_EQ(file.count(), 3);

    const QByteArray content = contentOf(path);
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines and what follows the last CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(lines[i].endsWith('\r'));
        // 23 tabs separate 24 columns. Empty columns keep their tabs, so the header and every line
        // have the same count.
        EXPECT_EQ(lines[i].count('\t'), 23);
    }
    EXPECT_TRUE(lines[0].startsWith("Branch ID\tInterface ID\tProfile Record #\tCourtesy Title\t"));
    EXPECT_TRUE(lines[0].endsWith("What Interest\tWhat Budget\tClient Status\r"));
    // The umlaut is the single byte FC in the Windows code page; UTF-8 would write the two bytes
    // C3 BC.
    EXPECT_TRUE(lines[1].startsWith("MAIN\tIF11\t11\tp0\tp1\tM\xfcller\t"));
    EXPECT_TRUE(lines[3].endsWith("\tBeach^Golf\t\t\r"));
}

TEST(HandoffDataFile, without_profile_information_the_fourteen_columns_leave_header_and_lines)
{
    const QStringList header = HandoffDataFile::headerColumns(false);
    EXPECT_EQ(header.size(), 10);
    EXPECT_EQ(header.mid(0, 4), (QStringList{"Branch ID", "Interface ID", "Profile Record #", "When"}));
    EXPECT_EQ(HandoffDataFile::headerColumns(true).size(), 24);
    // Without the profile columns, three empty marketing fields less are not dropped either: four
    // empty fields come before Beach^Golf, the fifth marketing column, and two after it.
    EXPECT_EQ(HandoffDataFile::lineOf(rowOf(QStringLiteral("B"), 5), false), QStringLiteral("B\tIF5\t5\t\t\t\t\tBeach^Golf\t\t"));
}

TEST(HandoffDataFile, the_e_mailed_file_is_named_after_the_branch_id_and_a_name_leaving_the_folder_is_refused)
{
    // The space in the branch ID becomes an underscore, and the folder is put in front as given,
    // with its closing slash.
    EXPECT_EQ(HandoffDataFile::emailFileName(QStringLiteral("/tmp/x/"), QStringLiteral("MAIN OFFICE")),
              QStringLiteral("/tmp/x/Submit_MAIN_OFFICE.txt"));
    // A branch ID containing a slash or a backslash could point to another folder, and a blank one
    // gives no usable name, so both raise an exception instead of being altered.
    for (const char *branchId : {"../up", "a/b", "a\\b", "  "}) {
        SCOPED_TRACE(branchId);
        EXPECT_EQ(failureOf<Exception>([&] { HandoffDataFile::emailFileName(QStringLiteral("/tmp/x/"), branchId); }),
                  QStringLiteral("Invalid file name."));
    }
}

TEST(HandoffDataFile, the_branch_address_and_marketing_fields_follow_the_profile_and_the_choices)
{
    EXPECT_EQ(HandoffDataFile::branchIdFor(QString(), QStringLiteral("DEF")), QStringLiteral("DEF"));
    EXPECT_EQ(HandoffDataFile::branchIdFor(QStringLiteral(" "), QStringLiteral("DEF")), QStringLiteral("DEF"));
    EXPECT_EQ(HandoffDataFile::branchIdFor(QStringLiteral("EAST"), QStringLiteral("DEF")), QStringLiteral("EAST"));

    // Choice 0 is the only one shown to depend on the month: it gives type 1, or 4 when the
    // secondary address applies, while choice 1 stays at 1 even then. Choices 4 and 5 map
    // crosswise to types 5 and 4, so a choice cannot be used as the type directly.
    const struct
    {
        int choice;
        bool secondaryInMonth;
        int type;
    } addresses[] = {{0, false, 1}, {0, true, 4}, {1, true, 1}, {2, false, 2}, {3, false, 3}, {4, false, 5}, {5, false, 4}};
    for (const auto &a : addresses) {
        SCOPED_TRACE(a.choice);
        EXPECT_EQ(HandoffDataFile::addressTypeFor(a.choice, a.secondaryInMonth), a.type);
    }
    EXPECT_EQ(failureOf<Exception>([] { HandoffDataFile::addressTypeFor(6, false); }),
              QStringLiteral("cbAddress.ItemIndex is invalid"));

    // Values of the chosen category are joined in list order, even with another category between
    // them: category 4 gives Beach^Golf and skips June. A category without codes gives an empty
    // field.
    const QList<QPair<qint64, QString>> codes{{4, "Beach"}, {2, "June"}, {4, "Golf"}};
    EXPECT_EQ(HandoffDataFile::marketingField(codes, 4, QStringLiteral("^")), QStringLiteral("Beach^Golf"));
    EXPECT_EQ(HandoffDataFile::marketingField(codes, 0, QStringLiteral("^")), QString());
    EXPECT_EQ(HandoffDataFile::marketingField(codes, 9, QStringLiteral("^")), QString());
}
