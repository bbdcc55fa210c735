/*
 * Runs the res card pick list through its client and server modules against tables holding two
 * agencies' rows, and compares the numbers that come back with literal lists. The first fixture
 * fills the tables once and makes a new client module for each test; its list method prepares the
 * query, lets a setter put in the criteria, runs it and walks the rows. The user's limits travel
 * another way, through the permissions of the session. The second fixture builds a cache with a
 * login and a pick list that counts its look-ups, to check which res cards a user may open and how
 * many queries the answer costs.
 */
#include "features/rescards/client/tdmselectrescardclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/firebird/fbstatement.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/rescards/server/tdmselectrescardserver.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"

#include "client/clientmodulefixture.h"
#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>

namespace {

const qint64 PickAgency = 1;
const qint64 PickOtherAgency = 2;

/// The server module with its statement in view, for the plan.
class PlanServer : public TdmSelectRescardServer
{
public:
    QString lastSql() { return DetailQuery().sql(); }
};

// Makes its local server as a PlanServer, so that a test can cast LocalAppServer() back to that
// type and read the statement it ran.
class PlanClient : public TdmSelectRescardClient
{
public:
    using TdmSelectRescardClient::TdmSelectRescardClient;
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override { return std::make_unique<PlanServer>(); }
};

using RescardSetter = std::function<void(TdmSelectRescardClient &)>;

// Wraps one text criterion as a callable, so that a table of cases can hold it and list can apply
// it between preparing and running the query.
RescardSetter RescardTextParam(const char *name, const char *value)
{
    // The capture copies the two pointers, not the text behind them. Callers must pass strings
    // that outlive the setter; the string literals used here do.
    return [=](TdmSelectRescardClient &m) { m.ParamByName(QLatin1String(name)).setAsString(QString::fromUtf8(value)); };
}

RescardSetter RescardNumber(const char *name, qint64 value)
{
    return [=](TdmSelectRescardClient &m) { m.ParamByName(QLatin1String(name)).setAsLargeInt(value); };
}

} // namespace

