#include "features/settings/client/settingsclientregistration.h"

#include "features/settings/client/settingscache.h"
#include "features/settings/client/tdmlocalbank.h"
#include "features/settings/client/tdmlocalbranch.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmlocalheaderfooter.h"
#include "features/settings/client/tdmlocaltraveltype.h"

void RegisterSettingsClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalGlobalSettings>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBank>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBranch>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalHeaderFooter>();
    RegisterSettingsCacheEntries();
}
