/*
 * Turns the activity tab of a profile filter into SQL and registers that step together with the
 * tab's fork. The step takes one of three ways: a NOT EXISTS for profiles without matching
 * activities, a join holding the criteria for top-X or grouped statements, or a plain join with
 * WHERE items. ActivityTabSql writes the texts, and the step adjusts the manager override and the
 * distinct flag of the statement.
 */
#include "features/activities/server/activityfiltertabsql.h"

#include "features/activities/model/activityfiltertab.h"
#include "features/activities/model/activitytabbuffer.h"
#include "features/activities/server/activityqueryfork.h"
#include "features/activities/server/activitytabsql.h"
#include "features/query/server/lenttabsql.h"

using namespace Qt::StringLiterals;

namespace {

// Profiles that have no matching activity: a NOT EXISTS over the activities.
void addNoActivity(const ActivityTabSql &sql, LentTabSql::Step &step, const QString &p)
{
    // A separate generator collects the sub-select, and the XX aliases keep it apart from an AC or
    // D in the outer statement.
    TKSPlusSQLGenerator s;
    sql.BuildFromJoin1(s, p, u"XXAC"_s, u"XXD"_s, step.columns.act, step.columns.actDates);
    sql.BuildWhere(s, p, u"XXAC"_s, u"XXD"_s);
    if (s.From().Count() == 0)
        return;
    // The sub-select starts from the activity: its join line becomes the
    // first FROM item and the join condition a WHERE item.
    const QString first = s.From().Item(0);
    const qsizetype join = first.indexOf(u"JOIN "_s, 0, Qt::CaseInsensitive);
    if (join >= 0) {
        // The 5 skips "JOIN " and the 4 below skips " ON ". "LEFT JOIN ACTIVITY XXAC ON
        // P.PROFILENO=XXAC.PROFILE_LINKNO" gives the FROM item "ACTIVITY XXAC" and the WHERE item
        // "P.PROFILENO=XXAC.PROFILE_LINKNO", which ties the sub-select to the outer profile.
        const QString rest = first.mid(join + 5);
        const qsizetype on = rest.indexOf(u" ON "_s, 0, Qt::CaseInsensitive);
        if (on >= 0) {
            s.From().SetItem(0, rest.left(on).trimmed());
            s.Where().AddItem(rest.mid(on + 4).trimmed());
        }
    }
    s.Select().Add(u"XXAC.ACTIVITYNO"_s);
    s.Evaluate();
    step.g.Where().AddItem(u"NOT EXISTS ("_s + ManagerSteps::OneLineSQL(s) + u')');
}

// The activity criteria of a profile statement.
void buildProfileStep(TManagerTabBuffer &buffer, LentTabSql::Step &step)
{
    auto &act = dynamic_cast<TActivityTabBuffer2 &>(buffer);
    const ActivityTabSql sql(act);
    TKSPlusSQLGenerator &g = step.g;
    const QString p = u"P"_s;
    // Tested first, so an excluding filter takes the NOT EXISTS even in a top-X or grouped
    // statement.
    if (act.cbMainFilterType.value == 2) {
        addNoActivity(sql, step, p);
        return;
    }
    if (g.TopXClientSales > 0 || step.grouping) {
        if (sql.BuildFromJoin3(g, p, u"AC"_s, u"D"_s, step.columns.act, step.columns.actDates)
            && g.ManagerOverride != moActivity)
            g.ManagerOverride = moNone;
        return;
    }
    if (sql.BuildFromJoin1(g, p, u"AC"_s, u"D"_s, step.columns.act, step.columns.actDates)) {
        sql.BuildWhere(g, p, u"AC"_s, u"D"_s);
        // An override already set to moActivity is kept.
        if (g.ManagerOverride != moActivity)
            g.ManagerOverride = moNone;
        // The plain join returns a profile once for each matching activity or date row, so
        // duplicates have to be removed.
        step.distinct = true;
    }
}

} // namespace

void LendActivityFilterTabSql()
{
    LendActivityFilterTab();
    LentTabSql::Register(u"TActivityTabBuffer2"_s,
                         {buildProfileStep,
                          [] { return std::unique_ptr<TQueryFork>(std::make_unique<TQueryForkActivity>()); },
                          {}});
}
