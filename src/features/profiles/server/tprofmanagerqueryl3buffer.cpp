/*
 * Turns the filter settings of eleven tabs into one SQL statement over PROFILE P. BuildSQL clears
 * the generator and runs buildProfileSQL, in which each tab adds its joins and conditions before
 * the SELECT list is written. If that pass leaves a GROUP BY or HAVING, everything is built again
 * in grouping form. A Build object carries the state of one pass, above all whether the joins may
 * repeat a profile and so call for unique rows. The steps also share the generator's
 * ManagerOverride, which makes their order matter.
 */
#include "features/profiles/server/tprofmanagerqueryl3buffer.h"

#include "features/profiles/server/marketingtabsql.h"
#include "features/profiles/server/morefieldtabsql.h"
#include "features/profiles/server/travelertabsql.h"
#include "features/profiles/server/zrdfieldstabsql.h"
#include "features/query/server/activitytabsql.h"
#include "features/query/server/cardstabsql.h"
#include "features/query/server/communtabsql.h"
#include "features/query/server/managersqlsteps.h"
#include "features/query/server/rescardtabsql.h"
#include "features/query/sql/tcollist.h"

#include "data/userpermissions.h"
#include "features/reference/model/tmarketinglist.h"

using namespace ManagerSteps;

namespace {

// The traveler's primary communication of one type, in the SELECT list.
QString travelerCommSubSelect(int type, const QString &c, const QString &field)
{
    // The sub-select is correlated: it needs the alias PP in the surrounding query. The first arg
    // call fills the alias and the field, the second the type. Adding 0 to PROFILE_LINKNO keeps
    // Firebird from using an index on that column for the test.
    return QStringLiteral("SELECT %1.%2 FROM COMMUNICATION %1 WHERE PP.PASSENGER_LINKNO=%1.PASSENGER_LINKNO AND "
                          "PP.PASSENGER_LINKNO IS NOT NULL AND %1.ISPRIMARY='Y' AND %1.COMMTYPE_LINKNO=%3 AND "
                          "%1.PROFILE_LINKNO+0 IS NULL")
        .arg(c, field)
        .arg(type);
}

} // namespace

// The state of one pass over the tabs. The generator and the column list are borrowed, and a null
// column list stands for the default profile columns.
struct TProfManagerQueryL3Buffer::Build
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
    // Holds the generator's override as it was when the pass began. It is kept because the steps
    // overwrite the one in the generator.
    TManagerOverride entryOverride = moNone;
    ColumnFlags f;
    // Gathers over the steps whether a join may return a profile more than once.
    bool distinct = false;
    // Holds only the latest step's answer, so it must be read before the next step replaces it.
    bool added = false;
};

