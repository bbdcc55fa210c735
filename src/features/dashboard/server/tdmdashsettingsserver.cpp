#include "features/dashboard/server/tdmdashsettingsserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/model/querytables.h"
#include "server/columntable.h"

namespace {

const QString DashSettingsKeyName = QStringLiteral("DASHSETTINGSNO");

} // namespace

TdmDashSettingsServer::TdmDashSettingsServer() = default;

TdmDashSettingsServer::~TdmDashSettingsServer() = default;

QString TdmDashSettingsServer::GetGeneratorName() const
{
    return QueryTables::DashSettings.generatorName();
}

void TdmDashSettingsServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addRecordColumns(fieldDefs, QueryTables::DashSettings);
}

void TdmDashSettingsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    MainQuery().setSql(QStringLiteral("SELECT DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME FROM DASHSETTINGS "
                                      "WHERE AGENCY_LINKNO=:AGENCY_LINKNO ORDER BY DASHSETTINGSNO"));
    InsertQuery().setSql(QStringLiteral("INSERT INTO DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, "
                                        "AGENCY_LINKNO) VALUES (:DASHSETTINGSNO, :AGENCYBULLETIN, :MODIFYDATETIME, "
                                        ":AGENCY_LINKNO)"));
    UpdateQuery().setSql(QStringLiteral("UPDATE DASHSETTINGS SET AGENCYBULLETIN=:AGENCYBULLETIN, "
                                        "MODIFYDATETIME=:MODIFYDATETIME WHERE DASHSETTINGSNO=:DASHSETTINGSNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM DASHSETTINGS WHERE DASHSETTINGSNO=:DASHSETTINGSNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmDashSettingsServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    ProcessMasterQuery(MainQuery(), dataSet, {}, {}, false);
}

void TdmDashSettingsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    StampDeclaredRow(deltaDS, QueryTables::DashSettings, updateKind);
    switch (updateKind) {
    case UpdateKind::Insert: {
        // Two workstations may each hold a temporary key of -1: the row is keyed from the generator.
        qint64 key = 0;
        AssignNewKey(deltaDS, DashSettingsKeyName, {}, key, GetGeneratorName());
        WriteDeltaRow(InsertQuery(), deltaDS, updateKind);
        fProviderRecNo = deltaDS.fieldByName(DashSettingsKeyName).asLargeInt();
        return;
    }
    case UpdateKind::Modify:
        WriteDeltaRow(UpdateQuery(), deltaDS, updateKind, DashSettingsKeyName);
        fProviderRecNo = deltaDS.fieldByName(DashSettingsKeyName).asLargeInt();
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), deltaDS, updateKind);
        return;
    }
}
