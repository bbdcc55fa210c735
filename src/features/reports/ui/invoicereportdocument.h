#pragma once

#include "features/accounting/client/invoicedocument.h"
#include "features/rescards/client/tripproposaldocument.h"

#include "features/reports/client/vqzinvoicereprint.h"

#include <functional>
#include <optional>

class TDMAppServerClient;
class TInvoiceReport;

/**
 * The invoice document of the invoice windows: the invoice report builds the PDF of a saved
 * or an unsaved invoice; with "Preview/Print in default PDF program" and such a program the
 * file opens there, otherwise with "Preview Invoice Before Printing" (and always for an
 * unsaved invoice) the "Report Preview" window shows it, else it is printed at once.
 * A failure is shown to the user.
 */
class InvoiceReportDocument final : public InvoiceDocument, public TripProposalDocument
{
public:
    InvoiceReportDocument(std::function<TDMAppServerClient *()> connection, std::function<qint64()> loginAgent);

    InvoiceDocumentOutcome PrintInvoice(QWidget *parent, const InvoiceDocumentRequest &request) override;
    void PreviewInvoice(QWidget *parent, const InvoiceDocumentRequest &request) override;
    /// The stored invoice as the back-office reprint prints it, in "VQZ Invoice Reprint".
    void ReprintInvoice(QWidget *parent, const InvoiceDocumentRequest &request) override;
    /// The proposal in the invoice style, its remarks followed by the insurance decline message; always previewed.
    void ShowTripProposal(QWidget *window, qint64 rescardNo, const TResInvSettings &settings) override;

    /// Called with the preview window before it shows (the journey and tests answer it there); nothing by default.
    std::function<void(class TInvoiceRepViewer &)> BeforeShowViewer;
    /// Called with the reprint window before it shows; nothing by default.
    std::function<void(class TVQZInvoiceReprintViewer &)> BeforeShowReprintViewer;
    /// The agency's print settings of back-office reprints; none prints as the US edition.
    std::function<VQZReprintSettings()> ReprintSettings;

private:
    /// Builds the document on `report`; may say whether to preview it.
    using InvoiceRun = std::function<std::optional<QByteArray>(TInvoiceReport &report, bool &preview)>;

    /// Opens, prints or previews what `run` builds; a failure is shown over `parent`.
    InvoiceDocumentOutcome present(QWidget *parent, const QString &title, qint64 rescardNo, const InvoiceRun &run,
                 const std::function<void()> &generate = {});
    /// "Report Preview" over the document; Page Setup runs `run` again on the page chosen.
    void showPreview(QWidget *parent, const QString &title, qint64 rescardNo, const TInvoiceReport &report,
                     const QByteArray &pdf, const InvoiceRun &run, const std::function<void()> &generate);
    /// The saved invoice's PDF, or none when the options kept it as a file for the PDF program.
    std::optional<QByteArray> savedInvoicePdf(const InvoiceDocumentRequest &request, TInvoiceReport &report,
                                              bool &preview);

    std::function<TDMAppServerClient *()> m_connection;
    std::function<qint64()> m_loginAgent;
};
