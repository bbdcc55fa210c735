/*
 * Serves fixed pages from inside the test process on Qt signals, so the thread that owns the
 * server must run its event loop before anything is answered. A test registers pages, calls
 * start() or startTls(), and opens what url() returns. Connections from both listeners go to
 * serve(), which gathers one request, appends it to `requests` and looks its path up in m_pages.
 * The test then reads the requests directly or through posts() and decodeForm().
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

/**
 * A small web server on 127.0.0.1 for browser tests: plain http, or https
 * with a certificate made for the test. Answers each path with its page (and
 * the headers given for it); a path marked silent is never answered. Records
 * every request.
 */
class LoopbackWebServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QByteArray body;
    };

    struct Page
    {
        QByteArray html;
        QList<QByteArray> headers;
        bool silent = false;
    };

    LoopbackWebServer()
    {
        for (QTcpServer *server : {static_cast<QTcpServer *>(&m_plain), static_cast<QTcpServer *>(&m_secure)}) {
            // QSslServer queues a connection only once its handshake is done, which this signal
            // reports; newConnection would come too early for nextPendingConnection(). The loop
            // empties the queue, as several connections may be waiting.
            QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this, server] {
                while (QTcpSocket *socket = server->nextPendingConnection())
                    serve(socket);
            });
        }
    }

    /// Listens for plain http.
    bool start() { return m_plain.listen(QHostAddress::LocalHost); }

    /// Listens for https with a certificate made in `folder` for the test.
    bool startTls(const QString &folder)
    {
        const QString key = folder + QStringLiteral("/key.pem");
        const QString cert = folder + QStringLiteral("/cert.pem");
        QProcess openssl;
        // -nodes leaves the key unencrypted, so QSslKey can read it without a passphrase.
        openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                                  cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        QFile keyFile(key), certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        config.setLocalCertificate(QSslCertificate(certFile.readAll()));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_secure.setSslConfiguration(config);
        // Set before listen(), so port() and url() refer to the TLS listener from here on, even if
        // listening fails and the port stays 0.
        m_tls = true;
        return m_secure.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return m_tls ? m_secure.serverPort() : m_plain.serverPort(); }
    /// The address of `path` on this server; `host` may name 127.0.0.1 differently (another origin).
    QUrl url(const QString &path, const QString &host = QStringLiteral("127.0.0.1")) const
    {
        // The path goes in last, so a % in it, as in "/a%20b", can't be taken for a place marker
        // by a later arg(). It must bring its own leading slash.
        return QUrl(QStringLiteral("%1://%2:%3%4").arg(m_tls ? "https" : "http", host).arg(port()).arg(path));
    }

    // `path` is given without a query, since serve() looks it up that way. Setting a path again
    // replaces its page and ends an earlier setSilent().
    void setPage(const QByteArray &path, const QByteArray &html, const QList<QByteArray> &headers = {})
    {
        m_pages[path] = Page{html, headers, false};
    }
    void setSilent(const QByteArray &path) { m_pages[path] = Page{{}, {}, true}; }

    QList<Request> requests;

    QList<Request> posts() const
    {
        QList<Request> found;
        for (const Request &request : requests) {
            if (request.method == "POST")
                found << request;
        }
        return found;
    }

    /// The form fields a body carries, decoded the way a web server decodes them.
    static QList<std::pair<QString, QString>> decodeForm(const QByteArray &body)
    {
        QList<std::pair<QString, QString>> fields;
        for (const QByteArray &pair : body.split('&')) {
            const qsizetype at = pair.indexOf('=');
            // Plus signs become spaces before the percent codes are resolved, so an encoded plus
            // survives: "a=1+2&b=x%2By" gives (a, "1 2") and (b, "x+y").
            const auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
            fields.append({decode(pair.left(at)), decode(pair.mid(at + 1))});
        }
        return fields;
    }

private:
    void serve(QTcpSocket *socket)
    {
        // Lives as long as the connection's handler, because a request may arrive in pieces over
        // several readyRead signals.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            qsizetype length = 0;
            Request request;
            for (const QByteArray &line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                if (name == "content-length")
                    length = line.mid(colon + 1).trimmed().toLongLong();
                else if (name == "content-type")
                    request.contentType = line.mid(colon + 1).trimmed();
            }
            // Waits for the whole body: with the header end at 120 and a Content-Length of 11,
            // nothing is recorded before 135 bytes are there. Every call parses again from the
            // buffer's start, so returning early loses nothing.
            if (buffer->size() < end + 4 + length)
                return;
            const QList<QByteArray> first = lines.first().trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            request.body = buffer->mid(end + 4, length);
            buffer->clear();
            requests << request;
            // Pages are found without the query, while the recorded path keeps it: "/cb?code=7"
            // gets the page of "/cb".
            const QByteArray path = request.path.left(request.path.indexOf('?') < 0 ? request.path.size()
                                                                                      : request.path.indexOf('?'));
            const auto found = m_pages.constFind(path);
            // The request is already recorded here, and the connection stays open, so the client
            // goes on waiting.
            if (found != m_pages.cend() && found->silent)
                return;
            const QByteArray page = found != m_pages.cend()
                ? found->html
                : QByteArray("<html><head><title>Signed in</title></head><body>ok</body></html>");
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n";
            if (found != m_pages.cend()) {
                for (const QByteArray &header : found->headers)
                    head += header + "\r\n";
            }
            socket->write(head + "Content-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            // Sends what is still queued before it closes; the disconnected signal then deletes
            // the socket.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_plain;
    QSslServer m_secure;
    bool m_tls = false;
    QHash<QByteArray, Page> m_pages;
};
