#pragma once

#include "client/tdmlocalbasequery.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TDMLocalInvoice;
class TDMLocalPaymentQuery;

/**
 * The changes of one global modify; a member at its "none" value changes nothing.
 * Rates are hundredths of a percent, amounts hundredths; agent statuses 1 inside
 * ("I"), 2 outside ("O"), other values any (old agent) or keep (new agent).
 */
struct GlobalModifyChanges
{
    /// How replaced and added agent rows get their rate and amount.
    enum RateOrigin { AgentOwnRate = 1, GivenRate = 2, GivenAmount = 3 };

    QDate EndOfPeriodDate;
    /// One of RateOrigin; another value keeps a replaced row's amounts and gives an added row the agent's own rate.
    int RateOrigin = 0;
    qint64 OldAgentNo = 0;
    qint64 NewAgentNo = 0;
    int OldAgentStatus = 0;
    int NewAgentStatus = 0;
    qint64 NewAgentCommAmount = 0;
    int NewAgentCommRate = 0;
    QString NewAgentRemarks;
    qint64 AddAgentNo = 0;
    int AddAgentStatus = 0;
    qint64 AddAgentCommAmount = 0;
    int AddAgentCommRate = 0;
    QString AddAgentRemarks;
    QString AddAgentAction;
    int UdidNo = 0;
    QString NewValue;
    bool UpdateInvoiceGroup = false;
    /// With UpdateInvoiceGroup: the invoice's client payments without a group get it too.
    bool UpdatePaymentGroup = false;
    QString GroupName;
    /// The booking commission rate; below 0 no change.
    int CommRate = -1;
    /// -1 no move.
    qint64 NewBranchNo = -1;
    bool UpdateClientName = false;
    bool UpdateAssociatedClientNames = false;
    qint64 NewProfileNo = 0;
};

/// The rates of an agent for a travel type: the profile's and the travel type's, inside and outside.
struct AgentRates
{
    int profileInside = 0;
    int profileOutside = 0;
    int travelTypeInside = 0;
    int travelTypeOutside = 0;
};

/**
 * The invoice list of the invoice query server module (TdmServerInvoiceQuery):
 * a res card's invoices ("RESCARDNO") and every search of the invoice query
 * screen, and the bulk changes made to the bookings found.
 *
 * The bulk changes load each invoice into a private invoice module and save
 * it as the editor would. After each record the progress callback gets the
 * record's key, the count handled before it, its skip reason (0 when it was
 * changed) and a flag it may set to stop before the next record.
 *
 * An invoice counts as closed when its issue date is not after the end of
 * the period: the later of the date a caller passes and the agency's
 * end-of-period date of the session (SetSessionEndOfPeriod).
 */
class TDMLocalInvoiceQuery : public TDMLocalBaseQuery
{
public:
    /// (record key, records handled before it, skip reason, cancel)
    using ProgressProc = std::function<void(qint64 InvNo, int Processed, int SkipReason, bool &Cancel)>;

    /// (agent, travel type) -> the agent's rates; the profile client module's GetAgentRateInfo.
    using AgentRateSource = std::function<AgentRates(qint64 AgentNo, qint64 TravelTypeNo)>;

    /// Why a record of a bulk change was left unchanged; a record keeps the first reason it is given.
    enum SkipReason {
        SkipClosedPeriod = 1,
        SkipCommissionRefused = 2,
        SkipSameBranch = 3,
        SkipNumberInNewBranch = 4,
        SkipOldAgentNotFound = 5,
        SkipNoBookings = 6,
        SkipCommissionPaid = 7,
        SkipRenameClosedPeriod = 8,
        SkipRenameNotCardPayment = 9,
        SkipRenamePaysOtherInvoice = 10,
    };

