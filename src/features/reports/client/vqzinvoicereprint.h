#pragma once

#include <QByteArray>
#include <QString>

class TDMAppServerClient;

/// What the agency prints its back-office invoices with.
struct VQZReprintSettings
{
    /// The database's country edition as the ordinal of TCountryCodeType; 1 (US) when unknown.
    int countryVersionNo = 1;
    QString agencyCurrencyCode;
    QString gstVatTaxCode;
    QString tax1Codes, tax2Codes, tax3Codes, tax4Codes;
};

/**
 * The PDF of back-office invoice record `invoiceNo` as a profile's travel history reprints it:
 * segments, hotel addresses, invoice and client remarks, no itinerary column, one invoice, no
 * discount lines. Reading it writes the invoice's "Reprint" view row. An invoice that is not
 * found (another agency's, or one the login may not see) raises "Invoice Not Found".
 */
QByteArray VQZInvoiceReprintPdf(TDMAppServerClient *connection, qint64 invoiceNo, const VQZReprintSettings &settings);
