/*
 * Checks the cipher, key and MD5 functions against published vectors, against the openssl program
 * and against their own inverse. cipherRaw runs plain bytes through CipherStream with in-memory
 * buffers, which shows padding and block limits that the text functions hide, so several tests use
 * it to build or cut up cipher text. The text functions add two layers on top, Windows-1252
 * conversion and hexadecimal digits, and the stream functions add rewinding and emptying of the
 * target. The two constant keys are shared by the tests and only read, also from several threads
 * at once.
 */
#include "data/rijndaelcipher.h"

#include "platform/ansicodepage.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// Kept as text beside the key because openssl takes its key as hexadecimal digits. It must stand
// before testKey, since constants of one file are initialised in the order they are written.
const QString testKeyHex = QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C");
const CipherKey testKey = HexToKey(testKeyHex);
const CipherKey otherKey = HexToKey(QStringLiteral("F0E0D0C0B0A090807060504030201000"));

// Enciphers or deciphers in memory and returns what was written to the target. The input is copied
// because QBuffer wants a non-const array. An ECipherException passes through to the caller, which
// expectCipherError depends on.
QByteArray cipherRaw(const QByteArray &input, const CipherKey &key, bool encrypt)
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

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The same bytes enciphered by the openssl command line, whose padding is the
// padding of the stored forms.
QByteArray opensslEncrypt(const QByteArray &plain, const QString &keyHex)
{
    QProcess process;
    // With -K the key is used as given, so openssl derives nothing from a password and writes no
    // salt header before the cipher text. ECB needs no initialisation vector.
    process.start(QStandardPaths::findExecutable(QStringLiteral("openssl")),
                  {QStringLiteral("enc"), QStringLiteral("-aes-128-ecb"), QStringLiteral("-K"), keyHex});
    process.write(plain);
    // openssl reads until its input ends; without this it would go on waiting and waitForFinished
    // would run into its time limit.
    process.closeWriteChannel();
    process.waitForFinished();
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// Passes only if the call throws an ECipherException with exactly this message. A normal return is
// recorded as a failure, and an exception of another type goes on to the test framework.
void expectCipherError(const std::function<void()> &call, const QString &message)
{
    try {
        call();
        ADD_FAILURE() << "no ECipherException";
    } catch (const ECipherException &e) {
        EXPECT_EQ(e.message(), message);
    }
}

} // namespace