// The tabs are wired together with bare pointers into members of this object, so a tab must be
// created before another is given its address. The general information tab comes first because the
// LumrSeg and travel history tabs point to it.
TProfManagerQueryL3Buffer::TProfManagerQueryL3Buffer(const ProfileManagerSetup &setup)
    : m_setup(setup), m_marketingList(std::make_unique<TMarketingList>())
{
    // The list stays empty without a login or when the login has no branch restrictions. The
    // reservation card tab later receives its address, not a copy.
    if (m_setup.login)
        for (qint64 branch : m_setup.login->AllowedBranches())
            if (m_setup.login->UseBranchRestrictions())
                m_branchesAllowed << QString::number(branch);

    m_genInfo = std::make_unique<TProfGenInfoTabBuffer2>(this);
    m_genInfo->SetAlwaysInclude(true);
    m_genInfo->MyLogin = m_setup.login;
    m_genInfo->Edition = m_setup.edition;
    m_genInfo->ResolveDate = m_setup.resolveDate;
    m_genInfo->SetTravelCategories(m_setup.travelCategories);
    m_genInfo->SetColors(m_setup.colors);
    m_genInfo->Reset();
    m_communication = std::make_unique<TCommunTabBuffer2>(this);
    m_lumrSeg = std::make_unique<TLumrSegTabBuffer2>(this);
    m_lumrSeg->GenInfoTab = m_genInfo.get();
    m_lumrSeg->LumrSegAllowed = m_setup.lumrSegAllowed;
    m_lumrSeg->MyPrivateLabelNo = m_setup.privateLabelNo;
    m_lumrSeg->PartnerCaption = m_setup.partnerCaption;
    m_travelHistory = std::make_unique<TTravelHistoryTabBuffer2>(this);
    m_travelHistory->tabGenInfo = m_genInfo.get();
    m_marketing = std::make_unique<TMarketingTabBuffer2>(this);
    m_marketing->tabTravelHistory = m_travelHistory.get();
    m_activity = std::make_unique<TActivityTabBuffer2>(this);
    m_activity->MyLogin = m_setup.activityLogin;
    m_travelers = std::make_unique<TTravelerTabBuffer2>(this);
    m_travelers->DBCountryCode = m_setup.edition;
    m_cards = std::make_unique<TCardsTabBuffer2>(this);
    m_resCards = std::make_unique<TResCardTabBuffer2>(this);
    m_resCards->BranchesAllowed = &m_branchesAllowed;
    m_resCards->MyLogin = m_setup.login;
    m_resCards->SetMoreFieldCategories(m_setup.resCardMoreFieldCategories);
    m_moreFields = std::make_unique<TMoreFieldTabBuffer2>(this);
    m_moreFields->SetCategories(m_setup.moreFieldCategories);
    m_zrdFields = std::make_unique<TZRDFieldsTabBuffer2>(this);

    // The tab list order: CONTROL rows, Reset and the forks walk it.
    for (TManagerTabBuffer *tab : std::initializer_list<TManagerTabBuffer *>{
             m_genInfo.get(), m_communication.get(), m_lumrSeg.get(), m_travelHistory.get(), m_marketing.get(),
             m_activity.get(), m_travelers.get(), m_cards.get(), m_resCards.get(), m_moreFields.get(),
             m_zrdFields.get()})
        AddTab(tab);
    m_marketing->MarketingList = m_marketingList.get();
}

TProfManagerQueryL3Buffer::~TProfManagerQueryL3Buffer() = default;

// The pointer is kept here and in the marketing tab. Changing it anywhere else would leave the two
// out of step.
void TProfManagerQueryL3Buffer::SetMarketingCategories(TMarkCatList *categories)
{
    m_marketingCategories = categories;
    m_marketing->MarketingCategories = categories;
}

void TProfManagerQueryL3Buffer::SetLumrSegNoItemList(const std::optional<QList<qint64>> &numbers)
{
    m_lumrSeg->LumrSegNoItemList = numbers;
}

// The query is not read until a statement is built, so it must live at least until then.
void TProfManagerQueryL3Buffer::SetMiscQuery(const MarketingJoinWeight *query)
{
    m_miscQuery = query;
}

void TProfManagerQueryL3Buffer::SetCCCodeLookupList(const CardTypePrefixes &prefixes)
{
    m_cards->CCCodeLookupList = prefixes;
}

// This order differs from the tab list order set up in the constructor, so a position in one must
// not be used in the other.
void TProfManagerQueryL3Buffer::GetTabClassNames(QStringList &names) const
{
    names << m_genInfo->ClassName() << m_communication->ClassName() << m_lumrSeg->ClassName()
          << m_activity->ClassName() << m_cards->ClassName() << m_marketing->ClassName() << m_moreFields->ClassName()
          << m_resCards->ClassName() << m_travelers->ClassName() << m_travelHistory->ClassName()
          << m_zrdFields->ClassName();
}

// Call this once the joins are in place. With PROFILE P as the only FROM item a plain count is
// enough, but from two items on a join may repeat a profile, so distinct numbers are counted.
void TProfManagerQueryL3Buffer::SetSelectCountClause(TKSPlusSQLGenerator &g)
{
    g.Select().Add(g.From().Count() < 2 ? QStringLiteral("COUNT(P.PROFILENO)")
                                        : QStringLiteral("COUNT(DISTINCT P.PROFILENO)"));
}

// Needs both an active travel history filter and an amount above 0. An amount left behind while
// the filter is off does not count.
bool TProfManagerQueryL3Buffer::TopXInUse() const
{
    return m_travelHistory->cbMainFilterType.value >= 1 && m_travelHistory->neTopX.Amount() > 0;
}

