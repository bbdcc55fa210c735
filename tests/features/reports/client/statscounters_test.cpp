// The counting lists of the user and agent statistics: items kept in the order of their display keys, the
// get-or-add look-ups and their key folding, the totals, and the refusals with their texts.

#include "features/reports/client/agentstatscounters.h"
#include "features/reports/client/userstatscounters.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` and returns the message of the Exception it threw, or an empty string if nothing was
// thrown, so a call that wrongly succeeds fails the comparison with its expected text. Exceptions
// of other types are not caught here.
QString refusal(const std::function<void()> &act)
{
    try {
        act();
    } catch (const Exception &e) {
        return e.message();
    }
    return {};
}

QStringList userNames(const TUsersStatsList &users)
{
    QStringList names;
    for (int i = 0; i < users.Count(); ++i)
        names << users.Items(i)->UserName();
    return names;
}

QStringList typesOf(const TUserNameStats &user)
{
    QStringList types;
    for (int i = 0; i < user.Count(); ++i)
        types << user.Items(i)->ProfileType();
    return types;
}

} // namespace

TEST(UserStatsCounters, a_user_name_is_trimmed_and_upper_cased_so_both_spellings_share_one_item)
{
    TUsersStatsList users;
    TUserNameStats &first = users.GetItemByUserName(QStringLiteral(" agent1 "));
    TUserNameStats &second = users.GetItemByUserName(QStringLiteral("AGENT1"));
    // Comparing addresses shows that the second look-up returned the stored item itself and not an
    // equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(users.Count(), 1);
    EXPECT_EQ(first.UserName(), QStringLiteral("AGENT1"));
}

TEST(UserStatsCounters, users_stand_by_name_ignoring_case_and_types_by_their_captions)
{
    TUsersStatsList users;
    for (const char *name : {"zed", "Bob", "amy"})
        users.GetItemByUserName(QLatin1String(name));
    EXPECT_EQ(userNames(users), (QStringList{QStringLiteral("AMY"), QStringLiteral("BOB"), QStringLiteral("ZED")}));

    // Type codes are folded as user names are, so "c" and " I" come back as C and I. The captions
    // set the order and not the codes: the unknown X comes first, although by code it would be
    // last.
    TUserNameStats user(QStringLiteral("AMY"));
    // Vendor, Corporate, Leisure, an unknown code, Agent, Service Provider, Other.
    for (const char *type : {"V", "c", " I", "X", "A", "S", "O"})
        user.GetItemByProfileType(QLatin1String(type));
    EXPECT_EQ(typesOf(user), (QStringList{QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("C"),
                                          QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("S"),
                                          QStringLiteral("V")}));
}

TEST(UserStatsCounters, totals_add_every_type_and_a_type_not_counted_gives_zero)
{
    TUserNameStats user(QStringLiteral("AGENT2"));
    user.GetItemByProfileType(QStringLiteral("I")).IncCreatedCount();
    user.GetItemByProfileType(QStringLiteral("i ")).IncModifiedCount();
    user.GetItemByProfileType(QStringLiteral("C")).IncModifiedCount();
    user.GetItemByProfileType(QStringLiteral("C")).IncModifiedCount();
    EXPECT_EQ(user.GetTotalCreated(), 1);
    EXPECT_EQ(user.GetTotalModified(), 3);
    EXPECT_EQ(user.GetTotalModifiedByProfileType(QStringLiteral(" c")), 2);
    EXPECT_EQ(user.GetTotalCreatedByProfileType(QStringLiteral("V")), 0);
}

// Duplicates are found by the folded key, so " AGENT1" collides with "agent1" and "V" with "v".
// The texts quote the folded form, without the leading blank.
TEST(UserStatsCounters, adding_a_user_or_type_twice_is_refused_with_its_text_and_nothing_added)
{
    TUsersStatsList users;
    users.Add(std::make_unique<TUserNameStats>(QStringLiteral("agent1")));
    EXPECT_EQ(refusal([&] { users.Add(std::make_unique<TUserNameStats>(QStringLiteral(" AGENT1"))); }),
              QStringLiteral("Cannot add item.  Reason:  Item with UserName \"AGENT1\" already exists."));
    EXPECT_EQ(users.Count(), 1);

    TUserNameStats &user = *users.Items(0);
    user.Add(std::make_unique<TProfTypeCounts>(QStringLiteral("v")));
    EXPECT_EQ(refusal([&] { user.Add(std::make_unique<TProfTypeCounts>(QStringLiteral("V"))); }),
              QStringLiteral("Cannot add item.  Reason:  Item of type \"V\" already exists."));
    EXPECT_EQ(user.Count(), 1);
}

