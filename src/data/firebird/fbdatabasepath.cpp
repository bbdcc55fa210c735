#include "data/firebird/fbdatabasepath.h"

namespace {

bool isDriveLetter(const QString &text, qsizetype colon)
{
    return colon == 1 && text.at(0).isLetter() && text.size() > 2
        && (text.at(2) == u'\\' || text.at(2) == u'/');
}

} // namespace

FbDatabasePath::FbDatabasePath(QString host, QString port, QString file)
    : m_host(std::move(host))
    , m_port(std::move(port))
    , m_file(std::move(file))
{
}

FbDatabasePath FbDatabasePath::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    // An IPv6 address is written in brackets, so its colons do not end the host part.
    qsizetype searchFrom = 0;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0)
            searchFrom = close;
    }
    const qsizetype colon = trimmed.indexOf(u':', searchFrom);
    // An absolute path may hold a colon in a file name; it never names a host.
    if (colon <= 0 || trimmed.startsWith(u'/') || isDriveLetter(trimmed, colon))
        return FbDatabasePath({}, {}, trimmed);

    QString host = trimmed.left(colon);
    QString port;
    const qsizetype slash = host.indexOf(u'/', searchFrom);
    if (slash >= 0) {
        port = host.mid(slash + 1);
        host.truncate(slash);
    }
    if (host.isEmpty())
        return FbDatabasePath({}, {}, trimmed);
    return FbDatabasePath(host, port, trimmed.mid(colon + 1));
}

QString FbDatabasePath::connectionString() const
{
    if (m_host.isEmpty())
        return m_file;
    if (m_port.isEmpty())
        return m_host + u':' + m_file;
    return m_host + u'/' + m_port + u':' + m_file;
}
