/*
 * Drives the check-list combo box and holds the views of one checked set against each other: the
 * summary in the edit, the tool tip, the value list, the bit map, the popup menu and the condition
 * meant for a query. Each test builds its own widget and fills it with SetItems before it checks
 * anything, because values, bits and menu actions refer to entries by position. The last test
 * alone shows the widget, since it sends key events and measures the drop-down list.
 */
#include "ui/vlcombochecklist.h"

#include "screenshot.h"

#include "data/dataset/params.h"

#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The names come from consecutive code units, so letters(3) gives A, B, C and a count above 26
// would run past Z.
QStringList letters(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString(QChar(u'A' + i));
    return items;
}

TEST(ComboCheckList, summary_and_hint_follow_the_checked_set)
{
    struct Case
    {
        const char *name;
        QList<int> checked;
        // With this off, an empty set leaves the edit blank while the hint still says [None].
        bool showNone;
        const char *text;
        // Differs from the summary once several but not all entries are checked: {0, 2} gives
        // [A/C] in the edit and A, C here.
        const char *hint;
    } const cases[] = {
        {"all", {0, 1, 2}, true, "[All]", "[All]"},
        {"two", {0, 2}, true, "[A/C]", "A, C"},
        {"one", {1}, true, "[B]", "[B]"},
        {"none shown", {}, true, "[None]", "[None]"},
        {"none hidden", {}, false, "", "[None]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVLComboCheckList edit;
        edit.SetItems(letters(3));
        edit.SetShowNone(c.showNone);
        for (int index : c.checked)
            edit.SetChecked(index, true);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit.toolTip(), QString::fromUtf8(c.hint));
    }
}

TEST(ComboCheckList, control_values_and_bit_maps_round_trip)
{
    TVLComboCheckList edit;
    edit.SetItems(letters(4));
    QSignalSpy changed(&edit, &TVLComboCheckList::OnValueChanged);
    // The star stands for the whole set in both directions: it checks all four entries and is read
    // back as a star, not as 0,1,2,3.
    edit.SetControlValue(QStringLiteral("*"), 0);
    QString text;
    // Starts at -1 so that the 0 expected below proves the call wrote it.
    qint64 number = -1;
    edit.GetControlValue(text, number);
    EXPECT_EQ(text, QStringLiteral("*"));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(edit.CheckedValueBitMap(), TVLComboCheckList::AllBits);
    // One signal for the assignment, although four entries changed.
    EXPECT_EQ(changed.count(), 1);

    // Without a lookup the values are positions counted from 0: 1 and 2 are B and C, and their
    // bits give 2 + 4 = 6.
    edit.SetControlValue(QStringLiteral("1,2"), 0);
    edit.GetControlValue(text, number);
    EXPECT_EQ(text, QStringLiteral("1,2"));
    EXPECT_EQ(edit.LiteralValueList(), QStringLiteral("B,C"));
    EXPECT_EQ(edit.CheckedValueBitMap(), 6);

    // 5 is bits 0 and 2. Clear bits uncheck, so entry 1, still checked from the step above, has to
    // go off.
    edit.SetCheckedValueBitMap(5);
    EXPECT_EQ(QList<bool>({edit.GetChecked(0), edit.GetChecked(1), edit.GetChecked(2), edit.GetChecked(3)}),
              QList<bool>({true, false, true, false}));
    edit.SetCheckedValueBitMap(0);
    EXPECT_EQ(edit.CheckedCount(), 0);

    // Four entries have positions 0 to 3, yet 11 and 13 are accepted and returned once the offset
    // is 10.
    edit.SetLookupValueOffset(10);
    edit.SetInitValues(QStringLiteral("11,13"));
    EXPECT_EQ(edit.CheckedValueList(), QStringLiteral("11,13"));
}

TEST(ComboCheckList, popup_lists_entries_only_up_to_its_limit)
{
    for (int count : {4, 300}) {
        SCOPED_TRACE(count);
        TVLComboCheckList edit;
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QStringLiteral("Entry %1").arg(i);
        edit.SetItems(items);
        edit.SetChecked(1, true);
        // The caller owns the menu. Declared after the widget, it is destroyed first, while the
        // widget its actions work on still exists.
        std::unique_ptr<QMenu> menu(edit.BuildPopupMenu());
        const QList<QAction *> actions = menu->actions();
        if (count > TVLComboCheckList::MaxMenuEntries) {
            ASSERT_EQ(actions.size(), 2);
        } else {
            // Three actions precede the entries, so entry i sits at 3 + i and actions.at(4) is
            // entry 1, checked above.
            ASSERT_EQ(actions.size(), 3 + count);
            EXPECT_TRUE(actions.at(4)->isChecked());
            actions.at(3)->trigger();
            EXPECT_TRUE(edit.GetChecked(0));
        }
        EXPECT_EQ(actions.at(0)->text(), QStringLiteral("Select All"));
        EXPECT_EQ(actions.at(1)->text(), QStringLiteral("Invert All"));
        // Comes last because it flips the whole set; entry 1 was checked and must now be off.
        actions.at(1)->trigger();
        EXPECT_FALSE(edit.GetChecked(1));
    }
}

TEST(ComboCheckList, codes_build_the_condition_a_query_is_handed)
{
    TVLComboCheckList edit;
    edit.SetItems({QStringLiteral("A Air"), QStringLiteral("B Bus"), QStringLiteral("C Car")});
    edit.SetLookup({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Nothing checked and everything checked both give an empty condition, so neither restricts a
    // query.
    EXPECT_TRUE(edit.ParamCondition().isEmpty());
    edit.SetInitValues(QStringLiteral("A,C"));
    // With A and C checked, naming the one code left out is enough.
    EXPECT_EQ(edit.ParamCondition().text(QString()), QStringLiteral("<>'B'"));
    edit.SetControlValue(QStringLiteral("A"), 0);
    EXPECT_EQ(edit.ParamCondition().text(QString()), QStringLiteral(" In ('A')"));
    // The parameter carries the condition encoded as a string; decoding it must give the same
    // test, with the field name passed to text() in front.
    Param param("Codes", ftString);
    edit.SetParamValue(param);
    EXPECT_EQ(CodeCondition::decode(param.asString())->text(QStringLiteral("T")), QStringLiteral("T In ('A')"));
    edit.SetAllChecked(true);
    EXPECT_TRUE(edit.ParamCondition().isEmpty());

    // Codes given for some entries only are matched by each entry's first word.
    edit.SetLookup({QStringLiteral("C"), QStringLiteral("A")});
    EXPECT_EQ(edit.Lookup(), QStringList({QStringLiteral("C"), QStringLiteral("A")}));
}

TEST(ComboCheckList, typing_cannot_change_the_summary_and_space_drops_the_list)
{
    TVLComboCheckList edit;
    edit.SetItems(letters(3));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("[None]"));
    QTest::keyClick(&edit, Qt::Key_Space);
    ASSERT_TRUE(edit.List()->isVisible());
    // Four row heights for three entries, less one pixel, plus the frame at top and bottom.
    EXPECT_EQ(edit.List()->height(), 4 * edit.List()->sizeHintForRow(0) - 1 + 2 * edit.List()->frameWidth());
    edit.List()->item(2)->setCheckState(Qt::Checked);
    saveScreenshot(edit.List(), QStringLiteral("checklist-dropdown"));
    // Escape closes the list but keeps the mark set in it, so the summary becomes [C].
    QTest::keyClick(edit.List(), Qt::Key_Escape);
    EXPECT_FALSE(edit.List()->isVisible());
    EXPECT_EQ(edit.text(), QStringLiteral("[C]"));
}

} // namespace