// The rows are inserted once for the suite and the tests only read them, so the expected numbers
// hold in whatever order the tests run. A test that changed a row here would disturb the others.
class TdmSelectRescardClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the base setup has to be called
        // by name, and before the first insert.
        ServerModuleFixture::SetUpTestSuite();
        run("insert into REGION (REGIONNO, REGIONSTR) values (1, 'North')");
        // Profiles come before the res cards that link to them. Only the first entry spells out
        // std::tuple; the loop takes its element type from there and the other braced rows convert
        // to it.
        for (auto [no, type, name, agency] : {std::tuple{10, "A", "Agent Ann", PickAgency}, {11, "A", "Agent Bob", PickAgency},
                                              {20, "I", "Client Carl", PickAgency}, {60, "I", "Other Client", PickOtherAgency}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, '%2', '%3', %4)")
                    .arg(no)
                    .arg(QLatin1String(type), QLatin1String(name))
                    .arg(agency));
        // Titles are chosen for the searches: 1 and 4 both contain Alaska but only 1 starts with
        // it, 2 starts in lower case, and 3 holds a percent sign. That sign is followed by a
        // space, so the later arg calls do not take it for a place marker. A profile or agent of 0
        // stands for no link and is written as NULL. Card 5 would match several searches by its
        // title, locator and status, and stays out only because of its agency.
        for (auto [no, title, locator, profile, agent, branch, status, agency] :
             {std::tuple{1, "Alaska Cruise", "LOC1", 20, 10, 1, 0, PickAgency},
              {2, "alpine Ski", "XY2", 0, 11, 2, 0, PickAgency},
              {3, "Bali 50% Off", "XY3", 20, 10, 2, 0, PickAgency},
              {4, "Cruise Alaska", "XY4", 0, 11, 1, 2, PickAgency},
              {5, "Alaska Two", "LOC5", 60, 0, 1, 0, PickOtherAgency}})
            run(QStringLiteral("insert into RESCARD (RESCARDNO, TRIPTITLE, TRIPLOCATOR, PROFILE_LINKNO, "
                               "CREATEAGENT_LINKNO, BRANCH_LINKNO, STATUS, REGION_LINKNO, AGENCY_LINKNO) "
                               "values (%1, '%2', '%3', %4, %5, %6, %7, 1, %8)")
                    .arg(no)
                    .arg(QLatin1String(title), QLatin1String(locator))
                    .arg(profile == 0 ? QStringLiteral("NULL") : QString::number(profile))
                    .arg(agent == 0 ? QStringLiteral("NULL") : QString::number(agent))
                    .arg(branch)
                    .arg(status)
                    .arg(agency));
        // Card 1 has two destinations that start with "ju" when case is ignored, Juneau and june
        // lake, so a search that joined the rows carelessly would list it twice. Card 5 repeats
        // Juneau for the other agency.
        for (auto [no, rescard, destination, agency] :
             {std::tuple{1, 1, "Juneau", PickAgency}, {2, 1, "Ketchikan", PickAgency}, {3, 1, "june lake", PickAgency},
              {4, 2, "Zermatt", PickAgency}, {5, 5, "Juneau", PickOtherAgency}})
            run(QStringLiteral("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, "
                               "AGENCY_LINKNO) values (%1, %2, '%3', %4)")
                    .arg(no)
                    .arg(rescard)
                    .arg(QLatin1String(destination))
                    .arg(agency));
    }

    void SetUp() override
    {
        // The connection has to exist first, because the module is created on its manager.
        connectClient(PickAgency);
        m_module = CreateClientDM<PlanClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module goes before the connection it was created on is closed.
        m_module.reset();
        disconnectClient();
    }

    /// The res card numbers of the request `set` makes, in the order given.
    QList<qint64> list(const RescardSetter &set)
    {
        // The criteria must be set between PrepareQuery and RunQuery. One module serves a whole
        // table of cases, so a criterion left over from the previous request would narrow the next
        // one and change its result.
        m_module->PrepareQuery();
        set(*m_module);
        m_module->RunQuery();
        QList<qint64> numbers;
        DataSet &rows = m_module->GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            numbers << rows.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt();
        return numbers;
    }

    std::unique_ptr<TdmSelectRescardClient> m_module;
};

TEST_F(TdmSelectRescardClientTest, CriteriaFindTheAgencysResCardsWithinTheUsersLimitsOrderedByTitle)
{
    // One request together with the limits of the user who makes it. The order of the expected
    // numbers counts too, since the lists are compared element by element.
    struct Case
    {
        const char *what;
        QList<qint64> ownAgents; ///< empty: no own-res-cards limit
        QList<qint64> branches;  ///< empty: no branch restriction
        RescardSetter request;
        QList<qint64> expected;
    };
    // Applies two setters to the same request. Both are captured by copy, so the combined setter
    // does not depend on the arguments of this call.
    const auto both = [](RescardSetter a, RescardSetter b) {
        return [=](TdmSelectRescardClient &m) {
            a(m);
            b(m);
        };
    };
    // Without criteria the order is 1, 3, 4, 2: capitals sort before small letters, which puts
    // "alpine Ski" last although the search itself ignores case. "bali 5_" finds nothing because
    // the underscore is matched literally; as a wildcard it would stand for the 0 and find card 3.
    // A number overrides the rest: card 2 is by agent 11 in branch 2 and has no title like "zzz",
    // yet LOOKUPVALUE 2 finds it under limits to agent 10 and branch 1. The agency still holds, so
    // number 5 finds nothing.
    const Case cases[] = {
        {"no criterion", {}, {}, [](TdmSelectRescardClient &) {}, {1, 3, 4, 2}},
        {"no criterion, with destinations", {}, {}, RescardTextParam("INCDEST", "Y"), {1, 3, 4, 2}},
        {"title start in any case", {}, {}, RescardTextParam("TRIPTITLE", "al"), {1, 2}},
        {"whole title word", {}, {}, RescardTextParam("TRIPTITLE", "ALASKA"), {1}},
        {"letters inside a title", {}, {}, RescardTextParam("TRIPTITLE", "ska"), {}},
        {"percent sign typed", {}, {}, RescardTextParam("TRIPTITLE", "bali 50%"), {3}},
        {"underscore typed", {}, {}, RescardTextParam("TRIPTITLE", "bali 5_"), {}},
        {"locator", {}, {}, RescardTextParam("TRIPLOCATOR", "loc"), {1}},
        {"destination matching twice", {}, {}, RescardTextParam("DESTINATION", "ju"), {1}},
        {"profile", {}, {}, RescardNumber("PROFILE_LINKNO", 20), {1, 3}},
        {"status", {}, {}, RescardNumber("STATUS", 2), {4}},
        {"own res cards", {10}, {}, [](TdmSelectRescardClient &) {}, {1, 3}},
        {"branch", {}, {1}, [](TdmSelectRescardClient &) {}, {1, 4}},
        {"by number beside other criteria and limits", {10}, {1},
         both(RescardNumber("LOOKUPVALUE", 2), RescardTextParam("TRIPTITLE", "zzz")), {2}},
        {"by number of another agency", {}, {}, RescardNumber("LOOKUPVALUE", 5), {}},
    };
    // The limits live in the session rather than in the module, so changing them through this
    // reference affects the next query of the module that already exists.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from cleared rights and then sets both lists and both switches. An
        // empty list turns its switch off, which means no limit rather than nothing allowed.
        rights.Reset();
        rights.SetViewOwnResCardsOnly(!c.ownAgents.isEmpty());
        rights.SetUserSecurityAgents(c.ownAgents);
        rights.SetAllowedBranches(c.branches);
        rights.SetUseBranchRestrictions(!c.branches.isEmpty());
        EXPECT_EQ(list(c.request), c.expected);
    }
    // Leaves the session without the limits of the last case.
    rights.Reset();
}

