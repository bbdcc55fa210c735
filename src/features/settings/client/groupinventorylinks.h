#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TDMAppServerClient;

/**
 * The group IDs of the inventory records an inventory group holds, as the
 * group entry shows them. The feature that keeps the inventory installs the
 * look-up from its client registration; while none is installed a group
 * holds none.
 */
class GroupInventoryLinks
{
public:
    using Lookup = std::function<QStringList(TDMAppServerClient *connection, const QString &group)>;

    /// Installs the look-up (an empty one uninstalls it) and answers the previous one.
    static Lookup SetLookup(Lookup lookup);
    static QStringList GroupIDs(TDMAppServerClient *connection, const QString &group);

private:
    static Lookup &installed();
};
