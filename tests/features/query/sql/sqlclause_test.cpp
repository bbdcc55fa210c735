/*
 * Checks how SQL clauses collect items, search them and render them as lines. Items are added
 * first, Evaluate or EvaluateJoin then builds the output, and Lines or EvaluatedStr reads it. The
 * tests also pin conversions made on the way: typed dates to literals, date conditions to day
 * counts, and a select list to a GROUP BY list.
 */
#include "features/query/sql/sqlclause.h"

#include "data/worddate.h"
#include "platform/exception.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

// Lines holds the result of the last Evaluate, so each added item needs a new call. An empty
// clause returns false and renders nothing, not even its header.
TEST(SqlClauseTest, clauses_render_header_items_and_separators)
{
    TWhereClause where;
    EXPECT_FALSE(where.Evaluate());
    EXPECT_TRUE(where.Lines().isEmpty());

    where.AddItem("P.PROFILETYPE_LINKCODE='I'");
    ASSERT_TRUE(where.Evaluate());
    EXPECT_EQ(where.Lines(), (QStringList{"WHERE", "P.PROFILETYPE_LINKCODE='I'"}));

    where.AddItem("P.BRANCH_LINKNO=2");
    where.Evaluate();
    // The separator is put at the end of the line before, so the last item never carries a
    // dangling AND.
    EXPECT_EQ(where.Lines(), (QStringList{"WHERE", "P.PROFILETYPE_LINKCODE='I' AND ", "P.BRANCH_LINKNO=2"}));
    EXPECT_EQ(where.EvaluatedStr(), "WHERE\r\nP.PROFILETYPE_LINKCODE='I' AND \r\nP.BRANCH_LINKNO=2\r\n");

    TFromClause from;
    from.AddItem("PROFILE P");
    from.Evaluate();
    EXPECT_EQ(from.Lines(), (QStringList{"FROM", "PROFILE P"}));
    from.AddItem("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
    from.Evaluate();
    EXPECT_EQ(from.Lines(),
              (QStringList{"FROM", "PROFILE P", "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"}));

    TSelectClause select;
    select.SetDistinct(true);
    select.AddItem("P.NAME");
    select.Evaluate();
    EXPECT_EQ(select.Lines().first(), "SELECT DISTINCT");
}

// Add stores a permanent item without parameters. AddItem attaches parameters, and its second
// argument decides whether Reset removes the item.
TEST(SqlClauseTest, items_params_and_reset)
{
    TWhereClause where;
    EXPECT_EQ(where.Add(""), -1);
    where.Add("KEPT=1");
    // Both kinds of line break split the text. The result is the index of the last item stored:
    // KEPT=1 is 0, so C=3 lands at 3.
    EXPECT_EQ(where.AddItem("A=1\r\nB=2\nC=3", true, 4), 3);
    EXPECT_EQ(where.Count(), 4);
    EXPECT_EQ(where.GetItemParams(0), nullptr);
    EXPECT_EQ(where.GetItemParams(3)->Weight, 4);
    where.AddItem("FIXED=1", false);
    where.Reset();
    EXPECT_EQ(where.Items(), (QStringList{"KEPT=1", "FIXED=1"}));
    EXPECT_EQ(where.AddItem("\n"), -1);
}

// Searches return the first matching index from the given start, or -1.
TEST(SqlClauseTest, item_searches)
{
    TWhereClause where;
    where.Add("P.PROFILENO=5");
    where.Add("XRC.RESCARDNO=1");
    where.Add("(RC.RESCARDNO=2)");
    struct Case
    {
        const char *name;
        int actual;
        int expected;
    };
    // The word search skips XRC. because a letter stands before RC., but accepts (RC. at index 2.
    // The last row passes two exclusions parted by a tab: XRC rules out item 1, and the other text
    // does not occur in item 2.
    const Case cases[] = {
        {"starts with, upper-cased", where.IndexOfStartsWith(0, "p.profileno="), 0},
        {"a trailing blank must match", where.IndexOfStartsWith(0, "P.PROFILENO "), -1},
        {"blank target", where.IndexOfStartsWith(0, "  "), -1},
        {"word: inside another word", where.IndexOfContainsWord(0, "RC."), 2},
        {"word: not from the start", where.IndexOfContainsWord(2, "XRC.RESCARDNO"), -1},
        {"contains", where.IndexOfContains(0, "rescardno"), 1},
        {"contains empty", where.IndexOfContains(0, ""), -1},
        {"starts with excluding", where.IndexOfStartsWithExcludingStartsWith(0, "P.", "P.PROFILENO=5"), -1},
        {"contains excluding", where.IndexOfContainsExcludingContains(0, "RESCARDNO", "XRC\t(RC.RESCARDNO=3"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(SqlClauseTest, date_items_render_typed_dates_as_literals)
{
    // Fixes month-first reading, so the outcome does not depend on the machine's own locale.
    setWordDateLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    TWhereClause where;
    where.AddDateItem("P.BIRTHDATE=\"12/31/1990\"");
    where.AddDateItem("P.X=\"1/2/21\" OR \"");
    where.Evaluate();
    EXPECT_EQ(where.Lines().at(1), "P.BIRTHDATE='31-DEC-1990 0:00:00' AND ");
    // The odd number of quotes leaves one unclosed, and the item then passes through unchanged.
    EXPECT_EQ(where.Lines().at(2), "P.X=\"1/2/21\" OR \"");

    TWhereClause bad;
    bad.AddDateItem("P.BIRTHDATE=\"13/45/1990\"");
    try {
        // The bad date is accepted when added; month 13 is reported only on rendering.
        bad.Evaluate();
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), "Invalid Date. Please enter again.");
    }
}

// Days are counted with both ends, and an open upper end runs to today.
TEST(SqlClauseTest, number_of_days_of_a_date_condition)
{
    const QDate today = QDate::currentDate();
    // Month names are spelled out here because QDate::toString would not give the upper-case form.
    const QString tenDaysAgo = today.addDays(-10).toString("dd-") + QStringList{"JAN", "FEB", "MAR", "APR", "MAY",
                                                                                 "JUN", "JUL", "AUG", "SEP", "OCT",
                                                                                 "NOV", "DEC"}
                                                                         .at(today.addDays(-10).month() - 1)
                               + today.addDays(-10).toString("-yyyy");
    TWhereClause where;
    where.Add("RC.CREATEDATE BETWEEN '01-JAN-2021 0:00:00' AND '14-JAN-2021 23:59:59.9999'");
    where.Add("RC.CREATEDATE+0 BETWEEN '01-JAN-2021 0:00:00' AND '15-JAN-2021 23:59:59.9999' AND X=1");
    where.Add("RC.CREATEDATE<='01-JAN-2021 0:00:00'");
    where.Add("RC.CREATEDATE>='" + tenDaysAgo + " 0:00:00'");
    where.Add("RC.CREATEDATE>'" + tenDaysAgo + " 0:00:00'");
    where.Add("RC.CREATEDATE IS NULL");
    constexpr int Max = std::numeric_limits<int>::max();
    // From ten days ago, >= counts that day too and gives 11, while > gives 10. Without a lower
    // bound the span is unlimited, and an item with no date range gives -1.
    const int expected[] = {14, 15, Max, 11, 10, -1};
    for (int i = 0; i < where.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(where.ExtractNumberOfDays(i), expected[i]);
    }
}

// The old list is replaced. The alias N is cut, COUNT(*) is left out as an aggregate, and the
// second P.NAME is dropped.
TEST(SqlClauseTest, group_by_from_select)
{
    TSelectClause select;
    select.AddItem("P.NAME N\nCOUNT(*)\nP.NAME\n P.PROFILENO ");
    TGroupByClause groupBy;
    groupBy.AddItem("OLD");
    groupBy.GenGroupByFromSelect(select);
    EXPECT_EQ(groupBy.Items(), (QStringList{"P.NAME", "P.PROFILENO"}));
}

// Joins are added for C before A, yet the output follows the table list. The first table becomes
// the root.
TEST(SqlClauseTest, structured_joins_render_left_joins_in_table_order)
{
    TFromClause from;
    from.JoinTables().AddItem("PROFILE", "P");
    from.JoinTables().AddItem("ADDRESS", "A");
    from.JoinTables().AddItem("COMMUNICATION", "C");
    from.JoinOns().AddJoin({"C", "P"}, "P.PROFILENO=C.PROFILE_LINKNO");
    from.JoinOns().AddJoin({"A", "P"}, "A.PROFILE_LINKNO=P.PROFILENO");
    ASSERT_TRUE(from.EvaluateJoin());
    EXPECT_EQ(from.Lines(), (QStringList{"FROM", "PROFILE P", "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
                                         "LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO"}));
}
