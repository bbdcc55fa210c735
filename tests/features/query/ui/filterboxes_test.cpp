/*
 * Checks the input controls of the query filters and the adapters that move their values into
 * value objects and back. The box tests add rows and then read the geometry, the enabled state and
 * the text of the controls, since the box places a row from its offsets, columns and hidden rows.
 * The category test types into real line edits, because the checks hang on key and text events.
 * The adapter test goes from an object or a control to the other side and back, and compares what
 * returns.
 */
#include "features/query/client/bufferobjs.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/validateballoonhint.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

TEST(TIntervalComboBoxTest, starts_at_five_minutes_and_appends_a_set_value_once)
{
    TIntervalComboBox box;
    EXPECT_EQ(box.count(), 19);
    EXPECT_EQ(box.currentText(), QStringLiteral("5 minutes"));
    EXPECT_EQ(box.AsMinutes(), 5);
    // 45 minutes is not among the 19 entries, so it is appended; the second call finds it and the
    // count stays at 20.
    box.SetAsMinutes(45);
    EXPECT_EQ(box.currentText(), QStringLiteral("45 minutes"));
    box.SetAsMinutes(45);
    EXPECT_EQ(box.count(), 20);
    // An interval is a number of days. Whole days are written as days, with the singular for 1 and
    // the sign kept, while fractions go to hours: 36/24 is 1.5 days and reads 36 hours, and 2.5
    // gives 60 hours.
    const struct
    {
        double interval;
        const char *text;
    } cases[] = {{36.0 / 24, "36 hours"}, {1, "1 day"}, {2.5, "60 hours"}, {-2, "-2 days"}};
    for (const auto &c : cases) {
        box.SetInterval(c.interval);
        EXPECT_EQ(box.currentText(), QLatin1String(c.text));
    }
    // The unit is read without regard to case, but a further word after it raises the error
    // instead of being ignored.
    box.setEditText(QStringLiteral("3 DAYS"));
    EXPECT_EQ(box.AsDays(), 3);
    box.setEditText(QStringLiteral("3 days from"));
    EXPECT_THROW(box.Interval(), ConversionError);
}

TEST(MoreFieldsBoxTest, rows_are_placed_from_the_offsets)
{
    TMoreFieldsBox box;
    box.resize(400, 300);
    box.SetTopOffset(8);
    box.Add(QStringLiteral("1. Diet"), 11, false);
    box.Add(QStringLiteral("2. Seat"), 12, true);
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.Labels(0)->y(), 8);
    // A value control sits one pixel below its label, and the next label starts four pixels below
    // the control.
    EXPECT_EQ(box.ComboBoxes(0)->y(), 8 + box.Labels(0)->height() + 1);
    EXPECT_EQ(box.Labels(1)->y(), box.ComboBoxes(0)->y() + box.ComboBoxes(0)->height() + 4);
    // The control takes half of what the two side offsets leave: (400 - 8 - 8) / 2 = 192. With the
    // right offset at 48, further down, it is 172.
    EXPECT_EQ(box.ComboBoxes(0)->width(), 192);
    EXPECT_TRUE(box.Labels(0)->font().underline());
    EXPECT_EQ(box.Labels(1)->BufferID(), 12);
    EXPECT_EQ(TBaseMoreFieldsBox::ControlTag(box.ComboBoxes(1)), 12);
    // A read-only row locks the value control, while its label stays enabled.
    EXPECT_FALSE(box.ComboBoxes(1)->isEnabled());
    EXPECT_TRUE(box.Labels(1)->isEnabled());
    EXPECT_EQ(box.MoreFieldsCatNo().GetCommaText(), QStringLiteral("11,12"));

    box.SetRightOffset(48);
    EXPECT_EQ(box.ComboBoxes(0)->width(), (400 - 8 - 48) / 2);
    box.Clear();
    EXPECT_EQ(box.Count(), 0);
    // After Clear the next row starts at the top offset again and not below the rows that were
    // removed.
    box.Add(QStringLiteral("1. Diet"), 11, false);
    EXPECT_EQ(box.Labels(0)->y(), 8);

    TResMoreFieldsBox res;
    res.resize(400, 300);
    res.Add(QStringLiteral("1. Code"), QStringLiteral("Print"), 21, true);
    EXPECT_EQ(res.CheckBoxes(0)->x(), 8 + res.ComboBoxes(0)->width() + 1);
    EXPECT_EQ(res.CheckBoxes(0)->y(), res.ComboBoxes(0)->y());
    EXPECT_FALSE(res.CheckBoxes(0)->isEnabled());

    // Read-only for the whole box and back: a row added read-only stays locked, with its check box.
    res.Add(QStringLiteral("2. Free"), QStringLiteral("Print"), 22, false);
    // The lock on the whole box comes on top of each row's own one. Lifting it must free only the
    // second row, because the first was added as read-only.
    res.SetReadOnly(true);
    EXPECT_FALSE(res.ComboBoxes(1)->isEnabled());
    EXPECT_FALSE(res.CheckBoxes(1)->isEnabled());
    res.SetReadOnly(false);
    EXPECT_TRUE(res.ComboBoxes(1)->isEnabled());
    EXPECT_TRUE(res.CheckBoxes(1)->isEnabled());
    EXPECT_FALSE(res.ComboBoxes(0)->isEnabled());
    EXPECT_FALSE(res.CheckBoxes(0)->isEnabled());
}

