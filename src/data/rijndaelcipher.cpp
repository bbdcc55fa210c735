/*
 * Turns texts and streams into cipher text and back, one block at a time. Texts pass through
 * Windows-1252 bytes, and the hexadecimal forms through pairs of digits; the text functions wrap
 * these bytes in QBuffers and end in CipherStream like the stream functions. CipherStream takes a
 * cipher from a small store kept per thread and runs one of two loops: enciphering pads the last
 * block, deciphering takes the padding off again. Failures of the shared cipher core come out as
 * ECipherException.
 */
#include "data/rijndaelcipher.h"

#include "data/cardciphercore.h"
#include "platform/ansicodepage.h"

#include <QBuffer>
#include <QFileDevice>

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string_view>

namespace {

// Signed like Qt's own sizes, so that it can be compared with and subtracted from read counts
// without a conversion.
constexpr qsizetype blockSize = qsizetype(CardCipherCore::BlockSize);
using Block = CardCipherCore::Block;

QString invalidFormat()
{
    return QStringLiteral("Invalid format.");
}

// The shared block cipher, failing with this layer's exception.
class BlockCipher
{
public:
    // The cipher is made by a helper so that a failure while building it is translated too; a try
    // block in the constructor's body would come too late for a member initialiser.
    BlockCipher(const CipherKey &key, bool encrypt)
        : m_cipher(makeCipher(key, encrypt))
    {
    }

    Block apply(const Block &in)
    {
        try {
            return m_cipher->apply(in);
        } catch (const CardCipherCore::CipherFailure &failure) {
            throw ECipherException(QString::fromLatin1(failure.what()));
        }
    }

private:
    static std::unique_ptr<CardCipherCore::BlockCipher> makeCipher(const CipherKey &key, bool encrypt)
    {
        try {
            return std::make_unique<CardCipherCore::BlockCipher>(key, encrypt);
        } catch (const CardCipherCore::CipherFailure &failure) {
            throw ECipherException(QString::fromLatin1(failure.what()));
        }
    }

