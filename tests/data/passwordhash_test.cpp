/*
 * Checks password storage from the bare key derivation up to the login that uses it. A password
 * goes through scrypt into a "$"-separated text, that text is enciphered under a key into
 * hexadecimal, and a check runs the same way back and compares. Later tests cover the memory block
 * the hashes reuse and the checks started before their answer is needed. An early check or ready
 * answer is handed over through static calls, outside any one PasswordCheckAhead, so the order of
 * those calls and of begin() and check() matters.
 */
#include "data/passwordhash.h"
#include "platform/cryptomemory.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Shared by the tests that encipher a stored form. It is built during static initialization,
// before main() runs, so GUIDToKey must not depend on anything set up later.
const CipherKey agencyKey = GUIDToKey(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));

// Gives the 16 bytes 0 to 15. A fixed salt makes the scrypt text repeatable, so it can be compared
// with a constant or altered at known positions. The first byte is zero, which also shows that the
// salt is handled by length and not as a C string.
QByteArray saltBytes()
{
    QByteArray salt;
    for (int i = 0; i < 16; ++i)
        salt.append(char(i));
    return salt;
}

} // namespace

TEST(PasswordHash, scrypt_matches_rfc7914_vectors)
{
    struct Case
    {
        const char *name;
        QByteArray password;
        QByteArray salt;
        // Base-2 logarithm of the scrypt cost N: 4 stands for 16, 10 for 1024 and 14 for 16384.
        int logN;
        int r;
        int p;
        // 128 lowercase hexadecimal digits for the 64 bytes asked for, in the form toHex() gives.
        QByteArray key;
    };
    const Case cases[] = {
        {"N 16", "", "", 4, 1, 1,
         "77d6576238657b203b19ca42c18a0497f16b4844e3074ae8dfdffa3fede21442"
         "fcd0069ded0948f8326a753a0fc81f17e8d3e0fb2e0d3628cf35e20c38d18906"},
        {"N 1024, p 16", "password", "NaCl", 10, 8, 16,
         "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b373162"
         "2eaf30d92e22a3886ff109279d9830dac727afb94a83ee6d8360cbdfa2cc0640"},
        {"N 16384, the stored form's parameters", "pleaseletmein", "SodiumChloride", 14, 8, 1,
         "7023bdcb3afd7348461c06cd81fd38ebfda8fbba904f8e3ea9b543f6545da1f2"
         "d5432955613f0fcf62d49705242a9af9e61e85dc0d651e40dfcf017b45575887"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The work area grows as 128 * N * r bytes, so the last case needs 128 * 16384 * 8, which
        // is 16 MiB.
        EXPECT_EQ(scryptKey(c.password, c.salt, c.logN, c.r, c.p, 64).toHex(), c.key);
    }
}

// Pins the text character by character, since stored passwords depend on it. "0E0801" holds logN
// 14, r 8 and p 1 as two hexadecimal digits each. Three bytes become four characters, high bits
// first: salt bytes 0, 1, 2 split into the values 0, 0, 4, 2 and give "..CA". The 16 salt bytes
// take 22 characters and the 64 key bytes take 86, without padding.
TEST(PasswordHash, scrypt_text_has_the_stored_layout)
{
    // Key computed independently (Python's hashlib.scrypt) and written in the
    // "./A-Za-z0-9" alphabet.
    EXPECT_EQ(scryptPasswordText(QString::fromUtf8("Grüße 1"), saltBytes()),
              "$s1$0E0801$..CA.uOD/eaGAOmJB.yMBu$/WDNWlRe3Yvo5RavDOUwMwHIXZsKPvuUDsBS1B7NMGWNcKDc7kZoaFzEaBIkREyN9zMN5"
              "YtVMXPugwyaVWQ1d.");
}

TEST(PasswordHash, stored_form_round_trips_with_a_new_salt_each_time)
{
    const QString first = HashAndEncryptPassword("Tr4vel!", agencyKey);
    const QString second = HashAndEncryptPassword("Tr4vel!", agencyKey);
    // The same password under the same key must still give two forms, so equal passwords cannot be
    // recognized by comparing what is stored.
    EXPECT_NE(first, second);
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]{256}$"));
    EXPECT_TRUE(upperHex.match(first).hasMatch()) << first.toStdString();
    // The 120 characters are the tag "$s1$" (4), the parameters with their "$" (7), the salt (22),
    // a "$" and the key (86).
    EXPECT_EQ(DecryptHexToString(first, agencyKey).size(), 120);

    EXPECT_TRUE(CheckPasswordAgainstEncryptedHash("Tr4vel!", first, agencyKey));
    EXPECT_TRUE(CheckPasswordAgainstEncryptedHash("Tr4vel!", second, agencyKey));
    // A difference in case and a missing last character must both fail: the whole password counts,
    // exactly as typed.
    EXPECT_FALSE(CheckPasswordAgainstEncryptedHash("tr4vel!", first, agencyKey));
    EXPECT_FALSE(CheckPasswordAgainstEncryptedHash("Tr4vel", first, agencyKey));

    // Cyrillic letters and the euro sign lie outside Latin-1, so making and checking have to
    // convert the password to bytes in the same way.
    const QString wide = HashAndEncryptPassword(QString::fromUtf8("Пароль €"), agencyKey);
    EXPECT_TRUE(CheckPasswordAgainstEncryptedHash(QString::fromUtf8("Пароль €"), wide, agencyKey));
}

