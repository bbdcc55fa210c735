/*
 * Queries the provider rows through a local server module and turns them into name and number
 * pairs in the caller's LookupList.
 */
#include "features/security/client/tdmsupplierprovidersclient.h"

#include "data/dataset/field.h"
#include "features/security/server/tdmsupplierprovidersserver.h"
#include "util/lookuplist.h"

std::unique_ptr<TdmBaseDataSnap> TdmSupplierProvidersClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSupplierProvidersServer>();
}

void TdmSupplierProvidersClient::GetTidewireProviders(LookupList &L, bool ActiveOnly)
{
    L.clear();
    PrepareQuery();
    RunQuery();
    DataSet &rows = GetMainQueryDataset();
    const Field &number = rows.fieldByName(QStringLiteral("TIDEWIRENO"));
    const Field &name = rows.fieldByName(QStringLiteral("PROVIDERNAME"));
    const Field &active = rows.fieldByName(QStringLiteral("ISACTIVE"));
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Only an exact 'Y' counts as active: a row with 'N' or 'y' is added just when ActiveOnly
        // is false.
        if (!ActiveOnly || rows.valueAt(row, active).toString() == u'Y')
            L.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
    }
    rows.close();
}
