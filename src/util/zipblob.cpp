/*
 * Packs bytes into a one-entry ZIP archive and reads one entry back, both in memory through libzip
 * buffer sources. Both functions create a source, open an archive on it and hold the two in
 * unique_ptr wrappers, giving a pointer up where libzip takes the object over. Failures become an
 * Exception whose text is copied into a QString before the libzip object that holds it goes away.
 */
#include "util/zipblob.h"

#include "platform/exception.h"

#include <QCoreApplication>

#include <zip.h>

#include <memory>

namespace {

QString trZipBlob(const char *text)
{
    return QCoreApplication::translate("ZipBlob", text);
}

[[noreturn]] void raiseZipBlobError(const QString &reason)
{
    throw Exception(trZipBlob("Zipped value: %1").arg(reason));
}

QString zipBlobErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// zip_source_free drops one reference, so a source that was also kept with zip_source_keep
// survives the archive that used it.
struct ZipBlobSourceFree
{
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using ZipBlobSource = std::unique_ptr<zip_source_t, ZipBlobSourceFree>;

// Drops an archive without writing it, which is what an exception halfway through needs. After a
// successful zip_close the archive is already freed, so ZipBytes releases the pointer there.
struct ZipBlobArchiveDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipBlobArchive = std::unique_ptr<zip_t, ZipBlobArchiveDiscard>;

} // namespace

QByteArray ZipBytes(const QString &entryName, const QByteArray &content)
{
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source is kept past zip_close, which writes the archive into it.
    ZipBlobSource target(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target) {
        const QString reason = zipBlobErrorText(&error);
        zip_error_fini(&error);
        raiseZipBlobError(reason);
    }
    zip_t *archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
    if (!archive) {
        const QString reason = zipBlobErrorText(&error);
        zip_error_fini(&error);
        raiseZipBlobError(reason);
    }
    zip_error_fini(&error);
    // Opening handed the reference held by target to the archive. This adds a second one:
    // zip_close uses up the first, and target frees the other after the bytes are read back.
    zip_source_keep(target.get());
    ZipBlobArchive open(archive);

    // The final 0 leaves the buffer with the caller. libzip keeps only the pointer and reads the
    // bytes in zip_close, so content must stay unchanged until then.
    zip_source_t *entry = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
    if (!entry)
        raiseZipBlobError(QString::fromUtf8(zip_strerror(archive)));
    const zip_int64_t index = zip_file_add(archive, entryName.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8);
    // The archive takes entry over only when the add succeeds; after a failure it is still ours to
    // free.
    if (index < 0) {
        zip_source_free(entry);
        raiseZipBlobError(QString::fromUtf8(zip_strerror(archive)));
    }
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    if (zip_close(archive) != 0)
        raiseZipBlobError(QString::fromUtf8(zip_strerror(archive)));
    (void)open.release();

    if (zip_source_open(target.get()) != 0)
        raiseZipBlobError(QString::fromUtf8(zip_error_strerror(zip_source_error(target.get()))));
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        // An archive of 20000 bytes arrives as 8192, 8192 and 3616 bytes, and the next read
        // returns 0 and ends the loop.
        const zip_int64_t read = zip_source_read(target.get(), buffer, sizeof buffer);
        if (read < 0) {
            zip_source_close(target.get());
            raiseZipBlobError(QString::fromUtf8(zip_error_strerror(zip_source_error(target.get()))));
        }
        if (read == 0)
            break;
        bytes.append(buffer, qsizetype(read));
    }
    zip_source_close(target.get());
    return bytes;
}

QByteArray UnzipEntry(const QByteArray &archiveBytes, const QString &entryName)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source reads straight from archiveBytes without a copy, which works because the archive
    // is discarded before this function returns.
    ZipBlobSource source(zip_source_buffer_create(archiveBytes.constData(), zip_uint64_t(archiveBytes.size()), 0, &error));
    if (!source) {
        const QString reason = zipBlobErrorText(&error);
        zip_error_fini(&error);
        raiseZipBlobError(reason);
    }
    zip_t *opened = zip_open_from_source(source.get(), ZIP_RDONLY, &error);
    if (!opened) {
        const QString reason = zipBlobErrorText(&error);
        zip_error_fini(&error);
        raiseZipBlobError(reason);
    }
    zip_error_fini(&error);
    // The archive owns the source from here on.
    (void)source.release();
    ZipBlobArchive archive(opened);

    const zip_int64_t index = zip_name_locate(opened, entryName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        raiseZipBlobError(trZipBlob("the entry \"%1\" is missing").arg(entryName));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(opened, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        raiseZipBlobError(QString::fromUtf8(zip_strerror(opened)));
    zip_file_t *file = zip_fopen_index(opened, zip_uint64_t(index), 0);
    if (!file)
        raiseZipBlobError(QString::fromUtf8(zip_strerror(opened)));
    QByteArray content;
    content.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_fread(file, content.data(), stat.size);
    // An empty entry passes as well: its size is 0 and the read returns 0.
    const bool complete = read == zip_int64_t(stat.size);
    // The error text belongs to file, so it is copied before zip_fclose frees it.
    const QString reason = complete ? QString() : QString::fromUtf8(zip_file_strerror(file));
    zip_fclose(file);
    if (!complete)
        raiseZipBlobError(reason.isEmpty() ? trZipBlob("the entry is damaged") : reason);
    return content;
}
