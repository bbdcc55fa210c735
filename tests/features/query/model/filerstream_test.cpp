/*
 * Pins the byte form of TFilerWriter's values and checks that TFilerReader restores them. Each
 * value starts with a tag byte that gives its type and width, followed by a little-endian payload.
 * Most cases compare the exact bytes first and then read them back, so a matching error in writer
 * and reader can't go unnoticed. The last tests feed the reader wrong tags, other valid forms and
 * a value that is cut short.
 */
#include "features/query/model/filerstream.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The writer appends to the caller's array, so a temporary writer is enough and out holds the
// bytes once the statement ends.
QByteArray writtenString(const QString &text)
{
    QByteArray out;
    TFilerWriter(out).WriteString(text);
    return out;
}

} // namespace

TEST(FilerStreamTest, integers_take_the_smallest_form_and_read_back)
{
    const struct
    {
        qint64 value;
        const char *bytes;
    } cases[] = {
        {0, "0200"},
        {127, "027f"},
        {-128, "0280"},
        {128, "038000"},
        {-129, "037fff"},
        {40000, "04409c0000"},
        {-2147483648LL, "0400000080"},
        {5000000001LL, "1301f2052a01000000"}, // a profile number above 2^31 keeps its 8 bytes
    };
    // The tag follows the signed range: 127 fits one byte (02), 128 needs two (03), and 40000
    // exceeds 32767 and takes four (04).
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        QByteArray out;
        TFilerWriter(out).WriteInteger(c.value);
        EXPECT_EQ(out.toHex(), QByteArray(c.bytes));
        TFilerReader reader(out);
        EXPECT_EQ(reader.ReadInteger(), c.value);
        // Being at the end shows that the reader consumed the whole payload and the writer added
        // nothing after it.
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(FilerStreamTest, strings_choose_single_byte_utf8_or_utf16_by_length)
{
    // 300 characters are more than a one-byte length can hold, so the tag becomes decimal 12 with
    // a four-byte count: 2c 01 00 00 is 300. Don't confuse this tag with hex 12, the UTF-16 one.
    const QString ascii300(300, QLatin1Char('a'));
    // UTF-8 takes 5 bytes here and UTF-16 would take 8, so UTF-8 wins. Its count is in bytes.
    const QString accented = QStringLiteral("Caf\u00e9");
    // Two euro signs take 6 bytes in UTF-8 but 4 in UTF-16, so UTF-16 wins. Its count is in code
    // units, hence 2.
    const QString threeByte = QStringLiteral("\u20ac\u20ac");
    const struct
    {
        QString text;
        QByteArray head;
        qsizetype size;
    } cases[] = {
        {QString(), hex("1200000000"), 5},
        {QStringLiteral("abc"), hex("0603616263"), 5},
        {ascii300, hex("122c010000").replace(0, 1, QByteArray(1, 12)), 5 + 300},
        {accented, hex("1405000000"), 5 + 5},
        {threeByte, hex("1202000000"), 5 + 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString());
        const QByteArray out = writtenString(c.text);
        EXPECT_EQ(out.left(c.head.size()).toHex(), c.head.toHex());
        EXPECT_EQ(out.size(), c.size);
        TFilerReader reader(out);
        EXPECT_EQ(reader.ReadString(), c.text);
    }
    EXPECT_EQ(writtenString(threeByte).toHex(), QByteArray("1202000000ac20ac20"));
}

TEST(FilerStreamTest, floats_are_80_bit_extended_and_read_back_exactly)
{
    const struct
    {
        double value;
        const char *bytes;
    } cases[] = {
        {0.0, "0500000000000000000000"},
        {1.5, "0500000000000000c0ff3f"},
        {-2.25e10, "05000000002058a3a721c0"},
        {1e-300, "0500c89ac717fe70ab1a3c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        QByteArray out;
        TFilerWriter(out).WriteFloat(c.value);
        // One tag byte plus the ten of the extended value. For 1.5 the mantissa ends in c0 and the
        // exponent follows as ff 3f.
        ASSERT_EQ(out.size(), 11);
        EXPECT_EQ(out.toHex(), QByteArray(c.bytes));
        TFilerReader reader(out);
        EXPECT_EQ(reader.ReadFloat(), c.value);
    }
}

TEST(FilerStreamTest, booleans_and_wrong_types)
{
    QByteArray out;
    TFilerWriter writer(out);
    writer.WriteBoolean(true);
    writer.WriteBoolean(false);
    // A Boolean is its tag alone, 09 for true and 08 for false, with no payload.
    EXPECT_EQ(out.toHex(), QByteArray("0908"));
    TFilerReader reader(out);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());

    // Each entry pairs a well-formed value with a read of another type. An integer read as a float
    // is missing because that is allowed.
    const struct
    {
        const char *bytes;
        int read; // 0 boolean, 1 integer, 2 string, 3 float
    } wrong[] = {{"027f", 0}, {"09", 1}, {"0200", 2}, {"0603616263", 3}};
    for (const auto &c : wrong) {
        SCOPED_TRACE(c.bytes);
        const QByteArray bytes = hex(c.bytes);
        TFilerReader bad(bytes);
        try {
            switch (c.read) {
            case 0: bad.ReadBoolean(); break;
            case 1: bad.ReadInteger(); break;
            case 2: bad.ReadString(); break;
            default: bad.ReadFloat(); break;
            }
            ADD_FAILURE() << "no error";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid property value"));
        }
    }
}

TEST(FilerStreamTest, readers_accept_other_writers_forms)
{
    // 21 an 8-byte double, 15 a 4-byte single, an integer as a float, 12 long single-byte text
    TFilerReader doubles(hex("15000000000000f83f"));
    EXPECT_EQ(doubles.ReadFloat(), 1.5);
    TFilerReader single(hex("0f0000c03f"));
    EXPECT_EQ(single.ReadFloat(), 1.5);
    TFilerReader integer(hex("0207"));
    EXPECT_EQ(integer.ReadFloat(), 7.0);
    TFilerReader longText(hex("0c03000000616263"));
    EXPECT_EQ(longText.ReadString(), QStringLiteral("abc"));
    // Tag 04 promises four bytes but only one follows, so the read must throw rather than return a
    // partial number.
    TFilerReader shortRead(hex("04ff"));
    EXPECT_THROW(shortRead.ReadInteger(), Exception);
}
