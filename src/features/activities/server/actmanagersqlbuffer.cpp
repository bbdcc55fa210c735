#include "features/activities/server/actmanagersqlbuffer.h"

#include "features/activities/server/activitytabsql.h"
#include "features/activities/server/activityloginrules.h"
#include "features/profiles/server/profilemanagersteps.h"
#include "features/profiles/server/profilecolumnsteps.h"
#include "features/query/sql/tcollist.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString ProfileOuterJoin = u"LEFT /*OVERRIDE*/ OUTER JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"_s;

bool profileJoined(TKSPlusSQLGenerator &g)
{
    return g.From().IndexOfContains(0, u" PROFILE P ON "_s) >= 0;
}

/// Some item names the profile's columns: the default columns, or a join on the profile's key.
bool profileReferenced(TKSPlusSQLGenerator &g)
{
    static const QRegularExpression column(u"(^|[^A-Za-z0-9_$])P\\."_s);
    for (const TCustomSQLClause *clause : {static_cast<TCustomSQLClause *>(&g.Select()),
                                           static_cast<TCustomSQLClause *>(&g.From()),
                                           static_cast<TCustomSQLClause *>(&g.Where())})
        for (int i = 0; i < clause->Count(); ++i)
            if (clause->Item(i).contains(column))
                return true;
    return false;
}

ProfGenInfoTabSql::Aliases genInfoAliases()
{
    return {};
}

} // namespace

void ActManagerSqlBuffer::SetSelectCountClause(TKSPlusSQLGenerator &g)
{
    g.Select().Add(g.From().Count() < 2 ? u"COUNT(AC.ACTIVITYNO)"_s : u"COUNT(DISTINCT AC.ACTIVITYNO)"_s);
}

void ActManagerSqlBuffer::buildActivitySQL(TKSPlusSQLGenerator &g, bool countOnly, const TColList *manColumns)
{
    bool distinct = false;
    const bool groupingPass = g.WillHaveGroupByHavingClause;

    // 1-2. The activity drives the statement.
    const TManagerOverride entryOverride = ManagerSteps::StartStatement(g, u"ACTIVITY AC"_s);

    // 3-4. What the result columns need joined.
    const ManagerSteps::ColumnFlags flags = ManagerSteps::ColumnFlagsOf(manColumns, entryOverride);
    if (flags.traveler)
        ManagerSteps::AddTravelerContactJoins(g, manColumns, flags.travelerAddress, flags.travelerPhone,
                                              flags.travelerFax, flags.travelerEmail, flags.travelerWeb);

    // 5. The activity's profile.
    TProfGenInfoTabBuffer2 &genInfo = tabGenInfo();
    ProfGenInfoTabSql::Added added;
    if (genInfo.mainFilterType == 2) {
        ProfGenInfoTabSql(genInfo).BuildFromJoin3(g, genInfoAliases(), ManagerSteps::GenInfoForces(flags));
    } else if (genInfo.mainFilterType == 1) {
        g.From().AddItem(genInfo.IsInitialState(true) ? ProfileOuterJoin
                                                      : u"LEFT JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"_s);
        ProfGenInfoTabSql(genInfo).BuildFromJoin2(g, genInfoAliases(), ManagerSteps::GenInfoForces(flags));
        ProfGenInfoTabSql(genInfo).BuildWhere(g, u"P"_s, u"A"_s, u"AD"_s, u"SD"_s, u"PTC"_s, u"TG"_s, added, false);
    } else if (flags.profile) {
        g.From().AddItem(ProfileOuterJoin);
    }
    distinct = distinct || genInfo.UseDistinct || !manColumns || added.comm || added.spDt || added.prTv;

    // 6. The activity criteria; "does NOT have" adds none to the activity's own
    // statement. The action dates the columns show are joined all the same.
    TActivityTabBuffer2 &activity = tabActivity();
    if (activity.cbMainFilterType.value == 1) {
        if (ActivityTabSql(activity).BuildFromJoin1(g, u"P"_s, u"AC"_s, u"D"_s, flags.act, flags.actDates)) {
            ActivityTabSql(activity).BuildWhere(g, u"P"_s, u"AC"_s, u"D"_s);
            if (g.ManagerOverride != moActivity)
                g.ManagerOverride = moNone;
        }
    } else if (flags.actDates) {
        g.From().AddItem(u"LEFT /*OVERRIDE*/ OUTER JOIN ACTDATETIME D ON AC.ACTIVITYNO=D.ACTIVITY_LINKNO"_s);
    }

    // 7. The profile's communications.
    if (ManagerSteps::AddProfileCommunications(g, tabCommunication(), flags.comm, groupingPass))
        distinct = true;

    // 8. Column joins and the SELECT list.
    ManagerSteps::MoveResCardFirst(g, entryOverride);
    if (!countOnly)
        ManagerSteps::AddColumnJoins(g, flags, manColumns);
    // BLOB columns are selected whole: Firebird takes them under DISTINCT,
    // GROUP BY and UNION, and a cast would cut a long note.
    ManagerSteps::AddSelectList(g, countOnly, manColumns, flags.specialDate, [&] { SetSelectCountClause(g); },
                                [&](const TColItem &column) {
                                    return ManagerSteps::PlainSelectItem(
                                        column, ManagerSteps::PrefixOf(manColumns, column.TableName));
                                });

    // Without profile criteria the profile is joined only for the columns that
    // name it; the default columns and the communication and traveler joins
    // name it too, and would otherwise read a table the statement lacks.
    if (!profileJoined(g) && profileReferenced(g))
        g.From().Insert(1, ProfileOuterJoin);

    // 9. Unique rows: DISTINCT with a BLOB column, else a GROUP BY over the SELECT list.
    ManagerSteps::SetUniqueRows(g, countOnly, distinct, manColumns && manColumns->ContainsBLOBField() >= 0);
}

void ActManagerSqlBuffer::BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly,
                                        const TColList *manColumns, bool isLevel1)
{
    Q_UNUSED(isLevel1);
    g.ClearClauses();
    buildActivitySQL(g, countOnly, manColumns);
    if (g.Having().Count() > 0 || g.GroupBy().Count() > 0) {
        g.ClearClauses();
        g.WillHaveGroupByHavingClause = true;
        buildActivitySQL(g, countOnly, manColumns);
    }
    g.HasExclude = tabActivity().cbMainFilterType.value == 2;
    ManagerSteps::CheckTypeOtherRight(tabGenInfo(), &m_login.permissions);
    ActivityLoginRules::RequireRestrictions(g, m_login, u"AC"_s, u"P"_s);
    g.Evaluate();
    if (sql) {
        sql->clear();
        sql->append(g.SQL());
    }
}
