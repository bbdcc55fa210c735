// The cruise supplier's group contracts from its own site: the administrator opens the contract import from
// the Inventory page's Inventory button, finds the supplier's provider chosen and her login fields, and leaves.

#include "agentsday.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace journey;

namespace {

/// The item `caption` of the menu the Inventory button drops down; null when none.
QAction *inventoryItem(QPushButton *inventory, const QString &caption)
{
    if (!inventory || !inventory->menu())
        return nullptr;
    for (QAction *item : inventory->menu()->actions())
        if (item->text() == caption)
            return item;
    return nullptr;
}

} // namespace

TEST_F(Journey, the_administrator_opens_the_group_contract_import_from_the_inventory_button)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Inventory Manager")});
    ASSERT_NE(waitForShown(QStringLiteral("frInventoryManager")), nullptr) << day.messages.seen().join(u'\n').toStdString();

    // The Inventory button drops down its menu, as a press on it does.
    auto *inventory = child<QPushButton>(day.main, QStringLiteral("btnNewInventory"));
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->isEnabled());
    ASSERT_NE(inventory->menu(), nullptr);
    inventory->menu()->popup(inventory->mapToGlobal(inventory->rect().bottomLeft()));
    ASSERT_TRUE(waitUntil([&] { return inventory->menu()->isVisible(); }));
    QAction *import = inventoryItem(inventory, QStringLiteral("Import Group Contract from Teskar Cruises"));
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->isVisible());
    EXPECT_TRUE(import->isEnabled());
    EXPECT_NE(inventoryItem(inventory, QStringLiteral("Create Kestrovane Inventory")), nullptr);
    screenshot(inventory->menu(), QStringLiteral("group_contract_import_on_the_inventory_button"));
    import->trigger();
    inventory->menu()->hide();

    // The agency keeps one provider of the supplier's site (set up with the contract file's import): it is chosen.
    QWidget *window = waitForShown(QStringLiteral("fmGroupContractImport"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Group Contract Import "));
    EXPECT_FALSE(day.messages.seen().contains(QStringLiteral("Teskar Cruise Tide Wire Provider not found.")));
    auto *providers = child<QComboBox>(window, QStringLiteral("cbProviders"));
    ASSERT_NE(providers, nullptr);
    EXPECT_EQ(providers->currentText(), QStringLiteral("Teskar Cruises"));
    auto *password = child<QLineEdit>(window, QStringLiteral("ePassword"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    typeInto(child<QLineEdit>(window, QStringLiteral("eUserName")), QStringLiteral("nordic-agent"));
    EXPECT_NE(button(window, QStringLiteral("Connect")), nullptr);
    screenshot(window, QStringLiteral("group_contract_import_window"));

    click(button(window, QStringLiteral("Cancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmGroupContractImport")));
}
