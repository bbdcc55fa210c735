/*
 * Runs the inherited step first, then the more-field hook if one is installed.
 */
#include "features/dashboard/server/tdmdashmanagerservers.h"

void TdmDashProfileManagerServer::DoReinitializeColumnList()
{
    TdmProfileManagerServer::DoReinitializeColumnList();
    if (ColumnListHooksInUse().reinitializeMoreFields)
        ColumnListHooksInUse().reinitializeMoreFields(ColumnList());
}
