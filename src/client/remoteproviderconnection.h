#pragma once

#include "data/dataset/params.h"

#include <QJsonObject>
#include <QString>

class AppServerConnection;
class DataSet;

/**
 * The client side of a server module's dataset provider on the application
 * server: asks the provider for its request parameters, for records (one
 * packet: the result shape and the rows, nested rows included) and applies
 * a delta, each by one call of RemoteProvider (remote/remoteprovider.h) on
 * the remote channel.
 *
 * Failures of the channel and of the server reach the caller unchanged.
 */
class RemoteProviderConnection
{
public:
    /**
     * A connection to the providers of `serverClassName` over `connection`
     * (borrowed). Raises "Connection cannot be nil.  Make sure the
     * connection has been opened." without a connection.
     */
    RemoteProviderConnection(AppServerConnection *connection, QString serverClassName);

    AppServerConnection *connection() const { return m_connection; }
    const QString &serverClassName() const { return m_serverClassName; }

    /// The provider's request parameters, without values.
    Params GetParams(const QString &providerName) const;
    /**
     * The records for `params` (null values are not sent) into `target`:
     * the packet's shape and rows, as loaded data with no pending changes,
     * standing on the first row.
     */
    void GetRecords(const QString &providerName, const Params &params, DataSet &target) const;

    struct ApplyResult
    {
        int errorCount = 0;
        /// The server's owner data: the key of a new record; 0 when it reported none.
        qint64 ownerData = 0;
        /// The stamps the save wrote on the record's own row, by column (ISO text, UTC).
        QJsonObject stamps;
        /// The keys and values the save stored otherwise than sent (AppliedRows).
        QJsonObject applied;
    };
    /// Sends the pending changes of `source` (none: nothing is sent); `source` is left as it is.
    ApplyResult ApplyUpdates(const QString &providerName, DataSet &source) const;

private:
    AppServerConnection *m_connection;
    QString m_serverClassName;
};
