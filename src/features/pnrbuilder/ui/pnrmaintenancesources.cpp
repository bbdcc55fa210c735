/*
 * Collects in one value what the maintenance windows need from the session's cache. The pointers
 * are borrowed and must not outlive what they point to, while the edition, system, category names
 * and flags are copies taken at the call, so later changes to them do not show.
 */
#include "features/pnrbuilder/ui/pnrmaintenancesources.h"

#include "client/tkscache.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

PnrMaintenanceSources PnrMaintenanceSources::FromCache(TKSCache &cache)
{
    PnrMaintenanceSources sources;
    sources.connection = &cache.DMAppServerClient();
    sources.pnrSettings = &cache.dmPNRSettings();
    sources.velorSettings = &cache.dmVelorSettings();
    sources.edition = cache.GlobalSettings().DBCountryCode();
    sources.userCrs = cache.KSPEnviron().Options().ReadRegistryCRS();
    // Without a factory, its methods or a login, syncCopy stays false; the checks run left to
    // right, so no null pointer is followed.
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    sources.syncCopy = methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    const TMoreFieldsCats &categories = cache.dmMoreFieldCats().MoreFieldCats();
    for (int i = 0; i < categories.Count(); ++i)
        sources.moreFieldCategories << categories.GetItems(i)->CategoryName();
    sources.hasTeskarPseudoCities = !sources.velorSettings->TeskarPseudoCityList().isEmpty();
    return sources;
}
