/*
 * Adds the document template module to the server registry as a provider, under the serverModule
 * name its remote declaration carries.
 */
#include "features/templates/server/templatesserverregistration.h"

#include "features/templates/server/tdmdoctemplatesserver.h"
#include "server/serverregistry.h"

void RegisterTemplatesServer(ServerRegistry &registry)
{
    registry.addModule<TdmDocTemplatesServer>("TdmDocTemplatesServer", RemoteModuleKind::Provider);
}
