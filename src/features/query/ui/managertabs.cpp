/*
 * Holds three tables keyed by manager, for query tabs, page tabs and new-record openers, which
 * outlive any window. Registering replaces or removes an entry. Make and MakePage run the stored
 * maker on the given cache at each call and keep no result, while NewRecord hands out the opener
 * itself.
 */
#include "features/query/ui/managertabs.h"

#include <map>

namespace {

// The map is built on first use, so even a registration made during static initialisation finds it
// ready.
std::map<TManager, ManagerTabs::Maker> &makers()
{
    // Registered and read on the GUI thread only.
    static std::map<TManager, ManagerTabs::Maker> registered;
    return registered;
}

std::map<TManager, ManagerTabs::PageMaker> &pageMakers()
{
    // Registered and read on the GUI thread only.
    static std::map<TManager, ManagerTabs::PageMaker> registered;
    return registered;
}

std::map<TManager, ManagerTabs::NewRecordOpener> &newRecordOpeners()
{
    // Registered and read on the GUI thread only.
    static std::map<TManager, ManagerTabs::NewRecordOpener> registered;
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
    // Looked up with find because indexing would add an empty maker, and calling an empty
    // std::function throws.
    const auto found = makers().find(manager);
    return found != makers().end() ? found->second(cache) : QueryManagerTab{};
}

void ManagerTabs::RegisterPage(TManager manager, PageMaker maker)
{
    if (maker)
        pageMakers()[manager] = std::move(maker);
    else
        pageMakers().erase(manager);
}

ManagerPageTab ManagerTabs::MakePage(TManager manager, TKSCache &cache)
{
    const auto found = pageMakers().find(manager);
    return found != pageMakers().end() ? found->second(cache) : ManagerPageTab{};
}

void ManagerTabs::RegisterNewRecord(TManager manager, NewRecordOpener opener)
{
    if (opener)
        newRecordOpeners()[manager] = std::move(opener);
    else
        newRecordOpeners().erase(manager);
}

ManagerTabs::NewRecordOpener ManagerTabs::NewRecord(TManager manager)
{
    // The caller gets a copy, which stays callable after the opener is withdrawn here.
    const auto found = newRecordOpeners().find(manager);
    return found != newRecordOpeners().end() ? found->second : NewRecordOpener{};
}
