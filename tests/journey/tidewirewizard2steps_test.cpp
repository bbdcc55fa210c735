// The supplier connection straight from group inventory: on the client's res card the agent pulls the blocked
// sailing with "Pull From Inventory and Launch Tide Wire"; the pulled reservation opens in its editor, which goes
// on into the supplier wizard offering the providers the sailing's vendor is linked to.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace journey;

// One click on the inventory button leads through the filter, the pull window, the reservation
// editor and the wizard. The step stores no sailing, vendor or provider link itself, so the
// database must already hold them.
TEST_F(Journey, the_agent_pulls_the_blocked_sailing_and_launches_tide_wire)
{
    // Other reservations may already be linked to inventory, so the step compares the count before
    // and after instead of expecting a fixed number.
    const qint64 linkedBefore =
        value(QStringLiteral("select count(*) from RESCARDRESERVATION where INVENTORYINSTANCE_LINKNO is not null"))
            .toLongLong();
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *inventory = child<QAbstractButton>(tab, QStringLiteral("btnInventory"));
    // A click on a disabled button does nothing, so the step waits until the tab has enabled it.
    ASSERT_TRUE(waitUntil([inventory] { return inventory->isEnabled(); }));

    // This handler and the two below are set up before the click on the inventory button, which
    // starts the whole chain.
    whenDialog(QStringLiteral("fmInvQueryL2Pull"), [](QWidget *filter) {
        chooseItem(child<QComboBox>(filter, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        click(child<QPushButton>(filter, QStringLiteral("btnOk")));
    });
    bool launched = false;
    whenDialog(QStringLiteral("fmInventoryPull"), [&](QWidget *pull) {
        auto *list = child<QAbstractItemView>(pull, QStringLiteral("listview"));
        const int row = waitForRow(list, QStringLiteral("Balcony"));
        // An ASSERT inside a lambda leaves the lambda, not the test. The flag launched then stays
        // false, and the test's own assertions after the click have to stop it.
        ASSERT_GE(row, 0);
        clickRow(list, row);
        launched = chooseFromButtonMenu(child<QAbstractButton>(pull, QStringLiteral("bPull")), PullAndLaunchTideWire);
        // Without the launch item the pull window would stay open, so it is cancelled and the
        // false flag reports the failure.
        if (!launched)
            click(child<QPushButton>(pull, QStringLiteral("bCancel")));
    });
    QStringList offered;
    QString vendor;
    bool wizardShown = false;
    whenDialog(QStringLiteral("fmTidewireOptions"), [&](QWidget *wizard) {
        wizardShown = true;
        auto *providers = child<QComboBox>(wizard, QStringLiteral("cbProviders"));
        // Providers and vendor are copied out while the wizard is open, since its widgets should
        // not be touched after sbExit.
        for (int i = 0; i < providers->count(); ++i)
            offered << providers->itemText(i);
        vendor = child<QLabel>(wizard, QStringLiteral("lVendor"))->text();
        screenshot(wizard, QStringLiteral("tidewire_options_from_inventory"));
        click(child<QAbstractButton>(wizard, QStringLiteral("sbExit")));
    });
    click(inventory);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInventoryPull")));
    ASSERT_TRUE(launched) << "the launch item is offered for a vendor linked to a provider";
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // Waiting for the flag first makes sure that the next line speaks of a wizard that did open
    // and was then closed.
    EXPECT_TRUE(waitUntil([&] { return wizardShown; })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewireOptions")));
    // The whole list is compared, so a second provider offered for this vendor fails the step as
    // much as a missing one.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Coral Reef Connect")}) << "the sailing's vendor's active provider";
    EXPECT_EQ(vendor, QStringLiteral("Air France"));
    // Counted before the editor is cancelled: the pull itself has stored the reservation, without
    // a save in the editor.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where INVENTORYINSTANCE_LINKNO is not "
                                   "null"))
                  .toLongLong(),
              linkedBefore + 1)
        << "the pulled cabin is a stored reservation linked to the inventory";
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation")));
}
