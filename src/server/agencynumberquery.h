#pragma once

#include <QString>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * Opens `query` (its own parameters already set) for the session's agency on
 * `module`'s connection, logging it as the module logs its queries, and reads
 * the first column of its first row as a number: 0 when it gives no row. The
 * query is closed again whatever happens.
 */
qint64 ReadAgencyNumber(TdmBaseDataSnap &module, ServerQuery &query, const QString &action);
