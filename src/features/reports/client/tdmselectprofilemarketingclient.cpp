/*
 * Reads the marketing codes of one profile through its own local server.
 */
#include "features/reports/client/tdmselectprofilemarketingclient.h"

#include "data/dataset/params.h"
#include "features/reports/server/tdmselectprofilemarketingserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectProfileMarketingClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectProfileMarketingServer>();
}

void TdmSelectProfileMarketingClient::GetProfileMarketing(qint64 ProfileNo)
{
    // The query is prepared before its parameter is set, and run last so that it reads this
    // profile.
    PrepareQuery();
    ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(ProfileNo);
    RunQuery();
}
