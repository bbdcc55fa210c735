#include "features/rescards/client/tdmrescardclient.h"

#include "features/profiles/client/attachmentfiles.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "util/filefuncs.h"
#include "util/privatetempdir.h"

#include <QFile>
#include <QFileInfo>

// Local copies of the res card's attachments: extracted once per attachment while the module lives, into a
// folder that only the user may enter, deleted with the module (or at the end of the run).

namespace {

const QString AttachNoColumn = QStringLiteral("ATTACHNO");

std::unique_ptr<TDMLocalAttachmentData> readContent(TDMAppServerClient &connection, qint64 attachNo)
{
    auto content = CreateClientDM<TDMLocalAttachmentData>(&connection);
    content->PrepareQuery();
    content->ParamByName(QStringLiteral("AttachNo")).setValue(attachNo);
    content->RunQuery();
    return content;
}

} // namespace

DataSet &TdmRescardClient::GetAttachBlobDataset()
{
    const bool current = m_cdsAttach.isActive() && !m_cdsAttach.isEmpty();
    // A new row's temporary key finds nothing stored.
    m_attachBlob = readContent(DMAppServerClient(), current ? m_cdsAttach.fieldByName(AttachNoColumn).asLargeInt() : 0);
    return m_attachBlob->MainCDS();
}

TFileInfoRec TdmRescardClient::CurrentAttachmentFileInfo()
{
    DataSet &rows = m_cdsAttach;
    const qint64 attachNo = rows.fieldByName(AttachNoColumn).asLargeInt();
    const qsizetype known = m_tempFileNames.indexOfObject(attachNo);
    if (known >= 0 && QFileInfo(m_tempFileNames.text(known)).isFile()) {
        const QString path = m_tempFileNames.text(known);
        return MakeFileInfoRec(path, attachNo, GetFileDateTime(path));
    }

    if (!m_attachmentCopies)
        m_attachmentCopies = std::make_unique<PrivateTempDir>(QStringLiteral("ATT"));
    auto content = readContent(DMAppServerClient(), attachNo);
    // The file is made first (owner-only, a free name); the content replaces it.
    const QString target = m_attachmentCopies->createFile(rows.fieldByName(QStringLiteral("FILENAME")).asString());
    QString path;
    try {
        SaveAttachmentToFile(target, rows, content->MainCDS(), path, {}, false, false);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    // An unzipped file arrives by renaming: it keeps the owner-only mode only when told.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (known >= 0)
        m_tempFileNames.removeAt(known);
    m_tempFileNames.add(path, attachNo);
    return MakeFileInfoRec(path, attachNo, GetFileDateTime(path));
}

void TdmRescardClient::SaveCurrentAttachmentAs(const QString &target)
{
    auto content = readContent(DMAppServerClient(), m_cdsAttach.fieldByName(AttachNoColumn).asLargeInt());
    QString written;
    SaveAttachmentToFile(target, m_cdsAttach, content->MainCDS(), written, {}, false, false);
}

void TdmRescardClient::RemoveAttachmentCopies()
{
    m_tempFileNames.clear();
    m_attachmentCopies.reset();
}
