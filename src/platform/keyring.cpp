#include "platform/keyring.h"

#include <QEventLoop>
#include <QMutex>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <functional>

namespace {

constexpr auto kService = "Kestrovane";
// A keyring that does not answer (a locked prompt nobody sees) counts as absent.
constexpr int kAnswerTimeoutMs = 30000;

// Runs a keychain job to its end and returns its error code, OtherError when
// it gave no answer in time. `onFinished` sees the finished job; it is not
// called for an answer that comes after we gave up waiting. The job deletes
// itself either way.
QKeychain::Error runJob(QKeychain::Job *job,
                        const std::function<void(QKeychain::Job *)> &onFinished = {})
{
    QEventLoop loop;
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        error = done->error();
        if (onFinished)
            onFinished(done);
        loop.quit();
    });
    QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec();
    return finished ? error : QKeychain::OtherError;
}

QMutex backendMutex;
std::unique_ptr<KeyringBackend> &installedBackend()
{
    static std::unique_ptr<KeyringBackend> backend;
    return backend;
}

} // namespace

bool QtKeychainBackend::writeSecret(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(QLatin1String(kService));
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    return runJob(job) == QKeychain::NoError;
}

std::optional<QString> QtKeychainBackend::readSecret(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(QLatin1String(kService));
    job->setInsecureFallback(false);
    job->setKey(key);
    // Take the text while the job is alive: it deletes itself afterwards.
    std::optional<QString> secret;
    runJob(job, [&secret](QKeychain::Job *done) {
        if (done->error() == QKeychain::NoError)
            secret = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
    });
    return secret;
}

bool QtKeychainBackend::deleteSecret(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(QLatin1String(kService));
    job->setInsecureFallback(false);
    job->setKey(key);
    const QKeychain::Error error = runJob(job);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

bool QtKeychainBackend::available()
{
    if (!m_available) {
        // Reading a key nobody stores tells whether a service answers at all.
        auto *job = new QKeychain::ReadPasswordJob(QLatin1String(kService));
        job->setInsecureFallback(false);
        job->setKey(QStringLiteral("Keyring Probe"));
        const QKeychain::Error error = runJob(job);
        m_available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    return *m_available;
}

bool MemoryKeyring::writeSecret(const QString &key, const QString &secret)
{
    m_secrets.insert(key, secret);
    return true;
}

std::optional<QString> MemoryKeyring::readSecret(const QString &key)
{
    const auto found = m_secrets.constFind(key);
    return found == m_secrets.constEnd() ? std::nullopt : std::optional(*found);
}

bool MemoryKeyring::deleteSecret(const QString &key)
{
    m_secrets.remove(key);
    return true;
}

namespace Keyring {

KeyringBackend &backend()
{
    QMutexLocker locker(&backendMutex);
    auto &installed = installedBackend();
    if (!installed)
        installed = std::make_unique<QtKeychainBackend>();
    return *installed;
}

void setBackend(std::unique_ptr<KeyringBackend> backend)
{
    QMutexLocker locker(&backendMutex);
    installedBackend() = std::move(backend);
}

} // namespace Keyring
