#include "features/reference/client/tdmrescardmandatorymfclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrescardmandatorymfserver.h"

namespace ResMandatoryMFTvlCols = ReferenceTables::ResMandatoryMFTvlCols;
namespace ResMandatoryMFCols = ReferenceTables::ResMandatoryMFCols;

TdmRescardMandatoryMFClient::TdmRescardMandatoryMFClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::ResMandatoryMF)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmRescardMandatoryMFClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardMandatoryMFServer>();
}

void TdmRescardMandatoryMFClient::LoadRescardMandatoryMFs()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive())
        m_travelCats.setDataSetField(&rows.fieldByName(QStringLiteral("qResMandatoryMFTvl")));
}

qint64 TdmRescardMandatoryMFClient::InsertRescardMandatoryMF()
{
    return InsertRow();
}

qint64 TdmRescardMandatoryMFClient::InsertRescardMandatoryMFTvl()
{
    DataSet &rules = GetMainQueryDataset();
    if (rules.state() == DataSetState::Edit || rules.state() == DataSetState::Insert)
        rules.post();
    const qint64 key = GetNextTempRecNo();
    m_travelCats.append();
    m_travelCats.fieldByName(ResMandatoryMFTvlCols::RESMANDATORYMFTVLNO).setAsLargeInt(key);
    m_travelCats.fieldByName(ResMandatoryMFTvlCols::RESMANDATORYMF_LINKNO)
        .setAsLargeInt(rules.fieldByName(ResMandatoryMFCols::RESMANDATORYMFNO).asLargeInt());
    return key;
}
