/*
 * Writes one file into a ZIP archive on disk, and looks up or extracts the entries of an existing
 * one. The reading functions share openForReading, whose handle discards itself, and compare or
 * store entries by their last name part. DecompressFile goes through the archive twice: first it
 * checks the names and adds up the sizes, then it writes the files. ExtractZipEntry stops at its
 * first match. Failures raise Exception, with the archive's or the file's name put into the text
 * through FormatTabArgs.
 */
#include "util/zipfuncs.h"

#include "data/formattabargs.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ZipFuncs", text);
}

// A failed zip_open returns no archive to ask for its error, only a code, so the text is made from
// that code. The copy into text comes before zip_error_fini, which may free the string.
QString openErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The two values travel as one string joined by a tab, in the order of the placeholders %1 and %2.
[[noreturn]] void raiseArchiveError(const QString &zipFile, const QString &reason)
{
    throw Exception(FormatTabArgs(tr("Zip archive \"%1\": %2"), zipFile + u'\t' + reason));
}

// zip_discard closes without writing, which is all an archive opened with ZIP_RDONLY needs.
struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive openForReading(const QString &zipFile)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &code);
    if (!archive)
        raiseArchiveError(zipFile, openErrorText(code));
    return Archive(archive);
}

// Archives from other systems may separate folders with "\".
QStringList nameParts(const QString &entryName)
{
    // For example, "a\b/c.txt" gives "a", "b" and "c.txt", and the folder entry "a/" gives "a" and
    // an empty last part. An empty name still gives one empty part, so constLast in namePart has
    // something to return.
    QString name = entryName;
    name.replace(u'\\', u'/');
    return name.split(u'/');
}

QString namePart(const QString &entryName)
{
    return nameParts(entryName).constLast();
}

// An entry must not point outside the folder it is extracted to, even
// though only its name part is used.
bool isSafeEntryName(const QString &entryName)
{
    if (entryName.startsWith(u'/') || entryName.startsWith(u'\\'))
        return false;
    if (entryName.size() >= 2 && entryName.at(1) == u':')
        return false; // a drive letter
    const QStringList parts = nameParts(entryName);
    // The parts are compared whole: "docs/../x.txt" is refused, while "a..b.txt" passes.
    return !parts.contains(QStringLiteral(".."));
}

// libzip reports a fraction from 0 to 1, rounded here to a whole percent: 0.374 becomes 37 and
// 0.996 becomes 100. An archive being written holds a single file, so both percentages are the
// same. The state pointer is the caller's ZipProgress, which stays valid because zip_close runs
// inside CompressFile.
void progressCallback(zip_t *, double done, void *state)
{
    const auto *progress = static_cast<const ZipProgress *>(state);
    const int percent = qBound(0, int(done * 100.0 + 0.5), 100);
    (*progress)(percent, percent);
}

} // namespace

