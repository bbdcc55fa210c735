#include "common/lenttabsenvironment.h"
#include "features/activities/server/activityfiltertabsql.h"
#include "features/rescards/server/rescardfiltertabsql.h"

static const ::testing::Environment *const activityTabLent =
    ::testing::AddGlobalTestEnvironment(new LentTabsEnvironment(LendActivityFilterTabSql));
static const ::testing::Environment *const resCardTabLent =
    ::testing::AddGlobalTestEnvironment(new LentTabsEnvironment(LendResCardFilterTabSql));
