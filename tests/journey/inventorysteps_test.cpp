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

// One Inventory window stays open throughout, and each step builds on the one before: two refused
// saves, a first save with one detail, then a second save that adds an itemized detail to the same
// record. The pull and view journeys search for "Balcony" and expect "Baltic sailing", so renaming
// either here breaks them.
TEST_F(Journey, the_agency_blocks_cabins_on_a_sailing)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Inventory")});
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QComboBox>(inventory, QStringLiteral("cbTravelCategory"))->currentText(), QStringLiteral("Cruise"));
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbProvider"))->text(), QStringLiteral("Ship"));
    // The caption of this button tells whether the window holds unsaved input: "Close" when there
    // is none, "Cancel" after typing, and "Close" again after a successful Apply. The pointer is
    // reused for all these checks and for the final click.
    auto *close = child<QPushButton>(inventory, QStringLiteral("btnCancel"));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));

    typeInto(child<QLineEdit>(inventory, QStringLiteral("edDescription")), QStringLiteral("Baltic sailing"));
    EXPECT_EQ(close->text(), QStringLiteral("Cancel"));
    // Emptying the list before each save lets the exact comparison below see only what that save
    // reported.
    day.messages.clear();
    // With no vendor entered the save is refused even through OK, and the window stays open for
    // the steps that follow.
    click(child<QPushButton>(inventory, QStringLiteral("btnOK")));
    EXPECT_EQ(day.messages.seen(), QStringList({QStringLiteral("No Matching Vendor Profiles Found.")}));

    typeInto(child<QComboBox>(inventory, QStringLiteral("cbVendor"))->lineEdit(), InventoryVendor);
    day.messages.clear();
    // With the vendor filled in, the next refusal concerns the provider, which the message calls
    // by its label for a cruise, "Ship".
    click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList({QStringLiteral("Ship cannot be blank.")}));

    typeInto(child<QComboBox>(inventory, QStringLiteral("cbProvider"))->lineEdit(), QStringLiteral("Aurora"));
    typeInto(child<QComboBox>(inventory, QStringLiteral("cbDestination"))->lineEdit(), QStringLiteral("Rome/Paris"));
    // The first detail comes from the detail controls when the record is saved.
    auto *quantity = child<QLineEdit>(inventory, QStringLiteral("edDetailQuantity"));
    // Selecting the old content first makes the typed figure replace it instead of being added to
    // it.
    quantity->selectAll();
    typeInto(quantity, QStringLiteral("4"));
    typeInto(child<QLineEdit>(inventory, QStringLiteral("edDetailDescription")), QStringLiteral("Balcony"));
    // The two amounts end up in PERPERSONBASE and SINGLESUPPBASE, as the query on the details
    // shows.
    typeInto(child<QLineEdit>(inventory, QStringLiteral("edBase1")), money("1,250.00"));
    typeInto(child<QLineEdit>(inventory, QStringLiteral("edBase2")), money("300.00"));
    day.messages.clear();
    click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    // The highest number is taken as the record just saved, which holds only while no other
    // inventory is added in between; the window's own record number must agree with it.
    const qint64 stored = value(QStringLiteral("select max(INVENTORYNO) from INVENTORY")).toLongLong();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbRecordNo"))->text(), QStringLiteral("No. %1").arg(stored));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    // The closing 4 is the travel category's number, not the four cabins typed above.
    EXPECT_EQ(value(QStringLiteral("select P.NAME || ' ' || I.SERVICEPROVIDERNAME || ' ' || I.TRAVELCATEGORY_LINKNO "
                                   "from INVENTORY I join PROFILE P on P.PROFILENO = I.VENDOR_LINKNO where "
                                   "I.INVENTORYNO = :NO"),
                    {{QStringLiteral("NO"), stored}})
                  .toString(),
              InventoryVendor + QStringLiteral(" Aurora 4"));
    // Two names joined by a slash are one destination.
    EXPECT_EQ(value(QStringLiteral("select list(DESTINATION, '|') from INVENTORYDESTINATION where INVENTORY_LINKNO = :NO"),
                    {{QStringLiteral("NO"), stored}})
                  .toString(),
              QStringLiteral("Rome/Paris"));
    // Sorting in the inner select puts the details in the order of their numbers before they are
    // joined. Amounts are stored in hundredths, so 1,250.00 reads 125000.
    const QString details = QStringLiteral(
        "select list(QUANTITY || ' ' || DESCRIPTION || ' ' || PERPERSONBASE || ' ' || SINGLESUPPBASE, '|') from "
        "(select * from INVENTORYDETAIL where INVENTORY_LINKNO = :NO order by INVENTORYDETAILNO)");
    EXPECT_EQ(value(details, {{QStringLiteral("NO"), stored}}).toString(), QStringLiteral("4 Balcony 125000 30000"));
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbTotalBlocked"))->text(), QStringLiteral("4"));

    // A second detail, itemized: New, an amount in the Itemize window, Insert.
    click(child<QPushButton>(inventory, QStringLiteral("btnDetailNew")));
    quantity->selectAll();
    typeInto(quantity, QStringLiteral("2"));
    typeInto(child<QLineEdit>(inventory, QStringLiteral("edDetailDescription")), QStringLiteral("Inside"));
    // The handler must be registered before Itemize is clicked, because it does the work in the
    // window that click opens.
    whenDialog(QStringLiteral("fmInventoryItemize"), [](QWidget *itemize) {
        // A fresh agency has no description list, and the list is not free text.
        EXPECT_TRUE(child<QComboBox>(itemize, QStringLiteral("cbDescription"))->lineEdit()->isReadOnly());
        auto *base = child<QLineEdit>(itemize, QStringLiteral("edBase"));
        base->selectAll();
        typeInto(base, money("800.00"));
        auto *percent = child<QLineEdit>(itemize, QStringLiteral("edTaxPercent"));
        percent->selectAll();
        typeInto(percent, money("7.50"));
        pressTab(percent);
        click(child<QPushButton>(itemize, QStringLiteral("bInsert")));
        // 7.50 percent of 800.00 is 60.00, which makes 860.00 with the base.
        EXPECT_EQ(child<QLineEdit>(itemize, QStringLiteral("edTotTotalFare"))->text(), money("860.00"));
        click(child<QPushButton>(itemize, QStringLiteral("bOk")));
    });
    click(child<QPushButton>(inventory, QStringLiteral("btnItemize")));
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbTotal1"))->text(), money("860.00"));
    // Unlike the first detail, this one is inserted explicitly before Apply.
    click(child<QPushButton>(inventory, QStringLiteral("btnDetailInsert")));
    day.messages.clear();
    click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    // The itemized base of 800.00 becomes the detail's base without the tax; no single supplement
    // was entered, hence 0.
    EXPECT_EQ(value(details, {{QStringLiteral("NO"), stored}}).toString(),
              QStringLiteral("4 Balcony 125000 30000|2 Inside 80000 0"));
    // Only the second detail was itemized, so a single row is expected: tax 6000 is 7.50 percent
    // (750) of 80000.
    EXPECT_EQ(value(QStringLiteral("select list(I.QUANTITY || ' ' || I.BASE || ' ' || I.TAX || ' ' || I.TAXPERCENT) from INVENTORYITEMIZE I "
                                   "join INVENTORYDETAIL D on D.INVENTORYDETAILNO = I.INVENTORYDETAIL_LINKNO where "
                                   "D.INVENTORY_LINKNO = :NO"),
                    {{QStringLiteral("NO"), stored}})
                  .toString(),
              QStringLiteral("100 80000 6000 750"));
    // Four balcony cabins and two inside ones.
    EXPECT_EQ(child<QLabel>(inventory, QStringLiteral("lbTotalBlocked"))->text(), QStringLiteral("6"));
    screenshot(inventory, QStringLiteral("inventory_saved"));
    click(close);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
}
