// Group inventory, more of an agent's day: with the agency's destinations listed by region, the administrator
// blocks rooms for a city tour checking destinations off the list a region offers, and finds the detail grid
// as she left it in the next inventory window; from the client's res card the agent looks at the blocked sailing read-only
// from the pull list.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace journey;

namespace {

// What an agency's installation brings and no window of this version keeps: the destinations of the world
// regions the agency lists (Europe 5 and Asia 6 are installed earlier in the day), to be checked off a list.
void installDestinations()
{
    HomeInUse home;
    execute(QStringLiteral("update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, "
                           "AGENCY_LINKNO) values (22, 'Destinations', 40, 'N', 1) matching (KSPLOOKUPCATNO, "
                           "AGENCY_LINKNO)"));
    const struct
    {
        int no;
        const char *name;
        int region;
    } destinations[] = {{9101, "Rome", 5}, {9102, "Paris", 5}, {9103, "Tokyo", 6}};
    for (const auto &d : destinations)
        execute(QStringLiteral("update or insert into DESTBYREGION (DESTBYREGIONNO, DESTBYREGIONSTR, REGION_LINKNO) "
                               "values (:No, :Name, :Region) matching (DESTBYREGIONNO)"),
                {{QStringLiteral("No"), d.no}, {QStringLiteral("Name"), QString::fromLatin1(d.name)},
                 {QStringLiteral("Region"), d.region}});
}

QStringList listed(const QListWidget *list, bool checkedOnly = false)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    }
    return texts;
}

/// Ticks a destination the way a user does: the row, then the space bar.
void tick(QListWidget *list, const QString &destination)
{
    const QList<QListWidgetItem *> found = list->findItems(destination, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << destination.toStdString();
    clickRow(list, list->row(found.first()));
    QTest::keyClick(list, Qt::Key_Space);
}

/// Drags the right edge of a column's header by `by` pixels; answers the column's new width.
int dragColumnEdge(QTableWidget *grid, int column, int by)
{
    QHeaderView *header = grid->horizontalHeader();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + by / 2, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + by, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + by, y));
    return header->sectionSize(column);
}

constexpr int DescriptionColumn = 2;

} // namespace

