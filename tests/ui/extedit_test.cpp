#include "ui/extedit.h"

#include <gtest/gtest.h>

TEST(ExtEdit, without_hooks_it_is_a_plain_edit)
{
    TExtEdit edit;
    edit.SetText(QStringLiteral("abc"));
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(edit.UnformattedText(), "abc");
    EXPECT_EQ(edit.text(), "abc");
}

TEST(ExtEdit, the_get_hook_formats_and_leaves_its_text_in_the_control)
{
    TExtEdit edit;
    int calls = 0;
    edit.SetOnGetText([&calls](TExtEdit *, QString &text) {
        ++calls;
        text = text.toUpper();
    });
    edit.setText(QStringLiteral("abc"));
    EXPECT_EQ(edit.UnformattedText(), "abc");
    EXPECT_EQ(edit.Text(), "ABC");
    EXPECT_EQ(edit.UnformattedText(), "ABC");
    EXPECT_EQ(calls, 1);
}

TEST(ExtEdit, the_set_hook_replaces_the_stored_value)
{
    TExtEdit edit;
    edit.SetOnSetText([](TExtEdit *, QString &text) { text = QStringLiteral("+1 ") + text; });
    edit.SetText(QStringLiteral("5551234"));
    EXPECT_EQ(edit.UnformattedText(), "+1 5551234");
}

TEST(ExtEdit, while_designing_no_hook_runs)
{
    TExtEdit edit;
    int calls = 0;
    const TExtEdit::TextHook count = [&calls](TExtEdit *, QString &text) {
        ++calls;
        text = QStringLiteral("changed");
    };
    edit.SetOnGetText(count);
    edit.SetOnSetText(count);
    edit.SetDesigning(true);
    edit.SetText(QStringLiteral("abc"));
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(calls, 0);
}
