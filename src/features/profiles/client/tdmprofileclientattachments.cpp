// Attachment files opened from the profile editing model and read back into their rows.

#include "features/profiles/client/tdmprofileclient.h"

#include "features/profiles/client/attachmentfiles.h"
#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/model/profilescolumns.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace {

/// The file's modification time when it exists and is newer than `recorded`; null otherwise.
QDateTime newerModification(const QString &fileName, const QDateTime &recorded)
{
    // A file that is gone counts as unchanged, so the callers need only test whether the answer is
    // valid.
    if (!QFileInfo::exists(fileName))
        return {};
    const QDateTime modified = GetFileDateTime(fileName);
    // Only a strictly later time counts. With a mark of 10:00, a file of 10:05 gives 10:05 and one
    // of 10:00 gives null.
    return modified > recorded ? modified : QDateTime();
}

} // namespace

TExecuteStatus TdmProfileClient::ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle)
{
    // Keeps the spelling the list loses, under the key that trackedFileName looks up. Of names
    // differing only in case, the last one opened is kept.
    m_trackedFileNames.insert(FileName.toUpper(), FileName);
    return m_attachFileList.Execute(FileName, RecordID, ParentHandle);
}

QString TdmProfileClient::trackedFileName(int index) const
{
    // The list keeps names upper-cased; the file system needs them as they were opened.
    const QString upper = m_attachFileList.Strings(index);
    return m_trackedFileNames.value(upper, upper);
}

bool TdmProfileClient::AnyAttachmentsOpen() const
{
    return m_attachFileList.AnyOpenFiles();
}

bool TdmProfileClient::AnyAttachmentsChanged() const
{
    // Only compares and leaves the marks alone, so UpdateModifiedAttachments still finds the same
    // files afterwards.
    for (int i = 0; i < m_attachFileList.Count(); ++i) {
        if (newerModification(trackedFileName(i), m_attachFileList.FileRecByIndex(i)->ModifiedDateTime).isValid())
            return true;
    }
    return false;
}

void TdmProfileClient::UpdateModifiedAttachments()
{
    for (int i = 0; i < m_attachFileList.Count(); ++i) {
        TFileInfo *info = m_attachFileList.FileRecByIndex(i);
        const QString fileName = trackedFileName(i);
        // The time is taken before the content is read and then becomes the mark, so a file
        // written again later, with a newer time, is found by the next call.
        const QDateTime modified = newerModification(fileName, info->ModifiedDateTime);
        if (!modified.isValid())
            continue;
        // If this raises, the mark is not moved and the file still counts as changed; the files
        // after it are not reached.
        UpdateAttachmentFromFile(MakeFileInfoRec(fileName, info->RecordID, modified));
        // Each change is read back once.
        info->ModifiedDateTime = modified;
    }
}

QList<QDateTime> TdmProfileClient::AttachmentReadMarks() const
{
    QList<QDateTime> marks;
    for (int i = 0; i < m_attachFileList.Count(); ++i)
        marks << m_attachFileList.FileRecByIndex(i)->ModifiedDateTime;
    return marks;
}

void TdmProfileClient::RestoreAttachmentReadMarks(const QList<QDateTime> &marks)
{
    // Marks are matched by position, so the list must keep its order between taking and restoring
    // them. Files tracked since then are beyond the end of the marks and keep their own.
    for (int i = 0; i < m_attachFileList.Count() && i < marks.size(); ++i)
        m_attachFileList.FileRecByIndex(i)->ModifiedDateTime = marks.at(i);
}

bool TdmProfileClient::UpdateAttachmentFromFile(const TFileInfoRec &Info)
{
    if (!QFileInfo::exists(Info.FileName))
        return false;
    DataSet &attachments = m_dsAttachments;
    const QString key = QStringLiteral("ATTACHNO");
    // Saves the search when the cursor is already on the row. Otherwise locate moves it there, and
    // it is not moved back.
    const bool onIt = attachments.isActive() && !attachments.isEmpty() && !attachments.eof()
                      && attachments.fieldByName(key).asLargeInt() == Info.RecordID;
    if (!onIt && !(attachments.isActive() && attachments.locate(key, {qint64(Info.RecordID)})))
        throw Exception(QCoreApplication::translate("TdmProfileClient",
                                                    "Attachment file not found saved to drive. ATTACHNO=")
                        + QString::number(Info.RecordID));

    const QDateTime stored = attachments.fieldByName(AttachmentCols::FileDateTime).asDateTime();
    // A differing size brings in the content even when the file is not newer: a row of 500 bytes
    // and a file of 620 is enough. A size of zero is not compared, so an empty file is read only
    // for its time.
    const qint64 size = GetFileSize(Info.FileName);
    // A row without a file time counts as older than any file.
    const bool readContent = !stored.isValid() || stored < Info.ModifiedDateTime
        || (size > 0 && size != attachments.fieldByName(AttachmentCols::OriginalSize).asLargeInt());
    // An empty file name stands for content that is not read again. Type, compression and
    // description are passed on from the row itself.
    ReplaceAttachment(attachments, attachments.fieldByName(AttachmentCols::AttachType).asInteger(),
        readContent ? Info.FileName : QString(), {},
        attachments.fieldByName(AttachmentCols::IsCompressed).asString() == QLatin1String("Y"),
        attachments.fieldByName(AttachmentCols::Description).asString());
    return true;
}
