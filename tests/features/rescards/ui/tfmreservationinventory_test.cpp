/*
 * Pulls inventory space into an open reservation and checks the seats taken, the links stored and
 * the messages shown. window->DoInventory() asks the registered InventoryPullServices for a
 * filter, for rows and for a pick, then allocates through the module those services created. The
 * first suite answers from scripts that a test fills before the pull; the second puts the real
 * filter and pull windows in their place and drives them as modal dialogs. The shared state is
 * SHAREQTY in INVENTORYINSTANCE: 1 is a free seat or room, 0 a taken one. Services are handed over
 * as plain pointers, so the order of set-up and tear-down matters.
 */
#include "reservationfixture.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "tableinventory.h"

#include "data/dataset/fielddefs.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/inventorypull.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/inventory/ui/inventorypullwindows.h"
#include "features/inventory/ui/tfminvqueryl2.h"
#include "features/inventory/ui/tfrinventorypull.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/rescards/client/inventorypullservices.h"
#include "shell/modaldriver.h"
#include "ui/cdslistview.h"

#include <QPushButton>
#include <QToolButton>

#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <tuple>

namespace {

/// The pull dialogs answering from scripts, and the instance look-up over the tables.
class ScriptedPullServices final : public InventoryPullServices
{
public:
    // Registers itself on construction and keeps the instance it replaces; the destructor puts
    // that one back, so replacements must be undone in reverse order.
    ScriptedPullServices() : m_previous(SetInstance(this)) {}
    ~ScriptedPullServices() override { SetInstance(m_previous); }

    // The caller owns the module, while `inventory` keeps a plain pointer through which a test
    // reads the counters afterwards. `prepare` runs before the caller gets the module, so scripted
    // sales and failures are in place from its first use.
    std::unique_ptr<InventoryPullModule> CreateInventoryModule() override
    {
        auto module = std::make_unique<TableInventory>();
        inventory = module.get();
        if (prepare)
            prepare(*module);
        return module;
    }
    // Records the presets and takes the next answer. With no answer left it acts as Cancel, which
    // ends a pull that asks for more filters than the test planned.
    bool ShowPullInvFilter(QWidget *, const FilterPresets &presets) override
    {
        filters.push_back(presets);
        if (filterAnswers.empty())
            return false;
        const bool ok = filterAnswers.front();
        filterAnswers.pop_front();
        return ok;
    }
    // An empty script means that rows were found, the opposite of the filter's default, so a test
    // lists answers here just for queries that come back empty.
    bool QueryHasRows() override
    {
        if (rowAnswers.empty())
            return true;
        const bool rows = rowAnswers.front();
        rowAnswers.pop_front();
        return rows;
    }
    // Notes the traveler counts before looking at the script, so they are recorded even when no
    // pick is left and a default Pick goes back.
    Pick PickInventory(QWidget *, InventoryPullModule &, int NoOfPax, int NoOfAdults) override
    {
        pickedFor << QStringLiteral("%1 travelers, %2 adults").arg(NoOfPax).arg(NoOfAdults);
        if (picks.empty())
            return {};
        const Pick pick = picks.front();
        picks.pop_front();
        return pick;
    }
    // The res card's pull window is not this editor's.
    Pick PickForRescard(QWidget *, InventoryPullModule &, int, int, DataSet &) override { return {}; }
    // Follows a share to its detail line and on to its record: 6101 gives 610, which gives 600.
    // Both results are cleared first, so they are 0 when the share is not found. `lookUp` and
    // `inventoryOf` must be set before the call, as an empty std::function throws.
    bool LookUpInventoryLink(qint64 InstanceNo, qint64 &InventoryNo, qint64 &InvDetailNo) override
    {
        InvDetailNo = 0;
        InventoryNo = 0;
        const QVariant detail = lookUp(InstanceNo);
        if (!detail.isValid())
            return false;
        InvDetailNo = detail.toLongLong();
        InventoryNo = inventoryOf(InvDetailNo);
        return true;
    }
    // Opens nothing; it notes the numbers as "600/610" for the test to compare.
    void ShowInventoryRecord(QWidget *, qint64 InventoryNo, qint64 InvDetailNo) override
    {
        shownRecords << QStringLiteral("%1/%2").arg(InventoryNo).arg(InvDetailNo);
    }

