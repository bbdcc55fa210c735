/*
 * Each client builds the local server behind its list and supplies the dashboard's column list,
 * since the server cannot make one itself.
 */
#include "features/dashboard/client/tdmdashmanagerclients.h"

#include "features/dashboard/server/tdmdashmanagerservers.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/activities/client/actmanagercollist.h"

std::unique_ptr<TdmBaseDataSnap> TdmDashActivityManagerClient::CreateLocalAppServer() const
{
    // The callback holds this client, which must outlive the server's use of it.
    return std::make_unique<TdmDashActivityManagerServer>([this] { return MakeColumnList<TDashActColList>(); });
}

std::unique_ptr<TdmBaseDataSnap> TdmDashProfileManagerClient::CreateLocalAppServer() const
{
    auto server = std::make_unique<TdmDashProfileManagerServer>();
    installColumnHooks<TDashProfColList>(*server);
    return server;
}

void TdmDashProfileManagerClient::AfterQueryOpen(DataSet &dataset)
{
    // The inherited texts come first; the two partner columns are then added.
    TdmProfileManagerClient::AfterQueryOpen(dataset);
    PartnerSegmentText(dataset, QStringLiteral("PRIVLABEL_LINKNO1"));
    PartnerSegmentText(dataset, QStringLiteral("PRIVLABEL_LINKNO2"));
}
