/*
 * Drives the pull of inventory units into a res card's reservations tab against a real test
 * database and checks both the stored rows and the open window. The shared setup seeds inventory
 * and travelers first and opens the window afterwards. One group of tests fills the tab's pull
 * list by hand and calls ApplyInventoryPull with a table-backed module that can imitate competing
 * sales and server errors. The other registers scripted services and goes through PullInventory or
 * its button, so that filter, query, pick window and apply run in sequence. What is left is judged
 * by the free shares, the stored reservations and the messages shown.
 */
#include "rescardwindowfixture.h"
#include "tableinventory.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/inventorypullservices.h"
#include "features/rescards/ui/tfrresreservations.h"
#include "ui/cdslistview.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

/**
 * A saved res card of client 100 with three travelers (ANN and BEN adults,
 * CY a child), and two inventory records: 500 Air of vendor 200 with detail
 * 510 of three free seats 5101-5103, 600 Hotel with detail 610 of one free
 * room 6101.
 */
class ReservationsTabPull : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // RESRVTNPASSENGERS rows carry an INVENTORYINSTANCE_LINKNO, so they are emptied before the
        // instances, and the instances before INVENTORY itself.
        for (const char *table : {"RESCARDAMOUNT", "RESPROVPASSENGERS", "RESCARDSEGMENT", "RESCARDPROVIDER",
                                  "RESRVTNPASSENGERS", "INVENTORYINSTANCE", "INVENTORYITEMIZE", "INVENTORYITIN",
                                  "INVENTORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The module reaches the database only through these two static hooks in this setup, so
        // they are set before any test applies a pull. The lambdas capture nothing and therefore
        // do not depend on the fixture object of one test.
        TableInventory::ServerModuleFixture_run = [](const QString &sql) { run(sql); };
        TableInventory::SchemaTestFixture_database = []() -> FbAttachment & { return database(); };
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (200, 'V', "
            "'SKY AIR', 1)");
        seedInventory(500, 1, 510, {5101, 5102, 5103});
        seedInventory(600, 2, 610, {6101});
        rescardNo = savedRescard();
        // This update reaches every traveler the card has so far, so it must run before CY is
        // inserted. In the other order the child would become an adult and the count of two adults
        // would no longer hold.
        run(QStringLiteral("update RESCARDPASSENGERS set PASSTYPE = 'Adult' where RESCARD_LINKNO = %1").arg(rescardNo));
        run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, PASSLASTNAME, "
                           "PASSFIRSTNAME, PASSTYPE, AGENCY_LINKNO) values (8003, %1, 'SMITH/CY', 'SMITH', 'CY', "
                           "'Child', 1)")
                .arg(rescardNo));
        // The window opens only after all rows are written, so that what it loads already includes
        // the third traveler.
        form = open(rescardNo);
        tab = form->ReservationsTab();
    }

    // Writes one inventory record with a single detail line whose QUANTITY is the number of shares
    // given, then creates exactly those shares under fixed numbers so that tests can name them.
    static void seedInventory(qint64 no, int category, qint64 detail, std::initializer_list<qint64> shares)
    {
        // The first arg() replaces each %1, so record 500 also gets GROUPID GRP500 and
        // confirmation number INV500. The first of these is expected on the reservation later.
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, GROUPID, "
                           "CONFIRMATIONNUMBER, AGENCY_LINKNO) values (%1, 200, %2, 'GRP%1', 'INV%1', 1)")
                .arg(no)
                .arg(category));
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, "
                           "UNITBASE, UNITTAX, UNITCOMM, PERPERSONBASE, PERPERSONTAX, PERPERSONCOMM, GROUPRATECODE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, 'Block', 10000, 1000, 500, 20000, 2000, 1000, 'RATE%1', 1)")
                .arg(detail)
                .arg(no)
                .arg(int(shares.size())));
        // The test numbers the line's units itself: those the database made for its quantity go.
        run(QStringLiteral("delete from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = %1").arg(detail));
        for (qint64 share : shares)
            addShare(detail, share);
    }

    // Adds one free unit to a detail line. A SHAREQTY of 1 means free here, because freeShares()
    // lists the rows above zero. QUANTITY on the detail is left as it was.
    static void addShare(qint64 detail, qint64 share)
    {
        run(QStringLiteral("insert into INVENTORYINSTANCE (INVENTORYINSTANCENO, INVENTORYDETAIL_LINKNO, SHAREQTY, "
                           "AGENCY_LINKNO) values (%1, %2, 1, 1)")
                .arg(share)
                .arg(detail));
    }

    // Appends lines of inventory number, detail number and unit count to the tab's pull list, as
    // the pick window would. Lines already in the list stay, so a second call adds to the first.
    void choose(std::initializer_list<std::tuple<qint64, qint64, int>> lines)
    {
        DataSet &list = tab->InvDetailList();
        for (const auto &[inventory, detail, count] : lines) {
            list.append();
            list.fieldByName("INVENTORYNO").setAsLargeInt(inventory);
            list.fieldByName("INVENTORYDETAILNO").setAsLargeInt(detail);
            list.fieldByName("COUNT").setAsInteger(count);
            list.post();
        }
    }

    /// The shares still free, in number order.
    static QString freeShares()
    {
        // The inner select sorts before list() joins the numbers, which gives the tests a fixed
        // string to compare, such as 5101,5102,5103,6101. It covers all inventory records, so a
        // test also notices units taken from the wrong one.
        return value("select list(INVENTORYINSTANCENO, ',') from (select INVENTORYINSTANCENO from INVENTORYINSTANCE "
                     "where SHAREQTY > 0 order by INVENTORYINSTANCENO)")
            .toString();
    }

    // Counts rows in the database rather than in the window's dataset, so a reservation that
    // exists only on screen is not counted.
    int storedReservations()
    {
        return value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(rescardNo))
            .toInt();
    }

    qint64 rescardNo = 0;
    TfmRescard *form = nullptr;
    // Obtained from the form, so it has to be fetched again whenever a test reopens the window.
    TfrResReservations *tab = nullptr;
    TableInventory inventory;
};