// Look-ups ignore case and outer blanks, but the counter keeps the text it was created with.
// Cycles therefore show as "Booked", whereas user names are stored in upper case. The agent's name
// is trimmed and keeps its case.
TEST(AgentStatsCounters, cycles_differing_in_case_and_blanks_share_the_first_text)
{
    TResAgentStats agent(7, QStringLiteral(" Ann "));
    agent.GetItemByResCycle(QStringLiteral("Booked")).IncCount();
    agent.GetItemByResCycle(QStringLiteral("booked ")).IncCount();
    ASSERT_EQ(agent.Count(), 1);
    // Items() gives the base type. The cast holds because a list accepts only the counter class of
    // its current state, here the cycles.
    EXPECT_EQ(static_cast<TResCycleCounter *>(agent.Items(0))->ResCycle(), QStringLiteral("Booked"));
    EXPECT_EQ(agent.GetTotalByResCycle(QStringLiteral(" BOOKED")), 2);
    EXPECT_EQ(agent.AgentName(), QStringLiteral("Ann"));
}

// An agent's list counts one kind of thing at a time, so each kind gets an agent of its own here.
// Statuses are added as 2, 0, 1 and listed as 0, 2, 1, because their captions set the order and
// not their numbers.
TEST(AgentStatsCounters, each_state_lists_its_counters_in_the_order_of_their_display_keys)
{
    TResAgentStats statuses(1, QStringLiteral("Ann"));
    for (int status : {2, 0, 1})
        statuses.GetItemByResStatus(status).IncCount();
    QList<int> listed;
    for (int i = 0; i < statuses.Count(); ++i)
        listed << static_cast<TResStatusCounter *>(statuses.Items(i))->ResStatus();
    EXPECT_EQ(listed, (QList<int>{0, 2, 1})) << "Active, Cancelled, Departed";
    EXPECT_EQ(statuses.GetTotal(), 3);
    EXPECT_EQ(statuses.GetTotalByResStatus(2), 1);

    TResAgentStats vendors(1, QStringLiteral("Ann"));
    // Vendors are identified by number and ordered by name regardless of case. "renamed" counts on
    // the existing item 40, which brings it to 2, and "alpha Tours" precedes "Zeta Air", which
    // plain character order would reverse.
    vendors.GetItemByResvtnVendor(40, QStringLiteral("Zeta Air")).IncCount();
    vendors.GetItemByResvtnVendor(41, QStringLiteral("alpha Tours")).IncCount();
    vendors.GetItemByResvtnVendor(40, QStringLiteral("renamed")).IncCount();
    ASSERT_EQ(vendors.Count(), 2);
    EXPECT_EQ(static_cast<TResvtnVendorCounter *>(vendors.Items(0))->VendorName(), QStringLiteral("alpha Tours"));
    EXPECT_EQ(vendors.GetTotalByResvtnVendor(40), 2);
    // SetStatsState was not called: the first look-up on an empty list set its state.
    EXPECT_EQ(vendors.StatsState(), TResAgentStats::ResvtnVendor);

    TResAgentStats providers(1, QStringLiteral("Ann"));
    providers.GetItemBySPName(QStringLiteral("Rail Co")).IncCount();
    providers.GetItemBySPName(QStringLiteral(" rail co")).IncCount();
    EXPECT_EQ(providers.Count(), 1);
    EXPECT_EQ(providers.GetTotalBySPName(QStringLiteral("RAIL CO")), 2);
    EXPECT_EQ(providers.GetTotalBySPName(QStringLiteral("Bus")), 0);
}

