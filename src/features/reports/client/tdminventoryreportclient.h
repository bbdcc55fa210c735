#pragma once

#include "features/reports/client/tdmreportclient.h"
#include "features/reports/server/tdminventoryreportserver.h"

/**
 * The report module of the inventory reports (TdmInventoryReportServer). It
 * fills two key lists from the grid, the inventories (INVENTORYNO) and the
 * details (INVENTORYDETAILNO or INVENTORYDETAIL_LINKNO), at every change of
 * the current view; these reports write no cross-reference rows ("Inventory
 * cannot use profilecrossref").
 */
class TdmInventoryReportClient : public TdmReportClient
{
public:
    explicit TdmInventoryReportClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmInventoryReportClient() override;

    static QString ServerModuleName() { return QStringLiteral("TdmInventoryReportServer"); }
    QString ClassName() const override { return QStringLiteral("TdmInventoryReportClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void FillKeyNoList() override;
    void SetIsCurrentView(bool Value) override;
    QStringList DetailKeyNoList() const;

    void PrepareInventoryRepQuery() { server().PrepareInventoryRepQuery(); }
    void PrepareProfile1Line(qint64 InvDetailNo) { server().PrepareProfile1Line(InvDetailNo); }
    void PrepareProfile2Line(qint64 InvDetailNo) { server().PrepareProfile2Line(InvDetailNo); }
    void PrepareProfile3Line(qint64 InvDetailNo) { server().PrepareProfile3Line(InvDetailNo); }
    void PrepareRescardList(qint64 InvDetailNo) { server().PrepareRescardList(InvDetailNo); }
    void PreparePassengerList(qint64 InvDetailNo) { server().PreparePassengerList(InvDetailNo); }
    void PrepareResPassenger(qint64 ReservationNo) { server().PrepareResPassenger(ReservationNo); }
    QString GetRescardDestination(qint64 ResNo) { return server().GetRescardDestination(ResNo); }
    QString GetInvDestination(qint64 InvNo) { return server().GetInvDestination(InvNo); }

protected:
    void GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo, QString &TypeCode) override;
    Field *GetKeyField(const DataSet &dataSet) const override;

private:
    TdmInventoryReportServer &server() const { return static_cast<TdmInventoryReportServer &>(preparing()); }
};
