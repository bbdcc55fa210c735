#include "data/passwordhash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <cstring>
#include <mutex>
#include <system_error>
#include <optional>

namespace {

constexpr int defaultLogN = 14;
constexpr int defaultR = 8;
constexpr int defaultP = 1;
constexpr int saltLength = 16;
constexpr int keyLength = 64;
// Stored parameters are read back from the database; this bounds what a
// tampered row can make a login spend (the default parameters need 16 MiB).
constexpr quint64 scryptMemoryLimit = quint64(128) * 1024 * 1024;

constexpr char alphabet[] = "./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const QString tag = QStringLiteral("$s1$");

QString encode64(const QByteArray &bytes)
{
    QString text;
    const auto byte = [&bytes](qsizetype i) { return quint32(quint8(bytes[i])); };
    qsizetype i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const quint32 v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            text += QLatin1Char(alphabet[(v >> shift) & 63]);
    }
    const qsizetype rest = bytes.size() - i;
    if (rest > 0) {
        const quint32 v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        text += QLatin1Char(alphabet[(v >> 18) & 63]);
        text += QLatin1Char(alphabet[(v >> 12) & 63]);
        if (rest == 2)
            text += QLatin1Char(alphabet[(v >> 6) & 63]);
    }
    return text;
}

std::optional<QByteArray> decode64(QStringView text)
{
    if (text.size() % 4 == 1)
        return std::nullopt;
    QByteArray bytes;
    quint32 bits = 0;
    int bitCount = 0;
    for (const QChar c : text) {
        const char *found = c.unicode() < 128 && c.unicode() != 0
            ? std::strchr(alphabet, char(c.unicode()))
            : nullptr;
        if (!found)
            return std::nullopt;
        bits = (bits << 6) | quint32(found - alphabet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.append(char((bits >> bitCount) & 0xFF));
        }
    }
    return bytes;
}

std::optional<int> hexPair(QStringView text)
{
    int value = 0;
    for (const QChar c : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

QString twoHex(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Whether `password` matches a deciphered scrypt text.
bool passwordTextMatches(const QString &password, const QString &text)
{
    if (!text.startsWith(tag))
        return false;
    const QStringList fields = text.mid(tag.size()).split(u'$');
    if (fields.size() != 3 || fields[0].size() != 6)
        return false;
    const auto logN = hexPair(QStringView(fields[0]).mid(0, 2));
    const auto r = hexPair(QStringView(fields[0]).mid(2, 2));
    const auto p = hexPair(QStringView(fields[0]).mid(4, 2));
    const auto salt = decode64(fields[1]);
    const auto stored = decode64(fields[2]);
    if (!logN || !r || !p || !salt || !stored || *logN < 1 || *logN > 62 || *r < 1 || *p < 1
        || salt->isEmpty() || stored->size() != keyLength) {
        return false;
    }
    const QByteArray computed = scryptKey(password.toUtf8(), *salt, *logN, *r, *p, keyLength);
    return CRYPTO_memcmp(computed.constData(), stored->constData(), size_t(keyLength)) == 0;
}

} // namespace

QByteArray scryptKey(const QByteArray &password, const QByteArray &salt, int logN, int r, int p,
                     int length)
{
    QByteArray key(length, '\0');
    if (logN < 1 || logN > 62 || r < 1 || p < 1 || length < 1
        || EVP_PBE_scrypt(password.constData(), size_t(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()),
                          quint64(1) << logN, quint64(r), quint64(p), scryptMemoryLimit,
                          reinterpret_cast<unsigned char *>(key.data()), size_t(length))
            != 1) {
        throw Exception(QStringLiteral("The password hash cannot be computed."));
    }
    return key;
}

std::size_t PasswordHashWorkArea()
{
    // OpenSSL's scrypt takes its blocks B (128 r p bytes) and V with its scratch rows (128 r (N + 2) bytes)
    // in one allocation.
    const std::size_t r = defaultR;
    return 128 * r * defaultP + 128 * r * ((std::size_t(1) << defaultLogN) + 2);
}

QString scryptPasswordText(const QString &password, const QByteArray &salt)
{
    const QByteArray key = scryptKey(password.toUtf8(), salt, defaultLogN, defaultR, defaultP, keyLength);
    return tag + twoHex(defaultLogN) + twoHex(defaultR) + twoHex(defaultP) + u'$' + encode64(salt) + u'$'
        + encode64(key);
}

QString HashAndEncryptPassword(const QString &password, const CipherKey &cipherKey)
{
    QByteArray salt(saltLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), saltLength) != 1)
        throw Exception(QStringLiteral("No random salt is available for the password hash."));
    return EncryptStringToHex(scryptPasswordText(password, salt), cipherKey);
}

bool CheckPasswordAgainstEncryptedHash(const QString &password, const QString &encryptedPasswordHash,
                                       const CipherKey &cipherKey)
{
    if (encryptedPasswordHash.isEmpty())
        return false;
    try {
        return passwordTextMatches(password, DecryptHexToString(encryptedPasswordHash, cipherKey));
    } catch (const std::exception &) {
        // A form that does not decipher or parse is a mismatch; the login
        // must never fail on it.
        return false;
    }
}

