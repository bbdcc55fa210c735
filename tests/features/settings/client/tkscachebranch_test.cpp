#include "client/tkscache.h"

#include "features/reference/client/tdmselectbranchclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include "features/settings/client/cachesessionfixture.h"

#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// "text=object" of every entry, in list order.
QStringList entriesOf(const LookupList &list)
{
    QStringList entries;
    for (qsizetype i = 0; i < list.count(); ++i)
        entries << QStringLiteral("%1=%2").arg(list.text(i)).arg(list.object(i));
    return entries;
}

} // namespace

/// The branch pick list as the cache hands it out, on a real session of agency 1.
class TKSCacheBranchTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"ITININVDEFAULTS", "BRANCH", "VELOR_SETTINGS"});
    }

    void TearDown() override
    {
        m_cache.reset();
        CacheSessionFixture::TearDown();
    }

    static void branch(qint64 branchNo, qint64 sortNo, const char *name, qint64 agency = 1,
                       const char *gstRate = "NULL")
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, SORTNO, GSTRATE, AGENCY_LINKNO) "
                           "values (%1, '%2', 'ID%1', %3, %4, %5)")
                .arg(branchNo)
                .arg(QLatin1String(name))
                .arg(sortNo)
                .arg(QLatin1String(gstRate))
                .arg(agency));
    }

    /// A cache whose logged-in user may use `allowedBranches` (empty: every branch).
    void makeCacheFor(const QStringList &allowedBranches)
    {
        m_cache = makeCache({{TKSCache::Item::MyLogin, [allowedBranches] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  login->SetBranchesAllowed(allowedBranches);
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }}});
    }

    std::unique_ptr<TKSCache> m_cache;
};

TEST_F(TKSCacheBranchTest, BothPropertiesHandOutOneModuleLoadedOnceAndReadAfreshAfterAClear)
{
    branch(0, 1, "Head office");
    makeCacheFor({});
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::SelectBranch));
    TdmSelectBranchClient &branches = m_cache->dmBranch();
    EXPECT_EQ(&m_cache->dmSelectBranch(), &branches);
    EXPECT_EQ(entriesOf(branches.opAllBranchCache()), QStringList{"Head office=0"});

    branch(1, 2, "Uptown");
    EXPECT_EQ(entriesOf(m_cache->dmSelectBranch().opAllBranchCache()), QStringList{"Head office=0"})
        << "not loaded again";
    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::SelectBranch));
    EXPECT_EQ(entriesOf(m_cache->dmBranch().opAllBranchCache()), (QStringList{"Head office=0", "Uptown=1"}));
}

TEST_F(TKSCacheBranchTest, TheUsersListHoldsItsAllowedBranchesAndTheOtherListsEveryBranchInSortOrder)
{
    branch(1, 30, "North");
    branch(2, 10, "South");
    branch(3, 20, "East");
    branch(4, 5, "Elsewhere", 2);
    const struct
    {
        const char *name;
        QStringList allowed;
        QStringList userBranches;
    } cases[] = {
        {"no restriction", {}, {"South=2", "East=3", "North=1"}},
        {"only branch 2", {"2"}, {"South=2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_cache.reset();
        makeCacheFor(c.allowed);
        TdmSelectBranchClient &branches = m_cache->dmSelectBranch();
        EXPECT_EQ(entriesOf(branches.opBranchCache()), c.userBranches);
        EXPECT_EQ(entriesOf(branches.opAllBranchCache()), (QStringList{"South=2", "East=3", "North=1"}));
        LookupList ids;
        ids.add(QStringLiteral("stale"), 99);
        branches.GetBranchIDs(ids);
        EXPECT_EQ(entriesOf(ids), (QStringList{"ID2=2", "ID3=3", "ID1=1"}));
    }
}

TEST_F(TKSCacheBranchTest, ANewBranchTakesTheLowestFreeNumberAndTheNextSortNumber)
{
    const struct
    {
        const char *name;
        QList<std::pair<qint64, qint64>> branches; // number, sort number
        qint64 branchNo;
        qint64 sortNo;
    } cases[] = {
        {"a gap at 3", {{0, 1}, {1, 2}, {2, 3}, {4, 4}}, 3, 5},
        {"no branch 0", {{1, 1}, {2, 2}}, 0, 3},
        {"sort numbers 5 and 9", {{0, 9}, {1, 5}}, 2, 10},
        {"nothing loaded", {}, 0, 0},
    };
    makeCacheFor({});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from BRANCH");
        for (const auto &[number, sortNo] : c.branches)
            branch(number, sortNo, "B");
        m_cache->ClearCache();
        TdmSelectBranchClient &branches = m_cache->dmSelectBranch();
        qint64 branchNo = -1;
        qint64 sortNo = -1;
        branches.GetNextUnusedBranchInfo(branchNo, sortNo);
        EXPECT_EQ(branchNo, c.branchNo);
        EXPECT_EQ(sortNo, c.sortNo);
    }
}

TEST_F(TKSCacheBranchTest, ThousandBranchesLeaveNoNumberForANewOne)
{
    run("execute block as declare n bigint = 0; begin while (n < 1000) do begin "
        "insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (:n, 'B', :n, 1); n = n + 1; end end");
    makeCacheFor({});
    qint64 branchNo = -1;
    qint64 sortNo = -1;
    EXPECT_EQ(failureOf<Exception>([&] { m_cache->dmSelectBranch().GetNextUnusedBranchInfo(branchNo, sortNo); }),
              QStringLiteral("You have reached the 1000 branch maximum."));
}

TEST_F(TKSCacheBranchTest, DefaultRatesTakeTheBranchsGstRateElseTheAgencysAndAlwaysTheAgencysCommission)
{
    run("insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values (22, '700', 1)");
    run("insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values (24, '1000', 1)");
    branch(1, 1, "With a rate", 1, "500");
    branch(2, 2, "Without");
    makeCacheFor({});
    TdmSelectBranchClient &branches = m_cache->dmSelectBranch();
    // Added after the load: the module loads again to find it.
    branch(3, 3, "Added later", 1, "1300");
    const struct
    {
        const char *name;
        qint64 branchNo;
        int gstRate;
    } cases[] = {
        {"a branch with a rate", 1, 500},
        {"a branch without", 2, 700},
        {"no branch", -1, 700},
        {"a branch missing from the list", 3, 1300},
        {"a number no branch has", 9, 700},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int gstRate = -5;
        int commRate = -5;
        branches.GetDefaultRates(c.branchNo, gstRate, commRate);
        EXPECT_EQ(gstRate, c.gstRate);
        EXPECT_EQ(commRate, 1000);
    }
}
