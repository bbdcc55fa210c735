/*
 * Pins the exact SQL text that the TWhereClause builders write for an operator, a field and a
 * value. The first test runs a table of builder calls, each on a clause that already holds one
 * item, and compares either the added item or the fact that nothing was added. The second passes
 * integer builders texts that are not integers and expects a ConversionError with the clause left
 * empty. No database takes part, so a change in spacing or brackets fails here even if the SQL
 * means the same.
 */
#include "features/query/sql/sqlclause.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Defaults to midnight, which matters for upper bounds: a range end at midnight is widened to
// 23:59:59.9999 of that day, while jan(2, QTime(10, 5)) keeps its 10:05:00.
QDateTime jan(int d, QTime time = QTime(0, 0))
{
    return QDateTime(QDate(2021, 1, d), time);
}

// One builder call with the item it must write; the name only labels failures.
struct BuilderCase
{
    const char *name;
    // Returns the index of the added item, or -1 when the builder adds nothing.
    std::function<int(TWhereClause &)> build;
    const char *expected; // nullptr: nothing added
};

} // namespace

TEST(ExpressionClauseTest, builders_write_one_exact_item_or_none)
{
    // Negated comparisons mostly carry "OR F IS NULL", because SQL yields unknown for a null field
    // and would drop its row; not equal to an empty string instead demands a non-null field.
    // Quotes inside a value are doubled: the list element '' (two quotes) becomes four, six with
    // the enclosing pair. UPPER is left out for "123", which has no letter to fold. For integer
    // ranges the two texts decide, not the numbers: "5" and "5" give F=5, but "5" and "05" give
    // BETWEEN. January 1 to 31 spans 30 days, so limit 30 writes F+0, which keeps Firebird from
    // using an index on F, while 31 does not.
    const BuilderCase cases[] = {
        {"equal str, upper rule", [](TWhereClause &w) { return w.BuildExpStr(foEqual, "P.LASTNAME", "O'Neil", true, true, false); },
         "UPPER(P.LASTNAME)='O''NEIL'"},
        {"equal str, no letter", [](TWhereClause &w) { return w.BuildExpStr(foEqual, "P.FIELD", "123", true, true, false); },
         "P.FIELD='123'"},
        {"blank without a value", [](TWhereClause &w) { return w.BuildExpStr(foIsBlank, "F", "", false, false, false); },
         "(F='' OR F IS NULL)"},
        {"not blank", [](TWhereClause &w) { return w.BuildExpStr(foIsNotBlank, "F", "", false, false, false); },
         "(F<>'') AND (F IS NOT NULL)"},
        {"in any", [](TWhereClause &w) { return w.BuildExpStr(foInAny, "F", "A, B", true, false, false); },
         "F IN ('A','B')"},
        {"in any, quoted comma", [](TWhereClause &w) { return w.BuildExpStr(foInAny, "F", "\"A,1\",B", true, false, false); },
         "F IN ('A,1','B')"},
        {"in any, nullable blank", [](TWhereClause &w) { return w.BuildExpStr(foInAny, "F", "A,''", true, false, true); },
         "(F IN ('A','''''') OR F IS NULL)"},
        {"not in any with an empty element", [](TWhereClause &w) { return w.FieldNotInAnyStr("F", "A,,B", true, false); },
         "F NOT IN ('A','','B')"},
        {"not in any", [](TWhereClause &w) { return w.BuildExpStr(foNotInAny, "F", "A,B", true, false, false); },
         "(F NOT IN ('A','B') OR F IS NULL)"},
        {"not equal str", [](TWhereClause &w) { return w.BuildExpStr(foNotEqual, "F", "x", true, false, false); },
         "(F<>'x' OR F IS NULL)"},
        {"not equal empty", [](TWhereClause &w) { return w.BuildExpStr(foNotEqual, "F", "", true, false, false); },
         "(F<>'' AND F IS NOT NULL)"},
        {"less, nullable", [](TWhereClause &w) { return w.BuildExpStr(foLess, "F", "m", true, false, true); },
         "(F<'m' OR F IS NULL)"},
        {"starts with", [](TWhereClause &w) { return w.BuildExpStr(foStartsWith, "F", "s", true, true, false); },
         "UPPER(F) STARTING WITH 'S'"},
        {"not contains", [](TWhereClause &w) { return w.BuildExpStr(foNotContains, "F", "x", true, false, false); },
         "(F NOT CONTAINING 'x' OR F IS NULL)"},
        {"str without a value", [](TWhereClause &w) { return w.BuildExpStr(foEqual, "F", "x", false, false, false); },
         nullptr},
        {"int >= without a value", [](TWhereClause &w) { return w.BuildExpInt(foGreaterEqual, "F", 5, false); }, nullptr},
        {"int = without a value", [](TWhereClause &w) { return w.BuildExpInt(foEqual, "F", 5, false); }, "F IS NULL"},
        {"int in any without a value", [](TWhereClause &w) { return w.BuildExpInt(foInAny, "F", QString("x"), false); },
         "F IS NULL"},
        {"int > without a value", [](TWhereClause &w) { return w.BuildExpInt(foGreater, "F", 5, false); },
         "F IS NOT NULL"},
        {"int text in any", [](TWhereClause &w) { return w.BuildExpInt(foInAny, "F", QString("1, 2,3"), true); },
         "F IN (1,2,3)"},
        {"int text not in any", [](TWhereClause &w) { return w.BuildExpInt(foNotInAny, "F", QString("1,2"), true); },
         "(F NOT IN (1,2) OR F IS NULL)"},
        {"int not equal", [](TWhereClause &w) { return w.BuildExpInt(foNotEqual, "F", 7, true); },
         "(F<>7 OR F IS NULL)"},
        {"int series", [](TWhereClause &w) { return w.BuildExpIntSeries(foLessEqual, "F", " 12", true); }, "F<=12"},
        {"int range equal texts", [](TWhereClause &w) { return w.BuildExpIntRange(foEqual, "F", 5, 5, "5", "5", true); },
         "F=5"},
        {"int range differing texts", [](TWhereClause &w) { return w.BuildExpIntRange(foEqual, "F", 5, 5, "5", "05", true); },
         "F BETWEEN 5 AND 5"},
        {"int range none", [](TWhereClause &w) { return w.BuildExpIntRange(foEqual, "F", 0, 0, "", "", true); },
         "F IS NULL"},
        {"int range not, equal", [](TWhereClause &w) { return w.BuildExpIntRange(foNotEqual, "F", 5, 5, "5", "5", true); },
         "(F<>5 OR F IS NULL)"},
        {"int range in range", [](TWhereClause &w) { return w.BuildExpIntRange(foInRange, "F", 1, 2, "1", "2", true); },
         nullptr},
        {"float range none", [](TWhereClause &w) { return w.BuildExpFloatRange(foNotEqual, "F", 0, 0, "", "", true); },
         "(F<>0 OR F IS NULL)"},
        {"float range both", [](TWhereClause &w) { return w.BuildExpFloatRange(foEqual, "F", 1.25, 2, "a", "b", true); },
         "F BETWEEN 1.25 AND 2"},
        {"str range to only, nullable",
         [](TWhereClause &w) { return w.BuildExpStrRange(foInRange, "F", "", "m", true, false, true); },
         "(F<='m' OR F IS NULL)"},
        {"str range not, both",
         [](TWhereClause &w) { return w.BuildExpStrRange(foNotEqual, "F", "a", "m", true, false, false); },
         "(NOT F BETWEEN 'a' AND 'm' OR F IS NULL)"},
        {"date range at the limit",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foEqual, "F", jan(1), jan(31), "a", "b", true, 30); },
         "F+0 BETWEEN '01-JAN-2021 0:00:00' AND '31-JAN-2021 23:59:59.9999'"},
        {"date range under the limit",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foEqual, "F", jan(1), jan(31), "a", "b", true, 31); },
         "F BETWEEN '01-JAN-2021 0:00:00' AND '31-JAN-2021 23:59:59.9999'"},
        {"date range, limit off",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foEqual, "F", jan(1), jan(31), "a", "b", true, 0); },
         "F BETWEEN '01-JAN-2021 0:00:00' AND '31-JAN-2021 23:59:59.9999'"},
        {"date range to with a time",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foEqual, "F", {}, jan(2, QTime(10, 5)), "", "b", true, 0); },
         "F<='02-JAN-2021 10:05:00'"},
        {"date range not, both",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foNotEqual, "F", jan(1), jan(2), "a", "b", true, 0); },
         "(F<'01-JAN-2021 0:00:00' OR F>'02-JAN-2021 23:59:59.9999' OR F IS NULL)"},
        {"date range in range",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foInRange, "F", jan(1), jan(2), "a", "b", true, 0); },
         nullptr},
        {"date range without a value",
         [](TWhereClause &w) { return w.BuildExpDateTimeRange(foEqual, "F", jan(1), jan(2), "a", "b", false, 0); },
         nullptr},
        {"expiry from only",
         [](TWhereClause &w) { return w.BuildExpireDateTimeRange(foEqual, "F", jan(1), {}, "a", "", true); },
         "(F>='01-JAN-2021 0:00:00' OR F IS NULL)"},
        {"date equal", [](TWhereClause &w) { return w.BuildExpDateTime(foNotEqual, "F", jan(3), true); },
         "(F<>'03-JAN-2021 0:00:00' OR F IS NULL)"},
        {"float blank without a value", [](TWhereClause &w) { return w.BuildExpFloat(foIsBlank, "F", 0, false); },
         "F IS NULL"},
    };
    for (const BuilderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh clause for each case keeps the expected index at 1, whatever the earlier cases
        // added.
        TWhereClause where;
        where.Add("FIRST=1");
        const int index = c.build(where);
        // A builder without a condition must report -1 and also leave the clause alone, so that
        // only FIRST=1 remains.
        if (!c.expected) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(where.Count(), 1);
            continue;
        }
        // Asserted rather than expected, because the next line reads Item(1), which is there only
        // if the builder added it.
        ASSERT_EQ(index, 1);
        EXPECT_EQ(where.Item(1), QString::fromUtf8(c.expected));
    }
}

