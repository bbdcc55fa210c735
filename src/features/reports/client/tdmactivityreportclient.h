/*
 * Forwards the activity reports' Prepare operations to the server module that CreateLocalAppServer
 * makes. Each forward goes through the private server(), which gets the module from the base
 * class's preparing(), so no call here reaches the module directly. The grid side is separate: the
 * two protected overrides tell the base class which keys a row has.
 */
#pragma once

#include "features/reports/client/tdmreportclient.h"
#include "features/reports/server/tdmactivityreportserver.h"

/// The report module of the activity reports (TdmActivityReportServer); keys ACTIVITYNO or ACTIVITY_LINKNO.
class TdmActivityReportClient : public TdmReportClient
{
public:
    explicit TdmActivityReportClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmActivityReportClient() override;

    // Static so that the name can be had without an instance; GetServerModuleName answers the same
    // text.
    static QString ServerModuleName() { return QStringLiteral("TdmActivityReportServer"); }
    QString ClassName() const override { return QStringLiteral("TdmActivityReportClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// See TdmActivityReportServer::SetShowOthersPrivate.
    void SetShowOthersPrivate(bool show) { server().SetShowOthersPrivate(show); }
    void PrepareActivityList() { server().PrepareActivityList(); }
    void PrepareUserStats() { server().PrepareUserStats(); }
    void PrepareUserBySubject() { server().PrepareUserBySubject(); }
    void PrepareUserByActDate() { server().PrepareUserByActDate(); }
    void PrepareUserByCreateDate() { server().PrepareUserByCreateDate(); }
    int GetTotalForUser(const QString &UserName) { return server().GetTotalForUser(UserName); }

protected:
    void GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo, QString &TypeCode) override;
    Field *GetKeyField(const DataSet &dataSet) const override;

private:
    // The cast is unchecked: it holds only while CreateLocalAppServer makes a
    // TdmActivityReportServer, so change both together.
    TdmActivityReportServer &server() const { return static_cast<TdmActivityReportServer &>(preparing()); }
};
