/*
 * Loads the settings rows and appends new ones under temporary keys, leaving the choice of row and
 * the posting to the caller.
 */
#include "features/dashboard/client/tdmdashsettingsclient.h"

#include "data/dataset/field.h"
#include "features/dashboard/server/tdmdashsettingsserver.h"
#include "features/query/model/querycolumns.h"

namespace DashSettingsCols = QueryTables::DashSettingsCols;

TdmDashSettingsClient::TdmDashSettingsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmDashSettingsClient::~TdmDashSettingsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmDashSettingsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmDashSettingsServer>();
}

void TdmDashSettingsClient::LoadDashSettings()
{
    RunQuery();
}

qint64 TdmDashSettingsClient::InsertDashSetting()
{
    const qint64 key = GetNextTempRecNo();
    DataSet &main = GetMainQueryDataset();
    main.append();
    // The server swaps a key of 0 or less for a generator value, so the returned key identifies
    // the row only until it is applied.
    main.fieldByName(DashSettingsCols::DashSettingsNo).setAsLargeInt(key);
    return key;
}
