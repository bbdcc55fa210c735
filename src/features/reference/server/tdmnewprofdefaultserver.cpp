/*
 * Sets up the lookup provider for NewProfDefault, sorted by key so the first row is predictable.
 */
#include "features/reference/server/tdmnewprofdefaultserver.h"

#include "features/reference/model/referencetables.h"

TdmNewProfDefaultServer::TdmNewProfDefaultServer()
    : LookupProviderServer({.table = &ReferenceTables::NewProfDefault, .orderBy = QStringLiteral("NEWPROFDEFNO")})
{
}
