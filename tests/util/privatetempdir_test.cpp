#include "util/privatetempdir.h"

#include "platform/exception.h"
#include "util/filefuncs.h"

#include "tmpdirguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>

namespace {

/// A folder whose owner is never freed before the program ends.
PrivateTempDir *g_leftAtExit = nullptr;

constexpr QFileDevice::Permissions OwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadUser
                                                     | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadUser | QFileDevice::WriteUser;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The folders left below the program's temporary folder.
QStringList leftFolders()
{
    return QDir(GetTempPath() + QStringLiteral("KSPLUS")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

using PrivateTempDirTest = TmpDirTest;

TEST_F(PrivateTempDirTest, FolderAndFilesAreTheUsersAloneAndKeepOnlyTheNamePart)
{
    PrivateTempDir dir(QStringLiteral("ics"));
    EXPECT_FALSE(dir.exists());
    const QString folder = dir.path();
    EXPECT_TRUE(folder.startsWith(GetTempPath())) << qPrintable(folder);
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(folder).fileName().isEmpty());
    EXPECT_TRUE(QDir(folder).dirName().startsWith(QStringLiteral("ics")));
    EXPECT_EQ(QFileInfo(folder).permissions(), OwnerOnlyFolder);
    EXPECT_EQ(dir.path(), folder);

    const struct
    {
        const char *given;
        const char *stored;
    } cases[] = {
        {"Reminder.ics", "Reminder.ics"},
        {"Reminder.ics", "Reminder(1).ics"},
        {"../../escape/Reminder.ics", "Reminder(2).ics"},
        {"C:\\docs\\Quote", "Quote"},
        {"Quote", "Quote(1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        const QString path = dir.writeFile(QString::fromUtf8(c.given), QByteArray("BEGIN:VCALENDAR"));
        EXPECT_EQ(path, folder + QString::fromUtf8(c.stored));
        EXPECT_EQ(QFileInfo(path).permissions(), OwnerOnlyFile);
        EXPECT_EQ(contentOf(path), QByteArray("BEGIN:VCALENDAR"));
    }
    for (const char *bad : {"", "folder/", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(dir.createFile(QString::fromUtf8(bad)), Exception);
    }
}

TEST_F(PrivateTempDirTest, FolderGoesWithItsOwnerAndComesBackWhenAskedAgain)
{
    QString first;
    {
        PrivateTempDir dir;
        first = dir.path();
        dir.writeFile(QStringLiteral("a.txt"), "a");
        ASSERT_TRUE(QFileInfo::exists(first + QStringLiteral("a.txt")));
    }
    EXPECT_FALSE(QFileInfo::exists(first));

    PrivateTempDir dir;
    const QString made = dir.path();
    dir.remove();
    EXPECT_FALSE(dir.exists());
    EXPECT_FALSE(QFileInfo::exists(made));
    const QString again = dir.createFile(QStringLiteral("b.txt"));
    EXPECT_TRUE(QFileInfo::exists(again));
    EXPECT_TRUE(dir.exists());
}

TEST_F(PrivateTempDirTest, FoldersStillAliveGoWhenTheRunEnds)
{
    auto kept = std::make_unique<PrivateTempDir>(); // still alive when the run ends
    const QString folder = kept->path();
    kept->writeFile(QStringLiteral("x.ics"), "x");
    PrivateTempDir::removeAll();
    EXPECT_FALSE(QFileInfo::exists(folder));
    kept.reset();

    // The same at a normal end of the program, without anyone asking.
    EXPECT_EXIT(
        {
            g_leftAtExit = new PrivateTempDir;
            g_leftAtExit->writeFile(QStringLiteral("y.ics"), "y");
            std::exit(leftFolders().size() == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(leftFolders().isEmpty()) << qPrintable(leftFolders().join(u','));
}
