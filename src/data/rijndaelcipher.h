#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>

class QIODevice;

/**
 * The string cipher of every enciphered value the database holds (card
 * numbers, password hashes, the key check value): AES-128 applied block by
 * block (ECB), the last block padded with bytes that each hold the number of
 * bytes added (1 to 16). Texts become bytes in Windows-1252, one byte per
 * character. Other programs read the same stored forms, so none of this may
 * change.
 */

/// Raised with "Invalid format." for cipher text that cannot be read.
class ECipherException : public Exception
{
public:
    using Exception::Exception;
};

using CipherKey = std::array<quint8, 16>;

/// 32 hexadecimal digits, first pair first byte. Another length raises
/// "Invalid Key Length -- must be 32 bytes"; a character that is no
/// hexadecimal digit raises "Invalid format.".
CipherKey HexToKey(const QString &text);

/// The 32 digits of a GUID text ("{…}") in the order they are written.
CipherKey GUIDToKey(const QString &guidText);

/// 16 bytes as 32 upper-case hexadecimal digits.
QString BlockToHex(const CipherKey &block);

/// A key text for HexToKey made from a word: its first 16 characters, padded
/// with blanks, each written as (at least) two upper-case hexadecimal digits.
QString TextToHexKey(const QString &text);

/// The MD5 digest of the text's Windows-1252 bytes as 32 upper-case
/// hexadecimal digits; empty text gives empty text.
QString MD5Hex(const QString &text);

/// Enciphers (or deciphers) `source` from its current position into `target`
/// at its current position. Deciphering reads whole blocks only and raises
/// "Invalid format." when there is none.
void CipherStream(QIODevice &source, QIODevice &target, const CipherKey &key, bool encrypt);

/// Empties `target`, enciphers all of `source` into it and leaves `target`
/// at its start. `target` must be a QBuffer or a file (something that can be
/// emptied); an empty source gives one block of padding.
void EncryptStreamToStream(QIODevice &source, const CipherKey &key, QIODevice &target);

/// Like EncryptStreamToStream over the text's bytes; an empty text only
/// empties `target`.
void EncryptStringToStream(const QString &text, const CipherKey &key, QIODevice &target);

/// The upper-case hexadecimal form of the text's cipher text; empty text gives
/// empty text.
QString EncryptStringToHex(const QString &text, const CipherKey &key);

/// Deciphers all of `source` into `target` at its current position.
void DecryptStreamFromStart(QIODevice &source, QIODevice &target, const CipherKey &key);

/// The deciphered text of all of `source`; an empty source gives empty text.
QString DecryptStreamToString(QIODevice &source, const CipherKey &key);

/// The deciphered text of a blob field's bytes; a null field gives empty text.
QString DecryptBlobField(const QVariant &field, const CipherKey &key);

/// The deciphered text of a hexadecimal form. A short last group of digits
/// leaves the rest of its block zero; an empty text still makes one block. A
/// character that is no hexadecimal digit raises "Invalid format.".
QString DecryptHexToString(const QString &hexText, const CipherKey &key);

/// DecryptHexToString with the key HexToKey(keyText).
QString DecryptHexWithHexKey(const QString &hexText, const QString &keyText);

/// Deciphers the first 64 hexadecimal digits as exactly two blocks (missing
/// digits read as zero); empty text gives empty text.
QString DecryptFixedHex(const QString &hexText, const CipherKey &key);
