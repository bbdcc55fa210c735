#pragma once

#include "util/registeredservice.h"

#include <QtGlobal>

class QWidget;

/**
 * Prints a saved invoice again through the invoice document, for the screens
 * of other features (a profile's Travel History). The invoice windows install
 * one at login; while none is installed those screens say the document is not
 * available.
 */
class InvoiceReprinter : public RegisteredService<InvoiceReprinter>
{
public:
    virtual ~InvoiceReprinter() = default;
    /// The document of saved invoice `invoiceNo` of res card `resCardNo` over `parent`.
    virtual void ReprintInvoice(QWidget *parent, qint64 invoiceNo, qint64 resCardNo) = 0;
};
