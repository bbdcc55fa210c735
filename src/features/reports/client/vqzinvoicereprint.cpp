#include "features/reports/client/vqzinvoicereprint.h"

#include "features/accounting/client/tdmlocalvqzinvoiceprint.h"
#include "features/reports/client/vqzinvoicereport.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QFile>

QByteArray VQZInvoiceReprintPdf(TDMAppServerClient *connection, qint64 invoiceNo, const VQZReprintSettings &settings)
{
    const auto module = CreateClientDM<TDMLocalVQZInvoicePrint>(connection);
    module->RunInvoice(invoiceNo);
    if (!module->MainCDS().isActive() || module->MainCDS().isEmpty())
        throw Exception(QCoreApplication::translate("VQZInvoiceReprint", "Invoice Not Found"));

    TrmVQZInvoice report;
    report.ReportDM = &module->MainCDS();
    report.IPAirSegments = true;
    report.IPVaviRezezPricing = false;
    report.IPHotelAddr = true;
    report.IPInvoiceRemarks = true;
    report.IPClientRemarks = true;
    report.IPPrintItin = false;
    report.PrintDiscount = false;
    report.CountryVersionNo = settings.countryVersionNo;
    report.AgencyCurrencyCode = settings.agencyCurrencyCode;
    report.GSTVATTaxCode = settings.gstVatTaxCode;
    report.Tax1Codes = settings.tax1Codes;
    report.Tax2Codes = settings.tax2Codes;
    report.Tax3Codes = settings.tax3Codes;
    report.Tax4Codes = settings.tax4Codes;
    report.ReportTitle = QCoreApplication::translate("VQZInvoiceReprint", "Invoice");
    report.GenerateReport();

    const QString fileName = report.ReportFileName();
    QFile file(fileName);
    QByteArray pdf;
    if (file.open(QIODevice::ReadOnly))
        pdf = file.readAll();
    file.close();
    QFile::remove(fileName);
    if (pdf.isEmpty())
        throw Exception(QCoreApplication::translate("VQZInvoiceReprint", "The invoice document could not be written."));
    return pdf;
}
