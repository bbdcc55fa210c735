#include "ui/fmzipprogressdlg.h"

#include "platform/exception.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ZipProgress, compresses_and_extracts_a_file_and_closes_afterwards)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Itinerary.txt"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(5000, 'k'));
    }
    const QString archive = dir.filePath(QStringLiteral("itinerary.zip"));
    TfmZipProgress dialog;
    dialog.CompressFile(source, archive);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Compressing Itinerary.txt"));
    EXPECT_EQ(dialog.G()->value(), 100);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.ZipContainsFile(archive, QStringLiteral("/elsewhere/ITINERARY.TXT")));
    EXPECT_FALSE(dialog.ZipContainsFile(archive, QStringLiteral("other.txt")));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    dialog.DecompressFile(dir.filePath(QStringLiteral("out/")), archive, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Decompressing ..."));
    EXPECT_FALSE(dialog.isVisible());
    QFile extracted(dir.filePath(QStringLiteral("out/Itinerary.txt")));
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), QByteArray(5000, 'k'));
}

TEST(ZipProgress, a_damaged_archive_raises_and_still_closes)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("bad.zip"));
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a zip");
    }
    TfmZipProgress dialog;
    EXPECT_THROW(dialog.DecompressFile(dir.path() + u'/', archive, true), Exception);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