// The profile number identifies an agent and the name only gives the place in the list. Among
// names equal but for case the newer goes first, so 6 stands before 5. The third call finds 5 and
// adds nothing, and Add refuses number 5 even under another name.
TEST(AgentStatsCounters, an_agent_named_as_an_older_one_goes_in_front_of_it)
{
    TResAgentStatsList agents;
    agents.GetItemByProfileNoUserName(5, QStringLiteral("Smith"));
    agents.GetItemByProfileNoUserName(6, QStringLiteral("SMITH"));
    agents.GetItemByProfileNoUserName(5, QStringLiteral("ignored"));
    ASSERT_EQ(agents.Count(), 2);
    EXPECT_EQ(agents.Items(0)->ProfileNo(), 6);
    EXPECT_EQ(agents.Items(1)->ProfileNo(), 5);
    EXPECT_EQ(refusal([&] { agents.Add(std::make_unique<TResAgentStats>(5, QStringLiteral("Other"))); }),
              QStringLiteral("Cannot add item.  Reason:  Item with ProfileNo \"5\" already exists."));
}

// Each case starts from a list with one cycle counter, which puts it in state 0, the number quoted
// in the texts. A refused duplicate is quoted in its own trimmed spelling, "BOOKED", and not as
// the stored "Booked".
TEST(AgentStatsCounters, refusals_name_the_fault_and_leave_the_list_as_it_was)
{
    struct Case
    {
        const char *name;
        std::function<void(TResAgentStats &)> act;
        QString text;
    };
    const Case cases[] = {
        {"a provider into a cycle list", [](TResAgentStats &a) { a.Add(std::make_unique<TSPNameCounter>(QStringLiteral("Rail"))); },
         QStringLiteral("\"TSPNameCounter\" is not allowed because the current state is \"0\".")},
        {"a provider written over a cycle",
         [](TResAgentStats &a) { a.SetItem(0, std::make_unique<TSPNameCounter>(QStringLiteral("Rail"))); },
         QStringLiteral("\"TSPNameCounter\" is not allowed because the current state is \"0\".")},
        {"a plain counter", [](TResAgentStats &a) { a.Add(std::make_unique<TBaseCounter>()); },
         QStringLiteral("\"TBaseCounter\" is an invalid class.")},
        {"a cycle twice", [](TResAgentStats &a) { a.Add(std::make_unique<TResCycleCounter>(QStringLiteral(" BOOKED"))); },
         QStringLiteral("Cannot add item.  Reason:  Item of ResCycle \"BOOKED\" already exists.")},
        {"a state change with counters", [](TResAgentStats &a) { a.SetStatsState(2); },
         QStringLiteral("State cannot be change when items exist.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TResAgentStats agent(1, QStringLiteral("Ann"));
        agent.GetItemByResCycle(QStringLiteral("Booked"));
        TBaseCounter *before = agent.Items(0);
        EXPECT_EQ(refusal([&] { c.act(agent); }), c.text);
        ASSERT_EQ(agent.Count(), 1);
        // The same address shows that the refused SetItem did not replace the counter; an
        // unchanged count alone would not reveal it.
        EXPECT_EQ(agent.Items(0), before);
        EXPECT_EQ(agent.StatsState(), TResAgentStats::ResCycle);
    }
}

TEST(AgentStatsCounters, duplicates_of_each_state_and_invalid_states_are_refused_with_their_texts)
{
    struct Case
    {
        const char *name;
        // A function and not a counter, because Add takes ownership and each case needs two
        // separate counters with the same key.
        std::function<std::unique_ptr<TBaseCounter>()> make;
        QString text;
    };
    const Case cases[] = {
        {"vendor", [] { return std::make_unique<TResvtnVendorCounter>(40, QStringLiteral("Air")); },
         QStringLiteral("Cannot add item.  Reason:  Item of Vendor Profile No \"40\" already exists.")},
        {"provider", [] { return std::make_unique<TSPNameCounter>(QStringLiteral("Rail Co")); },
         QStringLiteral("Cannot add item.  Reason:  Item of Service Provider \"Rail Co\" already exists.")},
        {"status", [] { return std::make_unique<TResStatusCounter>(2); },
         QStringLiteral("Cannot add item.  Reason:  Item of Res Card Status \"2\" already exists.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TResAgentStats agent(1, QStringLiteral("Ann"));
        agent.Add(c.make());
        EXPECT_EQ(refusal([&] { agent.Add(c.make()); }), c.text);
        EXPECT_EQ(agent.Count(), 1);
    }
    // An empty list may change its state: 3 is accepted, while 4 is refused as no state at all.
    TResAgentStats empty(1, QStringLiteral("Ann"));
    EXPECT_EQ(refusal([&] { empty.SetStatsState(4); }), QStringLiteral("\"4\" is an invalid state."));
    empty.SetStatsState(3);
    EXPECT_EQ(empty.StatsState(), 3);
}