TEST(MoreFieldsBoxTest, rows_flow_in_columns_and_a_hidden_row_gives_its_place_to_the_next)
{
    TMoreFieldsBox box;
    box.resize(640, 300);
    // Three columns, each 190 wide with 20 between them, start at x = 8, 218 and 428; the fourth
    // row goes back to 8 on a new line.
    box.SetColumns(3, 190, 20);
    for (int no = 1; no <= 4; ++no)
        box.Add(QStringLiteral("Field %1").arg(no), no, false);
    // Reads the geometry at each call, so the same expression serves before and after a new
    // layout.
    const auto at = [&box](int i) { return box.ComboBoxes(i)->geometry(); };
    EXPECT_EQ(at(0).topLeft(), QPoint(8, box.Labels(0)->height() + 1));
    EXPECT_EQ(at(1).x(), 8 + 190 + 20);
    EXPECT_EQ(at(2).x(), 8 + 2 * (190 + 20));
    EXPECT_EQ(at(2).y(), at(0).y());
    EXPECT_EQ(at(3).x(), 8) << "the fourth row starts a second line";
    // QRect::bottom() is the last row of pixels inside the control, so 1 is added to get the first
    // one below it.
    EXPECT_EQ(box.Labels(3)->y(), at(0).bottom() + 1 + box.VertGap());
    EXPECT_EQ(at(3).width(), 190);

    box.SetRowVisible(1, false);
    EXPECT_TRUE(box.ComboBoxes(1)->isHidden());
    EXPECT_TRUE(box.Labels(1)->isHidden());
    // The hidden control keeps the position it had, so the place the third row should move to can
    // be read from it.
    EXPECT_EQ(at(2).x(), at(1).x()) << "the next shown row takes the hidden one's place";
    EXPECT_EQ(at(3).y(), at(0).y());
    box.SetRowVisible(1, true);
    EXPECT_EQ(at(3).x(), 8);

    // One column: the value controls follow the box's width.
    TMoreFieldsBox single;
    single.resize(400, 200);
    single.Add(QStringLiteral("1. Diet"), 1, false);
    // Qt holds back the resize event of a widget that is not shown, so without this call the box
    // would not yet have followed the new width of 600.
    single.show();
    single.resize(600, 200);
    EXPECT_EQ(single.ComboBoxes(0)->width(), (600 - 8 - 8) / 2);
    EXPECT_EQ(single.ComboBoxes(0)->objectName(), QStringLiteral("cbMoreField1"));
    EXPECT_EQ(single.ComboOfCatNo(1), single.ComboBoxes(0));
    EXPECT_EQ(single.ComboOfCatNo(2), nullptr);
}

TEST(MoreFieldsBoxTest, a_new_pick_list_keeps_the_text_and_signals_no_change)
{
    TMoreFieldsBox box;
    box.Add(QStringLiteral("Seat"), 3, false);
    // Filling a combo box normally makes its first entry current; here the text has to stay empty
    // until the user picks or types something.
    box.SetPickList(0, {QStringLiteral("AISLE")});
    EXPECT_EQ(box.ComboBoxes(0)->currentText(), QString()) << "a new row starts empty";
    box.ComboBoxes(0)->setEditText(QStringLiteral("WINDOW"));
    // Created after the text is set, so the spy counts only signals from the refill.
    QSignalSpy changes(box.ComboBoxes(0), &QComboBox::currentTextChanged);
    box.SetPickList(0, {QStringLiteral("AISLE"), QStringLiteral("MIDDLE")});
    EXPECT_EQ(box.ComboBoxes(0)->count(), 2);
    EXPECT_EQ(box.ComboBoxes(0)->currentText(), QStringLiteral("WINDOW"));
    EXPECT_EQ(changes.count(), 0);
}

