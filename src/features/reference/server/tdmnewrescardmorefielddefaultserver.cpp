/*
 * Serves NewResMoreFieldDefault sorted by category link; TdmNewRescardDefaultServer also creates
 * one to save both deltas together.
 */
#include "features/reference/server/tdmnewrescardmorefielddefaultserver.h"

#include "features/reference/model/referencetables.h"

TdmNewResCardMoreFieldDefaultServer::TdmNewResCardMoreFieldDefaultServer()
    : LookupProviderServer(
          {.table = &ReferenceTables::NewResMoreFieldDefault, .orderBy = QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")})
{
}
