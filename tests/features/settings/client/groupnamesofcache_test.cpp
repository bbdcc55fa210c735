#include "client/groupnames.h"

#include "client/tkscache.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

/// The agency's groups as the program's group look-up answers them, read through the cache on a real session.
class GroupNamesOfCacheTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"GROUPS", "GROUPTYPESETTINGS", "GROUPTYPE"});
        // Type numbers: 1 agent, 2 client, 4 vendor, 6 payment, 8 res card, 9 inventory; one inventory group is
        // inactive.
        const char *groups[] = {"(1001, 9, 'STOCK', 'Y', 1)",    "(1002, 9, 'ALLOTMENTS', 'Y', 1)",
                                "(1003, 9, 'RETIRED', 'N', 1)",  "(1004, 6, 'DEPOSITS', 'Y', 1)",
                                "(1005, 2, 'LEISURE', 'Y', 1)",  "(1006, 8, 'TRIPS', 'Y', 1)"};
        for (const char *group : groups)
            run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) "
                               "values %1")
                    .arg(QLatin1String(group)));
        // Inventory and payment groups (which share the setting) and agents take only listed names, vendors any;
        // clients and res cards have no setting row.
        const char *settings[] = {"(9, 'N')", "(6, 'N')", "(1, 'N')", "(4, 'Y')"};
        for (int type = 1; type <= 9; ++type)
            run(QStringLiteral("insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (%1, 'Type %1')").arg(type));
        for (const char *setting : settings)
            run(QStringLiteral("insert into GROUPTYPESETTINGS (GROUPTYPE_LINKNO, ISFREEFLOW) values %1")
                    .arg(QLatin1String(setting)));
        m_cache = makeCache();
    }
};

TEST_F(GroupNamesOfCacheTest, each_kind_lists_its_own_active_groups_and_takes_a_new_name_only_where_its_type_allows)
{
    using Kind = GroupNames::Kind;
    ASSERT_NE(GroupNames::Instance(), nullptr) << "the settings' cache entries install the look-up";
    const struct
    {
        Kind kind;
        QStringList names;
        bool freeFlow;
    } cases[] = {
        {Kind::Inventory, {"ALLOTMENTS", "STOCK"}, false},
        {Kind::Payment, {"DEPOSITS"}, false},
        {Kind::Agent, {}, false},
        {Kind::Client, {"LEISURE"}, true},
        {Kind::ResCard, {"TRIPS"}, true},
        {Kind::Vendor, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        QStringList names = GroupNames::Of(c.kind);
        names.sort();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(GroupNames::FreeFlowOf(c.kind), c.freeFlow);
    }
    // Kinds asked together list the groups of each.
    QStringList both = GroupNames::Of(Kind::Inventory | Kind::Payment);
    both.sort();
    EXPECT_EQ(both, (QStringList{"ALLOTMENTS", "DEPOSITS", "STOCK"}));
}

TEST_F(GroupNamesOfCacheTest, without_the_look_up_nothing_is_listed_and_any_name_is_taken)
{
    GroupNames *installed = GroupNames::SetInstance(nullptr);
    EXPECT_TRUE(GroupNames::Of(GroupNames::Kind::Inventory).isEmpty());
    EXPECT_TRUE(GroupNames::FreeFlowOf(GroupNames::Kind::Inventory));
    GroupNames::SetInstance(installed);
    EXPECT_FALSE(GroupNames::Of(GroupNames::Kind::Inventory).isEmpty());
}
