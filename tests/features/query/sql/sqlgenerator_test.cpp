/*
 * Checks how a generator turns the items of its clauses into a list of SQL lines, and how the join
 * optimizer rewrites the FROM clause on the way. A test fills the clauses, calls Evaluate and then
 * reads SQL or the clauses themselves, because Evaluate also changes clauses, for example the sort
 * and the grouping of a top client query. The generator keeps its state between calls, so several
 * tests change one clause and evaluate again. Two tests call the optimizer directly on a FROM
 * clause, without a generator.
 */
#include "features/query/sql/joinoptimizer.h"
#include "features/query/sql/sqlgenerator.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

TEST(SqlGeneratorTest, renders_only_the_clauses_that_hold_items_in_statement_order)
{
    TKSPlusSQLGenerator generator;
    // The line break splits this text into two items; when rendered, each item but the last gets a
    // comma.
    generator.Select().AddItem("P.NAME\nP.PROFILENO");
    generator.From().AddItem("PROFILE P");
    generator.Evaluate();
    EXPECT_EQ(generator.SQL(), (QStringList{"SELECT", "P.NAME,", "P.PROFILENO", "FROM", "PROFILE P"}));

    // The clauses are filled out of statement order, yet the result has WHERE, GROUP BY, HAVING,
    // ORDER BY and PLAN in their places. Nothing was added to GROUP BY: it is filled with the two
    // selected columns.
    generator.Having().AddItem("COUNT(*)>1");
    generator.Plan().AddItem("(P NATURAL)");
    generator.OrderBy().AddItem("1");
    generator.Where().AddItem("P.AGENCY_LINKNO=1");
    generator.Evaluate();
    EXPECT_EQ(generator.SQL(),
              (QStringList{"SELECT", "P.NAME,", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.AGENCY_LINKNO=1",
                           "GROUP BY", "P.NAME,", "P.PROFILENO", "HAVING", "COUNT(*)>1", "ORDER BY", "1", "PLAN",
                           "(P NATURAL)"}));

    // The lock keeps the last rendered text, so the condition is still there although its clause
    // is emptied and Evaluate runs again.
    generator.SQLLocked = true;
    generator.Where().Clear();
    generator.Evaluate();
    EXPECT_TRUE(generator.SQL().contains("P.AGENCY_LINKNO=1"));
}

TEST(SqlGeneratorTest, top_client_sales_sum_their_fares_and_sort_by_the_sum)
{
    TKSPlusSQLGenerator generator;
    generator.Select().AddItem("P.NAME\nP.PROFILENO");
    generator.From().AddItem("PROFILE P");
    generator.OrderBy().AddItem("P.NAME");
    generator.TopXClientSales = 10;
    generator.Evaluate();
    // The sum becomes the third column, index 2 here but position 3 in the ORDER BY, which counts
    // from 1. It replaces the sort by name and stays out of the GROUP BY.
    EXPECT_EQ(generator.Select().Item(2), "SUM(B.TOTALFARE)");
    EXPECT_EQ(generator.OrderBy().Items(), QStringList{"3 DESC"});
    EXPECT_EQ(generator.GroupBy().Items(), (QStringList{"P.NAME", "P.PROFILENO"}));

    TKSPlusSQLGenerator unionQuery;
    unionQuery.Select().AddItem("P.NAME");
    unionQuery.From().AddItem("PROFILE P");
    unionQuery.OrderBy().AddItem("P.NAME");
    // With a union part attached, the sort by name is kept even though a top count is set.
    unionQuery.UnionSelect = std::make_unique<TKSPlusSQLGenerator>();
    unionQuery.TopXClientSales = 10;
    unionQuery.Evaluate();
    EXPECT_EQ(unionQuery.OrderBy().Items(), QStringList{"P.NAME"});
}