    std::unique_ptr<CardCipherCore::BlockCipher> m_cipher;
};

// Reads up to one block; answers how many bytes came.
qsizetype readBlock(QIODevice &source, Block &block)
{
    // A device may hand over fewer bytes than asked for, so reading goes on until the block is
    // full or nothing more comes. Both loops below take a count under blockSize as the end of the
    // source. Bytes of the block past that count are not set here.
    qsizetype got = 0;
    while (got < blockSize) {
        const qint64 n = source.read(reinterpret_cast<char *>(block.data()) + got, blockSize - got);
        if (n < 0)
            throw ECipherException(invalidFormat(), source.errorString());
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    return got;
}

void writeBytes(QIODevice &target, const quint8 *data, qsizetype length)
{
    if (length > 0 && target.write(reinterpret_cast<const char *>(data), length) != length) {
        throw ECipherException(QStringLiteral("The cipher output cannot be written: %1")
                                   .arg(target.errorString()));
    }
}

// The loop ends on a block that is not full, so a source of whole blocks gets one more, made of
// padding alone: 32 bytes are read as 16, 16 and 0, and 48 are written. With 20 bytes the second
// block holds 4 and gets 12 of padding.
void encipher(QIODevice &source, QIODevice &target, BlockCipher &cipher)
{
    for (;;) {
        Block block;
        const qsizetype got = readBlock(source, block);
        if (got < blockSize) {
            CardCipherCore::padFinalBlock(block, std::size_t(got));
            const Block out = cipher.apply(block);
            writeBytes(target, out.data(), blockSize);
            return;
        }
        const Block out = cipher.apply(block);
        writeBytes(target, out.data(), blockSize);
    }
}

void decipher(QIODevice &source, QIODevice &target, BlockCipher &cipher)
{
    Block current;
    if (readBlock(source, current) < blockSize)
        throw ECipherException(invalidFormat());
    for (;;) {
        // Writing stays one block behind reading, because only the last block carries padding and
        // a block is known to be the last when no whole one follows it. Of 48 bytes the first two
        // blocks are written whole and the third is cut to its text.
        const Block plain = cipher.apply(current);
        Block next;
        // Bytes after the last whole block are ignored.
        if (readBlock(source, next) < blockSize) {
            writeBytes(target, plain.data(), qsizetype(CardCipherCore::textLengthOfFinalBlock(plain)));
            return;
        }
        writeBytes(target, plain.data(), blockSize);
        current = next;
    }
}

void emptyDevice(QIODevice &device)
{
    // The position goes back to 0 in both branches; otherwise the next write would start at the
    // old offset instead of the new beginning.
    if (auto *buffer = qobject_cast<QBuffer *>(&device)) {
        buffer->buffer().clear();
        buffer->seek(0);
    } else if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        if (!file->resize(0) || !file->seek(0))
            throw ECipherException(QStringLiteral("The cipher output cannot be written: %1")
                                       .arg(file->errorString()));
    } else {
        throw ECipherException(QStringLiteral("The cipher output cannot be emptied."));
    }
}

// A pair of digits, or a lone last digit, as one byte.
quint8 hexByte(QStringView digits)
{
    // "A7" gives 10 * 16 + 7 = 167. A lone digit lands in the low half of the byte: "7" gives 7,
    // not 112.
    int value = 0;
    for (const QChar c : digits) {
        const int d = CardCipherCore::hexDigitValue(c.unicode());
        if (d < 0)
            throw ECipherException(invalidFormat());
        value = value * 16 + d;
    }
    return quint8(value);
}

// Hexadecimal text read into blocks: each 32 digits fill one block, a short
// last group leaves the rest of its block zero.
QByteArray hexToBlocks(QStringView hex, qsizetype blockCount)
{
    QByteArray bytes(blockCount * blockSize, '\0');
    // Digits beyond the wanted blocks are ignored: with two blocks, 70 digits count as 64. With 35
    // digits, 17 pairs and a lone digit set 18 bytes and the other 14 stay zero.
    const qsizetype digits = qMin(hex.size(), blockCount * blockSize * 2);
    for (qsizetype i = 0; i < digits; i += 2)
        bytes[i / 2] = char(hexByte(hex.mid(i, qMin<qsizetype>(2, digits - i))));
    return bytes;
}

// The cipher of the key a thread last used in each direction: a page of card numbers is read under
// one agency key, and making the key schedule costs more than deciphering a number. Blocks are
// ciphered one by one without chaining or padding, so a cipher carries nothing from one use to the next.
BlockCipher &cipherFor(const CipherKey &key, bool encrypt)
{
    struct Kept
    {
        CipherKey key{};
        std::optional<BlockCipher> cipher;
    };
    // Kept per thread, so no lock is needed. The reference returned is good until the same thread
    // asks for another key in the same direction.
    thread_local Kept kept[2];
    Kept &slot = kept[encrypt ? 1 : 0];
    if (!slot.cipher || slot.key != key) {
        // The key is noted last. If building the cipher throws, the slot is left empty and the
        // next call builds again, whatever key the slot still names.
        slot.cipher.reset();
        slot.cipher.emplace(key, encrypt);
        slot.key = key;
    }
    return *slot.cipher;
}

QByteArray cipherBytes(const QByteArray &input, const CipherKey &key, bool encrypt)
{
    QByteArray in = input;
    QBuffer source(&in);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    CipherStream(source, target, key, encrypt);
    return out;
}

QString decipherToText(const QByteArray &cipherText, const CipherKey &key)
{
    return fromWindows1252(cipherBytes(cipherText, key, false));
}

} // namespace

CipherKey HexToKey(const QString &text)
{
    if (text.size() != 32)
        throw ECipherException(QStringLiteral("Invalid Key Length -- must be 32 bytes"));
    const auto key = CardCipherCore::parseHexKey(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())));
    if (!key)
        throw ECipherException(invalidFormat());
    return *key;
}

