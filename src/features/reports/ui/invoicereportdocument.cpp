/*
 * Builds invoice and trip proposal PDFs and decides whether they are opened in a desktop program,
 * printed or previewed. The public methods mostly wrap the building step in a run function and
 * hand it to present, which creates the report, calls the run and routes the result. The run is
 * kept for the life of the preview, because page set-up calls it again with new margins. A reprint
 * without a res card is the exception: it has its own builder, viewer and error handling.
 */
#include "features/reports/ui/invoicereportdocument.h"

#include "features/reports/client/invoicereport.h"
#include "features/reports/client/vqzinvoicereprint.h"
#include "features/reports/ui/documentprinting.h"
#include "features/reports/ui/reportdocumenthandoffs.h"
#include "features/reports/ui/tinvoicerepviewer.h"
#include "features/reports/ui/tvqzinvoicereprintviewer.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/printerrenderengine.h"

#include <QProcess>

namespace {

/// The options of a request; without any, those of the res card's branch (the branch -1 asks for them).
TResInvSettings optionsOf(const InvoiceDocumentRequest &request)
{
    // Settings supplied by the caller are used whole; they are not merged with the branch's.
    if (request.settings)
        return *request.settings;
    TResInvSettings settings;
    settings.Reset();
    settings.HeaderFooterBranch = -1;
    return settings;
}

QString invoiceTitle()
{
    return QObject::tr("Invoice");
}

} // namespace

InvoiceReportDocument::InvoiceReportDocument(std::function<TDMAppServerClient *()> connection,
                                             std::function<qint64()> loginAgent)
    : m_connection(std::move(connection))
    , m_loginAgent(std::move(loginAgent))
{
}

// Builds the PDF of a stored invoice on the given report and sets preview as a second result. An
// empty return means the report kept the document as a file, which present then opens.
std::optional<QByteArray> InvoiceReportDocument::savedInvoicePdf(const InvoiceDocumentRequest &request,
                                                                  TInvoiceReport &report, bool &preview)
{
    const TResInvSettings settings = optionsOf(request);
    InvoiceDocumentExtras extras;
    extras.PayOverride = request.payOverride;
    extras.AgentRemarks = settings.FAgentRemarks.join(u'\n');
    extras.ClientRemarks = settings.FClientRemarks.join(u'\n');
    const std::optional<QByteArray> pdf =
        report.PrintInvoice(request.invoiceNo, request.rescardNo, m_loginAgent(), settings.InvoiceOnly ? 1 : 0,
                            request.reprint ? 2 : 1, settings.HeaderFooterBranch, settings.Language, settings, extras);
    // The caller's options say whether to preview; without any, those the report took from the branch.
    preview = request.settings ? request.settings->PreviewBeforePrint : report.FiSet.PreviewBeforePrint;
    return pdf;
}

InvoiceDocumentOutcome InvoiceReportDocument::PrintInvoice(QWidget *parent, const InvoiceDocumentRequest &request)
{
    // Capturing the request by reference is sound because present returns only after the viewer
    // has closed, so no run outlives this call.
    return present(parent, invoiceTitle(), request.rescardNo, [this, &request](TInvoiceReport &report, bool &preview) {
        return savedInvoicePdf(request, report, preview);
    });
}