TEST(PasswordHash, unusable_or_tampered_forms_verify_false_without_throwing)
{
    const QString text = scryptPasswordText("secret", saltBytes());
    const auto enciphered = [](const QString &t) { return EncryptStringToHex(t, agencyKey); };
    // Digit 100 is the high half of byte 50, inside the cipher text. Swapping it between 0 and 1
    // keeps the string valid hexadecimal, so the refusal has to come after the hexadecimal is
    // read.
    QString flipped = enciphered(text);
    flipped[100] = flipped[100] == u'0' ? u'1' : u'0';
    // Replaces a key character with another of the same alphabet, so the text stays well formed
    // and just the comparison can fail. The last character would be a poor choice: 85 characters
    // carry 510 of the 512 key bits, which leaves it 2.
    QString otherKey = text;
    otherKey[otherKey.size() - 5] = otherKey[otherKey.size() - 5] == u'A' ? u'B' : u'A';

    struct Case
    {
        const char *name;
        QString stored;
    };
    // Apart from the first five and the last, the cases encipher an altered text correctly, so the
    // fault is met by the parser or the comparison. Position 11 is the first salt character, after
    // "$s1$" and "0E0801$". "14FF01" asks for N 2^20 and r 255, about 34 GB, and has to be refused
    // before memory is taken. section(u'$', 0, 3) drops the key, because the leading "$" makes an
    // empty field 0.
    const Case cases[] = {
        {"empty", ""},
        {"not hexadecimal", "This is not a hash"},
        {"short cipher text", "0123"},
        {"one digit changed", flipped},
        {"enciphered with another key", EncryptStringToHex(text, HexToKey(QString(32, u'7')))},
        {"key changed", enciphered(otherKey)},
        {"salt changed", enciphered(QString(text).replace(11, 1, u'/'))},
        {"parameters changed", enciphered(QString(text).replace("$0E0801$", "$0E0802$"))},
        {"wrong tag", enciphered(QString(text).replace("$s1$", "$s2$"))},
        {"parameters not hexadecimal", enciphered(QString(text).replace("$0E0801$", "$0E08G1$"))},
        {"cost beyond the memory bound", enciphered(QString(text).replace("$0E0801$", "$14FF01$"))},
        {"cost beyond any use", enciphered(QString(text).replace("$0E0801$", "$3FFFFF$"))},
        {"zero cost", enciphered(QString(text).replace("$0E0801$", "$000000$"))},
        {"key cut short", enciphered(text.left(text.size() - 4))},
        {"character outside the alphabet", enciphered(QString(text).replace(text.size() - 3, 1, u'+'))},
        {"missing field", enciphered(text.section(u'$', 0, 3))},
        {"extra field", enciphered(text + "$extra")},
        {"plain scrypt text", text},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true so that a call that throws, and so assigns nothing, fails the second
        // expectation too.
        bool result = true;
        EXPECT_NO_THROW(result = CheckPasswordAgainstEncryptedHash("secret", c.stored, agencyKey));
        EXPECT_FALSE(result);
    }
    // The untouched form does verify, so the cases above fail for their change.
    EXPECT_TRUE(CheckPasswordAgainstEncryptedHash("secret", enciphered(text), agencyKey));
}

