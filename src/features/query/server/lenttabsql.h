#pragma once

#include "features/query/model/managerquerybuffer.h"
#include "features/query/server/managersqlsteps.h"

#include <QString>

#include <functional>
#include <memory>

/**
 * The statements of the filter tabs one feature lends to another feature's
 * manager (see LentTabs for the tabs themselves): the step each adds to the
 * borrowing manager's statement and its query fork. The owning feature
 * registers both under the tab's class name from its server registration.
 */
namespace LentTabSql {

/// One lent tab's part of the borrowing manager's statement.
struct Step
{
    TKSPlusSQLGenerator &g;
    /// What the result columns read.
    const ManagerSteps::ColumnFlags &columns;
    /// Some tab asked for the grouping form (top X).
    bool grouping = false;
    /// In and out: the statement needs unique rows.
    bool distinct = false;
    /// The borrowing filter has travel-history criteria.
    bool travelHistoryCriteria = false;
    /// Out: the tab added a condition.
    bool added = false;
};

using Builder = std::function<void(TManagerTabBuffer &tab, Step &step)>;
using ForkMaker = std::function<std::unique_ptr<TQueryFork>()>;
using Predicate = std::function<bool(const TManagerTabBuffer &tab)>;

struct Criteria
{
    Builder build;
    /// Empty for a tab that needs no fork.
    ForkMaker fork;
    /**
     * Whether the tab's criteria leave the borrowing profile statement free to
     * read the travel history through the invoice EXISTS form. Empty: only
     * while the tab is in its initial state.
     */
    Predicate keepsInvoiceExists;
};

/// Registers (or replaces) the statements of the tab `className`.
void Register(const QString &className, Criteria criteria);

/// Adds the tab's step to `step`; raises LentTabs::NotRegistered while no feature registered it.
void Build(TManagerTabBuffer &tab, Step &step);

/// See Criteria::keepsInvoiceExists; raises LentTabs::NotRegistered for a tab no feature registered.
bool KeepsInvoiceExists(const TManagerTabBuffer &tab);

/// The tab's fork; null for a tab without one. Raises LentTabs::NotRegistered for a tab no feature registered.
std::unique_ptr<TQueryFork> MakeFork(const QString &className);

} // namespace LentTabSql
