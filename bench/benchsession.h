#pragma once

#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "data/userpermissions.h"

#include <functional>

/**
 * A logged-in session of `agency` on the database at `path`, its pooled
 * connection held as between the requests of a login. `prepare` runs before
 * the connection is taken (e.g. to grant rights).
 */
struct BenchSession
{
    BenchSession(const QString &alias, const QString &path, qint64 agency,
                 const std::function<void(TBaseDatabaseDataModule &)> &prepare = {})
        : module(databaseInfo(alias, path))
    {
        TSessionIdentity identity;
        identity.AppName = QStringLiteral("Kestrovane");
        identity.AppType = 2000;
        identity.AgencyNo = agency;
        identity.AppUserName = QStringLiteral("AGENT1");
        identity.Username = identity.AppUserName;
        module.SetSessionIdentity(identity);
        if (prepare)
            prepare(module);
        module.GrabDatabaseConnection(QStringLiteral("Login"));
    }
    ~BenchSession()
    {
        while (module.DatabaseConnectionCount() > 0)
            module.ReleaseDatabaseConnection(false);
    }
    BenchSession(const BenchSession &) = delete;
    BenchSession &operator=(const BenchSession &) = delete;

    TBaseDatabaseDataModule module;

private:
    static TDatabaseInfo databaseInfo(const QString &alias, const QString &path)
    {
        TDatabaseInfo info;
        TIBDatabaseDataModule::SetItemInfo(info, alias, path, QStringLiteral("SYSDBA"), {}, {}, {});
        return info;
    }
};

/// Gives `session` every right on every type of profile.
inline void grantEveryProfileRight(TBaseDatabaseDataModule &session)
{
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    TKSUserPermissions &rights = session.KSUserPermissions();
    rights.SetIndProfileAccessRights(all);
    rights.SetComProfileAccessRights(all);
    rights.SetVenProfileAccessRights(all);
    rights.SetVenProvProfileAccessRights(all);
    rights.SetAgentProfileAccessRights(all);
    rights.SetOthProfileAccessRights(all);
}

/// Closes the pooled connections the sessions left, as the program does at its end.
inline void releasePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}
