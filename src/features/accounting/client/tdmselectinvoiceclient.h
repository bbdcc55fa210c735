#pragma once

#include "client/mirroredstructures.h"
#include "client/tdmbaselocaldsprovider.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"

#include <QDateTime>

#include <array>
#include <vector>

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
 * One booking of a reservation that a refund may return: its amounts as
 * invoiced and converted (index 0 and 1, whole hundredths), and what narrows
 * it to a passenger or a ticket.
 */
struct TRefundableBooking
{
    std::array<Currency, 2> Fare{}, Comm{}, GST{};
    std::array<std::array<Currency, 4>, 2> Taxes{};
    Currency CommGST;
    bool Converted = false;
    bool CommissionCard = false;
    QString SubmitTo, TravelType, PassNameUpper, StartTicketNo, ConfirmNo;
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
     * The open vouchers of the last GetProfileVouchers (VOUCHERNO, INVOICENO,
     * AMOUNT, BALANCE), kept apart from the main query so that the module's
     * other look-ups leave them alone.
     */
    DataSet &dsVouchers() { return m_dsVouchers; }
    /// INVOICENO of the listed voucher numbered `VoucherNo`; 0 when it is not listed. The current row is kept.
    qint64 GetVoucherInvoiceNo(qint64 VoucherNo);
    /**
     * Adds up the reservation's bookings that are not voided (narrowed to the
     * passenger and the ticket or confirmation number when given): with
     * `ShowForeignCurr` a converted booking counts its converted amounts.
     */
    TRefundableAmounts GetRefundableAmounts(qint64 ReservationNo, const QString &StartTicketNo,
                                            const QString &PassName, bool ShowForeignCurr);
    /// Every booking of the reservation a refund may return, in booking order: one trip for all its lines.
    std::vector<TRefundableBooking> GetRefundableBookings(qint64 ReservationNo);
    /**
     * GetRefundableAmounts over bookings already read: narrowed to the
     * passenger (upper-case name) and to the ticket or confirmation number
     * when given.
     */
    static TRefundableAmounts SumRefundableAmounts(const std::vector<TRefundableBooking> &Bookings,
                                                   const QString &StartTicketNo, const QString &PassName,
                                                   bool ShowForeignCurr);
    /// Lists the res card's invoiced booking totals (one row per booking submitted to A, S or C, not voided).
    void GetRescardInvTotal(qint64 RescardNo);
    /// Lists the res card's invoices, newest first.
    void GetRescardInvoices(qint64 RescardNo);
    /**
     * Lists the invoice's bookings with their reservation, vendor and payment,
     * for the PNR builder; dsPNRBookAgent follows the current booking's agents.
     */
    void GetPNRInvoice(qint64 InvoiceNo);
    /// The agents (AGENTBKGNO, AGENTSTATUS_LINKCODE, FIRSTNAME, LASTNAME, RATE) of the current PNR invoice row.
    DataSet &dsPNRBookAgent() { return m_dsPNRBookAgent; }

    /// The served look-ups (see TdmSelectInvoiceServer); they work on every path.
    void GetReceipt(qint64 ReceiptPayNo, qint64 &ReceiptNumber, QString &Group, QString &PayType, QString &PayNo,
                    QString &InvoiceRemarks, QString &PayRemarks, QString &Currency, QDateTime &IssueDate,
                    qint64 &EquivAmount, qint64 &Amount, qint64 &BranchNo);
    void GetVaviRezezInvoice(qint64 ReservationNo, qint64 ResTotalFare, qint64 &InvoiceNo, qint64 &BookingNo,
                             bool &HasVendorPay, bool &HasMultipleBook);
    Currency GetProfVoucherBalance(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName);
    Currency GetResvtnInvoiceTotal(qint64 ReservationNo, bool ResHasForeignCurr);

    // --- the invoice form's working list of booking agents (cdsTAgents, client side only) -------------
    /// Set before CreateInvoiceAgentDataset: hides the agents' amounts and rates.
    bool DisableViewAgtCommRateAmtInv = false;
    DataSet &cdsTAgents() { return m_cdsTAgents; }
    /// (Re)creates cdsTAgents empty, ordered by TAGENTSNO, numbering its rows from 1 again.
    void CreateInvoiceAgentDataset();
    /// The structure of cdsTAgents: rows of AGENTBKG, numbered by TAGENTSNO, with the agent's name.
    static MirroredStructure AgentStructure();
    /**
     * Copies into `AgentDataSet` the agents of the reservation's earlier
     * sales for booking row `AgentBookNo` that it does not hold yet (same
     * agent and status, and the same rate, or for a rate of 0 the same
     * amount); a rate above 0 takes its share of `CommAmount` (hundredths).
     * With `IsAirRailPassAmt` the passenger narrows the sales, else the ticket.
     */
    void GetSaleInvoiceAgentInfo(qint64 ReservationNo, qint64 AgentBookNo, qint64 CommAmount,
                                 const QString &StartTicketNo, const QString &PassName, bool IsAirRailPassAmt,
                                 DataSet &AgentDataSet);
    /**
     * The grid changed an agent of booking row `RowNo`: the first row matching
     * the old values (agent number as text, status, rate and amount as
     * "#,##0.00" of hundredths) is deleted (`NewAgentNo` 0) or takes the new
     * values; with no match and no old agent ("0") a new row is added.
     */
    void UpdateInvoiceAgentDataset(qint64 RowNo, qint64 NewAgentNo, const QString &NewAgentType,
                                   const QString &NewAgentName, qint64 NewRate, Currency NewAmt, const QString &ANo,
                                   const QString &AType, const QString &ARate, const QString &AAmount);
    /// Every agent of booking row `RowNo` with a rate above 0 takes RATE / 10000 of `BaseAmt`.
    void UpdateInvoiceAgentAmount(qint64 RowNo, Currency BaseAmt);

private:
    bool locateVoucher(qint64 voucherNo);
    std::vector<TRefundableBooking> readRefundables(qint64 reservationNo, const QString &startTicketNo,
                                                    const QString &passName);

    DataSet m_cdsTAgents;
    DataSet m_dsVouchers;
    DataSet m_dsPNRBookAgent;
    qint64 m_agentRowCounter = 0;
};
