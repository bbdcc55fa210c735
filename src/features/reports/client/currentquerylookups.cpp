/*
 * Builds the name lookups of the report as functions that ask the application cache at the time of
 * each call, so nothing is read from it while they are being set up.
 */
#include "features/reports/client/currentquerylookups.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "client/tkscache.h"

CurrentQueryLookups CurrentQueryLookupsFromCache(TKSCache &cache)
{
    CurrentQueryLookups lookups;
    // The functions hold the cache by reference, so it must outlive the returned lookups. A
    // profile without a name gives an empty string.
    lookups.profileName = [&cache](qint64 profileNo) {
        return cache.dmSelectProfile().FindProfileName(profileNo).value_or(QString());
    };
    lookups.segmentName = [&cache](int segmentNo) { return cache.dmPrivLabelSegCodes().GetSegmentDescription(segmentNo); };
    lookups.regionName = [&cache](qint64 regionNo) { return cache.dmDestByRegion().dmRegion().GetRegion(regionNo); };
    lookups.specialDateTypeName = [&cache](qint64 typeNo) {
        const LookupList &types = cache.dmSpecialDateType().SpecialDateTypesItemList();
        const qsizetype found = types.indexOfObject(typeNo);
        return found < 0 ? QString() : types.text(found);
    };
    return lookups;
}
