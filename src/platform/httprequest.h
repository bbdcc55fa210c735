#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

/// One HTTP/1.1 request as a server reads it off its connection.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    /// The value of the first header `name` (any letter case); empty when missing.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;

    /**
     * Reads the request line and the header lines of `head`, the text before
     * the blank line, into this request; a header line without a name is
     * passed over. Answers the Content-Length the head announces: 0 without
     * one, negative when the body's length is not one the head states
     * plainly (not decimal digits, two lengths that differ, or a
     * Transfer-Encoding).
     */
    qsizetype readHead(const QByteArray &head);
};
