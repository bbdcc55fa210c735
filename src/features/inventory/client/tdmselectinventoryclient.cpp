/*
 * Answers two lookups about group IDs through one shared parameterised query: whether a vendor has
 * a given ID, and which IDs belong to a named group. Each lookup prepares the query, sets all
 * three parameters, runs it and closes the dataset on leaving.
 */
#include "features/inventory/client/tdmselectinventoryclient.h"

#include "data/dataset/field.h"
#include "features/inventory/server/tdmselectinventoryserver.h"

namespace {

// Closes the dataset when the scope ends, on an early exit or exception too. The result is
// computed before the destructor runs, so returning isEmpty() still reads open rows.
struct Closer
{
    DataSet &rows;
    ~Closer() { rows.close(); }
};

} // namespace

TdmSelectInventoryClient::TdmSelectInventoryClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmSelectInventoryClient::~TdmSelectInventoryClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmSelectInventoryClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectInventoryServer>();
}

bool TdmSelectInventoryClient::HasVendorGroupID(qint64 VendorNo, const QString &GroupID)
{
    Closer closer{GetMainQueryDataset()};
    PrepareQuery();
    Params &params = GetParams();
    // Clearing the parameter this lookup doesn't use keeps a group name from an earlier
    // GroupIDsOfGroup call out of the search.
    params.paramByName(QStringLiteral("GROUPS")).clear();
    params.paramByName(QStringLiteral("VENDOR_LINKNO")).setAsLargeInt(VendorNo);
    params.paramByName(QStringLiteral("GROUPID")).setValue(GroupID);
    RunQuery();
    return !GetMainQueryDataset().isEmpty();
}

QStringList TdmSelectInventoryClient::GroupIDsOfGroup(const QString &GroupName)
{
    Closer closer{GetMainQueryDataset()};
    PrepareQuery();
    Params &params = GetParams();
    params.paramByName(QStringLiteral("GROUPS")).setValue(GroupName);
    params.paramByName(QStringLiteral("VENDOR_LINKNO")).clear();
    params.paramByName(QStringLiteral("GROUPID")).clear();
    RunQuery();
    // IDs keep row order and any duplicates; no rows gives an empty list.
    QStringList ids;
    DataSet &rows = GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next())
        ids << rows.fieldByName(QStringLiteral("GROUPID")).asString();
    return ids;
}
