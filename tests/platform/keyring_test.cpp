/*
 * Exercises the storing of secrets through a replaceable process-wide backend. One test installs
 * an in-memory backend and follows a secret through it; the other runs the system backend with no
 * keyring service in reach and checks that it fails without leaving the secret in a file.
 */
#include "platform/keyring.h"

#include "common/settingssandbox.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Restores an environment variable when the test ends.
class EnvGuard
{
public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the guard. An unset
    // variable is held as nullopt, so it is unset again and not restored as an empty one.
    explicit EnvGuard(const char *name)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
    }
    ~EnvGuard()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

TEST(Keyring, installed_backend_receives_secrets_until_the_default_is_put_back)
{
    auto memory = std::make_unique<MemoryKeyring>();
    // Ownership moves to Keyring in the next step; this raw pointer only looks inside the backend
    // while it is installed.
    MemoryKeyring *keyring = memory.get();
    Keyring::setBackend(std::move(memory));

    EXPECT_TRUE(Keyring::backend().writeSecret(QStringLiteral("k"), QStringLiteral("s3cret")));
    EXPECT_EQ(keyring->secrets().value(QStringLiteral("k")), QStringLiteral("s3cret"));
    EXPECT_EQ(Keyring::backend().readSecret(QStringLiteral("k")), QStringLiteral("s3cret"));
    EXPECT_TRUE(Keyring::backend().deleteSecret(QStringLiteral("k")));
    EXPECT_FALSE(Keyring::backend().readSecret(QStringLiteral("k")).has_value());
    // Deleting a secret that is already gone still counts as success.
    EXPECT_TRUE(Keyring::backend().deleteSecret(QStringLiteral("k")));

    // Later tests share the backend, so the default has to come back. The keyring pointer must not
    // be used from here on.
    Keyring::setBackend(nullptr);
    EXPECT_NE(dynamic_cast<QtKeychainBackend *>(&Keyring::backend()), nullptr);
}

TEST(Keyring, without_a_keyring_service_nothing_is_remembered_and_nothing_written_to_disk)
{
    // Declared before the guards, so it is destroyed after them and the folder outlasts the
    // variables that point to it.
    SettingsSandbox sandbox;
    // No session bus to reach a keyring service through.
    EnvGuard bus("DBUS_SESSION_BUS_ADDRESS");
    EnvGuard runtime("XDG_RUNTIME_DIR");
    EnvGuard home("HOME");
    EnvGuard display("DISPLAY");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    // Both folders point into the sandbox, so a file written below them falls within the search at
    // the end.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sandbox.path()));
    qputenv("HOME", QFile::encodeName(sandbox.path()));

    QtKeychainBackend keyring;
    EXPECT_FALSE(keyring.writeSecret(QStringLiteral("smtp-password/TEST"), QStringLiteral("s3cret")));
    EXPECT_FALSE(keyring.readSecret(QStringLiteral("smtp-password/TEST")).has_value());

    // No clear-text fallback file anywhere below the sandboxed home and config.
    QDirIterator files(sandbox.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("s3cret")) << file.fileName().toStdString();
    }
}

} // namespace
