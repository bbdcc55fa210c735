#pragma once

class InvoiceDocument;

/// The document of an invoice when nothing can build it: a message that it is not available.
InvoiceDocument &UnavailableInvoiceDocument();
