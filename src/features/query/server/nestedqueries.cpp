/*
 * Keeps a process-wide table of factories for nested query modules, filled at registration and
 * asked by class name; one mutex guards its reads and writes.
 */
#include "features/query/server/nestedqueries.h"

#include "server/serverregistry.h"

#include <QHash>

#include <mutex>

namespace NestedQueries {

namespace {

struct Makers
{
    std::mutex mutex;
    QHash<QString, Maker> byClass;
};

Makers &makers()
{
    static Makers registered;
    return registered;
}

} // namespace

void Register(const QString &className, Maker maker)
{
    Makers &all = makers();
    std::lock_guard lock(all.mutex);
    all.byClass.insert(className, std::move(maker));
}

void RegisterServed(const ServerRegistry &registry)
{
    for (const NestedQuery &query : registry.nestedQueries())
        Register(query.className, query.create);
}

std::unique_ptr<TdmServerBaseQuery> Make(const QString &className)
{
    // The maker is copied out and called after the lock is released, so one that itself uses this
    // registry does not deadlock.
    Maker maker;
    {
        Makers &all = makers();
        std::lock_guard lock(all.mutex);
        maker = all.byClass.value(className);
    }
    return maker ? maker() : nullptr;
}

} // namespace NestedQueries
