#include "ui/comboboxfuncs.h"
#include "ui/raizecompfuncs.h"
#include "util/lookuplist.h"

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

TEST(ComboBoxFuncs, lookup_items_are_added_as_one_by_one_additions_would_add_them)
{
    LookupList travelers;
    for (int i = 0; i < 3; ++i)
        travelers.add(QStringLiteral("GUEST%1/ANN").arg(i), 9000000000LL + i);
    const struct
    {
        const char *what;
        bool editable;
        QStringList before;
        const LookupList *items;
    } cases[] = {
        {"empty combo", false, {}, &travelers},
        {"after items", false, {QStringLiteral("Group")}, &travelers},
        {"editable", true, {}, &travelers},
        {"nothing to add", false, {QStringLiteral("Group")}, nullptr},
    };
    const LookupList none;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const LookupList &items = c.items ? *c.items : none;
        QComboBox expected;
        QComboBox combo;
        for (QComboBox *box : {&expected, &combo}) {
            box->setEditable(c.editable);
            box->addItems(c.before);
        }
        for (const LookupList::Item &item : items)
            expected.addItem(item.text, item.object);
        QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);
        ComboBoxFuncs::AddLookupItems(&combo, items);
        ASSERT_EQ(combo.count(), expected.count());
        for (int i = 0; i < combo.count(); ++i) {
            EXPECT_EQ(combo.itemText(i), expected.itemText(i));
            EXPECT_EQ(combo.itemData(i), expected.itemData(i));
        }
        EXPECT_EQ(combo.currentIndex(), expected.currentIndex());
        EXPECT_EQ(combo.currentText(), expected.currentText());
        EXPECT_EQ(indexChanges.count(), c.before.isEmpty() && items.count() > 0 ? 1 : 0);
        EXPECT_EQ(combo.findData(9000000001LL), c.items ? int(c.before.size()) + 1 : -1);
    }
}

TEST(ComboBoxFuncs, the_item_a_combos_text_names_is_the_pick_or_the_one_its_start_names)
{
    const struct
    {
        const char *name;
        int chosen; // the item picked from the list before, -1 none
        const char *typed;
        int named;
    } cases[] = {
        {"the whole name", -1, "Air France", 1},
        {"in any case", -1, "air france", 1},
        {"the start of one name", -1, "Sky", 2},
        {"the start of several names", -1, "Sun", -1},
        {"the whole name among longer ones", -1, "sun line", 3},
        {"the pick whose name the text starts", 4, "Sun", 4},
        {"a pick the text no longer starts", 2, "Air", 1},
        {"the whole name before a longer pick", 4, "sun line", 3},
        {"a percent sign is a letter", -1, "100%", 5},
        {"no name starts so", -1, "Rail", -1},
        {"blank text names no item, not the blank one", 0, " ", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox combo;
        combo.setEditable(true);
        combo.setInsertPolicy(QComboBox::NoInsert);
        combo.addItems({QString(), QStringLiteral("Air France"), QStringLiteral("Skyways Air"), QStringLiteral("Sun Line"),
                        QStringLiteral("Sun Line Cruises"), QStringLiteral("100% Cruises"), QStringLiteral("1000 Islands")});
        combo.setCurrentIndex(c.chosen);
        combo.setEditText(QString::fromUtf8(c.typed));
        EXPECT_EQ(ComboBoxFuncs::ItemNamedByText(&combo), c.named);
    }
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
