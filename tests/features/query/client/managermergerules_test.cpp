#include "features/query/client/managermergerules.h"

#include "data/dataset/dataset.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace ManagerMergeRules;

TEST(ManagerMergeRulesTest, merges_take_profile_activity_and_res_card_rows_but_not_dupe_checker_results)
{
    struct Case { MergeKind kind; TManager manager; TTabLevel level; const char *error; };
    const Case cases[] = {
        {MergeKind::Label, TManager::mProfile, ptLevel1, nullptr},
        {MergeKind::Email, TManager::mActivity, ptLevel2, nullptr},
        {MergeKind::DocTemp, TManager::mResCard, ptLevel3, nullptr},
        {MergeKind::Label, TManager::mInventory, ptLevel1, "ActiveManager does not support MergeToLabel"},
        {MergeKind::Email, TManager::mInternet, ptNone, "ActiveManager does not support MergeToEmail"},
        {MergeKind::DocTemp, TManager::mPrivLabHome, ptNone, "ActiveManager does not support MergeToDocTemp"},
        {MergeKind::Pnr, TManager::mDashboard, ptNone, "ActiveManager does not support MergeToPNR"},
        {MergeKind::Label, TManager::mProfile, ptDupeCheck, "Cannot merge Dupe Checker Results."},
        {MergeKind::Email, TManager::mProfile, ptDupeCheck, "Cannot merge Dupe Checker Results."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error ? c.error : "allowed");
        try {
            CheckMergeSource(c.kind, c.manager, c.level);
            EXPECT_EQ(c.error, nullptr);
        } catch (const Exception &error) {
            ASSERT_NE(c.error, nullptr);
            EXPECT_EQ(error.message(), QLatin1String(c.error));
        }
    }
}

TEST(ManagerMergeRulesTest, the_credit_limit_warns_only_once_the_balance_passes_a_positive_limit)
{
    EXPECT_FALSE(CreditLimitExceeded(0, 500000)) << "no limit";
    EXPECT_FALSE(CreditLimitExceeded(100000, 100000)) << "balance equal";
    EXPECT_TRUE(CreditLimitExceeded(100000, 100001)) << "one cent over";
    EXPECT_FALSE(CreditLimitExceeded(100000, -2500));
    EXPECT_TRUE(PnrProfileTypeAllowed(QStringLiteral("I")) && PnrProfileTypeAllowed(QStringLiteral("C")));
    for (const char *type : {"V", "A", "O", "S", ""})
        EXPECT_FALSE(PnrProfileTypeAllowed(QLatin1String(type))) << type;
}

TEST(ManagerMergeRulesTest, a_row_names_its_profile_by_the_columns_the_profiles_feature_registers)
{
    // The columns as the profiles feature registers them at start-up.
    RegisterProfilesClient();
    struct Case
    {
        const char *name;
        bool withNumber, withType;
        std::optional<qint64> profileNo;
        const char *type;
    };
    const Case cases[] = {
        {"profile row", true, true, 10, "I"},
        {"no type column", true, false, 10, ""},
        {"no number column", false, true, std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FieldDefs defs;
        defs.add("NAME", ftString, 60);
        if (c.withNumber)
            defs.add("PROFILENO", ftLargeint);
        if (c.withType)
            defs.add("PROFILETYPE_LINKCODE", ftString, 3);
        DataSet rows;
        rows.setFieldDefs(defs);
        rows.createDataSet();
        rows.append();
        if (c.withNumber)
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(10);
        if (c.withType)
            rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(QStringLiteral("I  "));
        rows.post();
        const std::optional<RowProfile> profile = ProfileOfRow(rows);
        ASSERT_EQ(profile.has_value(), c.profileNo.has_value());
        if (!profile)
            continue;
        EXPECT_EQ(profile->profileNo, *c.profileNo);
        EXPECT_EQ(profile->profileType, QLatin1String(c.type));
    }

    try {
        RegisterProfileColumns({QStringLiteral("OTHERNO"), QStringLiteral("OTHERTYPE")});
        ADD_FAILURE() << "a second feature claimed the managers' profile columns";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The profile columns of the managers' rows are registered twice."));
    }
}
