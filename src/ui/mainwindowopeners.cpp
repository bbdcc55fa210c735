/*
 * Keeps openers and availabilities in two hashes keyed by the upper-cased item name, and the names
 * themselves in a list as first spelled. Removing an opener leaves its name in the list, so a
 * caller walking Items() must expect an empty opener.
 */
#include "ui/mainwindowopeners.h"

#include <QHash>

namespace MainWindowOpeners {

namespace {

QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> registered;
    return registered;
}

QHash<QString, Availability> &availabilities()
{
    static QHash<QString, Availability> registered;
    return registered;
}

QStringList &items()
{
    static QStringList registered;
    return registered;
}

} // namespace

const QStringList &Items()
{
    return items();
}

void Register(const QString &item, Opener opener, Availability available)
{
    // Dropped first, so an item registered again without a condition does not keep the earlier
    // one.
    availabilities().remove(item.toUpper());
    if (!opener) {
        openers().remove(item.toUpper());
        return;
    }
    if (available)
        availabilities().insert(item.toUpper(), std::move(available));
    if (!items().contains(item, Qt::CaseInsensitive))
        items().append(item);
    openers().insert(item.toUpper(), std::move(opener));
}

Opener OpenerFor(const QString &item)
{
    return openers().value(item.toUpper());
}

Availability AvailabilityFor(const QString &item)
{
    return availabilities().value(item.toUpper());
}

} // namespace MainWindowOpeners
