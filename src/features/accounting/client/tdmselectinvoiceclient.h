#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"

#include <QDateTime>

/// What a refund may return of a reservation's invoiced bookings (whole hundredths).
struct TRefundableAmounts
{
    Currency InvBase;
    Currency InvComm;
    Currency InvTax1;
    Currency InvTax2;
    Currency InvTax3;
    Currency InvTax4;
    Currency InvTax;
    Currency InvGST;
    Currency CommGST;
    QString RefundSubmitTo;
    QString RefundTravelType;
    QString RefundShowAsPaid;
};

/**
 * The invoice look-ups of the invoice, res card and receipt windows: a
 * client's open vouchers (whose BALANCE is lowered locally while vouchers are
 * applied), the amounts a refund may return, a res card's invoices (the
 * default query, request parameter RESCARDNO) and invoiced totals, one
 * invoice's bookings, and the served look-ups of TdmSelectInvoiceServer.
 * Amounts are whole hundredths as stored.
 */
class TdmSelectInvoiceClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmSelectInvoiceClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmSelectInvoiceClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Lists the client's open vouchers and answers the sum of their balances; the list stays on its first row.
    Currency GetProfileVouchers(qint64 ProfileNo);
    /// BALANCE of the listed voucher numbered `VoucherNo`; 0 when it is not listed. The current row is kept.
    Currency GetVoucherBalance(qint64 VoucherNo);
    /// Lowers the listed voucher's BALANCE by `Amount` (nothing is written). The current row is kept.
    void UpdateVoucherBalance(qint64 VoucherNo, Currency Amount);
    /**
     * Adds up the reservation's bookings that are not voided (narrowed to the
     * passenger and the ticket or confirmation number when given): with
     * `ShowForeignCurr` a converted booking counts its converted amounts.
     */
    TRefundableAmounts GetRefundableAmounts(qint64 ReservationNo, const QString &StartTicketNo,
                                            const QString &PassName, bool ShowForeignCurr);
    /// Lists the res card's invoiced booking totals (one row per booking submitted to A, S or C, not voided).
    void GetRescardInvTotal(qint64 RescardNo);
    /// Lists the res card's invoices, newest first.
    void GetRescardInvoices(qint64 RescardNo);
    /// Lists the invoice's bookings with their reservation, vendor and payment, for the PNR builder.
    void GetPNRInvoice(qint64 InvoiceNo);

    /// The served look-ups (see TdmSelectInvoiceServer); they work on every path.
    void GetReceipt(qint64 ReceiptPayNo, qint64 &ReceiptNumber, QString &Group, QString &PayType, QString &PayNo,
                    QString &InvoiceRemarks, QString &PayRemarks, QString &Currency, QDateTime &IssueDate,
                    qint64 &EquivAmount, qint64 &Amount, qint64 &BranchNo);
    void GetVaviRezezInvoice(qint64 ReservationNo, qint64 ResTotalFare, qint64 &InvoiceNo, qint64 &BookingNo,
                             bool &HasVendorPay, bool &HasMultipleBook);
    Currency GetProfVoucherBalance(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName);
    Currency GetResvtnInvoiceTotal(qint64 ReservationNo, bool ResHasForeignCurr);

private:
    bool locateVoucher(qint64 voucherNo);
};
