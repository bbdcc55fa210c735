#include "features/rescards/client/rescardattachments.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "features/profiles/client/attachmentfiles.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "util/filefuncs.h"
#include "util/privatetempdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// Local copies of the res card's attachments: extracted once per attachment while the part lives, into a
// folder that only the user may enter, deleted with the part (or at the end of the run).

namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace {

/// The file's modification time when it exists and is newer than `recorded`; null otherwise.
QDateTime newerModification(const QString &fileName, const QDateTime &recorded)
{
    if (!QFileInfo::exists(fileName))
        return {};
    const QDateTime modified = GetFileDateTime(fileName);
    return modified > recorded ? modified : QDateTime();
}

std::unique_ptr<TDMLocalAttachmentData> readContent(TDMAppServerClient &connection, qint64 attachNo)
{
    auto content = CreateClientDM<TDMLocalAttachmentData>(&connection);
    content->PrepareQuery();
    content->ParamByName(AttachmentCols::AttachNo).setValue(attachNo);
    content->RunQuery();
    return content;
}

} // namespace

RescardAttachments::RescardAttachments(TdmRescardClient &card)
    : m_card(card)
{
}

RescardAttachments::~RescardAttachments()
{
    // The extracted copies belong to this res card only.
    RemoveAttachmentCopies();
}

DataSet &RescardAttachments::GetAttachBlobDataset()
{
    const bool current = m_card.cdsAttach().isActive() && !m_card.cdsAttach().isEmpty();
    // A new row's temporary key finds nothing stored.
    const qint64 attachNo = current ? m_card.cdsAttach().fieldByName(AttachmentCols::AttachNo).asLargeInt() : 0;
    m_attachBlob = readContent(m_card.DMAppServerClient(), attachNo);
    return m_attachBlob->MainCDS();
}

TFileInfoRec RescardAttachments::CurrentAttachmentFileInfo()
{
    DataSet &rows = m_card.cdsAttach();
    const qint64 attachNo = rows.fieldByName(AttachmentCols::AttachNo).asLargeInt();
    const qsizetype known = m_tempFileNames.indexOfObject(attachNo);
    if (known >= 0 && QFileInfo(m_tempFileNames.text(known)).isFile()) {
        const QString path = m_tempFileNames.text(known);
        return MakeFileInfoRec(path, attachNo, GetFileDateTime(path));
    }

    if (!m_attachmentCopies)
        m_attachmentCopies = std::make_unique<PrivateTempDir>(QStringLiteral("ATT"));
    auto content = readContent(m_card.DMAppServerClient(), attachNo);
    // The file is made first (owner-only, a free name); the content replaces it.
    const QString target = m_attachmentCopies->createFile(rows.fieldByName(AttachmentCols::Filename).asString());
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

void RescardAttachments::SaveCurrentAttachmentAs(const QString &target)
{
    auto content = readContent(m_card.DMAppServerClient(),
                               m_card.cdsAttach().fieldByName(AttachmentCols::AttachNo).asLargeInt());
    QString written;
    SaveAttachmentToFile(target, m_card.cdsAttach(), content->MainCDS(), written, {}, false, false);
}

void RescardAttachments::RemoveAttachmentCopies()
{
    m_tempFileNames.clear();
    m_attachmentCopies.reset();
}

// ---------------------------------------------------------------------------
// Attachment files opened for editing, and invoice report files

TExecuteStatus RescardAttachments::ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle)
{
    m_trackedFileNames.insert(FileName.toUpper(), FileName);
    return m_attachFileList.Execute(FileName, RecordID, ParentHandle);
}

TExecuteStatus RescardAttachments::ExecuteInvoiceReport(const QString &FileName, qint64 RecordID,
                                                        QObject *ParentHandle)
{
    m_trackedFileNames.insert(FileName.toUpper(), FileName);
    return m_invoiceReportList.Execute(FileName, RecordID, ParentHandle);
}

QString RescardAttachments::trackedFileName(const TFileTrackingList &list, int index) const
{
    // The list keeps names upper-cased; the file system needs them as they were opened.
    const QString upper = list.Strings(index);
    return m_trackedFileNames.value(upper, upper);
}

bool RescardAttachments::AnyAttachmentsOpen() const
{
    return m_attachFileList.AnyOpenFiles();
}

bool RescardAttachments::AnyAttachmentsChanged() const
{
    for (int i = 0; i < m_attachFileList.Count(); ++i) {
        const TFileInfo *info = m_attachFileList.FileRecByIndex(i);
        if (newerModification(trackedFileName(m_attachFileList, i), info->ModifiedDateTime).isValid())
            return true;
    }
    return false;
}

void RescardAttachments::UpdateModifiedAttachments()
{
    for (int i = 0; i < m_attachFileList.Count(); ++i) {
        TFileInfo *info = m_attachFileList.FileRecByIndex(i);
        const QString fileName = trackedFileName(m_attachFileList, i);
        const QDateTime modified = newerModification(fileName, info->ModifiedDateTime);
        if (!modified.isValid())
            continue;
        UpdateAttachmentFromFile(MakeFileInfoRec(fileName, info->RecordID, modified));
        // Read back once per change.
        info->ModifiedDateTime = modified;
    }
}

void RescardAttachments::LocateAttachment(qint64 AttachNo)
{
    DataSet &attach = m_card.cdsAttach();
    const QString key = AttachmentCols::AttachNo;
    if (attach.isActive() && !attach.isEmpty() && attach.fieldByName(key).asLargeInt() == AttachNo)
        return;
    if (attach.isActive()) {
        for (attach.first(); !attach.eof(); attach.next()) {
            if (attach.fieldByName(key).asLargeInt() == AttachNo)
                return;
        }
    }
    const char *notFound = "Attachment file not found saved to drive. ATTACHNO=";
    throw Exception(QCoreApplication::translate("TdmRescardClient", notFound) + QString::number(AttachNo));
}

bool RescardAttachments::UpdateAttachmentFromFile(const TFileInfoRec &Info)
{
    if (!QFileInfo::exists(Info.FileName))
        return false;
    LocateAttachment(Info.RecordID);
    DataSet &attach = m_card.cdsAttach();
    const qint64 size = GetFileSize(Info.FileName);
    const QDateTime stored = attach.fieldByName(AttachmentCols::FileDateTime).asDateTime();
    // A row without a file time counts as older than any file.
    const bool changed = (!stored.isValid() || stored < Info.ModifiedDateTime)
                         || (size > 0 && attach.fieldByName(AttachmentCols::OriginalSize).asLargeInt() != size);
    ReplaceAttachment(attach, attach.fieldByName(AttachmentCols::AttachType).asInteger(),
                      changed ? Info.FileName : QString(), {},
                      attach.fieldByName(AttachmentCols::IsCompressed).asString() == QLatin1String("Y"),
                      attach.fieldByName(AttachmentCols::Description).asString());
    return true;
}

void RescardAttachments::DeleteClosedInvoiceReport()
{
    for (int i = 0; i < m_invoiceReportList.Count(); ++i) {
        const QString fileName = trackedFileName(m_invoiceReportList, i);
        // A file its program still holds may refuse; it stays for a later call.
        if (QFileInfo::exists(fileName) && !m_invoiceReportList.IsFileOpenByIndex(i))
            QFile::remove(fileName);
    }
}
