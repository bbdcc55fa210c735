#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>

/**
 * A Firebird server of the test's own, which the test may stop and start
 * again (the shared one of test.sh must keep running for everybody): its own
 * root folder, configuration, security database holding only SYSDBA and lock
 * folder, on a free loopback port, as scripts/firebird-server.sh lays it out.
 * A restart keeps the port, the password and the databases. available() is
 * false on a machine without the server's programs.
 */
class PrivateFirebirdServer
{
public:
    static constexpr int WaitMs = 30000;

    PrivateFirebirdServer()
    {
        if (!QFileInfo(QString::fromLatin1(ServerProgram)).isExecutable() || !m_root.isValid())
            return;
        m_password = QUuid::createUuid().toString(QUuid::Id128).left(20);
        m_port = freePort();
        const QDir package(QString::fromLatin1(PackageRoot));
        for (const char *item : {"plugins", "intl", "lib", "UDF", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
            const QString name = QLatin1String(item);
            if (QFileInfo::exists(package.filePath(name)))
                QFile::link(package.filePath(name), m_root.filePath(name));
        }
        QDir(m_root.path()).mkdir(QStringLiteral("lock"));
        writeFile(QStringLiteral("firebird.conf"),
                  QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
                                 "DatabaseAccess = Full\nServerMode = Super\nAuthServer = Srp\nUserManager = Srp\n")
                      .arg(m_port)
                      .arg(securityDatabase()));
        writeFile(QStringLiteral("databases.conf"), QStringLiteral("security.db = %1\n").arg(securityDatabase()));
        if (makeSecurityDatabase())
            m_available = start();
    }

    ~PrivateFirebirdServer() { stop(); }
    PrivateFirebirdServer(const PrivateFirebirdServer &) = delete;
    PrivateFirebirdServer &operator=(const PrivateFirebirdServer &) = delete;

    bool available() const { return m_available; }
    /// What went wrong when it is not available.
    const QString &failure() const { return m_failure; }
    /// "127.0.0.1/<port>:", the prefix of a database path on this server.
    QString pathPrefix() const { return QStringLiteral("127.0.0.1/%1:").arg(m_port); }
    const QString &password() const { return m_password; }

    /// Starts the server and waits until it listens; false (with failure()) when it does not.
    bool start()
    {
        m_process.setProcessEnvironment(environment());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QString::fromLatin1(ServerProgram), {});
        if (!m_process.waitForStarted(WaitMs)) {
            m_failure = QStringLiteral("the server did not start: ") + m_process.errorString();
            return false;
        }
        const QDeadlineTimer deadline(WaitMs);
        while (!listening()) {
            // Waiting for the process to end doubles as the pause between two looks at the port.
            if (m_process.waitForFinished(50) || deadline.hasExpired()) {
                m_failure = QStringLiteral("the server does not listen: ") + QString::fromLocal8Bit(m_process.readAll());
                m_process.kill();
                m_process.waitForFinished(WaitMs);
                return false;
            }
        }
        return true;
    }

    /// Stops the server as its service manager would (SIGTERM), and waits until it ended.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(WaitMs)) {
            m_process.kill();
            m_process.waitForFinished(WaitMs);
        }
    }

    /// Stops and starts the server: every attachment it served is gone.
    bool restart()
    {
        stop();
        return start();
    }

private:
    static constexpr const char *ServerProgram = "/usr/sbin/firebird";
    static constexpr const char *IsqlProgram = "/usr/bin/isql-fb";
    static constexpr const char *PackageRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    QString securityDatabase() const { return m_root.filePath(QStringLiteral("security3.fdb")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), m_root.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root.filePath(QStringLiteral("lock")));
        return env;
    }

    void writeFile(const QString &name, const QString &text) const
    {
        QFile file(m_root.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    // A fresh security database holding only SYSDBA, made by the embedded engine of isql.
    bool makeSecurityDatabase()
    {
        QProcess isql;
        isql.setProcessEnvironment(environment());
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QString::fromLatin1(IsqlProgram), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
        isql.write(QStringLiteral("create database '%1';\ncreate user SYSDBA password '%2' using plugin Srp;\ncommit;\n")
                       .arg(securityDatabase(), m_password)
                       .toUtf8());
        isql.closeWriteChannel();
        if (!isql.waitForFinished(WaitMs) || isql.exitCode() != 0 || !QFileInfo::exists(securityDatabase())) {
            m_failure = QStringLiteral("no security database: ") + QString::fromLocal8Bit(isql.readAll());
            return false;
        }
        return true;
    }

    bool listening() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        return socket.waitForConnected(1000);
    }

    QTemporaryDir m_root;
    QProcess m_process;
    QString m_password;
    QString m_failure;
    quint16 m_port = 0;
    bool m_available = false;
};
