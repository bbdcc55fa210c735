#include "features/rescards/server/rescardmanagersqlbuffer.h"

#include "features/rescards/server/rescardloginrules.h"
#include "features/profiles/server/profilemanagersteps.h"
#include "features/profiles/server/profilecolumnsteps.h"
#include "features/rescards/server/rescardtabsql.h"
#include "features/query/sql/tcollist.h"

using namespace Qt::StringLiterals;

namespace {

// The confirmed reservations' calculated fares, and the bookings of the res
// card's reservations that are not voided. COALESCE with a number: with a text
// '0' Firebird types the sum as a string, and the balance cannot subtract it.
const QString ResTotalSum = u"(select COALESCE(sum(calctotalfare), 0) from rescardreservation r where "
                            "rc.rescardno=r.rescard_linkno and resconfstatus_linkno+0 = 2)"_s;
const QString InvoicedTotalSum = u"(select COALESCE(sum(b.totalfare), 0) from rescardreservation r join booking b on "
                                 "b.reservation_linkno = r.reservationno where rc.rescardno=r.rescard_linkno and "
                                 "(b.clientpaystatus_linkcode <> 'V'))"_s;

/// The column of `table` with `alias` is fetched; a missing column is not.
bool includedInSql(const TColList *columns, const QString &table, const QString &alias)
{
    if (!columns)
        return false;
    for (int i = 0; i < columns->Count(); ++i) {
        const TColItem &column = *columns->GetColItems(i);
        if ((table.isEmpty() || column.TableName == table) && column.FieldAlias == alias)
            return column.IsIncludedInSql();
    }
    return false;
}

} // namespace

const QString ResCardManagerSqlBuffer::ResTotalItem = ResTotalSum + u" AS RESTOTAL"_s;
const QString ResCardManagerSqlBuffer::InvoicedTotalItem = InvoicedTotalSum + u" AS INVOICEDTOTAL"_s;
const QString ResCardManagerSqlBuffer::BalanceItem =
    u'(' + ResTotalSum + u" - "_s + InvoicedTotalSum + u") AS BALANCE"_s;

QString ResCardManagerSqlBuffer::selectItem(const TColItem &column, const TColList *columns,
                                            const ResCardJoinNeeds &needs)
{
    const QString &alias = column.FieldAlias;
    if (alias == u"RESTOTAL"_s)
        return ResTotalItem;
    if (alias == u"INVOICEDTOTAL"_s)
        return InvoicedTotalItem;
    if (alias == u"BALANCE"_s)
        return BalanceItem;
    if (alias == u"VENDOR"_s)
        return u"RV_R.NAME AS VENDOR"_s;
    if (needs.incTravCat && column.TableName == u"RESCARDRESERVATION"_s && alias == u"TRAVELCATEGORY"_s)
        return u"TCAT_R.TRAVELCATEGORY"_s;
    if (needs.incProTravCat && column.TableName == u"RESCARDPROVIDER"_s && alias == u"TRAVELCATEGORY"_s)
        return u"TCAT_P.TRAVELCATEGORY"_s;
    if (alias == u"ALLOCATEDTOTALFARE"_s)
        return u"(RP.BASE + RP.TAX) AS ALLOCATEDTOTALFARE"_s;
    return ManagerSteps::PlainSelectItem(column, ManagerSteps::PrefixOf(columns, column.TableName));
}

void ResCardManagerSqlBuffer::SetSelectCountClause(TKSPlusSQLGenerator &g)
{
    g.Select().Add(g.From().Count() < 2 ? u"COUNT(RC.RESCARDNO)"_s : u"COUNT(DISTINCT RC.RESCARDNO)"_s);
}

