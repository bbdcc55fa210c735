/*
 * Reads a vendor's provider links through the query of the local server module. Both public calls
 * set up a Closer, let runLinks fill the parameters and run the query, and copy what they need out
 * of the shared dataset before it closes.
 */
#include "features/suppliers/client/tdmselectvendortidewireclient.h"

#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/suppliers/server/tdmselectvendortidewireserver.h"

namespace VendorTidewireCols = ProfilesTables::VendorTidewireCols;

namespace {

// Closes the dataset on every way out, exceptions included. It is created before the query runs,
// and return values are built before it is destroyed.
struct Closer
{
    DataSet &rows;
    ~Closer() { rows.close(); }
};

} // namespace

TdmSelectVendorTidewireClient::TdmSelectVendorTidewireClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmSelectVendorTidewireClient::~TdmSelectVendorTidewireClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmSelectVendorTidewireClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectVendorTidewireServer>();
}

// A negative `TWProvNo` leaves the provider parameter null, which is how the list call asks for
// all of a vendor's providers.
void TdmSelectVendorTidewireClient::runLinks(qint64 VendorNo, qint64 TWProvNo)
{
    PrepareQuery();
    Params &params = GetParams();
    params.paramByName(QStringLiteral("PROFILENO")).setAsLargeInt(VendorNo);
    if (TWProvNo < 0)
        params.paramByName(QStringLiteral("TIDEWIRENO")).clear();
    else
        params.paramByName(QStringLiteral("TIDEWIRENO")).setAsLargeInt(TWProvNo);
    // Null reads the active providers only, the way the server defaults it.
    params.paramByName(QStringLiteral("ISACTIVE")).clear();
    RunQuery();
}

QList<SupplierConnectionProvider> TdmSelectVendorTidewireClient::GetTidewireProviderForVendor(qint64 VendorNo)
{
    QList<SupplierConnectionProvider> list;
    Closer closer{GetMainQueryDataset()};
    runLinks(VendorNo, -1);
    DataSet &rows = GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next())
        list.append({rows.fieldByName(VendorTidewireCols::Tidewire_LinkNo).asLargeInt(),
                     rows.fieldByName(ProfilesTables::TidewireProviderCols::ProviderName).asString(), true});
    return list;
}

QString TdmSelectVendorTidewireClient::GetTidewireVendorCode(qint64 VendorNo, qint64 TWProvNo)
{
    if (VendorNo <= 0)
        return {};
    Closer closer{GetMainQueryDataset()};
    runLinks(VendorNo, TWProvNo);
    DataSet &rows = GetMainQueryDataset();
    // No link is an ordinary result and gives an empty code.
    if (rows.isEmpty())
        return {};
    rows.first();
    return rows.fieldByName(VendorTidewireCols::VendorCode).asString();
}