    explicit TDMLocalInvoiceQuery(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalInvoiceQuery() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalInvoiceQuery"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerInvoiceQuery"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Where the agency's end-of-period date of the session comes from (the application cache).
    void SetSessionEndOfPeriod(std::function<QDate()> source) { m_sessionEndOfPeriod = std::move(source); }

    /// Where the agents' own rates come from.
    void SetAgentRateSource(AgentRateSource source) { m_agentRates = std::move(source); }

    /**
     * Applies `changes` invoice by invoice: in invoice mode to every booking of
     * each listed invoice, in booking mode (`IsBookingQuery`) to the booking at
     * the same index of `BookingRecNoList`. Each record is reported once, with
     * its first skip reason, and counted in `processed`, and in `skipped` when
     * it has a reason. Invoice numbers of the new branch are looked up in this
     * module's current query result.
     */
    void DoGlobalModify(const GlobalModifyChanges &changes, const QList<qint64> &InvoiceRecNoList,
                        const QList<qint64> &BookingRecNoList, bool IsBookingQuery,
                        const ProgressProc &ProgressProcInv, int &processed, int &skipped);

    /// Runs the query for the invoices of a res card into the main dataset.
    void RunResCardInvoices(qint64 ResCardNo);

    /**
     * Sets the booking column `FieldName` of each listed booking (its invoice
     * at the same index of `InvoiceRecNoList`) to the text `FieldValue`, one
     * save per invoice. Keys, links, pay statuses and names that are no booking
     * column are refused: "Field cannot be changed by global modify: <name>".
     */
    void gmSimpleBooking(const QList<qint64> &InvoiceRecNoList, const QList<qint64> &BookingRecNoList,
                         const ProgressProc &ProgressProcInv, const QString &FieldName, const QString &FieldValue);

    /// As gmSimpleBooking for the travel type; bookings of closed-period invoices are skipped (reason 1) and counted.
    void gmTravelType(const QDate &EndOfPeriodDate, const QList<qint64> &InvoiceRecNoList,
                      const QList<qint64> &BookingRecNoList, const ProgressProc &ProgressProcInv, qint64 TravelTypeNo,
                      int &Skipped);

    /// Records handled by the last bulk change.
    int GMCount() const { return m_gmCount; }

private:
    /// The later of `given` and the session's end-of-period date.
    QDate endOfPeriod(const QDate &given) const;
    void bookingRun(const QList<qint64> &InvoiceRecNoList, const QList<qint64> &BookingRecNoList,
                    const ProgressProc &ProgressProcInv, const QString &fieldName, const QVariant &value,
                    const QDate &closedUntil, int *skipped);

    TDMLocalInvoice &invoiceModule();
    /// The first reason wins.
    void skip(int reason);
    bool isClosed(const QDate &closedUntil);
    void invoiceChanges(const GlobalModifyChanges &changes, const QDate &closedUntil);
    void renameClient(const GlobalModifyChanges &changes, const QDate &closedUntil);
    /// The client payments of the invoice (profile types "I" and "C") into m_payments' main dataset.
    DataSet &clientPayments(qint64 invoiceNo);
    void groupPayments(qint64 invoiceNo, const QString &groupName);
    void bookingChanges(const GlobalModifyChanges &changes, const QDate &closedUntil, bool noBookings);
    void replaceAgent(const GlobalModifyChanges &changes);
    void addAgent(const GlobalModifyChanges &changes);
    void setUdid(const GlobalModifyChanges &changes);
    void changeCommission(const GlobalModifyChanges &changes, const QDate &closedUntil);
    /// The agent's own rate for the current booking and `status`; -1 when there is none.
    int ownRate(qint64 agentNo, const QString &status);
    /// Rate and amount of an agent row from a rate (-1 leaves both at -1).
    void setRateAndAmount(int rate);

    std::function<QDate()> m_sessionEndOfPeriod;
    AgentRateSource m_agentRates;
    std::unique_ptr<TDMLocalPaymentQuery> m_payments;
    std::unique_ptr<TDMLocalInvoiceQuery> m_paymentInvoices;
    int m_skipReason = 0;
    bool m_bookingAgentFound = true;
    bool m_oldAgentExists = false;
    bool m_commissionPaid = false;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
    int m_gmCount = 0;
};