// Decides whether a client's travel history can be tested with EXISTS on the invoice instead of
// being joined. It is a narrow case: a reservation card filter with a branch, a positive history
// filter with both date ranges set and no client sales filter.
bool TProfManagerQueryL3Buffer::canUseInvoiceExists() const
{
    const TTravelHistoryTabBuffer2 &th = *m_travelHistory;
    if (!th.IsClientOnlyProf(m_genInfo.get()))
        return false;
    if (m_resCards->cbMainFilterType.value != 1 || m_resCards->cbResBranch.IsInitialState())
        return false;
    if (th.cbMainFilterType.value != 1 || th.HasClientSalesFilterOnly() || th.HasClientSalesFilter()
        || !th.fbDepart.IsSet() || !th.fbIssue.IsSet())
        return false;
    // These eight tabs must be untouched. General information, travel history and reservation
    // cards are left out of the loop because they are examined above or may be filled in.
    for (const TManagerTabBuffer *tab : std::initializer_list<const TManagerTabBuffer *>{
             m_communication.get(), m_lumrSeg.get(), m_marketing.get(), m_activity.get(), m_travelers.get(),
             m_cards.get(), m_moreFields.get(), m_zrdFields.get()})
        if (!tab->IsInitialState(false))
            return false;
    return true;
}

void TProfManagerQueryL3Buffer::BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly,
                                         const TColList *manColumns, bool isLevel1)
{
    // The first pass changes the override, so the second must start from this saved value to take
    // the same decisions.
    const TManagerOverride entry = g.ManagerOverride;
    g.ClearClauses();
    Build first{g, manColumns, countOnly, isLevel1, false};
    buildProfileSQL(first);
    // Whether grouping is needed is known only after the tabs have run, hence a trial pass. For
    // example, if a top X filter adds a HAVING, the first result is thrown away and the tabs run
    // again with grouping true and isLevel1 false.
    if (g.Having().Count() > 0 || g.GroupBy().Count() > 0) {
        // A tab asked for grouping (top X, say): every tab then takes its grouping form.
        g.ClearClauses();
        g.ManagerOverride = entry;
        g.WillHaveGroupByHavingClause = true;
        Build second{g, manColumns, countOnly, false, true};
        buildProfileSQL(second);
    }
    // The value 2 is the does-NOT-have setting of a main filter. One such tab among these four is
    // enough to set the flag.
    g.HasExclude = m_travelHistory->cbMainFilterType.value == 2 || m_travelers->cbMainFilterType.value == 2
        || m_cards->cbMainFilterType.value == 2 || m_activity->cbMainFilterType.value == 2;
    CheckTypeOtherRight(*m_genInfo, m_setup.login);
    g.Evaluate();
    // With a null sql the statement is still evaluated and stays in the generator.
    if (sql)
        *sql = g.SQL();
}

