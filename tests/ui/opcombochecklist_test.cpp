/*
 * Checks an edit box that works either as a combo box or as a list of check marks over the same
 * items. In check list mode its text is a comma-separated value list: setting the text marks
 * items, and applying the list window writes the marks back as text. In combo mode the keys and
 * the drop-down list replace the text with one item at a time.
 */
#include "ui/opcombochecklist.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// One item contains a comma, which forces quoting, and one carries the object that marks an entry
// as not selectable.
LookupList abc()
{
    LookupList items;
    items.add(QStringLiteral("a"), 1);
    items.add(QStringLiteral("b,c"), 2);
    items.add(QStringLiteral("d"), TOpComboCheckList::DisabledObject);
    return items;
}

TEST(OpComboCheckList, value_lists_keep_quoted_commas_and_skip_empties)
{
    struct Case
    {
        const char *text;
        QStringList values;
    } const cases[] = {
        {"a, \"b,c\"", {"a", "b,c"}},
        {" x ,, y ", {"x", "y"}},
        {"it\"s,z", {"it\"s,z"}}, // an unmatched quote keeps the rest together
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TOpComboCheckList::ReadValueList(QString::fromUtf8(c.text)), c.values);
    }
    // Only the value with a comma inside is quoted, so reading the result gives the same two
    // values again.
    EXPECT_EQ(TOpComboCheckList::WriteValueList({"a", "b,c"}), QStringLiteral("a,\"b,c\""));
}

TEST(OpComboCheckList, check_list_checks_the_values_and_ok_writes_them_back)
{
    for (bool checkedSorted : {true, false}) {
        SCOPED_TRACE(checkedSorted);
        TOpComboCheckList box;
        box.SetMode(TComboCheckMode::ccmCheckListComboBox);
        box.SetCheckedSorted(checkedSorted);
        box.SetItems(abc());
        box.setText(QStringLiteral("new, a, \"b,c\""));
        // The text holds three values and equals no single item, so there is no current index even
        // though items are checked.
        EXPECT_EQ(box.ItemIndex(), -1);
        EXPECT_TRUE(box.GetItemChecked(0));
        EXPECT_TRUE(box.GetItemChecked(1));
        EXPECT_FALSE(box.GetItemChecked(2));

        // The window must stay alive while the list pointer is used, since the list is shown
        // inside it.
        std::unique_ptr<QDialog> window = box.BuildCheckListWindow();
        QListWidget *list = box.CheckList();
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : "");
        // Checked values first, or the items in order with typed values above them: the same here.
        EXPECT_EQ(entries, QStringList({"new+", "a+", "b,c+", "d"}));
        EXPECT_GE(window->width(), TOpComboCheckList::MinCheckListWidth);
        QListWidgetItem *disabled = list->findItems(QStringLiteral("d"), Qt::MatchExactly).first();
        EXPECT_FALSE(disabled->flags() & Qt::ItemIsEnabled);

        // Rows of the window differ from item indexes: the typed "new" takes row 0, so "a", item
        // 0, is in row 1.
        list->item(1)->setCheckState(Qt::Unchecked); // "a"
        box.ApplyCheckList();
        EXPECT_EQ(box.text(), QStringLiteral("new,\"b,c\""));
        // Applying also adds the typed value to the items, ahead of the existing ones.
        EXPECT_EQ(box.Items().texts(), QStringList({"new", "a", "b,c", "d"}));
    }
}

TEST(OpComboCheckList, combo_keys_step_through_the_items_and_the_closing_click_does_not_reopen)
{
    TOpComboCheckList box;
    box.SetItems(abc());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.ArrowButton()->isVisible());
    EXPECT_FALSE(box.CheckListButton()->isVisible());
    // This text matches no item, so the first Down starts at the top of the list.
    box.setText(QStringLiteral("typed"));
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.text(), QStringLiteral("b,c"));
    QTest::keyClick(&box, Qt::Key_Up);
    // The second Up has nowhere to go: the text stays at the first item and does not wrap round.
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.text(), QStringLiteral("a"));

    box.DropDownArrow();
    ASSERT_NE(box.DropDownList(), nullptr);
    EXPECT_EQ(box.DropDownList()->currentRow(), 0);
    QTest::keyClick(box.DropDownList(), Qt::Key_Down);
    EXPECT_EQ(box.text(), QStringLiteral("b,c"));
    box.DropDownArrow(); // closes
    EXPECT_EQ(box.DropDownList(), nullptr);
    box.DropDownArrow(); // the same click: stays closed
    EXPECT_EQ(box.DropDownList(), nullptr);

    box.SetReadOnly(true);
    EXPECT_FALSE(box.ArrowButton()->isVisible());
    EXPECT_TRUE(box.isReadOnly());
}

} // namespace
