/*
 * An AppServer is built first and stays alive while ExpectQueriesTakeActivityCriteria makes its
 * checks.
 */
#include "appserver/appserver.h"

#include "features/activities/server/activitycriteriagroups.h"

#include <gtest/gtest.h>

TEST(AppServerNestedQueries, TheServedProfileAndResCardQueriesTakeActivityCriteria)
{
    const AppServer server(AppServerSettings{});
    ExpectQueriesTakeActivityCriteria();
}
