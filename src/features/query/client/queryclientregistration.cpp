/*
 * Passes TKSCache the functions themselves, not their results, for the Views and Columns items.
 */
#include "features/query/client/queryclientregistration.h"

#include "features/query/client/tdmcolumnsclient.h"
#include "features/query/client/tdmviewsclient.h"
#include "client/tkscache.h"

void RegisterQueryClient()
{
    TKSCache::RegisterEntry(TKSCache::Item::Views, MakeCachedViews);
    TKSCache::RegisterEntry(TKSCache::Item::Columns, MakeCachedColumns);
}
