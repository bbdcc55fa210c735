#include "features/reference/server/tdmnewprofdefaultserver.h"

#include "features/reference/server/referencetables.h"

TdmNewProfDefaultServer::TdmNewProfDefaultServer()
    : LookupProviderServer({.table = &ReferenceTables::NewProfDefault, .orderBy = QStringLiteral("NEWPROFDEFNO")})
{
}
