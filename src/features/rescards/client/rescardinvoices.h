#pragma once

#include "data/currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DataSet;
class IConfirm;
class TDMAppServerClient;
class TdmRescardClient;

/**
 * What the res card windows read and change of a res card's invoices on one
 * connection: the invoices the Invoices tab lists, the invoiced bookings the
 * totals add, what a reservation has invoiced, voiding and un-voiding, and
 * the commission-track replay after a save. The feature that keeps the
 * invoices installs the maker from its client registration; while none is
 * installed a res card lists no invoice and its totals hold none.
 */
class RescardInvoices
{
public:
    using Maker = std::function<std::unique_ptr<RescardInvoices>(TDMAppServerClient *connection)>;

    /// The back-office commission-tracking booking of a reservation.
    struct TrackingBooking
    {
        qint64 InvoiceNo = 0;
        qint64 BookingNo = 0;
        bool HasMultipleBook = false;
        /// The booking is vendor-paid (closed).
        bool HasVendorPay = false;
    };

    virtual ~RescardInvoices() = default;

    /// The rows of the res card's invoice list (INVOICENO, INVOICETYPE_LINKCODE, PAYSTATUS_LINKCODE, ISSUEDATE, ...).
    virtual DataSet &InvoiceList() = 0;
    /// Reads the invoices of res card `rescardNo` into InvoiceList().
    virtual void ReadInvoiceList(qint64 rescardNo) = 0;
    /// The invoiced bookings of res card `rescardNo` (TOTALFARE, CONVCURRCODE, CONVTOTALFARE, SUBMITTO_LINKCODE, ...).
    virtual DataSet &InvoicedBookings(qint64 rescardNo) = 0;
    /// What reservation `reservationNo` has invoiced, in its vendor currency when `foreignCurrency`.
    virtual Currency ReservationInvoiceTotal(qint64 reservationNo, bool foreignCurrency) = 0;
    /// `totalAfterAdjust` is the reservation's CALCTOTALAFTERADJUST in cents.
    virtual TrackingBooking CommissionTrackingBooking(qint64 reservationNo, qint64 totalAfterAdjust) = 0;

    /// Raises when invoice `invoiceNo` may not be voided (it is paid). `confirm` answers the module's questions.
    virtual void CheckVoidInvoice(IConfirm &confirm, qint64 invoiceNo) = 0;
    /// Voids the invoice; `trackVoid` 1 tracks the voided invoice, 2 does not.
    virtual void VoidInvoice(IConfirm &confirm, qint64 invoiceNo, int trackVoid) = 0;
    virtual void UnvoidInvoice(IConfirm &confirm, qint64 invoiceNo, const QString &invoiceType) = 0;
    /**
     * Replays the commission-track updates `rescard` queued at its save into
     * the invoices; answers the reasons of those that failed (they stay queued).
     */
    virtual QStringList ReplayCommissionTrack(IConfirm &confirm, TdmRescardClient &rescard, bool usEdition) = 0;

    /// Installs the maker (an empty one uninstalls it) and answers the previous one.
    static Maker SetMaker(Maker maker);
    /// The invoices on `connection`, or null while no maker is installed.
    static std::unique_ptr<RescardInvoices> Make(TDMAppServerClient *connection);

private:
    static Maker &installed();
};
