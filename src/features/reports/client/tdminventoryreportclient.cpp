/*
 * Supplies the inventory reports with keys taken from the grid. Instead of cross-reference rows,
 * two lists in the server module carry them, one of inventories and one of details. A change of
 * the current view refills both.
 */
#include "features/reports/client/tdminventoryreportclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

TdmInventoryReportClient::TdmInventoryReportClient(TDMAppServerClient *ParamDMAppServerClient)
    : TdmReportClient(ParamDMAppServerClient)
{
}

TdmInventoryReportClient::~TdmInventoryReportClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmInventoryReportClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmInventoryReportServer>();
}

Field *TdmInventoryReportClient::GetKeyField(const DataSet &dataSet) const
{
    // Detail columns come before INVENTORYNO, so a row that has both is identified by its detail.
    return firstField(dataSet, {"INVENTORYDETAILNO", "INVENTORYDETAIL_LINKNO", "INVENTORYNO"});
}

QStringList TdmInventoryReportClient::DetailKeyNoList() const
{
    auto *server = dynamic_cast<TdmInventoryReportServer *>(LocalAppServer());
    return server ? server->DetailKeyNoList() : QStringList();
}

void TdmInventoryReportClient::FillKeyNoList()
{
    auto *server = dynamic_cast<TdmInventoryReportServer *>(LocalAppServer());
    if (!server)
        return;
    // Both lists are emptied before the grid is looked at, so a missing grid or column leaves an
    // empty list and not the keys of the previous view.
    server->KeyNoList().clear();
    server->DetailKeyNoList().clear();
    const DataSet *rows = gridDataSet();
    if (!rows)
        return;
    if (const Field *inventory = rows->findField(QStringLiteral("INVENTORYNO")))
        AddGridKeys(server->KeyNoList(), inventory);
    // Independent of the inventory list: a grid may fill both lists, one or neither.
    if (const Field *detail = firstField(*rows, {"INVENTORYDETAILNO", "INVENTORYDETAIL_LINKNO"}))
        AddGridKeys(server->DetailKeyNoList(), detail);
}

void TdmInventoryReportClient::SetIsCurrentView(bool Value)
{
    // The base class takes the new value before the keys are collected again.
    TdmReportClient::SetIsCurrentView(Value);
    FillKeyNoList();
}

void TdmInventoryReportClient::GetCurrentRowKeys(const DataSet &, qint64 &, qint64 &, QString &)
{
    // Raises instead of answering -1 keys, so a caller cannot go on to write cross-reference rows
    // for inventories.
    throw Exception(QStringLiteral("Inventory cannot use profilecrossref"));
}
