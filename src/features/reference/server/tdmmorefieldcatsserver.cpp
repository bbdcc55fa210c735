/*
 * Hands the base module its table and refusal text; QT_TRANSLATE_NOOP only marks that text for
 * later translation.
 */
#include "features/reference/server/tdmmorefieldcatsserver.h"

#include "features/reference/model/referencetables.h"

#include <QtGlobal>

TdmMoreFieldCatsServer::TdmMoreFieldCatsServer()
    : MoreFieldCatServer(
          ReferenceTables::MoreFieldCat,
          QT_TRANSLATE_NOOP("MoreFieldCatServer", "More Field Cat Deletion Not Allowed."))
{
}
