#pragma once

#include "data/currency.h"
#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QDateTime>
#include <QHash>

#include <functional>

/**
 * Read-only look-ups of invoices, vouchers and bookings for the invoice,
 * res card and receipt windows. The request parameter that is set chooses
 * the statement, in this order: VOUCHERPROFILENO (the client's open
 * vouchers), RESERVATION_LINKNO (a reservation's bookings a refund may
 * return), SALEAGENTRES_LINKNO (the agents of a reservation's sales),
 * PNRINVOICENO (one invoice with its bookings), then RESCARDNO (the res
 * card's invoices) unless INVTOTALRESCARDNO is set (the res card's invoiced
 * booking totals). PASSENGERNAMEUPPER and STARTTICKETNO narrow the refund and
 * sale-agent statements. Every statement reads the session's agency only.
 * The PNR invoice's rows nest their booking's agents (qPNRBookAgent:
 * AGENTBKGNO, AGENTSTATUS_LINKCODE, FIRSTNAME, LASTNAME, RATE).
 */
class TdmSelectInvoiceServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectInvoiceServer"); }

    /// The receipt (voucher-creating payment) `ReceiptPayNo` with its voucher invoice; outputs untouched when none.
    void GetReceipt(qint64 ReceiptPayNo, qint64 &ReceiptNumber, QString &Group, QString &PayType, QString &PayNo,
                    QString &InvoiceRemarks, QString &PayRemarks, QString &Currency, QDateTime &IssueDate,
                    qint64 &EquivAmount, qint64 &Amount, qint64 &BranchNo);
    /**
     * The reservation's commission-tracking booking (submitted to "C", not
     * voided): when the first one's total fare is `ResTotalFare`, its invoice,
     * booking and whether its vendor payment is recorded; otherwise whether a
     * second one exists. Outputs start at 0 and false.
     */
    void GetVaviRezezInvoice(qint64 ReservationNo, qint64 ResTotalFare, qint64 &InvoiceNo, qint64 &BookingNo,
                             bool &HasVendorPay, bool &HasMultipleBook);
    /**
     * The open amount of the client's open vouchers; with a voucher number
     * above 0 or a group, only the vouchers matching either.
     */
    Currency GetProfVoucherBalance(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName);
    /// The total fare (converted with `ResHasForeignCurr`) of the reservation's bookings that are not voided.
    Currency GetResvtnInvoiceTotal(qint64 ReservationNo, bool ResHasForeignCurr);

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
    /// The PNR invoice's rows carry their bookings' agents in the nested field qPNRBookAgent.
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;

private:
    /// Runs a statement of the agency (bound, logged) and leaves its rows in result().
    ServerQuery &runLookup(const char *name, const QString &sql, const std::function<void(ServerQuery &)> &bind);

    QHash<QString, ServerQuery *> m_lookups;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectInvoiceServerRemoteClass{{
    .serverModule = "TdmSelectInvoiceServer",
    .clientModule = "TdmSelectInvoiceClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