TEST_F(TdmSelectRescardClientTest, RowsCarryTheirAgentRegionAndOnRequestTheirDestinations)
{
    // Fetches card 1 by its number with the given INCDEST and returns its destinations. Since the
    // number picks a single card, the fields read after list has walked the rows can only belong
    // to that card.
    const auto destinations = [&](const char *incDest) {
        list([=](TdmSelectRescardClient &m) {
            m.ParamByName(QStringLiteral("LOOKUPVALUE")).setAsLargeInt(1);
            m.ParamByName(QStringLiteral("INCDEST")).setAsString(QLatin1String(incDest));
        });
        DataSet &rows = m_module->GetMainQueryDataset();
        EXPECT_EQ(rows.fieldByName(QStringLiteral("CREATEAGENT")).asString(), QStringLiteral("Agent Ann"));
        EXPECT_EQ(rows.fieldByName(QStringLiteral("REGIONSTR")).asString(), QStringLiteral("North"));
        DataSet nested;
        // Links a second cursor to the nested rows of the current res card. It is local to the
        // lambda, so each call starts with a new one.
        nested.setDataSetField(&rows.fieldByName(TdmSelectRescardServer::DestinationsField));
        QStringList names;
        for (nested.first(); !nested.eof(); nested.next())
            names << nested.fieldByName(QStringLiteral("DESTINATION")).asString();
        // Sorting makes the comparison independent of the order in which the nested rows arrive.
        // The sort is case sensitive, hence "june lake" after "Ketchikan" in the expected list.
        names.sort();
        return names;
    };
    EXPECT_EQ(destinations("Y"), (QStringList{"Juneau", "Ketchikan", "june lake"}));
    // Card 1 still has its three destinations in the table; the field exists but holds no rows
    // when they are not asked for.
    EXPECT_EQ(destinations("N"), QStringList{});
}

TEST_F(TdmSelectRescardClientTest, TheTitleSearchIsServedByItsIndex)
{
    // The search has to run first, since the statement examined below is the one this request
    // leaves in the server.
    list(RescardTextParam("TRIPTITLE", "al"));
    auto *server = dynamic_cast<PlanServer *>(m_module->LocalAppServer());
    // Stops the test if the module did not use PlanServer, because the pointer is dereferenced
    // below.
    ASSERT_NE(server, nullptr);
    // Declared before the statement, so that the statement is destroyed while its transaction
    // still exists. Reading the plan needs no write access.
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement statement(database(), transaction, server->lastSql());
    const QString plan = statement.plan();
    EXPECT_TRUE(plan.contains(QLatin1String("IX_RESCARD_TRIPTITLEUPPER"))) << plan.toStdString();
}

