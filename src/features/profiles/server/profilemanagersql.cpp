/*
 * Builds one SELECT over PROFILE P from the filter's tabs, the requested columns and the login's
 * limits. BuildSQL runs buildProfileSQL once, and a second time in grouping form when the first
 * pass left a GROUP BY or HAVING. Within a pass, a Build carries the generator, the column flags
 * and the need for unique rows from one tab step to the next. The tabs' joins and conditions come
 * first, then the login's limits, the column joins and the select list. Uniqueness is settled last
 * because it depends on what the earlier steps added.
 */
#include "features/profiles/server/profilemanagersql.h"

#include "features/profiles/server/lumrsegtabsql.h"
#include "features/profiles/server/marketingtabsql.h"
#include "features/profiles/server/morefieldtabsql.h"
#include "features/profiles/server/travelertabsql.h"
#include "features/profiles/server/travelhistorytabsql.h"
#include "features/profiles/server/zrdfieldstabsql.h"
#include "features/profiles/server/cardstabsql.h"
#include "features/profiles/server/communtabsql.h"
#include "features/profiles/server/profilemanagersteps.h"
#include "features/query/server/lenttabsql.h"
#include "features/profiles/server/profilecolumnsteps.h"
#include "features/profiles/server/profileloginsteps.h"
#include "features/profiles/server/profgeninfotabsql.h"
#include "features/query/sql/tcollist.h"

#include "data/userpermissions.h"

using namespace ManagerSteps;

namespace {

// The traveler's primary communication of one type, in the SELECT list.
QString travelerCommSubSelect(int type, const QString &c, const QString &field)
{
    // PP must be in the FROM list, since the sub-select reads the traveler through it. As a scalar
    // sub-select it may yield at most one row, so a traveler can have only one primary entry of a
    // type without a profile. The +0 changes no value but keeps Firebird from using an index on
    // that column.
    return QStringLiteral("SELECT %1.%2 FROM COMMUNICATION %1 WHERE PP.PASSENGER_LINKNO=%1.PASSENGER_LINKNO AND "
                          "PP.PASSENGER_LINKNO IS NOT NULL AND %1.ISPRIMARY='Y' AND %1.COMMTYPE_LINKNO=%3 AND "
                          "%1.PROFILE_LINKNO+0 IS NULL")
        .arg(c, field)
        .arg(type);
}

} // namespace

ProfileManagerSqlBuffer::ProfileManagerSqlBuffer(const ProfileManagerSetup &setup)
    : ProfileManagerSqlBuffer(std::make_unique<TProfManagerQueryL3Buffer>(setup))
{
}

ProfileManagerSqlBuffer::ProfileManagerSqlBuffer(TProfManagerQueryL3Buffer &filter) : m_filter(filter)
{
    addFilterTabs();
}

// m_owned is declared before m_filter, so the filter already sits in m_owned when the reference is
// bound to it. Swapping the two members would bind m_filter through a pointer not yet set.
ProfileManagerSqlBuffer::ProfileManagerSqlBuffer(std::unique_ptr<TProfManagerQueryL3Buffer> owned)
    : m_owned(std::move(owned)), m_filter(*m_owned)
{
    addFilterTabs();
}

// Defined here because the header only forward-declares MarketingJoinWeight, and unique_ptr needs
// the full type to delete it.
ProfileManagerSqlBuffer::~ProfileManagerSqlBuffer() = default;

void ProfileManagerSqlBuffer::SetMiscQuery(std::unique_ptr<const MarketingJoinWeight> query)
{
    m_miscQuery = std::move(query);
}

void ProfileManagerSqlBuffer::addFilterTabs()
{
    for (int i = 0; i < m_filter.TabBufferCount(); ++i)
        AddTab(m_filter.GetTabBuffer(i));
}

