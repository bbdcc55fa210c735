/*
 * Enters the settings feature's modules and methods in the registry the caller passes in. Six
 * modules are added together with a kind, UpdateDataset or Provider, and five more go in through
 * addProviderModule. The method sets of the bank and the agency settings modules follow. The names
 * are the class names written out as text, so renaming a class does not change the name it is
 * registered under.
 */
#include "features/settings/server/settingsserverregistration.h"

#include "features/settings/server/bankmethods.h"
#include "features/settings/server/tdmbranchserver.h"
#include "features/settings/server/tdmgroupsserver.h"
#include "features/settings/server/tdmlumrpubserver.h"
#include "features/settings/server/tdmreportheaderfooterserver.h"
#include "features/settings/server/tdmserverbank.h"
#include "features/settings/server/tdmserverbranch.h"
#include "features/settings/server/tdmserverglobalsettings.h"
#include "features/settings/server/tdmserverheaderfooter.h"
#include "features/settings/server/tdmservertraveltype.h"
#include "features/settings/server/tdmtravelcatdefaultsserver.h"
#include "features/settings/server/tdmvelorsettingsserver.h"
#include "features/settings/server/velorsettingsmethods.h"
#include "server/serverregistry.h"

void RegisterSettingsServer(ServerRegistry &registry)
{
    registry.addModule<TdmServerBank>("TdmServerBank", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerBranch>("TdmServerBranch", RemoteModuleKind::Provider);
    registry.addModule<TdmServerGlobalSettings>("TdmServerGlobalSettings", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerHeaderFooter>("TdmServerHeaderFooter", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerTravelType>("TdmServerTravelType", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmVelorSettingsServer>("TdmVelorSettingsServer", RemoteModuleKind::Provider);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmBranchServer>("TdmBranchServer");
    registry.addProviderModule<TdmGroupsServer>("TdmGroupsServer");
    registry.addProviderModule<TdmLumrPubServer>("TdmLumrPubServer");
    registry.addProviderModule<TdmReportHeaderFooterServer>("TdmReportHeaderFooterServer");
    registry.addProviderModule<TdmTravelCatDefaultsServer>("TdmTravelCatDefaultsServer");

    // The bank method set carries the class name "TdmServerBank", the same text the bank module is
    // registered under above; keep the two equal.
    registry.addMethods(BankMethods::All);
    registry.addMethods(VelorSettingsMethods::All);
}
