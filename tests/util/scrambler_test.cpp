#include "util/scrambler.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

bool isDigitGroups(const QString &text)
{
    static const QRegularExpression groups(QStringLiteral("^(\\d{3})+$"));
    return groups.match(text).hasMatch();
}

} // namespace

TEST(Scrambler, text_scrambles_to_digit_groups_and_back)
{
    const QString texts[] = {
        QStringLiteral("abc"),
        QStringLiteral("smtp.example.com"),
        QString::fromUtf8("Zürich ÿ"),
        QStringLiteral("x"),
        QString(QChar(0x00)) + QChar(0xFF), // the lowest and the highest byte
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString scrambled = ScrambleText(text);
        EXPECT_TRUE(isDigitGroups(scrambled)) << scrambled.toStdString();
        EXPECT_EQ(scrambled.size(), 3 * (text.size() + 1));
        const int key = DigitsToByte(scrambled.left(3));
        EXPECT_GE(key, 1);
        EXPECT_LE(key, 255);
        EXPECT_EQ(UnscrambleText(scrambled), text);
    }
    // An empty text gives the key group alone.
    const QString empty = ScrambleText("");
    EXPECT_EQ(empty.size(), 3);
    EXPECT_EQ(UnscrambleText(empty), "");
}

TEST(Scrambler, known_chain_reads_last_character_group_first)
{
    // Key 1, then the groups of "c", "b", "a": a^1 = 96, b^a = 3, c^b = 1.
    EXPECT_EQ(UnscrambleText("001001003096"), "abc");
    // Digits after the last whole group are ignored.
    EXPECT_EQ(UnscrambleText("00100100309612"), "abc");
}

TEST(Scrambler, key_byte_varies_between_scrambles)
{
    QSet<QString> forms;
    for (int i = 0; i < 50; ++i)
        forms.insert(ScrambleText("host"));
    EXPECT_GT(forms.size(), 1);
}

TEST(Scrambler, text_that_is_not_digits_passes_unchanged)
{
    for (const QString &text : {QStringLiteral("12a"), QString(), QStringLiteral("abc"), QStringLiteral(" 123")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(UnscrambleText(text), text);
    }
}

TEST(Scrambler, value_round_trips_for_every_length_around_the_position)
{
    const int positions[] = {1, 3, 5};
    const QString source = QString::fromUtf8("mail.agentür.example");
    for (const int position : positions) {
        for (qsizetype length = 0; length <= 8; ++length) {
            const QString text = source.left(length);
            SCOPED_TRACE(QStringLiteral("position %1, text \"%2\"").arg(position).arg(text).toStdString());
            const QString stored = ScrambleValue(text, position);
            EXPECT_TRUE(isDigitGroups(stored));
            // A text as long as the position carries one extra letter.
            const qsizetype extra = length >= position ? 1 : 0;
            EXPECT_EQ(stored.size(), 3 * (length + extra + 1));
            EXPECT_EQ(UnscrambleValue(stored, position), text);
        }
    }
}

TEST(Scrambler, value_not_in_digits_still_rotates_and_drops_the_letter)
{
    // "hXost" rotated left by 2 is "osthX": unscrambling rotates it back and
    // removes the letter at position 2.
    EXPECT_EQ(UnscrambleValue("osthX", 2), "host");
    EXPECT_EQ(UnscrambleValue("", 2), "");
}

TEST(Scrambler, characters_above_one_byte_are_refused)
{
    for (const QString &text : {QString::fromUtf8("Škoda €"), QString::fromUtf8("😀"), QString::fromUtf8("ĀB")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ScrambleText(text), "");
        EXPECT_EQ(ScrambleValue(text, 2), "");
    }
}

TEST(Scrambler, rotation_and_digit_groups)
{
    struct Case
    {
        const char *name;
        QString text;
        int count;
        QString left;
        QString right;
    };
    const Case cases[] = {
        {"by one", "abcde", 1, "bcdea", "eabcd"},
        {"count above length wraps", "abcde", 7, "cdeab", "deabc"},
        {"whole length is no move", "abcde", 5, "abcde", "abcde"},
        {"empty stays empty", "", 3, "", ""},
        {"negative turns the other way", "abcde", -1, "eabcd", "bcdea"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RotateLeft(c.text, c.count), c.left);
        EXPECT_EQ(RotateRight(c.text, c.count), c.right);
    }

    EXPECT_EQ(ByteToDigits(7), "007");
    EXPECT_EQ(ByteToDigits(255), "255");
    EXPECT_EQ(ByteToDigits(0x1FF), "255"); // the low byte only
    EXPECT_EQ(DigitsToByte("000"), 0);
    EXPECT_EQ(DigitsToByte("042"), 42);
    EXPECT_EQ(DigitsToByte("4x"), 0);
}