// Runs once or twice per statement and expects cleared clauses. Filters come first, then the
// login's limits, then the column joins and the SELECT list, because the count form and the
// unique-row choice depend on what was added before.
void TProfManagerQueryL3Buffer::buildProfileSQL(Build &b)
{
    TKSPlusSQLGenerator &g = b.g;
    b.entryOverride = g.ManagerOverride;
    // Only moActivity survives into the steps. Any other value is cleared so that the steps can
    // set their own, while entryOverride still remembers it.
    if (g.ManagerOverride != moActivity)
        g.ManagerOverride = moNone;
    g.From().SetJoinedStatement(true);
    g.From().Add(QStringLiteral("PROFILE P"));

    b.f = ColumnFlagsOf(b.cols, b.entryOverride);
    // These two kinds of column are switched off for every later step that takes the flags.
    b.f.reservation = false;
    b.f.provider = false;

    buildTravelHistory(b);

    const MarketingTabSql marketing(*m_marketing, m_miscQuery);
    b.added = marketing.BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("PMK"), b.f.mark);
    marketing.BuildWhere(g, QStringLiteral("P"));
    b.distinct = b.distinct || b.added;

    m_lumrSeg->BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("LS1"), QStringLiteral("LS2"));
    m_lumrSeg->BuildWhere(g, QStringLiteral("P"), QStringLiteral("LS1"), QStringLiteral("LS2"));

    ZrdFieldsTabSql(*m_zrdFields).BuildWhere(g, QStringLiteral("P"));

    // These joins serve the selected columns. They go in before the traveler filter, which is told
    // through the same flag that traveler columns are wanted.
    if (b.f.traveler)
        addTravelerJoins(b, m_travelers->cbMainFilterType.value == 1);

    // Travelers.
    m_travelers->ForceTravelerAddress = b.f.travelerAddress;
    const QString p = QStringLiteral("P");
    const TravelerTabSql travelers(*m_travelers);
    // The does-NOT-have setting and the grouping pass share one form. It has no separate WHERE
    // step and does not ask for unique rows.
    if (m_travelers->cbMainFilterType.value == 2 || b.grouping) {
        travelers.BuildFromJoin3(g, p, QStringLiteral("T"), QStringLiteral("T_C"), QStringLiteral("PP"),
                                 QStringLiteral("T_ADDR"), b.f.traveler, b.f.traveler);
    } else {
        travelers.BuildFromJoin1(g, p, QStringLiteral("T"), QStringLiteral("T_C"), QStringLiteral("PP"),
                                 QStringLiteral("T_ADDR"), b.f.traveler, b.f.traveler);
        b.added = travelers.BuildWhere(false, g, p, QStringLiteral("T"), QStringLiteral("T_C"), QStringLiteral("PP"),
                                       QStringLiteral("T_ADDR"));
        // One profile can have several travelers, so a join can repeat it. Unique rows are
        // requested if the default columns are used, or if a filter was added and passenger
        // columns are selected.
        b.distinct = b.distinct || !b.cols
            || (b.added && b.cols->ContainsTable(QStringLiteral("PASSENGER")) >= 0);
    }

    // More fields.
    MoreFieldTabSql(*m_moreFields).BuildFromJoin(g, p, QStringLiteral("MF"), b.f.moreFieldNumbers);
    b.added = MoreFieldTabSql(*m_moreFields).BuildWhere(g, QStringLiteral("MF"));
    b.distinct = b.distinct || b.added;

    // Cards.
    if (m_cards->cbMainFilterType.value == 2 || b.grouping) {
        // As with travelers, this form adds no WHERE step and leaves distinct alone, unlike the
        // plain join below.
        CardsTabSql(*m_cards).BuildFromJoin3(g, p, QStringLiteral("CCPP"), QStringLiteral("CC"), b.f.cards);
    } else {
        CardsTabSql(*m_cards).BuildFromJoin1(g, p, QStringLiteral("CCPP"), QStringLiteral("CC"), b.f.cards);
        b.added = CardsTabSql(*m_cards).BuildWhere(g, p, QStringLiteral("CC"));
        b.distinct = b.distinct || b.added;
    }

    buildResCards(b);
    buildActivities(b);

    // Communications.
    if (m_communication->mainFilterType > 0) {
        // Without a communication filter nothing is added here. In the plain form the conditions
        // refer to alias C, so they are written only if the join was made, and a joined profile
        // may then repeat once per matching entry.
        if (b.grouping || m_communication->mainFilterType == 2) {
            CommunTabSql(*m_communication).BuildFromJoin3(g, b.f.comm, p, QStringLiteral("PP"), QStringLiteral("C"));
        } else if (CommunTabSql(*m_communication).BuildFromJoin1(g, b.f.comm, p, QStringLiteral("PPC"), QStringLiteral("C"))) {
            CommunTabSql(*m_communication).BuildWhere3(g, QStringLiteral("C"));
            b.distinct = true;
        }
    }

    // General information.
    const ProfGenInfoTabSql::Forces forces = GenInfoForces(b.f);
    // Unlike the tabs above, general information switches form on the value 2 alone, not on the
    // grouping pass.
    if (m_genInfo->mainFilterType == 2) {
        ProfGenInfoTabSql(*m_genInfo).BuildFromJoin3(g, {}, forces);
    } else {
        ProfGenInfoTabSql(*m_genInfo).BuildFromJoin2(g, {}, forces);
        ProfGenInfoTabSql::Added added;
        ProfGenInfoTabSql(*m_genInfo).BuildWhere(g, p, QStringLiteral("A"), QStringLiteral("AD"), QStringLiteral("SD"),
                              QStringLiteral("PTC"), QStringLiteral("TG"), added, b.isLevel1);
        // The flags in added report which extra conditions were used. Each of the three can match
        // several rows for one profile, so one is enough to ask for unique rows.
        b.distinct = b.distinct || m_genInfo->UseDistinct || !b.cols || added.comm || added.spDt || added.prTv;
    }

    // The login's limits hold whatever the tabs say: a does-NOT-have filter or
    // an edited operator must not widen them.
    AddLoginRestrictions(g, m_setup.login, p, m_setup.login && m_setup.login->ViewOwnProfilesOnly());

    // Uses the override from the start of the pass, because the steps above may have changed the
    // generator's own.
    MoveResCardFirst(g, b.entryOverride);
    if (!b.countOnly)
        AddColumnJoins(g, b.f, b.cols);
    addSelectList(b);

    // Unique rows: a generated GROUP BY, or DISTINCT when a BLOB is selected;
    // neither while traveler communication sub-selects are in the list.
    const bool unique = UniqueRowsNeeded(g, b.countOnly, b.distinct);
    g.UseSelectDistinct = false;
    if (unique) {
        // With top X off and traveler contact columns selected, rowsMayRepeat is false and neither
        // method is used. With top X on, those columns come from joins instead of sub-selects, so
        // it is true again. For example, plain columns give a GROUP BY, and adding a BLOB column
        // gives DISTINCT instead.
        const bool blob = b.cols && b.cols->ContainsBLOBField() >= 0;
        const bool rowsMayRepeat = TopXInUse() || !TravelerContactColumnsIncluded(b.cols);
        g.Select().SetDistinct(blob && rowsMayRepeat);
        g.AutoGenGroupByFromSelect = !blob && rowsMayRepeat;
    } else {
        g.Select().SetDistinct(false);
    }
}

