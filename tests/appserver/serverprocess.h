#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>

/// The built server program: next to the build's test folder, unless KESTROVANE_APPSERVER names it.
inline QString appServerProgramPath()
{
    const QString named = qEnvironmentVariable("KESTROVANE_APPSERVER");
    if (!named.isEmpty())
        return named;
    const QString built =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/appserver/kestrovane-appserver");
    return QFileInfo(built).canonicalFilePath();
}

/**
 * The server program on a free port of 127.0.0.1, its default database `databasePath` (of `agency`), opened
 * with the database password `dbPassword` and the further command-line `options`.
 */
class ServerProcess
{
public:
    explicit ServerProcess(const QString &databasePath, qint64 agency = 0, const QString &dbPassword = {},
                           const QStringList &options = {})
    {
        m_process.setProgram(appServerProgramPath());
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                                           databasePath, QStringLiteral("--agency"), QString::number(agency)}
                               + options);
        if (!dbPassword.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("KESTROVANE_DB_PASSWORD"), dbPassword);
            m_process.setProcessEnvironment(environment);
        }
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start();
        if (!m_process.waitForStarted()) {
            ADD_FAILURE() << "cannot start " << appServerProgramPath().toStdString();
            return;
        }
        // The program names its port on its first line once it listens.
        static const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
        QByteArray output;
        while (!output.contains('\n')) {
            if (!m_process.waitForReadyRead(-1)) {
                ADD_FAILURE() << "the program ended: " << m_process.readAllStandardError().toStdString();
                return;
            }
            output += m_process.readAllStandardOutput();
        }
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
        EXPECT_TRUE(match.hasMatch()) << output.toStdString();
        m_port = quint16(match.captured(1).toUInt());
    }
    ~ServerProcess() { kill(); }

    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    /// Sends `signal` and waits (bounded) for the program to end; true when it ended.
    bool signalAndWait(int signal)
    {
        ::kill(pid_t(m_process.processId()), signal);
        return m_process.waitForFinished(60 * 1000);
    }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }
    QByteArray errorOutput() { return m_process.readAllStandardError(); }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(-1);
        }
    }
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};
