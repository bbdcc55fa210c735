#include "common/lenttabsenvironment.h"
#include "features/activities/model/activityfiltertab.h"

static const ::testing::Environment *const activityTabLent =
    ::testing::AddGlobalTestEnvironment(new LentTabsEnvironment(LendActivityFilterTab));
