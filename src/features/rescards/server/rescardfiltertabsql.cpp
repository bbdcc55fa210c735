#include "features/rescards/server/rescardfiltertabsql.h"

#include "features/rescards/model/rescardfiltertab.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/server/lenttabsql.h"
#include "features/rescards/server/rescardtabsql.h"

using namespace Qt::StringLiterals;

namespace {

// One res card per profile (the form of "does NOT have" and of the grouping pass).
void addOnePerProfile(const TResCardTabBuffer2 &rc, LentTabSql::Step &step, const ResCardJoinNeeds &needs)
{
    TKSPlusSQLGenerator &g = step.g;
    ResCardTabSql(rc).BuildFromJoin3a(g, ResCardAliases::Managers(), needs);
    if (rc.HasExcludeFilters()) {
        g.Where().AddItem(u"RC.RESCARDNO IS NULL"_s);
        step.added = false;
    } else {
        step.added = ResCardTabSql(rc).BuildWhere(g, ResCardAliases::Managers());
        step.distinct = step.distinct || step.added;
    }
    if (!step.added)
        return;
    if (g.TopXClientSales <= 0 && g.Having().Count() == 0) {
        if (rc.cbCheckBookings.value == 1)
            g.ManagerOverride = moResvBookingExists;
    } else {
        g.ManagerOverride = moNone;
    }
}

// The res card criteria of a profile statement: as joins, or in an EXISTS beside travel-history criteria.
void buildProfileStep(TManagerTabBuffer &buffer, LentTabSql::Step &step)
{
    const auto &rc = dynamic_cast<const TResCardTabBuffer2 &>(buffer);
    ResCardJoinNeeds needs;
    needs.resCard = step.columns.resCard;
    needs.resDestination = step.columns.resDestination;
    if (rc.cbMainFilterType.value == 2 || step.grouping) {
        addOnePerProfile(rc, step, needs);
        return;
    }
    TKSPlusSQLGenerator &g = step.g;
    if (g.OriginalManagerType == omtResCard || !step.travelHistoryCriteria) {
        step.added = BuildResCardSQL(rc, g, QString(), needs, step.distinct);
        return;
    }
    ManagerSteps::AddExistsSubSelect(g, u"a_RC.RESCARDNO"_s, [&](TKSPlusSQLGenerator &s) {
        step.added = BuildResCardSQL(rc, s, u"a_"_s, needs, step.distinct);
    });
}

// The invoice EXISTS form of a client-only profile statement still holds a res card branch criterion.
bool keepsInvoiceExists(const TManagerTabBuffer &buffer)
{
    const auto &rc = dynamic_cast<const TResCardTabBuffer2 &>(buffer);
    return rc.cbMainFilterType.value == 1 && !rc.cbResBranch.IsInitialState();
}

} // namespace

void LendResCardFilterTabSql()
{
    LendResCardFilterTab();
    LentTabSql::Register(u"TResCardTabBuffer2"_s, {buildProfileStep, {}, keepsInvoiceExists});
}
