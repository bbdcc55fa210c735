/*
 * Hooks the res cards into the registries that the rest of the client reads: catalogue tables,
 * join rules, column groups, the application cache and the export texts. The profile windows get
 * callbacks instead, so they can list, open and delete res cards without knowing the modules
 * behind them. The callbacks run later, with the connection or cache handed to them at that time.
 */
#include "features/rescards/client/rescardsclientregistration.h"

#include "client/tkscache.h"
#include "features/rescards/client/rescardexporttexts.h"
#include "features/profiles/client/profilerescardsources.h"
#include "features/rescards/client/rescardcolumngroups.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tdmselectrescardclient.h"
#include "features/rescards/server/rescardcatalogue.h"
#include "features/rescards/server/rescardjoinrules.h"

void RegisterRescardsClient()
{
    RegisterRescardCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterRescardJoinRules();
    RescardColumnGroups::Register();
    TKSCache::RegisterEntry(TKSCache::Item::SelectRescard, TKSCache::madeClientModule<TdmSelectRescardClient>);
    RegisterRescardExportTexts();
    // The profile windows list, open and delete the profile's res cards through these.
    ProfileRescardSources &profiles = ProfileRescardSources::instance();
    profiles.newPickList = [](TDMAppServerClient *connection) -> std::unique_ptr<TDMBaseLocalDSProvider> {
        // Each call makes a new module, which the caller owns.
        return CreateClientDM<TdmSelectRescardClient>(connection);
    };
    profiles.allowedToGoTo = [](TKSCache &cache, qint64 rescardNo) {
        return cache.dmSelectRescard().CheckAllowedToGoToRescardNo(rescardNo);
    };
    profiles.deleteRescard = [](TDMAppServerClient *connection, qint64 rescardNo) {
        // The module lives only for this statement, so deleting from a profile leaves no loaded
        // res card behind.
        CreateClientDM<TdmRescardClient>(connection)->DeleteRescard(rescardNo);
    };
}