void CompressFile(const QString &fileName, const QString &zipName, const ZipProgress &progress)
{
    const QFileInfo source(fileName);
    if (!source.isFile())
        throw Exception(FormatTabArgs(tr("File \"%1\" not found"), fileName));

    int code = 0;
    // A plain pointer instead of Archive, because a successful zip_close frees the archive itself.
    // Error exits after this point go through fail, which discards it.
    zip_t *archive = zip_open(QFile::encodeName(zipName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        raiseArchiveError(zipName, openErrorText(code));
    // Takes the reason as a ready QString, since zip_discard frees the text that zip_strerror
    // points to. It does not return.
    auto fail = [&](const QString &reason) {
        zip_discard(archive);
        raiseArchiveError(zipName, reason);
    };

    zip_source_t *data = zip_source_file(archive, QFile::encodeName(fileName).constData(), 0, 0);
    if (!data)
        fail(QString::fromUtf8(zip_strerror(archive)));
    const zip_int64_t index = zip_file_add(archive, source.fileName().toUtf8().constData(), data,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // Only a successful add passes data to the archive, so it is freed here before fail discards
    // the archive.
    if (index < 0) {
        zip_source_free(data);
        fail(QString::fromUtf8(zip_strerror(archive)));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0
        || zip_file_set_mtime(archive, zip_uint64_t(index),
                              time_t(source.lastModified().toSecsSinceEpoch()), 0) != 0) {
        fail(QString::fromUtf8(zip_strerror(archive)));
    }
    // An empty ZipProgress is not registered, as calling it would throw. The 0.01 asks for a
    // report about once per percent.
    if (progress)
        zip_register_progress_callback_with_state(archive, 0.01, progressCallback, nullptr,
                                                  const_cast<ZipProgress *>(&progress));
    // The archive is written (and the file read) only here.
    if (zip_close(archive) != 0)
        fail(QString::fromUtf8(zip_strerror(archive)));
}

bool ZipContainsFile(const QString &zipFile, const QString &fileName)
{
    const Archive archive = openForReading(zipFile);
    const QString wanted = namePart(fileName);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The first match ends the search. Folders are ignored on both sides, so "docs/Plan.TXT" in
    // the archive matches "/home/plan.txt".
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name && namePart(QString::fromUtf8(name)).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DecompressFile(const QString &baseDir, const QString &zipFile, const ZipProgress &progress)
{
    // Only the part up to the last slash counts: "/data/in/file" and "/data/in/" both give
    // "/data/in/". Without a slash the folder is empty and the files go to the current directory.
    const qsizetype slash = baseDir.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : baseDir.left(slash + 1);
    const Archive archive = openForReading(zipFile);

    struct Entry
    {
        zip_uint64_t index;
        QString name;
        zip_uint64_t size;
        time_t mtime;
    };
    // Filled completely before the first file is created, so that a refused name raises while the
    // disk is still untouched, and so that totalSize is known before progress is reported.
    std::vector<Entry> entries;
    zip_uint64_t totalSize = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0)
            raiseArchiveError(zipFile, QString::fromUtf8(zip_strerror(archive.get())));
        const QString name = QString::fromUtf8(stat.name);
        if (!isSafeEntryName(name))
            raiseArchiveError(zipFile, FormatTabArgs(tr("invalid entry name \"%1\""), name));
        const QString part = namePart(name);
        if (part.isEmpty() || part == QStringLiteral("."))
            continue; // a folder entry
        entries.push_back({zip_uint64_t(i), part, stat.size, stat.mtime});
        totalSize += stat.size;
    }

    zip_uint64_t totalDone = 0;
    for (const Entry &entry : entries) {
        // Two entries with the same name part share one target, so the later one replaces the
        // earlier: after "a/x.txt" and "b/x.txt", x.txt holds the content of the second.
        const QString target = folder + entry.name;
        if (QFileInfo(target).isSymLink())
            QFile::remove(target); // write a file of our own, never through a link
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(FormatTabArgs(tr("Unable to create file \"%1\": %2"),
                                          target + u'\t' + out.errorString()));
        zip_file_t *in = zip_fopen_index(archive.get(), entry.index, 0);
        if (!in)
            raiseArchiveError(zipFile, QString::fromUtf8(zip_strerror(archive.get())));
        // Declared after archive and so destroyed before it, which closes the entry while its
        // archive is still open, also when an exception leaves the loop.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> closer(in, zip_fclose);

        char buffer[65536];
        zip_uint64_t done = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(in, buffer, sizeof buffer);
            if (read < 0)
                raiseArchiveError(zipFile, QString::fromUtf8(zip_file_strerror(in)));
            if (read == 0)
                break;
            if (out.write(buffer, read) != read)
                throw Exception(FormatTabArgs(tr("Unable to write file \"%1\": %2"),
                                              target + u'\t' + out.errorString()));
            done += zip_uint64_t(read);
            totalDone += zip_uint64_t(read);
            // With 1500 bytes done of an entry of 2000 and a total of 6000, this reports 75 and
            // 25. The tests for zero keep the division defined.
            if (progress) {
                progress(entry.size ? int(done * 100 / entry.size) : 100,
                         totalSize ? int(totalDone * 100 / totalSize) : 100);
            }
        }
        // setFileTime works only on an open file, so it has to come before close.
        out.setFileTime(QDateTime::fromSecsSinceEpoch(entry.mtime), QFileDevice::FileModificationTime);
        out.close();
    }
    // Entries without content report nothing in the loop, so this call makes sure the caller sees
    // the end, even for an empty archive.
    if (progress)
        progress(100, 100);
}

bool ExtractZipEntry(const QString &zipFile, const QString &fileName, const QString &targetFile)
{
    const Archive archive = openForReading(zipFile);
    const QString wanted = namePart(fileName);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0)
            raiseArchiveError(zipFile, QString::fromUtf8(zip_strerror(archive.get())));
        const QString name = QString::fromUtf8(stat.name);
        // An empty wanted name, as from "docs/", would otherwise match a folder entry, whose last
        // part is empty too.
        if (namePart(name).compare(wanted, Qt::CaseInsensitive) != 0 || wanted.isEmpty())
            continue;
        // As in DecompressFile, a link at the target is removed so that the bytes go into a new
        // file and not to where the link points.
        if (QFileInfo(targetFile).isSymLink())
            QFile::remove(targetFile);
        QFile out(targetFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(FormatTabArgs(tr("Unable to create file \"%1\": %2"),
                                          targetFile + u'\t' + out.errorString()));
        zip_file_t *in = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!in)
            raiseArchiveError(zipFile, QString::fromUtf8(zip_strerror(archive.get())));
        std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> closer(in, zip_fclose);
        char buffer[65536];
        for (;;) {
            const zip_int64_t read = zip_fread(in, buffer, sizeof buffer);
            if (read < 0)
                raiseArchiveError(zipFile, QString::fromUtf8(zip_file_strerror(in)));
            if (read == 0)
                break;
            if (out.write(buffer, read) != read)
                throw Exception(FormatTabArgs(tr("Unable to write file \"%1\": %2"),
                                              targetFile + u'\t' + out.errorString()));
        }
        return true;
    }
    return false;
}
