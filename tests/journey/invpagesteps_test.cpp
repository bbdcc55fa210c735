// The Inventory page of the manager window in an agent's day: the administrator finds the sailing the agency
// blocked with the quick filter and with a level-3 filter, and opens it from the results.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace journey;

TEST_F(Journey, the_inventory_page_finds_the_sailing_and_opens_it)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Inventory Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frInventoryManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));

    // Level 1: the cruises.
    auto *kind = child<QComboBox>(manager, QStringLiteral("cbFilter1"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->currentText(), QStringLiteral("Travel Category"));
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbVenTypes1")), QStringLiteral("Cruise"));
    click(child<QPushButton>(manager, QStringLiteral("btnFind")));
    EXPECT_GE(waitForRow(results, QStringLiteral("Baltic sailing")), 0) << day.messages.seen().join(u'\n').toStdString();
    // An air search finds no sailing.
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbVenTypes1")), QStringLiteral("Air"));
    click(child<QPushButton>(manager, QStringLiteral("btnFind")));
    EXPECT_TRUE(waitUntil([&] { return rowHolding(results, QStringLiteral("Baltic sailing")) < 0; }));

    // Level 3: a filter on the description, with its operator chosen.
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 3"));
    whenDialog(QStringLiteral("fmInvQueryL3"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        auto *description = child<QLineEdit>(dialog, QStringLiteral("edDescription"));
        EXPECT_TRUE(description->isReadOnly()) << "no operator chosen yet";
        chooseItem(child<QComboBox>(dialog, QStringLiteral("fbDescription")), QStringLiteral("Starts With"));
        typeInto(description, QStringLiteral("Baltic"));
        screenshot(dialog, QStringLiteral("inventory_query_level3"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    });
    click(child<QPushButton>(manager, QStringLiteral("btnAddFilter")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvQueryL3")));
    click(child<QPushButton>(manager, QStringLiteral("btnRefreshL3")));
    const int row = waitForRow(results, QStringLiteral("Baltic sailing"));
    ASSERT_GE(row, 0) << day.messages.seen().join(u'\n').toStdString();
    screenshot(manager->window(), QStringLiteral("inventory_page"));

    // The found record opens in its window.
    doubleClickRow(results, row);
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(inventory, QStringLiteral("edDescription"))->text(), QStringLiteral("Baltic sailing"));
    click(child<QPushButton>(inventory, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
}
