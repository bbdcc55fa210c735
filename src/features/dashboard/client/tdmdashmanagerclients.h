/*
 * Specialises the activity and profile manager clients for the dashboard by changing which server
 * module answers them and, for profiles, which texts are set once the query is open. The rest of
 * the behaviour is inherited, constructors included.
 */
#pragma once

#include "features/activities/client/tdmactivitymanagerclient.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

/// The dashboard's activity list.
class TdmDashActivityManagerClient : public TdmActivityManagerClient
{
public:
    using TdmActivityManagerClient::TdmActivityManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmDashActivityManagerClient"); }
    // Names the same class that CreateLocalAppServer makes, so change the two together.
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmDashActivityManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};

/// The dashboard's profile list.
class TdmDashProfileManagerClient : public TdmProfileManagerClient
{
public:
    using TdmProfileManagerClient::TdmProfileManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmDashProfileManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmDashProfileManagerServer"); }
    // The caller owns the returned server, whose column hooks are already installed.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The profile manager's texts, and partner segments for PRIVLABEL_LINKNO1 and 2.
    void AfterQueryOpen(DataSet &dataset) override;
};
