#pragma once

#include <QtGlobal>

class QWidget;

/**
 * Where a generated invoice goes: printed, previewed or opened as a document.
 * The window asks it once the invoice is saved; without a document builder
 * the action says that it is not available.
 */
class InvoiceDocument
{
public:
    virtual ~InvoiceDocument();
    /// Prints, previews or opens the document of saved invoice `invoiceNo`.
    virtual void PrintInvoice(QWidget *parent, qint64 invoiceNo) = 0;

    /// The document of an invoice when nothing can build it: a message that it is not available.
    static InvoiceDocument &unavailable();
};
