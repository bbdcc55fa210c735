/*
 * Runs the path, temp folder and file helpers against the real file system, mostly below the
 * root() of the TmpDirTest base. GetTempPath gives the user's own temp folder, and the KSPLUS
 * folder inside it holds the product's temp files and extraction folders. DeleteTempFile then
 * decides by a file's place in that tree whether the file goes alone, takes its folder along or
 * stays. The checks use POSIX modes, symbolic links and a colon-separated PATH, so they expect a
 * Unix-like system.
 */
#include "util/filefuncs.h"

#include "tmpdirguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A failed ASSERT leaves only this helper, not the calling test, which is marked as failed but
// runs on. The file is closed on return, so its data can be read by then.
void writeFile(const QString &path, const QByteArray &data = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

class FileFuncsTest : public TmpDirTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the temp path fetched next is expected below its root().
        TmpDirTest::SetUp();
        m_temp = GetTempPath();
    }
    // Ends with a separator, so tests append names to it directly.
    QString m_temp;
};

TEST(FileFuncsNames, PathPartsFollowTheLastSeparatorAndPoint)
{
    // The helpers in the table share one signature, so a function pointer lets a single loop run
    // them all.
    struct Case
    {
        const char *name;
        QString (*function)(const QString &);
        QString input;
        QString expected;
    };
    // An empty path must stay empty, as an added separator would turn it into the root folder. The
    // extension is sought in the last path part only, so the point in the folder v1.2 does not
    // count, and a name without a point comes back whole.
    const Case cases[] = {
        {"empty stays empty", IncludeBackslash, "", ""},
        {"separator added", IncludeBackslash, "/tmp/a", "/tmp/a/"},
        {"separator kept", IncludeBackslash, "/tmp/a/", "/tmp/a/"},
        {"last part", ExtractLastPathPart, "/tmp/a/b.txt", "b.txt"},
        {"no separator", ExtractLastPathPart, "b.txt", "b.txt"},
        {"trailing separator", ExtractLastPathPart, "/tmp/a/", ""},
        {"point in folder and two in name", ExtractFileExtNoDot, "/tmp/v1.2/Report.Final.DocX", "DocX"},
        {"no point in name", ExtractFileExtNoDot, "/tmp/v1.2/README", "README"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.function(c.input), c.expected);
    }
}

TEST_F(FileFuncsTest, TempFolderIsPrivateToTheUserBelowTmpDir)
{
    EXPECT_TRUE(m_temp.startsWith(QFileInfo(root() + "sys").absoluteFilePath() + "/"));
    EXPECT_TRUE(m_temp.endsWith("/"));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(m_temp).constData(), &st), 0);
    // The mask drops the file type bits; 0700 leaves group and others no access.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FileFuncsTest, TempFolderPlantedAsLinkIsRefused)
{
    // SetUp has already created the folder, and QFile::link does not replace an existing entry.
    // The folder has to go first, and the link needs the name without the trailing separator.
    const QString temp = m_temp.chopped(1);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(root() + "elsewhere"));
    ASSERT_TRUE(QFile::link(root() + "elsewhere", temp));
    try {
        // The folder must be examined on every call, as SetUp has already fetched this same path
        // successfully.
        GetTempPath();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Failed to get temporary path");
    }
}

TEST_F(FileFuncsTest, TempPdfNameCarriesTimeAndMillisecondsWithoutLeadingZeros)
{
    const QString name = GetTempPdfFileName("INV");
    // Twelve digits are followed by the milliseconds as a plain number: 7 ms adds "7", not "007".
    // The path is escaped because it may hold characters with a meaning in a pattern.
    const QRegularExpression pattern("^" + QRegularExpression::escape(m_temp + "KSPLUS/INV")
                                     + "\\d{12}(0|[1-9]\\d{0,2})\\.PDF$");
    EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
    // Only the name is made up here; the folder for it exists, the file does not.
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_TRUE(QFileInfo(m_temp + "KSPLUS").isDir());
}

