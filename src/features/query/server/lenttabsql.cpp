#include "features/query/server/lenttabsql.h"

#include "features/query/model/lenttabs.h"

#include "platform/exception.h"

#include <QHash>

#include <mutex>

namespace LentTabSql {

namespace {

struct Registered
{
    std::mutex mutex;
    QHash<QString, Criteria> byClass;
};

Registered &registered()
{
    static Registered all;
    return all;
}

Criteria criteriaOf(const QString &className)
{
    Registered &all = registered();
    std::lock_guard lock(all.mutex);
    const auto found = all.byClass.constFind(className);
    if (found == all.byClass.cend())
        throw Exception(LentTabs::NotRegistered(className));
    return *found;
}

} // namespace

void Register(const QString &className, Criteria criteria)
{
    Registered &all = registered();
    std::lock_guard lock(all.mutex);
    all.byClass.insert(className, std::move(criteria));
}

void Build(TManagerTabBuffer &tab, Step &step)
{
    const Criteria criteria = criteriaOf(tab.ClassName());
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
