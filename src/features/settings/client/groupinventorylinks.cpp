/*
 * Holds one shared look-up in a function-local static, created on first use, so a feature can
 * install its own whatever the order of static initialisation.
 */
#include "features/settings/client/groupinventorylinks.h"

#include <utility>

GroupInventoryLinks::Lookup &GroupInventoryLinks::installed()
{
    static Lookup lookup;
    return lookup;
}

GroupInventoryLinks::Lookup GroupInventoryLinks::SetLookup(Lookup lookup)
{
    return std::exchange(installed(), std::move(lookup));
}

QStringList GroupInventoryLinks::GroupIDs(TDMAppServerClient *connection, const QString &group)
{
    const Lookup &lookup = installed();
    return lookup ? lookup(connection, group) : QStringList();
}
