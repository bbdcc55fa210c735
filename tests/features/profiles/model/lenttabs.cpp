/*
 * Registers one lent-tab environment for each of the two filter tabs during static initialization;
 * GoogleTest owns both and sets them up before the tests.
 */
#include "common/lenttabsenvironment.h"
#include "features/activities/model/activityfiltertab.h"
#include "features/rescards/model/rescardfiltertab.h"

static const ::testing::Environment *const activityTabLent =
    ::testing::AddGlobalTestEnvironment(new LentTabsEnvironment(LendActivityFilterTab));
static const ::testing::Environment *const resCardTabLent =
    ::testing::AddGlobalTestEnvironment(new LentTabsEnvironment(LendResCardFilterTab));