TEST(PasswordHash, every_hash_works_in_the_block_faulted_in_ahead_of_it)
{
    // Each test runs in a process of its own, where OpenSSL has allocated nothing yet and takes the allocator.
    if (!UseHugePagesForLargeCryptoBlocks())
        GTEST_SKIP() << "OpenSSL allocated in this process before the test";
    // A block too small for the work area is not taken: the hash maps its own, which then waits instead.
    PrefaultLargeCryptoBlock(PasswordHashWorkArea() / 2);
    // Kept for comparing addresses, not for reading: the block may be gone once the hash has put
    // its own in place.
    const void *tooSmall = CryptoMemory::waitingBlock();
    ASSERT_NE(tooSmall, nullptr);
    const CipherKey &key = agencyKey;
    const QString stored = HashAndEncryptPassword(QStringLiteral("Secret#1"), key);
    // One block is expected although one was also faulted in ahead: the count stands for the block
    // the hash had to map itself.
    EXPECT_EQ(CryptoMemory::largeBlocksMapped(), 1);
    const void *workArea = CryptoMemory::waitingBlock();
    EXPECT_NE(workArea, nullptr);
    EXPECT_NE(workArea, tooSmall) << "a block too small was kept over the hash's own";

    // Every later hash (a change of password runs three) takes that block and gives it back, mapping nothing;
    // a block faulted in ahead that is no larger does not replace it.
    PrefaultLargeCryptoBlock(PasswordHashWorkArea());
    EXPECT_EQ(CryptoMemory::waitingBlock(), workArea);
    for (int hash = 0; hash < 3; ++hash) {
        EXPECT_TRUE(CheckPasswordAgainstEncryptedHash(QStringLiteral("Secret#1"), stored, key));
        EXPECT_FALSE(CheckPasswordAgainstEncryptedHash(QStringLiteral("Secret#2"), stored, key));
    }
    // Six checks have run since the count was last read. An unchanged count and address show they
    // shared one block, and none held shows that the last of them gave it back.
    EXPECT_EQ(CryptoMemory::largeBlocksMapped(), 1);
    EXPECT_EQ(CryptoMemory::waitingBlock(), workArea);
    EXPECT_EQ(CryptoMemory::largeBlocksHeld(), 0);
}

TEST(PasswordHash, a_check_begun_ahead_answers_only_for_the_same_password_form_and_key)
{
    const QString form = HashAndEncryptPassword(QStringLiteral("Right#Pass1"), agencyKey);
    // Differs from agencyKey in the first group of the GUID alone, and must still count as another
    // key.
    const CipherKey otherKey = GUIDToKey(QStringLiteral("{00000000-8B86-D011-B42D-00C04FC964FF}"));
    struct Case
    {
        const char *name;
        QString begun;
        QString asked;
        CipherKey askedKey;
        bool matches;
    };
    const Case cases[] = {
        {"the begun right password", QStringLiteral("Right#Pass1"), QStringLiteral("Right#Pass1"), agencyKey, true},
        {"the begun wrong password", QStringLiteral("Wrong#Pass1"), QStringLiteral("Wrong#Pass1"), agencyKey, false},
        {"another password than begun", QStringLiteral("Wrong#Pass1"), QStringLiteral("Right#Pass1"), agencyKey, true},
        {"another key than begun", QStringLiteral("Right#Pass1"), QStringLiteral("Right#Pass1"), otherKey, false},
    };
    // The last two cases tell a reused answer from a fresh one: begun with the wrong password the
    // early answer is false but true is expected, and begun with the right key it is true but
    // false is expected. A new object for each case keeps answers from passing between them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PasswordCheckAhead ahead;
        ahead.begin(c.begun, form, agencyKey);
        EXPECT_EQ(ahead.check(c.asked, form, c.askedKey), c.matches);
        // Asked again, the check runs at once and answers the same.
        EXPECT_EQ(ahead.check(c.asked, form, c.askedKey), c.matches);
    }
    // A begun check nobody asks for is waited for, not left running.
    PasswordCheckAhead unasked;
    unasked.begin(QStringLiteral("Right#Pass1"), form, agencyKey);
}