TEST(MoreFieldsBoxTest, rows_carry_their_category_rules_in_either_check)
{
    // Category 5 takes numbers only, four at most.
    TMoreFieldsCats numbers;
    TMoreFieldsCat *code = numbers.Add(std::make_unique<TMoreFieldsCat>(5));
    code->SetFormatType(3);
    code->SetMaxLength(4);
    // The same category number with another rule; it stands for the list after a reload and is
    // swapped in halfway through the loop.
    TMoreFieldsCats letters;
    letters.Add(std::make_unique<TMoreFieldsCat>(5))->SetFormatType(2);

    struct Case
    {
        TMoreFieldsBox::TTextCheck check;
        int maxLength;
        QString afterPaste;
    };
    // With tcOnExit the line edit itself is limited to 4 characters. With tcOnChange it keeps Qt's
    // default of 32767 and the check cuts the text, so 123456 ends as 1234 either way.
    const Case cases[] = {
        {TMoreFieldsBox::TTextCheck::tcOnExit, 4, QStringLiteral("1234")},
        {TMoreFieldsBox::TTextCheck::tcOnChange, 32767, QStringLiteral("1234")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.check));
        const TMoreFieldsCats *current = &numbers;
        TMoreFieldsBox box;
        // The lambda holds a reference to the pointer and not its value, so assigning to it later
        // changes what the box sees. The pointer is declared before the box and therefore outlives
        // it.
        box.SetCategories([&current] { return current; }, c.check);
        box.Add(QStringLiteral("5. Code"), 5, false);
        box.Add(QStringLiteral("6. Free"), 6, false);
        box.resize(400, 200);
        box.show();
        QComboBox *combo = box.ComboBoxes(0);
        // Keys go to the combo box in one mode and straight to its line edit in the other.
        QWidget *typedInto = c.check == TMoreFieldsBox::TTextCheck::tcOnExit ? static_cast<QWidget *>(combo)
                                                                              : combo->lineEdit();
        EXPECT_TRUE(combo->toolTip().contains(QStringLiteral("Max Length: 4")));
        EXPECT_EQ(combo->lineEdit()->maxLength(), c.maxLength);

        combo->setFocus(Qt::OtherFocusReason);
        // The letter breaks the numbers-only rule and is dropped, the digits around it stay, and a
        // balloon hint is shown for the control.
        QTest::keyClicks(typedInto, QStringLiteral("1a2"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("12"));
        EXPECT_NE(ValidateBalloonHint::find(ValidateBalloonHint::ownerOf(combo)), nullptr);

        combo->setEditText(QStringLiteral("123456"));
        EXPECT_EQ(combo->currentText(), c.afterPaste);

        // The categories are asked again at every check: a reloaded list is followed.
        current = &letters;
        combo->setEditText(QString());
        QTest::keyClicks(typedInto, QStringLiteral("ab"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("ab"));

        box.ComboBoxes(1)->setEditText(QStringLiteral("anything"));
        EXPECT_EQ(box.ComboBoxes(1)->currentText(), QStringLiteral("anything")) << "no category, no rule";
    }
}

TEST(MoreFieldsBoxTest, filter_rows_form_three_aligned_columns)
{
    TFilterMoreFieldsBox box;
    box.resize(500, 300);
    // Set before any row exists, so the rows added afterwards have to take it over.
    box.SetFieldOpDataKind(dkString3);
    box.Add(QStringLiteral("1. A"), 1, false);
    box.Add(QStringLiteral("2. A much longer caption"), 2, false);
    box.Add(QStringLiteral("3. Mid caption"), 3, true);
    // The first row is the measure for the others, so the loop starts at the second.
    for (int i = 1; i < box.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box.FieldOpBoxes(i)->x(), box.FieldOpBoxes(0)->x());
        EXPECT_EQ(box.ComboBoxes(i)->x(), box.ComboBoxes(0)->x());
        EXPECT_EQ(box.ComboBoxes(i)->width(), box.ComboBoxes(0)->width());
        EXPECT_EQ(box.FieldOpBoxes(i)->DataKind(), dkString3);
    }
    // The second caption is the longest, and the operator column has to start to the right of it;
    // otherwise shorter rows would line up but this one would overlap.
    EXPECT_GT(box.FieldOpBoxes(0)->x(), box.Labels(1)->x() + box.Labels(1)->width());
    saveScreenshot(&box, QStringLiteral("filter-more-fields-box"));
    EXPECT_FALSE(box.FieldOpBoxes(2)->isEnabled());
    EXPECT_FALSE(box.ComboBoxes(2)->isEnabled());
}

