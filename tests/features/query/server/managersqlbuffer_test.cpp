/*
 * Checks that a buffer refuses any generator but its own kind, and that its count turns distinct
 * once a tab's criterion needs it.
 */
#include "stubmanagerbuffer.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace stubmanager;

TEST(ManagerSqlBufferTest, builds_only_with_the_manager_generator_and_counts_distinct_over_joins)
{
    StubBuffer buffer;
    TCustomSQLGenerator plain;
    for (TCustomSQLGenerator *g : {static_cast<TCustomSQLGenerator *>(nullptr), &plain}) {
        try {
            buffer.BuildSQLs(g, nullptr, nullptr, false);
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), "G is not TKSPlusSQLGenerator");
        }
    }

    QStringList count;
    buffer.BuildCountSQL(count);
    EXPECT_TRUE(count.join(' ').contains("COUNT(P.PROFILENO)")) << count.join('\n').toStdString();
    // A join can repeat a profile's row, so a plain COUNT would count that profile more than once.
    buffer.second->typeChosen = true;
    buffer.BuildCountSQL(count);
    EXPECT_TRUE(count.join(' ').contains("COUNT(DISTINCT P.PROFILENO)")) << count.join('\n').toStdString();
}