// Adds the travel history filter in one of three ways: the grouping form, an EXISTS sub-select or
// a direct join. With the filter off it adds nothing and does not ask for unique rows.
void TProfManagerQueryL3Buffer::buildTravelHistory(Build &b)
{
    TTravelHistoryTabBuffer2 &th = *m_travelHistory;
    const int type = th.cbMainFilterType.value;
    if (type == 0)
        return;
    TKSPlusSQLGenerator &g = b.g;
    const bool passengerColumns = b.cols && b.cols->IncludesTable(QStringLiteral("PASSENGER")) >= 0;
    // A top X amount leads here already in the first pass, before BuildSQL knows that grouping is
    // needed.
    if (type == 2 || th.neTopX.Amount() > 0 || b.grouping) {
        if (th.BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("I"), QStringLiteral("B"), QStringLiteral("TCAT"),
                              QStringLiteral("TTYP"), QStringLiteral("AB"), QStringLiteral("BVEN"),
                              QStringLiteral("UDD"), b.f.invoice, b.f.booking, b.f.travCat, b.f.travType,
                              m_genInfo.get()))
            g.ManagerOverride = moNone;
        b.distinct = b.distinct || th.UseDistinct || passengerColumns;
        return;
    }
    const auto historyStep = [&](TKSPlusSQLGenerator &s, const QString &x) {
        th.BuildFromJoin1b(s, QStringLiteral("P"), x + QStringLiteral("I"), x + QStringLiteral("B"),
                           x + QStringLiteral("TCAT"), x + QStringLiteral("TTYP"), x + QStringLiteral("AB"),
                           x + QStringLiteral("BVEN"), x + QStringLiteral("UDD"), b.f.invoice, b.f.booking,
                           b.f.travCat, b.f.travType, m_genInfo.get());
        b.added = th.BuildWhere1b(s, QStringLiteral("P"), x + QStringLiteral("I"), x + QStringLiteral("B"),
                                  x + QStringLiteral("TCAT"), x + QStringLiteral("AB"), x + QStringLiteral("BVEN"),
                                  x + QStringLiteral("UDD"), m_genInfo.get());
        b.distinct = b.distinct || b.added || th.UseDistinct || passengerColumns;
        if (b.added)
            s.ManagerOverride = moNone;
    };
    const auto exists = [&](const QString &x, const QString &key) {
        AddExistsSubSelect(g, key, [&](TKSPlusSQLGenerator &s) { historyStep(s, x); });
    };
    // The order sets the priority. Agent-only is tested first, then vendor-only, then the narrow
    // invoice case, and a history that fits none of them is joined directly. The key must carry
    // the same prefix as the aliases.
    if (th.IsAgentOnlyProf(m_genInfo.get()))
        exists(QStringLiteral("a_"), QStringLiteral("a_AB.AGENTBKGNO"));
    else if (th.IsVendorOnlyProf(m_genInfo.get()))
        exists(QStringLiteral("v_"), QStringLiteral("v_B.BOOKINGNO"));
    else if (canUseInvoiceExists())
        exists(QStringLiteral("a_"), QStringLiteral("a_I.INVOICENO"));
    else
        historyStep(g, QString());
}

