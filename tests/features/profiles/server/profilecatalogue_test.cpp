/*
 * Checks two things that rest on the registered profile tables: which hidden columns join the SQL
 * when a visible one is selected, and which joins make a query need distinct rows. Both tests
 * register the tables first, then build a small column list or generator by hand and ask for the
 * outcome.
 */
#include "features/profiles/server/profilecatalogue.h"

#include "features/query/server/managersqlsteps.h"
#include "features/query/sql/companioncolumns.h"
#include "features/query/sql/tcollist.h"

#include <gtest/gtest.h>

namespace {

// Gives every table an empty prefix, which is enough here because only the inclusion of columns is
// checked, not their SQL text.
class CommunicationColList : public TColList
{
public:
    QString GetPrefixForTable(const QString &) const override { return {}; }
};

} // namespace

TEST(ProfileCatalogueTest, each_hidden_communication_kind_follows_its_primary_communication_table)
{
    RegisterProfileCatalogueTables();
    RegisterProfileCatalogueTables(); // the server and the client registration both run it
    const std::pair<TColItemType, const char *> cases[] = {
        {citHiddenPrimTravPhone, "PRIMARYPHONETABLE"},
        {citHiddenPrimTravFAX, "PRIMARYFAXTABLE"},
        {citHiddenPrimTravEmail, "PRIMARYEMAILTABLE"},
        {citHiddenPrimTravWeb, "PRIMARYWEBSITETABLE"},
    };
    for (const auto &[type, table] : cases) {
        SCOPED_TRACE(table);
        CommunicationColList list;
        TColItem *shown = list.Add(QLatin1String(table), QStringLiteral("EXTENSION"), QStringLiteral("EXT"),
                                   QStringLiteral("Ext"), 0, false, QMetaType::QString, citStandard, true, true, false);
        // The hidden columns sit on table X, not on the table of the shown column, so the item
        // type is what ties them to it.
        TColItem *value = list.Add(QStringLiteral("X"), QStringLiteral("COMMVALUE"), QStringLiteral("HVALUE"),
                                   QStringLiteral("Value"), 0, false, QMetaType::QString, type, true, false, false);
        TColItem *primary = list.Add(QStringLiteral("X"), QStringLiteral("ISPRIMARY"), QStringLiteral("HPRIMARY"),
                                     QStringLiteral("Primary"), 0, false, QMetaType::QString, type, true, false, false);
        // Has the same field name as the shown column, and must still be included as an item of
        // its own.
        TColItem *twin = list.Add(QStringLiteral("X"), QStringLiteral("EXTENSION"), QStringLiteral("HEXT"),
                                  QStringLiteral("Ext"), 0, false, QMetaType::QString, type, true, false, false);
        // None may be included beforehand, otherwise the checks after the selection would prove
        // nothing.
        EXPECT_FALSE(value->IsIncludedInSql() || primary->IsIncludedInSql() || twin->IsIncludedInSql());
        list.SelectColItem(shown);
        EXPECT_TRUE(value->IsIncludedInSql());
        EXPECT_TRUE(primary->IsIncludedInSql());
        EXPECT_TRUE(twin->IsIncludedInSql());
    }
}

// The table name alone does not decide. ADDRINSTANCE as AD_PRIM yields one row per profile and
// needs no distinct, while the same table as AD does; COMMUNICATION differs likewise between
// C_EMAIL and PPC_EMAIL. Renaming an alias can therefore change the result.
TEST(ProfileCatalogueTest, only_joins_of_more_rows_per_profile_call_for_unique_rows)
{
    RegisterProfileCatalogueTables();
    struct Case
    {
        const char *join;
        bool unique;
    };
    const Case cases[] = {
        {"LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON AD_PRIM.PROFILE_LINKNO=P.PROFILENO", false},
        {"LEFT OUTER JOIN ADDRESS a_bill ON a_bill.ADDRESSNO=P.PROFILENO", false},
        {"LEFT OUTER JOIN COMMUNICATION C_EMAIL ON C_EMAIL.PROFILE_LINKNO=P.PROFILENO", false},
        {"LEFT OUTER JOIN PROFILEPASSENGER PP_PRIMPASS ON PP_PRIMPASS.PROFILE_LINKNO=P.PROFILENO", false},
        {"JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO", true},
        {"LEFT OUTER JOIN ADDRINSTANCE AD ON AD.PROFILE_LINKNO=P.PROFILENO", true},
        {"LEFT OUTER JOIN COMMUNICATION PPC_EMAIL ON PPC_EMAIL.PROFILE_LINKNO=P.PROFILENO", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.join);
        TKSPlusSQLGenerator g;
        g.From().SetJoinedStatement(true);
        // The profile comes first, since the join under test refers to its alias P.
        g.From().AddItem(QStringLiteral("PROFILE P"));
        g.From().AddItem(QLatin1String(c.join));
        g.Select().Add(QStringLiteral("P.NAME"));
        EXPECT_EQ(ManagerSteps::NeedsDistinctRows(g), c.unique);
    }
}
