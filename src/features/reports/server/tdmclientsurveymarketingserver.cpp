/*
 * Reads and saves an agency's chosen marketing categories with three fixed statements, set once
 * when the module is created. GetData() fills the client's set from the select, and
 * BeforeUpdateRecordHook() sends each changed row to the insert or the delete.
 */
#include "features/reports/server/tdmclientsurveymarketingserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/reports/model/reportstables.h"
#include "platform/exception.h"
#include "server/columntable.h"

TdmClientSurveyMarketingServer::TdmClientSurveyMarketingServer() = default;

TdmClientSurveyMarketingServer::~TdmClientSurveyMarketingServer() = default;

void TdmClientSurveyMarketingServer::AfterCreateHook()
{
    // The base class goes first here and in the other overrides, before this class adds its own
    // part.
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // The join leaves out the rows of categories that are gone.
    MainQuery().setSql(QStringLiteral("SELECT CS.CATEGORY_LINKNO FROM CLIENTSURVEYMARKETING CS "
                                      "JOIN MARKETINGCATEGORY MC ON MC.CATEGORYNO=CS.CATEGORY_LINKNO "
                                      "WHERE CS.AGENCY_LINKNO=:AGENCY_LINKNO ORDER BY MC.SORTNO, MC.CATEGORYNO"));
    InsertQuery().setSql(QStringLiteral("INSERT INTO CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) "
                                        "VALUES (:CATEGORY_LINKNO, :AGENCY_LINKNO)"));
    // Category and agency together pick the row, so another agency's choice of the same category
    // stays.
    DeleteQuery().setSql(QStringLiteral("DELETE FROM CLIENTSURVEYMARKETING WHERE CATEGORY_LINKNO=:CATEGORY_LINKNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmClientSurveyMarketingServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    // The columns come from the shared table description, so the field list is not repeated here.
    addRecordColumns(fieldDefs, ReportsTables::ClientSurveyMarketing);
}

void TdmClientSurveyMarketingServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    ProcessMasterQuery(MainQuery(), dataSet, {}, {}, false);
}

// Chooses the statement by the kind of change. A row holds nothing but its key, so another choice
// is saved as a delete and an insert.
void TdmClientSurveyMarketingServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                            UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A delta with a dataset field belongs to a nested set and is no row of this table, so nothing
    // is written for it.
    if (deltaDS.dataSetField())
        return;
    switch (updateKind) {
    case UpdateKind::Insert:
        WriteDeltaRow(InsertQuery(), deltaDS, updateKind);
        return;
    case UpdateKind::Modify:
        throw Exception(QStringLiteral("Modify not supported for Clientsurveymarketing"));
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), deltaDS, updateKind);
        return;
    }
}