TEST_F(TdmSelectRescardClientTest, TheCacheMakesTheModuleOnceAndAfreshAfterAClear)
{
    // Drops the fixture's own module; this test works with the modules the cache makes.
    m_module.reset();
    // Declared before the cache, which keeps using it through the pointer given to SetdmFactory,
    // so the cache is destroyed first.
    TdmClientDMFactory factory;
    factory.dmDBConnection()->Connect();
    factory.dmDBConnection()->SetLocalDatabaseConnection(m_session.get());
    TKSCache cache({{TKSCache::Item::SelectRescard, [] {
                         return TKSCache::made<TdmSelectRescardClient>(
                             CreateClientDM<TdmSelectRescardClient>(ProcessAppServerClient()));
                     }}});
    cache.SetdmFactory(&factory);
    TdmSelectRescardClient &first = cache.dmSelectRescard();
    // Comparing addresses shows that the second request returns the same module and not an equal
    // one.
    EXPECT_EQ(&cache.dmSelectRescard(), &first);
    EXPECT_FALSE(first.GetMainQueryDataset().isActive()) << "made only: its callers run it";
    // After this the reference first must not be used again. The test asks IsCreated instead of
    // comparing addresses, since a new module could be given the old one's address.
    cache.ClearCache();
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectRescard));
    TdmSelectRescardClient &second = cache.dmSelectRescard();
    second.PrepareQuery();
    second.RunQuery();
    // Five res cards are in the table and one belongs to the other agency, which leaves four.
    EXPECT_EQ(second.GetMainQueryDataset().recordCount(), 4);
}

// ---------------------------------------------------------------------------
// Whether the user may open a res card

/// The res card pick list's server, counting the look-ups it runs.
class CountingRescardServer : public TdmSelectRescardServer
{
public:
    // Static because the client creates the server itself and the test holds no pointer to it. The
    // count therefore survives from one case to the next until it is set back.
    static inline int s_lookUps = 0;

protected:
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override
    {
        // Counted before the base class runs, so a look-up that throws is counted as well.
        ++s_lookUps;
        TdmSelectRescardServer::GetData(dataSet, sourceDataSet);
    }
};

class CountingRescardClient : public TdmSelectRescardClient
{
public:
    using TdmSelectRescardClient::TdmSelectRescardClient;
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<CountingRescardServer>();
    }
};