// The state of one pass. distinct is carried through the steps and helps decide at the end whether
// rows must be made unique, while added holds just the latest answer stored and is overwritten by
// later steps. entryOverride keeps the generator's override as the pass found it.
struct ProfileManagerSqlBuffer::Build
{
    Build(TKSPlusSQLGenerator &generator, const TColList *columns, bool count, bool level1, bool groupingPass)
        : g(generator), cols(columns), countOnly(count), isLevel1(level1), grouping(groupingPass)
    {
    }
    TKSPlusSQLGenerator &g;
    const TColList *cols;
    bool countOnly;
    bool isLevel1;
    bool grouping;
    TManagerOverride entryOverride = moNone;
    ColumnFlags f;
    bool distinct = false;
    bool added = false;
};

void ProfileManagerSqlBuffer::SetSelectCountClause(TKSPlusSQLGenerator &g)
{
    // With PROFILE P alone in the FROM list each row is one profile; from two items on a join may
    // repeat it, so DISTINCT is needed. The joins must be in place before this is called.
    g.Select().Add(g.From().Count() < 2 ? QStringLiteral("COUNT(P.PROFILENO)")
                                        : QStringLiteral("COUNT(DISTINCT P.PROFILENO)"));
}

// True when the travel history can be tested by an EXISTS on the invoice instead of joins. It
// takes a client-only history of main type 1 with both date filters set and no client sales
// filter, a res card tab that allows it, and the tabs listed below still in their initial state.
bool ProfileManagerSqlBuffer::canUseInvoiceExists() const
{
    const TTravelHistoryTabBuffer2 &th = m_filter.tabTravelHistory();
    if (!th.IsClientOnlyProf(&m_filter.tabGenInfo()))
        return false;
    if (!LentTabSql::KeepsInvoiceExists(m_filter.tabResCards()))
        return false;
    if (th.cbMainFilterType.value != 1 || th.HasClientSalesFilterOnly() || th.HasClientSalesFilter()
        || !th.fbDepart.IsSet() || !th.fbIssue.IsSet())
        return false;
    TProfManagerQueryL3Buffer &f = m_filter;
    for (const TManagerTabBuffer *tab : std::initializer_list<const TManagerTabBuffer *>{
             &f.tabCommunication(), &f.tabLumrSeg(), &f.tabMarketing(), &f.tabActivity(), &f.tabTravelers(),
             &f.tabCards(), &f.tabMoreFields(), &f.tabZRDFields()})
        if (!tab->IsInitialState(false))
            return false;
    return true;
}

void ProfileManagerSqlBuffer::BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly,
                                       const TColList *manColumns, bool isLevel1)
{
    // buildProfileSQL overwrites ManagerOverride, so the value is kept to start the second pass
    // from the same override as the first.
    const TManagerOverride entry = g.ManagerOverride;
    g.ClearClauses();
    Build first{g, manColumns, countOnly, isLevel1, false};
    buildProfileSQL(first);
    if (g.Having().Count() > 0 || g.GroupBy().Count() > 0) {
        // A tab asked for grouping (top X, say): every tab then takes its grouping form.
        g.ClearClauses();
        g.ManagerOverride = entry;
        g.WillHaveGroupByHavingClause = true;
        Build second{g, manColumns, countOnly, false, true};
        buildProfileSQL(second);
    }
    TProfManagerQueryL3Buffer &f = m_filter;
    g.HasExclude = f.tabTravelHistory().cbMainFilterType.value == 2 || f.tabTravelers().cbMainFilterType.value == 2
        || f.tabCards().cbMainFilterType.value == 2 || f.tabActivity().HasExcludeFilters();
    // Throws before the SQL is evaluated or copied out, so a refused request leaves the caller's
    // list as it was.
    CheckTypeOtherRight(m_filter.tabGenInfo(), m_filter.Setup().login);
    g.Evaluate();
    if (sql)
        *sql = g.SQL();
}

