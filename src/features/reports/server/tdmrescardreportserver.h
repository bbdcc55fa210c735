#pragma once

#include "data/currency.h"
#include "features/reports/server/tdmreportserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QHash>

#include <functional>

/// A booking's base fare (its total less taxes and client GST) and its taxes, of the columns after `prefix`.
QString BookingBase(const QString &prefix);
QString BookingTax(const QString &prefix);

/**
 * The statements of the res card reports.
 *
 * The trip documents of one res card (the day-by-day itineraries, the
 * travelers of a provider, the four parts of the trip statement) select by
 * the number they are given, bound (:RESCARDNO, :PROVNO, :PROFNO,
 * :VOUCHERNO, :GROUPNAME), and by the session's agency; they leave the record
 * selection alone. Cancelled reservations and those without a status stay out
 * of the itineraries.
 *
 * The list and statistics statements cover the res cards chosen in the
 * manager: after their FROM section they join the manager's top tables their
 * conditions may name (AddCurrentQueryJoins) and then go through
 * AddRecordSelection. Amounts are read as Currency.
 */
class TdmRescardReportServer : public TdmReportServer
{
public:
    TdmRescardReportServer();
    ~TdmRescardReportServer() override;

    QString ClassName() const override { return QStringLiteral("TdmRescardReportServer"); }

    // Trip documents.
    void PrepareDateOrderItin(qint64 RescardNo);
    void PrepareDateDepartItin(qint64 RescardNo);
    void PrepareProvRepPassengers(qint64 ProvNo);
    void PrepareStatementPayments(qint64 RescardNo, bool GetVouchers);
    void PrepareStatementVaviRezezPrintInv(qint64 RescardNo);
    /// Each open invoice once, with its leisure and corporate payments and its fare.
    void PrepareStatemtnOpenInvoices(qint64 RescardNo);
    void PrepareStatementReceiptDet(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName);

    // Lists and statistics over the chosen res cards.
    static void ClearClauses(QStringList &SelectClause, QStringList &FromClause, QStringList &WhereClause,
                             QStringList &GroupClause, QStringList &OrderClause);
    /// Appends the joins of the manager's top tables (ACTIVITY RCA, COMMUNICATION C) that `sql` lacks.
    void AddCurrentQueryJoins(QStringList &sql) const;
    void PrepareSPActivity(int SortBy);
    void PrepareVendorBooking(int MainSort, int SortBy);
    /// SortBy 0 to 3; another raises "SortBy Type"<n>" is unknown." and leaves MainQuery empty.
    void PrepareAgentStat(int SortBy);
    static void PrepareAgentStatResCycle(QStringList &SelectClause, QStringList &FromClause, QStringList &WhereClause,
                                         QStringList &GroupClause, QStringList &OrderClause);
    static void PrepareAgentStatVendor(QStringList &SelectClause, QStringList &FromClause, QStringList &WhereClause,
                                       QStringList &GroupClause, QStringList &OrderClause);
    static void PrepareAgentStatSP(QStringList &SelectClause, QStringList &FromClause, QStringList &WhereClause,
                                   QStringList &GroupClause, QStringList &OrderClause);
    static void PrepareAgentStatResStat(QStringList &SelectClause, QStringList &FromClause, QStringList &WhereClause,
                                        QStringList &GroupClause, QStringList &OrderClause);
    /**
     * The days of one agent statistics group: Idx 1 the vendor `SortByText`
     * (its number), 2 the res cards (by cycle name with SortBy 0, by status
     * number with SortBy 3), 3 the provider named `SortByText`. Idx 1 adds
     * one day once.
     */
    int GetDuration(int Idx, qint64 AgentNo, int SortBy, const QString &SortByText);
    void PrepareResCycle(int SortBy);
    Currency GetRescardInvoice(qint64 RescardNo);
    /// The confirmed reservations' fare, commission, balance and amount invoiced outside, adjustments counted.
    void GetReservationTotal(qint64 RescardNo, Currency &Fare, Currency &Comm, Currency &Bal, Currency &InvOutKSP);
    /// GetReservationTotal's four amounts of one res card.
    struct ReservationTotals
    {
        Currency Fare, Comm, Bal, InvOutKSP;
    };
    /// Adds a reservation row (CALCTOTALFARE, CALCTOTALCOMM, ADJUSTMENTTYPE, CALCTOTALADJUSTMENT, INVOICEOUTOFKSP,
    /// RESCONFSTATUS_LINKNO) to `totals`: only a confirmed one counts, its type-2 adjustment lowering it.
    static void AddReservation(ReservationTotals &totals, const DataSet &row);
    /// GetReservationTotal of every chosen res card in one statement; a res card without reservations is absent.
    QHash<qint64, ReservationTotals> GetReservationTotals();
    void PrepareFinalPayment(int SortBy);
    Currency GetResInvoices(qint64 ResNo);
    /// What is invoiced (base plus tax of the bookings not voided) per res card and per reservation.
    struct BookingInvoices
    {
        QHash<qint64, Currency> byRescard, byReservation;
    };
    /// GetRescardInvoice and GetResInvoices of every chosen res card and its reservations in one statement.
    BookingInvoices GetBookingInvoices();
    void PrepareCloseRatioByInvoice(int SortBy);
    void PrepareCloseRatioByConfRes(int SortBy);
    void PrepareCloseRatioInvAgent();
    void PrepareCloseRatioInvSource();
    /// The itemized amounts of the chosen res cards' reservations; built at the first read.
    ServerQuery &ResvtnItemizeDataSet();
    /// The destinations of the chosen res cards; built at the first read.
    ServerQuery &RescardDestDataSet();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("RC.RESCARDNO"); }
    void AddCrossRefCondition(QStringList &sql) override;
    QString GetAgencyCondition() const override { return QStringLiteral("RC.AGENCY_LINKNO = :AGENCY_LINKNO"); }

private:
    void prepareDated(QStringList &sql, int datedGroup, int timeGroup, const QString &condition);
    /// Sets `query` to `sql` (with the record selection done) and binds the number `name`.
    /// Opens `query` on the agency database, hands `read` each row, and closes it (also when it failed).
    void readAll(ServerQuery &query, const std::function<void(const DataSet &)> &read);
    void setWithNumber(ServerQuery &query, const QStringList &sql, const QString &name, qint64 value);
    /// `sql`, the current query's joins, `where` lines, the selection with `trailing`, `order` lines.
    void prepareSelected(ServerQuery &query, QStringList sql, const QStringList &where, const QStringList &trailing,
                         const QStringList &order);

    ServerQuery &m_resvtnItemize;
    ServerQuery &m_rescardDest;
    bool m_resvtnItemizeBuilt = false;
    bool m_rescardDestBuilt = false;
};

// The module works in-process only; its clients refuse to prepare on another workstation's connection.
inline const RemoteClassDeclaration TdmRescardReportServerRemoteClass{{
    .serverModule = "TdmRescardReportServer",
    .clientModule = "TdmRescardReportClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
