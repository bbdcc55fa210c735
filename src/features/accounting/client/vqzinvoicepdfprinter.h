#pragma once

#include <QByteArray>

class TDMAppServerClient;

/**
 * Prints a back-office invoice as the reprint does, to PDF bytes. The invoice print module
 * answers the "invoicePrint" request through the printer the report feature registers.
 */
class VQZInvoicePdfPrinter
{
public:
    virtual ~VQZInvoicePdfPrinter() = default;
    /// The PDF of invoice record `invoiceNo`; raises "Invoice Not Found" for one the login may not see.
    virtual QByteArray InvoicePdf(TDMAppServerClient *connection, qint64 invoiceNo) = 0;

    /// The registered printer; null until the report feature registered one.
    static VQZInvoicePdfPrinter *Instance();
    /// Registers `printer` (not owned; null removes it) and answers the one registered before.
    static VQZInvoicePdfPrinter *SetInstance(VQZInvoicePdfPrinter *printer);
};
