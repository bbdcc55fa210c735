/*
 * Registers a factory under the query's name; every call of the factory builds a new, separately
 * owned TdmServerResCardQuery.
 */
#include "features/rescards/server/nestedrescardqueries.h"

#include "features/query/server/nestedqueries.h"
#include "features/rescards/server/tdmserverrescardquery.h"

void RegisterNestedRescardQueries()
{
    NestedQueries::Register(QStringLiteral("TdmServerResCardQuery"),
                            [] { return std::make_unique<TdmServerResCardQuery>(); });
}
