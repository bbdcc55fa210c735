/*
 * Builds the SQL of the activity reports and leaves it prepared in MainQuery; only the total for
 * one user is also run here, on MiscQuery. The statements all go through selected(), which puts
 * the column lines, the FROM section, the report's own conditions, the login's visibility and the
 * record selection in that order. setPrepared() then binds the login name that the visibility
 * conditions may refer to. The ORDER BY is added after selected() returns, because it has to
 * follow the selection and the grouping.
 */
#include "features/reports/server/tdmactivityreportserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/reports/server/profilereportsql.h"
#include "features/reports/server/reportkeylist.h"
#include "util/stringfuncs.h"

using ProfileReportSql::Select;

namespace {

// Written without the colon, as findParam() wants it, and it has to match the :LOGINNAME of the
// conditions in addVisibility().
const QString LoginParam = QStringLiteral("LOGINNAME");

// Looks only for lines that begin with upper-case WHERE. A WHERE inside a line, such as the
// sub-select of AddCrossRefCondition(), does not count, so a statement's own WHERE must start its
// line.
bool hasWhere(const QStringList &sql)
{
    for (const QString &line : sql) {
        if (line.startsWith(QLatin1String("WHERE")))
            return true;
    }
    return false;
}

} // namespace

TdmActivityReportServer::TdmActivityReportServer() = default;
TdmActivityReportServer::~TdmActivityReportServer() = default;

// The IN test keeps each activity row once, however often its number is stored under the report's
// key.
void TdmActivityReportServer::AddCrossRefCondition(QStringList &sql)
{
    sql.append(QStringLiteral("AC.ACTIVITYNO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)"));
}

// Reads the manager's SQL line by line and relies on its layout: the table must stand alone on the
// line after FROM, spelled exactly "ACTDATETIME D". The lines "SELECT", "AC.SUBJECT", "FROM",
// "ACTDATETIME D" give true; "FROM ACTDATETIME D" on one line gives false.
bool TdmActivityReportServer::topTableIsActDateTime() const
{
    if (!IsCurrentView() || !CurrentQueryIsSql())
        return false;
    const QStringList manager = GetCurrentQuerySQL();
    int selects = 0;
    for (qsizetype at = 0; at < manager.size(); ++at) {
        const QString upper = manager.at(at).toUpper();
        // The second SELECT ends the search, so the tables of a sub-select or a further UNION part
        // do not decide the top table.
        if (StringFuncs::ContainsWholeWord(QStringLiteral("SELECT"), upper) && ++selects == 2)
            break;
        if (StringFuncs::ContainsWholeWord(QStringLiteral("FROM"), upper) && at + 1 < manager.size()
            && manager.at(at + 1) == u"ACTDATETIME D")
            return true;
    }
    return false;
}