void ProfileManagerSqlBuffer::buildProfileSQL(Build &b)
{
    TKSPlusSQLGenerator &g = b.g;
    // The column flags and MoveResCardFirst need the override the caller set, so it is saved
    // before the reset. Only moActivity survives the reset itself.
    b.entryOverride = g.ManagerOverride;
    if (g.ManagerOverride != moActivity)
        g.ManagerOverride = moNone;
    g.From().SetJoinedStatement(true);
    g.From().Add(QStringLiteral("PROFILE P"));

    b.f = ColumnFlagsOf(b.cols, b.entryOverride);
    b.f.reservation = false;
    b.f.provider = false;

    buildTravelHistory(b);

    const MarketingTabSql marketing(m_filter.tabMarketing(), m_miscQuery.get());
    b.added = marketing.BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("PMK"), b.f.mark);
    marketing.BuildWhere(g, QStringLiteral("P"));
    b.distinct = b.distinct || b.added;

    const LumrSegTabSql lumrSeg(m_filter.tabLumrSeg());
    lumrSeg.BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("LS1"), QStringLiteral("LS2"));
    lumrSeg.BuildWhere(g, QStringLiteral("P"), QStringLiteral("LS1"), QStringLiteral("LS2"));

    ZrdFieldsTabSql(m_filter.tabZRDFields()).BuildWhere(g, QStringLiteral("P"));

    if (b.f.traveler)
        addTravelerJoins(b, m_filter.tabTravelers().cbMainFilterType.value == 1);

    // Travelers.
    m_filter.tabTravelers().ForceTravelerAddress = b.f.travelerAddress;
    const QString p = QStringLiteral("P");
    const TravelerTabSql travelers(m_filter.tabTravelers());
    // Type 2 and the grouping pass use BuildFromJoin3 alone, with no BuildWhere; otherwise joins
    // and conditions are added separately. The cards below follow the same split.
    if (m_filter.tabTravelers().cbMainFilterType.value == 2 || b.grouping) {
        travelers.BuildFromJoin3(g, p, QStringLiteral("T"), QStringLiteral("T_C"), QStringLiteral("PP"),
                                 QStringLiteral("T_ADDR"), b.f.traveler, b.f.traveler);
    } else {
        travelers.BuildFromJoin1(g, p, QStringLiteral("T"), QStringLiteral("T_C"), QStringLiteral("PP"),
                                 QStringLiteral("T_ADDR"), b.f.traveler, b.f.traveler);
        b.added = travelers.BuildWhere(false, g, p, QStringLiteral("T"), QStringLiteral("T_C"), QStringLiteral("PP"),
                                       QStringLiteral("T_ADDR"));
        // Without a column list distinct is set at once; with one, a traveler condition counts
        // only when PASSENGER columns are listed. The null test comes first because the second
        // part dereferences the list.
        b.distinct = b.distinct || !b.cols
            || (b.added && b.cols->ContainsTable(QStringLiteral("PASSENGER")) >= 0);
    }

    // More fields.
    MoreFieldTabSql(m_filter.tabMoreFields()).BuildFromJoin(g, p, QStringLiteral("MF"), b.f.moreFieldNumbers);
    b.added = MoreFieldTabSql(m_filter.tabMoreFields()).BuildWhere(g, QStringLiteral("MF"));
    b.distinct = b.distinct || b.added;

    // Cards.
    if (m_filter.tabCards().cbMainFilterType.value == 2 || b.grouping) {
        CardsTabSql(m_filter.tabCards()).BuildFromJoin3(g, p, QStringLiteral("CCPP"), QStringLiteral("CC"), b.f.cards);
    } else {
        CardsTabSql(m_filter.tabCards()).BuildFromJoin1(g, p, QStringLiteral("CCPP"), QStringLiteral("CC"), b.f.cards);
        b.added = CardsTabSql(m_filter.tabCards()).BuildWhere(g, p, QStringLiteral("CC"));
        b.distinct = b.distinct || b.added;
    }

    buildResCards(b);
    buildActivities(b);

    // Communications.
    if (m_filter.tabCommunication().mainFilterType > 0) {
        // distinct is set only when BuildFromJoin1 reports a join, because one profile can have
        // several matching communications.
        if (b.grouping || m_filter.tabCommunication().mainFilterType == 2) {
            CommunTabSql(m_filter.tabCommunication()).BuildFromJoin3(g, b.f.comm, p, QStringLiteral("PP"), QStringLiteral("C"));
        } else if (CommunTabSql(m_filter.tabCommunication()).BuildFromJoin1(g, b.f.comm, p, QStringLiteral("PPC"), QStringLiteral("C"))) {
            CommunTabSql(m_filter.tabCommunication()).BuildWhere3(g, QStringLiteral("C"));
            b.distinct = true;
        }
    }

    // General information.
    const ProfGenInfoTabSql::Forces forces = GenInfoForces(b.f);
    TProfGenInfoTabBuffer2 &genInfo = m_filter.tabGenInfo();
    if (genInfo.mainFilterType == 2) {
        ProfGenInfoTabSql(genInfo).BuildFromJoin3(g, {}, forces);
    } else {
        ProfGenInfoTabSql(genInfo).BuildFromJoin2(g, {}, forces);
        ProfGenInfoTabSql::Added added;
        ProfGenInfoTabSql(genInfo).BuildWhere(g, p, QStringLiteral("A"), QStringLiteral("AD"), QStringLiteral("SD"),
                                              QStringLiteral("PTC"), QStringLiteral("TG"), added, b.isLevel1);
        b.distinct = b.distinct || genInfo.UseDistinct || !b.cols || added.comm || added.spDt || added.prTv;
    }

    // The login's limits hold whatever the tabs say: a does-NOT-have filter or
    // an edited operator must not widen them.
    const TKSUserPermissions *login = m_filter.Setup().login;
    // login is tested here too, because this argument is evaluated before AddLoginRestrictions can
    // return on a null login.
    AddLoginRestrictions(g, login, p, login && login->ViewOwnProfilesOnly());

    MoveResCardFirst(g, b.entryOverride);
    // A count shows no columns, so their joins are left out; they could repeat rows and would push
    // SetSelectCountClause to COUNT(DISTINCT).
    if (!b.countOnly)
        AddColumnJoins(g, b.f, b.cols);
    addSelectList(b);

    // Unique rows: a generated GROUP BY, or DISTINCT when a BLOB is selected;
    // neither while traveler communication sub-selects are in the list.
    const bool unique = UniqueRowsNeeded(g, b.countOnly, b.distinct);
    g.UseSelectDistinct = false;
    if (unique) {
        const bool blob = b.cols && b.cols->ContainsBLOBField() >= 0;
        // With top X in use the contact columns come from the joins made in addTravelerJoins, not
        // from sub-selects, so they no longer rule out DISTINCT or GROUP BY.
        const bool rowsMayRepeat = TopXInUse() || !TravelerContactColumnsIncluded(b.cols);
        g.Select().SetDistinct(blob && rowsMayRepeat);
        g.AutoGenGroupByFromSelect = !blob && rowsMayRepeat;
    } else {
        g.Select().SetDistinct(false);
    }
}

