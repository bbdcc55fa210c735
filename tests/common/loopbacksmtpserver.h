#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

/**
 * The test SMTP server (tests/data/smtp_test_server.py, which the including
 * target names in KV_SMTP_TEST_SERVER) on 127.0.0.1 for one
 * test, accepting the one account given; it is stopped when this goes. Each
 * message it receives is written decoded as "message-<n>.json".
 */
class LoopbackSmtpServer
{
public:
    /// `options` go to the script as they are ("--cert", path, "--data-reply", "451", "--silent"...);
    /// `port` 0 takes a free one, another listens there again (a server brought back).
    LoopbackSmtpServer(const QString &user, const QString &password, const QStringList &options = {},
                       quint16 port = 0)
        : m_port(port)
    {
        if (m_port == 0) {
            // A port the system hands out on the loopback address.
            const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof(address));
            ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
            m_port = ntohs(address.sin_port);
            ::close(probe);
        }
        // The test's target names the script (KV_SMTP_TEST_SERVER): this header reaches into no program code.
        const QString script = QStringLiteral(KV_SMTP_TEST_SERVER);
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
            ? QStringLiteral("/usr/bin/python3")
            : QStandardPaths::findExecutable(QStringLiteral("python3"));
        const QStringList arguments{script, "--port", QString::number(m_port), "--out", m_outDir.path(), "--user", user,
                                    "--password", password};
        m_process.start(python, arguments + options);
    }

    ~LoopbackSmtpServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    LoopbackSmtpServer(const LoopbackSmtpServer &) = delete;
    LoopbackSmtpServer &operator=(const LoopbackSmtpServer &) = delete;

    /// Waits for the server's "listening" line, printed once its socket accepts (false when it ended).
    bool waitUntilListening()
    {
        QDeadlineTimer deadline(30000);
        QByteArray output;
        while (!deadline.hasExpired()) {
            output += m_process.readAllStandardOutput();
            if (output.contains("listening"))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(200);
        }
        return false;
    }

    quint16 port() const { return m_port; }

    /// The first message received, as the test server decoded it; empty when none arrived.
    QJsonObject firstMessage() const { return message(1); }
    /// Message `n` (from 1) as the test server decoded it; empty when it did not arrive.
    QJsonObject message(int n) const
    {
        QFile file(m_outDir.filePath(QStringLiteral("message-%1.json").arg(n)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    /// The raw text of message `n` (from 1) as it arrived; empty when it did not.
    QByteArray rawMessage(int n) const
    {
        QFile file(m_outDir.filePath(QStringLiteral("message-%1.eml").arg(n)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// What the server counted so far: "sessions" (TCP connections), "auth" (AUTH commands), "rcpt" (RCPT commands), "data" (DATA commands).
    QJsonObject stats() const
    {
        QFile file(m_outDir.filePath(QStringLiteral("stats.json")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private:
    QTemporaryDir m_outDir;
    quint16 m_port = 0;
    QProcess m_process;
};
