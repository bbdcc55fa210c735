/*
 * Supplies the category table and the message text; QT_TRANSLATE_NOOP only marks the text for
 * translation and leaves it unchanged here.
 */
#include "features/reference/server/tdmrescardmorefieldcatsserver.h"

#include "features/reference/model/referencetables.h"

#include <QtGlobal>

TdmRescardMoreFieldCatsServer::TdmRescardMoreFieldCatsServer()
    : MoreFieldCatServer(
          ReferenceTables::RescardMoreFieldCat,
          QT_TRANSLATE_NOOP("MoreFieldCatServer", "Res Card More Field Cat Deletion Not Allowed."))
{
}
