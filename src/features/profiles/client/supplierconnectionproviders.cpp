/*
 * Reads the providers of supplier connections through a server module and answers them as plain
 * structs. The query runs on the first request only; the active filter is applied to the rows in
 * memory, so both kinds of request share one read.
 */
#include "features/profiles/client/supplierconnectionproviders.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/tdmservertidewireproviders.h"

namespace ProfileCols = ProfilesTables::ProfileCols;
namespace TidewireProviderCols = ProfilesTables::TidewireProviderCols;

TdmTidewireProvidersClient::TdmTidewireProvidersClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmTidewireProvidersClient::~TdmTidewireProvidersClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmTidewireProvidersClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerTidewireProviders>();
}

QList<SupplierConnectionProvider> TdmTidewireProvidersClient::GetTidewireProviders(bool activeOnly)
{
    // The flag is set after the query, so a query that throws is tried again on the next call.
    if (!m_loaded) {
        PrepareQuery();
        RunQuery();
        m_loaded = true;
    }
    QList<SupplierConnectionProvider> providers;
    DataSet &rows = GetMainQueryDataset();
    // Without an open dataset the answer is an empty list.
    if (!rows.isActive())
        return providers;
    const Field &number = rows.fieldByName(TidewireProviderCols::TidewireNo);
    const Field &name = rows.fieldByName(TidewireProviderCols::ProviderName);
    const Field &active = rows.fieldByName(ProfileCols::IsActive);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Only "Y" counts as active; an empty value counts as inactive.
        const bool isActive = rows.valueAt(row, active).toString() == QLatin1String("Y");
        if (activeOnly && !isActive)
            continue;
        providers.append({rows.valueAt(row, number).toLongLong(), rows.valueAt(row, name).toString(), isActive});
    }
    return providers;
}
