/*
 * Builds a context whose functions look the cache up on each call, so it holds no login data
 * itself. Without a cache they answer null, false or an empty string.
 */
#include "features/reports/ui/managerreportcontext.h"

#include "client/tkscache.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"

ManagerReportContext ManagerReportContextOfCache()
{
    ManagerReportContext context;
    context.connection = [] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; };
    context.mayRun = [](const QString &item) { return Cache() && Cache()->MyLogin().MenuItemEnabled(item); };
    context.loginName = [] { return Cache() ? Cache()->MyLogin().LoginName() : QString(); };
    // Settings are read only once the cache reports them available; until then the currency is
    // empty.
    context.agencyCurrency = [] {
        return Cache() && Cache()->IsAvailable(TKSCache::Item::GlobalSettings) ? Cache()->GlobalSettings().AgencyCurrCode()
                                                                              : QString();
    };
    return context;
}