TEST(RijndaelCipher, block_cipher_matches_fips197_vectors)
{
    struct Case
    {
        const char *name;
        QString key;
        // Both texts are hexadecimal digits that the loop turns into bytes with fromHex.
        QByteArray plain;
        QByteArray cipher;
    };
    const Case cases[] = {
        {"appendix B", "2B7E151628AED2A6ABF7158809CF4F3C", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"appendix C.1", "000102030405060708090A0B0C0D0E0F", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CipherKey key = HexToKey(c.key);
        const QByteArray out = cipherRaw(QByteArray::fromHex(c.plain), key, true);
        // A whole block of plain text is followed by a whole block of padding.
        ASSERT_EQ(out.size(), 32);
        // The published vectors are single blocks without padding, so only the first 16 bytes can
        // be compared. Deciphering below gets the full 32 bytes, because the padding block is what
        // ends the text.
        EXPECT_EQ(out.left(16), QByteArray::fromHex(c.cipher));
        EXPECT_EQ(cipherRaw(out, key, false), QByteArray::fromHex(c.plain));
    }
}

TEST(RijndaelCipher, matches_openssl_command_line_both_ways)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        << "the openssl command is listed in packages.txt";
    // The lengths cover different padding: 3 bytes fill up to one block, 16 bytes get a second
    // block, 44 bytes take 4 bytes of padding to make three blocks. The last text has characters
    // outside ASCII that Windows-1252 holds in one byte each.
    const QString texts[] = {
        QStringLiteral("abc"),
        QStringLiteral("sixteen chars!!!"),
        QStringLiteral("4111111111111111 exp 12/29 and a longer tail"),
        QString::fromUtf8("Zürich € café – “quoted”"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // openssl must be given the code page bytes, as the text functions encipher those and not
        // UTF-8.
        const QByteArray expected = opensslEncrypt(toWindows1252(text), testKeyHex);
        EXPECT_EQ(EncryptStringToHex(text, testKey), hexOf(expected));
        EXPECT_EQ(DecryptHexToString(hexOf(expected), testKey), text);
    }
    // The stream routines encipher an empty source into one block of padding.
    EXPECT_EQ(cipherRaw({}, testKey, true), opensslEncrypt({}, testKeyHex));
}

TEST(RijndaelCipher, cipher_text_length_is_whole_blocks_after_padding)
{
    struct Case
    {
        const char *name;
        QString text;
        // Two digits for each byte, so 32 for a block of 16. Fifteen characters and one byte of
        // padding make 16 bytes and 32 digits; sixteen characters need 16 bytes of padding, which
        // makes 32 bytes and 64 digits.
        qsizetype hexDigits;
    };
    const Case cases[] = {
        {"empty text is not enciphered", "", 0},
        {"short text fills one block", "abc", 32},
        {"fifteen characters", "123456789012345", 32},
        {"one whole block gets a block of padding", "1234567890123456", 64},
        {"seventeen characters", "12345678901234567", 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString hex = EncryptStringToHex(c.text, testKey);
        EXPECT_EQ(hex.size(), c.hexDigits);
        EXPECT_EQ(hex, hex.toUpper());
        EXPECT_EQ(DecryptHexToString(hex, testKey), c.text);
    }
}

TEST(RijndaelCipher, text_goes_through_windows_1252)
{
    // Characters the code page has survive; others come back as "?".
    EXPECT_EQ(DecryptHexToString(EncryptStringToHex(QString::fromUtf8("€ ß Š ÿ"), testKey), testKey),
              QString::fromUtf8("€ ß Š ÿ"));
    // The emoji takes two UTF-16 units in a QString but has to come back as a single "?".
    EXPECT_EQ(DecryptHexToString(EncryptStringToHex(QString::fromUtf8("Ā ✓ 😀"), testKey), testKey),
              QStringLiteral("? ? ?"));
    // Lower-case hexadecimal digits read as well.
    EXPECT_EQ(DecryptHexToString(EncryptStringToHex("abc", testKey).toLower(), testKey), "abc");
}

// Nothing in the cipher text tells which key made it. A wrong key yields an arbitrary last byte,
// and as a byte above sixteen is not an error either, the caller gets garbled or empty text and no
// exception.
TEST(RijndaelCipher, another_key_gives_other_text_without_failing)
{
    const QString texts[] = {QStringLiteral("abc"), QStringLiteral("4111111111111111"),
                             QStringLiteral("a longer text over three blocks of cipher")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString result;
        EXPECT_NO_THROW(result = DecryptHexToString(EncryptStringToHex(text, testKey), otherKey));
        EXPECT_NE(result, text);
    }
}

TEST(RijndaelCipher, threads_switching_keys_and_directions_each_use_the_key_they_name)
{
    const QString text = QStringLiteral("4111111111111111");
    const QString underTest = EncryptStringToHex(text, testKey);
    const QString underOther = EncryptStringToHex(text, otherKey);
    // If both keys gave the same digits, the threads below could use the wrong key unnoticed.
    ASSERT_NE(underTest, underOther);
    // Each round changes key and direction between the calls, and the two threads run with the
    // keys swapped. Cipher state left over from another call or from the other thread would
    // therefore give wrong text. firstHex must be the text under first, and secondHex the text
    // under second.
    const auto work = [&](const CipherKey &first, const QString &firstHex, const CipherKey &second,
                          const QString &secondHex, int &wrong) {
        for (int round = 0; round < 200; ++round) {
            wrong += EncryptStringToHex(text, first) != firstHex;
            wrong += DecryptHexToString(secondHex, second) != text;
            wrong += DecryptHexToString(firstHex, first) != text;
        }
    };
    // One counter for each thread, read only after join, so the counting itself needs no lock.
    int wrongA = 0;
    int wrongB = 0;
    // std::thread copies its arguments; std::ref is needed for the counter to reach the variable
    // above.
    std::thread a(work, std::cref(testKey), std::cref(underTest), std::cref(otherKey), std::cref(underOther),
                  std::ref(wrongA));
    std::thread b(work, std::cref(otherKey), std::cref(underOther), std::cref(testKey), std::cref(underTest),
                  std::ref(wrongB));
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}

TEST(RijndaelCipher, last_block_drops_as_many_bytes_as_its_last_byte_says)
{
    struct Case
    {
        const char *name;
        quint8 lastByte;
        // Bytes left of the 16: 16 minus lastByte for values up to sixteen, and none for values
        // above.
        qsizetype kept;
    };
    const Case cases[] = {
        {"zero keeps the whole block", 0, 16},
        {"three drops three", 3, 13},
        {"sixteen drops the block", 16, 0},
        {"above sixteen writes nothing", 17, 0},
        {"high value writes nothing", 0xFF, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fifteen characters, so that the appended byte is the sixteenth and stands where the
        // padding length is read.
        QByteArray block("0123456789ABCDE");
        block.append(char(c.lastByte));
        // The first cipher block alone is the plain block enciphered without padding.
        const QByteArray oneBlock = cipherRaw(block, testKey, true).left(16);
        // With 3 as last byte the letters D and E go along with it and 13 bytes stay. D and E are
        // not padding bytes of value 3, so this also shows that the last byte alone decides.
        EXPECT_EQ(cipherRaw(oneBlock, testKey, false), block.left(c.kept));
        // Earlier blocks are always written whole.
        const QByteArray twoBlocks = oneBlock + cipherRaw("x", testKey, true);
        EXPECT_EQ(cipherRaw(twoBlocks, testKey, false), block + "x");
    }
}

TEST(RijndaelCipher, cipher_text_shorter_than_a_block_is_invalid)
{
    const QByteArray cipher = cipherRaw("abc", testKey, true);
    expectCipherError([&] { cipherRaw(cipher.left(15), testKey, false); }, "Invalid format.");
    // Empty cipher text is an error here, while an empty stream given to DecryptStreamToString is
    // simply empty text.
    expectCipherError([&] { cipherRaw({}, testKey, false); }, "Invalid format.");
    // Bytes after the last whole block are not read.
    EXPECT_EQ(cipherRaw(cipher + "12345", testKey, false), "abc");
    expectCipherError([] { DecryptHexToString("ZZ", testKey); }, "Invalid format.");
}

TEST(RijndaelCipher, hex_reading_fills_short_groups_with_zero)
{
    // A cipher block whose second half is zero reads the same from its first
    // sixteen digits alone.
    const QString halfZero = QStringLiteral("0123456789ABCDEF0000000000000000");
    // Sixteen digits are 8 bytes; the other 8 bytes of the block are filled with zero.
    EXPECT_EQ(DecryptHexToString(halfZero.left(16), testKey), DecryptHexToString(halfZero, testKey));
    // An empty text still makes one block of zeros.
    EXPECT_EQ(DecryptHexToString("", testKey), DecryptHexToString(QString(32, u'0'), testKey));
}

TEST(RijndaelCipher, fixed_hex_reads_exactly_two_blocks)
{
    // 21 characters and 11 bytes of padding make 32 bytes, the two blocks that DecryptFixedHex
    // reads. The 32 digits added below would be a third block, and if it were read, the padding
    // length would come from there.
    const QString text = QStringLiteral("twenty-one characters");
    const QString hex = EncryptStringToHex(text, testKey);
    ASSERT_EQ(hex.size(), 64);
    EXPECT_EQ(DecryptFixedHex(hex + "0123456789ABCDEF0123456789ABCDEF", testKey), text);
    EXPECT_EQ(DecryptFixedHex("", testKey), "");
}

TEST(RijndaelCipher, hex_key_routines)
{
    EXPECT_EQ(BlockToHex(HexToKey("00112233445566778899aabbccddeeff")), "00112233445566778899AABBCCDDEEFF");
    // The digits of a GUID text in written order, not the GUID's memory order.
    EXPECT_EQ(BlockToHex(GUIDToKey("{00112233-4455-6677-8899-AABBCCDDEEFF}")), "00112233445566778899AABBCCDDEEFF");
    // Short words are filled with spaces (20) up to 16 bytes: two letters and fourteen spaces.
    // Longer words are cut after 16 bytes, so Q to T below do not count.
    EXPECT_EQ(TextToHexKey("ab"), "6162" + QString("20").repeated(14));
    EXPECT_EQ(TextToHexKey("ABCDEFGHIJKLMNOPQRST"), "4142434445464748494A4B4C4D4E4F50");
    EXPECT_EQ(DecryptHexWithHexKey(EncryptStringToHex("abc", HexToKey(TextToHexKey("word"))), TextToHexKey("word")),
              "abc");

    // The length is counted in hexadecimal digits, although the message speaks of bytes: 32 digits
    // make the 16 bytes of a key.
    for (const QString &text : {QString(31, u'0'), QString(33, u'0'), QString()}) {
        SCOPED_TRACE(text.size());
        expectCipherError([&] { HexToKey(text); }, "Invalid Key Length -- must be 32 bytes");
    }
    // 32 digits long, so it passes the length check and fails on the G.
    expectCipherError([] { HexToKey(QString(30, u'0') + "G0"); }, "Invalid format.");
    expectCipherError([] { GUIDToKey("{}"); }, "Invalid Key Length -- must be 32 bytes");
}

TEST(RijndaelCipher, md5_matches_rfc1321_vectors)
{
    struct Case
    {
        QString text;
        QString digest;
    };
    // The rows of 62 and 80 characters need a second 64-byte MD5 block once the length is added.
    // In the last row the 8 characters are 8 bytes; as UTF-8 they would be 11 and give another
    // digest.
    const Case cases[] = {
        {"", ""}, // empty text gives empty text, not the digest of nothing
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {QString("1234567890").repeated(8), "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {QString::fromUtf8("Zürich €"), "B32D1E1F6FFC8E5E2C36E48717F02753"}, // of the Windows-1252 bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(MD5Hex(c.text), c.digest);
    }
}

TEST(RijndaelCipher, stream_routines_empty_and_rewind_their_target)
{
    QByteArray plain("stream contents");
    QBuffer source(&plain);
    source.open(QIODevice::ReadOnly);
    source.seek(7); // enciphering starts from the start all the same

    // 39 bytes, longer than the 16 that are written, so anything not removed would show in the
    // comparison.
    QByteArray cipher("old contents that must go away entirely");
    QBuffer target(&cipher);
    target.open(QIODevice::ReadWrite);
    target.seek(10);
    EncryptStreamToStream(source, testKey, target);
    EXPECT_EQ(target.pos(), 0);
    EXPECT_EQ(cipher, cipherRaw(plain, testKey, true));

    QByteArray back;
    QBuffer backBuffer(&back);
    backBuffer.open(QIODevice::WriteOnly);
    target.seek(5);
    DecryptStreamFromStart(target, backBuffer, testKey);
    EXPECT_EQ(back, plain);
    EXPECT_EQ(DecryptStreamToString(target, testKey), "stream contents");

    // Empty text leaves an empty target and not a block of padding, as CipherStream would write.
    // Reading it back gives empty text in turn.
    EncryptStringToStream("", testKey, target);
    EXPECT_TRUE(cipher.isEmpty());
    EXPECT_EQ(DecryptStreamToString(target, testKey), "");
}

TEST(RijndaelCipher, file_target_is_truncated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("cipher.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(100, 'x'));

    EncryptStringToStream("card 4111111111111111", testKey, file);
    EXPECT_EQ(file.pos(), 0);
    // 21 characters take two blocks. Were the old 100 bytes only overwritten, the padding length
    // would later be read from the x bytes behind the cipher text.
    EXPECT_EQ(file.size(), 32);
    EXPECT_EQ(DecryptStreamToString(file, testKey), "card 4111111111111111");
}

TEST(RijndaelCipher, blob_field_deciphers_bytes_and_null_is_empty)
{
    // The field holds the cipher bytes themselves, not hexadecimal digits.
    const QByteArray blob = cipherRaw(toWindows1252(QString::fromUtf8("4111 1111 1111 1111 – Müller")), testKey, true);
    EXPECT_EQ(DecryptBlobField(QVariant(blob), testKey), QString::fromUtf8("4111 1111 1111 1111 – Müller"));
    EXPECT_EQ(DecryptBlobField(QVariant(), testKey), "");
    // A null that still has the byte array type, as opposed to the variant without any type above
    // and the empty array below.
    EXPECT_EQ(DecryptBlobField(QVariant(QMetaType::fromType<QByteArray>()), testKey), "");
    EXPECT_EQ(DecryptBlobField(QVariant(QByteArray()), testKey), "");
}
