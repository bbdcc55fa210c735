#pragma once

#include "data/rijndaelcipher.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <future>

/**
 * The stored form of an application user's password: the scrypt text
 * "$s1$0E0801$<salt>$<key>" (N 16384, r 8, p 1, 16-byte salt, 64-byte key,
 * both in the "./A-Za-z0-9" base64 alphabet without padding) enciphered to
 * hexadecimal digits with the agency key.
 */

/// The stored form of `password`, with a new random salt each time.
QString HashAndEncryptPassword(const QString &password, const CipherKey &cipherKey);

/// True when `password` matches the stored form. An empty, undecipherable,
/// malformed or tampered form gives false; nothing is thrown.
bool CheckPasswordAgainstEncryptedHash(const QString &password, const QString &encryptedPasswordHash,
                                       const CipherKey &cipherKey);

/**
 * A password check begun on a thread of its own, so that a login can read on
 * while the hash works. `check` with the same password, stored form and key
 * gives the begun check's answer; any other is checked at once. The answer is
 * always the one `CheckPasswordAgainstEncryptedHash` gives.
 */
class PasswordCheckAhead
{
public:
    PasswordCheckAhead() = default;
    PasswordCheckAhead(const PasswordCheckAhead &) = delete;
    PasswordCheckAhead &operator=(const PasswordCheckAhead &) = delete;
    /// Waits for a begun check that nobody asked for.
    ~PasswordCheckAhead();

    /// Begins the check; a check begun for a login to come with the same password, form and key is taken over.
    void begin(const QString &password, const QString &encryptedPasswordHash, const CipherKey &cipherKey);
    bool check(const QString &password, const QString &encryptedPasswordHash, const CipherKey &cipherKey);

    /**
     * Begins a check for a login that is still to come (the one a command
     * line asks for), before the login has read the stored form itself: the
     * next begin() anywhere in the process with the same password, stored
     * form and key takes over its answer instead of hashing again; any
     * begin() ends it as a check for a login to come. A later call replaces
     * the check.
     */
    static void BeginForLoginToCome(const QString &password, const QString &encryptedPasswordHash,
                                    const CipherKey &cipherKey);
    /**
     * Gives the login to come the answer to a check whose form was just made
     * from `password` (by HashAndEncryptPassword with `cipherKey`): it
     * matches, by construction. The login after a change of password then
     * takes this answer over as it would a begun check's, instead of hashing
     * the password once more.
     */
    static void AnswerForLoginToCome(const QString &password, const QString &encryptedPasswordHash,
                                     const CipherKey &cipherKey);
    /// Forgets the check for a login to come that nobody took over, waiting for its thread to end.
    static void DropLoginToCome();

private:
    QString m_password;
    QString m_encryptedPasswordHash;
    CipherKey m_cipherKey{};
    std::future<bool> m_answer;
};

/// scrypt (RFC 7914) of `password` with N = 2^logN; throws Exception when
/// the parameters are refused (for instance beyond the memory bound).
QByteArray scryptKey(const QByteArray &password, const QByteArray &salt, int logN, int r, int p,
                     int keyLength);

/**
 * Readies the cryptographic library: its configuration, its providers and the
 * methods a login uses first (the password hash, and the digest the query log
 * names statements by). The library does this at its first use otherwise, on
 * whichever thread that is; this lets start-up do it on a thread of its own.
 */
void LoadCryptoLibraryAhead();

/// The bytes scrypt works in for a password of the stored form: what OpenSSL asks its allocator for at once.
std::size_t PasswordHashWorkArea();

/// The scrypt text (before enciphering) of `password` with the given salt.
QString scryptPasswordText(const QString &password, const QByteArray &salt);
