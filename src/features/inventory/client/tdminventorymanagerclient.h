#pragma once

#include "features/query/client/tdmmanagerclient.h"

/// The inventory manager's client module (also the base of the inventory pull list).
class TdmInventoryManagerClient : public TdmManagerClient
{
public:
    using TdmManagerClient::TdmManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmInventoryManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmInventoryManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The server module's test that a per-detail report can run on `dataset`; false on the remote paths.
    bool CheckInventoryFilterDetailColumnDetail(const DataSet &dataset) const;

    /// Profile type, prices in hundredths as amounts, travel category, check-in time, region, memos.
    void AfterQueryOpen(DataSet &dataset) override;
};

/// The inventory pull list's client module: level 2 always returns the in-memory copy.
class TdmInventoryPullManagerClient : public TdmInventoryManagerClient
{
public:
    using TdmInventoryManagerClient::TdmInventoryManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmInventoryPullManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmInventoryPullManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
