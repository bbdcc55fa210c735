/*
 * Turns one back-office invoice into PDF bytes: invoiceRead loads it, a TrmVQZInvoice is set up on
 * the loaded rows, and VQZInvoiceDocumentBytes generates the report file, reads it and removes it.
 * VQZInvoiceReprint keeps the loaded module for several layouts, while VQZInvoicePrintPdf loads
 * and prints in one go. The report only points at the module's data, so the module must outlive
 * it.
 */
#include "features/reports/client/vqzinvoicereprint.h"

#include "features/accounting/client/tdmlocalvqzinvoiceprint.h"
#include "features/reports/client/vqzinvoicereport.h"
#include "features/reports/client/vqzreprintsections.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QStringList>

#include <utility>

namespace {

// The numbers 12 and 7 give "12,7"; an empty list gives an empty string.
QString listOf(const QList<qint64> &numbers)
{
    QStringList texts;
    for (const qint64 number : numbers)
        texts << QString::number(number);
    return texts.join(u',');
}

std::unique_ptr<TDMLocalVQZInvoicePrint> invoiceRead(TDMAppServerClient *connection, qint64 invoiceNo,
                                                     const VQZReprintSettings &settings)
{
    auto module = CreateClientDM<TDMLocalVQZInvoicePrint>(connection);
    module->RunInvoice(invoiceNo, listOf(settings.udidNos));
    // A closed result and one without rows are treated alike, so callers can rely on a first
    // invoice row.
    if (!module->MainCDS().isActive() || module->MainCDS().isEmpty())
        throw Exception(QCoreApplication::translate("VQZInvoiceReprint", "Invoice Not Found"));
    return module;
}

} // namespace

// Has to run before the report is generated, as the tax columns are chosen from these values. The
// udidNos are not passed on: they already took effect when invoiceRead fetched the rows.
void ApplyVQZReprintSettings(TrmVQZInvoice &report, const VQZReprintSettings &settings)
{
    report.CountryVersionNo = settings.countryVersionNo;
    report.AgencyCurrencyCode = settings.agencyCurrencyCode;
    report.GSTVATTaxCode = settings.gstVatTaxCode;
    report.Tax1Codes = settings.tax1Codes;
    report.Tax2Codes = settings.tax2Codes;
    report.Tax3Codes = settings.tax3Codes;
    report.Tax4Codes = settings.tax4Codes;
}

QByteArray VQZInvoiceDocumentBytes(TrmVQZInvoice &report)
{
    QByteArray pdf;
    try {
        report.GenerateReport();
    } catch (...) {
        // A failed run may leave a partly written file, which is removed before the exception goes
        // on to the caller.
        QFile::remove(report.ReportFileName());
        throw;
    }
    const QString fileName = report.ReportFileName();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        pdf = file.readAll();
    // Closed before removal, since some platforms refuse to delete an open file.
    file.close();
    QFile::remove(fileName);
    // A file that cannot be opened and one that is empty both end here, so the caller never
    // receives empty bytes.
    if (pdf.isEmpty())
        throw Exception(QCoreApplication::translate("VQZInvoiceReprint", "The invoice document could not be written."));
    return pdf;
}

// The module is read with m_settings, not with the parameter, which has been moved from by then.
// This relies on m_settings being declared before m_module in the class.
VQZInvoiceReprint::VQZInvoiceReprint(TDMAppServerClient *connection, qint64 invoiceNo, VQZReprintSettings settings)
    : m_connection(connection)
    , m_settings(std::move(settings))
    , m_module(invoiceRead(connection, invoiceNo, m_settings))
{
}

VQZInvoiceReprint::~VQZInvoiceReprint() = default;

// Makes a new report for each call, so no sums or tables carry over, but reuses the rows read by
// the constructor; hence the move back to the first row.
QByteArray VQZInvoiceReprint::Pdf(const VQZReprintPage &page)
{
    TrmVQZInvoice report;
    m_module->MainCDS().first();
    report.ReportDM = &m_module->MainCDS();
    report.IPAirSegments = true;
    // With this off, bookings with submit-to code "C" show blank amounts instead of marked ones.
    report.IPVaviRezezPricing = false;
    report.IPHotelAddr = true;
    report.IPInvoiceRemarks = true;
    report.IPClientRemarks = true;
    report.IPPrintItin = false;
    report.PrintContinuous = false;
    report.PrintDiscount = false;
    report.LeftMargin = page.left;
    report.TopMargin = page.top;
    report.RightMargin = page.right;
    report.BottomMargin = page.bottom;
    // Every value other than 0 means landscape.
    report.Orientation = page.orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape;
    report.PaperSize = page.paperSize;
    ApplyVQZReprintSettings(report, m_settings);
    LoadVQZReprintSections(m_connection, report);
    report.ReportTitle = QCoreApplication::translate("VQZInvoiceReprint", "Invoice");
    return VQZInvoiceDocumentBytes(report);
}

QByteArray VQZInvoiceReprintPdf(TDMAppServerClient *connection, qint64 invoiceNo, const VQZReprintSettings &settings)
{
    return VQZInvoiceReprint(connection, invoiceNo, settings).Pdf();
}

QByteArray VQZInvoicePrintPdf(TDMAppServerClient *connection, qint64 invoiceNo, const VQZReprintSettings &settings)
{
    // Declared before the report and so destroyed after it, which keeps the rows alive for the
    // report's nested cursors.
    const auto module = invoiceRead(connection, invoiceNo, settings);
    TrmVQZInvoice report;
    report.ReportDM = &module->MainCDS();
    report.PrintContinuous = false;
    report.PrintDiscount = false;
    ApplyVQZReprintSettings(report, settings);
    LoadVQZReprintSections(connection, report);
    report.ReportTitle = QCoreApplication::translate("VQZInvoiceReprint", "Invoice");
    return VQZInvoiceDocumentBytes(report);
}

VQZInvoicePrintPdfPrinter::VQZInvoicePrintPdfPrinter(std::function<VQZReprintSettings()> settings)
    : m_settings(std::move(settings))
{
}

QByteArray VQZInvoicePrintPdfPrinter::InvoicePdf(TDMAppServerClient *connection, qint64 invoiceNo)
{
    // The settings are asked for on every call, so later changes take effect. Without a function
    // the defaults apply: edition 1, which prints no tax columns.
    return VQZInvoicePrintPdf(connection, invoiceNo, m_settings ? m_settings() : VQZReprintSettings());
}