// Type 0 leaves the history out of the statement. Type 2, a top X amount or the grouping pass go
// through BuildFromJoin3. Otherwise the history becomes an EXISTS where the filter allows it,
// which cannot repeat profiles, or else plain joins on the main statement.
void ProfileManagerSqlBuffer::buildTravelHistory(Build &b)
{
    TTravelHistoryTabBuffer2 &th = m_filter.tabTravelHistory();
    const TravelHistoryTabSql history(th);
    const TProfGenInfoTabBuffer2 *genInfo = &m_filter.tabGenInfo();
    const int type = th.cbMainFilterType.value;
    if (type == 0)
        return;
    TKSPlusSQLGenerator &g = b.g;
    const bool passengerColumns = b.cols && b.cols->IncludesTable(QStringLiteral("PASSENGER")) >= 0;
    if (type == 2 || th.neTopX.Amount() > 0 || b.grouping) {
        if (history.BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("I"), QStringLiteral("B"),
                                   QStringLiteral("TCAT"), QStringLiteral("TTYP"), QStringLiteral("AB"), QStringLiteral("BVEN"),
                                   QStringLiteral("UDD"), b.f.invoice, b.f.booking, b.f.travCat, b.f.travType,
                                   genInfo))
            g.ManagerOverride = moNone;
        b.distinct = b.distinct || th.UseDistinct || passengerColumns;
        return;
    }
    // Writes to the generator it is given, the main one or the sub-select's. P is left unprefixed
    // so that a sub-select names the outer profile, while the prefix keeps the other aliases
    // apart: x = a_ gives a_I, a_B and a_AB, which must match the key passed to exists.
    const auto historyStep = [&](TKSPlusSQLGenerator &s, const QString &x) {
        history.BuildFromJoin1b(s, QStringLiteral("P"), x + QStringLiteral("I"), x + QStringLiteral("B"),
                                x + QStringLiteral("TCAT"), x + QStringLiteral("TTYP"), x + QStringLiteral("AB"),
                                x + QStringLiteral("BVEN"), x + QStringLiteral("UDD"), b.f.invoice, b.f.booking,
                                b.f.travCat, b.f.travType, genInfo);
        b.added = history.BuildWhere1b(s, QStringLiteral("P"), x + QStringLiteral("I"), x + QStringLiteral("B"),
                                       x + QStringLiteral("TCAT"), x + QStringLiteral("AB"), x + QStringLiteral("BVEN"),
                                       x + QStringLiteral("UDD"), genInfo);
        b.distinct = b.distinct || b.added || th.UseDistinct || passengerColumns;
        if (b.added)
            s.ManagerOverride = moNone;
    };
    const auto exists = [&](const QString &x, const QString &key) {
        AddExistsSubSelect(g, key, [&](TKSPlusSQLGenerator &s) { historyStep(s, x); });
    };
    if (th.IsAgentOnlyProf(genInfo))
        exists(QStringLiteral("a_"), QStringLiteral("a_AB.AGENTBKGNO"));
    else if (th.IsVendorOnlyProf(genInfo))
        exists(QStringLiteral("v_"), QStringLiteral("v_B.BOOKINGNO"));
    else if (canUseInvoiceExists())
        exists(QStringLiteral("a_"), QStringLiteral("a_I.INVOICENO"));
    else
        historyStep(g, QString());
}

