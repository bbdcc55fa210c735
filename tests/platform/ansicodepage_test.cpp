/*
 * Checks the conversion between Unicode text and Windows-1252 in both directions: all 256 byte
 * values must survive a round trip, and characters the code page lacks must become question marks.
 */
#include "platform/ansicodepage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, every_byte_round_trips)
{
    QByteArray all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toWindows1252(text), all);
}

TEST(AnsiCodePage, maps_the_windows_range_and_substitutes_the_rest)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray bytes;
    };
    // The emoji takes two UTF-16 units, so the four units of its case must give three bytes, with
    // one question mark.
    const Case cases[] = {
        {"ASCII", "Agency 42", "Agency 42"},
        {"Latin-1 letters", QString::fromUtf8("Zürich ÿ"), "Z\xFCrich \xFF"},
        {"euro and quotes", QString::fromUtf8("€ “x” – …"), "\x80 \x93x\x94 \x96 \x85"},
        {"Š Ž œ Ÿ", QString::fromUtf8("ŠŽœŸ"), "\x8A\x8E\x9C\x9F"},
        {"undefined bytes stand for their controls", QString(QChar(0x81)) + QChar(0x9D), "\x81\x9D"},
        {"C1 controls the code page replaced", QString(QChar(0x80)) + QChar(0x9F), "??"},
        {"outside the code page", QString::fromUtf8("Ā ✓ Я"), "? ? ?"},
        {"a surrogate pair is one character", QString::fromUtf8("a😀b"), "a?b"},
        {"a lone surrogate", QString(QChar(0xD800)) + u'x', "?x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWindows1252(c.text), c.bytes);
    }
    EXPECT_EQ(fromWindows1252("\x80\x99\xE9"), QString::fromUtf8("€™é"));
}
