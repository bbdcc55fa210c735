#pragma once

#include "features/accounting/client/vqzinvoicepdfprinter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class TDMAppServerClient;
class TDMLocalVQZInvoicePrint;
class TrmVQZInvoice;

/// What the agency prints its back-office invoices with.
struct VQZReprintSettings
{
    /// The database's country edition as the ordinal of TCountryCodeType; 1 (US) when unknown.
    int countryVersionNo = 1;
    QString agencyCurrencyCode;
    QString gstVatTaxCode;
    QString tax1Codes, tax2Codes, tax3Codes, tax4Codes;
    /// The user-defined booking fields printed under each booking; none prints none.
    QList<qint64> udidNos;
};

/**
 * The PDF of back-office invoice record `invoiceNo` as a profile's travel history reprints it:
 * the agency's reprint header and footer, segments, hotel addresses, invoice and client
 * remarks, the user-defined values of `settings`, no itinerary column, one invoice, no
 * discount lines. Reading it writes the invoice's "Reprint" view row. An invoice that is not
 * found (another agency's, or one the login may not see) raises "Invoice Not Found".
 */
QByteArray VQZInvoiceReprintPdf(TDMAppServerClient *connection, qint64 invoiceNo, const VQZReprintSettings &settings);

/**
 * The PDF of back-office invoice record `invoiceNo` as a request for the invoice's document
 * prints it: the agency's reprint sections and settings, the report's own options otherwise,
 * not continuous, no discount lines. Raises "Invoice Not Found" as the reprint does.
 */
QByteArray VQZInvoicePrintPdf(TDMAppServerClient *connection, qint64 invoiceNo, const VQZReprintSettings &settings);

/// The agency's edition, tax codes and currency on `report`.
void ApplyVQZReprintSettings(TrmVQZInvoice &report, const VQZReprintSettings &settings);

/// Generates `report` as a document and answers its bytes; its file is removed whatever happens.
QByteArray VQZInvoiceDocumentBytes(TrmVQZInvoice &report);

/// The invoice print module's PDF answers (VQZInvoicePrintPdf), with the settings `settings` gives.
class VQZInvoicePrintPdfPrinter final : public VQZInvoicePdfPrinter
{
public:
    explicit VQZInvoicePrintPdfPrinter(std::function<VQZReprintSettings()> settings);
    QByteArray InvoicePdf(TDMAppServerClient *connection, qint64 invoiceNo) override;

private:
    std::function<VQZReprintSettings()> m_settings;
};