TEST_F(Journey, the_agency_blocks_a_city_tour_checking_the_destinations_its_regions_offer)
{
    installDestinations();
    Day day;
    int keptWidth = 0;
    {
        choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Inventory")});
        QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
        ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
        auto *destinations = child<QListWidget>(inventory, QStringLiteral("clbDestination"));
        EXPECT_TRUE(destinations->isVisible());
        EXPECT_FALSE(child<QComboBox>(inventory, QStringLiteral("cbDestination"))->isVisible());
        EXPECT_EQ(listed(destinations), QStringList({"Paris", "Rome", "Tokyo"}));

        chooseItem(child<QComboBox>(inventory, QStringLiteral("cbTravelCategory")), QStringLiteral("Tour"));
        auto *region = child<QComboBox>(inventory, QStringLiteral("cbRegion"));
        chooseItem(region, QStringLiteral("Asia"));
        EXPECT_EQ(listed(destinations), QStringList({"Tokyo"}));
        tick(destinations, QStringLiteral("Tokyo"));
        chooseItem(region, QStringLiteral("Europe"));
        // Europe's destinations, and Tokyo still checked.
        EXPECT_EQ(listed(destinations), QStringList({"Paris", "Rome", "Tokyo"}));
        tick(destinations, QStringLiteral("Rome"));
        EXPECT_EQ(listed(destinations, true), QStringList({"Rome", "Tokyo"}));
        screenshot(inventory, QStringLiteral("inventory_destinations_by_region"));

        typeInto(child<QComboBox>(inventory, QStringLiteral("cbVendor"))->lineEdit(), QStringLiteral("Air France"));
        typeInto(child<QComboBox>(inventory, QStringLiteral("cbProvider"))->lineEdit(), QStringLiteral("City Lights"));
        typeInto(child<QLineEdit>(inventory, QStringLiteral("edDescription")), QStringLiteral("Two capitals"));
        auto *quantity = child<QLineEdit>(inventory, QStringLiteral("edDetailQuantity"));
        quantity->selectAll();
        typeInto(quantity, QStringLiteral("3"));
        typeInto(child<QLineEdit>(inventory, QStringLiteral("edDetailDescription")), QStringLiteral("Double room"));
        day.messages.clear();
        click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
        EXPECT_EQ(day.messages.seen(), QStringList());
        EXPECT_EQ(value(QStringLiteral("select list(D.DESTINATION, '|') from (select D.DESTINATION from "
                                       "INVENTORYDESTINATION D join INVENTORY I on I.INVENTORYNO = D.INVENTORY_LINKNO "
                                       "where I.DESCRIPTION = 'Two capitals' order by D.DESTINATION) D"))
                      .toString(),
                  QStringLiteral("Rome|Tokyo"));
        EXPECT_EQ(value(QStringLiteral("select REGION_LINKNO from INVENTORY where DESCRIPTION = 'Two capitals'")).toInt(), 5);

        // She widens the detail grid's Description column and closes the window.
        auto *details = child<QTableWidget>(inventory, QStringLiteral("grDetails"));
        const int before = details->columnWidth(DescriptionColumn);
        keptWidth = dragColumnEdge(details, DescriptionColumn, 90);
        EXPECT_GT(keptWidth, before + 40);
        click(child<QPushButton>(inventory, QStringLiteral("btnCancel")));
        ASSERT_TRUE(waitForGone(QStringLiteral("fmInventory")));
    }

    // The next inventory she opens lays the grid out as she left it.
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Inventory")});
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QTableWidget>(inventory, QStringLiteral("grDetails"))->columnWidth(DescriptionColumn), keptWidth);
    click(child<QPushButton>(inventory, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
}

TEST_F(Journey, the_agent_views_the_blocked_sailing_read_only_from_the_pull_list)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *inventory = child<QAbstractButton>(tab, QStringLiteral("btnInventory"));
    ASSERT_TRUE(waitUntil([inventory] { return inventory->isEnabled(); }));

    whenDialog(QStringLiteral("fmInvQueryL2Pull"), [](QWidget *filter) {
        chooseItem(child<QComboBox>(filter, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        click(child<QPushButton>(filter, QStringLiteral("btnOk")));
    });
    QString viewed;
    bool viewReadOnly = false;
    bool launchOffered = false;
    bool launchEnabled = true;
    whenDialog(QStringLiteral("fmInventoryPull"), [&](QWidget *pull) {
        auto *list = child<QAbstractItemView>(pull, QStringLiteral("listview"));
        const int row = waitForRow(list, QStringLiteral("Balcony"));
        ASSERT_GE(row, 0);
        clickRow(list, row);
        auto *launch = pull->findChild<QAction *>(QStringLiteral("PullFromInventoryandLaunchTidewire1"));
        ASSERT_NE(launch, nullptr);
        launchOffered = launch->isVisible();
        launchEnabled = launch->isEnabled();
        whenDialog(QStringLiteral("fmInventoryView"), [&](QWidget *view) {
            viewed = child<QLineEdit>(view, QStringLiteral("edDescription"))->text();
            viewReadOnly = !child<QComboBox>(view, QStringLiteral("cbVendor"))->isEnabled()
                           && !child<QPushButton>(view, QStringLiteral("btnOK"))->isVisible();
            screenshot(view, QStringLiteral("inventory_view"));
            click(child<QPushButton>(view, QStringLiteral("btnCancel")));
        });
        click(child<QPushButton>(pull, QStringLiteral("bView")));
        waitForGone(QStringLiteral("fmInventoryView"));
        click(child<QPushButton>(pull, QStringLiteral("bCancel")));
    });
    click(inventory);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInventoryPull")));
    EXPECT_EQ(viewed, QStringLiteral("Baltic sailing"));
    EXPECT_TRUE(viewReadOnly);
    // The sailing's vendor is linked to a supplier provider earlier in the day: the item acts.
    EXPECT_TRUE(launchOffered);
    EXPECT_TRUE(launchEnabled);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
