#include "features/reference/server/tdmmarketingcategoriesserver.h"

#include "features/reference/server/referencetables.h"

TdmMarketingCategoriesServer::TdmMarketingCategoriesServer()
    : LookupProviderServer({.table = &ReferenceTables::MarketingCategory, .orderBy = QStringLiteral("SORTNO")})
{
}
