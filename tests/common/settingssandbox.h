/*
 * Swaps two environment variables for the lifetime of one object: the constructor keeps their old
 * values and sets new ones, and the destructor writes the old ones back before the temporary
 * directory is destroyed with the members.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <optional>

/**
 * Points the per-user and per-machine settings stores at folders of a fresh
 * temporary directory for the lifetime of the object, and puts the previous
 * environment back afterwards.
 */
class SettingsSandbox
{
public:
    SettingsSandbox()
        : m_oldConfig(saved("XDG_CONFIG_HOME"))
        , m_oldMachine(saved("KESTROVANE_MACHINE_CONFIG"))
    {
        /* Only the machine folder is created here; the config folder is just named. */
        QDir(m_dir.path()).mkpath(QStringLiteral("machine"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfigFolder()));
        qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(machineFolder()));
    }

    ~SettingsSandbox()
    {
        restore("XDG_CONFIG_HOME", m_oldConfig);
        restore("KESTROVANE_MACHINE_CONFIG", m_oldMachine);
    }

    SettingsSandbox(const SettingsSandbox &) = delete;
    SettingsSandbox &operator=(const SettingsSandbox &) = delete;

    QString path() const { return m_dir.path(); }
    QString userConfigFolder() const { return m_dir.path() + QStringLiteral("/config"); }
    QString machineFolder() const { return m_dir.path() + QStringLiteral("/machine"); }

private:
    static std::optional<QByteArray> saved(const char *name)
    {
        /* A variable set to an empty value is kept as an empty array and an unset one as nullopt,
           so restore can tell the two apart. */
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

    static void restore(const char *name, const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    /* Declared first, so the directory exists before the other members and goes last. */
    QTemporaryDir m_dir;
    std::optional<QByteArray> m_oldConfig;
    std::optional<QByteArray> m_oldMachine;
};