TEST_F(ReservationsTabPull, three_units_for_two_adults_and_a_child_make_one_confirmed_reservation)
{
    choose({{500, 510, 3}});
    // Asserted rather than expected, since the checks below make no sense after a refusal. The
    // messages shown are printed to explain a failure.
    ASSERT_TRUE(tab->ApplyInventoryPull(inventory)) << messages.shown.join('|').toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    EXPECT_EQ(freeShares(), "6101");
    EXPECT_EQ(storedReservations(), 1);
    // Reads one column of the card's reservation. It filters by card only, so it relies on there
    // being a single reservation, which the check just above establishes.
    auto column = [this](const char *name) {
        return value(QStringLiteral("select %1 from RESCARDRESERVATION where RESCARD_LINKNO = %2")
                         .arg(QLatin1String(name))
                         .arg(rescardNo));
    };
    EXPECT_EQ(column("RESCONFSTATUS_LINKNO").toInt(), 2);
    EXPECT_EQ(column("VENDOR_LINKNO").toInt(), 200);
    EXPECT_EQ(column("GROUPID").toString(), "GRP500");
    // Counts traveler rows tied to the seeded seats. Three rows alone could share a seat, but
    // together with the free list being down to 6101 they show that all three seats were used.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESRVTNPASSENGERS p join RESCARDRESERVATION r on "
                                   "r.RESERVATIONNO = p.RESERVATION_LINKNO where r.RESCARD_LINKNO = %1 and "
                                   "p.INVENTORYINSTANCE_LINKNO between 5101 and 5103")
                      .arg(rescardNo))
                  .toInt(),
              3);
    // The window shows the saved reservation and nothing left to save.
    EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 1);
    EXPECT_GT(form->dmRes().cdsResvtn().fieldByName("RESERVATIONNO").asLargeInt(), 0);
    EXPECT_EQ(tab->listview->ItemCount(), 1);
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_EQ(column("CHARGEDAS").toInt(), 3);
    // The total equals the line's UNITBASE of 10000 even though three units are charged.
    EXPECT_EQ(column("TOTALBASE").toLongLong(), 10000);
}

