/*
 * Returns a callable that passes change-log entries on to the connection's application methods.
 */
#include "features/security/client/changelogwriter.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmlocalappmethods.h"

#include <memory>

TdmChangeLogClient::EntryWriter AppMethodsChangeLogWriter(TDMAppServerClient &connection)
{
    // The lambda shares ownership, so a module created here lives as long as any copy of the
    // writer.
    std::shared_ptr<TDMLocalAppMethods> own;
    if (!connection.LocalAppMethodsDM())
        own = CreateClientDM<TDMLocalAppMethods>(&connection);
    // The connection is captured by reference and must outlive the writer.
    return [&connection, own](const QString &TableName, const QString &LogAction, qint64 RecNo,
                              const QString &Description, const QString &FieldName, const QString &OldValue) {
        TDMLocalAppMethods *methods = own ? own.get() : connection.LocalAppMethodsDM();
        methods->LogMessage(TableName, LogAction, RecNo, Description, FieldName, OldValue);
    };
}
