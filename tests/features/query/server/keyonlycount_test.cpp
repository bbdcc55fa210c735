/*
 * Feeds whole manager statements, split into lines, to KeyOnlyCountSQL and compares what is left
 * when only the key column is selected. Plain left outer joins and the final order go, while inner
 * joins and the left join marked EXCLUDE stay in each part of a union.
 */
#include "features/query/server/keyonlycount.h"

#include <gtest/gtest.h>

TEST(KeyOnlyCountTest, each_select_keeps_its_key_and_restricting_joins)
{
    const struct
    {
        const char *label;
        // One element per line, with clause headers on their own; "P.PROFILENO," must lose its
        // comma once it is the last column.
        QStringList sql;
        // The CC join has to stay, because the WHERE after it still names CC.CCNO.
        QStringList expected;
    } cases[] = {
        {"union of two parts with the final order",
         {"SELECT", "P.PROFILENO,", "P.NAME", "FROM", "PROFILE P", "LEFT OUTER JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
          "JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO", "WHERE", "P.AGENCY_LINKNO=?", "UNION", "select distinct",
          "P.PROFILENO,", "P.NAME", "FROM", "PROFILE P",
          "LEFT /*OUTER*/ JOIN /*EXCLUDE*/ CC CC ON CC.PROFILE_LINKNO=P.PROFILENO", "WHERE", "CC.CCNO IS NULL",
          "ORDER BY", "2"},
         {"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO", "WHERE",
          "P.AGENCY_LINKNO=?", "UNION", "select distinct", "P.PROFILENO", "FROM", "PROFILE P",
          "LEFT /*OUTER*/ JOIN /*EXCLUDE*/ CC CC ON CC.PROFILE_LINKNO=P.PROFILENO", "WHERE", "CC.CCNO IS NULL"}},
        {"a grouped part becomes distinct",
         {"SELECT", "P.PROFILENO,", "SUM(B.TOTALFARE)", "FROM", "PROFILE P", "JOIN BOOKING B ON B.X=P.PROFILENO",
          "GROUP BY", "P.PROFILENO", "HAVING", "SUM(B.TOTALFARE)>0", "UNION", "SELECT", "P.PROFILENO", "FROM",
          "PROFILE P"},
         {"SELECT DISTINCT", "P.PROFILENO", "FROM", "PROFILE P", "JOIN BOOKING B ON B.X=P.PROFILENO", "UNION", "SELECT",
          "P.PROFILENO", "FROM", "PROFILE P"}},
        {"a single part loses its order",
         {"SELECT", "P.NAME", "FROM", "PROFILE P", "ORDER BY", "1"}, {"SELECT", "P.PROFILENO", "FROM", "PROFILE P"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ManagerResults::KeyOnlyCountSQL(c.sql, "P.PROFILENO"), c.expected) << c.label;
}