TEST_F(ReservationsTabPull, a_refused_pull_writes_nothing)
{
    // One refusal: the lines to pull, how many units another session takes, the scripted server
    // answers, and the expected message and free shares. The initializer_list member does not own
    // its elements. They live as long as the cases array because they are written directly in its
    // initializer, so a Case should not be filled from a temporary list elsewhere.
    struct Case
    {
        const char *name;
        std::initializer_list<std::tuple<qint64, qint64, int>> lines;
        int concurrentSales;
        std::deque<QString> failures;
        QString message;
        QString freeAfter;
    };
    // In the first case the three seats would suffice, but two rooms are asked for and only 6101
    // exists, so the seats must stay free too. In the second the competing sale keeps 5101,
    // leaving 5102 and 5103: a refusal gives back the pull's own units, not those sold to others.
    const Case cases[] = {
        {"the second line is short", {{500, 510, 3}, {600, 610, 2}}, 0, {},
         "There is no more available Inventory.", "5101,5102,5103,6101"},
        {"another session takes a seat first", {{500, 510, 3}}, 1, {},
         "There is no more available Inventory.", "5102,5103,6101"},
        {"the server refuses the second line", {{500, 510, 3}, {600, 610, 1}}, 0, {"", "lock conflict"},
         "Error Saving Res Card: lock conflict", "5101,5102,5103,6101"},
        {"a line without inventory", {{0, 0, 1}}, 0, {}, "Inventory has no Detail records.", "5101,5102,5103,6101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Frees every share again, because the second case leaves 5101 sold and the following ones
        // expect it to be free.
        run("update INVENTORYINSTANCE set SHAREQTY = 1");
        form->dmRes().LoadResCard(rescardNo);
        DataSet &list = tab->InvDetailList();
        // A refused pull may leave its lines in the list, and choose() only appends, so the list
        // is emptied row by row before the next case.
        while (!list.isEmpty()) {
            list.first();
            list.deleteRow();
        }
        choose(c.lines);
        // A new module for each case keeps the scripted sales and failures of one from reaching
        // the next.
        TableInventory module;
        module.concurrentSales = c.concurrentSales;
        module.failures = c.failures;
        messages.shown.clear();
        EXPECT_FALSE(tab->ApplyInventoryPull(module));
        // Comparing the whole list also proves that the user sees exactly one message for each
        // refusal.
        EXPECT_EQ(messages.shown, QStringList{c.message});
        EXPECT_EQ(freeShares(), c.freeAfter);
        EXPECT_EQ(storedReservations(), 0);
        // Nothing may linger in the window either: a reservation or reminder left in memory could
        // be written by a later save.
        EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 0);
        EXPECT_TRUE(form->dmRes().CachedReminderList().isEmpty());
    }
}

TEST_F(ReservationsTabPull, a_seat_sold_meanwhile_is_replaced_by_a_free_one)
{
    // With 5104 there are four seats. One goes to the other session, and the remaining three still
    // cover the request, unlike the same sale in the refusal cases, where only two were left.
    addShare(510, 5104);
    inventory.concurrentSales = 1;
    choose({{500, 510, 3}});
    ASSERT_TRUE(tab->ApplyInventoryPull(inventory)) << messages.shown.join('|').toStdString();
    // The lost seat makes the pull read the free units a second time instead of giving up.
    EXPECT_EQ(inventory.refreshes, 2);
    EXPECT_EQ(freeShares(), "6101");
    EXPECT_EQ(storedReservations(), 1);
    EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 1);
}

TEST_F(ReservationsTabPull, the_pull_needs_a_saved_res_card_with_travelers)
{
    form->SetRecordChanged(true);
    tab->PullInventory();
    EXPECT_EQ(messages.shown, QStringList{"Apply changes to Res Card before pulling from Inventory."});
    // The unsaved-changes check comes first in PullInventory, so the flag must be cleared for the
    // call below to reach the traveler check.
    form->SetRecordChanged(false);

    run(QStringLiteral("delete from RESCARDPASSENGERS where RESCARD_LINKNO = %1").arg(rescardNo));
    form->dmRes().LoadResCard(rescardNo);
    messages.shown.clear();
    tab->PullInventory();
    EXPECT_EQ(messages.shown, QStringList{"Please enter Res Card travelers."});
    // Without group inventory registered the command stays off.
    EXPECT_FALSE(tab->btnInventory->isEnabled());
}

/**
 * Group inventory as its feature registers it: the pull filter (each call
 * recorded, the query answering rows as scripted) and the pick window,
 * which chooses the scripted lines into the tab's pull list.
 */
class ScriptedInventoryServices final : public InventoryPullServices
{
public:
    // Registers itself on construction and keeps what SetInstance returns, which the destructor
    // puts back. Nested instances must therefore end in reverse order. Since m_previous is
    // declared last, the other members already exist when the object is registered.
    ScriptedInventoryServices() : m_previous(SetInstance(this)) {}
    ~ScriptedInventoryServices() override { SetInstance(m_previous); }