// An integer value goes into the SQL without quotes, so text that does not convert has to be
// refused as a whole instead of being copied into the condition.
TEST(ExpressionClauseTest, values_that_are_no_integers_raise_and_add_nothing)
{
    // Several texts begin with a valid number: "1,x' OR '1'='1" has a good first element, and "2
    // OR 1=1" follows a good lower bound. Every part has to be checked before anything is added.
    // An empty list raises too, since there is no integer in it.
    const std::function<void(TWhereClause &)> calls[] = {
        [](TWhereClause &w) { w.BuildExpInt(foInAny, "F", QString("1) OR (1=1"), true); },
        [](TWhereClause &w) { w.BuildExpInt(foEqual, "F", QString("5;DROP TABLE PROFILE"), true); },
        [](TWhereClause &w) { w.BuildExpIntSeries(foNotInAny, "F", "1,x' OR '1'='1", true); },
        [](TWhereClause &w) { w.FieldBetween("F", "1", "2 OR 1=1", true); },
        [](TWhereClause &w) { w.FieldIn("F", "", true); },
    };
    for (const auto &call : calls) {
        TWhereClause where;
        EXPECT_THROW(call(where), ConversionError);
        // The count shows that the exception came before any item was stored, so a caller that
        // catches it does not keep half a condition.
        EXPECT_EQ(where.Count(), 0);
    }
}