TEST_F(FileFuncsTest, TempFilesAndFoldersAreNewAndWhereTheyBelong)
{
    const QString file = GetProductTempFileName("KSP");
    EXPECT_EQ(QFileInfo(file).absolutePath() + "/", m_temp + "KSPLUS/");
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_TRUE(ExtractLastPathPart(file).startsWith("KSP"));

    const QString first = CreateProductTempDir("KSP");
    const QString second = CreateProductTempDir("KSP");
    EXPECT_NE(first, second);
    for (const QString &dir : {first, second}) {
        EXPECT_TRUE(dir.startsWith(m_temp + "KSPLUS/KSP"));
        EXPECT_TRUE(dir.endsWith("/"));
        EXPECT_TRUE(QDir(dir).isEmpty());
    }

    const QString plain = CreateTempDir("abc");
    // Without chopping the separator, absolutePath() would return the new folder itself instead of
    // its parent.
    EXPECT_EQ(QFileInfo(plain.chopped(1)).absolutePath() + "/", m_temp);
    EXPECT_TRUE(QFileInfo(plain).isDir());

    // An empty folder argument stands for the temp folder.
    const QString inTemp = GetTempFileName("", "pre");
    EXPECT_EQ(QFileInfo(inTemp).absolutePath() + "/", m_temp);
}

