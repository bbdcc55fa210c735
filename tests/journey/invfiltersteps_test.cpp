// Group inventory sold into a res card: from the client's res card the agent filters the agency's blocked
// space ("Inventory Query Level 2" with the pull's defaults), picks the balcony cabins in the pull list and
// pulls one into a reservation, which takes one unit of the detail.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

namespace {

const QString SoldBalconies = QStringLiteral(
    "select count(*) from INVENTORYINSTANCE I join INVENTORYDETAIL D on D.INVENTORYDETAILNO = "
    "I.INVENTORYDETAIL_LINKNO where D.DESCRIPTION = 'Balcony' and I.SHAREQTY = 0");

} // namespace

TEST_F(Journey, the_agent_pulls_a_blocked_cabin_into_the_clients_res_card)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The agent's first res card for the client, the one with her booking and her traveler.
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *inventory = child<QAbstractButton>(tab, QStringLiteral("btnInventory"));
    ASSERT_TRUE(waitUntil([inventory] { return inventory->isEnabled(); }));
    const int reservationsBefore = tab->findChild<QAbstractItemView *>()->model()->rowCount();
    const int soldBefore = value(SoldBalconies).toInt();

    bool filterShown = false;
    whenDialog(QStringLiteral("fmInvQueryL2Pull"), [&filterShown](QWidget *filter) {
        filterShown = true;
        auto *tabs = child<QTabWidget>(filter, QStringLiteral("pcTabs"));
        EXPECT_EQ(filter->windowTitle(), QStringLiteral("Inventory Query Level 2"));
        EXPECT_EQ(child<QComboBox>(filter, QStringLiteral("cbAnyAvail"))->currentText(), QStringLiteral("Yes"));
        // Choosing Cruise offers the itinerary; the cabins' description narrows the list.
        chooseItem(child<QComboBox>(filter, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(child<QWidget>(filter, QStringLiteral("tabItinerary")))));
        chooseTab(tabs, QStringLiteral("Details"));
        typeInto(child<QLineEdit>(filter, QStringLiteral("edDesciption")), QStringLiteral("Balc"));
        screenshot(filter, QStringLiteral("inventory_pull_filter"));
        click(child<QPushButton>(filter, QStringLiteral("btnOk")));
    });
    QString caption;
    whenDialog(QStringLiteral("fmInventoryPull"), [&caption](QWidget *pull) {
        auto *list = child<QAbstractItemView>(pull, QStringLiteral("listview"));
        const int row = waitForRow(list, QStringLiteral("Balcony"));
        ASSERT_GE(row, 0);
        clickRow(list, row);
        // The cabin's price per person as the agency entered it, and its single supplement.
        EXPECT_EQ(child<QLineEdit>(pull, QStringLiteral("eBase1"))->text(), money("1,250.00"));
        EXPECT_EQ(child<QLineEdit>(pull, QStringLiteral("eBase2"))->text(), money("300.00"));
        auto *button = child<QToolButton>(pull, QStringLiteral("bPull"));
        caption = button->text();
        screenshot(pull, QStringLiteral("inventory_pull_list"));
        // The button drops down its menu; the agent picks "Pull from Inventory".
        auto *item = pull->findChild<QAction *>(QStringLiteral("PullfromInventoryandImporttoReservation1"));
        ASSERT_NE(item, nullptr);
        item->trigger();
    });
    click(inventory);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInventoryPull")));
    EXPECT_TRUE(filterShown);
    // One cabin, whatever the number of travelers.
    EXPECT_EQ(caption, QStringLiteral("Pull from Inventory (1)"));
    EXPECT_TRUE(waitUntil([tab, reservationsBefore] {
        return tab->findChild<QAbstractItemView *>()->model()->rowCount() == reservationsBefore + 1;
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(SoldBalconies).toInt(), soldBefore + 1) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION R join INVENTORYINSTANCE I on "
                                   "I.INVENTORYINSTANCENO = R.INVENTORYINSTANCE_LINKNO join INVENTORYDETAIL D on "
                                   "D.INVENTORYDETAILNO = I.INVENTORYDETAIL_LINKNO where D.DESCRIPTION = 'Balcony'"))
                  .toInt(),
              soldBefore + 1);
    // The pull saved the res card: nothing is left to save, and Close closes it.
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
