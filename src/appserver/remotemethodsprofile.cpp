#include "appserver/remotemodulemethods.h"

void AddProfileRemoteMethods(RemoteMethodTable &table)
{
    Q_UNUSED(table);
}
