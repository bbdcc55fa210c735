/*
 * Serves scripted HTTP answers to a client under test and keeps the requests for later checks. The
 * constructor returns once the server thread has reported its port or a failure. From then on
 * bytes are gathered per socket, and each complete request is cut out, recorded and passed to the
 * handler, whose response is written back. The records are shared with the test's thread under one
 * mutex, and the destructor ends the event loop and waits for the thread.
 */
#pragma once

#include "platform/httprequest.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// One request as the test server received it.
using HttpTestRequest = HttpRequest;

struct HttpTestResponse
{
    int status = 200;
    // Written as given. A Content-Length listed here replaces the computed one, so a test can
    // announce a length that differs from the body.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Keep the connection and never answer (a stalled server).
    bool neverAnswer = false;
};

using HttpTestHandler = std::function<HttpTestResponse(const HttpTestRequest &)>;

// An HTTP/1.1 server on 127.0.0.1 in a thread of its own, so that the
// blocking client under test can talk to it from the test's thread. The
// handler runs in the server's thread. A connection that opens with a TLS
// handshake is noted and answered with a plain 400, as a plain server does.
class TestHttpServer : public QThread
{
public:
    // With `tls`, connections are served over TLS with that configuration.
    explicit TestHttpServer(HttpTestHandler handler, std::optional<QSslConfiguration> tls = std::nullopt)
        : m_handler(std::move(handler))
        , m_tls(std::move(tls))
    {
        // The server thread reports under the same mutex. The loop tests the condition again after
        // each wake-up, and m_failed ends it when no port could be opened; port() is then 0.
        QMutexLocker lock(&m_mutex);
        start();
        while (m_port == 0 && !m_failed)
            m_ready.wait(&m_mutex);
    }

    ~TestHttpServer() override
    {
        // The thread uses the handler, the mutex and the records, so it has to finish before these
        // members are destroyed.
        quit();
        wait();
    }

    // Needs no lock: the port is set before the constructor returns and does not change
    // afterwards.
    quint16 port() const { return m_port; }
    QString url(const QString &path = {}) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
    }

    QList<HttpTestRequest> requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    int tlsHandshakes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_tlsHandshakes;
    }

protected:
    void run() override
    {
        // Declared before the server so that it outlives it; the socket callbacks refer to it.
        QHash<QTcpSocket *, QByteArray> buffers;
        // Created inside run() so that the server and its sockets belong to this thread and are
        // driven by its event loop.
        std::unique_ptr<QTcpServer> owner;
        if (m_tls) {
            auto tlsServer = std::make_unique<QSslServer>();
            tlsServer->setSslConfiguration(*m_tls);
            owner = std::move(tlsServer);
        } else {
            owner = std::make_unique<QTcpServer>();
        }
        QTcpServer &server = *owner;
        // A TLS server offers a connection once its handshake is done.
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, &buffers] {
                    QByteArray &buffer = buffers[socket];
                    buffer += socket->readAll();
                    serve(socket, buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, [socket, &buffers] {
                    buffers.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        {
            QMutexLocker lock(&m_mutex);
            // Port 0 lets the system choose a free port.
            if (server.listen(QHostAddress::LocalHost, 0))
                m_port = server.serverPort();
            else
                m_failed = true;
            m_ready.wakeAll();
        }
        exec();
        // Sockets still open go quietly, before the buffers they use.
        for (QTcpSocket *socket : server.findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
            QObject::disconnect(socket, nullptr, nullptr, nullptr);
            delete socket;
        }
    }

private:
    void serve(QTcpSocket *socket, QByteArray &buffer)
    {
        // A TLS handshake record starts with this byte, which no HTTP method does. With TLS
        // configured, the bytes read here are already decrypted.
        if (!buffer.isEmpty() && quint8(buffer.at(0)) == 0x16) {
            {
                QMutexLocker lock(&m_mutex);
                ++m_tlsHandshakes;
            }
            buffer.clear();
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        // One read can bring several requests, or just a part of one.
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            HttpTestRequest request;
            const qsizetype contentLength = request.readHead(buffer.left(headerEnd));
            // With a head of 50 bytes and a body of 10, 64 bytes are needed. Until then the buffer
            // stays as it is, and the head is parsed again on the next read.
            if (buffer.size() < headerEnd + 4 + contentLength)
                return;
            request.body = buffer.mid(headerEnd + 4, contentLength);
            buffer.remove(0, headerEnd + 4 + contentLength);
            {
                // Recorded before the handler runs, so unanswered requests are listed too. The
                // lock is released first, which lets the handler call requests().
                QMutexLocker lock(&m_mutex);
                m_requests.append(request);
            }

            const HttpTestResponse response = m_handler(request);
            if (response.neverAnswer)
                return;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n";
            bool hasLength = false;
            for (const auto &[name, value] : response.headers) {
                out += name + ": " + value + "\r\n";
                hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
            }
            if (!hasLength)
                out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            out += "\r\n" + response.body;
            socket->write(out);
        }
    }

    HttpTestHandler m_handler;
    std::optional<QSslConfiguration> m_tls;
    mutable QMutex m_mutex;
    QWaitCondition m_ready;
    quint16 m_port = 0;
    bool m_failed = false;
    QList<HttpTestRequest> m_requests;
    int m_tlsHandshakes = 0;
};
