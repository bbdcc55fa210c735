/*
 * Checks the registry that answers a table's alias once a pair has been registered. It is reached
 * through free functions and is shared by all callers, so each test registers table names of its
 * own.
 */
#include "features/query/sql/tableprefix.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

TEST(TablePrefixTest, a_registered_alias_answers_its_table_and_registering_it_again_changes_nothing)
{
    const TablePrefix prefixes[] = {{"PREFIXTESTNOTE", "PTN"}, {"PREFIXTESTROLETABLE", "PTN_ROLE"}};
    RegisterTablePrefixes(prefixes);
    // The same pairs a second time are accepted, so a feature may register more than once without
    // harm to the lookups below.
    RegisterTablePrefixes(prefixes);
    const std::pair<const char *, const char *> cases[] = {
        {"PREFIXTESTNOTE", "PTN"},
        {"PREFIXTESTROLETABLE", "PTN_ROLE"},
        {"prefixtestnote", ""}, // names compare as written
        {"PREFIXTESTNOBODY", ""},
        {"MOREFIELDSTABLE7", "MF7"}, // the categories' tables are the list's own
    };
    for (const auto &[table, alias] : cases) {
        SCOPED_TRACE(table);
        EXPECT_EQ(TablePrefixOf(QLatin1String(table)), QLatin1String(alias));
    }
}

TEST(TablePrefixTest, a_second_alias_for_a_known_table_is_refused_and_the_first_stays)
{
    const TablePrefix first[] = {{"PREFIXTESTCLAIMED", "PTC"}};
    RegisterTablePrefixes(first);
    const TablePrefix other[] = {{"PREFIXTESTCLAIMED", "OTHER"}};
    try {
        RegisterTablePrefixes(other);
        FAIL() << "two aliases were taken for one table";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The table PREFIXTESTCLAIMED is given two aliases."));
    }
    // After the refused call the table still answers PTC, so the failed registration has not
    // replaced the first alias.
    EXPECT_EQ(TablePrefixOf(QStringLiteral("PREFIXTESTCLAIMED")), QStringLiteral("PTC"));
}
