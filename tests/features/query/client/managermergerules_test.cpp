/*
 * Pins down which manager rows may feed a merge and when a credit limit or profile type matters.
 * The merge cases run through one table in which the outcome is either silence or an exception
 * with an exact message, and the remaining rules are plain yes or no answers.
 */
#include "features/query/client/managermergerules.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace ManagerMergeRules;

TEST(ManagerMergeRulesTest, merges_take_profile_activity_and_res_card_rows_but_not_dupe_checker_results)
{
    // A null error means the combination is allowed; otherwise it holds the full text of the
    // expected exception.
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
            // Reached only when nothing was thrown, so a case that expects an error fails here.
            EXPECT_EQ(c.error, nullptr);
        } catch (const Exception &error) {
            // Guards the comparison below, which needs a real string.
            ASSERT_NE(c.error, nullptr);
            EXPECT_EQ(error.message(), QLatin1String(c.error));
        }
    }
}

TEST(ManagerMergeRulesTest, the_credit_limit_warns_only_once_the_balance_passes_a_positive_limit)
{
    // Amounts are whole cents, and a limit of 0 switches the check off however large the balance
    // is.
    EXPECT_FALSE(CreditLimitExceeded(0, 500000)) << "no limit";
    EXPECT_FALSE(CreditLimitExceeded(100000, 100000)) << "balance equal";
    EXPECT_TRUE(CreditLimitExceeded(100000, 100001)) << "one cent over";
    // A negative balance can never pass a positive limit.
    EXPECT_FALSE(CreditLimitExceeded(100000, -2500));
    EXPECT_TRUE(PnrProfileTypeAllowed(QStringLiteral("I")) && PnrProfileTypeAllowed(QStringLiteral("C")));
    for (const char *type : {"V", "A", "O", "S", ""})
        EXPECT_FALSE(PnrProfileTypeAllowed(QLatin1String(type))) << type;
}
