/*
 * Looks up, by a tab's class name, the functions its owning feature registered and runs them for
 * the borrowing manager; registration has to come before the lookup, which otherwise throws.
 */
#include "features/query/server/lenttabsql.h"

#include "features/query/model/lenttabs.h"

#include "platform/exception.h"
#include "util/namedregistry.h"

namespace LentTabSql {

namespace {

NamedRegistry<Criteria> &registered()
{
    // Built on the first call, so registering works at whatever point of start-up it happens.
    static NamedRegistry<Criteria> all;
    return all;
}

Criteria criteriaOf(const QString &className)
{
    std::optional<Criteria> criteria = registered().Find(className);
    if (!criteria)
        throw Exception(LentTabs::NotRegistered(className));
    return std::move(*criteria);
}

} // namespace

void Register(const QString &className, Criteria criteria)
{
    registered().Register(className, std::move(criteria));
}

void Build(TManagerTabBuffer &tab, Step &step)
{
    const Criteria criteria = criteriaOf(tab.ClassName());
    // A registration without a builder leaves the step untouched.
    if (criteria.build)
        criteria.build(tab, step);
}

bool KeepsInvoiceExists(const TManagerTabBuffer &tab)
{
    const Criteria criteria = criteriaOf(tab.ClassName());
    return criteria.keepsInvoiceExists ? criteria.keepsInvoiceExists(tab) : tab.IsInitialState(false);
}

std::unique_ptr<TQueryFork> MakeFork(const QString &className)
{
    const Criteria criteria = criteriaOf(className);
    return criteria.fork ? criteria.fork() : nullptr;
}

} // namespace LentTabSql
