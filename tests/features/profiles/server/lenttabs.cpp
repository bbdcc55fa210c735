/*
 * Hands LendActivityFilterTabSql to a global environment that GoogleTest sets up before the first
 * test.
 */
#include "common/lenttabsenvironment.h"
#include "features/activities/server/activityfiltertabsql.h"

static const ::testing::Environment *const activityTabLent =
    ::testing::AddGlobalTestEnvironment(new LentTabsEnvironment(LendActivityFilterTabSql));
