/*
 * Registers the local client modules with TDMBaseLocalDatasnap, once per process however often it
 * is called.
 */
#include "client/clientmoduleregistration.h"

#include "client/tdmlocalactivityquery.h"
#include "client/tdmlocalairlineprofile.h"
#include "client/tdmlocalappmethods.h"
#include "client/tdmlocalattachmentdata.h"
#include "client/tdmlocalbank.h"
#include "client/tdmlocalbookingquery.h"
#include "client/tdmlocalbranch.h"
#include "client/tdmlocalglobalsettings.h"
#include "client/tdmlocalheaderfooter.h"
#include "client/tdmlocalprofile.h"
#include "client/tdmlocallookupitem.h"
#include "client/tdmlocaltraveltype.h"

#include <mutex>

void RegisterClientModules()
{
    static std::once_flag registered;
    // Concurrent callers wait until the running registration has ended. If a registration throws,
    // the flag stays unset, and the next call runs the whole list again from the first module.
    std::call_once(registered, [] {
        // In the order of the start-up table; modules not part of this version are left out.
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalGlobalSettings>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>();
        // The one registration that passes a name; the others leave RegisterDM's argument at its
        // default.
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalAppMethods>(QStringLiteral("TDMServerTVelorAppServerMethods"));
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalBank>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalActivityQuery>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalBranch>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalHeaderFooter>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalBookingQuery>();
        TDMBaseLocalDatasnap::RegisterDM<TdmLocalAirlineProfile>();
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalAttachmentData>();
        TDMBaseLocalDatasnap::RegisterDM<TdmLocalLookupItem>();
        // A module added to this list must tolerate being registered again, since a retry after a
        // failure repeats the entries that had succeeded.
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalProfile>();
    });
}
