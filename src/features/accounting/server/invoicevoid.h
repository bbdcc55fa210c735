#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * Voiding, deleting and reopening invoices and single bookings, shared by
 * the invoice server modules. Each call is all or nothing in its own
 * transaction; every statement binds the session's agency. An invoice with a
 * payment is refused unless each is a card payment of this invoice alone,
 * which is voided with it (not kept as a voided record). A key of no
 * invoice or booking of the agency is refused with "Record Not Found.".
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
    /// Marks a voucher invoice void inside the running transaction of its payment's void (no right of its own).
    void voidVoucherInvoice(qint64 invoiceNo);

private:
    /// Raises while a payment other than a card payment of this invoice alone is on it; answers those card payments.
    QList<qint64> requirePaymentsVoided(qint64 invoiceNo);
    void voidWithin(qint64 invoiceNo, int trackVoid);
    void requireOpenPeriod(qint64 invoiceNo);
    /// Whether the invoice was issued in a closed period; "Record Not Found." for no invoice of the agency.
    bool inClosedPeriod(qint64 invoiceNo);
    void execute(ServerQuery &query);

    TdmBaseDataSnap &m_module;
};