    static Pick chosen(qint64 inventoryNo, qint64 detailNo)
    {
        Pick pick;
        pick.Accepted = true;
        pick.InventoryNo = inventoryNo;
        pick.InvDetailNo = detailNo;
        return pick;
    }

    // The three scripts are used up from the front, one entry per call.
    std::deque<bool> filterAnswers;
    std::deque<bool> rowAnswers;
    std::deque<Pick> picks;
    QList<FilterPresets> filters;
    QStringList pickedFor;
    QStringList shownRecords;
    // Not owned: points to the module created last and is valid as long as its owner keeps it.
    TableInventory *inventory = nullptr;
    // Optional, unlike the two look-ups below it.
    std::function<void(TableInventory &)> prepare;
    std::function<QVariant(qint64)> lookUp;
    std::function<qint64(qint64)> inventoryOf;

private:
    InventoryPullServices *m_previous;
};

/// The res card module's neighbours: the real new-res-card defaults module, one login, no reminders stored.
class PullRescardServices final : public RescardClientServices
{
public:
    // The defaults module is created on the given connection, so this object must be destroyed
    // before that connection is.
    explicit PullRescardServices(TDMAppServerClient *connection)
        : m_defaults(CreateClientDM<TdmNewRescardDefaultClient>(connection))
    {
    }
    bool RescardReminderExists(qint64, const QDateTime &, const QString &, bool, bool, const QTime &) override
    {
        return false;
    }
    TdmNewRescardDefaultClient &dmNewRescardDefault() override { return *m_defaults; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    void GetBranchItinInvoiceDefaults(int, qint64, TResInvSettings &, DataSet &) override {}

private:
    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
};

/**
 * A saved res card with a Hotel reservation for two travelers, and two
 * inventory records: 500 Air (vendor 203) with detail 510 of three free seats
 * 5101-5103, and 600 Hotel (vendor 200) with detail 610 of one free room 6101.
 */
class ReservationInventoryPullTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the seeds need the database and the services need the
        // connection and the module.
        ReservationFixture::SetUp();
        // The seeds insert the same fixed numbers for every test, so rows from an earlier test
        // would collide with them.
        for (const char *table : {"INVENTORYINSTANCE", "INVENTORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // TableInventory reaches the database through these two static hooks, so they are set
        // before a pull can create one.
        TableInventory::ServerModuleFixture_run = [](const QString &sql) { run(sql); };
        TableInventory::SchemaTestFixture_database = []() -> FbAttachment & { return database(); };
        seedInventory(500, Airline, 1, 510, {5101, 5102, 5103});
        seedInventory(600, HotelVendor, 2, 610, {6101});
        rescardServices = std::make_unique<PullRescardServices>(m_factory->dmDBConnection());
        // The module gets a plain pointer; TearDown takes it back before the object is destroyed.
        module->SetServices(rescardServices.get());
        pull.lookUp = [](qint64 share) {
            return value(QStringLiteral("select INVENTORYDETAIL_LINKNO from INVENTORYINSTANCE where "
                                        "INVENTORYINSTANCENO = %1")
                             .arg(share));
        };
        pull.inventoryOf = [](qint64 detail) {
            return value(QStringLiteral("select INVENTORY_LINKNO from INVENTORYDETAIL where INVENTORYDETAILNO = %1")
                             .arg(detail))
                .toLongLong();
        };
    }

    // Tests that delete the window themselves leave a null pointer here, and deleting null does
    // nothing.
    void TearDown() override
    {
        // The window and the module go before the services they use, and those before the connection.
        delete window.data();
        module->SetServices(nullptr);
        rescardServices.reset();
        ReservationFixture::TearDown();
    }

    // Stores one record with one detail line and numbers its shares as the test wants them. The
    // line's quantity is the number of shares given, so {5101, 5102, 5103} makes a quantity of 3.
    static void seedInventory(qint64 no, qint64 vendor, int category, qint64 detail, std::initializer_list<qint64> shares)
    {
        // The number is used in three places: record 500 gets group GRP500 and confirmation number
        // INV500.
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, GROUPID, "
                           "CONFIRMATIONNUMBER, AGENCY_LINKNO) values (%1, %2, %3, 'GRP%1', 'INV%1', 1)")
                .arg(no)
                .arg(vendor)
                .arg(category));
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, "
                           "UNITBASE, UNITTAX, UNITCOMM, PERPERSONBASE, PERPERSONTAX, PERPERSONCOMM, GROUPRATECODE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, 'Block', 10000, 1000, 500, 20000, 2000, 1000, 'RATE%1', 1)")
                .arg(detail)
                .arg(no)
                .arg(int(shares.size())));
        // The test numbers the line's units itself: those the database made for its quantity go.
        run(QStringLiteral("delete from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = %1").arg(detail));
        // One row per seat or room, with SHAREQTY 1 for free.
        for (qint64 share : shares)
            run(QStringLiteral("insert into INVENTORYINSTANCE (INVENTORYINSTANCENO, INVENTORYDETAIL_LINKNO, SHAREQTY, "
                               "AGENCY_LINKNO) values (%1, %2, 1, 1)")
                    .arg(share)
                    .arg(detail));
    }

    /// One filter with rows and the pick of `detail`.
    void willPick(qint64 inventoryNo, qint64 detail)
    {
        // Both scripts are replaced, not extended, so answers left from an earlier pull cannot
        // slip in. A second filter in the same pull finds no answer and counts as Cancel.
        pull.filterAnswers = {true};
        pull.picks = {ScriptedPullServices::chosen(inventoryNo, detail)};
    }

    /// Adds travelers to the res card and the reservation, saved.
    void addTravelers(std::initializer_list<const char *> firstNames)
    {
        // The travelers go onto the res card first; the loop further down then links those that
        // the reservation does not have yet.
        for (const char *first : firstNames) {
            DataSet &pass = module->cdsResPass();
            pass.append();
            pass.fieldByName("PASSLASTNAME").setAsString("SMITH");
            pass.fieldByName("PASSFIRSTNAME").setAsString(QLatin1String(first));
            pass.fieldByName("PASSNAME").setAsString(QStringLiteral("SMITH/%1").arg(QLatin1String(first)));
            pass.post();
        }
        DataSet &onReservation = module->cdsResvtnPass();
        // The rows appended below are not given a reservation number here, so the cursor must
        // stand on the reservation they belong to.
        module->cdsResvtn().first();
        DataSet &pass = module->cdsResPass();
        for (pass.first(); !pass.eof(); pass.next()) {
            const qint64 traveler = pass.fieldByName("RESCARDPASSENGERNO").asLargeInt();
            // Travelers already on the reservation are skipped, otherwise they would be linked
            // twice.
            if (onReservation.locate(QStringLiteral("RESCARDPASSENGER_LINKNO"), {traveler}))
                continue;
            onReservation.append();
            onReservation.fieldByName("RESCARDPASSENGER_LINKNO").setAsLargeInt(traveler);
            onReservation.post();
        }
        // A pull is refused while the res card has unsaved changes, so the travelers are stored
        // and the card is loaded again.
        module->ApplyUpdates(QStringLiteral("Res Card"));
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    // Relies on the numbering of the seeds: detail 510 has shares 5101 to 5103. A share that does
    // not exist reads as 0 and is left out, so 610 can give at most "6101". Later shares, such as
    // 7104 of detail 710, are not looked at.
    QString freeShares(qint64 detail)
    {
        QStringList free;
        for (qint64 share = detail * 10 + 1; share <= detail * 10 + 3; ++share)
            if (value(QStringLiteral("select SHAREQTY from INVENTORYINSTANCE where INVENTORYINSTANCENO = %1").arg(share))
                    .toInt()
                > 0)
                free << QString::number(share);
        return free.join(u',');
    }

    // Reads the stored links, not the dataset. They come sorted by share number, so "5101,5102"
    // tells which seats were taken and not which traveler has which; a traveler without a seat
    // appears as "null".
    QString storedTravelerLinks()
    {
        QStringList links;
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
                          QStringLiteral("select INVENTORYINSTANCE_LINKNO from RESRVTNPASSENGERS where "
                                         "RESERVATION_LINKNO = %1 order by INVENTORYINSTANCE_LINKNO")
                              .arg(reservationNo));
        query.execute(transaction);
        while (query.next())
            links << (query.value(0).isValid() ? query.value(0).toString() : QStringLiteral("null"));
        return links.join(u',');
    }

    ScriptedPullServices pull;
    std::unique_ptr<PullRescardServices> rescardServices;
};


