#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

/**
 * Secrets kept for the user (an SMTP password) go to the desktop's keyring
 * through QtKeychain, never into a settings file. Without a keyring service
 * (no D-Bus session, as in tests and on headless machines) nothing is
 * remembered: a write reports that it could not store, a read gives nothing.
 */
class KeyringBackend
{
public:
    virtual ~KeyringBackend() = default;

    /// False when the secret could not be stored.
    virtual bool writeSecret(const QString &key, const QString &secret) = 0;
    /// Nothing when no secret is stored under the key or the keyring cannot be reached.
    virtual std::optional<QString> readSecret(const QString &key) = 0;
    /// False when the keyring cannot be reached; removing a missing key succeeds.
    virtual bool deleteSecret(const QString &key) = 0;
    /// False when no keyring service answers, so that nothing can be remembered.
    virtual bool available() { return true; }
};

/// The desktop keyring (Secret Service or KWallet) under service "Kestrovane".
class QtKeychainBackend final : public KeyringBackend
{
public:
    bool writeSecret(const QString &key, const QString &secret) override;
    std::optional<QString> readSecret(const QString &key) override;
    bool deleteSecret(const QString &key) override;
    /// Asked of the service once, on first use.
    bool available() override;

private:
    std::optional<bool> m_available;
};

/// A keyring that lives only as long as the process, for tests.
class MemoryKeyring final : public KeyringBackend
{
public:
    bool writeSecret(const QString &key, const QString &secret) override;
    std::optional<QString> readSecret(const QString &key) override;
    bool deleteSecret(const QString &key) override;

    const QHash<QString, QString> &secrets() const { return m_secrets; }

private:
    QHash<QString, QString> m_secrets;
};

namespace Keyring {

/// The backend in use; QtKeychainBackend unless one was installed.
KeyringBackend &backend();
/// Installs `backend` for the whole process; nullptr puts the desktop keyring back.
void setBackend(std::unique_ptr<KeyringBackend> backend);

} // namespace Keyring
