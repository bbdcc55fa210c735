#pragma once

#include "features/query/model/managertypes.h"

#include <functional>

class QWidget;
class TKSCache;
class TfrQueryManager;
class TfrQueryViews;

/// How a tab of the manager window is made when it is first needed; empty: the tab stays hidden.
struct QueryManagerTab
{
    /// The tab's query frame with its own sources set (the window adds the shared ones).
    std::function<TfrQueryManager *(QWidget *parent)> createFrame;
    /// The tab's saved-views frame on `sheet`.
    std::function<TfrQueryViews *(QWidget *sheet)> createViews;
    /// The toolbar's new-record command for the tab's records; empty: the button stays disabled.
    std::function<void(TfrQueryManager &frame)> newRecord;
    /// The duplicate checker of the tab's records, its options dialog first; true when it ran. Empty: none.
    std::function<bool(TfrQueryManager &frame)> openDupeChecker;

    explicit operator bool() const { return createFrame && createViews; }
};

/**
 * The manager tabs whose frames live in the feature of the records they list
 * (Profiles, Res Cards): each feature's screens register how their tab is made
 * over the application cache, and the manager window's sources read them.
 */
namespace ManagerTabs {

using Maker = std::function<QueryManagerTab(TKSCache &cache)>;

/// Makes `manager`'s tab with `maker` from now on; an empty maker withdraws it.
void Register(TManager manager, Maker maker);

/// `manager`'s tab over `cache`; empty when no feature registered one.
QueryManagerTab Make(TManager manager, TKSCache &cache);

} // namespace ManagerTabs