void ProfileManagerSqlBuffer::buildResCards(Build &b)
{
    // distinct is passed in and read back, so the step sees what earlier tabs asked for and its
    // answer replaces the pass's value. The last value tells the step whether the travel history
    // tab has left its initial state.
    LentTabSql::Step step{b.g, b.f, b.grouping, b.distinct, !m_filter.tabTravelHistory().IsInitialState(false)};
    LentTabSql::Build(m_filter.tabResCards(), step);
    b.added = step.added;
    b.distinct = step.distinct;
}

void ProfileManagerSqlBuffer::buildActivities(Build &b)
{
    LentTabSql::Step step{b.g, b.f, b.grouping, b.distinct};
    LentTabSql::Build(m_filter.tabActivity(), step);
    b.distinct = step.distinct;
}

void ProfileManagerSqlBuffer::addTravelerJoins(Build &b, bool travelerLink)
{
    TKSPlusSQLGenerator &g = b.g;
    const QString pp = PrefixOf(b.cols, QStringLiteral("PROFILEPASSENGER"));
    const QString t = PrefixOf(b.cols, QStringLiteral("PASSENGER"));
    g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER %1 ON P.PROFILENO=%1.PROFILE_LINKNO").arg(pp));
    const bool passengerColumns = b.cols && b.cols->IncludesTable(QStringLiteral("PASSENGER")) >= 0;
    // The address join below reads ADDRESS_LINKNO through the PASSENGER alias, so asking for the
    // address alone must bring PASSENGER in too.
    if (travelerLink || b.f.travelerAddress || passengerColumns)
        g.From().AddItem(QStringLiteral("LEFT JOIN PASSENGER %1 ON %2.PASSENGER_LINKNO=%1.PASSENGERNO").arg(t, pp));
    if (b.f.travelerAddress)
        g.From().AddItem(QStringLiteral("LEFT OUTER JOIN ADDRESS %1 ON %2.ADDRESS_LINKNO=%1.ADDRESSNO")
                             .arg(PrefixOf(b.cols, QStringLiteral("PASSENGERADDRTABLE")), t));
    if (!TopXInUse())
        return; // the SELECT list reads them through sub-selects
    struct Role
    {
        bool on;
        const char *table;
        int type;
    };
    // These type numbers must agree with those in addSelectList, which picks the same four kinds
    // by alias when top X is off.
    const Role roles[] = {{b.f.travelerEmail, "TRAVELER/CONTACTPRIMARYEMAILTABLE", 3},
                          {b.f.travelerFax, "TRAVELER/CONTACTPRIMARYFAXTABLE", 1},
                          {b.f.travelerPhone, "TRAVELER/CONTACTPRIMARYPHONETABLE", 2},
                          {b.f.travelerWeb, "TRAVELER/CONTACTPRIMARYWEBSITETABLE", 4}};
    // The conditions stand in ON, not WHERE, so a traveler without a primary entry keeps its row,
    // with nulls.
    for (const Role &role : roles)
        if (role.on)
            g.From().AddItem(QStringLiteral("LEFT OUTER JOIN COMMUNICATION %1 ON %2.PASSENGER_LINKNO=%1.PASSENGER_LINKNO "
                                            "AND %1.ISPRIMARY='Y' AND %1.COMMTYPE_LINKNO=%3 AND %1.PROFILE_LINKNO IS NULL")
                                 .arg(PrefixOf(b.cols, QString::fromLatin1(role.table)), pp)
                                 .arg(role.type));
}