TEST(SqlGeneratorTest, optimizer_runs_once_per_change_of_the_from_list)
{
    TKSPlusSQLGenerator generator;
    generator.Select().AddItem("P.NAME");
    generator.From().AddItem("PROFILE P");
    generator.Evaluate();
    // Nothing changed in the FROM list since the last call, so this one must not add a run.
    // Clearing the clauses further down does count as a change, which gives the third run.
    generator.Evaluate();
    EXPECT_EQ(generator.OptimizerRuns(), 1);
    generator.From().AddItem("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
    generator.Evaluate();
    EXPECT_EQ(generator.OptimizerRuns(), 2);
    generator.ClearClauses();
    generator.Evaluate();
    EXPECT_EQ(generator.OptimizerRuns(), 3);
}

TEST(SqlGeneratorTest, a_row_window_follows_order_by_only_when_asked)
{
    TKSPlusSQLGenerator generator;
    generator.Select().AddItem("P.NAME");
    generator.From().AddItem("PROFILE P");
    generator.OrderBy().AddItem("P.NAMEUPPER");
    generator.Evaluate();
    EXPECT_EQ(generator.SQL().last(), "P.NAMEUPPER");
    // Adding 0 turns the field into an expression, which keeps the database from using an index on
    // it. Without a row window both conditions keep it. With rows 1 to 50 it is dropped from
    // NAMEUPPER, the column sorted by, while the date column, which is not in the ORDER BY, stays
    // as written.
    generator.Where().AddItem("RC.TRIPSTARTDATE+0 BETWEEN '01-JAN-2025 0:00:00' AND '31-MAR-2025 23:59:59.9999'");
    generator.Where().AddItem("P.NAMEUPPER+0 BETWEEN 'A' AND 'B'");
    generator.Evaluate();
    EXPECT_TRUE(generator.SQL().contains("P.NAMEUPPER+0 BETWEEN 'A' AND 'B'"));
    generator.RowsFrom = 1;
    generator.RowsTo = 50;
    generator.Evaluate();
    EXPECT_EQ(generator.SQL().last(), "ROWS 1 TO 50");
    EXPECT_TRUE(generator.SQL().contains("P.NAMEUPPER BETWEEN 'A' AND 'B'"));
    EXPECT_TRUE(generator.SQL().contains(
        "RC.TRIPSTARTDATE+0 BETWEEN '01-JAN-2025 0:00:00' AND '31-MAR-2025 23:59:59.9999' AND "));
}

TEST(SqlGeneratorTest, an_invalid_typed_date_stops_the_rendering)
{
    TKSPlusSQLGenerator generator;
    generator.Select().AddItem("P.NAME");
    generator.From().AddItem("PROFILE P");
    // Adding the typed date must not raise anything, since this line stands outside the
    // EXPECT_THROW; it is converted, and refused, in Evaluate.
    generator.Where().AddDateItem("P.BIRTHDATE=\"99/99/99\"");
    EXPECT_THROW(generator.Evaluate(), ConversionError);
}

TEST(SqlGeneratorTest, leading_left_joins_are_strengthened_up_to_the_first_other_line)
{
    TFromClause from;
    // The RC join depends only on the first table and becomes an inner join. The PP join names P,
    // which is joined one line further down, so it keeps its LEFT, and the later outer joins stay
    // as written too.
    from.AddItem("RESCARDRESERVATION RV\n"
                 "LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO\n"
                 "LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO\n"
                 "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO\n"
                 "LEFT OUTER JOIN X X ON 1=1\n"
                 "LEFT JOIN Y Y ON 1=1");
    JoinOptimizer::StrengthenLeadingJoins(from);
    EXPECT_EQ(from.Items(), (QStringList{"RESCARDRESERVATION RV", "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO",
                                         "LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO",
                                         "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO", "LEFT OUTER JOIN X X ON 1=1",
                                         "LEFT JOIN Y Y ON 1=1"}));
}

TEST(SqlGeneratorTest, a_left_join_tested_for_null_stays_outer_with_the_joins_on_it)
{
    // A row without an address has NULL in A.CITY, and an inner join would drop just the rows that
    // IS NULL looks for. So A stays outer, and so does AD, which hangs on A, while C hangs on P
    // and may change. IS NOT NULL rejects such rows anyway. DATA.CITY ends in the same letters as
    // A.CITY but has another alias, so it must not count as a test on A.
    const struct
    {
        const char *where;
        QStringList expected;
    } cases[] = {
        {"(A.CITY IS NULL OR A.CITY='')",
         {"PROFILE P", "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
          "LEFT JOIN ADDRINSTANCE AD ON AD.ADDRESS_LINKNO=A.ADDRESSNO", "JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO"}},
        {"A.CITY IS NOT NULL",
         {"PROFILE P", "JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
          "JOIN ADDRINSTANCE AD ON AD.ADDRESS_LINKNO=A.ADDRESSNO", "JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO"}},
        {"DATA.CITY IS NULL",
         {"PROFILE P", "JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
          "JOIN ADDRINSTANCE AD ON AD.ADDRESS_LINKNO=A.ADDRESSNO", "JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO"}},
    };
    for (const auto &c : cases) {
        // The optimizer changes the clause in place, so each case starts from a new one.
        TFromClause from;
        from.AddItem("PROFILE P\n"
                     "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO\n"
                     "LEFT JOIN ADDRINSTANCE AD ON AD.ADDRESS_LINKNO=A.ADDRESSNO\n"
                     "LEFT JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO");
        TWhereClause where;
        where.AddItem(QString::fromLatin1(c.where));
        JoinOptimizer::StrengthenLeadingJoins(from, &where);
        EXPECT_EQ(from.Items(), c.expected) << c.where;
    }
}

TEST(SqlGeneratorTest, a_root_window_finds_the_page_from_the_root_table_alone)
{
    TKSPlusSQLGenerator generator;
    generator.Select().AddItem("P.PROFILENO\nAD.CITY");
    generator.From().AddItem("PROFILE P\nLEFT OUTER JOIN ADDRESS AD ON AD.PROFILE_LINKNO=P.PROFILENO");
    generator.Where().AddItem("P.AGENCY_LINKNO=:AGENCY");
    generator.OrderBy().AddItem("P.NAMEUPPER\nP.PROFILENO");
    generator.RowsFrom = 51;
    generator.RowsTo = 100;
    // Rows 51 to 100 are counted in a subquery on PROFILE alone, and the tables are joined to that
    // page by the key. A profile with two addresses thus takes one place in the window, not two.
    // The condition moves inside, but the ORDER BY stands in both places, because a join does not
    // promise to keep the order of the subquery.
    generator.WindowRootKey = "P.PROFILENO";
    generator.Evaluate();
    EXPECT_EQ(generator.SQL(),
              (QStringList{"SELECT", "P.PROFILENO,", "AD.CITY", "FROM", "(SELECT P.PROFILENO", "FROM PROFILE P", "WHERE",
                           "P.AGENCY_LINKNO=:AGENCY", "ORDER BY P.NAMEUPPER,P.PROFILENO", "ROWS 51 TO 100) PW",
                           "JOIN PROFILE P ON P.PROFILENO=PW.PROFILENO",
                           "LEFT OUTER JOIN ADDRESS AD ON AD.PROFILE_LINKNO=P.PROFILENO", "ORDER BY",
                           "P.NAMEUPPER,", "P.PROFILENO"}));
}
