#include "ui/comboboxfuncs.h"
#include "ui/raizecompfuncs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(ComboBoxFuncs, selecting_by_text_prefers_the_same_spelling_among_equal_items)
{
    const struct
    {
        const char *text;
        int index;
        const char *shown;
        int changeEvents;
    } cases[] = {
        {"smith", 0, "Smith", 1}, // first match ignoring case; the spelling changed
        {"SMITH", 1, "SMITH", 0},
        {"Smith", 0, "Smith", 0},
        {"jones", 3, "Jones", 1}, // the exact spelling is not searched past a different item
        {"Brown", -1, "Brown", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("Smith"), QStringLiteral("SMITH"), QStringLiteral("Other"),
                        QStringLiteral("Jones"), QStringLiteral("Adams"), QStringLiteral("jones")});
        QSignalSpy changed(&combo, &QComboBox::currentTextChanged);
        QSignalSpy indexChanged(&combo, &QComboBox::currentIndexChanged);
        ComboBoxFuncs::SelectComboItemByText(&combo, QString::fromUtf8(c.text), false);
        EXPECT_EQ(combo.currentIndex(), c.index);
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(changed.count(), c.changeEvents);
        EXPECT_EQ(indexChanged.count(), 0);

        changed.clear();
        ComboBoxFuncs::SetComboTextByItem(&combo, QString::fromUtf8(c.text), true);
        EXPECT_EQ(combo.currentIndex(), c.index);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST(ComboBoxFuncs, loading_items_cuts_them_to_the_maximum_length)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    ComboBoxFuncs::LoadComboItems(&combo, {QStringLiteral("Anchorage"), QStringLiteral("Rome")}, 5, false);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Ancho"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Rome"));
    EXPECT_TRUE(combo.isEditable());
    EXPECT_EQ(combo.lineEdit()->maxLength(), 5);
    EXPECT_TRUE(combo.lineEdit()->isReadOnly());

    ComboBoxFuncs::LoadComboItems(&combo, {QStringLiteral("Anchorage")}, 0, true);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Anchorage"));
    EXPECT_FALSE(combo.lineEdit()->isReadOnly());
}

TEST(RaizeCompFuncs, leaving_a_completing_combo_takes_the_item_spelling)
{
    QComboBox combo;
    ComboBoxFuncs::LoadComboItems(&combo, {QStringLiteral("Paris"), QStringLiteral("Rome")}, 0, true);
    combo.setEditText(QStringLiteral("rome"));
    RaizeCompFuncs::AutoCompleteComboExit(&combo, true);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Rome"));
}

TEST(RaizeCompFuncs, check_states_are_set_and_inverted_by_item_tristate)
{
    QListWidget list;
    for (int i = 0; i < 4; ++i) {
        auto *item = new QListWidgetItem(QString::number(i), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    list.item(3)->setFlags(list.item(3)->flags() | Qt::ItemIsUserTristate);
    RaizeCompFuncs::SetAllCheckStates(&list, Qt::Checked);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.item(i)->checkState(), Qt::Checked);

    list.item(0)->setCheckState(Qt::Unchecked);
    list.item(1)->setCheckState(Qt::PartiallyChecked);
    list.item(3)->setCheckState(Qt::Unchecked);
    RaizeCompFuncs::InvertCheckStates(&list);
    EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list.item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list.item(3)->checkState(), Qt::PartiallyChecked);
}

} // namespace
