/*
 * Passes finished documents out of the program through temporary files. The PDF path is
 * self-contained: its file lives only as long as a local folder object. The RTF path shares one
 * list of written files: opening a document writes it, looks up the desktop's handler and starts
 * that as a separate process, and the list remembers the path because the handler reads the file
 * later. Each new write first sweeps files nobody holds, and destroying the list object deletes
 * what is left.
 */
#include "features/merge/client/mergedocumentfiles.h"

#include "features/profiles/client/attachmentfiles.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "util/filefuncs.h"
#include "util/privatetempdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MergeDocumentFiles", text);
}

void removeFile(const QString &fileName)
{
    if (!fileName.isEmpty())
        QFile::remove(fileName);
}

} // namespace

void SaveReportPdfAsAttachment(const QByteArray &pdf, DataSet &attachments, const QString &description,
                               const QString &prefix)
{
    // The folder goes with the file however the attachment routine ends.
    PrivateTempDir folder(QStringLiteral("ATT"));
    const QString fileName = folder.writeFile(QFileInfo(GetTempPdfFileName(prefix)).fileName(), pdf);
    AddAttachment(attachments, 1, fileName, {}, true, description);
}

RtfHandOffFiles &RtfHandOffFiles::instance()
{
    // Built at the first call and destroyed at normal program exit, which is what triggers the
    // final RemoveAll.
    static RtfHandOffFiles files;
    return files;
}

RtfHandOffFiles::~RtfHandOffFiles()
{
    RemoveAll();
}

QString RtfHandOffFiles::Write(const QByteArray &rtf)
{
    RemoveReleased();
    // The unique ".tmp" name the program's temporary folder gives, turned into an ".rtf" one; a name
    // taken meanwhile by an earlier document makes a new try.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString reserved = GetProductTempFileName(QStringLiteral("RTF"));
        QString fileName = reserved;
        fileName.replace(fileName.lastIndexOf(QStringLiteral(".tmp")), 4, QStringLiteral(".rtf"));
        // QFile::rename does not overwrite, so success means the ".rtf" name was free. After a
        // failure the reserved ".tmp" file goes before the next try.
        if (!QFile::rename(reserved, fileName)) {
            removeFile(reserved);
            continue;
        }
        QFile file(fileName);
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(rtf) == rtf.size();
        file.close();
        if (!written) {
            removeFile(fileName);
            throw Exception(tr("Cannot write the file \"%1\".").arg(fileName));
        }
        // Only a fully accepted write reaches the list; a partial file was deleted above.
        m_files << fileName;
        return fileName;
    }
    throw Exception(tr("Unable to create a temporary file in %1").arg(GetTempPath()));
}

void RtfHandOffFiles::Discard(const QString &fileName)
{
    m_files.removeAll(fileName);
    removeFile(fileName);
}

void RtfHandOffFiles::RemoveReleased()
{
    QStringList kept;
    for (const QString &fileName : std::as_const(m_files)) {
        if (IsFileHeldByOthers(fileName))
            kept << fileName;
        else
            removeFile(fileName);
    }
    m_files = kept;
}

void RtfHandOffFiles::RemoveAll()
{
    for (const QString &fileName : std::as_const(m_files))
        removeFile(fileName);
    m_files.clear();
}

void OpenRtfInWord(const QByteArray &rtf, const QString &fileName)
{
    RtfHandOffFiles &files = RtfHandOffFiles::instance();
    const bool written = fileName.isEmpty();
    const QString document = written ? files.Write(rtf) : fileName;
    const DesktopHandler handler = FindDesktopHandler(document);
    // An empty command must be ruled out before first() is called. Only a failed start is noticed
    // here, and then a file the caller supplied is left alone.
    if (handler.command.isEmpty() || !QProcess::startDetached(handler.command.first(), handler.command.mid(1))) {
        if (written)
            files.Discard(document);
        throw Exception(tr("No program could open \"%1\".").arg(document));
    }
}
