/*
 * Gives a test a private set of configuration and data folders by pointing environment variables
 * into a temporary folder, and puts the old environment back on destruction. Create it before the
 * code that reads those variables runs.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <optional>

// A user's home on a workstation that never ran the program: every folder it
// writes to lies in a temporary folder, and no initial password is configured.
class FreshHome
{
public:
    FreshHome()
    {
        // Saved in the order of Variables, because the destructor matches the two lists by index.
        // An unset variable is kept as nullopt, distinct from one set to empty.
        for (const char *name : Variables)
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("state"))));
        // The machine folder is created here, while the three XDG folders are merely named.
        QDir(m_dir.path()).mkpath(QStringLiteral("machine"));
        qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("machine"))));
        qunsetenv("KV_INITIAL_ADMIN_PASSWORD");
    }

    ~FreshHome()
    {
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            if (m_saved.at(i))
                qputenv(Variables[i], *m_saved.at(i));
            else
                qunsetenv(Variables[i]);
        }
    }

    // A copy would restore the environment a second time.
    FreshHome(const FreshHome &) = delete;
    FreshHome &operator=(const FreshHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }

private:
    static constexpr const char *Variables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                                "KESTROVANE_MACHINE_CONFIG", "KV_INITIAL_ADMIN_PASSWORD"};
    // Removed after the destructor's body has run, so the variables stop naming the folder before
    // it goes.
    QTemporaryDir m_dir;
    QList<std::optional<QByteArray>> m_saved;
};
