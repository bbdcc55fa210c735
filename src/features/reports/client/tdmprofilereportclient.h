/*
 * Narrows the shared report module to profile reports and passes their calls to the in-process
 * profile server. Each forwarder goes through server(), so on a connection to an application
 * server it throws instead of doing nothing. The record choice made through the inherited setters
 * lives in the same server object that these calls reach, so both halves work on one state. Rows
 * come from opening a prepared query with the inherited OpenQuery.
 */
#pragma once

#include "features/reports/client/tdmreportclient.h"
#include "features/reports/server/tdmprofilereportserver.h"

/// The report module of the profile reports (TdmProfileReportServer); keys PROFILENO or PROFILE_LINKNO.
class TdmProfileReportClient : public TdmReportClient
{
public:
    explicit TdmProfileReportClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmProfileReportClient() override;

    // Static, so the server module can be named without an instance; the virtual
    // GetServerModuleName returns the same text.
    static QString ServerModuleName() { return QStringLiteral("TdmProfileReportServer"); }
    QString ClassName() const override { return QStringLiteral("TdmProfileReportClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    // Tells what the setter was last given. The flag is kept on this object and not sent to the
    // server, so it can be read on a remote connection too.
    bool ForceUseSingleProfNo() const { return m_forceUseSingleProfNo; }
    /// True reports exactly SingleKeyNo: no current query, no cross reference.
    void SetForceUseSingleProfNo(bool force);

    // Forwarded to the report module.
    void Prepare1LineListQuery() { server().Prepare1LineListQuery(); }
    void Prepare2LineListQuery() { server().Prepare2LineListQuery(); }
    void Prepare3LineListQuery() { server().Prepare3LineListQuery(); }
    void PrepareProfDetailQuery() { server().PrepareProfDetailQuery(); }
    void PreparePassengerInfo(qint64 ProfNo) { server().PreparePassengerInfo(ProfNo); }
    void PreparePasPrefVendor(qint64 PassNo) { server().PreparePasPrefVendor(PassNo); }
    void PreparePNREntries(qint64 ProfNo) { server().PreparePNREntries(ProfNo); }
    void PrepareProfileMailers(qint64 ProfNo, int MaxCount) { server().PrepareProfileMailers(ProfNo, MaxCount); }
    void PrepareProfileNotes(qint64 ProfNo, int MaxCount) { server().PrepareProfileNotes(ProfNo, MaxCount); }
    void PrepareProfileReminders(qint64 ProfNo, int MaxCount) { server().PrepareProfileReminders(ProfNo, MaxCount); }
    void PrepareProfileCards(qint64 ProfNo) { server().PrepareProfileCards(ProfNo); }
    void PrepareProfileGroups(qint64 ProfNo) { server().PrepareProfileGroups(ProfNo); }
    void PrepareProfileMarketing(qint64 ProfNo) { server().PrepareProfileMarketing(ProfNo); }
    void PrepareProfileMoreFields(qint64 ProfNo) { server().PrepareProfileMoreFields(ProfNo); }
    void PrepareProfileRescards(qint64 ProfNo, int MaxCount) { server().PrepareProfileRescards(ProfNo, MaxCount); }
    QString GetRescardDestination(qint64 ResNo) { return server().GetRescardDestination(ResNo); }
    void PrepareCommunication(qint64 ProfNo, int MaxCount) { server().PrepareCommunication(ProfNo, MaxCount); }
    void PrepareSpecialDates(qint64 ProfNo, int MaxCount) { server().PrepareSpecialDates(ProfNo, MaxCount); }
    void GetOtherCommunication(qint64 ProfNo) { server().GetOtherCommunication(ProfNo); }
    void GetSpecialDate(qint64 ProfNo) { server().GetSpecialDate(ProfNo); }
    void GetPassenger(qint64 ProfNo) { server().GetPassenger(ProfNo); }
    void PrepareMarketing(qint64 ProfNo, const QString &CatList) { server().PrepareMarketing(ProfNo, CatList); }
    // Comm and Desc are handed on by reference for the server to fill; if the call is refused they
    // keep the values the caller had in them.
    void GetPassengerComm(qint64 PassNo, QString &Comm, QString &Desc) { server().GetPassengerComm(PassNo, Comm, Desc); }
    void SetKeepDetailStatements(bool keep) { server().SetKeepDetailStatements(keep); }
    // Gives a reference to the server's query, not a copy, so it can be passed straight to
    // OpenQuery.
    ServerQuery &LastPrepared() { return server().LastPrepared(); }
    QString CardNumberLongMask(qint64 ccNo) { return server().CardNumberLongMask(ccNo); }
    void PrepareRefferedByQuery() { server().PrepareRefferedByQuery(); }
    void PrepareRefferedByQueryNull() { server().PrepareRefferedByQueryNull(); }
    void PrepareProfGeoZipCode() { server().PrepareProfGeoZipCode(); }
    void PrepareProfGeoCities() { server().PrepareProfGeoCities(); }
    void PrepareProfGeoState() { server().PrepareProfGeoState(); }
    void PrepareBirthdayStats() { server().PrepareBirthdayStats(); }
    void PrepareSpecialDayStat() { server().PrepareSpecialDayStat(); }
    void PrepareMarketingStats() { server().PrepareMarketingStats(); }
    void PrepareUserStat() { server().PrepareUserStat(); }
    void GetUsersAndProfileTypes(QStringList &UserList, QStringList &ProfileTypes)
    {
        server().GetUsersAndProfileTypes(UserList, ProfileTypes);
    }
    // The int getters from here on throw when there is no in-process server, so a 0 is the
    // server's own answer and not a sign of a remote connection. The base getters differ:
    // ReportID, for example, then returns an empty string.
    int GetQueryResults() { return server().GetQueryResults(); }
    int GetProfMaketingCount() { return server().GetProfMaketingCount(); }
    int GetPrimaryPhone() { return server().GetPrimaryPhone(); }
    int GetPrimaryFax() { return server().GetPrimaryFax(); }
    int GetPrimaryEMail() { return server().GetPrimaryEMail(); }
    int GetInterfaceID() { return server().GetInterfaceID(); }
    int GetSalutation() { return server().GetSalutation(); }
    int GetPrimaryAgent() { return server().GetPrimaryAgent(); }
    int GetReferredBy() { return server().GetReferredBy(); }
    int GetPrimAddress(const QString &FieldName) { return server().GetPrimAddress(FieldName); }
    // The server's bool is returned unchanged; a refused connection shows as an exception, not as
    // false.
    bool PrepareProfileTravelHistory(qint64 ProfNo, const QString &ProfileType, int MaxCount)
    {
        return server().PrepareProfileTravelHistory(ProfNo, ProfileType, MaxCount);
    }
    void PrepareTravelHistoryDetQuery() { server().PrepareTravelHistoryDetQuery(); }
    void PrepareTravelHistorySumQuery() { server().PrepareTravelHistorySumQuery(); }

protected:
    // The base calls this for each row it writes to the cross reference, while GetKeyField serves
    // the key list filled from the grid.
    void GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo, QString &TypeCode) override;
    Field *GetKeyField(const DataSet &dataSet) const override;

private:
    // The cast is unchecked and relies on CreateLocalAppServer of this class making a
    // TdmProfileReportServer; a subclass that overrides that method must still return this type or
    // one derived from it. A missing server does not reach the cast, because preparing() throws
    // first.
    TdmProfileReportServer &server() const { return static_cast<TdmProfileReportServer &>(preparing()); }

    // Setting it to true also drops the current query and the cross reference, so change it
    // through SetForceUseSingleProfNo and not directly.
    bool m_forceUseSingleProfNo = false;
};
