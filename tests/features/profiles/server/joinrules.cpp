/*
 * Hands the profile, rescard and activity join rule registrations to a global environment, which
 * GoogleTest sets up before the first test.
 */
#include "common/joinrulesenvironment.h"
#include "features/activities/server/activityjoinrules.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/rescards/server/rescardjoinrules.h"

static const ::testing::Environment *const joinRules = ::testing::AddGlobalTestEnvironment(
    new JoinRulesEnvironment({RegisterProfileJoinRules, RegisterRescardJoinRules, RegisterActivityJoinRules}));
