#pragma once

#include "features/query/model/managerlogin.h"
#include "features/query/model/tabbuffer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TManagerQueryBuffer;

/**
 * The filter tabs one feature lends to another feature's manager filter (the
 * profile filter's activity and res card tabs). The feature that owns a tab
 * registers its maker under the tab's class name from its own registration,
 * which every process runs at start-up; the borrowing filter asks for it by
 * that name, so neither feature links the other.
 */
namespace LentTabs {

/// What a lent tab may take from the filter that borrows it.
struct Setup
{
    /// The login's rights and limits; without one, no limit applies.
    const TKSUserPermissions *login = nullptr;
    ActivityLogin activityLogin;
    /// The allowed branch numbers, one an item; kept by the borrowing filter.
    const QStringList *branchesAllowed = nullptr;
    /// The user-defined field categories the login may read, in their order.
    QList<TabValues::MoreFieldRows::Category> moreFieldCategories;
};

using Maker = std::function<std::unique_ptr<TManagerTabBuffer>(TManagerQueryBuffer *owner, const Setup &setup)>;

/// Registers (or replaces) the maker of the tab `className`.
void Register(const QString &className, Maker maker);

/// True while a maker of `className` is registered.
bool IsRegistered(const QString &className);

/**
 * A new tab `className` of `owner`. Raises "The filter tab <name> is not
 * registered." while no feature registered it: a filter without one of its
 * tabs would read and write other streams than the stored ones.
 */
std::unique_ptr<TManagerTabBuffer> Make(const QString &className, TManagerQueryBuffer *owner, const Setup &setup);

/// The text raised for a tab no feature registered.
QString NotRegistered(const QString &className);

} // namespace LentTabs
