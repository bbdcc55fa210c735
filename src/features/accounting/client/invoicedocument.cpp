/*
 * Holds the interface's one out-of-line member, its defaulted virtual destructor.
 */
#include "features/accounting/client/invoicedocument.h"

InvoiceDocument::~InvoiceDocument() = default;
