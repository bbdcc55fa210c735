/*
 * Feeds BuildCodeCondition a table of codes with their check marks and compares the chosen
 * operator and the resulting SQL text.
 */
#include "util/codecondition.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeCondition, checked_entries_give_in_not_in_or_not_equal_over_their_codes)
{
    using Op = CodeCondition::Operator;
    struct Case
    {
        const char *name;
        // One entry may hold several quoted codes; leaving it out then takes Not In instead of <>.
        QStringList codes;
        QList<bool> checked;
        // When set, a full set yields no condition, and fewer unchecked than checked entries are
        // written as an exclusion: one against two gives <>, one against one stays In.
        bool optimize;
        Op op;
        const char *text;
    } const cases[] = {
        {"all but one of three", {"A", "B", "C"}, {true, false, true}, true, Op::NotEqual, "<>'B'"},
        {"only one checked", {"A", "B", "C"}, {true, false, false}, true, Op::In, " In ('A')"},
        {"nothing checked", {"A", "B", "C"}, {false, false, false}, true, Op::None, ""},
        {"all checked, optimised", {"A", "B", "C"}, {true, true, true}, true, Op::None, ""},
        {"all checked, plain", {"A", "B"}, {true, true}, false, Op::In, " In ('A','B')"},
        {"one of two unchecked stays In", {"A", "B"}, {true, false}, true, Op::In, " In ('A')"},
        {"unchecked entry of several codes", {"A", "'B','X'", "C"}, {true, false, true}, true, Op::NotIn,
         " Not In ('B','X')"},
        {"a code in double quotes keeps its quote, doubled", {"\"O'K\"", "B", "C"}, {true, false, false}, true, Op::In, " In ('O''K')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CodeCondition condition = BuildCodeCondition(c.codes, c.checked, c.optimize);
        EXPECT_EQ(condition.op, c.op);
        // With an empty field name, only the operator and the codes remain.
        EXPECT_EQ(condition.text(QString()), QString::fromUtf8(c.text));
    }
}

} // namespace
