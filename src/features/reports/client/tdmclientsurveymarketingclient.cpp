/*
 * Reads and replaces the stored survey categories through the main dataset. Both methods work on
 * the same loaded rows: reading always runs the query again, replacing reuses rows that are
 * already open.
 */
#include "features/reports/client/tdmclientsurveymarketingclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/model/reportscolumns.h"
#include "features/reports/server/tdmclientsurveymarketingserver.h"

namespace SurveyCols = ReportsTables::ClientSurveyMarketingCols;

TdmClientSurveyMarketingClient::TdmClientSurveyMarketingClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmClientSurveyMarketingClient::~TdmClientSurveyMarketingClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmClientSurveyMarketingClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmClientSurveyMarketingServer>();
}

QList<qint64> TdmClientSurveyMarketingClient::StoredCategories()
{
    RunQuery();
    DataSet &rows = GetMainQueryDataset();
    QList<qint64> categories;
    for (rows.first(); !rows.eof(); rows.next())
        categories << rows.fieldByName(SurveyCols::Category_LinkNo).asLargeInt();
    return categories;
}

void TdmClientSurveyMarketingClient::ReplaceCategories(const QList<qint64> &categories, const QString &formName)
{
    DataSet &rows = GetMainQueryDataset();
    // The stored rows must be loaded first, because only loaded rows can be deleted below.
    if (!rows.isActive())
        RunQuery();
    rows.first();
    // Each delete shortens the dataset, so the loop ends on empty. With 4 and 7 stored and 7 and 2
    // given, both old rows go and two new ones are appended; an empty list just clears.
    while (!rows.isEmpty())
        rows.deleteRow();
    for (qint64 category : categories) {
        rows.append();
        rows.fieldByName(SurveyCols::Category_LinkNo).setAsLargeInt(category);
        rows.post();
    }
    ApplyUpdates(formName);
}