TEST_F(FileFuncsTest, DeleteTempFileRemovesOnlyWhatLiesInTemp)
{
    ASSERT_TRUE(QDir().mkpath(root() + "docs"));
    const QString outside = root() + "docs/keep.txt";
    writeFile(outside);

    const QString extraction = CreateProductTempDir("KSP");
    const QString inExtraction = extraction + "letter.doc";
    writeFile(inExtraction);
    // The second file shows that the folder goes with all its content, not just with the file
    // named.
    writeFile(extraction + "other.doc");

    const QString gone = CreateProductTempDir("KSP");

    const QString direct = GetTempFileName("", "abc");
    // GetTempFileName creates the file, so this neighbour is there to prove that deleting the
    // other one leaves it alone.
    const QString directSibling = GetTempFileName("", "abc");
    const QString inProduct = GetProductTempFileName("KSP");

    // A link in temp to a file outside, and an extraction folder that is a link out.
    const QString linkToOutside = m_temp + "link.txt";
    ASSERT_TRUE(QFile::link(outside, linkToOutside));
    // The name begins with KSP like a real extraction folder, so the name alone cannot tell the
    // two apart.
    const QString linkedFolder = m_temp + "KSPLUS/KSPlinked";
    ASSERT_TRUE(QFile::link(root() + "docs", linkedFolder));

    struct Case
    {
        const char *name;
        QString fileName;
        QStringList removed;
        QStringList kept;
    };
    // The rows share one set of files and depend on their order: those that must leave
    // inExtraction alone come before the row that removes its folder. The dot-dot rows begin with
    // the temp path yet lead out of it, so comparing the start of the text is not enough. The row
    // with /etc/hostname needs that file to exist on the machine.
    const Case cases[] = {
        {"file in the documents folder", outside, {}, {outside}},
        {"absolute path elsewhere", "/etc/hostname", {}, {"/etc/hostname"}},
        {"dot-dot out of temp", m_temp + "KSPLUS/../../../docs/keep.txt", {}, {outside}},
        {"dot-dot out of an extraction folder", extraction + "../../../../docs/keep.txt", {}, {outside, inExtraction}},
        {"through a linked extraction folder", linkedFolder + "/keep.txt", {}, {outside, root() + "docs"}},
        {"the temp folder itself", m_temp, {}, {m_temp}},
        {"a link in temp goes, its target stays", linkToOutside, {linkToOutside}, {outside}},
        {"file in an extraction folder takes the folder", inExtraction, {extraction}, {}},
        {"missing file in an extraction folder takes the folder", gone + "vanished.doc", {gone}, {}},
        {"file directly in temp", direct, {direct}, {directSibling}},
        {"file directly in the product folder", inProduct, {inProduct}, {m_temp + "KSPLUS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTempFile(c.fileName);
        // exists() follows links and is false for one with a missing target, so isSymLink() is
        // needed to notice a link left behind.
        for (const QString &path : c.removed)
            EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << path.toStdString();
        for (const QString &path : c.kept)
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
}

TEST_F(FileFuncsTest, RemoveTempAttachmentFolderTakesHiddenFilesAndReportsWhatStays)
{
    const QString folder = CreateProductTempDir("KSP");
    // A folder can be removed only when empty, and a directory listing skips dot files unless
    // asked for them, so this file would block the removal if overlooked.
    writeFile(folder + ".hidden");
    writeFile(folder + "shown.txt");
    EXPECT_TRUE(RemoveTempAttachmentFolder(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));

    const QString blocked = CreateProductTempDir("KSP");
    // A subfolder is not cleared away. It makes the removal fail with an exception that names the
    // folder.
    ASSERT_TRUE(QDir().mkdir(blocked + "sub"));
    try {
        RemoveTempAttachmentFolder(blocked);
        FAIL() << "no exception";
    } catch (const TDelTempDirError &e) {
        EXPECT_EQ(e.message(),
                  "The temporary attachment directory \"" + blocked + "\" is in use or is not empty.");
    }
}

TEST_F(FileFuncsTest, EnsureSubFolderCreatesLevelsOnlyBelowAnExistingBase)
{
    EXPECT_EQ(EnsureSubFolder("", "/VELOR/Kestrovane"), "");
    // A missing base comes back unchanged and without the subfolders, so the result does not by
    // itself mean that they exist.
    EXPECT_EQ(EnsureSubFolder(root() + "missing", "/VELOR/Kestrovane"), root() + "missing");
    EXPECT_FALSE(QFileInfo::exists(root() + "missing"));
    ASSERT_TRUE(QDir().mkdir(root() + "base"));
    EXPECT_EQ(EnsureSubFolder(root() + "base", "/VELOR/Kestrovane"), root() + "base/VELOR/Kestrovane");
    EXPECT_TRUE(QFileInfo(root() + "base/VELOR/Kestrovane").isDir());
}

TEST_F(FileFuncsTest, FileFactsAndProbes)
{
    const QString file = root() + "facts.txt";
    writeFile(file, "hello");
    EXPECT_EQ(GetFileSize(file), 5);

    // The 250 ms must survive the round trip, because the dates are compared exactly.
    const QDateTime when(QDate(2019, 3, 7), QTime(14, 5, 9, 250));
    SetFileDateTime(file, when);
    EXPECT_EQ(GetFileDateTime(file), when);
    try {
        SetFileDateTime(root() + "absent.txt", when);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "File not found");
    }

    EXPECT_EQ(GetFileVersionText(file), "<none>");

    // The probe must clean up after itself, leaving no file behind.
    EXPECT_TRUE(CanCreateFile(root() + "probe.tmp"));
    EXPECT_FALSE(QFileInfo::exists(root() + "probe.tmp"));
    EXPECT_FALSE(CanCreateFile(root() + "no/such/folder/probe.tmp"));

    const QString listed = root() + "list/";
    ASSERT_TRUE(QDir().mkpath(listed + "folder"));
    writeFile(listed + ".hidden");
    writeFile(listed + "b.txt");
    writeFile(listed + "a.txt");
    // The stale entry shows that the list is replaced, not extended. Hidden files and folders are
    // left out, and the names come sorted although b.txt was written first.
    QStringList names{"stale"};
    EXPECT_TRUE(ListFiles(listed, names));
    EXPECT_EQ(names, QStringList({"a.txt", "b.txt"}));
    // A folder without files gives false and an emptied list.
    EXPECT_FALSE(ListFiles(listed + "folder", names));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(FileFuncsTest, LocateFileSearchesThePathForABareName)
{
    // PATH belongs to the whole process and is put back at the end. The ASSERT below comes before
    // the change, so leaving there does no harm.
    const QByteArray oldPath = qgetenv("PATH");
    ASSERT_TRUE(QDir().mkpath(root() + "bin"));
    // The file gets no execute permission, so the search must go by its presence alone.
    writeFile(root() + "bin/kv-tool");
    qputenv("PATH", (root() + "nothing:" + root() + "bin").toLocal8Bit());
    EXPECT_EQ(LocateFile("kv-tool"), root() + "bin/kv-tool");
    EXPECT_EQ(LocateFile("kv-no-such-tool"), "");
    // A name with a folder part is returned as given, without a search.
    EXPECT_EQ(LocateFile("some/kv-tool"), "some/kv-tool");
    qputenv("PATH", oldPath);
}

} // namespace
