#include "features/query/model/lenttabs.h"

#include "platform/exception.h"

#include <QHash>

#include <mutex>

namespace LentTabs {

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

Maker makerOf(const QString &className)
{
    Makers &all = makers();
    std::lock_guard lock(all.mutex);
    return all.byClass.value(className);
}

} // namespace

void Register(const QString &className, Maker maker)
{
    Makers &all = makers();
    std::lock_guard lock(all.mutex);
    all.byClass.insert(className, std::move(maker));
}

bool IsRegistered(const QString &className)
{
    return static_cast<bool>(makerOf(className));
}

std::unique_ptr<TManagerTabBuffer> Make(const QString &className, TManagerQueryBuffer *owner, const Setup &setup)
{
    const Maker maker = makerOf(className);
    if (!maker)
        throw Exception(NotRegistered(className));
    return maker(owner, setup);
}

QString NotRegistered(const QString &className)
{
    return QStringLiteral("The filter tab %1 is not registered.").arg(className);
}

} // namespace LentTabs
