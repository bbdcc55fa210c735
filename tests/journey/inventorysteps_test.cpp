// Group inventory in an agent's day: the administrator blocks cabins on a sailing with the vendor the agent
// entered, through File > New > Inventory, the way a user reaches the Inventory window.

#include "agentsday.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace journey;

namespace {

// The vendor the agent entered earlier in the day.
const QString InventoryVendor = QStringLiteral("Air France");

} // namespace

TEST_F(Journey, the_agency_blocks_cabins_on_a_sailing)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Inventory")});
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QComboBox>(inventory, QStringLiteral("cbTravelCategory"))->currentText(), QStringLiteral("Cruise"));
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbProvider"))->text(), QStringLiteral("Ship"));
    auto *close = child<QPushButton>(inventory, QStringLiteral("btnCancel"));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));

    typeInto(child<QLineEdit>(inventory, QStringLiteral("edDescription")), QStringLiteral("Baltic sailing"));
    EXPECT_EQ(close->text(), QStringLiteral("Cancel"));
    day.messages.clear();
    click(child<QPushButton>(inventory, QStringLiteral("btnOK")));
    EXPECT_EQ(day.messages.seen(), QStringList({QStringLiteral("No Matching Vendor Profiles Found.")}));

    typeInto(child<QComboBox>(inventory, QStringLiteral("cbVendor"))->lineEdit(), InventoryVendor);
    day.messages.clear();
    click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList({QStringLiteral("Ship cannot be blank.")}));

    typeInto(child<QComboBox>(inventory, QStringLiteral("cbProvider"))->lineEdit(), QStringLiteral("Aurora"));
    typeInto(child<QComboBox>(inventory, QStringLiteral("cbDestination"))->lineEdit(), QStringLiteral("Rome/Paris"));
    day.messages.clear();
    click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    const qint64 stored = value(QStringLiteral("select max(INVENTORYNO) from INVENTORY")).toLongLong();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbRecordNo"))->text(), QStringLiteral("No. %1").arg(stored));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_EQ(value(QStringLiteral("select P.NAME || ' ' || I.SERVICEPROVIDERNAME || ' ' || I.TRAVELCATEGORY_LINKNO "
                                   "from INVENTORY I join PROFILE P on P.PROFILENO = I.VENDOR_LINKNO where "
                                   "I.INVENTORYNO = :NO"),
                    {{QStringLiteral("NO"), stored}})
                  .toString(),
              InventoryVendor + QStringLiteral(" Aurora 4"));
    // Two names joined by a slash are one destination; the first detail waits for the detail area, with no units.
    EXPECT_EQ(value(QStringLiteral("select list(DESTINATION, '|') from INVENTORYDESTINATION where INVENTORY_LINKNO = :NO"),
                    {{QStringLiteral("NO"), stored}})
                  .toString(),
              QStringLiteral("Rome/Paris"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORYDETAIL where INVENTORY_LINKNO = :NO and QUANTITY = 0"),
                    {{QStringLiteral("NO"), stored}})
                  .toInt(),
              1);
    screenshot(inventory, QStringLiteral("inventory_saved"));
    click(close);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
}
