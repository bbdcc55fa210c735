/*
 * Checks that giving profiles a marketing code adds it once to each existing profile lacking it,
 * and that the returned count covers just those profiles.
 */
#include "features/profiles/client/addmarketingcode.h"

#include "tdmprofileclienttest.h"

#include <gtest/gtest.h>

using namespace ProfileClientTest;

using AddMarketingCodeTest = TdmProfileClientTest;

TEST_F(AddMarketingCodeTest, each_profile_gets_the_code_once)
{
    seedMarketingCode(900, 1);
    seedMarketingCode(901, 1);
    for (qint64 profileNo : {10, 11})
        seedProfile(profileNo, "C", "Acme");
    // Profile 10 holds code 900 beforehand, so the first call adds a row for 11 alone: it returns
    // 1 and leaves two rows.
    run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                       "values (10, 900, 'Y', 1)"));

    // Profile 11 marked twice (a row per traveler) counts once; profile 10 has the code already.
    EXPECT_EQ(AddMarketingCodeToProfiles(*m_module, {11, 10, 11}, 900), 1);
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where CODE_LINKNO = 900"), 2);
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where PROFILE_LINKNO = 11 and CHECKED = 'Y'"), 1);

    EXPECT_EQ(AddMarketingCodeToProfiles(*m_module, {10}, 900), 0) << "a profile that has the code is not counted";
    EXPECT_EQ(AddMarketingCodeToProfiles(*m_module, {10, 99}, 901), 1) << "a profile that no longer exists is passed over";
    // The two rows are code 900 from the start and code 901 from the last call.
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where PROFILE_LINKNO = 10"), 2);
}
