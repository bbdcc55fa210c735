#pragma once

#include "data/dataset/dataset.h"
#include "util/lookuplist.h"
#include "util/privatetempdir.h"
#include "util/shellopen.h"

#include <QHash>
#include <QString>

#include <memory>

class TDMLocalAttachmentData;
class TdmRescardClient;

/**
 * The attachment files of the res card its module holds: opened with their
 * programs and read back when changed, extracted into an owner-only folder
 * that goes with the part, and the invoice report files opened beside them.
 */
class RescardAttachments final
{
public:
    explicit RescardAttachments(TdmRescardClient &card);
    ~RescardAttachments();
    Q_DISABLE_COPY_MOVE(RescardAttachments)

    /// Opens an attachment file with its program and tracks it for changes (`ParentHandle` hears when it closes).
    TExecuteStatus ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle);
    /// Whether the program of a tracked attachment still runs.
    bool AnyAttachmentsOpen() const;
    /// Whether a tracked attachment file exists and was changed since it was opened or last read back.
    bool AnyAttachmentsChanged() const;
    /// Reads every changed tracked attachment file back into its row of cdsAttach.
    void UpdateModifiedAttachments();
    /**
     * Rewrites the attachment row `Info.RecordID` from the file (content only
     * when the file is newer than the row or differs in size; the modifier
     * and time always); false when the file does not exist.
     */
    bool UpdateAttachmentFromFile(const TFileInfoRec &Info);
    /// Moves cdsAttach to the attachment `AttachNo`; raises when the res card has none such.
    void LocateAttachment(qint64 AttachNo);
    /**
     * The stored attachment row of the current cdsAttach row with its content
     * (DATA, as stored: zipped when ISCOMPRESSED is "Y"), read now; empty for
     * an attachment not saved yet. The dataset lives until the next call.
     */
    DataSet &GetAttachBlobDataset();
    /**
     * The local copy of the current cdsAttach row: the file extracted for its
     * ATTACHNO before when it still exists, else its stored content (unzipped)
     * written into the part's private temporary folder (0700, the file
     * 0600) and registered in TempFileNames(). The time is the file's
     * modification time.
     */
    TFileInfoRec CurrentAttachmentFileInfo();
    /// Writes the stored content of the current cdsAttach row (unzipped) to `target`.
    void SaveCurrentAttachmentAs(const QString &target);
    /// Deletes the extracted copies with their folder and empties TempFileNames().
    void RemoveAttachmentCopies();
    /// As ExecuteAttachment, for a generated invoice report.
    TExecuteStatus ExecuteInvoiceReport(const QString &FileName, qint64 RecordID, QObject *ParentHandle);
    /// Deletes the tracked invoice report files that still exist and may be deleted; the list keeps them.
    void DeleteClosedInvoiceReport();

    /// The files extracted for this res card, each with its ATTACHNO; they go when the part does.
    LookupList &TempFileNames() { return m_tempFileNames; }

private:
    TdmRescardClient &m_card;
    /// The file name as opened, for a tracked (upper-cased) entry.
    QString trackedFileName(const TFileTrackingList &list, int index) const;

    TFileTrackingList m_attachFileList;
    TFileTrackingList m_invoiceReportList;
    QHash<QString, QString> m_trackedFileNames; ///< upper-cased name -> name as opened
    LookupList m_tempFileNames;
    /// The owner-only folder of the extracted copies.
    std::unique_ptr<PrivateTempDir> m_attachmentCopies;
    std::unique_ptr<TDMLocalAttachmentData> m_attachBlob;
};