void ProfileManagerSqlBuffer::addSelectList(Build &b)
{
    TKSPlusSQLGenerator &g = b.g;
    if (b.countOnly) {
        SetSelectCountClause(g);
        g.Select().SetDistinct(false);
        return;
    }
    if (!b.cols) {
        AddDefaultProfileColumns(g);
        return;
    }
    const bool topX = TopXInUse();
    int added = 0;
    for (int i = 0; i < b.cols->Count(); ++i) {
        const TColItem &column = *b.cols->GetColItems(i);
        if (!column.IsIncludedInSql())
            continue;
        const QString c = PrefixOf(b.cols, column.TableName);
        int commType = 0;
        // With top X the communication is already joined under alias c, so the plain column is
        // taken and commType stays 0. Without it, alias C_PASSPRIMEMAIL gives type 3 and the item
        // becomes (SELECT C_PASSPRIMEMAIL.field FROM COMMUNICATION ...) followed by the column's
        // alias.
        if (!topX) {
            if (c == QStringLiteral("C_PASSPRIMFAX"))
                commType = 1;
            else if (c == QStringLiteral("C_PASSPRIMPHONE"))
                commType = 2;
            else if (c == QStringLiteral("C_PASSPRIMEMAIL"))
                commType = 3;
            else if (c == QStringLiteral("C_PASSPRIMWEB"))
                commType = 4;
        }
        // Firebird takes BLOB columns as they are, also under DISTINCT, GROUP
        // BY and UNION: a long note comes back whole.
        if (commType > 0)
            g.Select().Add(u'(' + travelerCommSubSelect(commType, c, column.FieldName) + QStringLiteral(") ")
                           + column.FieldAlias);
        else
            g.Select().Add(PlainSelectItem(column, c));
        ++added;
    }
    if (b.f.specialDate)
        g.Select().Add(QStringLiteral("SD1.YEARMONTHDAY"));
    // The special date above does not raise added, so a list in which no column is included still
    // gets the default columns.
    if (added == 0)
        AddDefaultProfileColumns(g);
}
