#pragma once

#include "features/query/client/tdmmanagerclient.h"
#include "data/cardnumbers.h"
#include "data/currency.h"
#include "features/query/server/managerlogin.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

#include <QVariant>

#include <functional>
#include <optional>

class TMarkCatList;
class TMarketingList;
class TMoreFieldsCats;
class TdmProfileManagerServer;

/// The activity manager's client module (also the base of the dashboard's activity list).
class TdmActivityManagerClient : public TdmManagerClient
{
public:
    using TdmManagerClient::TdmManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmActivityManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmActivityManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The login the filters are built for (in process; unset, the session's).
    void SetLogin(const ManagerLogin &login);

    /// Profile type, agents, partner segments, branch, activity type, priority,
    /// private flag, the local action and alarm times, memos.
    void AfterQueryOpen(DataSet &dataset) override;
};

class TdmDashActivityManagerClient : public TdmActivityManagerClient
{
public:
    using TdmActivityManagerClient::TdmActivityManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmDashActivityManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmDashActivityManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};

class TdmDashProfileManagerClient : public TdmProfileManagerClient
{
public:
    using TdmProfileManagerClient::TdmProfileManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmDashProfileManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmDashProfileManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The profile manager's texts, and partner segments for PRIVLABEL_LINKNO1 and 2.
    void AfterQueryOpen(DataSet &dataset) override;
};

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
