#include "features/query/ui/managertabs.h"

#include <map>

namespace {

std::map<TManager, ManagerTabs::Maker> &makers()
{
    // Registered and read on the GUI thread only.
    static std::map<TManager, ManagerTabs::Maker> registered;
    return registered;
}

} // namespace

void ManagerTabs::Register(TManager manager, Maker maker)
{
    if (maker)
        makers()[manager] = std::move(maker);
    else
        makers().erase(manager);
}

QueryManagerTab ManagerTabs::Make(TManager manager, TKSCache &cache)
{
    const auto found = makers().find(manager);
    return found != makers().end() ? found->second(cache) : QueryManagerTab{};
}
