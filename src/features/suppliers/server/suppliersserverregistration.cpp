/*
 * Puts three modules and the provider module's one remotely called method into the registry it is
 * given, and keeps nothing itself.
 */
#include "features/suppliers/server/suppliersserverregistration.h"

#include "features/suppliers/server/suppliermethods.h"
#include "features/suppliers/server/tdmselectvendortidewireserver.h"
#include "features/suppliers/server/tdmtwproviderserver.h"
#include "features/suppliers/server/tdmusertidewireserver.h"
#include "server/serverregistry.h"

void RegisterSuppliersServer(ServerRegistry &registry)
{
    // The class names given here equal the serverModule texts in the modules' remote class
    // declarations, so both change together.
    registry.addProviderModule<TdmTWProviderServer>("TdmTWProviderServer");
    registry.addMethods(SupplierMethods::All);
    registry.addProviderModule<TdmUserTidewireServer>("TdmUserTidewireServer");
    registry.addModule<TdmSelectVendorTidewireServer>("TdmSelectVendorTidewireServer",
                                                     RemoteModuleKind::ReadOnlyProvider);
}
