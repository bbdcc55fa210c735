/*
 * Holds the installed maker in a function-local static, created on first use, so installing it
 * does not depend on static initialisation order.
 */
#include "features/profiles/client/travelhistoryquery.h"

TravelHistoryQuery::Maker &TravelHistoryQuery::installed()
{
    static Maker maker;
    return maker;
}

void TravelHistoryQuery::SetMaker(Maker maker)
{
    installed() = std::move(maker);
}

std::unique_ptr<TravelHistoryQuery> TravelHistoryQuery::Make(TDMAppServerClient *connection)
{
    const Maker &maker = installed();
    // Calling an empty std::function would throw, hence the test.
    return maker ? maker(connection) : nullptr;
}
