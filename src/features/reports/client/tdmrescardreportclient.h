/*
 * Passes the calls of the res card reports to the in-process res card server, next to the record
 * choice the base class keeps in that same object. Each forwarder goes through server() and throws
 * on a connection to an application server, so a returned amount or count comes from the server
 * itself. Prepared queries are opened with the inherited OpenQuery.
 */
#pragma once

#include "features/reports/client/tdmreportclient.h"
#include "features/reports/server/tdmrescardreportserver.h"

/// The report module of the res card reports (TdmRescardReportServer); keys RESCARDNO or RESCARD_LINKNO.
class TdmRescardReportClient : public TdmReportClient
{
public:
    explicit TdmRescardReportClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRescardReportClient() override;

    // Static, so the server module can be named without creating a client.
    static QString ServerModuleName() { return QStringLiteral("TdmRescardReportServer"); }
    QString ClassName() const override { return QStringLiteral("TdmRescardReportClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void PrepareDateOrderItin(qint64 RescardNo) { server().PrepareDateOrderItin(RescardNo); }
    void PrepareDateDepartItin(qint64 RescardNo) { server().PrepareDateDepartItin(RescardNo); }
    void PrepareProvRepPassengers(qint64 ProvNo) { server().PrepareProvRepPassengers(ProvNo); }
    // GetVouchers is passed on untouched; what it selects is decided in the server.
    void PrepareStatementPayments(qint64 RescardNo, bool GetVouchers)
    {
        server().PrepareStatementPayments(RescardNo, GetVouchers);
    }
    void PrepareStatementVaviRezezPrintInv(qint64 RescardNo) { server().PrepareStatementVaviRezezPrintInv(RescardNo); }
    void PrepareStatemtnOpenInvoices(qint64 RescardNo) { server().PrepareStatemtnOpenInvoices(RescardNo); }
    void PrepareStatementReceiptDet(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName)
    {
        server().PrepareStatementReceiptDet(ProfileNo, VoucherNo, GroupName);
    }
    void PrepareSPActivity(int SortBy) { server().PrepareSPActivity(SortBy); }
    void PrepareVendorBooking(int MainSort, int SortBy) { server().PrepareVendorBooking(MainSort, SortBy); }
    void PrepareAgentStat(int SortBy) { server().PrepareAgentStat(SortBy); }
    int GetDuration(int Idx, qint64 AgentNo, int SortBy, const QString &SortByText)
    {
        return server().GetDuration(Idx, AgentNo, SortBy, SortByText);
    }
    void PrepareResCycle(int SortBy) { server().PrepareResCycle(SortBy); }
    Currency GetRescardInvoice(qint64 RescardNo) { return server().GetRescardInvoice(RescardNo); }
    // The four amounts come back through the reference parameters; when the call is refused they
    // keep the caller's values.
    void GetReservationTotal(qint64 RescardNo, Currency &Fare, Currency &Comm, Currency &Bal, Currency &InvOutKSP)
    {
        server().GetReservationTotal(RescardNo, Fare, Comm, Bal, InvOutKSP);
    }
    // Returned by value, so the caller's table does not change with later calls; a lookup of an
    // absent key with value() gives default totals.
    QHash<qint64, TdmRescardReportServer::ReservationTotals> GetReservationTotals()
    {
        return server().GetReservationTotals();
    }
    TdmRescardReportServer::BookingInvoices GetBookingInvoices() { return server().GetBookingInvoices(); }
    void PrepareFinalPayment(int SortBy) { server().PrepareFinalPayment(SortBy); }
    Currency GetResInvoices(qint64 ResNo) { return server().GetResInvoices(ResNo); }
    void PrepareCloseRatioByInvoice(int SortBy) { server().PrepareCloseRatioByInvoice(SortBy); }
    void PrepareCloseRatioByConfRes(int SortBy) { server().PrepareCloseRatioByConfRes(SortBy); }
    void PrepareCloseRatioInvAgent() { server().PrepareCloseRatioInvAgent(); }
    void PrepareCloseRatioInvSource() { server().PrepareCloseRatioInvSource(); }
    // A reference to the server's own query, as is RescardDestDataSet, so opening it affects every
    // holder of that reference.
    ServerQuery &ResvtnItemizeDataSet() { return server().ResvtnItemizeDataSet(); }
    ServerQuery &RescardDestDataSet() { return server().RescardDestDataSet(); }

protected:
    void GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo, QString &TypeCode) override;
    Field *GetKeyField(const DataSet &dataSet) const override;

private:
    // The unchecked cast holds because CreateLocalAppServer of this class makes a
    // TdmRescardReportServer; an override in a subclass must keep to that type. preparing() throws
    // before a missing server could be cast.
    TdmRescardReportServer &server() const { return static_cast<TdmRescardReportServer &>(preparing()); }
};
