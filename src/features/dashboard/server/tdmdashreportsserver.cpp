#include "features/dashboard/server/tdmdashreportsserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/dashboard/server/dashboardcolumns.h"
#include "features/dashboard/server/dashboardtables.h"
#include "server/columntable.h"

namespace {

const QString DashRepKeyName = QString(DashboardTables::DashReportsCols::DashRepNo).toUpper();

} // namespace

TdmDashReportsServer::TdmDashReportsServer() = default;

TdmDashReportsServer::~TdmDashReportsServer() = default;

QString TdmDashReportsServer::GetGeneratorName() const
{
    return DashboardTables::DashReports.generatorName();
}

void TdmDashReportsServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addRecordColumns(fieldDefs, DashboardTables::DashReports);
}

void TdmDashReportsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    MainQuery().setSql(QStringLiteral("SELECT DASHREPNO, DESCRIPTION, REPORTPATH, ISDEFAULT FROM DASHREPORTS "
                                      "WHERE AGENCY_LINKNO=:AGENCY_LINKNO"));
    InsertQuery().setSql(QStringLiteral("INSERT INTO DASHREPORTS (DASHREPNO, DESCRIPTION, REPORTPATH, ISDEFAULT, "
                                        "AGENCY_LINKNO) VALUES (:DASHREPNO, :DESCRIPTION, :REPORTPATH, :ISDEFAULT, "
                                        ":AGENCY_LINKNO)"));
    UpdateQuery().setSql(QStringLiteral("UPDATE DASHREPORTS SET DESCRIPTION=:DESCRIPTION, REPORTPATH=:REPORTPATH, "
                                        "ISDEFAULT=:ISDEFAULT WHERE DASHREPNO=:DASHREPNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM DASHREPORTS WHERE DASHREPNO=:DASHREPNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmDashReportsServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    ProcessMasterQuery(MainQuery(), dataSet, {}, {}, false);
}

void TdmDashReportsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                  UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    switch (updateKind) {
    case UpdateKind::Insert: {
        // Rows inserted before one apply, here or on another workstation, may share temporary keys.
        qint64 key = 0;
        AssignNewKey(deltaDS, DashRepKeyName, {}, key, GetGeneratorName());
        WriteDeltaRow(InsertQuery(), deltaDS, updateKind);
        fProviderRecNo = deltaDS.fieldByName(DashRepKeyName).asLargeInt();
        return;
    }
    case UpdateKind::Modify:
        WriteDeltaRow(UpdateQuery(), deltaDS, updateKind, DashRepKeyName);
        fProviderRecNo = deltaDS.fieldByName(DashRepKeyName).asLargeInt();
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), deltaDS, updateKind);
        return;
    }
}
