/*
 * Wires the settings feature into the client: it registers its local data modules by type, adds
 * the settings entries to the application cache and installs the maker of the agency currency
 * settings. The cache entries and the maker are callbacks that take the cache as an argument, so
 * this registration does not need a cache of its own.
 */
#include "features/settings/client/settingsclientregistration.h"

#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "features/settings/client/tdmlocalbank.h"
#include "features/settings/client/tdmlocalbranch.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmlocalheaderfooter.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "features/settings/client/tdmlumrpubclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/velorcurrencysettings.h"

void RegisterSettingsClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalGlobalSettings>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBank>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBranch>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalHeaderFooter>();
    TDMBaseLocalDatasnap::RegisterDM<TdmLumrPubClient>();
    RegisterSettingsCacheEntries();
    // The currency setup's agency currency and res card currency switches.
    AgencyCurrencySettings::SetMaker([](TKSCache &cache) -> std::unique_ptr<AgencyCurrencySettings> {
        // Built on the agency settings module of the cache passed to the maker, not on a cache
        // captured at registration.
        return std::make_unique<VelorCurrencySettings>(cache.dmVelorSettings());
    });
}
