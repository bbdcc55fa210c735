#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

/**
 * A desktop keyring for one test: a D-Bus session bus of its own (dbus-daemon)
 * with gnome-keyring-daemon serving the Secret Service on it, its keyrings in
 * a temporary home and its login keyring made and unlocked at the start.
 * While it lives, DBUS_SESSION_BUS_ADDRESS names its bus, so the keyring of
 * the process (QtKeychain) talks to it; the variable and both daemons go with
 * it. Started() is false when either program is missing or did not come up.
 *
 * The keyring library connects to the session bus once per process: a test
 * using this starts it before anything asks a keyring.
 */
class PrivateSecretService
{
public:
    PrivateSecretService()
        : m_oldAddress(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
                           ? std::optional(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
                           : std::nullopt)
    {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || keyring.isEmpty() || !m_home.isValid())
            return;
        for (const char *folder : {"data", "config", "runtime", "cache"})
            QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(m_home.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        m_bus.setProgram(dbus);
        m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                            QStringLiteral("--print-address=1")});
        m_bus.start();
        if (!m_bus.waitForStarted() || !waitForLine(m_bus))
            return;
        m_address = m_bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_address));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path() + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path() + QStringLiteral("/runtime"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_keyring.setProcessEnvironment(environment);
        m_keyring.setProgram(keyring);
        // --unlock reads the login keyring's password from its input (an empty one makes no keyring).
        m_keyring.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                QStringLiteral("--components=secrets")});
        m_keyring.start();
        if (!m_keyring.waitForStarted())
            return;
        m_keyring.write("kestrovane-test");
        m_keyring.closeWriteChannel();
        m_started = waitForServiceName(environment);
    }

    ~PrivateSecretService()
    {
        stop(m_keyring);
        stop(m_bus);
        if (m_oldAddress)
            qputenv("DBUS_SESSION_BUS_ADDRESS", *m_oldAddress);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    PrivateSecretService(const PrivateSecretService &) = delete;
    PrivateSecretService &operator=(const PrivateSecretService &) = delete;

    bool Started() const { return m_started; }
    /// The folder of the daemons' home, where the keyrings are kept.
    QString Home() const { return m_home.path(); }

private:
    static bool waitForLine(QProcess &process)
    {
        QDeadlineTimer deadline(10000);
        while (!process.canReadLine() && !deadline.hasExpired())
            process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        return process.canReadLine();
    }

    // The Secret Service name is owned once the daemon answers on the bus.
    bool waitForServiceName(const QProcessEnvironment &environment)
    {
        const QString send = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
        if (send.isEmpty())
            return false;
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && m_keyring.state() == QProcess::Running) {
            QProcess ask;
            ask.setProcessEnvironment(environment);
            ask.start(send, {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                             QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                             QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                             QStringLiteral("string:org.freedesktop.secrets")});
            ask.waitForFinished(5000);
            if (ask.readAllStandardOutput().contains("boolean true"))
                return true;
            m_keyring.waitForReadyRead(50);
        }
        return false;
    }

    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QByteArray m_address;
    std::optional<QByteArray> m_oldAddress;
    bool m_started = false;
};