void InvoiceReportDocument::ReprintInvoice(QWidget *parent, const InvoiceDocumentRequest &request)
{
    // A positive res card number selects the res card's own document; zero or less goes to the
    // back-office reprint below.
    if (request.rescardNo > 0) {
        // An invoice of one of the agency's res cards is its own document again, marked a duplicate, and
        // always shown before it is printed.
        InvoiceDocumentRequest duplicate = request;
        duplicate.reprint = true;
        present(parent, invoiceTitle(), request.rescardNo, [this, &duplicate](TInvoiceReport &report, bool &preview) {
            const std::optional<QByteArray> pdf = savedInvoicePdf(duplicate, report, preview);
            // This must follow savedInvoicePdf, which sets preview from the options and would
            // otherwise let the duplicate go straight to the printer.
            preview = true;
            return pdf;
        });
        return;
    }
    // This path does not go through present, so it catches and shows its own failures.
    try {
        // The back-office reprint of the invoice as it is stored, read for the login's agency and branches.
        VQZInvoiceReprint reprint(m_connection(), request.invoiceNo,
                                  ReprintSettings ? ReprintSettings() : VQZReprintSettings());
        // One page object supplies both the first layout and the viewer's starting margins and
        // orientation, so page set-up opens on the values the document was laid out with.
        VQZReprintPage page;
        page.paperSize = PrinterRenderEngine::DefaultPrinterPaperSize();
        TVQZInvoiceReprintViewer viewer(parent);
        viewer.LeftMargin = page.left;
        viewer.TopMargin = page.top;
        viewer.RightMargin = page.right;
        viewer.BottomMargin = page.bottom;
        viewer.Orientation = page.orientation;
        viewer.Load(reprint.Pdf(page));
        // Page set-up lays the invoice out again on the page chosen.
        viewer.PageSetup = [&reprint, &page](TBasePDFViewer &sender) {
            // A failed new layout is reported over the viewer and leaves the document already
            // loaded in place, instead of ending the whole reprint.
            try {
                sender.Load(reprint.Pdf({sender.LeftMargin, sender.TopMargin, sender.RightMargin, sender.BottomMargin,
                                         sender.Orientation, page.paperSize}));
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(&sender, messageOf(error));
            }
        };
        ReportDocumentActions::Supply(viewer, invoiceTitle(), request.rescardNo);
        if (BeforeShowReprintViewer)
            BeforeShowReprintViewer(viewer);
        viewer.exec();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
}

void InvoiceReportDocument::PreviewInvoice(QWidget *parent, const InvoiceDocumentRequest &request)
{
    const TResInvSettings settings = optionsOf(request);
    // The preview flag is left unnamed and untouched, so it keeps the true that present gave it
    // and the document is never sent straight to the printer.
    const InvoiceRun run = [this, &request, &settings](TInvoiceReport &report, bool &) {
        InvoiceDocumentExtras extras;
        extras.AgentRemarks = settings.FAgentRemarks.join(u'\n');
        extras.ClientRemarks = settings.FClientRemarks.join(u'\n');
        return report.PreviewInvoice(request.issueDate, QDate(), request.rescardNo, m_loginAgent(),
                                     settings.InvoiceOnly ? 1 : 0, settings.HeaderFooterBranch, settings.Language,
                                     request.remarks, settings, request.bookings, extras);
    };
    // The request's generate function goes along, which makes the viewer offer it and run it after
    // closing.
    present(parent, invoiceTitle(), request.rescardNo, run, request.generate);
}

void InvoiceReportDocument::ShowTripProposal(QWidget *window, qint64 rescardNo, const TResInvSettings &settings)
{
    const InvoiceRun run = [this, rescardNo, &settings](TInvoiceReport &report, bool &) {
        InvoiceDocumentExtras extras;
        extras.AgentRemarks = settings.FAgentRemarks.join(u'\n');
        extras.ClientRemarks = settings.FClientRemarks.join(u'\n');
        // A copy is extended so that the caller's settings stay unchanged. The single space makes
        // a blank line between: remarks "A" with message "B" become "A", " ", "B".
        QStringList remarks = settings.FRemarks;
        if (!settings.InsDeclineMsg.isEmpty())
            remarks << QStringLiteral(" ") << settings.InsDeclineMsg;
        return report.PrintTripProposal(rescardNo, m_loginAgent(), remarks, settings.IncludeRemarks, settings, extras);
    };
    present(window, QObject::tr("Trip Proposal"), rescardNo, run);
}

// The common route of a document: build it, then open, print or show it. Exceptions from building,
// opening or printing end in the catch below, so callers get an outcome and not an exception.
InvoiceDocumentOutcome InvoiceReportDocument::present(QWidget *parent, const QString &title, qint64 rescardNo,
                                                      const InvoiceRun &run, const std::function<void()> &generate)
{
    using Kind = InvoiceDocumentOutcome::Kind;
    try {
        TInvoiceReport report(m_connection());
        // Previewing is the default; a run that says nothing about it gets the window.
        bool preview = true;
        const std::optional<QByteArray> pdf = run(report, preview);
        if (!pdf) {
            // The file was kept for the program the desktop opens PDF files with.
            const QString keptFile = report.ReportFileName();
            const DesktopHandler handler = FindDesktopHandler(keptFile);
            // The first element of the command is the program and the rest are its arguments. The
            // program is started detached, so it keeps running independently of this application,
            // and a failed start raises like a missing handler does.
            if (handler.command.isEmpty() || !QProcess::startDetached(handler.command.first(), handler.command.mid(1)))
                throw Exception(QObject::tr("No program could open \"%1\".").arg(keptFile));
            return {Kind::Opened, {}};
        }
        if (!preview) {
            const QString printer = DocumentPrinting::PrintPdf(*pdf, title);
            // PrintPdf answers an empty name when it could not read the document, which is
            // reported as not printed without a message.
            return {printer.isEmpty() ? Kind::NotPrinted : Kind::Printed, printer};
        }
        showPreview(parent, title, rescardNo, report, *pdf, run, generate);
        return {Kind::Shown, {}};
    } catch (const std::exception &error) {
        // The user has seen the message by the time the caller gets NotPrinted.
        MessagePresenter::instance().showError(parent, messageOf(error));
        return {Kind::NotPrinted, {}};
    }
}

// Shows the PDF modally and returns once the viewer is closed, so the local state and the
// references captured by its callbacks last long enough.
void InvoiceReportDocument::showPreview(QWidget *parent, const QString &title, qint64 rescardNo,
                                        const TInvoiceReport &report, const QByteArray &pdf, const InvoiceRun &run,
                                        const std::function<void()> &generate)
{
    TInvoiceRepViewer viewer(pdf, parent);
    // The page the document was laid out on; margins the report did not set keep the viewer's.
    const auto margin = [](double value, double fallback) { return value < 0 ? fallback : value; };
    viewer.LeftMargin = margin(report.FLeftMargin, viewer.LeftMargin);
    viewer.TopMargin = margin(report.FTopMargin, viewer.TopMargin);
    viewer.RightMargin = margin(report.FRightMargin, viewer.RightMargin);
    viewer.BottomMargin = margin(report.FBottomMargin, viewer.BottomMargin);
    viewer.Orientation = report.FOrientation;
    // Page set-up lays the document out again on the page chosen.
    viewer.PageSetup = [this, &run](TBasePDFViewer &sender) {
        try {
            // Each new layout starts from a fresh report, and the margins and orientation must be
            // set on it before the run, which builds the document from them.
            TInvoiceReport again(m_connection());
            again.FLeftMargin = sender.LeftMargin;
            again.FTopMargin = sender.TopMargin;
            again.FRightMargin = sender.RightMargin;
            again.FBottomMargin = sender.BottomMargin;
            again.FOrientation = sender.Orientation;
            bool preview = true;
            // The preview answer is ignored here as the window is already open. A run that returns
            // no PDF leaves the current document on view.
            if (const std::optional<QByteArray> relaid = run(again, preview))
                sender.Load(*relaid);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(&sender, messageOf(error));
        }
    };
    ReportDocumentActions::Supply(viewer, title, rescardNo);
    // The button only records the wish and closes the window; the work itself waits until exec has
    // returned, so it does not run with the preview still open.
    bool generateAsked = false;
    // The viewer is in preview mode just when there is something to generate, as for an unsaved
    // invoice with a generate function.
    viewer.SetIsPreview(bool(generate));
    viewer.GenerateAction = [&viewer, &generateAsked] {
        generateAsked = true;
        viewer.close();
    };
    // Called last before exec, so the hook sees the viewer with its margins, actions and callbacks
    // in place and can still replace them.
    if (BeforeShowViewer)
        BeforeShowViewer(viewer);
    viewer.exec();
    if (generateAsked && generate)
        generate();
}
