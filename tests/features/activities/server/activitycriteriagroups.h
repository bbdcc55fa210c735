/*
 * Looks up the activity criteria group names in the parameter definitions of two server queries,
 * so a caller's test fails as soon as either query no longer offers one of them.
 */
#pragma once

#include "data/velorparamdefs.h"
#include "features/profiles/server/tdmserverksprofilequery.h"
#include "features/rescards/server/tdmserverrescardquery.h"

#include <gtest/gtest.h>

/// Expects the profile and res card queries to offer the nested activity criteria groups.
inline void ExpectQueriesTakeActivityCriteria()
{
    TdmServerKSProfileQuery profiles;
    TdmServerResCardQuery resCards;
    const struct
    {
        const char *name;
        TdmServerBaseQuery &query;
    } cases[] = {{"profile query", profiles}, {"res card query", resCards}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one absent group does not hide the others.
        for (const char *group : {"activityQuery", "activityQueryExclude"})
            EXPECT_NE(TVelorParamDefs::FindParam(&c.query.GetParamDefs(), QLatin1String(group)), nullptr) << group;
    }
}
