/*
 * Compares the text that the SQL helper functions build, from single conditions up to whole
 * statements held as string lists. The early tests check returned strings or an expected
 * exception, while the later ones let a call change a list in place and compare it element by
 * element, so the split into lines counts as much as the words. The tests share no variables; the
 * one process-wide setting touched is the default locale, which its test puts back before it ends.
 */
#include "features/query/sql/sqlfuncs.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace SQLFuncs;

namespace {

// Gives midnight at the start of the day, which the literals below show as 0:00:00.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

} // namespace

TEST(SqlFuncsTest, condition_routines_write_exact_text)
{
    struct Case
    {
        const char *name;
        QString actual;
        const char *expected;
    };
    // All calls run while this array is built, so an exception in one row ends the test before the
    // first comparison. With the upper-case flag set, both sides are raised only if the value
    // holds a letter: smith gives UPPER(...)='SMITH', but 1234 leaves the field bare. For BETWEEN,
    // a letter in one bound is enough. The integer row uses 2^53+1, which a double cannot hold, so
    // it fails if the number ever passes through floating point.
    const Case cases[] = {
        {"upper rule with a letter", EqualStr("P.NAMEUPPER", "smith", true), "UPPER(P.NAMEUPPER)='SMITH'"},
        {"no letter, no upper", EqualStr("P.NAMEUPPER", "1234", true), "P.NAMEUPPER='1234'"},
        {"quote doubled", EqualStr("P.LASTNAME", "O'Neil", true), "UPPER(P.LASTNAME)='O''NEIL'"},
        {"case kept without the flag", NotEqualStr("F", "a'b", false), "F<>'a''b'"},
        {"upper field kept", UpperFieldStr("UPPER(P.NAME)"), "UPPER(P.NAME)"},
        {"in any list", InAnyStr("F", "A,B", true, false), "F IN ('A','B')"},
        {"in any empty", InAnyStr("F", "", true, false), "(F='' OR F IS NULL)"},
        {"in any not valid", InAnyStr("F", "A", false, false), ""},
        {"not in any", NotInAnyStr("F", "a,b", true, true), "UPPER(F) NOT IN ('A','B')"},
        {"between strs, one letter", BetweenStrs("F", "1", "b", true), "UPPER(F) BETWEEN '1' AND 'B'"},
        {"not between strs", NotBetweenStrs("F", "1", "2", true), "NOT F BETWEEN '1' AND '2'"},
        {"starts like", StartsLikeStr("F", "ab", false), "F LIKE 'ab%'"},
        {"starting with", StartingWithStr("F", "x", true), "UPPER(F) STARTING WITH 'X'"},
        {"not containing", NotContainingStr("F", "x", false), "F NOT CONTAINING 'x'"},
        {"range from only", RangeText("F", "1", "2", true, false), "F>=1"},
        {"range to only", RangeText("F", "1", "2", false, true), "F<=2"},
        {"range neither", RangeText("F", "1", "2", false, false), ""},
        {"not between text", NotBetweenText("F", "1", "2"), "F<1 OR F>2"},
        {"integer", GreaterThanEqualIntStr("F", 9007199254740993LL), "F>=9007199254740993"},
        {"not between ints", NotBetweenIntsStr("F", 1, 5), "NOT F BETWEEN 1 AND 5"},
        {"number with a point", EqualFloatStr("F", 1.5), "F=1.5"},
        {"date literal", EqualDateTimeStr("F", day(2021, 1, 5)), "F='05-JAN-2021 0:00:00'"},
        {"date range both", DateRangeStr("F", "a", "b", day(2021, 1, 1), day(2021, 1, 2)),
         "F BETWEEN '01-JAN-2021 0:00:00' AND '02-JAN-2021 0:00:00'"},
        {"date range none", DateRangeStr("F", "", "", {}, {}), "F IS NULL"},
        {"not date range to only keeps the last second",
         NotDateRangeStr("F", "", "x", {}, day(2021, 1, 31)), "F>'31-JAN-2021 23:59:59.9999'"},
        {"not date range from only", NotDateRangeStr("F", "x", "", day(2021, 1, 31), {}),
         "F<'31-JAN-2021 0:00:00'"},
        {"int list written again", IntListLiteral(" 1, 05 ,7"), "1,5,7"},
    };
    for (const Case &c : cases) {
        // The rows share one EXPECT line, so the name is what tells which of them failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
}

TEST(SqlFuncsTest, number_literal_ignores_the_locale)
{
    // Keeps the current default locale, which is global to the process. French writes a decimal
    // comma, and 1234,5 inside a statement would read as two values. The check is an EXPECT, not
    // an ASSERT, so the restore below is reached even when it fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(FloatLiteral(1234.5), "1234.5");
    QLocale::setDefault(saved);
}

TEST(SqlFuncsTest, hostile_integer_lists_raise_the_conversion_error)
{
    // Each text has at least one item that is not an integer. In 1,,2 the middle item is empty,
    // and the last text has no item at all, so an empty list raises the error too instead of
    // giving an empty literal.
    for (const char *text : {"1) OR (1=1", "5;DROP TABLE PROFILE", "x' OR '1'='1", "1,,2", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(IntListLiteral(QString::fromUtf8(text)), ConversionError);
    }
}

TEST(SqlFuncsTest, table_and_prefix_are_parsed_or_refused)
{
    QString table;
    QString prefix;
    ParseTableAndPrefix("PROFILE P", table, prefix);
    EXPECT_EQ(table, "PROFILE");
    EXPECT_EQ(prefix, "P");
    ParseJoinTableAndPrefix("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO", table, prefix);
    EXPECT_EQ(table, "ADDRESS");
    EXPECT_EQ(prefix, "A");
    // Both variables still hold ADDRESS and A from the call above, so this shows that a table
    // without a prefix clears both outputs instead of leaving old values in them.
    ParseTableAndPrefix("PROFILE", table, prefix);
    EXPECT_TRUE(table.isEmpty() && prefix.isEmpty());
    try {
        // ON directly after the table name counts as a missing prefix and is not taken for the
        // alias.
        ParseTableAndPrefix("RESCARD ON RC.X=1", table, prefix);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "JOIN missing prefix.  SQL Line: \"RESCARD ON RC.X=1\"");
    }
    // Only the comment outside the quotes goes; the same marks inside a quoted value are data and
    // stay.
    EXPECT_EQ(StripComments("A /* x */B '/* kept */'"), "A B '/* kept */'");
}

TEST(SqlFuncsTest, combining_statements_merges_from_and_where)
{
    QStringList sql1{"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                     "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO", "ORDER BY", "P.NAME"};
    const QStringList sql2{"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                           "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
                           "LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO", "WHERE", "A.CITY='X' AND ",
                           "C.COMMVALUE='1'", "ORDER BY", "P.NAME"};
    // Together the two calls bring over the COMMUNICATION join and the conditions. The ADDRESS
    // join is in both lists and must not appear twice, and the new WHERE has to land before ORDER
    // BY.
    CombineSQLs(sql1, sql2, false);
    MergeWhereClauses(sql1, sql2);
    const QStringList expected{"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                               "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
                               "LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO", "WHERE", "A.CITY='X' AND ",
                               "C.COMMVALUE='1'", "ORDER BY", "P.NAME"};
    EXPECT_EQ(sql1, expected);

    // If the target already has a WHERE, the incoming conditions go first and the old ones follow
    // with AND put in front.
    QStringList withWhere{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.AGENCY_LINKNO=1"};
    MergeWhereClauses(withWhere, {"SELECT X", "FROM", "PROFILE P", "WHERE", "P.NAME='A'"});
    EXPECT_EQ(withWhere, (QStringList{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.NAME='A'",
                                      "AND P.AGENCY_LINKNO=1"}));

    QStringList other{"SELECT", "X", "FROM", "RESCARD RC"};
    const QStringList before = other;
    try {
        // The top tables are RESCARD and PROFILE, and neither statement has the other's, so there
        // is nothing to join on. The copy taken above proves that the failed call leaves the list
        // untouched.
        CombineSQLs(other, sql2, false);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(),
                  "Unable to combine SQLs.  Reason:  Top table in both SQLs does not exist one or the other.");
    }
    EXPECT_EQ(other, before);
}

TEST(SqlFuncsTest, combining_with_a_union_gives_one_select_per_part)
{
    QStringList sql1{"SELECT", "P.PROFILENO", "FROM", "PROFILE P"};
    const QStringList sql2{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.NAME='A'", "UNION",
                           "SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.NAME='B'", "ORDER BY", "1"};
    ASSERT_TRUE(HasUnion(sql2));
    // The plain statement is repeated for each part of the union and takes that part's WHERE,
    // first NAME='A', then NAME='B'. The ORDER BY of the second statement is not carried over.
    MergeSQLWithUnions(sql1, sql2, true);
    EXPECT_EQ(sql1, (QStringList{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.NAME='A'", "UNION",
                                 "SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.NAME='B'"}));
}
