/*
 * Checks that a color and its title survive being stored as one text, that malformed texts decode
 * to fixed fallbacks, and that a color list accepts an item either as separate parts or in stored
 * form.
 */
#include "features/profiles/client/profilecolorfuncs.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileColorFuncs, encoding_writes_upper_case_hex_and_decoding_reads_it_back)
{
    const QString text = ProfileColorFuncs::EncodeProfileColor(QColor(Qt::red), QStringLiteral("VIP"));
    EXPECT_EQ(text, QStringLiteral("#FF0000;VIP"));
    // 0x0c becomes "0C" with its leading zero, and the semicolon stays even when the title is
    // empty.
    EXPECT_EQ(ProfileColorFuncs::EncodeProfileColor(QColor(0x12, 0xab, 0x0c), QString()),
              QStringLiteral("#12AB0C;"));

    QColor color;
    QString title;
    ProfileColorFuncs::DecodeProfileColor(text, color, title);
    EXPECT_EQ(color, QColor(255, 0, 0));
    EXPECT_EQ(title, QStringLiteral("VIP"));
}

TEST(ProfileColorFuncs, decoding_gives_black_for_bad_digits_and_a_title_only_after_six_digits)
{
    // The title depends on the position of the semicolon, not on valid digits: "#00zz00;Bad
    // digits" gives black but keeps its title, while "#0000f;Short" is one digit short and loses
    // it.
    const struct
    {
        const char *text;
        QColor color;
        const char *title;
    } cases[] = {
        {"#00FF80;Upper case", QColor(0, 255, 128), "Upper case"},
        {"#0000ff", QColor(0, 0, 255), ""},
        {"#12ab0C;Mixed case", QColor(0x12, 0xab, 0x0c), "Mixed case"},
        {"#0000ff Blue", QColor(0, 0, 255), ""},
        {"#0000f;Short", QColor(Qt::black), ""},
        {"#00zz00;Bad digits", QColor(Qt::black), "Bad digits"},
        {"00ff00;No hash", QColor(Qt::black), ""},
        {"", QColor(Qt::black), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from white and "old" shows that decoding overwrites both outputs, even for an
        // empty text.
        QColor color(Qt::white);
        QString title = QStringLiteral("old");
        ProfileColorFuncs::DecodeProfileColor(QString::fromUtf8(c.text), color, title);
        EXPECT_EQ(color, c.color);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
}

TEST(ProfileColorList, adding_a_stored_item_decodes_it_and_returns_the_index)
{
    TProfileColorList list;
    EXPECT_EQ(list.Add(7, QColor(Qt::green), QStringLiteral("Green")), 0);
    EXPECT_EQ(list.Add(9, QStringLiteral("#0000ff;Blue")), 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1).ItemNo(), 9);
    EXPECT_EQ(list.GetItem(1).Color(), QColor(0, 0, 255));
    EXPECT_EQ(list.GetItem(1).Title(), QStringLiteral("Blue"));
}

} // namespace
