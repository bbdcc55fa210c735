#pragma once

#include "features/rescards/client/rescardinvoices.h"

#include <memory>

class TDMLocalInvoice;
class TDMLocalInvoiceQuery;
class TdmSelectInvoiceClient;

/**
 * A res card window's invoices through the invoice modules of one
 * connection: the invoice list query, the invoice selections and the invoice
 * module, each made on first use.
 */
class RescardInvoiceModules final : public RescardInvoices
{
public:
    explicit RescardInvoiceModules(TDMAppServerClient *connection);
    ~RescardInvoiceModules() override;

    DataSet &InvoiceList() override;
    void ReadInvoiceList(qint64 rescardNo) override;
    DataSet &InvoicedBookings(qint64 rescardNo) override;
    Currency ReservationInvoiceTotal(qint64 reservationNo, bool foreignCurrency) override;
    TrackingBooking CommissionTrackingBooking(qint64 reservationNo, qint64 totalAfterAdjust) override;
    void CheckVoidInvoice(IConfirm &confirm, qint64 invoiceNo) override;
    void VoidInvoice(IConfirm &confirm, qint64 invoiceNo, int trackVoid) override;
    void UnvoidInvoice(IConfirm &confirm, qint64 invoiceNo, const QString &invoiceType) override;
    QStringList ReplayCommissionTrack(IConfirm &confirm, TdmRescardClient &rescard, bool usEdition) override;

private:
    TDMLocalInvoiceQuery &listQuery();
    TdmSelectInvoiceClient &selections();
    /// The invoice module, made with the first `confirm` it is asked with.
    TDMLocalInvoice &invoiceModule(IConfirm &confirm);

    TDMAppServerClient *m_connection;
    std::unique_ptr<TDMLocalInvoiceQuery> m_list;
    std::unique_ptr<TdmSelectInvoiceClient> m_selections;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
};
