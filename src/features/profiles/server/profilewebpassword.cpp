/*
 * Turns a web password into marked, enciphered text for storage and back, with the mark telling
 * both directions what is already enciphered.
 */
#include "features/profiles/server/profilewebpassword.h"

#include "platform/exception.h"

#include <QBuffer>

namespace {

const QString StoredMark = QStringLiteral("{ENC}");
constexpr int StoredWidth = 128;

} // namespace

namespace ProfileWebPassword {

QString encipher(const QString &plain, const CipherKey &key)
{
    // An empty password stays empty, and a marked value is not enciphered a second time.
    if (plain.isEmpty() || plain.startsWith(StoredMark))
        return plain;
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(plain, key, cipher);
    const QString stored = StoredMark + QString::fromLatin1(cipher.data().toBase64());
    // The mark takes 5 characters and base-64 grows in fours, so 90 cipher bytes fit (125) and 91
    // do not (129).
    if (stored.size() > StoredWidth)
        throw Exception(QStringLiteral("The web password is too long."));
    return stored;
}

QString decipher(const QString &stored, const CipherKey &key)
{
    if (!stored.startsWith(StoredMark))
        return stored;
    QByteArray bytes = QByteArray::fromBase64(stored.mid(StoredMark.size()).toLatin1());
    QBuffer cipher(&bytes);
    cipher.open(QIODevice::ReadOnly);
    return DecryptStreamToString(cipher, key);
}

} // namespace ProfileWebPassword