// Adds the reservation card filter and, when a grouping or does-NOT-have form is used, decides
// which override the later steps see.
void TProfManagerQueryL3Buffer::buildResCards(Build &b)
{
    TKSPlusSQLGenerator &g = b.g;
    TResCardTabBuffer2 &rc = *m_resCards;
    ResCardJoinNeeds needs;
    needs.resCard = b.f.resCard;
    needs.resDestination = b.f.resDestination;
    if (rc.cbMainFilterType.value == 2 || b.grouping) {
        ResCardTabSql(rc).BuildFromJoin3a(g, ResCardAliases::Managers(), needs);
        // Exclusion works by looking for no match: the cards are joined, and only rows without a
        // card number are kept. Clearing added also skips the override change below.
        if (rc.HasExcludeFilters()) {
            g.Where().AddItem(QStringLiteral("RC.RESCARDNO IS NULL"));
            b.added = false;
        } else {
            b.added = ResCardTabSql(rc).BuildWhere(g, ResCardAliases::Managers());
            b.distinct = b.distinct || b.added;
        }
        if (b.added) {
            // The booking override is set only without top X sales, without a HAVING and with the
            // bookings check on. If grouping is already in play, the override is cleared instead.
            if (g.TopXClientSales <= 0 && g.Having().Count() == 0) {
                if (rc.cbCheckBookings.value == 1)
                    g.ManagerOverride = moResvBookingExists;
            } else {
                g.ManagerOverride = moNone;
            }
        }
        return;
    }
    // The cards are joined directly if this is a reservation card query or no travel history is
    // set. Otherwise they go into an EXISTS with the prefix a_, which keeps a second set of joins
    // from multiplying the history rows.
    if (g.OriginalManagerType == omtResCard || m_travelHistory->IsInitialState(false)) {
        b.added = BuildResCardSQL(rc, g, QString(), needs, b.distinct);
    } else {
        AddExistsSubSelect(g, QStringLiteral("a_RC.RESCARDNO"), [&](TKSPlusSQLGenerator &s) {
            b.added = BuildResCardSQL(rc, s, QStringLiteral("a_"), needs, b.distinct);
        });
    }
}

// Must run after the reservation card step, since it may clear the override chosen there. It
// leaves moActivity untouched.
void TProfManagerQueryL3Buffer::buildActivities(Build &b)
{
    TKSPlusSQLGenerator &g = b.g;
    TActivityTabBuffer2 &act = *m_activity;
    const QString p = QStringLiteral("P");
    // The exclusion is built in a generator of its own, so its clauses do not mix with the main
    // query. The condition still refers to the outer P, and because NOT EXISTS adds no rows,
    // distinct is left alone.
    if (act.cbMainFilterType.value == 2) {
        TKSPlusSQLGenerator s;
        ActivityTabSql(act).BuildFromJoin1(s, p, QStringLiteral("XXAC"), QStringLiteral("XXD"), b.f.act, b.f.actDates);
        ActivityTabSql(act).BuildWhere(s, p, QStringLiteral("XXAC"), QStringLiteral("XXD"));
        // Without a join there is nothing to exclude, so no condition is added.
        if (s.From().Count() == 0)
            return;
        // The sub-select starts from the activity: its join line becomes the
        // first FROM item and the join condition a WHERE item.
        const QString first = s.From().Item(0);
        // For example, "LEFT JOIN ACTIVITY XXAC ON P.X=XXAC.Y" has "JOIN " at 5, so rest starts at
        // 10 with "ACTIVITY XXAC". There " ON " is at 13: the text before it becomes the FROM
        // item, and the text from 17 becomes the condition that ties it to P. If either word is
        // missing, the item stays as it was.
        const qsizetype join = first.indexOf(QStringLiteral("JOIN "), 0, Qt::CaseInsensitive);
        if (join >= 0) {
            const QString rest = first.mid(join + 5);
            const qsizetype on = rest.indexOf(QStringLiteral(" ON "), 0, Qt::CaseInsensitive);
            if (on >= 0) {
                s.From().SetItem(0, rest.left(on).trimmed());
                s.Where().AddItem(rest.mid(on + 4).trimmed());
            }
        }
        s.Select().Add(QStringLiteral("XXAC.ACTIVITYNO"));
        s.Evaluate();
        g.Where().AddItem(QStringLiteral("NOT EXISTS (") + OneLineSQL(s) + u')');
        return;
    }
    // The grouping form makes no WHERE call here and does not set distinct.
    if (g.TopXClientSales > 0 || b.grouping) {
        if (ActivityTabSql(act).BuildFromJoin3(g, p, QStringLiteral("AC"), QStringLiteral("D"), b.f.act, b.f.actDates)
            && g.ManagerOverride != moActivity)
            g.ManagerOverride = moNone;
        return;
    }
    // A profile can have many activities, so a successful join always asks for unique rows.
    if (ActivityTabSql(act).BuildFromJoin1(g, p, QStringLiteral("AC"), QStringLiteral("D"), b.f.act, b.f.actDates)) {
        ActivityTabSql(act).BuildWhere(g, p, QStringLiteral("AC"), QStringLiteral("D"));
        if (g.ManagerOverride != moActivity)
            g.ManagerOverride = moNone;
        b.distinct = true;
    }
}

