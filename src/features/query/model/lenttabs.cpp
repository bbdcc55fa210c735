/*
 * Keeps a process-wide registry of tab makers by class name and builds tabs from it. Register must
 * run before Make asks for that name.
 */
#include "features/query/model/lenttabs.h"

#include "platform/exception.h"
#include "util/namedregistry.h"

namespace LentTabs {

namespace {

// A function-local static exists from the first call on, so registration does not depend on
// initialization order between source files.
NamedRegistry<Maker> &makers()
{
    static NamedRegistry<Maker> registered;
    return registered;
}

// An unknown name yields an empty function, which IsRegistered and Make test for.
Maker makerOf(const QString &className)
{
    return makers().Find(className).value_or(Maker());
}

} // namespace

void Register(const QString &className, Maker maker)
{
    makers().Register(className, std::move(maker));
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