TEST(PasswordHash, a_check_begun_for_a_login_to_come_answers_only_that_login_and_only_once)
{
    const QString form = HashAndEncryptPassword(QStringLiteral("Right#Pass1"), agencyKey);
    const QString otherForm = HashAndEncryptPassword(QStringLiteral("Other#Pass1"), agencyKey);
    const CipherKey otherKey = GUIDToKey(QStringLiteral("{00000000-8B86-D011-B42D-00C04FC964FF}"));
    struct Case
    {
        const char *name;
        // Begun with the fixed form and agencyKey; the fields after it are what the login then
        // asks, so a case differs from the early check just where its name says.
        QString begunEarly;
        QString asked;
        QString askedForm;
        CipherKey askedKey;
        bool matches;
    };
    const Case cases[] = {
        {"the right password begun early", QStringLiteral("Right#Pass1"), QStringLiteral("Right#Pass1"), form,
         agencyKey, true},
        {"a wrong password begun early", QStringLiteral("Wrong#Pass1"), QStringLiteral("Wrong#Pass1"), form, agencyKey,
         false},
        {"a wrong password asked after the right one was begun", QStringLiteral("Right#Pass1"),
         QStringLiteral("Wrong#Pass1"), form, agencyKey, false},
        {"the right password asked after a wrong one was begun", QStringLiteral("Wrong#Pass1"),
         QStringLiteral("Right#Pass1"), form, agencyKey, true},
        {"another stored form than begun", QStringLiteral("Right#Pass1"), QStringLiteral("Right#Pass1"), otherForm,
         agencyKey, false},
        {"another key than begun", QStringLiteral("Right#Pass1"), QStringLiteral("Right#Pass1"), form, otherKey,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PasswordCheckAhead::BeginForLoginToCome(c.begunEarly, form, agencyKey);
        PasswordCheckAhead login;
        // The login's own begin() is where it meets the early check. Password, form and key must
        // all agree for that answer to count; otherwise the login has to reach its own.
        login.begin(c.asked, c.askedForm, c.askedKey);
        EXPECT_EQ(login.check(c.asked, c.askedForm, c.askedKey), c.matches);
    }
    // Once a login began, the early check answers no later one: a wrong password then is still wrong.
    PasswordCheckAhead::BeginForLoginToCome(QStringLiteral("Right#Pass1"), form, agencyKey);
    PasswordCheckAhead first;
    first.begin(QStringLiteral("Wrong#Pass1"), form, agencyKey);
    EXPECT_FALSE(first.check(QStringLiteral("Wrong#Pass1"), form, agencyKey));
    // The failed login before must not spoil this one: the right password is still accepted.
    PasswordCheckAhead second;
    second.begin(QStringLiteral("Right#Pass1"), form, agencyKey);
    EXPECT_TRUE(second.check(QStringLiteral("Right#Pass1"), form, agencyKey));
    // A check nobody took is waited for and forgotten.
    PasswordCheckAhead::BeginForLoginToCome(QStringLiteral("Right#Pass1"), form, agencyKey);
    PasswordCheckAhead::DropLoginToCome();
    PasswordCheckAhead afterDrop;
    afterDrop.begin(QStringLiteral("Wrong#Pass1"), form, agencyKey);
    EXPECT_FALSE(afterDrop.check(QStringLiteral("Wrong#Pass1"), form, agencyKey));
}

TEST(PasswordHash, the_form_made_for_a_new_password_answers_the_next_login_with_it_without_hashing_again)
{
    const QString form = HashAndEncryptPassword(QStringLiteral("New#Pass1"), agencyKey);
    const QString otherForm = HashAndEncryptPassword(QStringLiteral("Other#Pass1"), agencyKey);
    const CipherKey otherKey = GUIDToKey(QStringLiteral("{00000000-8B86-D011-B42D-00C04FC964FF}"));
    const struct
    {
        const char *name;
        QString asked;
        QString askedForm;
        CipherKey askedKey;
        bool matches;
    } cases[] = {
        {"the new password and its form", QStringLiteral("New#Pass1"), form, agencyKey, true},
        {"another password", QStringLiteral("Wrong#Pass1"), form, agencyKey, false},
        {"another stored form", QStringLiteral("New#Pass1"), otherForm, agencyKey, false},
        {"another key", QStringLiteral("New#Pass1"), form, otherKey, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because one login uses the answer up.
        PasswordCheckAhead::AnswerForLoginToCome(QStringLiteral("New#Pass1"), form, agencyKey);
        PasswordCheckAhead login;
        login.begin(c.asked, c.askedForm, c.askedKey);
        EXPECT_EQ(login.check(c.asked, c.askedForm, c.askedKey), c.matches);
    }
    // The answer is taken over as given, not hashed again (given for a form the password did not make, it
    // still matches: only a form just made from the password is given), and answers one login only.
    PasswordCheckAhead::AnswerForLoginToCome(QStringLiteral("New#Pass1"), otherForm, agencyKey);
    PasswordCheckAhead taken;
    taken.begin(QStringLiteral("New#Pass1"), otherForm, agencyKey);
    // True here can come just from the given answer, since hashing "New#Pass1" against the form of
    // another password gives false. The same question asked by the next login shows that.
    EXPECT_TRUE(taken.check(QStringLiteral("New#Pass1"), otherForm, agencyKey));
    PasswordCheckAhead later;
    later.begin(QStringLiteral("New#Pass1"), otherForm, agencyKey);
    EXPECT_FALSE(later.check(QStringLiteral("New#Pass1"), otherForm, agencyKey));
}