// Adds the joins that traveler columns read from. The aliases come from the column list through
// PrefixOf, the same way addSelectList gets them, so that both parts of the statement agree.
void TProfManagerQueryL3Buffer::addTravelerJoins(Build &b, bool travelerLink)
{
    TKSPlusSQLGenerator &g = b.g;
    const QString pp = PrefixOf(b.cols, QStringLiteral("PROFILEPASSENGER"));
    const QString t = PrefixOf(b.cols, QStringLiteral("PASSENGER"));
    g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER %1 ON P.PROFILENO=%1.PROFILE_LINKNO").arg(pp));
    const bool passengerColumns = b.cols && b.cols->IncludesTable(QStringLiteral("PASSENGER")) >= 0;
    // The address join below refers to the passenger alias, so a wanted address alone is enough to
    // bring this join in.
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
    // The numbers are communication types: 1 fax, 2 phone, 3 e-mail and 4 website. They must match
    // the ones addSelectList uses for its sub-selects.
    const Role roles[] = {{b.f.travelerEmail, "TRAVELER/CONTACTPRIMARYEMAILTABLE", 3},
                          {b.f.travelerFax, "TRAVELER/CONTACTPRIMARYFAXTABLE", 1},
                          {b.f.travelerPhone, "TRAVELER/CONTACTPRIMARYPHONETABLE", 2},
                          {b.f.travelerWeb, "TRAVELER/CONTACTPRIMARYWEBSITETABLE", 4}};
    // The primary and type tests stand in the ON clause, not in WHERE, so a traveler without an
    // e-mail keeps the row and gets a null there.
    for (const Role &role : roles)
        if (role.on)
            g.From().AddItem(QStringLiteral("LEFT OUTER JOIN COMMUNICATION %1 ON %2.PASSENGER_LINKNO=%1.PASSENGER_LINKNO "
                                            "AND %1.ISPRIMARY='Y' AND %1.COMMTYPE_LINKNO=%3 AND %1.PROFILE_LINKNO IS NULL")
                                 .arg(PrefixOf(b.cols, QString::fromLatin1(role.table)), pp)
                                 .arg(role.type));
}

// Writes the SELECT list last, because the count form looks at the number of FROM items. A count
// needs no columns, and a null column list gives the default ones.
void TProfManagerQueryL3Buffer::addSelectList(Build &b)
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
        // Zero means an ordinary column. Without top X, an alias such as C_PASSPRIMEMAIL gives 3
        // and the field is read through a sub-select. With top X it stays 0, because
        // addTravelerJoins has joined the table under that alias.
        int commType = 0;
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
    // This extra column is not counted in added, so a list with no included column still falls
    // through to the defaults below.
    if (b.f.specDate)
        g.Select().Add(QStringLiteral("SD1.YEARMONTHDAY"));
    if (added == 0)
        AddDefaultProfileColumns(g);
}
