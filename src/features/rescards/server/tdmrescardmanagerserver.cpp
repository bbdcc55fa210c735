/*
 * Supplies what the shared manager machinery needs to query res cards, then finishes the generated
 * SELECTs. The overrides provide the column list, the filter buffer, the query forks and a
 * generator flag; BuildDatasetSQL then sends each part of a union chain through finishPart. That
 * method adds agent names and, for up to three sort columns, the select item and the ORDER BY
 * term. Many of those terms are select-list positions, so an item must be in the list before its
 * position is looked up.
 */
#include "features/rescards/server/tdmrescardmanagerserver.h"
#include "features/profiles/server/profilenamelookup.h"

#include "features/profiles/server/profilecolumnsteps.h"
#include "features/profiles/server/profilequeryforks.h"
#include "features/query/server/queryforks.h"
#include "features/rescards/server/rescardmanagersqlbuffer.h"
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

// Compares the alias, not the field name; the vendor and travel-category sort columns are
// recognised this way.
bool isAlias(const TColItem &c, const char16_t *table, const char16_t *alias)
{
    return c.TableName == QStringView(table) && c.FieldAlias == QStringView(alias);
}

} // namespace

QString TdmRescardManagerServer::BlobSortItem(const QString &column, const QString &alias)
{
    // For RC.AGENTREMARKS and AGENTREMARKS_TXT this gives CAST(SUBSTRING(RC.AGENTREMARKS FROM 1
    // FOR 80) AS VARCHAR(80)) AGENTREMARKS_TXT.
    return u"CAST(SUBSTRING(%1 FROM 1 FOR 80) AS VARCHAR(80)) %2"_s.arg(column, alias);
}

TdmRescardManagerServer::TdmRescardManagerServer(ColumnListFactory makeColumns)
    : m_makeColumns(std::move(makeColumns))
{
}

TdmRescardManagerServer::~TdmRescardManagerServer() = default;

void TdmRescardManagerServer::AdjustCopyFieldDef(FieldDef &def)
{
    // The copy holds the agent's name there, not the number.
    if (def.name == u"PRIMARYAGENT_LINKNO"_s) {
        def.type = ftString;
        def.size = 80;
    }
}

bool TdmRescardManagerServer::IsDetailTable(const QString &tableName) const
{
    return tableName == u"RESCARDDESTINATION"_s || tableName == u"RESCARDRESERVATION"_s
        || tableName == u"RESCARDPROVIDER"_s || TdmManagerServer::IsDetailTable(tableName);
}

std::unique_ptr<TColList> TdmRescardManagerServer::CreateColumnList()
{
    return m_makeColumns ? m_makeColumns() : MakeCatalogueColumnList();
}

std::unique_ptr<ManagerSqlBuffer> TdmRescardManagerServer::CreateQueryBuffer()
{
    // Made from the session once and then kept; a login given through SetLogin beforehand takes
    // precedence.
    if (!m_login)
        m_login = ManagerLoginWithProfileNames(GetDatabaseDM());
    // Written over the login's own categories at each call, so they apply to a set login and to
    // the session's alike.
    if (m_resCardMoreFieldCategories)
        m_login->resCardMoreFieldCategories = *m_resCardMoreFieldCategories;
    return std::make_unique<ResCardManagerSqlBuffer>(*m_login);
}

void TdmRescardManagerServer::CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list)
{
    TdmManagerServer::CreateQueryForks(list);
    list.push_back(std::make_unique<TQueryForkGenInfo>());
    list.push_back(std::make_unique<TQueryForkCommunication>());
}

void TdmRescardManagerServer::PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g)
{
    TdmManagerServer::PrepareGenerator(buffer, g);
    auto *resCard = dynamic_cast<TRescardManagerQueryL3Buffer *>(&buffer);
    // The exclude flag comes from the Res Cards tab, reached here through this buffer type.
    // Another buffer ends in an exception instead of a query that ignores its exclusions.
    if (!resCard)
        throw Exception(ManagerBufferClassName(buffer) + u" is not valid.  TRescardManagerQueryL3Buffer is required"_s);
    g.HasResCardExclude = resCard->tabResCards().HasExcludeFilters();
}

