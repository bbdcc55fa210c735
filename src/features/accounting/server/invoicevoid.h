#pragma once

#include <QString>
#include <QtGlobal>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * Voiding, deleting and reopening invoices and single bookings, shared by
 * the invoice server modules. Each call is all or nothing in its own
 * transaction; every statement binds the session's agency. An invoice that
 * still has payments is refused: its payments are voided first, on their own.
 */
class InvoiceVoider
{
public:
    explicit InvoiceVoider(TdmBaseDataSnap &module);

    /// Raises when invoice `invoiceNo` may not be voided; changes nothing.
    void Check_VoidInvoice(qint64 invoiceNo);
    /**
     * `trackVoid` 1 marks the invoice and its bookings void, 2 deletes the
     * invoice with its bookings and every row below them, any other value
     * only checks. `ignoreError` is accepted for
     * callers and never keeps part of a failed void.
     */
    void VoidInvoice(qint64 invoiceNo, int trackVoid, bool ignoreError);
    /// Reopens the invoice and its bookings; an adjustment memo ("A") leaves every booking with nothing to collect.
    void UnvoidInvoice(qint64 invoiceNo, const QString &invoiceType);
    /// Voids one booking, or reopens a void one of an open invoice.
    void VoidBooking(qint64 bookingNo);

private:
    void requirePaymentsVoided(qint64 invoiceNo);
    void requireOpenPeriod(qint64 invoiceNo);
    void execute(ServerQuery &query);

    TdmBaseDataSnap &m_module;
};