// Both refusals must come before the first filter is shown, which the empty filter list proves at
// the end.
TEST_F(ReservationInventoryPullTest, APullIsRefusedWhileTheResCardHasUnsavedChangesOrTheReservationHasNoTravelers)
{
    openExisting();
    module->RescardRecordChanged = true;
    EXPECT_FALSE(window->DoInventory());
    module->RescardRecordChanged = false;
    DataSet &travelers = module->cdsResvtnPass();
    // Deleting moves the cursor, so each round starts again from the first row until the
    // reservation has no travelers.
    while (!travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    EXPECT_FALSE(window->DoInventory());
    EXPECT_EQ(messages.shown, (QStringList{"Apply changes to Res Card before pulling from Inventory.",
                                           "Please enter Reservation travelers."}));
    EXPECT_TRUE(pull.filters.isEmpty());
}

// Four travelers need four seats but just one room. The air pull finds three free and takes none
// of them; the hotel pull gives the single room 6101 to the reservation itself.
TEST_F(ReservationInventoryPullTest, AirTakesASeatPerTravelerWhileAHotelTakesOneRoom)
{
    struct Case
    {
        const char *name;
        qint64 inventory;
        qint64 detail;
        bool moreTravelers;
        bool pulled;
        const char *message;
        const char *freeAfter;
    };
    const Case cases[] = {
        {"air, three seats for four travelers", 500, 510, true, false, "There is no more available Inventory.",
         "5101,5102,5103"},
        {"hotel, one room for the same travelers", 600, 610, true, true, nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The travelers added for the first case are stored and still there in the second, so the
        // count keeps them from being added again.
        if (c.moreTravelers && module->cdsResPass().recordCount() < 4)
            addTravelers({"CAROL", "DAN"});
        openExisting();
        messages.shown.clear();
        willPick(c.inventory, c.detail);
        EXPECT_EQ(window->DoInventory(), c.pulled);
        EXPECT_EQ(messages.shown, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_EQ(freeShares(c.detail), QLatin1String(c.freeAfter));
        // The number of travelers reaches the pull window in both cases, also in the one that is
        // refused afterwards.
        EXPECT_TRUE(pull.pickedFor.last().startsWith(QLatin1String("4 travelers"))) << pull.pickedFor.last().toStdString();
        if (c.pulled) {
            EXPECT_EQ(stored("INVENTORYINSTANCE_LINKNO"), QStringLiteral("6101"));
            EXPECT_EQ(general().lInvLink->text(), QStringLiteral("1 Qty Pulled From Inventory"));
        } else {
            EXPECT_EQ(stored("INVENTORYINSTANCE_LINKNO"), QString());
        }
        // Deleted at once after closing, so the next case starts with a window of its own and not
        // with one still waiting for deletion.
        window->close();
        delete window.data();
    }
}

// Two travelers take the two lowest free seats, 5101 and 5102, and 5103 stays free. The vendor and
// the group of the inventory record also replace those of the reservation.
TEST_F(ReservationInventoryPullTest, APulledAirBlockStoresEachTravelersSeatAndShowsTheCount)
{
    openExisting();
    willPick(500, 510);
    ASSERT_TRUE(window->DoInventory());

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'\n').toStdString();
    EXPECT_EQ(storedTravelerLinks(), QStringLiteral("5101,5102"));
    EXPECT_EQ(freeShares(510), QStringLiteral("5103"));
    EXPECT_EQ(stored("VENDOR_LINKNO"), QStringLiteral("203"));
    EXPECT_EQ(stored("GROUPID"), QStringLiteral("GRP500"));
    EXPECT_EQ(general().lInvLink->text(), QStringLiteral("2 Qty Pulled From Inventory"));
    EXPECT_TRUE(general().lInvLink->isVisibleTo(&general()));
    EXPECT_EQ(general().InventoryLinkNo, 500);
    EXPECT_EQ(general().InventoryDetailNo, 510);
    EXPECT_EQ(general().vlVendor->Value(), Airline);
    // The pull has saved the res card itself, so the window has nothing left to write and the
    // reservation is still the same record.
    EXPECT_FALSE(window->RecordChanged());
    EXPECT_FALSE(window->IsNewRecord());
    EXPECT_TRUE(module->IsFromInventory);
    EXPECT_EQ(module->cdsResvtn().fieldByName("RESERVATIONNO").asLargeInt(), reservationNo);
}

// Traces three rounds. The first filter is accepted but finds no rows, and the question about a
// new query is answered yes; the second finds rows, but the pick asks for another query; the third
// is cancelled, which ends the pull with false.
TEST_F(ReservationInventoryPullTest, TheFirstFilterTakesTheGeneralTabsPresetsAndLaterOnesNone)
{
    openExisting();
    pull.filterAnswers = {true, true, false};
    pull.rowAnswers = {false, true};
    // An accepted pick with Requery set sends the pull back to the filter instead of allocating.
    InventoryPullServices::Pick requery;
    requery.Accepted = true;
    requery.Requery = true;
    pull.picks = {requery};
    EXPECT_FALSE(window->DoInventory());

    ASSERT_EQ(pull.filters.size(), 3);
    const InventoryPullServices::FilterPresets &first = pull.filters.at(0);
    EXPECT_EQ(first.TravelCat, 2);
    EXPECT_EQ(first.VendorNo, HotelVendor);
    EXPECT_EQ(first.GroupID, QStringLiteral("G1"));
    EXPECT_EQ(first.RateCode, QStringLiteral("RC1"));
    EXPECT_EQ(first.OverrideDefFilter, -1);
    // From the second filter on, the presets are -1 or empty, even though the reservation still
    // has its vendor, group and rate code.
    for (int later : {1, 2}) {
        const InventoryPullServices::FilterPresets &f = pull.filters.at(later);
        EXPECT_EQ(f.TravelCat, -1);
        EXPECT_EQ(f.VendorNo, -1);
        EXPECT_TRUE(f.GroupID.isEmpty() && f.RateCode.isEmpty() && f.GroupName.isEmpty());
    }
    EXPECT_EQ(messages.shown,
              QStringList{"No Inventory Records meet your search Criteria. Do you want a new query?"});
    EXPECT_FALSE(window->FirstQuery);
}

TEST_F(ReservationInventoryPullTest, ARecordWithoutDetailLinesIsRefused)
{
    openExisting();
    // A detail number of 0 stands for a record without lines.
    willPick(500, 0);
    EXPECT_FALSE(window->DoInventory());
    EXPECT_EQ(messages.shown, QStringList{"Inventory has no Detail records."});
}

// A second pull on a linked reservation asks first; No must leave the record, the links and the
// room alone.
TEST_F(ReservationInventoryPullTest, AnAlreadyLinkedReservationAsksAndNoChangesNothing)
{
    openExisting();
    willPick(600, 610);
    ASSERT_TRUE(window->DoInventory());
    // Frees the room again behind the reservation's back. Otherwise it would read as taken in any
    // case, and the last check could not show that the second attempt left it alone.
    run("update INVENTORYINSTANCE set SHAREQTY = 1 where INVENTORYINSTANCENO = 6101");
    const QStringList before = snapshot();
    messages.shown.clear();
    messages.yes = false;
    willPick(600, 610);
    EXPECT_FALSE(window->DoInventory());

    EXPECT_EQ(messages.shown,
              QStringList{"This Reservation already pulled from Inventory. Do you want to continue?"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(freeShares(610), QStringLiteral("6101"));
}

TEST_F(ReservationInventoryPullTest, ASeatSoldMeanwhileIsTriedAgainAfterReadingTheAvailabilityAgain)
{
    openExisting();
    // One seat is sold to somebody else between reading the availability and allocating.
    pull.prepare = [](TableInventory &inventory) { inventory.concurrentSales = 1; };
    willPick(500, 510);
    ASSERT_TRUE(window->DoInventory()) << messages.shown.join(u'\n').toStdString();

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'\n').toStdString();
    // One reading at the start and one after the lost seat.
    EXPECT_EQ(pull.inventory->refreshes, 2);
    // The other user took 5101; this pull took the next two.
    EXPECT_EQ(storedTravelerLinks(), QStringLiteral("5102,5103"));
    EXPECT_EQ(general().lInvLink->text(), QStringLiteral("2 Qty Pulled From Inventory"));
}

// Of six seats three are sold meanwhile, so three are still free, enough for two travelers. The
// pull thus ends because its tries are used up and not because the seats have run out.
TEST_F(ReservationInventoryPullTest, ThreeSalesMeanwhileEndThePullWithNothingWritten)
{
    seedInventory(700, Airline, 1, 710, {7101, 7102, 7103, 7104, 7105, 7106});
    openExisting();
    const QStringList before = snapshot(false);
    pull.prepare = [](TableInventory &inventory) { inventory.concurrentSales = 3; };
    willPick(700, 710);
    EXPECT_FALSE(window->DoInventory());

    EXPECT_EQ(messages.shown, QStringList{"There is no more available Inventory."});
    // No try got as far as an allocation, and the three shares at 0 below are the other user's
    // sales.
    EXPECT_EQ(pull.inventory->allocations, 0);
    EXPECT_EQ(value("select count(*) from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = 710 and SHAREQTY = 0")
                  .toInt(),
              3);
    EXPECT_EQ(storedTravelerLinks(), QStringLiteral("null,null"));
    EXPECT_EQ(snapshot(false), before);
}

// Fails the pull at two points. When the save fails, the two seats are already allocated and must
// be released; when the allocation fails, there is nothing to release. Both must end with the same
// free seats, null links and unchanged reservation.
TEST_F(ReservationInventoryPullTest, AFailedAllocationOrResCardSaveLeavesTheReservationAndTheSpaceAsTheyWere)
{
    // The trigger refuses a traveler row as soon as it gets a seat link, so updates without a link
    // still pass. The exception must exist before the trigger that names it.
    run("create exception KV_TEST_REFUSED 'Reservation refused'");
    run("create trigger KV_TEST_REFUSE for RESRVTNPASSENGERS before update as begin "
        "if (new.INVENTORYINSTANCE_LINKNO is not null) then exception KV_TEST_REFUSED; end");
    struct Case
    {
        const char *name;
        const char *allocationError;
        const char *messageStart;
        int released;
    };
    const Case cases[] = {
        {"the res card save fails", nullptr, "Error Saving Res Card: ", 2},
        {"the allocation fails", "lock conflict on no wait transaction", "Error Saving Res Card: lock conflict", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openExisting();
        const QStringList before = snapshot(false);
        messages.shown.clear();
        // Captures the case by reference, which holds because the module is created within the
        // same round of the loop.
        pull.prepare = [&c](TableInventory &inventory) {
            if (c.allocationError)
                inventory.failures.push_back(QLatin1String(c.allocationError));
        };
        willPick(500, 510);
        EXPECT_FALSE(window->DoInventory());

        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown.first().startsWith(QLatin1String(c.messageStart)))
            << messages.shown.first().toStdString();
        EXPECT_EQ(pull.inventory->released.size(), c.released);
        EXPECT_EQ(freeShares(510), QStringLiteral("5101,5102,5103"));
        EXPECT_EQ(storedTravelerLinks(), QStringLiteral("null,null"));
        EXPECT_EQ(snapshot(false), before);
        EXPECT_FALSE(general().lInvLink->isVisibleTo(&general()));
        window->close();
        delete window.data();
    }
    // The trigger goes first, since the exception cannot be dropped while the trigger depends on
    // it.
    run("drop trigger KV_TEST_REFUSE");
    run("drop exception KV_TEST_REFUSED");
}

// Without registered services the button and the link are disabled and a direct DoInventory call
// is refused.
TEST_F(ReservationInventoryPullTest, TheInventoryButtonAndLinkWaitForGroupInventory)
{
    {
        // SetInstance returns the instance it replaces, which is kept here and put back at the end
        // of the block.
        InventoryPullServices *registered = InventoryPullServices::SetInstance(nullptr);
        openExisting();
        EXPECT_FALSE(general().btnInventory->isEnabled());
        EXPECT_FALSE(general().lInvLink->isEnabled());
        EXPECT_FALSE(window->DoInventory());
        window->close();
        delete window.data();
        InventoryPullServices::SetInstance(registered);
    }
    // A new window is opened after the services are back, because the first one was opened without
    // them.
    openExisting();
    EXPECT_TRUE(general().btnInventory->isEnabled());
    willPick(600, 610);
    general().btnInventory->click();
    EXPECT_EQ(stored("INVENTORYINSTANCE_LINKNO"), QStringLiteral("6101"));
    // The link leads from the stored share 6101 back to its record and line.
    QTest::mouseClick(general().lInvLink, Qt::LeftButton);
    EXPECT_EQ(pull.shownRecords, QStringList{"600/610"});
}

/// The reservation editor's Inventory button with group inventory's own filter and pull windows.
class ReservationPullWindowsTest : public ReservationInventoryPullTest
{
protected:
    // Hides the base class's static function of the same name, so that one has to be called
    // explicitly.
    static void SetUpTestSuite()
    {
        ReservationInventoryPullTest::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterInventoryClient();
    }
    void SetUp() override
    {
        // Creates the session and the connection used below, and registers the scripted services
        // that are replaced at the end.
        ReservationInventoryPullTest::SetUp();
        FilterValueAdapters::RegisterDateParser();
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        InventoryPullWindows::Sources sources;
        sources.connection = m_factory->dmDBConnection();
        sources.context = [] { return InventoryFormContext{}; };
        windows = std::make_unique<InventoryPullWindows>(std::move(sources));
        // Keeps the scripted services, so that TearDown can put them back before the windows are
        // destroyed and the base class finds its own instance again.
        m_scripted = InventoryPullServices::SetInstance(windows.get());
    }

    void TearDown() override
    {
        delete window.data();
        InventoryPullServices::SetInstance(m_scripted);
        // The pull windows hold modules on the connection the base fixture releases.
        windows.reset();
        ReservationInventoryPullTest::TearDown();
    }

    /// OK on the filter; in the pull list the hotel row, `meanwhile`, then "Pull from Inventory".
    static void pickTheHotel(std::function<void()> meanwhile = {})
    {
        whenModal<TfmInvQueryL2Pull>([](TfmInvQueryL2Pull *filter) {
            // The reservation's presets: its travel category stays, the rest is widened.
            EXPECT_EQ(filter->GetfrInvGen()->ChosenTravelCategory(), 2);
            // The presets G1 and RC1 would hide the hotel record, whose seeded values are GRP600
            // and RATE610.
            filter->GetfrInvGen()->Edit(QStringLiteral("edGroupID"))->clear();
            filter->GetfrInvDtl()->Edit(QStringLiteral("edRateCode"))->clear();
            filter->btnOk->click();
            // If OK did not close the filter, it is closed here, so that a failure does not leave
            // the test waiting in a modal dialog.
            if (filter->isVisible())
                filter->reject();
        });
        // `meanwhile` is captured by value, because the handler runs after this function has
        // returned.
        whenModal<TfmInventoryPull>([meanwhile](TfmInventoryPull *pull) {
            TfrInventoryPull &frame = *pull->PullFrame();
            DataSet &rows = *frame.InvQuery();
            for (int row = 0; row < frame.listview->ItemCount(); ++row) {
                // List rows count from 0 and record numbers from 1, so list row 0 is record 1.
                rows.setRecNo(row + 1);
                if (rows.fieldByName("INVENTORYNO").asLargeInt() == 600)
                    frame.listview->SelectRow(row);
            }
            // The caption counts the selected rows, so (1) confirms that just the hotel row was
            // chosen.
            EXPECT_EQ(frame.bPull->text(), QStringLiteral("Pull from Inventory (1)"));
            // Runs with the list already filled, so its change is not in the availability on the
            // screen.
            if (meanwhile)
                meanwhile();
            frame.PullfromInventoryandImporttoReservation1->trigger();
            if (pull->isVisible())
                pull->reject();
        });
    }

    std::unique_ptr<InventoryPullWindows> windows;

private:
    InventoryPullServices *m_scripted = nullptr;
};

// Runs the same room through both outcomes with the real windows: first it is taken while the list
// is open, then it is free and goes to the reservation.
TEST_F(ReservationPullWindowsTest, the_room_goes_to_the_first_reservation_and_a_later_taker_is_refused)
{
    // Another res card takes the last room while this pull list is open: nothing is written.
    messages.yes = false;
    openExisting();
    pickTheHotel([] { run("update INVENTORYINSTANCE set SHAREQTY = 0 where INVENTORYINSTANCENO = 6101"); });
    general().btnInventory->click();
    EXPECT_EQ(messages.shown, QStringList{"There is no more available Inventory."});
    EXPECT_EQ(stored("INVENTORYINSTANCE_LINKNO"), QString());
    window->close();
    delete window.data();

    // Free again, the room goes to this reservation and the record opens read-only from its link.
    run("update INVENTORYINSTANCE set SHAREQTY = 1 where INVENTORYINSTANCENO = 6101");
    // Drops the refusal of the first part, so that an empty list proves the second pull ran
    // without a message.
    messages.shown.clear();
    openExisting();
    pickTheHotel();
    general().btnInventory->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    EXPECT_EQ(stored("INVENTORYINSTANCE_LINKNO"), QStringLiteral("6101"));
    EXPECT_EQ(freeShares(610), QString());
    qint64 inventoryNo = 0;
    qint64 detailNo = 0;
    // Asks the real look-up, which has to find the same record and line for share 6101 as the
    // scripted one.
    ASSERT_TRUE(windows->LookUpInventoryLink(6101, inventoryNo, detailNo));
    EXPECT_EQ(std::pair(inventoryNo, detailNo), std::pair(qint64(600), qint64(610)));
}

} // namespace
