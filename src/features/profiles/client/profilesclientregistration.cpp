/*
 * Connects the profile feature to the client's shared registries in one start-up call. The
 * catalogue tables, join rules and column groups come first; the data modules, cache look-ups,
 * pick lists, security administration sources and export texts follow. Nothing is returned or kept
 * here, so the rest of the program meets these parts through the registries that took them.
 */
#include "features/profiles/client/profilesclientregistration.h"

#include "client/tkscache.h"
#include "features/profiles/client/profileexporttexts.h"
#include "features/profiles/client/profilepicklistsource.h"
#include "features/profiles/client/securityadminsourcesinstall.h"
#include "features/profiles/client/tdmlocalairlineprofile.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmlocalprofile.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofilecardsclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/profilecatalogue.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/query/client/managerprofilecolumns.h"

void RegisterProfilesClient()
{
    RegisterProfileCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterProfileJoinRules();
    ProfileColumnGroups::Register();
    // The managers' rows name their profile by the profile's own columns.
    namespace ProfileCols = ProfilesTables::ProfileCols;
    // The three columns are passed by position, so their order carries their meaning.
    ManagerProfileColumns::Register({ProfileCols::ProfileNo, ProfileCols::ProfileType_LinkCode,
                                     ProfileCols::KSPLookupItem_LinkNo});
    TDMBaseLocalDatasnap::RegisterDM<TdmLocalAirlineProfile>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalAttachmentData>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalProfile>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalNewProfile>();

    // The cache is given maker functions rather than finished modules, so these lines build no
    // look-up list themselves.
    TKSCache::RegisterEntry(TKSCache::Item::SelectProfileAirline, MakeCachedSelectProfileAirline);
    TKSCache::RegisterEntry(TKSCache::Item::SelectProfileCards, TKSCache::madeClientModule<TdmSelectProfileCardsClient>);
    TKSCache::RegisterEntry(TKSCache::Item::SelectProfile, TKSCache::madeClientModule<TdmSelectProfileClient>);
    // Uses the same module class as SelectProfile but is a cache item of its own, so both need an
    // entry.
    TKSCache::RegisterEntry(TKSCache::Item::SelectProfileInterfaceID, TKSCache::madeClientModule<TdmSelectProfileClient>);
    InstallProfilePickLists();
    InstallSecurityAdminSources();
    RegisterProfileExportTexts();
}