CipherKey GUIDToKey(const QString &guidText)
{
    // "{", 36 characters and "}" lose the first and last character, then the four hyphens, which
    // leaves the 32 digits HexToKey demands. No group is byte-swapped, unlike in the memory layout
    // of a Windows GUID.
    QString digits = guidText.mid(1, guidText.size() - 2);
    digits.remove(u'-');
    return HexToKey(digits);
}

QString BlockToHex(const CipherKey &block)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(block.data()), qsizetype(block.size())).toHex().toUpper());
}

QString TextToHexKey(const QString &text)
{
    // "AB" gives "4142" followed by fourteen times "20". A character above U+00FF takes more than
    // two digits, which makes the result too long for HexToKey.
    const QString word = text.left(16).leftJustified(16, u' ');
    QString hex;
    for (const QChar c : word)
        hex += QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    return hex;
}

QString MD5Hex(const QString &text)
{
    // Without this, empty text would give the digest of zero bytes, which looks like any other.
    if (text.isEmpty())
        return {};
    const QByteArray bytes = toWindows1252(text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_md5(), nullptr) != 1)
        throw ECipherException(QStringLiteral("The MD5 digest failed."));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), length).toHex().toUpper());
}

void CipherStream(QIODevice &source, QIODevice &target, const CipherKey &key, bool encrypt)
{
    BlockCipher &cipher = cipherFor(key, encrypt);
    if (encrypt)
        encipher(source, target, cipher);
    else
        decipher(source, target, cipher);
}

void EncryptStreamToStream(QIODevice &source, const CipherKey &key, QIODevice &target)
{
    // The target is emptied before the source is read, so the two must not share their content.
    emptyDevice(target);
    source.seek(0);
    CipherStream(source, target, key, true);
    target.seek(0);
}

void EncryptStringToStream(const QString &text, const CipherKey &key, QIODevice &target)
{
    // Enciphering no bytes would still write a block of padding.
    if (text.isEmpty()) {
        emptyDevice(target);
        return;
    }
    QByteArray bytes = toWindows1252(text);
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    EncryptStreamToStream(source, key, target);
}

QString EncryptStringToHex(const QString &text, const CipherKey &key)
{
    if (text.isEmpty())
        return {};
    return QString::fromLatin1(cipherBytes(toWindows1252(text), key, true).toHex().toUpper());
}

void DecryptStreamFromStart(QIODevice &source, QIODevice &target, const CipherKey &key)
{
    source.seek(0);
    CipherStream(source, target, key, false);
}

QString DecryptStreamToString(QIODevice &source, const CipherKey &key)
{
    // decipher raises "Invalid format." when it finds no whole block, so an empty source has to be
    // answered before.
    if (source.size() == 0)
        return {};
    QByteArray plain;
    QBuffer target(&plain);
    target.open(QIODevice::WriteOnly);
    DecryptStreamFromStart(source, target, key);
    return fromWindows1252(plain);
}

QString DecryptBlobField(const QVariant &field, const CipherKey &key)
{
    if (field.isNull())
        return {};
    const QByteArray bytes = field.toByteArray();
    if (bytes.isEmpty())
        return {};
    return decipherToText(bytes, key);
}

QString DecryptHexToString(const QString &hexText, const CipherKey &key)
{
    // Rounds up to whole blocks: 32 digits give 63 / 32 = 1, 33 give 64 / 32 = 2, and none give 0,
    // which qMax lifts to 1.
    const qsizetype blocks = qMax<qsizetype>(1, (hexText.size() + 2 * blockSize - 1) / (2 * blockSize));
    return decipherToText(hexToBlocks(hexText, blocks), key);
}

QString DecryptHexWithHexKey(const QString &hexText, const QString &keyText)
{
    return DecryptHexToString(hexText, HexToKey(keyText));
}

QString DecryptFixedHex(const QString &hexText, const CipherKey &key)
{
    if (hexText.isEmpty())
        return {};
    return decipherToText(hexToBlocks(hexText, 2), key);
}
