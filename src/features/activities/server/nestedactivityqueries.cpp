#include "features/activities/server/nestedactivityqueries.h"

#include "features/activities/server/tdmserveractivityquery.h"
#include "features/query/server/nestedqueries.h"

void RegisterNestedActivityQueries()
{
    NestedQueries::Register(QStringLiteral("TdmServerActivityQuery"),
                            [] { return std::make_unique<TdmServerActivityQuery>(true); });
}
