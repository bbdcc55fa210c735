#pragma once

#include "features/accounting/ui/invoicedocument.h"
#include "features/rescards/client/tripproposaldocument.h"

#include <functional>
#include <optional>

class TDMAppServerClient;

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

    void PrintInvoice(QWidget *parent, const InvoiceDocumentRequest &request) override;
    void PreviewInvoice(QWidget *parent, const InvoiceDocumentRequest &request) override;
    /// The proposal in the invoice style, its remarks followed by the insurance decline message; always previewed.
    void ShowTripProposal(QWidget *window, qint64 rescardNo, const TResInvSettings &settings) override;

    /// Called with the preview window before it shows (the journey and tests answer it there); nothing by default.
    std::function<void(class TInvoiceRepViewer &)> BeforeShowViewer;

private:
    void present(QWidget *parent, const std::optional<QByteArray> &pdf, const QString &keptFile, bool preview);

    std::function<TDMAppServerClient *()> m_connection;
    std::function<qint64()> m_loginAgent;
};
