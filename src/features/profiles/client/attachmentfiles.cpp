/*
 * Turns a file into a row of an attachment dataset, zipped or plain, and writes such a row back to
 * disk. Adding and replacing share storeAttachment, which zips the file and checks its size before
 * the row is opened, lets FillAttachmentRow set the fields, then posts or cancels. In the other
 * direction SaveAttachmentToFile writes plain data straight to its destination, while zipped data
 * goes as an archive into a temporary folder, is extracted there and then moved out. Nothing is
 * remembered between calls; the datasets and the file system hold all state.
 */
#include "features/profiles/client/attachmentfiles.h"

#include "data/dataset/dataset.h"
#include "data/formattabargs.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace {

const QString ZipCopyName = QStringLiteral("~ZIPFILE.TMP");
const QString TempPrefix = QStringLiteral("KSP");

// Free functions have no class to supply a translation context, so it is named here. Texts
// translated under this context are no longer found if it changes.
QString tr(const char *text)
{
    return QCoreApplication::translate("AttachmentFuncs", text);
}

Exception tooLarge()
{
    return Exception(FormatTabArgs(
        tr("The attachment you are trying to load is too large.  Maximum size of attachment is %1 bytes."),
        QString::number(MaxAttachmentSize)));
}

Exception zeroSize()
{
    return Exception(tr("Attachment has size of ZERO or file is locked by another process"));
}

Exception invalidPath(const QString &path)
{
    return Exception(FormatTabArgs(tr("Invalid file path \"%1\""), path));
}

QString folderPart(const QString &path)
{
    // The slash stays on the folder, so folder and name can simply be joined: "C:/docs/a.txt"
    // gives "C:/docs/". A bare name gives an empty folder, which SaveAttachmentToFile refuses as a
    // target.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// FILENAME comes from the database, possibly written on another system: only
// its name part is used, and a name that would lead elsewhere is refused.
QString storedFileName(const DataSet &attachRow)
{
    const QString stored = attachRow.fieldByName(AttachmentCols::Filename).asString();
    QString name = stored;
    // Turns "C:\docs\a.txt" into "C:/docs/a.txt" so the last part is found on every platform. The
    // error below still quotes the name as it was stored.
    name.replace(u'\\', u'/');
    name = ExtractLastPathPart(name);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        throw invalidPath(stored);
    return name;
}

void writeData(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    // A short write counts as a failure too. QFile buffers, so a full disk may only show up at the
    // flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()
        || !file.flush()) {
        throw Exception(FormatTabArgs(tr("Unable to write file \"%1\": %2"),
                                      fileName + u'\t' + file.errorString()));
    }
}

QString uniqueIfWanted(const QString &fileName, bool avoidOverwrite)
{
    return avoidOverwrite && QFileInfo::exists(fileName) ? MakeUniqueFileName(fileName) : fileName;
}

void storeAttachment(DataSet &dataSet, bool append, int attachType, const QString &fileName,
                     const ZipProgress &progress, bool compress,
                     const QString &description)
{
    QString zipName;
    // The temporary archive goes whatever happens below.
    struct ZipCleanup
    {
        // Held by reference because the name is still empty when the guard is created and is
        // filled in later. While it is empty there is nothing to delete.
        QString &name;
        ~ZipCleanup()
        {
            if (!name.isEmpty())
                QFile::remove(name);
        }
    } cleanup{zipName};

    QString stored;
    // What is measured next is what DATA will hold, so with compression the limit applies to the
    // archive: a 20 MB file that zips to 5 MB is accepted. The inner assignment also hands the
    // archive to the cleanup above.
    if (!fileName.isEmpty())
        stored = compress ? (zipName = ZipToTempFile(fileName, progress)) : fileName;
    if (!stored.isEmpty() && !CheckAttachmentSize(stored))
        throw tooLarge();

    if (append)
        dataSet.append();
    else
        dataSet.edit();
    try {
        FillAttachmentRow(dataSet, attachType, fileName, compress, zipName, description);
        dataSet.post();
    } catch (...) {
        // FillAttachmentRow can throw after it has set some fields, and post can fail as well.
        // Cancelling drops the half-filled row before the caller sees the original exception.
        dataSet.cancel();
        throw;
    }
}

} // namespace

