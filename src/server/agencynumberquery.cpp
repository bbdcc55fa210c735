/*
 * Holds the connection and binds the agency before logging, so that the parameter log comes after
 * the binding.
 */
#include "server/agencynumberquery.h"

#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

qint64 ReadAgencyNumber(TdmBaseDataSnap &module, ServerQuery &query, const QString &action)
{
    TdmBaseDataSnap::ConnectionHold hold(module, action);
    module.Binder().bindAgency(query.params());
    module.LogQueryStart(query);
    module.LogQueryParams(query);
    qint64 answer = 0;
    try {
        query.open(module.GetDatabaseDM());
        // The number is copied out here because the query is closed before returning.
        answer = query.eof() ? 0 : query.result().field(0).asLargeInt();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    return answer;
}
