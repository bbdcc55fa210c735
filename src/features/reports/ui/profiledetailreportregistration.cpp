/*
 * Connects the profile detail report to the application cache. The context built here holds
 * functions that look the cache up on each call, so registering does not read the login or the
 * settings. Where the cache or its settings are missing, the connection is null, rights and
 * display flags are false, and the country is unknown.
 */
#include "features/reports/ui/profiledetailreportregistration.h"

#include "client/tkscache.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reports/ui/clientsurveyreportopener.h"
#include "features/reports/ui/profiledetailreportopener.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/ksenvironment.h"

namespace {

// Shared by the country and the two display flags: the cache has to exist before it can be asked
// whether its settings are available, and both must hold before GlobalSettings() is read.
bool settingsAvailable()
{
    return Cache() && Cache()->IsAvailable(TKSCache::Item::GlobalSettings);
}

ProfileDetailReports::Context detailContextOfCache()
{
    ProfileDetailReports::Context context;
    context.connection = [] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; };
    context.mayRun = [](const QString &item) { return Cache() && Cache()->MyLogin().MenuItemEnabled(item); };
    context.mayRunDetail = [] { return Cache() && Cache()->MyLogin().ProfDetailRepEnabled(); };
    context.mayRunSurvey = [] { return Cache() && Cache()->MyLogin().ClientSurveyRepEnabled(); };
    context.loginName = [] { return Cache() ? Cache()->MyLogin().LoginName() : QString(); };
    context.userOptions = [] { return Cache()->KSPEnviron().Options(); };
    context.countryCode = [] {
        return settingsAvailable() ? Cache()->GlobalSettings().DBCountryCode() : TCountryCodeType::Ver_unknown;
    };
    context.displayMembershipId = [] { return settingsAvailable() && Cache()->GlobalSettings().DisplayMembershipId(); };
    context.displayAssociateId = [] { return settingsAvailable() && Cache()->GlobalSettings().DisplayAssociateId(); };
    // The region's name is looked up by number on each call; without a cache it is empty.
    context.regionName = [](qint64 regionNo) {
        return Cache() ? Cache()->dmDestByRegion().dmRegion().GetRegion(regionNo) : QString();
    };
    // The survey gets a context of its own, made at the moment it is opened. As this function is
    // set unconditionally, mayRunSurvey alone decides whether the survey can be picked in the
    // report choice.
    context.clientSurvey = [](QWidget *window, qint64 profileNo) {
        ClientSurveyReports::OpenForProfile(ClientSurveyReports::ContextOfCache(), window, profileNo);
    };
    return context;
}

} // namespace

void RegisterProfileDetailReport()
{
    ProfileDetailReports::Register(detailContextOfCache());
}

void UnregisterProfileDetailReport()
{
    ProfileDetailReports::Unregister();
}