bool CheckAttachmentSize(const QString &fileName)
{
    return GetFileSize(fileName) <= MaxAttachmentSize;
}

QString ZipToTempFile(const QString &fileName, const ZipProgress &progress)
{
    const QString zipName = GetProductTempFileName(TempPrefix);
    try {
        CompressFile(fileName, zipName, progress);
    } catch (...) {
        // The caller never receives the name when this throws, so storeAttachment's cleanup could
        // not remove the partial archive.
        QFile::remove(zipName);
        throw;
    }
    return zipName;
}

bool CopyFileContents(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char buffer[65536];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        // Zero is the end of the file and a negative count is a read error. A file of 150000 bytes
        // passes in blocks of 65536, 65536 and 18928.
        if (read == 0)
            break;
        if (read < 0 || out.write(buffer, read) != read) {
            out.close();
            out.remove();
            return false;
        }
    }
    // MoveFileSafe deletes the source once this function answers true, so buffered bytes must be
    // written out first. On failure the incomplete target is removed.
    if (!out.flush()) {
        out.close();
        out.remove();
        return false;
    }
    return true;
}

bool MoveFileSafe(const QString &source, const QString &target, bool raiseOnFail)
{
    // This false is returned even with raiseOnFail, so a false answer does not by itself mean that
    // a move was tried and failed.
    if (source.compare(target, Qt::CaseInsensitive) == 0)
        return false;
    std::error_code error;
    // The overload with an error code does not throw for a failed rename, which leaves room for
    // the copy below. An existing target file is replaced.
    std::filesystem::rename(QFile::encodeName(source).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (!error)
        return true;
    // Another file system: copy and delete instead.
    if (CopyFileContents(source, target)) {
        QFile::remove(source);
        return true;
    }
    if (!raiseOnFail)
        return false;
    // The reason shown is the one from the rename, since the copy reports only success or failure.
    throw Exception(FormatTabArgs(tr("Unable to move file \"%1\" to \"%2\"\n\n%3"),
                                  source + u'\t' + target + u'\t'
                                      + QString::fromLocal8Bit(error.message())));
}

QString MakeUniqueFileName(const QString &fileName)
{
    const QString folder = folderPart(fileName);
    const QString name = fileName.mid(folder.size());
    // Only the last dot separates the extension: "docs/a.tar.gz" becomes "docs/a.tar1.gz", then
    // "docs/a.tar2.gz". Without a dot the number goes at the end.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int n = 1;; ++n) {
        const QString candidate = folder + base + QString::number(n) + extension;
        // exists() follows links and answers false for one whose destination is gone, so links are
        // ruled out separately.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

void AddAttachment(DataSet &dataSet, int attachType, const QString &fileName,
                   const ZipProgress &progress, bool compress,
                   const QString &description)
{
    storeAttachment(dataSet, true, attachType, fileName, progress, compress, description);
}

void ReplaceAttachment(DataSet &dataSet, int attachType, const QString &fileName,
                       const ZipProgress &progress, bool compress,
                       const QString &description)
{
    storeAttachment(dataSet, false, attachType, fileName, progress, compress, description);
}

void FillAttachmentRow(DataSet &dataSet, int attachType, const QString &fileName,
                       bool compress, const QString &zipName,
                       const QString &description)
{
    auto field = [&dataSet](QStringView name) -> Field & { return dataSet.fieldByName(name); };
    field(AttachmentCols::AttachType).setAsInteger(attachType);
    field(AttachmentCols::Description).setAsString(description);
    // Stops before the file fields, so a replace without a file keeps the stored data, name and
    // sizes.
    if (fileName.isEmpty())
        return;

    const QFileInfo source(fileName);
    field(AttachmentCols::Filename).setAsString(source.fileName());
    field(AttachmentCols::DirectoryName).setAsString(IncludeBackslash(source.absolutePath()));
    field(AttachmentCols::ComputerName).setAsString(GetLocalComputerName());
    // This is the size of the source file even when it is zipped; the archive's size goes into
    // CompressedSize.
    field(AttachmentCols::OriginalSize).setAsLargeInt(GetFileSize(fileName));
    field(AttachmentCols::FileDateTime).setAsDateTime(GetFileDateTime(fileName));

    const QString stored = compress ? zipName : fileName;
    field(AttachmentCols::IsCompressed).setAsString(compress ? QStringLiteral("Y") : QStringLiteral("N"));
    // Repeated here because this function can be called without storeAttachment, and the file is
    // about to be read whole into memory.
    if (!CheckAttachmentSize(stored))
        throw tooLarge();
    QByteArray data;
    QFile file(stored);
    // A file that cannot be opened leaves `data` empty and ends in the zero-size error below,
    // whose text covers locked files. By then the row is already changed, so a direct caller has
    // to cancel it.
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    field(AttachmentCols::Data).setValue(data);
    if (compress)
        field(AttachmentCols::CompressedSize).setAsLargeInt(data.size());
    else
        field(AttachmentCols::CompressedSize).clear();
    if (data.isEmpty())
        throw zeroSize();
}

void SaveAttachmentToFile(const QString &target, DataSet &attachRow, DataSet &dataRow,
                          QString &resultName, const ZipProgress &progress, bool avoidOverwrite,
                          bool useTemp)
{
    // Emptied first so that a failure before the file is in place does not leave the name from an
    // earlier call.
    resultName.clear();
    const QByteArray data = dataRow.fieldByName(AttachmentCols::Data).value().toByteArray();
    if (data.isEmpty())
        throw zeroSize();

    // Anything other than "Y" is written out as plain data.
    if (attachRow.fieldByName(AttachmentCols::IsCompressed).asString() != QStringLiteral("Y")) {
        QString fileName = target;
        if (useTemp) {
            // Only the name part of `target` is used here; its folder is replaced by the temporary
            // one.
            QString name = ExtractLastPathPart(target);
            if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
                throw invalidPath(target);
            fileName = CreateProductTempDir(TempPrefix) + name;
        }
        if (folderPart(fileName).isEmpty())
            throw invalidPath(fileName);
        const QString result = uniqueIfWanted(fileName, avoidOverwrite);
        if (!QFileInfo(folderPart(fileName)).isDir())
            throw invalidPath(fileName);
        writeData(result, data);
        const QDateTime fileTime = attachRow.fieldByName(AttachmentCols::FileDateTime).asDateTime();
        // The field holds the wall-clock time; the file wants it as local time.
        if (fileTime.isValid())
            SetFileDateTime(result, QDateTime(fileTime.date(), fileTime.time()));
        resultName = result;
    } else {
        // The extracted file is looked for under its stored name, not under the name in `target`.
        const QString name = storedFileName(attachRow);
        // Refused before anything is extracted, not after.
        if (!useTemp && (folderPart(target).isEmpty() || !QFileInfo(folderPart(target)).isDir()))
            throw invalidPath(target);

        const QString folder = CreateProductTempDir(TempPrefix);
        if (!QFileInfo(folder).isDir())
            throw invalidPath(folder);
        QString zipFile = folder + ZipCopyName;
        writeData(zipFile, data);
        // Extracting must not overwrite the archive itself.
        if (ZipContainsFile(zipFile, ZipCopyName)) {
            QString moved = MakeUniqueFileName(zipFile);
            for (int n = 2; ZipContainsFile(zipFile, moved); ++n)
                moved = folder + QStringLiteral("~ZIPFILE%1.TMP").arg(n);
            MoveFileSafe(zipFile, moved, true);
            zipFile = moved;
        }
        DecompressFile(folder, zipFile, progress);
        // Deleted before the move, so that the extracted file is what remains in the folder.
        QFile::remove(zipFile);
        const QString extracted = folder + name;

        if (useTemp) {
            // For zipped data `target` plays no part with useTemp: the file ends up directly under
            // GetTempPath() with its stored name.
            const QString result = uniqueIfWanted(GetTempPath() + name, avoidOverwrite);
            MoveFileSafe(extracted, result, true);
            RemoveTempAttachmentFolder(folder);
            resultName = result;
        } else {
            // The move also renames, so the result carries the name from `target` even when the
            // archive entry is called something else.
            const QString result = uniqueIfWanted(target, avoidOverwrite);
            MoveFileSafe(extracted, result, true);
            // The extraction folder is empty now; nothing of it stays behind.
            RemoveTempAttachmentFolder(folder);
            resultName = result;
        }
    }
    dataRow.close();
}