// Both branches give the same aliases AC and D, so the column lists and conditions work with
// either. The order decides which rows survive: an activity without date-times has a row only when
// ACTIVITY comes first.
void TdmActivityReportServer::AddActivityFromClause(QStringList &sql) const
{
    if (topTableIsActDateTime())
        sql += {QStringLiteral("FROM"), QStringLiteral("ACTDATETIME D"),
                QStringLiteral("LEFT JOIN ACTIVITY AC ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO")};
    else
        sql += {QStringLiteral("FROM"), QStringLiteral("ACTIVITY AC"),
                QStringLiteral("LEFT JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO")};
    if (UseCrossRef() && !ReportID().isEmpty())
        sql.append(QStringLiteral("JOIN PROFILECROSSREF PCR ON AC.ACTIVITYNO=PCR.PROFILE_LINKNO AND PCR.LOGINNAME = "
                                  ":REPORTID"));
    // Needed even where no profile column is listed, because the allowed-agents condition of
    // addVisibility() reads P. It is a left join, so activities without a profile are not lost
    // here.
    sql.append(QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"));
}

// Relies on the aliases AC and P, so it must run after AddActivityFromClause(), and after the
// report's own conditions so that it can tell WHERE from AND.
void TdmActivityReportServer::addVisibility(QStringList &sql) const
{
    QStringList conditions;
    const TKSUserPermissions &rights = GetDatabaseDM().KSUserPermissions();
    // Other users' private activities stay hidden from every login but the database owner's.
    if (!m_showOthersPrivate && rights.ViewOwnActivitiesOnly() != 1 && !IsSysdbaLogin(GetDatabaseDM().AppUserName()))
        conditions.append(QStringLiteral("(AC.PRIVATE IS NULL OR AC.PRIVATE <> '1' OR AC.USERNAME = :LOGINNAME)"));
    switch (rights.ViewOwnActivitiesOnly()) {
    case 1:
        conditions.append(QStringLiteral("AC.USERNAME = :LOGINNAME"));
        break;
    // A profile passes when it is an allowed agent, has one as primary agent, or is of a type
    // other than I, C and A. For agents 5 and 9 both lists become the same two numbers, as arg()
    // replaces every %1. An activity without a profile has only nulls to compare and is left out.
    case 2: {
        const QList<qint64> agents =
            ReportKeyList::ParseStrict(rights.AgentsAllowedCommaText(), QStringLiteral("The allowed agents"));
        // No allowed agent keeps only the activities of profiles that are no client or agent.
        const QString list = agents.isEmpty() ? QStringLiteral("-1") : ReportKeyList::Joined(agents);
        conditions.append(QStringLiteral("((P.PROFILENO IN (%1)) OR (P.PRIMARYAGENT_LINKNO IN (%1)) OR (NOT "
                                         "P.PROFILETYPE_LINKCODE IN ('I','C','A')))")
                              .arg(list));
        break;
    }
    default:
        break;
    }
    for (const QString &condition : conditions) {
        // Asked again for each condition: without a WHERE the first one opens it and the second
        // then joins with AND. The OR conditions carry their own brackets, or the AND would bind
        // to only a part of them.
        if (hasWhere(sql)) {
            sql.append(QStringLiteral("AND ") + condition);
        } else {
            sql.append(QStringLiteral("WHERE"));
            sql.append(condition);
        }
    }
}

// Starts from a fresh list, so in a UNION the WHERE of an earlier part cannot mislead
// addVisibility(). GROUP BY lines are passed as `trailing` and not appended afterwards, so that
// AddRecordSelection() can place them behind its own conditions.
QStringList TdmActivityReportServer::selected(const QStringList &columns, const QStringList &where,
                                              const QStringList &trailing, bool addSort)
{
    QStringList sql = columns;
    AddActivityFromClause(sql);
    sql += where;
    addVisibility(sql);
    AddRecordSelection(sql, addSort, trailing);
    return sql;
}

void TdmActivityReportServer::setPrepared(ServerQuery &query, const QStringList &sql)
{
    SetPrepared(query, sql);
    // The parameter exists only when a visibility condition named it; a login without restrictions
    // has none. The name is bound in upper case, so AC.USERNAME is compared with the upper-case
    // form.
    if (Param *login = query.findParam(LoginParam))
        login->setAsString(GetDatabaseDM().AppUserName().toUpper());
}

void TdmActivityReportServer::PrepareActivityList()
{
    MainQuery().close();
    QStringList sql = selected(
        Select(QStringLiteral("SELECT"),
               {QStringLiteral("P.NAME"), QStringLiteral("AC.ACTIVITYNO"), QStringLiteral("AC.ACTTYPE_LINKNO"),
                QStringLiteral("AC.USERNAME"), QStringLiteral("AC.SUBJECT"), QStringLiteral("AC.PRIVATE"),
                QStringLiteral("AC.PRIORITY"), QStringLiteral("AC.REMARKS"), QStringLiteral("AC.ISTODO"),
                QStringLiteral("D.ACTDATETIME"), QStringLiteral("D.ALARMMINOFFSET"), QStringLiteral("D.COMPLETIONDATE")}),
        {}, {}, true);
    // Column 1 is the profile name and 2 the activity number, so these two must stay first in the
    // list above.
    AppendOrderBy(sql, QStringLiteral("1,2"));
    setPrepared(MainQuery(), sql);
}

// The five parts return the same columns: part number, user, activity type and count. An open type
// 0 item with an alarm counts in parts 1, 2, 3 and 4, so the parts overlap and must not be added
// up. COUNT(*) counts joined rows: an activity with three date-times counts three times.
void TdmActivityReportServer::PrepareUserStats()
{
    MainQuery().close();
    struct Part
    {
        QStringList head;
        QStringList where;
        bool byType;
    };
    // Also true where the left join found no date-time, so such an activity counts as open.
    const QString openItem = QStringLiteral("AND D.COMPLETIONDATE IS NULL");
    // The brackets keep the OR together; without them the completion test would apply to type 2
    // alone.
    const QString remindersAndMailers = QStringLiteral("(AC.ACTTYPE_LINKNO = 0 OR AC.ACTTYPE_LINKNO = 2)");
    // Part 1 has no activity type and gives -1 in its place, so that the UNION columns line up.
    const Part parts[] = {
        {{QStringLiteral("SELECT"), QStringLiteral("1,"), QStringLiteral("AC.USERNAME,"), QStringLiteral("-1,")}, {}, false},
        {{QStringLiteral("SELECT 2,"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.ACTTYPE_LINKNO,")}, {}, true},
        {{QStringLiteral("SELECT"), QStringLiteral("3,"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.ACTTYPE_LINKNO,")},
         {QStringLiteral("WHERE"), remindersAndMailers, openItem},
         true},
        {{QStringLiteral("SELECT"), QStringLiteral("4,"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.ACTTYPE_LINKNO,")},
         {QStringLiteral("WHERE"), QStringLiteral("AC.ACTTYPE_LINKNO = 0"), openItem,
          QStringLiteral("AND D.ALARMMINOFFSET IS NOT NULL")},
         true},
        {{QStringLiteral("SELECT"), QStringLiteral("5,"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.ACTTYPE_LINKNO,")},
         {QStringLiteral("WHERE"), remindersAndMailers, QStringLiteral("AND D.COMPLETIONDATE IS NOT NULL")},
         true},
    };
    QStringList sql;
    for (const Part &part : parts) {
        if (!sql.isEmpty())
            sql.append(QStringLiteral("UNION ALL"));
        // The grouping must follow the part's columns: part 1 gives one row per user, the others
        // one per user and type. A group without rows gives no row, not a zero.
        const QStringList grouping = part.byType
            ? QStringList{QStringLiteral("GROUP BY"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.ACTTYPE_LINKNO")}
            : QStringList{QStringLiteral("GROUP BY"), QStringLiteral("AC.USERNAME")};
        sql += selected(part.head + QStringList{QStringLiteral("COUNT(*) CNT")}, part.where, grouping, false);
    }
    // Sorts the whole union by user, then part, then type.
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2,"), QStringLiteral("1,"), QStringLiteral("3")};
    setPrepared(MainQuery(), sql);
}

void TdmActivityReportServer::PrepareUserBySubject()
{
    MainQuery().close();
    // GROUP BY goes in as `trailing`, behind the conditions, while ORDER BY is added to the
    // finished statement.
    QStringList sql = selected({QStringLiteral("SELECT"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.SUBJECT,"),
                                QStringLiteral("COUNT(*) CNT")},
                               {}, {QStringLiteral("GROUP BY"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.SUBJECT")},
                               false);
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("1,"), QStringLiteral("2")};
    setPrepared(MainQuery(), sql);
}

void TdmActivityReportServer::PrepareUserByActDate()
{
    MainQuery().close();
    // The count is column 1, so the sort starts at 2. Equal date-times of one user still give two
    // rows when ISTODO differs.
    QStringList sql = selected({QStringLiteral("SELECT"), QStringLiteral("COUNT(*) CNT,"), QStringLiteral("AC.USERNAME,"),
                                QStringLiteral("D.ACTDATETIME,"), QStringLiteral("AC.ISTODO")},
                               {},
                               {QStringLiteral("GROUP BY"), QStringLiteral("AC.USERNAME,"), QStringLiteral("D.ACTDATETIME,"),
                                QStringLiteral("AC.ISTODO")},
                               false);
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2,"), QStringLiteral("3,"), QStringLiteral("4")};
    setPrepared(MainQuery(), sql);
}

void TdmActivityReportServer::PrepareUserByCreateDate()
{
    MainQuery().close();
    // The date-times are joined here too, so an activity with two of them adds two to the count of
    // its creation date.
    QStringList sql = selected({QStringLiteral("SELECT"), QStringLiteral("COUNT(*) CNT,"), QStringLiteral("AC.USERNAME,"),
                                QStringLiteral("AC.CREATEDATE")},
                               {},
                               {QStringLiteral("GROUP BY"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.CREATEDATE")},
                               false);
    sql += {QStringLiteral("ORDER BY"), QStringLiteral("2,"), QStringLiteral("3")};
    setPrepared(MainQuery(), sql);
}

// Runs on MiscQuery, so a report already prepared in MainQuery is left as it is.
int TdmActivityReportServer::GetTotalForUser(const QString &UserName)
{
    MiscQuery().close();
    // A missing user may be stored as an empty text or as null, and "=" never matches null, so
    // both are tested. This form has no :USERNAME, which is why the parameter is looked up before
    // it is set.
    const QString user = UserName.isEmpty() ? QStringLiteral("(AC.USERNAME = '' OR AC.USERNAME IS NULL)")
                                            : QStringLiteral("AC.USERNAME = :USERNAME");
    const QStringList sql = selected({QStringLiteral("SELECT"), QStringLiteral("COUNT(*)")},
                                     {QStringLiteral("WHERE"), user}, {}, false);
    setPrepared(MiscQuery(), sql);
    if (Param *name = MiscQuery().findParam(QStringLiteral("USERNAME")))
        name->setAsString(UserName);
    qint64 total = 0;
    try {
        MiscQuery().open(GetDatabaseDM());
        DataSet &rows = MiscQuery().result();
        // The selection may return several count rows, so they are summed and not just the first
        // one read.
        for (rows.first(); !rows.eof(); rows.next())
            total += rows.field(0).asLargeInt();
    } catch (...) {
        MiscQuery().close();
        throw;
    }
    MiscQuery().close();
    return static_cast<int>(total);
}
