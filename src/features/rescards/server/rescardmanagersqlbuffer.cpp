#include "features/rescards/server/rescardmanagersqlbuffer.h"

#include "features/query/server/communtabsql.h"
#include "features/query/server/managerloginrules.h"
#include "features/query/server/managersqlsteps.h"
#include "features/query/server/rescardtabsql.h"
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
    const TManagerOverride entryOverride = g.ManagerOverride;
    if (g.ManagerOverride != moActivity)
        g.ManagerOverride = moNone;
    g.From().SetJoinedStatement(true);
    g.From().AddItem(u"PROFILE P"_s);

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
        ManagerSteps::BuildResCardSQL(resCards, g, QString(), needs, distinct);
    } else {
        ManagerSteps::AddExistsSubSelect(g, u"a_RC.RESCARDNO"_s, [&](TKSPlusSQLGenerator &sub) {
            ManagerSteps::BuildResCardSQL(resCards, sub, u"a_"_s, needs, distinct);
        });
    }

    // 7. The profile's communications.
    TCommunTabBuffer2 &comm = tabCommunication();
    if (groupingPass || comm.mainFilterType == 2) {
        CommunTabSql(comm).BuildFromJoin3(g, flags.comm, u"P"_s, u"PP"_s, u"C"_s);
    } else if (CommunTabSql(comm).BuildFromJoin1(g, flags.comm, u"P"_s, u"PPC"_s, u"C"_s)) {
        CommunTabSql(comm).BuildWhere3(g, u"C"_s);
        distinct = true;
    }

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
    if (countOnly) {
        SetSelectCountClause(g);
        g.Select().SetDistinct(false);
    } else if (!manColumns) {
        ManagerSteps::AddDefaultProfileColumns(g);
    } else {
        for (int i = 0; i < manColumns->Count(); ++i) {
            const TColItem &column = *manColumns->GetColItems(i);
            if (!column.IsIncludedInSql())
                continue;
            const QString &alias = column.FieldAlias;
            // BLOB columns are selected whole: Firebird takes them under DISTINCT,
            // GROUP BY and UNION, and a cast would cut a long note.
            if (alias == u"RESTOTAL"_s)
                g.Select().Add(ResTotalItem);
            else if (alias == u"INVOICEDTOTAL"_s)
                g.Select().Add(InvoicedTotalItem);
            else if (alias == u"BALANCE"_s)
                g.Select().Add(BalanceItem);
            else if (alias == u"VENDOR"_s)
                g.Select().Add(u"RV_R.NAME AS VENDOR"_s);
            else if (needs.incTravCat && column.TableName == u"RESCARDRESERVATION"_s && alias == u"TRAVELCATEGORY"_s)
                g.Select().Add(u"TCAT_R.TRAVELCATEGORY"_s);
            else if (needs.incProTravCat && column.TableName == u"RESCARDPROVIDER"_s && alias == u"TRAVELCATEGORY"_s)
                g.Select().Add(u"TCAT_P.TRAVELCATEGORY"_s);
            else if (alias == u"ALLOCATEDTOTALFARE"_s)
                g.Select().Add(u"(RP.BASE + RP.TAX) AS ALLOCATEDTOTALFARE"_s);
            else
                g.Select().Add(
                    ManagerSteps::PlainSelectItem(column, ManagerSteps::PrefixOf(manColumns, column.TableName)));
        }
        if (flags.specDate)
            g.Select().Add(u"SD1.YEARMONTHDAY"_s);
        if (g.Select().Count() == 0)
            ManagerSteps::AddDefaultProfileColumns(g);
    }

    // 12. Unique rows: DISTINCT with a BLOB column or the allocated fare, else a
    // GROUP BY over the SELECT list.
    if (ManagerSteps::UniqueRowsNeeded(g, countOnly, distinct)) {
        const bool useDistinct = (manColumns && manColumns->ContainsBLOBField() >= 0)
            || includedInSql(manColumns, {}, u"ALLOCATEDTOTALFARE"_s);
        g.Select().SetDistinct(useDistinct);
        g.AutoGenGroupByFromSelect = !useDistinct;
    } else {
        g.Select().SetDistinct(false);
        g.AutoGenGroupByFromSelect = false;
    }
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
    ManagerLoginRules::RequireResCardRestrictions(g, m_login, u"RC"_s, u"P"_s);
    g.Evaluate();
    if (sql) {
        sql->clear();
        sql->append(g.SQL());
    }
}
