#include "shell/clientmoduleregistration.h"

#include "features/activities/client/tdmlocalactivityquery.h"
#include "features/profiles/client/tdmlocalairlineprofile.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/settings/client/tdmlocalbank.h"
#include "features/query/client/tdmlocalbookingquery.h"
#include "features/settings/client/tdmlocalbranch.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmlocalheaderfooter.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmlocalprofile.h"
#include "features/reference/client/tdmlocalfarecode.h"
#include "features/reference/client/tdmlocallookupitem.h"
#include "features/settings/client/tdmlocaltraveltype.h"

#include <mutex>

void RegisterClientModules()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        // In the order of the start-up table; modules not part of this version are left out.
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalGlobalSettings>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalAppMethods>(QStringLiteral("TDMServerTVelorAppServerMethods"));
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalBank>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalActivityQuery>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalBranch>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalHeaderFooter>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalBookingQuery>();
        TDMBaseLocalDatasnap::RegisterDM<TdmLocalAirlineProfile>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalAttachmentData>();
        TDMBaseLocalDatasnap::RegisterDM<TdmLocalLookupItem>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalFareCode>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalProfile>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalNewProfile>();
    });
}
