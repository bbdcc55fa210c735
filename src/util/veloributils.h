#pragma once

#include <QString>

namespace VelorIBUtils {

/**
 * Tells whether a configured database path already names its server.
 *
 * "host:/srv/db.fdb", "host/3051:/srv/db.fdb" and "host:C:\data\db.fdb" name
 * one: `server` gets the part before the first colon (with its port) and
 * `filePath` the part after it; `path` is left as it is. "\\host\share\db.fdb"
 * names one too: `path` is rewritten to "host:share\db.fdb". A local path
 * ("/srv/db.fdb", "db.fdb", "C:\data\db.fdb") gives false.
 */
bool SplitServerPath(QString &path, QString &server, QString &filePath);

} // namespace VelorIBUtils