void ResCardManagerSqlBuffer::buildRescardSQL(TKSPlusSQLGenerator &g, bool countOnly,
                                                   const TColList *manColumns)
{
    bool distinct = false;
    const bool groupingPass = g.WillHaveGroupByHavingClause;

    // 1-2. Assembled from the profile; turned round in step 9.
    const TManagerOverride entryOverride = ManagerSteps::StartStatement(g, u"PROFILE P"_s);

    // 3-4. What the result columns need joined; the reservation and provider
    // columns come from the list, and so do the vendor and travel-category joins.
    const ManagerSteps::ColumnFlags flags = ManagerSteps::ColumnFlagsOf(manColumns, entryOverride);
    ResCardJoinNeeds needs;
    needs.resCard = flags.resCard;
    needs.resDestination = flags.resDestination;
    needs.reservation = flags.reservation;
    needs.provider = flags.provider;
    if (flags.reservation) {
        needs.incVendor = includedInSql(manColumns, {}, u"VENDOR"_s);
        needs.incTravCat = includedInSql(manColumns, u"RESCARDRESERVATION"_s, u"TRAVELCATEGORY"_s);
    }
    if (flags.provider)
        needs.incProTravCat = includedInSql(manColumns, u"RESCARDPROVIDER"_s, u"TRAVELCATEGORY"_s);

    // 5. Travelers.
    if (flags.traveler)
        ManagerSteps::AddTravelerContactJoins(g, manColumns, flags.travelerAddress, flags.travelerPhone,
                                              flags.travelerFax, flags.travelerEmail, flags.travelerWeb);

    // 6. The res card criteria.
    TResCardTabBuffer2 &resCards = tabResCards();
    if (resCards.cbMainFilterType.value == 2 || groupingPass) {
        ResCardJoinNeeds oneRow = needs;
        oneRow.incVendor = oneRow.incTravCat = oneRow.incProTravCat = false;
        ResCardTabSql(resCards).BuildFromJoin3a(g, ResCardAliases::Managers(), oneRow);
        bool added = false;
        if (resCards.HasExcludeFilters()) {
            g.Where().AddItem(u"RC.RESCARDNO IS NULL"_s);
        } else {
            added = ResCardTabSql(resCards).BuildWhere(g, ResCardAliases::Managers());
            distinct = distinct || added;
        }
        if (added) {
            if (g.TopXClientSales <= 0 && g.Having().Count() == 0) {
                if (resCards.cbCheckBookings.value == 1)
                    g.ManagerOverride = moResvBookingExists;
            } else {
                g.ManagerOverride = moNone;
            }
        }
    } else if (g.OriginalManagerType == omtResCard) {
        BuildResCardSQL(resCards, g, QString(), needs, distinct);
    } else {
        ManagerSteps::AddExistsSubSelect(g, u"a_RC.RESCARDNO"_s, [&](TKSPlusSQLGenerator &sub) {
            BuildResCardSQL(resCards, sub, u"a_"_s, needs, distinct);
        });
    }

    // 7. The profile's communications.
    if (ManagerSteps::AddProfileCommunications(g, tabCommunication(), flags.comm, groupingPass))
        distinct = true;

    // 8. The profile's general information.
    TProfGenInfoTabBuffer2 &genInfo = tabGenInfo();
    ProfGenInfoTabSql::Added added;
    if (genInfo.mainFilterType == 2) {
        ProfGenInfoTabSql(genInfo).BuildFromJoin3(g, {}, ManagerSteps::GenInfoForces(flags));
    } else {
        ProfGenInfoTabSql(genInfo).BuildFromJoin2(g, {}, ManagerSteps::GenInfoForces(flags));
        ProfGenInfoTabSql(genInfo).BuildWhere(g, u"P"_s, u"A"_s, u"AD"_s, u"SD"_s, u"PTC"_s, u"TG"_s, added, false);
    }
    distinct = distinct || genInfo.UseDistinct || !manColumns || added.comm || added.spDt || added.prTv;

    // 9-10. The res card drives the statement; then the column joins.
    ManagerSteps::MoveResCardFirst(g, entryOverride);
    if (!countOnly)
        ManagerSteps::AddColumnJoins(g, flags, manColumns);

    // 11. The SELECT list.
    // BLOB columns are selected whole: Firebird takes them under DISTINCT,
    // GROUP BY and UNION, and a cast would cut a long note.
    ManagerSteps::AddSelectList(g, countOnly, manColumns, flags.specialDate, [&] { SetSelectCountClause(g); },
                                [&](const TColItem &column) { return selectItem(column, manColumns, needs); });

    // 12. Unique rows: DISTINCT with a BLOB column or the allocated fare, else a
    // GROUP BY over the SELECT list.
    ManagerSteps::SetUniqueRows(g, countOnly, distinct,
                                (manColumns && manColumns->ContainsBLOBField() >= 0)
                                    || includedInSql(manColumns, {}, u"ALLOCATEDTOTALFARE"_s));
}

void ResCardManagerSqlBuffer::BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly,
                                            const TColList *manColumns, bool isLevel1)
{
    Q_UNUSED(isLevel1);
    const TManagerOverride entryOverride = g.ManagerOverride;
    g.ClearClauses();
    buildRescardSQL(g, countOnly, manColumns);
    if (g.Having().Count() > 0 || g.GroupBy().Count() > 0) {
        g.ClearClauses();
        g.ManagerOverride = entryOverride;
        g.WillHaveGroupByHavingClause = true;
        buildRescardSQL(g, countOnly, manColumns);
    }
    ManagerSteps::CheckTypeOtherRight(tabGenInfo(), &m_login.permissions);
    ResCardLoginRules::RequireRestrictions(g, m_login, u"RC"_s, u"P"_s);
    g.Evaluate();
    if (sql) {
        sql->clear();
        sql->append(g.SQL());
    }
}
