/*
 * Serves the MarketingCategory table through the base provider, with the query sorting by SORTNO.
 */
#include "features/reference/server/tdmmarketingcategoriesserver.h"

#include "features/reference/model/referencetables.h"

TdmMarketingCategoriesServer::TdmMarketingCategoriesServer()
    : LookupProviderServer({.table = &ReferenceTables::MarketingCategory, .orderBy = QStringLiteral("SORTNO")})
{
}
