#pragma once

#include "fuzzcheck.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <thread>

namespace Fuzz {

/**
 * A server on 127.0.0.1 that answers every connection with the current
 * answer, one connection at a time: it reads the client's request until
 * `requestRead` says it has all of it, sends the answer, ends its side and
 * drains what the client still sends, then closes.
 */
class LoopbackAnswerServer
{
public:
    using RequestRead = std::function<bool(const QByteArray &request)>;

    explicit LoopbackAnswerServer(RequestRead requestRead, int backlog = 16)
        : m_requestRead(std::move(requestRead))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        check(::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) == 0
                  && ::listen(m_listener, backlog) == 0
                  && ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) == 0,
              "the loopback server listens");
        m_port = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    int port() const { return m_port; }

    void setAnswer(const QByteArray &bytes)
    {
        const std::lock_guard lock(m_mutex);
        m_answer = bytes;
    }

private:
    void serve()
    {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            if (readRequest(client))
                sendAnswer(client);
            ::close(client);
        }
    }

    bool readRequest(int client) const
    {
        QByteArray request;
        char block[4096];
        while (!m_requestRead(request)) {
            const ssize_t count = ::recv(client, block, sizeof block, 0);
            if (count <= 0)
                return !request.isEmpty();
            request.append(block, count);
        }
        return true;
    }

    void sendAnswer(int client)
    {
        QByteArray answer;
        {
            const std::lock_guard lock(m_mutex);
            answer = m_answer;
        }
        for (qsizetype sent = 0; sent < answer.size();) {
            const ssize_t count = ::send(client, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += count;
        }
        // The client reads all that was sent before it sees the end; what it sends back is drained.
        ::shutdown(client, SHUT_WR);
        char block[4096];
        while (::recv(client, block, sizeof block, 0) > 0) {
        }
    }

    RequestRead m_requestRead;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    QByteArray m_answer;
};

} // namespace Fuzz
