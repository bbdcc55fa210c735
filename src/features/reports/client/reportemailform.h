#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

/**
 * The merge-to-e-mail form as the report windows use it: one ad-hoc message (no profile, no
 * res card, empty addresses) carrying the report's PDF. The e-mail feature registers the
 * factory; until it does, the reports offer no e-mail.
 */
class ReportEmailForm
{
public:
    virtual ~ReportEmailForm() = default;
    virtual void HideReportAttachment() = 0;
    /// Adds `path` to the attachment list (caption the full path, the first image).
    virtual void AddAttachment(const QString &path) = 0;
    virtual void SetAttachReport(bool attach) = 0;
    virtual void SetBlindCopies(bool on) = 0;
    /// Shows the form modal for one ad-hoc message.
    virtual void ShowAdHoc() = 0;
    /// A plain-text message only (the File Handoff's summary is its body).
    virtual void ForcePlainTextMode() {}
    virtual void SetSubject(const QString &subject) { Q_UNUSED(subject); }
    virtual void SetPlainText(const QString &text) { Q_UNUSED(text); }
    /// A printed document's lines as the message, kept unwrapped in a fixed-pitch font.
    virtual void SetDocumentText(const QStringList &lines) { Q_UNUSED(lines); }
    /// As SetDocumentText with the text of the pages of `pdf`.
    virtual void SetDocumentTextOfPdf(const QByteArray &pdf) { Q_UNUSED(pdf); }
    /// The formatted body as the RTF document `rtf`, the body kinds limited to the simple ones.
    virtual void SetFormattedDocument(const QByteArray &rtf) { Q_UNUSED(rtf); }
    /**
     * Shows the form modal for the addresses of res card `rescardNo` (its client's and its travelers')
     * when it is 0 or more, else of profile `profileNo`; a res card's client is read with it when
     * `profileNo` is below 0. By default as ShowAdHoc.
     */
    virtual void ShowForRecord(qint64 profileNo, qint64 rescardNo)
    {
        Q_UNUSED(profileNo);
        Q_UNUSED(rescardNo);
        ShowAdHoc();
    }
    /// Shows the form modal without its recipient header; by default as ShowAdHoc.
    virtual void ShowNoHeader() { ShowAdHoc(); }
    /// Whether sending found the attachment folder locked.
    virtual bool AttachmentFolderLockedOnSend() const = 0;
};

namespace ReportEmailForms {

/// Makes the form, or none when the user declined (the mail program chosen but not running).
using Factory = std::function<std::unique_ptr<ReportEmailForm>()>;

void SetFactory(Factory factory);
/// Whether a factory is registered.
bool Available();
/// A new form; none without a factory or when the user declined.
std::unique_ptr<ReportEmailForm> Create();

} // namespace ReportEmailForms
