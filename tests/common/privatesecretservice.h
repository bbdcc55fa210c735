#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include <signal.h>
#include <sys/prctl.h>

/**
 * A desktop keyring for the tests of one process: a D-Bus session bus of its
 * own (dbus-daemon, which starts no services by itself) with
 * gnome-keyring-daemon serving the Secret Service on it, its keyrings in a
 * temporary home and its login keyring made and unlocked at the start.
 * Start() points DBUS_SESSION_BUS_ADDRESS at that bus, so the keyring of the
 * process (QtKeychain over libsecret) talks to it.
 *
 * Both daemons live until the process ends, and end with it: the keyring
 * library connects to the session bus once per process and ends the process
 * when that bus goes away. A test using this starts it before anything asks a
 * keyring.
 */
class PrivateSecretService
{
public:
    /// Starts the bus and the keyring once per process; false when a program is missing or did not come up.
    static bool Start()
    {
        static PrivateSecretService *service = new PrivateSecretService;
        if (service->m_started)
            qputenv("DBUS_SESSION_BUS_ADDRESS", service->m_address);
        return service->m_started;
    }

private:
    PrivateSecretService()
    {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || keyring.isEmpty() || !m_home.isValid())
            return;
        static const QString home = m_home.path();
        std::atexit([] { QDir(home).removeRecursively(); });
        for (const char *folder : {"data", "config", "runtime", "cache"})
            QDir(home).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!startBus(dbus, home))
            return;
        const QProcessEnvironment environment = daemonEnvironment(home);
        endsWithUs(m_keyring);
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

    // The daemon goes when this process goes, however it ends.
    static void endsWithUs(QProcess &process)
    {
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }

    bool startBus(const QString &dbus, const QString &home)
    {
        // A session bus that starts no service on demand: only the daemon started here answers.
        const QString config = home + QStringLiteral("/session.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=" + QFile::encodeName(home) + "</listen>"
                   "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        endsWithUs(m_bus);
        m_bus.setProgram(dbus);
        m_bus.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        m_bus.start();
        if (!m_bus.waitForStarted())
            return false;
        QDeadlineTimer deadline(10000);
        while (!m_bus.canReadLine() && !deadline.hasExpired())
            m_bus.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        if (!m_bus.canReadLine())
            return false;
        m_address = m_bus.readLine().trimmed();
        return !m_address.isEmpty();
    }

    QProcessEnvironment daemonEnvironment(const QString &home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_address));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        environment.remove(QStringLiteral("DISPLAY"));
        return environment;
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

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QByteArray m_address;
    bool m_started = false;
};
