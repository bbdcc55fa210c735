/*
 * Fills the application server's registry with what the profiles feature serves. The column
 * catalogue and the join rules are set up first, then the modules are entered by name, and last
 * the sets of served methods. The function keeps no state of its own: its effect lies in the
 * registry handed in and in the two set-up calls that take no argument.
 */
#include "features/profiles/server/profilecatalogue.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/profiles/server/profilesserverregistration.h"


#include "features/profiles/server/anonymizeprofilemethods.h"
#include "features/profiles/server/profiledupecheckmethods.h"
#include "features/profiles/server/profiledupescope.h"
#include "features/profiles/server/profilemethods.h"
#include "features/profiles/server/tdmprofiledupecheckserver.h"
#include "features/profiles/server/tdmpurgeserver.h"
#include "features/profiles/server/tdmselectprofileairlineserver.h"
#include "features/profiles/server/tdmselectprofilecardsserver.h"
#include "features/profiles/server/tdmselectprofileremarksserver.h"
#include "features/profiles/server/tdmselectprofileserver.h"
#include "features/profiles/server/tdmselecttravelerserver.h"
#include "features/profiles/server/tdmserverairlineprofile.h"
#include "features/profiles/server/tdmserveranonymizeprofile.h"
#include "features/profiles/server/tdmserverattachmentdata.h"
#include "features/profiles/server/tdmserverhistory.h"
#include "features/profiles/server/tdmservernewprofile.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/profiles/server/tdmservertidewireproviders.h"
#include "features/profiles/server/tselectpnrentryserver.h"
#include "server/serverregistry.h"

// Passes on classes, names and one factory function, and makes no module object itself. The two
// set-up calls stand ahead of the registrations, so column types and join rules are in place
// before a module is offered.
void RegisterProfilesServer(ServerRegistry &registry)
{
    // The managers' column catalogue types the columns of these tables from their declarations.
    RegisterProfileCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterProfileJoinRules();
    // The text is the name the module is registered under and equals its class name, here and in
    // the calls below. The kind is chosen per module, so a new module needs the kind that suits
    // its base class, not a copy of its neighbour's.
    registry.addModule<TdmServerAirlineProfile>("TdmServerAirlineProfile", RemoteModuleKind::Dataset);
    registry.addModule<TdmServerAnonymizeProfile>("TdmServerAnonymizeProfile", RemoteModuleKind::Dataset);
    registry.addModule<TdmServerAttachmentData>("TdmServerAttachmentData", RemoteModuleKind::Dataset);
    registry.addModule<TdmServerHistory>("TdmServerHistory", RemoteModuleKind::Query);
    registry.addModule<TdmServerNewProfile>("TdmServerNewProfile", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerProfile>("TdmServerProfile", RemoteModuleKind::Provider);
    // The duplicate search reads the profile list's scopes, which make its module.
    registry.addModule("TdmProfileDupeCheckServer", RemoteModuleKind::ReadOnlyProvider,
                       ProfileDupeScope::MakeProfileDupeCheckServer);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmPurgeServer>("TdmPurgeServer");
    registry.addProviderModule<TdmSelectProfileAirlineServer>("TdmSelectProfileAirlineServer");
    registry.addProviderModule<TdmSelectProfileCardsServer>("TdmSelectProfileCardsServer");
    registry.addProviderModule<TdmSelectProfileRemarksServer>("TdmSelectProfileRemarksServer");
    registry.addProviderModule<TdmSelectProfileServer>("TdmSelectProfileServer");
    registry.addProviderModule<TdmSelectTravelerServer>("TdmSelectTravelerServer");
    registry.addProviderModule<TdmServerTidewireProviders>("TdmServerTidewireProviders");
    registry.addProviderModule<TSelectPNREntryServer>("TSelectPNREntryServer");

    // Methods are registered apart from the modules, one whole set per call. What a set offers is
    // decided where the set is defined; a new set needs its own call here.
    registry.addMethods(AnonymizeProfileMethods::All);
    registry.addMethods(ProfileMethods::All);
    registry.addMethods(NewProfileMethods::All);
    registry.addMethods(AttachmentDataMethods::All);
    registry.addMethods(ProfileDupeCheckMethods::All);
}