TEST(FilterValueAdaptersTest, each_adapter_round_trips_its_control)
{
    TIntervalComboBox intervalBox;
    TIntervalObj interval(QStringLiteral("iv"), 1);
    interval.Reset();
    interval.SetText(QStringLiteral("2 hours"));
    FilterValueAdapters::SetControlValues(interval, intervalBox);
    // A new object receives the value, so the text can only have come through the control.
    TIntervalObj intervalBack(QStringLiteral("iv"), 1);
    FilterValueAdapters::GetControlValues(intervalBack, intervalBox);
    EXPECT_EQ(intervalBack.Text(), QStringLiteral("2 hours"));

    TOpComboCheckList combo;
    combo.SetMode(TComboCheckMode::ccmCheckListComboBox);
    LookupList items;
    // This number does not fit in 32 bits, so it comes back wrong if it is narrowed on the way.
    // The comma in the name makes the quotes necessary: without them the text would split into
    // three entries instead of two.
    items.add(QStringLiteral("Smith, John"), 5000000001LL);
    items.add(QStringLiteral("Jones"), 7);
    combo.SetItems(items);
    combo.setText(QStringLiteral("\"Smith, John\", Jones"));
    TOpComboCheckObj op(QStringLiteral("op"), 2);
    FilterValueAdapters::GetControlValues(op, combo);
    ASSERT_EQ(op.Count(), 2);
    EXPECT_EQ(op.GetComboText(0), QStringLiteral("Smith, John"));
    EXPECT_EQ(op.GetRecNo(0), 5000000001LL);
    EXPECT_EQ(op.GetRecNo(1), 7);
    combo.clear();
    FilterValueAdapters::SetControlValues(op, combo);
    // The text is written back with quotes only around the name that holds a comma, and with no
    // blank between the entries.
    EXPECT_EQ(combo.text(), QStringLiteral("\"Smith, John\",Jones"));

    TVLComboCheckList checks;
    checks.SetItems({QStringLiteral("Air"), QStringLiteral("Hotel"), QStringLiteral("Car")});
    checks.SetChecked(1, true);
    TCheckListObj list(QStringLiteral("types"), 3);
    FilterValueAdapters::GetControlValues(list, checks);
    EXPECT_EQ(list.Text(), QStringLiteral("[Hotel]"));
    // The control is put into the opposite state first, so the adapter has to set Hotel and also
    // clear Car to pass.
    checks.SetChecked(1, false);
    checks.SetChecked(2, true);
    FilterValueAdapters::SetControlValues(list, checks);
    EXPECT_TRUE(checks.GetChecked(1));
    EXPECT_FALSE(checks.GetChecked(2));

    TFilterMoreFieldsBox box;
    box.resize(500, 200);
    box.Add(QStringLiteral("1. A"), 1, false);
    box.Add(QStringLiteral("2. B"), 2, false);
    box.FieldOpBoxes(1)->SetFieldOp(foContains);
    box.ComboBoxes(1)->setText(QStringLiteral("veg"));
    TProfMoreFieldObj more(QStringLiteral("mf"), 4);
    FilterValueAdapters::GetControlValues(more, box);
    // The first row is empty and still counts: the object holds one entry per row of the box,
    // which keeps the indexes of both sides equal.
    EXPECT_EQ(more.Count(), 2);
    EXPECT_EQ(more.GetFieldOp(1), foContains);
    EXPECT_EQ(more.GetComboText(1), QStringLiteral("veg"));
    // Empties the row, so the operator and text checked below must come from the object.
    box.FieldOpBoxes(1)->SetFieldOp(foNoOp);
    box.ComboBoxes(1)->clear();
    FilterValueAdapters::SetControlValues(more, box);
    EXPECT_EQ(box.FieldOpBoxes(1)->GetFieldOp(), foContains);
    EXPECT_EQ(box.ComboBoxes(1)->text(), QStringLiteral("veg"));

    TLookupComboBox lookup;
    lookup.addLookupItem(QString(), -1); // the blank first entry of the list style
    lookup.addLookupItem(QStringLiteral("Main"), 5000000001LL);
    lookup.addLookupItem(QStringLiteral("East"), 7);
    TRecordNoObj branch(QStringLiteral("br"), 6);
    branch.Reset();
    branch.Assign(5000000001LL, QStringLiteral("Main"));
    FilterValueAdapters::SetControlValues(branch, lookup);
    TRecordNoObj branchBack(QStringLiteral("br"), 6);
    FilterValueAdapters::GetControlValues(branchBack, lookup);
    EXPECT_EQ(branchBack.RecordNo(), 5000000001LL);
    EXPECT_EQ(branchBack.Text(), QStringLiteral("Main"));
    // Reading a control into a new object does not mark the object as changed.
    EXPECT_FALSE(branchBack.Changed());

    TVlDateEdit dateEdit;
    TDateObj date(QStringLiteral("d"), 5);
    date.Reset();
    date.SetDate(TDateObj::DateToDayNumber(QDate(2026, 3, 5)));
    // This text cannot be read as a date, so the 5th of March that comes back shows that the
    // control is filled from the day number.
    date.SetText(QStringLiteral("x"));
    FilterValueAdapters::SetControlValues(date, dateEdit);
    TDateObj dateBack(QStringLiteral("d"), 5);
    FilterValueAdapters::GetControlValues(dateBack, dateEdit);
    EXPECT_EQ(TDateObj::DayNumberToDate(dateBack.Date()), QDate(2026, 3, 5));
}
