/*
 * Keeps one table from tab name to a pair of frame makers, shared by all functions here. Owners
 * must register before a maker is asked for; the Has functions test without throwing.
 */
#include "features/query/ui/filtertabregistry.h"

#include "platform/exception.h"

#include <QHash>

namespace FilterTabRegistry {
namespace {

// A function-local static is built on first use, so registering works even during static
// initialisation.
QHash<QString, FilterTab> &tabs()
{
    static QHash<QString, FilterTab> registered;
    return registered;
}

// `level` picks which maker to read. An unknown name and a known tab lacking that level throw
// alike. The maker is returned by copy, so it outlives a later Unregister.
FrameMaker makerOf(const QString &name, FrameMaker FilterTab::*level)
{
    const auto found = tabs().constFind(name);
    if (found == tabs().constEnd() || !((*found).*level))
        throw Exception(QStringLiteral("No filter tab is registered as ") + name);
    return (*found).*level;
}

} // namespace

void Register(const QString &name, FilterTab tab)
{
    // One maker is enough to register; inserting replaces both levels of an earlier entry.
    if (!tab.level2 && !tab.level3)
        tabs().remove(name);
    else
        tabs().insert(name, std::move(tab));
}

void Unregister(const QString &name)
{
    tabs().remove(name);
}

bool HasLevel2(const QString &name)
{
    const auto found = tabs().constFind(name);
    return found != tabs().constEnd() && bool(found->level2);
}

bool HasLevel3(const QString &name)
{
    const auto found = tabs().constFind(name);
    return found != tabs().constEnd() && bool(found->level3);
}

FrameMaker Level2Maker(const QString &name)
{
    return makerOf(name, &FilterTab::level2);
}

FrameMaker Level3Maker(const QString &name)
{
    return makerOf(name, &FilterTab::level3);
}

TfrBaseFilter *NewLevel2(const QString &name)
{
    return Level2Maker(name)();
}

TfrBaseFilter *NewLevel3(const QString &name)
{
    return Level3Maker(name)();
}

} // namespace FilterTabRegistry