namespace {

/// The check begun for a login to come, and what it checks.
struct LoginToComeCheck
{
    std::mutex lock;
    QString password;
    QString encryptedPasswordHash;
    CipherKey cipherKey{};
    std::future<bool> answer;
    /// Whether the check still waits for its login: set when begun, cleared by the first begin() after it.
    bool forLoginToCome = false;

    /// Ends the check as one for a login to come and lets go of what it checks (its answer stays).
    void forgetWhatItChecks()
    {
        forLoginToCome = false;
        password.clear();
        encryptedPasswordHash.clear();
        cipherKey = {};
    }
};

LoginToComeCheck &loginToCome()
{
    static LoginToComeCheck check;
    return check;
}

std::future<bool> checkOnThread(const QString &password, const QString &encryptedPasswordHash,
                                const CipherKey &cipherKey)
{
    try {
        return std::async(std::launch::async, CheckPasswordAgainstEncryptedHash, password, encryptedPasswordHash,
                          cipherKey);
    } catch (const std::system_error &) {
        // No thread to spare: the check runs when it is asked for.
        return {};
    }
}

/**
 * The answer of the check begun for a login to come when it checks the same; else an invalid future. Either
 * way the login has come: the check no longer answers another (a check that differs is left to end, for
 * DropLoginToCome to wait for, rather than waited for here).
 */
std::future<bool> takeLoginToCome(const QString &password, const QString &encryptedPasswordHash,
                                  const CipherKey &cipherKey)
{
    LoginToComeCheck &early = loginToCome();
    const std::lock_guard guard(early.lock);
    const bool same = early.forLoginToCome && early.answer.valid() && password == early.password
                      && encryptedPasswordHash == early.encryptedPasswordHash && cipherKey == early.cipherKey;
    early.forgetWhatItChecks();
    return same ? std::move(early.answer) : std::future<bool>();
}

/// Keeps `answer` as what the login to come gets when it checks this password against this form and key; the
/// caller has dropped any earlier one.
void holdForLoginToCome(const QString &password, const QString &encryptedPasswordHash, const CipherKey &cipherKey,
                        std::future<bool> answer)
{
    LoginToComeCheck &early = loginToCome();
    const std::lock_guard guard(early.lock);
    early.password = password;
    early.encryptedPasswordHash = encryptedPasswordHash;
    early.cipherKey = cipherKey;
    early.answer = std::move(answer);
    early.forLoginToCome = early.answer.valid();
}

} // namespace

void PasswordCheckAhead::BeginForLoginToCome(const QString &password, const QString &encryptedPasswordHash,
                                             const CipherKey &cipherKey)
{
    DropLoginToCome();
    holdForLoginToCome(password, encryptedPasswordHash, cipherKey,
                       checkOnThread(password, encryptedPasswordHash, cipherKey));
}

void PasswordCheckAhead::AnswerForLoginToCome(const QString &password, const QString &encryptedPasswordHash,
                                              const CipherKey &cipherKey)
{
    DropLoginToCome();
    std::promise<bool> matches;
    matches.set_value(true);
    holdForLoginToCome(password, encryptedPasswordHash, cipherKey, matches.get_future());
}

void PasswordCheckAhead::DropLoginToCome()
{
    LoginToComeCheck &early = loginToCome();
    std::future<bool> answer;
    {
        const std::lock_guard guard(early.lock);
        early.forgetWhatItChecks();
        answer = std::move(early.answer);
    }
    if (answer.valid())
        answer.wait();
}

PasswordCheckAhead::~PasswordCheckAhead()
{
    if (m_answer.valid())
        m_answer.wait();
}

void PasswordCheckAhead::begin(const QString &password, const QString &encryptedPasswordHash,
                               const CipherKey &cipherKey)
{
    if (m_answer.valid())
        m_answer.wait();
    m_password = password;
    m_encryptedPasswordHash = encryptedPasswordHash;
    m_cipherKey = cipherKey;
    m_answer = takeLoginToCome(m_password, m_encryptedPasswordHash, m_cipherKey);
    if (!m_answer.valid())
        m_answer = checkOnThread(m_password, m_encryptedPasswordHash, m_cipherKey);
}

bool PasswordCheckAhead::check(const QString &password, const QString &encryptedPasswordHash,
                               const CipherKey &cipherKey)
{
    if (m_answer.valid() && password == m_password && encryptedPasswordHash == m_encryptedPasswordHash
        && cipherKey == m_cipherKey) {
        m_password.clear();
        return m_answer.get();
    }
    return CheckPasswordAgainstEncryptedHash(password, encryptedPasswordHash, cipherKey);
}

void LoadCryptoLibraryAhead()
{
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
    EVP_KDF_free(EVP_KDF_fetch(nullptr, "SCRYPT", nullptr));
    EVP_MD_free(EVP_MD_fetch(nullptr, "MD5", nullptr));
}
