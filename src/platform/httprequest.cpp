#include "platform/httprequest.h"

namespace {

/// The length a Content-Length value states: decimal digits only, else -1.
qsizetype statedLength(const QByteArray &value)
{
    if (value.isEmpty() || value.size() > 18)
        return -1;
    qsizetype length = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return -1;
        length = length * 10 + (c - '0');
    }
    return length;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

qsizetype HttpRequest::readHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    method = requestLine.value(0);
    target = requestLine.value(1);
    qsizetype contentLength = 0;
    bool lengthSeen = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        const QByteArray name = lines.at(i).left(qMax<qsizetype>(colon, 0)).trimmed();
        if (name.isEmpty())
            continue;
        const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
        headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            // Two lengths that differ leave the body's end open to guessing: the request is refused.
            const qsizetype stated = statedLength(value);
            if (stated < 0 || (lengthSeen && stated != contentLength))
                contentLength = -1;
            else if (contentLength >= 0)
                contentLength = stated;
            lengthSeen = true;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            // The server reads bodies of a stated length only.
            contentLength = -1;
            lengthSeen = true;
        }
    }
    return contentLength;
}
