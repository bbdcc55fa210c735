#pragma once

#include <QString>

/**
 * Where a database lies, read from the connection text Firebird understands:
 * a local path ("/data/agency.fdb") opens the embedded engine; "host:path"
 * and "host/port:path" reach a server ("dbhost:/data/agency.fdb",
 * "dbhost/3051:C:\Data\agency.fdb", "[::1]/3050:/data/agency.fdb"). The port
 * may also be a service name. A one-letter prefix before ":\" or ":/" is a
 * drive letter, so "C:\Data\agency.fdb" is local, and so is any path that
 * begins with "/".
 */
class FbDatabasePath
{
public:
    FbDatabasePath() = default;
    FbDatabasePath(QString host, QString port, QString file);

    /// Splits a connection text; an empty file part gives an empty (invalid) path.
    static FbDatabasePath parse(const QString &text);

    const QString &host() const { return m_host; }
    /// The port or service name as given; empty for the default port.
    const QString &port() const { return m_port; }
    const QString &file() const { return m_file; }

    bool isValid() const { return !m_file.isEmpty(); }
    bool isRemote() const { return !m_host.isEmpty(); }
    /// The text handed to the client library: "host/port:file", "host:file" or "file".
    QString connectionString() const;

    bool operator==(const FbDatabasePath &) const = default;

private:
    QString m_host;
    QString m_port;
    QString m_file;
};
