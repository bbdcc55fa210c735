/*
 * Runs the card-number functions inside the database engine and holds their answers against the
 * program's own C++ code for the same work: FieldCipher and EncryptStringToStream for cipher text,
 * ExtractCardDigits for typed numbers. One hex key goes to SQL as text and to C++ as the CipherKey
 * made from it, so both sides must agree on the bytes. scalarOf reads in a transaction of its own,
 * so rows must be committed first, by run or by the test.
 */
#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/fieldcipher.h"
#include "data/rijndaelcipher.h"

#include "data/schematestfixture.h"

#include <QBuffer>

namespace {

const QString KeyHex = QStringLiteral("00112233445566778899AABBCCDDEEFF");

} // namespace

// The card functions of the database server, loaded by the tests' embedded engine from the build.
class CardUdrTest : public SchemaTestFixture
{
protected:
    // An invalid QVariant comes back when there is no row. Its isNull() is true as well, so a null
    // check through this helper also passes when the query finds no row.
    static QVariant scalarOf(const QString &sql, const QVariantList &values = {})
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction, sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        query.execute(transaction);
        return query.next() ? query.value(0) : QVariant();
    }

    static void run(const QString &sql)
    {
        // Without the commit a later scalarOf, in its own transaction, would see neither the table
        // nor its rows.
        FbTransaction transaction(database());
        execute(transaction, sql);
        transaction.commit();
    }

    // Must stay above m_cipher, which is built from it: members are initialised in the order of
    // declaration.
    const CipherKey m_key = HexToKey(KeyHex);
    const FieldCipher m_cipher{m_key};
};

TEST_F(CardUdrTest, ANumberEncipheredInSqlIsTheFormTheFieldCipherWritesAndReads)
{
    for (const QString &number : {QStringLiteral("4111111111111111"), QStringLiteral("41-XXXX-1111"),
                                  QStringLiteral("5500 0000 0000 0004/12"), QStringLiteral("0123456789ABCDEF")}) {
        SCOPED_TRACE(number.toStdString());
        const QByteArray sqlCipher =
            scalarOf(QStringLiteral("select F_ENCRYPTCCNO(?, ?) from RDB$DATABASE"), {number, KeyHex}).toByteArray();

        DataSet rows;
        FieldDefs defs;
        defs.add(QStringLiteral("CIPHER"), ftBlob);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        rows.append();
        m_cipher.EncryptField(number, rows.fieldByName(QStringLiteral("CIPHER")));
        EXPECT_EQ(sqlCipher, rows.fieldByName(QStringLiteral("CIPHER")).value().toByteArray());

        // The field now holds the bytes from SQL, so this checks reading apart from the comparison
        // of what was written.
        rows.fieldByName(QStringLiteral("CIPHER")).setValue(sqlCipher);
        EXPECT_EQ(m_cipher.DecryptField(rows.fieldByName(QStringLiteral("CIPHER"))), number);
    }
    EXPECT_TRUE(scalarOf(QStringLiteral("select F_ENCRYPTCCNO('', ?) from RDB$DATABASE"), {KeyHex}).isNull());
    EXPECT_TRUE(scalarOf(QStringLiteral("select F_ENCRYPTCCNO(null, ?) from RDB$DATABASE"), {KeyHex}).isNull());
}

TEST_F(CardUdrTest, ANumberEncipheredByTheFieldCipherDeciphersInSqlFromItsStoredColumn)
{
    run(QStringLiteral("recreate table CARDS (ID integer, CIPHER blob sub_type binary)"));
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(QStringLiteral("4012888888881881"), m_key, cipher);
    {
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction, "insert into CARDS (ID, CIPHER) values (1, ?)");
        // data() is the whole buffer wherever the write position stands, so no seek is needed.
        insert.bindValue(0, cipher.data());
        insert.execute(transaction);
        transaction.commit();
    }
    run(QStringLiteral("insert into CARDS (ID, CIPHER) values (2, null)"));
    run(QStringLiteral("insert into CARDS (ID, CIPHER) values (3, x'0102')"));

    const QString sql = QStringLiteral("select F_DECRYPTCCNO(CIPHER, ?) from CARDS where ID = ?");
    EXPECT_EQ(scalarOf(sql, {KeyHex, 1}).toString(), QStringLiteral("4012888888881881"));
    EXPECT_TRUE(scalarOf(sql, {KeyHex, 2}).isNull());
    // Less than one block is no cipher text: nothing, rather than failing a whole card search.
    EXPECT_TRUE(scalarOf(sql, {KeyHex, 3}).isNull());
    EXPECT_EQ(scalarOf(QStringLiteral("select F_FIXCCNO(F_DECRYPTCCNO(CIPHER, ?)) from CARDS where ID = 1"), {KeyHex})
                  .toString(),
              QStringLiteral("4012888888881881"));
    // Row 1 holds cipher text that deciphered above, so the key alone causes the error; a bad key
    // raises it and does not answer null.
    EXPECT_THROW(scalarOf(sql, {QStringLiteral("not a key"), 1}), EVelorDatabaseException);
}

TEST_F(CardUdrTest, FixKeepsTheCardDigitsAsTheProgramReadsATypedNumber)
{
    // Text before the first digit is passed over, blanks and hyphens between digits are dropped,
    // and another character ends the number: "/0927" is cut off, and the first dot in
    // "4111.1111.1111.1111" leaves 4111.
    const struct
    {
        const char *text;
        const char *digits;
    } cases[] = {
        {"4111 1111 1111 1111", "4111111111111111"},
        {"4111-1111-1111-1111", "4111111111111111"},
        {"  4111 - 1111-1111 1111", "4111111111111111"},
        {"VI 4111111111111111", "4111111111111111"},
        {"4111111111111111/0927", "4111111111111111"},
        {"4111.1111.1111.1111", "4111"},
        {"no digits", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QString fixed = scalarOf(QStringLiteral("select F_FIXCCNO(?) from RDB$DATABASE"), {text}).toString();
        EXPECT_EQ(fixed, QString::fromLatin1(c.digits));
        EXPECT_EQ(fixed, ExtractCardDigits(text));
    }
    EXPECT_TRUE(scalarOf(QStringLiteral("select F_FIXCCNO(null) from RDB$DATABASE")).isNull());
}

TEST_F(CardUdrTest, ValidateAnswersWhetherTheDigitsMakeACardNumber)
{
    const QString sql = QStringLiteral("select F_VALIDATECCNO(?) from RDB$DATABASE");
    EXPECT_EQ(scalarOf(sql, {QStringLiteral("abcd")}).toInt(), 0);
    EXPECT_EQ(scalarOf(sql, {QStringLiteral("4111 1111 1111 1111")}).toInt(), 1);
    // The Luhn sum of 4111 1111 1111 1111 is 30, a multiple of ten; a last digit of 2 makes it 31.
    EXPECT_EQ(scalarOf(sql, {QStringLiteral("4111 1111 1111 1112")}).toInt(), 0);
}
