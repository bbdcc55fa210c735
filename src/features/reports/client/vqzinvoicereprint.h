#pragma once

#include "features/accounting/client/vqzinvoicepdfprinter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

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

/// The page a reprint is laid out on: margins in inches, orientation 0 portrait, 1 landscape, a printer paper code (0 Letter).
struct VQZReprintPage
{
    double left = 0.25, top = 0.25, right = 0.25, bottom = 0.25;
    int orientation = 0;
    unsigned paperSize = 0;
};

/**
 * Back-office invoice record `invoiceNo` as a profile's travel history reprints it: the
 * agency's reprint header and footer, segments, hotel addresses, invoice and client remarks,
 * the user-defined values of `settings`, no itinerary column, one invoice, no discount lines.
 * The invoice is read once, when made, which writes its "Reprint" view row; each Pdf lays it
 * out again on the page asked for. An invoice that is not found (another agency's, or one the
 * login may not see) raises "Invoice Not Found".
 */
class VQZInvoiceReprint
{
public:
    VQZInvoiceReprint(TDMAppServerClient *connection, qint64 invoiceNo, VQZReprintSettings settings);
    ~VQZInvoiceReprint();
    VQZInvoiceReprint(const VQZInvoiceReprint &) = delete;
    VQZInvoiceReprint &operator=(const VQZInvoiceReprint &) = delete;

    QByteArray Pdf(const VQZReprintPage &page = {});

private:
    TDMAppServerClient *m_connection;
    VQZReprintSettings m_settings;
    std::unique_ptr<TDMLocalVQZInvoicePrint> m_module;
};

/// The reprint's PDF on the default page (VQZInvoiceReprint).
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
