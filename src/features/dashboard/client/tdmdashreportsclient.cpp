/*
 * Runs the reports query, dresses its columns for a grid and appends new rows under temporary
 * keys. A row added here travels with the delta on apply, where the server module replaces the
 * temporary key.
 */
#include "features/dashboard/client/tdmdashreportsclient.h"

#include "data/dataset/field.h"
#include "features/dashboard/server/dashboardcolumns.h"
#include "features/dashboard/server/tdmdashreportsserver.h"

#include <QCoreApplication>

namespace DashReportsCols = DashboardTables::DashReportsCols;

TdmDashReportsClient::TdmDashReportsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmDashReportsClient::~TdmDashReportsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmDashReportsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmDashReportsServer>();
}

void TdmDashReportsClient::LoadDashReports()
{
    // The query runs first because the field look-ups below need the opened dataset's fields.
    RunQuery();
    DataSet &main = GetMainQueryDataset();
    // The key stays in the dataset, as updates and deletes find their row by it; only the grid
    // column is hidden.
    main.fieldByName(DashReportsCols::DashRepNo).setVisible(false);
    Field &description = main.fieldByName(DashReportsCols::Description);
    description.setDisplayLabel(QCoreApplication::translate("TdmDashReportsClient", "Description"));
    description.setDisplayWidth(30);
    Field &reportPath = main.fieldByName(DashReportsCols::ReportPath);
    reportPath.setDisplayLabel(QCoreApplication::translate("TdmDashReportsClient", "Report Path"));
    reportPath.setDisplayWidth(40);
    main.fieldByName(DashReportsCols::IsDefault).setDisplayLabel(QCoreApplication::translate("TdmDashReportsClient", "Is Default"));
}

qint64 TdmDashReportsClient::InsertDashReport()
{
    const qint64 key = GetNextTempRecNo();
    DataSet &main = GetMainQueryDataset();
    main.append();
    // Keys the new row before the caller fills in the rest.
    main.fieldByName(DashReportsCols::DashRepNo).setAsLargeInt(key);
    return key;
}
