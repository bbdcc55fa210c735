#pragma once

#include "features/reports/client/reportdocumenthandoffs.h"
#include "features/reports/client/reportemailform.h"

#include <functional>
#include <memory>

class TfmMergeEmail;
class TDMAppServerClient;

/// The reports' e-mail form: the merge-to-e-mail form made after the mail program was checked.
class MergeReportEmailForm final : public ReportEmailForm
{
public:
    /// `connection` reads a res card's addresses.
    MergeReportEmailForm(std::unique_ptr<TfmMergeEmail> form, TDMAppServerClient *connection);
    ~MergeReportEmailForm() override;

    void HideReportAttachment() override;
    void AddAttachment(const QString &path) override;
    void SetAttachReport(bool attach) override;
    void SetBlindCopies(bool on) override;
    void ShowAdHoc() override;
    void ForcePlainTextMode() override;
    void SetSubject(const QString &subject) override;
    void SetPlainText(const QString &text) override;
    void SetDocumentText(const QStringList &lines) override;
    void SetDocumentTextOfPdf(const QByteArray &pdf) override;
    void SetFormattedDocument(const QByteArray &rtf) override;
    void ShowForRecord(qint64 profileNo, qint64 rescardNo) override;
    void ShowNoHeader() override;
    bool AttachmentFolderLockedOnSend() const override { return false; }

    TfmMergeEmail &Form() { return *m_form; }

private:
    std::unique_ptr<TfmMergeEmail> m_form;
    TDMAppServerClient *m_connection;
};

/**
 * The viewers' View (the document's text as RTF in the word processor) and Attach (the PDF as a new
 * attachment row of the res card: on the res card window it sits on, which saves it with the res
 * card, else stored at once).
 */
class MergeReportHandOffs final : public ReportDocumentHandOffs
{
public:
    explicit MergeReportHandOffs(std::function<TDMAppServerClient *()> connection);

    void ViewInWord(QWidget *window, const QByteArray &pdf, const QString &title) override;
    void AttachToRescard(QWidget *window, qint64 rescardNo, const QByteArray &pdf, const QString &title) override;

    /// The file-name prefix of a document's attachment ("Inv" for an invoice, "Prop" for a trip proposal).
    static QString AttachmentPrefix(const QString &title);

private:
    std::function<TDMAppServerClient *()> m_connection;
};

/// Registers the reports' e-mail form, installs the viewers' hand-offs and the client survey attachment; Uninstall takes them away.
void InstallMergeReportHandOffs();
void UninstallMergeReportHandOffs();
