#pragma once

#include "features/accounting/server/invoicebuilder.h"

#include <functional>
#include <memory>

class DataSet;
class TBaseDatabaseDataModule;

/// An invoice module's edit session, as a payment's voucher invoice is built through it.
class VoucherInvoiceSession
{
public:
    virtual ~VoucherInvoiceSession() = default;
    virtual void start() = 0;
    virtual void insertInvoice(InvoiceBuilder::InvoiceRow &row) = 0;
    virtual void insertBooking(InvoiceBuilder::BookingRow &row) = 0;
    virtual void insertAgent(const InvoiceBuilder::AgentRow &row) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

/// Makes the session of a new invoice module on the payment's session.
using VoucherInvoiceFactory = std::function<std::unique_ptr<VoucherInvoiceSession>(TBaseDatabaseDataModule &session)>;

namespace VoucherInvoice {

/**
 * Builds the voucher invoice the new payment row of `delta` asks for
 * (Voucher_Type 1: two bookings of plus and minus the amount, 2: a sale with
 * one booking and the inside agent's share, others: the invoice alone),
 * writes the invoice and first booking keys back into the row's
 * Voucher_InvoiceNo and Voucher_BookingNo, and points the row's new
 * applications without an invoice or booking at them. The invoice module's
 * commit nests in the running apply: a later failure of the payment takes
 * the invoice back with it.
 */
void build(DataSet &delta, TBaseDatabaseDataModule &session, const VoucherInvoiceFactory &factory);

/// Sessions of the provider-style (TdmServerInvoice) and the field-defined (TdmServerNewInvoice) module.
std::unique_ptr<VoucherInvoiceSession> providerStyleSession(TBaseDatabaseDataModule &session);
std::unique_ptr<VoucherInvoiceSession> fieldDefinedSession(TBaseDatabaseDataModule &session);

} // namespace VoucherInvoice
