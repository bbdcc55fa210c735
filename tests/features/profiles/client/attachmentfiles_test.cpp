/*
 * Stores files as attachment rows and saves them back to disk, checking the size limit, the zip
 * format, the choice of target names and what remains in the temporary folder. AddAttachment puts
 * a file's bytes into DATA, raw or zipped, and SaveAttachmentToFile turns such a row back into a
 * file. Tests that need particular stored bytes write the row directly instead. One row set in
 * memory serves as both attachment list and data row; a save closes it, so it has to be created
 * anew before the next row is stored.
 */
#include "features/profiles/client/attachmentfiles.h"
#include "common/filebytes.h"

#include "data/dataset/dataset.h"
#include "features/profiles/model/profilestables.h"
#include "util/filefuncs.h"

#include "util/tmpdirguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zip.h>

using testing_files::fileBytes;

namespace {

void writeFile(const QString &path, const QByteArray &data)
{
    // WriteOnly empties an existing file, so a path can be reused from case to case. A failed
    // ASSERT leaves just this helper; the calling test runs on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

QByteArray randomBytes(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    // The fixed seed yields the same bytes on every run, so a size result can be reproduced.
    QRandomGenerator generator(42);
    for (qint64 i = 0; i < size; ++i)
        data[i] = char(generator.bounded(256));
    return data;
}

// Runs a command-line tool in `folder`; its exit code, -1 when it did not run.
int runTool(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A program that cannot start and one still running after 60 seconds both give -1, as does a
    // crash below, so comparing the result with 0 covers these failures too.
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// An archive with entries of any name, as a hostile or foreign program might write it.
void writeZipWithEntries(const QString &zipFile, const QStringList &names, const QByteArray &content)
{
    int code = 0;
    // ZIP_TRUNCATE discards an archive left at this path, so each call starts with an empty one.
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const QString &name : names) {
        // The final 0 tells libzip not to free the buffer. It reads the bytes only in zip_close,
        // so `content` has to stay alive until then.
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Holds the attachment rows and the src and out folders under root(). It passes m_rows for both
// data set parameters of a save, so one row supplies the file's details and its bytes.
class AttachmentFilesTest : public TmpDirTest
{
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        // The field definitions have to be set before createDataSet, which builds the table from
        // them.
        m_rows.setFieldDefs(declaredFieldDefs(ProfilesTables::Attachment));
        m_rows.createDataSet();
        ASSERT_TRUE(QDir().mkpath(root() + "src"));
        ASSERT_TRUE(QDir().mkpath(root() + "out"));
    }

    QString field(const char *name) const { return m_rows.fieldByName(name).asString(); }
    QByteArray data() const { return m_rows.fieldByName("DATA").value().toByteArray(); }

    // A row as another workstation stored it: DATA given, zipped or raw.
    void storeRow(const QString &fileName, const QByteArray &stored, bool zipped,
                  const QDateTime &fileTime = {})
    {
        // Values can be set only between append and post. Without a valid time FILEDATETIME is
        // left unset.
        m_rows.append();
        m_rows.fieldByName("FILENAME").setAsString(fileName);
        m_rows.fieldByName("ISCOMPRESSED").setAsString(zipped ? "Y" : "N");
        m_rows.fieldByName("DATA").setValue(stored);
        if (fileTime.isValid())
            m_rows.fieldByName("FILEDATETIME").setAsDateTime(fileTime);
        m_rows.post();
    }

    QString save(const QString &target, bool avoidOverwrite = false, bool useTemp = false)
    {
        QString result;
        SaveAttachmentToFile(target, m_rows, m_rows, result, {}, avoidOverwrite, useTemp);
        m_rows.close(); // the save closed the data row; reopen an empty one for the next
        m_rows.createDataSet();
        return result;
    }

    QStringList productTempFiles() const
    {
        // Lists files lying directly in the folder, not those in its subfolders; a folder that
        // does not exist gives an empty list as well.
        return QDir(GetTempPath() + "KSPLUS").entryList(QDir::Files);
    }

    DataSet m_rows;
};

TEST_F(AttachmentFilesTest, SizeLimitAcceptsTheLimitAndRefusesOneByteMore)
{
    // The limit, 8454144 bytes, is 8256 times 1024. The whole text is compared with the
    // exception's message.
    const QString tooLarge =
        "The attachment you are trying to load is too large.  Maximum size of attachment is 8454144 bytes.";
    struct Case
    {
        const char *name;
        qint64 size;
        bool compress;
        bool accepted;
    };
    // Random bytes do not shrink: zipped, the archive is larger than the file.
    const Case cases[] = {
        {"raw at the limit", MaxAttachmentSize, false, true},
        {"raw one byte over", MaxAttachmentSize + 1, false, false},
        {"zipped archive over the limit", MaxAttachmentSize, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = root() + "src/big.bin";
        writeFile(file, randomBytes(c.size));
        // Rows carry over between cases: the first case adds one, so the refused ones are measured
        // against 1 rather than 0.
        const int before = m_rows.recordCount();
        try {
            AddAttachment(m_rows, 3, file, {}, c.compress, "big");
            EXPECT_TRUE(c.accepted);
            EXPECT_EQ(m_rows.recordCount(), before + 1);
            // Stored size equals file size only for raw data, which holds here because the one
            // accepted case is not zipped.
            EXPECT_EQ(data().size(), c.size);
        } catch (const Exception &e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(e.message(), tooLarge);
            EXPECT_EQ(m_rows.recordCount(), before);
            // A refusal must not leave a half-entered row behind: the count is unchanged and the
            // row set is back in browse state.
            EXPECT_EQ(m_rows.state(), DataSetState::Browse);
        }
        // Checked after success and refusal alike, since an archive made for zipping must be
        // removed either way.
        EXPECT_TRUE(productTempFiles().isEmpty()) << productTempFiles().join(",").toStdString();
    }
}

TEST_F(AttachmentFilesTest, LargeTextZipsBelowTheLimitIntoAnArchiveUnzipAccepts)
{
    // At least 20971520 bytes, more than twice the limit. The file is accepted nonetheless,
    // because it is the archive's size that counts when zipping.
    QByteArray text;
    while (text.size() < 20 * 1024 * 1024)
        text += "Flight KV123 from LHR to JFK, seat 14C, fare class Y, traveller SMITH/JOHN MR\n";
    const QString file = root() + "src/itinerary.txt";
    writeFile(file, text);
    const QDateTime fileTime(QDate(2021, 6, 1), QTime(9, 30, 12));
    // The time is set after writing, as writing would change it again.
    SetFileDateTime(file, fileTime);

    // Starts at -1, so a callback that is never called cannot pass for one that ended at 100.
    int lastTotal = -1;
    AddAttachment(m_rows, 7, file, [&](int, int total) { lastTotal = total; }, true, "trip");

    EXPECT_EQ(m_rows.fieldByName("ORIGINALSIZE").asLargeInt(), text.size());
    EXPECT_EQ(m_rows.fieldByName("COMPRESSEDSIZE").asLargeInt(), data().size());
    EXPECT_LT(data().size(), MaxAttachmentSize);
    EXPECT_EQ(field("ISCOMPRESSED"), "Y");
    EXPECT_EQ(field("FILENAME"), "itinerary.txt");
    EXPECT_EQ(field("DIRECTORYNAME"), root() + "src/");
    EXPECT_EQ(field("DESCRIPTION"), "trip");
    EXPECT_EQ(m_rows.fieldByName("ATTACHTYPE").asInteger(), 7);
    // The times are compared as text to the second, which leaves fractions and the time zone
    // setting out of the comparison.
    const QString wallClock = "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(m_rows.fieldByName("FILEDATETIME").asDateTime().toString(wallClock),
              fileTime.toString(wallClock));
    EXPECT_EQ(lastTotal, 100);
    EXPECT_TRUE(productTempFiles().isEmpty());

    const QString archive = root() + "out/stored.zip";
    writeFile(archive, data());
    // Option -t makes unzip verify the archive without extracting it. The next call extracts it,
    // so an independent program confirms both format and content.
    EXPECT_EQ(runTool("unzip", {"-tq", archive}), 0);
    ASSERT_EQ(runTool("unzip", {"-q", archive, "-d", root() + "out/x"}), 0);
    EXPECT_EQ(fileBytes(root() + "out/x/itinerary.txt"), text);

    // The same row then goes through the program's own extraction and has to give the identical
    // text.
    EXPECT_EQ(save(root() + "out/back.txt"), root() + "out/back.txt");
    EXPECT_EQ(fileBytes(root() + "out/back.txt"), text);
}

TEST_F(AttachmentFilesTest, ArchivesMadeByZipAreReadBackWithoutTheirFolders)
{
    ASSERT_TRUE(QDir().mkpath(root() + "src/deep/er"));
    const QByteArray content = "Passport scan placeholder\n";
    writeFile(root() + "src/deep/er/scan.txt", content);
    const QString archive = root() + "src/made.zip";
    // Without -j the entry keeps its folders: "deep/er/scan.txt".
    ASSERT_EQ(runTool("zip", {"-q", archive, "deep/er/scan.txt"}, root() + "src"), 0);

    // The row's file name has no folders although the entry in the archive does. The content must
    // still arrive directly at the target.
    storeRow("scan.txt", fileBytes(archive), true);
    EXPECT_EQ(save(root() + "out/scan.txt"), root() + "out/scan.txt");
    EXPECT_EQ(fileBytes(root() + "out/scan.txt"), content);
}

TEST_F(AttachmentFilesTest, EntriesLeadingOutOfTheFolderAreRefused)
{
    // Names that point elsewhere in different ways: straight to the parent, to the parent by way
    // of a subfolder (a/.. cancels out and leaves ../evil.txt), an absolute path, backslashes and
    // a drive letter.
    const QStringList hostile = {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt",
                                 "C:/evil.txt"};
    for (const QString &name : hostile) {
        SCOPED_TRACE(name.toStdString());
        const QString archive = root() + "src/hostile.zip";
        writeZipWithEntries(archive, {name}, "bad");
        storeRow("evil.txt", fileBytes(archive), true);
        QString result;
        // Called directly, because the `save` helper would be left by the exception and could not
        // hand back `result`.
        EXPECT_THROW(SaveAttachmentToFile(root() + "out/evil.txt", m_rows, m_rows, result, {}, false, false),
                     Exception);
        EXPECT_TRUE(result.isEmpty());
        // These are the places the entry could land: above the out folder, in the temporary
        // folder, in the program's own folder there, and at the requested target. None may hold a
        // file.
        EXPECT_FALSE(QFileInfo::exists(root() + "evil.txt"));
        EXPECT_FALSE(QFileInfo::exists(GetTempPath() + "evil.txt"));
        EXPECT_FALSE(QFileInfo::exists(GetTempPath() + "KSPLUS/evil.txt"));
        EXPECT_FALSE(QFileInfo::exists(root() + "out/evil.txt"));
    }
}

TEST_F(AttachmentFilesTest, RawSaveAvoidsOverwritingAndKeepsTheStoredTime)
{
    // With memo.txt and memo1.txt both taken, the first free name is memo2.txt.
    writeFile(root() + "out/memo.txt", "old");
    writeFile(root() + "out/memo1.txt", "old");
    const QDateTime fileTime(QDate(2018, 11, 23), QTime(17, 45, 2));
    storeRow("memo.txt", "new memo", false, fileTime);

    const QString result = save(root() + "out/memo.txt", true);
    EXPECT_EQ(result, root() + "out/memo2.txt");
    EXPECT_EQ(fileBytes(result), "new memo");
    EXPECT_EQ(GetFileDateTime(result), fileTime);
    EXPECT_EQ(fileBytes(root() + "out/memo.txt"), "old");
}

TEST_F(AttachmentFilesTest, ArchiveHoldingTheCopyNameItselfIsExtracted)
{
    const QString inner = root() + "src/~ZIPFILE.TMP";
    writeFile(inner, "the archive's own name");
    // The archive stays on disk for the caller to remove. Its bytes must be read into the row
    // before it is deleted.
    const QString archive = ZipToTempFile(inner);
    storeRow("~ZIPFILE.TMP", fileBytes(archive), true);
    QFile::remove(archive);

    EXPECT_EQ(save(root() + "out/~ZIPFILE.TMP"), root() + "out/~ZIPFILE.TMP");
    EXPECT_EQ(fileBytes(root() + "out/~ZIPFILE.TMP"), "the archive's own name");
    // Nothing of the extraction stays in the temporary folder.
    EXPECT_EQ(QDir(GetTempPath() + "KSPLUS").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(AttachmentFilesTest, SavingRefusesEmptyDataAndTargetsWithoutAFolder)
{
    struct Case
    {
        const char *name;
        QString target;
        QByteArray stored;
        bool zipped;
        QString message;
    };
    // Empty data gives the same message whether the row is marked as zipped or not.
    const QString zeroSize = "Attachment has size of ZERO or file is locked by another process";
    const Case cases[] = {
        {"bare file name", "memo.txt", "x", false, "Invalid file path \"memo.txt\""},
        {"missing folder", root() + "nowhere/memo.txt", "x", false,
         "Invalid file path \"" + root() + "nowhere/memo.txt\""},
        {"empty raw data", root() + "out/memo.txt", "", false, zeroSize},
        {"empty zipped data", root() + "out/memo.txt", "", true, zeroSize},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeRow("memo.txt", c.stored, c.zipped);
        // Starting with a value shows that a failed save clears the result rather than leaving it
        // untouched.
        QString result = "stale";
        try {
            SaveAttachmentToFile(c.target, m_rows, m_rows, result, {}, false, false);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases,
            // where FAIL would end the test.
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_TRUE(result.isEmpty());
    }
}

TEST_F(AttachmentFilesTest, OpeningInTempTwiceGivesSeparateCopies)
{
    storeRow("raw.txt", "raw", false);
    // A bare file name is accepted here because the last argument asks for the temporary folder.
    // The previous test has the same kind of name refused without it.
    const QString first = save("raw.txt", true, true);
    storeRow("raw.txt", "raw", false);
    const QString second = save("raw.txt", true, true);
    // Raw copies keep their name and are kept apart by folder: each save goes into a folder of its
    // own whose name begins with KSP.
    EXPECT_NE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
    EXPECT_TRUE(first.startsWith(GetTempPath() + "KSPLUS/KSP"));
    EXPECT_EQ(fileBytes(second), "raw");

    const QString source = root() + "src/zipped.txt";
    writeFile(source, "zipped");
    AddAttachment(m_rows, 1, source, {}, true, {});
    // AddAttachment serves here to produce zipped bytes. They are taken out before the row set is
    // closed and can then be stored again for each save.
    const QByteArray stored = data();
    m_rows.close();
    m_rows.createDataSet();
    storeRow("zipped.txt", stored, true);
    EXPECT_EQ(save("zipped.txt", true, true), GetTempPath() + "zipped.txt");
    storeRow("zipped.txt", stored, true);
    // Zipped copies go straight into the temporary folder and are told apart by number instead:
    // zipped.txt, then zipped1.txt.
    EXPECT_EQ(save("zipped.txt", true, true), GetTempPath() + "zipped1.txt");
    EXPECT_EQ(fileBytes(GetTempPath() + "zipped1.txt"), "zipped");
    EXPECT_TRUE(QDir(GetTempPath() + "KSPLUS").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 2)
        << "only the two raw copies' folders stay";
}

TEST_F(AttachmentFilesTest, ReplaceWithoutFileChangesOnlyTheDescriptiveFields)
{
    const QString source = root() + "src/a.txt";
    writeFile(source, "first");
    AddAttachment(m_rows, 1, source, {}, false, "one");
    const QString before = field("FILENAME") + field("DIRECTORYNAME") + field("ISCOMPRESSED");

    // The empty path means that no new file is given. Compression is requested all the same, yet
    // ISCOMPRESSED has to stay as it was, since the stored bytes do not change.
    ReplaceAttachment(m_rows, 2, {}, {}, true, "two");
    EXPECT_EQ(m_rows.fieldByName("ATTACHTYPE").asInteger(), 2);
    EXPECT_EQ(field("DESCRIPTION"), "two");
    EXPECT_EQ(data(), "first");
    EXPECT_EQ(field("FILENAME") + field("DIRECTORYNAME") + field("ISCOMPRESSED"), before);
    // The row is edited in place, with no second one added.
    EXPECT_EQ(m_rows.recordCount(), 1);
}

TEST_F(AttachmentFilesTest, MoveAndUniqueNames)
{
    writeFile(root() + "out/a.b.txt", "1");
    // The number goes before the last dot, so a.b.txt becomes a.b1.txt; a name without an
    // extension gets it at the end. No file named noext exists, yet the result is noext1: the
    // plain name is not returned even when it is free.
    EXPECT_EQ(MakeUniqueFileName(root() + "out/a.b.txt"), root() + "out/a.b1.txt");
    EXPECT_EQ(MakeUniqueFileName(root() + "out/noext"), root() + "out/noext1");

    writeFile(root() + "src/m.txt", "moved");
    writeFile(root() + "out/m.txt", "replaced");
    // Paths differing only in case count as the same file, so nothing is moved and the call
    // returns false. The source must survive this, because the next line moves it.
    EXPECT_FALSE(MoveFileSafe(root() + "src/m.txt", root() + "src/M.TXT", true));
    EXPECT_TRUE(MoveFileSafe(root() + "src/m.txt", root() + "out/m.txt", true));
    EXPECT_EQ(fileBytes(root() + "out/m.txt"), "moved");
    EXPECT_FALSE(QFileInfo::exists(root() + "src/m.txt"));

    // For a missing source the last argument decides how failure is reported: false gives a false
    // result, true an exception.
    EXPECT_FALSE(MoveFileSafe(root() + "src/none.txt", root() + "out/none.txt", false));
    try {
        MoveFileSafe(root() + "src/none.txt", root() + "out/none.txt", true);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // Only the start of the message is fixed, up to the blank line after the two paths.
        EXPECT_TRUE(e.message().startsWith("Unable to move file \"" + root() + "src/none.txt\" to \""
                                           + root() + "out/none.txt\"\n\n"))
            << e.message().toStdString();
    }
}

} // namespace