    std::unique_ptr<InventoryPullModule> CreateInventoryModule() override
    {
        ++modulesMade;
        return std::make_unique<TableInventory>();
    }
    bool ShowPullInvFilter(QWidget *, const FilterPresets &presets) override
    {
        groupPresets << presets.GroupName;
        return true;
    }
    // Takes the scripted answers from the front, and answers true once they run out. With false
    // and true scripted, the first query is empty and all later ones find rows.
    bool QueryHasRows() override
    {
        const bool rows = queryAnswers.empty() || queryAnswers.front();
        if (!queryAnswers.empty())
            queryAnswers.pop_front();
        return rows;
    }
    Pick PickInventory(QWidget *, InventoryPullModule &, int, int) override { return {}; }
    // Notes the traveler counts it was asked for, then fills the pull list and accepts at once.
    // The module is not consulted, so lines that cannot be met would only be refused when the pull
    // is applied.
    Pick PickForRescard(QWidget *, InventoryPullModule &, int NoOfPax, int NoOfAdults, DataSet &PullList) override
    {
        pickedFor << QStringLiteral("%1 travelers, %2 adults").arg(NoOfPax).arg(NoOfAdults);
        for (const auto &[inventory, detail, count] : lines) {
            PullList.append();
            PullList.fieldByName("INVENTORYNO").setAsLargeInt(inventory);
            PullList.fieldByName("INVENTORYDETAILNO").setAsLargeInt(detail);
            PullList.fieldByName("COUNT").setAsInteger(count);
            PullList.post();
        }
        Pick pick;
        pick.Accepted = true;
        return pick;
    }
    bool LookUpInventoryLink(qint64, qint64 &, qint64 &) override { return false; }
    void ShowInventoryRecord(QWidget *, qint64, qint64) override {}

    std::deque<bool> queryAnswers;
    QList<std::tuple<qint64, qint64, int>> lines;
    QStringList groupPresets;
    QStringList pickedFor;
    int modulesMade = 0;

private:
    InventoryPullServices *m_previous;
};

/// The same res card, opened while group inventory is registered.
class ReservationsTabRegisteredPull : public ReservationsTabPull
{
protected:
    // As a member it is built before SetUp runs, so the services are already registered when the
    // window opens and decides whether its inventory commands are enabled.
    ScriptedInventoryServices services;
};

TEST_F(ReservationsTabRegisteredPull, the_inventory_button_runs_the_registered_filter_and_pick_window)
{
    ASSERT_TRUE(tab->btnInventory->isEnabled());
    ASSERT_TRUE(tab->miInventory->isEnabled());
    // The group name is changed in the database, so the window is closed and reopened to load it,
    // and the tab pointer is renewed with it.
    run(QStringLiteral("update RESCARD set GROUPNAME = 'ALUMNI' where RESCARDNO = %1").arg(rescardNo));
    form->close();
    form = open(rescardNo);
    tab = form->ReservationsTab();
    // The first query finds nothing; the user asks for a new one, which finds the records.
    services.queryAnswers = {false, true};
    services.lines = {{500, 510, 3}};
    tab->btnInventory->click();

    EXPECT_EQ(messages.shown, QStringList{"No Inventory Records meet your search Criteria. Do you want a new query?"});
    // The filter is shown twice: first with the card's group name, then blank for the new query.
    EXPECT_EQ(services.groupPresets, (QStringList{"ALUMNI", ""}));
    EXPECT_EQ(services.pickedFor, QStringList{"3 travelers, 2 adults"});
    // One module serves the whole pull, including the repeated query.
    EXPECT_EQ(services.modulesMade, 1);
    EXPECT_EQ(freeShares(), "6101");
    EXPECT_EQ(storedReservations(), 1);
    EXPECT_EQ(tab->listview->ItemCount(), 1);
    EXPECT_FALSE(form->RecordChanged());
}

TEST_F(ReservationsTabRegisteredPull, no_at_the_new_query_question_ends_the_pull_unchanged)
{
    // Makes the message stub answer No to the question.
    messages.yes = false;
    // Only one answer is scripted. If the pull queried again, the default of true would lead to
    // the pick window, and the empty pickedFor below would expose it.
    services.queryAnswers = {false};
    services.lines = {{500, 510, 3}};
    tab->PullInventory();
    EXPECT_EQ(messages.shown, QStringList{"No Inventory Records meet your search Criteria. Do you want a new query?"});
    EXPECT_TRUE(services.pickedFor.isEmpty());
    EXPECT_EQ(storedReservations(), 0);
    EXPECT_EQ(freeShares(), "5101,5102,5103,6101");
}
