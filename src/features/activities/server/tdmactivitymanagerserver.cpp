#include "features/activities/server/tdmactivitymanagerserver.h"

#include "features/activities/server/actmanagersqlbuffer.h"
#include "features/profiles/server/profilecolumnsteps.h"
#include "features/profiles/server/profilenamelookup.h"
#include "features/profiles/server/profilequeryforks.h"
#include "features/activities/server/activityqueryfork.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"

#include "data/dataset/fielddefs.h"
#include "platform/exception.h"

using namespace Qt::StringLiterals;
using namespace ManagerSteps;

namespace {

bool isColumn(const TColItem &c, const char16_t *table, const char16_t *field)
{
    return c.TableName == QStringView(table) && c.FieldName == QStringView(field);
}

} // namespace

TdmActivityManagerServer::TdmActivityManagerServer(ColumnListFactory makeColumns)
    : m_makeColumns(std::move(makeColumns))
{
}

TdmActivityManagerServer::~TdmActivityManagerServer() = default;

void TdmActivityManagerServer::AdjustCopyFieldDef(FieldDef &def)
{
    // The copy holds the agent's name there, not the number.
    if (def.name == u"PRIMARYAGENT_LINKNO"_s) {
        def.type = ftString;
        def.size = 80;
    }
}

std::unique_ptr<TColList> TdmActivityManagerServer::CreateColumnList()
{
    return m_makeColumns ? m_makeColumns() : MakeCatalogueColumnList();
}

std::unique_ptr<ManagerSqlBuffer> TdmActivityManagerServer::CreateQueryBuffer()
{
    if (!m_login)
        m_login = ManagerLoginWithProfileNames(GetDatabaseDM());
    return std::make_unique<ActManagerSqlBuffer>(*m_login);
}

void TdmActivityManagerServer::CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list)
{
    TdmManagerServer::CreateQueryForks(list);
    list.push_back(std::make_unique<TQueryForkActivity>());
    list.push_back(std::make_unique<TQueryForkGenInfo>());
    list.push_back(std::make_unique<TQueryForkCommunication>());
}

void TdmActivityManagerServer::PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g)
{
    TdmManagerServer::PrepareGenerator(buffer, g);
    auto *activity = dynamic_cast<TActManagerQueryL3Buffer *>(&buffer);
    if (!activity)
        throw Exception(ManagerBufferClassName(buffer) + u" is not valid.  TActManagerQueryL3Buffer is required"_s);
    g.HasActivityExclude = activity->tabActivity().HasExcludeFilters();
}

void TdmActivityManagerServer::finishPart(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head, TColList *columns)
{
    const QString p = PrefixOf(columns, u"PROFILE"_s);
    const QString ac = PrefixOf(columns, u"ACTIVITY"_s);
    ResetKeepingGroupBy(part);
    AddPrimaryAgentName(part, p);

    // The res card the activity belongs to, for its columns. Every "RC." column
    // needs it, not the trip name alone: a list showing only the trip's start
    // date would name a table the statement lacks.
    const QString resCardJoin = u"LEFT OUTER JOIN RESCARD RC ON RC.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(ac);
    if (part.Select().IndexOfStartsWith(0, u"RC."_s) >= 0)
        AddResettableOnce(part.From(), resCardJoin);
    if (part.Select().IndexOfStartsWith(0, u"RC.CREATEAGENT_LINKNO"_s) >= 0) {
        AddResettableOnce(part.Select(), u"CREATEAGT1.NAMEUPPER CREATEAGT1_NAMEUPPER"_s);
        AddResettableOnce(part.Select(), u"CREATEAGT1.NAME CREATEAGT1_NAME"_s);
        AddResettableOnce(part.From(), resCardJoin);
        AddResettableOnce(part.From(), u"LEFT OUTER JOIN PROFILE CREATEAGT1 ON CREATEAGT1.PROFILENO=RC.CREATEAGENT_LINKNO"_s);
    }

    if (!columns)
        return;
    const bool isUnion = head.IsUnion();
    for (int i = 0; i < 3; ++i) {
        TColItem *sort = columns->GetSortByColItem(i);
        if (!sort)
            continue;
        const TColItem &c = *sort;
        const bool ascending = columns->GetSortColItemAsc(i);
        const QString prefix = PrefixOf(columns, c.TableName);
        const bool agent = isColumn(c, u"PROFILE", u"PRIMARYAGENT_LINKNO");
        const bool actType = isColumn(c, u"ACTIVITY", u"ACTTYPE_LINKNO");
        if (agent)
            AddPrimaryAgentJoin(part, p);
        else
            AddSortSelectItem(part, c, prefix, p, isUnion);

        if (head.TopXClientSales > 0)
            continue;
        if (agent) {
            AddOrderByPosition(part, PositionStartingWith(part.Select(), u"PRIMAGT1.NAMEUPPER"_s), !ascending);
        } else if (isColumn(c, u"PROFILE", u"NAME") && !isUnion) {
            AddOrderBy(part, TablePrefixOf(u"PROFILE"_s) + u".NAMEUPPER"_s, !ascending);
        } else if (actType && !isUnion) {
            // The types are numbered against the order the users expect.
            AddOrderBy(head, prefix + u".ACTTYPE_LINKNO"_s, ascending);
        } else if (isColumn(c, u"PROFILE", u"PROFILETYPE_LINKCODE")) {
            AddProfileTypeOrder(part, head, p, ascending);
        } else if (isUnion) {
            int position = UnionSortPosition(part, c, prefix, p);
            if (position == 0)
                position = part.Select().Count();
            AddOrderByPosition(part, position, actType ? ascending : !ascending);
        } else if (c.CaseSensitive) {
            AddOrderByPosition(part, part.Select().Count(), !ascending);
        } else {
            AddOrderBy(part, prefix + u'.' + c.FieldName, !ascending);
        }
    }
}

void TdmActivityManagerServer::BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql)
{
    sql.clear();
    FinishUnionChain(g, sql, [&](TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head) {
        finishPart(part, head, columns);
    });
}
