#include "appserver/remotemodulemethods.h"

void AddDatasetModuleRemoteMethods(RemoteMethodTable &table)
{
    Q_UNUSED(table);
}