/// The check of the cache's res card pick list, for a logged-in user of agency 1 with three branches.
class RescardOpenCheckTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // arg replaces every occurrence of the lowest marker, so one number fills three columns:
        // branch 3 gets the name B3 and the sort number 3. Branch 9 belongs to agency 2 and does
        // not count towards the three a user of agency 1 can have.
        for (auto [branch, agency] : {std::pair{1, 1}, {2, 1}, {3, 1}, {9, 2}})
            run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (%1, 'B%1', %1, %2)")
                    .arg(branch)
                    .arg(agency));
        for (auto [agent, agency] : {std::pair{10, 1}, {11, 1}, {12, 2}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'A', 'Agent %1', %2)")
                    .arg(agent)
                    .arg(agency));
        // 100: branch 1 by agent 10; 101: branch 2 by agent 11; 102: no branch, by agent 11; 200: agency 2's.
        for (auto [rescard, branch, agent, agency] :
             {std::tuple{100, "1", 10, 1}, {101, "2", 11, 1}, {102, "NULL", 11, 1}, {200, "9", 10, 2}})
            run(QStringLiteral("insert into RESCARD (RESCARDNO, STATUS, BRANCH_LINKNO, CREATEAGENT_LINKNO, "
                               "AGENCY_LINKNO) values (%1, 0, %2, %3, %4)")
                    .arg(rescard)
                    .arg(QLatin1String(branch))
                    .arg(agent)
                    .arg(agency));
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1);
    }

    void TearDown() override
    {
        // The cache and its modules go before the base class takes down what they were built on.
        m_cache.reset();
        CacheSessionFixture::TearDown();
    }

    /// A cache whose logged-in user has these branches (none: every branch), own res cards only or not,
    /// and these agents besides the own agent 10.
    void logIn(const QStringList &branches, bool ownResCardsOnly, const QList<qint64> &otherAgents = {})
    {
        // Destroys the old cache before the new one is built. The assignment alone would do it the
        // other way round, with both alive for a moment.
        m_cache.reset();
        // The makers run when an item is asked for, which can be after this method has returned,
        // so the login's maker captures its values by copy. The pick list is made as a
        // CountingRescardClient but stored under its base type, the one dmSelectRescard returns.
        m_cache = makeCache({
            {TKSCache::Item::MyLogin,
             [=] {
                 auto login = std::make_unique<TLoginSecurity>();
                 login->SetBranchesAllowed(branches);
                 login->SetFlag(TLoginSecurity::Restriction::ViewOwnResCardsOnly, ownResCardsOnly);
                 login->SetDefAgentProfile_LinkNo(10);
                 QList<TLoginSecurity::AllowedAgent> agents;
                 for (qint64 agent : otherAgents)
                     agents.append({QStringLiteral("Agent"), agent});
                 login->SetAgentsAllowed(agents);
                 return TKSCache::made<TLoginSecurity>(std::move(login));
             }},
            {TKSCache::Item::SelectRescard,
             [] {
                 return TKSCache::made<TdmSelectRescardClient>(
                     CreateClientDM<CountingRescardClient>(ProcessAppServerClient()));
             }},
        });
    }

    std::unique_ptr<TKSCache> m_cache;
};

TEST_F(RescardOpenCheckTest, TheUsersBranchAndAgentLimitsDecideWhichResCardsOpen)
{
    // Left empty on purpose: an empty list means that every branch is allowed.
    const QStringList all;
    // Card 102 has no branch and so passes the branch limit, but its agent 11 must still be
    // accessible when both limits apply. Card 200 was created by agent 10, the user's own agent,
    // so its refusal can come only from the agency. The look-up count is 0 where no limit applies,
    // and that includes a list naming all three branches in any order.
    const struct
    {
        const char *name;
        QStringList branches;
        bool ownOnly;
        QList<qint64> otherAgents;
        qint64 rescard;
        bool allowed;
        int lookUps;
    } cases[] = {
        {"no limit: another branch's and agent's res card, without a look-up", all, false, {}, 101, true, 0},
        {"every branch listed is no limit", {"3", "2", "1"}, false, {}, 101, true, 0},
        {"a res card of the user's branch", {"1"}, false, {}, 100, true, 1},
        {"a res card of another branch", {"1"}, false, {}, 101, false, 1},
        {"a res card without a branch", {"1"}, false, {}, 102, true, 1},
        {"own res cards: created by the user's agent", all, true, {}, 100, true, 1},
        {"own res cards: created by another agent", all, true, {}, 101, false, 1},
        {"own res cards: created by an agent the user may access", all, true, {11}, 101, true, 1},
        {"both limits: no branch, but another agent's", {"1"}, true, {}, 102, false, 1},
        {"both limits: no branch and an accessible agent", {"1"}, true, {11}, 102, true, 1},
        {"own res cards: another agency's res card is not found", all, true, {}, 200, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new login and pick list for each case, so no answer or permission carries over from
        // the one before.
        logIn(c.branches, c.ownOnly, c.otherAgents);
        // Set back after the login, so that only the look-ups of the check below are counted.
        CountingRescardServer::s_lookUps = 0;
        TdmSelectRescardClient &pickList = m_cache->dmSelectRescard();
        EXPECT_EQ(pickList.CheckAllowedToGoToRescardNo(c.rescard), c.allowed);
        EXPECT_EQ(CountingRescardServer::s_lookUps, c.lookUps);
        EXPECT_FALSE(pickList.GetMainQueryDataset().isActive()) << "the rows are closed again";
    }
}
