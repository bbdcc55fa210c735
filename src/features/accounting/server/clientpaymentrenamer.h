#pragma once

#include <QtGlobal>

#include <vector>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * The client payments of an invoice that stand under another profile than
 * the invoice's client: found, and moved to that client when the user
 * agrees. Shared by the invoice server modules. Every statement binds the
 * session's agency; moving them is an invoice write (InvoiceRights).
 */
class ClientPaymentRenamer
{
public:
    explicit ClientPaymentRenamer(TdmBaseDataSnap &module);

    /// Whether a client payment of invoice `invoiceNo` stands under another profile than `clientNo`.
    bool CheckRenameClientPayments(qint64 invoiceNo, qint64 clientNo);
    /**
     * Moves every such payment to `clientNo`, all or none, in the transaction
     * "RenameClientPayments"; a client of another agency, or of none, is
     * refused with "The linked record does not exist.", an invoice of
     * another agency with "Record Not Found.". The login needs the write
     * rights of invoices and of payments.
     */
    void RenameClientPayments(qint64 invoiceNo, qint64 clientNo);

private:
    /// Raises "Record Not Found." unless `invoiceNo` is an invoice of the session's agency.
    void requireInvoice(qint64 invoiceNo);
    /// The payments CheckRenameClientPayments finds, read in `query`'s transaction kind.
    std::vector<qint64> paymentsUnderOtherNames(ServerQuery &query, qint64 invoiceNo, qint64 clientNo);

    TdmBaseDataSnap &m_module;
};
