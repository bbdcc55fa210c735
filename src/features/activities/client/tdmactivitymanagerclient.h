#pragma once

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/model/managerlogin.h"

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