// `part` is the SELECT being completed; `head` tells whether the chain is a union and whether top
// X applies, and its select list is searched for the fixed vendor and travel-category texts.
void TdmRescardManagerServer::finishPart(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head)
{
    TColList &columns = ColumnList();
    const QString p = PrefixOf(&columns, u"PROFILE"_s);
    const QString rc = PrefixOf(&columns, u"RESCARD"_s);
    ResetKeepingGroupBy(part);

    // The creating agent is joined only if the number is selected. The outer join keeps res cards
    // whose agent has no profile row, and the NAMEUPPER item is what the sort on this column looks
    // up below.
    if (part.Select().IndexOfStartsWith(0, u"RC.CREATEAGENT_LINKNO"_s) >= 0) {
        AddResettableOnce(part.Select(), u"CREATEAGT1.NAMEUPPER CREATEAGT1_NAMEUPPER"_s);
        AddResettableOnce(part.Select(), u"CREATEAGT1.NAME CREATEAGT1_NAME"_s);
        AddResettableOnce(part.From(),
                          u"LEFT OUTER JOIN PROFILE CREATEAGT1 ON CREATEAGT1.PROFILENO=%1.CREATEAGENT_LINKNO"_s.arg(rc));
    }
    AddPrimaryAgentName(part, p);

    const bool isUnion = head.IsUnion();
    for (int i = 0; i < 3; ++i) {
        TColItem *sort = columns.GetSortByColItem(i);
        // An empty slot is skipped, not taken as the end, so a later sort column still counts.
        if (!sort)
            continue;
        const TColItem &c = *sort;
        const bool ascending = columns.GetSortColItemAsc(i);
        const QString prefix = PrefixOf(&columns, c.TableName);
        const bool agent = isColumn(c, u"PROFILE", u"PRIMARYAGENT_LINKNO");
        const bool vendor = isAlias(c, u"RESCARDRESERVATION", u"VENDOR");
        const bool resTravCat = isAlias(c, u"RESCARDRESERVATION", u"TRAVELCATEGORY");
        const bool proTravCat = isAlias(c, u"RESCARDPROVIDER", u"TRAVELCATEGORY");
        // The vendor and travel-category columns are fixed SELECT texts already.
        if (agent)
            AddPrimaryAgentJoin(part, p);
        else if (!vendor && !resTravCat && !proTravCat)
            AddSortSelectItem(part, c, prefix, p, isUnion);

        // With top X in use the select items and joins above are still added, but no ORDER BY term
        // is.
        if (head.TopXClientSales > 0)
            continue;
        // Looks the item up in the select list of `in` but always adds the term to `part`. If the
        // item stands fifth and the sort is descending, the term is position 5, descending.
        const auto byPosition = [&](TKSPlusSQLGenerator &in, const QString &start) {
            AddOrderByPosition(part, PositionStartingWith(in.Select(), start), !ascending);
        };
        if (agent) {
            byPosition(part, u"PRIMAGT1.NAMEUPPER"_s);
        } else if (isColumn(c, u"RESCARD", u"CREATEAGENT_LINKNO")) {
            byPosition(part, u"CREATEAGT1.NAMEUPPER"_s);
        } else if (isColumn(c, u"RESCARD", u"CLIENTFEEDBACK") || isColumn(c, u"RESCARD", u"AGENTREMARKS")) {
            const QString item = BlobSortItem(u"RC."_s + c.FieldName, c.FieldName + u"_TXT"_s);
            // Added and then searched for with the identical text, so the lookup finds this very
            // item.
            AddResettableOnce(part.Select(), item);
            byPosition(part, item);
        } else if (isColumn(c, u"PROFILE", u"NAME") && !isUnion) {
            // Sorting by the upper-case column makes letter case irrelevant. In a union the name
            // falls through to the position branch instead, because a union is ordered by its
            // output columns.
            AddOrderBy(part, TablePrefixOf(u"PROFILE"_s) + u".NAMEUPPER"_s, !ascending);
        } else if (isColumn(c, u"PROFILE", u"PROFILETYPE_LINKCODE")) {
            AddProfileTypeOrder(part, head, p, ascending);
        } else if (vendor) {
            // The fixed select text is located in the head's list; the position holds for the
            // other parts too, since the SELECTs of a union line up by position.
            byPosition(head, TablePrefixOf(u"RESCARDRESERVATION"_s) + u"_R.NAME AS VENDOR"_s);
        } else if (resTravCat) {
            byPosition(head, TablePrefixOf(u"TRAVELCATEGORY"_s) + u"_R.TRAVELCATEGORY"_s);
        } else if (proTravCat) {
            byPosition(head, TablePrefixOf(u"TRAVELCATEGORY"_s) + u"_P.TRAVELCATEGORY"_s);
        } else if (isUnion) {
            // Zero means no matching item was found; the last select item is used then.
            int position = UnionSortPosition(part, c, prefix, p);
            if (position == 0)
                position = part.Select().Count();
            AddOrderByPosition(part, position, !ascending);
        } else if (c.CaseSensitive) {
            // Relies on the sort item being the last in the select list, so nothing may be added
            // to it between AddSortSelectItem and here.
            AddOrderByPosition(part, part.Select().Count(), !ascending);
        } else {
            AddOrderBy(part, prefix + u'.' + c.FieldName, !ascending);
        }
    }
}

void TdmRescardManagerServer::BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql)
{
    // finishPart reads the module's own ColumnList(), so the list passed in plays no part.
    Q_UNUSED(columns);
    sql.clear();
    FinishUnionChain(g, sql, [&](TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head) { finishPart(part, head); });
}
