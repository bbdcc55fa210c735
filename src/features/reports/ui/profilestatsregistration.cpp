/*
 * Connects the profile statistics reports to the application cache. The functions in the context
 * look the cache up when called, and without one they give null, false or an empty login name.
 */
#include "features/reports/ui/profilestatsregistration.h"

#include "client/tkscache.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reports/ui/profilestatsreportopener.h"
#include "features/security/client/tloginsecurity.h"

namespace {

ProfileStatsReports::Context statsContextOfCache()
{
    ProfileStatsReports::Context context;
    context.connection = [] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; };
    context.mayRun = [](const QString &item) { return Cache() && Cache()->MyLogin().MenuItemEnabled(item); };
    context.loginName = [] { return Cache() ? Cache()->MyLogin().LoginName() : QString(); };
    // Gives the address of the list itself, not a copy: the caller does not own it and must allow
    // for null.
    context.specialDateTypes = []() -> const LookupList * {
        return Cache() ? &Cache()->dmSpecialDateType().SpecialDateTypesItemList() : nullptr;
    };
    return context;
}

} // namespace

void InstallProfileStatsReports()
{
    ProfileStatsReports::Register(statsContextOfCache());
}

void UninstallProfileStatsReports()
{
    ProfileStatsReports::Unregister();
}
