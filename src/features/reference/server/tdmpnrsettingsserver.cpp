/*
 * Sets up the lookup provider for PNRSetting, with rows sorted by their key.
 */
#include "features/reference/server/tdmpnrsettingsserver.h"

#include "features/reference/model/referencetables.h"

TdmPNRSettingsServer::TdmPNRSettingsServer()
    : LookupProviderServer({.table = &ReferenceTables::PNRSetting, .orderBy = QStringLiteral("PNRSETTINGNO")})
{
}
