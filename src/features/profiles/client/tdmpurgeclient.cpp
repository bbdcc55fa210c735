/*
 * Makes the in-process TdmPurgeServer and passes the three purge calls on to it, casting
 * LocalAppServer() back to that class on each call.
 */
#include "features/profiles/client/tdmpurgeclient.h"

#include "features/profiles/server/tdmpurgeserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmPurgeClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmPurgeServer>();
}

qint64 TdmPurgeClient::PurgeCCNumber(int purgeType, const QDate &purgeAsOfDate)
{
    // The server's result comes back unchanged, so a 0 does not tell whether the server answered
    // it or was absent.
    auto *server = dynamic_cast<TdmPurgeServer *>(LocalAppServer());
    return server ? server->PurgeCCNumber(purgeType, purgeAsOfDate) : 0;
}

qint64 TdmPurgeClient::DeleteProfileCC(const QDate &purgeAsOfDate, bool deleteBlank)
{
    auto *server = dynamic_cast<TdmPurgeServer *>(LocalAppServer());
    return server ? server->DeleteProfileCC(purgeAsOfDate, deleteBlank) : 0;
}

void TdmPurgeClient::ClearCCSecurityCodes()
{
    if (auto *server = dynamic_cast<TdmPurgeServer *>(LocalAppServer()))
        server->ClearCCSecurityCodes();
}
