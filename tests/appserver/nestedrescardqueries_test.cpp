/*
 * With an AppServer alive, the test looks up two res card group names in a fresh profile query's
 * parameter definitions and expects both.
 */
#include "appserver/appserver.h"
#include "data/velorparamdefs.h"
#include "features/profiles/server/tdmserverksprofilequery.h"

#include <gtest/gtest.h>

TEST(AppServerNestedRescardQueries, TheServedProfileQueryTakesResCardCriteria)
{
    const AppServer server(AppServerSettings{});
    TdmServerKSProfileQuery profiles;
    for (const char *group : {"resCardQuery", "resCardQueryExclude"})
        EXPECT_NE(TVelorParamDefs::FindParam(&profiles.GetParamDefs(), QLatin1String(group)), nullptr) << group;
}
