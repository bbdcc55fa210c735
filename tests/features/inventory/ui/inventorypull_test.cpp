/*
 * Runs the inventory pull of a res card through the real filter and pull windows and checks what
 * it stores. SetUp seeds inventory and a res card, installs an InventoryPullWindows as the
 * process's InventoryPullServices, and then opens the card. Since the windows are modal, a test
 * first queues its answers with answerFilter() and answerPull() and only then starts the pull. It
 * starts either from the Reservations tab or by calling ShowPullInvFilter() and then
 * PickForRescard() directly. Outcomes are read from the shown messages, the reservations stored
 * and the units left free. The last two tests also install the supplier launch, which is
 * process-wide, and take it out again through scope guards.
 */
#include "features/rescards/ui/rescardwindowfixture.h"
#include "features/inventory/client/inventoryclientregistration.h"

#include "client/tidewirelaunch.h"
#include "common/settingssandbox.h"
#include "features/inventory/ui/inventorypullwindows.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfminvqueryl2.h"
#include "features/inventory/ui/tfrinventorypull.h"
#include "features/rescards/client/rescardinventorypull.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresreservations.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/suppliers/ui/tfmtidewireoptions.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tidewiresessionregistration.h"
#include "features/query/ui/filtervalueadapters.h"
#include "shell/modaldriver.h"
#include "ui/cdslistview.h"
#include "ui/desktopfeatures.h"
#include "ui/screenshot.h"
#include "util/environmentkeys.h"
#include "util/useroptions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

/**
 * A saved res card of client 100 with three travelers (ANN and BEN adults,
 * CY a child) and group inventory of vendor 200: 500 Air (detail 510, three
 * seats), 600 Hotel (610, one room), 700 Service Fee (710, one), 800 Cruise
 * (810, two cabins) and 900 Air (910, two seats). The pull runs through the
 * res card's Reservations tab, with the program's pull windows.
 */
class InventoryPullFromRescard : public RescardWindowFixture
{
protected:
    static void SetUpTestSuite()
    {
        RescardWindowFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterInventoryClient();
    }
    // The order matters: old rows are cleared, inventory and res card are stored, the pull
    // services are installed, and the form is opened last so that it finds all of them.
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // Rows that hang on others go first, from amounts and passengers down to the inventory
        // itself.
        for (const char *table : {"RESCARDAMOUNT", "RESPROVPASSENGERS", "RESCARDSEGMENT", "RESCARDPROVIDER",
                                  "RESRVTNPASSENGERS", "INVENTORYINSTANCE", "INVENTORYITEMIZE", "INVENTORYITIN",
                                  "INVENTORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The program installs the filters' "=" dates at start-up (the query windows' registration).
        FilterValueAdapters::RegisterDateParser();
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                                | TSecAccessType::atDelete);
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (200, 'V', "
            "'SKY AIR', 1)");
        // The arguments are inventory, category, detail and quantity. Against three travelers, the
        // three seats of 500 just suffice and the two of 900 fall one short, which the refusal
        // test uses.
        seed(500, 1, 510, 3);
        seed(600, 2, 610, 1);
        seed(700, 9, 710, 1);
        seed(800, 4, 810, 2);
        seed(900, 1, 910, 2);
        // Inventory 500 is the one seeded with an itinerary; the first test expects this single
        // leg to fill two lines of the list.
        run("insert into INVENTORYITIN (INVENTORYITINNO, INVENTORY_LINKNO, SORTNO, STARTCITYNAME, STARTDATETIME, "
            "ENDCITYNAME, ENDDATETIME, AGENCY_LINKNO) values (5001, 500, 1, 'MIAMI', '2027-04-02 08:15', 'ROME', "
            "'2027-04-03 00:00', 1)");
        rescardNo = savedRescard();
        // Runs before CY is inserted, because it marks every passenger of the card as an adult;
        // afterwards it would turn the child into one too.
        run(QStringLiteral("update RESCARDPASSENGERS set PASSTYPE = 'Adult' where RESCARD_LINKNO = %1").arg(rescardNo));
        run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, PASSLASTNAME, "
                           "PASSFIRSTNAME, PASSTYPE, AGENCY_LINKNO) values (8003, %1, 'SMITH/CY', 'SMITH', 'CY', "
                           "'Child', 1)")
                .arg(rescardNo));
        // The stored options belong to a user, so the login name is set before UserOptions is
        // built from these keys.
        keys.SetLoginName(u"AMY"_s);
        InventoryPullWindows::Sources sources;
        sources.connection = m_factory->dmDBConnection();
        sources.options = std::make_shared<UserOptions>(keys);
        // Supplies the vendor list for the inventory form: the name SKY AIR stands for profile
        // 200, the vendor of all the seeded inventory.
        sources.context = [] {
            InventoryFormContext c;
            c.vendors = {{u"SKY AIR"_s, 200}};
            return c;
        };
        windows = std::make_unique<InventoryPullWindows>(std::move(sources));
        // The services keep a plain pointer to an object this fixture owns. The former instance is
        // remembered so that TearDown can put it back.
        m_previous = InventoryPullServices::SetInstance(windows.get());
        form = open(rescardNo);
        tab = form->ReservationsTab();
    }

    void TearDown() override
    {
        // Putting the former instance back comes before windows.reset(), otherwise the process
        // would be left pointing at a destroyed object.
        InventoryPullServices::SetInstance(m_previous);
        // The pull's manager module is registered with the connection: it goes before the connection does.
        windows.reset();
        RescardWindowFixture::TearDown();
    }

    // Amounts are stored in hundredths, so 10000 appears as 100.00. Per-person prices are twice
    // the unit prices, which lets a test see from the figure which of the two a window used. In
    // the detail statement the first marker is the detail number, so detail 510 gets 'RATE510'.
    static void seed(qint64 no, int category, qint64 detail, int quantity)
    {
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, GROUPID, "
                           "INVENTORYID, CONFIRMATIONNUMBER, AGENCY_LINKNO) values (%1, 200, %2, 'GRP%1', 'ID%1', "
                           "'INV%1', 1)")
                .arg(no)
                .arg(category));
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, "
                           "UNITBASE, UNITTAX, UNITCOMM, PERPERSONBASE, PERPERSONTAX, PERPERSONCOMM, GROUPRATECODE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, 'Block', 10000, 1000, 500, 20000, 2000, 1000, 'RATE%1', 1)")
                .arg(detail)
                .arg(no)
                .arg(quantity));
    }

    // Counts the units of a detail that still have a share left. Detail 510 with quantity 3 has
    // three; after three travelers take a seat each the count is 0.
    static int freeUnits(qint64 detail)
    {
        return value(QStringLiteral("select count(*) from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = %1 and "
                                    "SHAREQTY > 0")
                         .arg(detail))
            .toInt();
    }

    int storedReservations(qint64 rescard)
    {
        return value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(rescard))
            .toInt();
    }

    /// Selects the rows of these inventory records in the pull list (none: clears the selection).
    static void select(TfrInventoryPull &frame, std::initializer_list<qint64> inventories)
    {
        // Relies on list row n showing record n + 1 of the query: list rows count from 0, record
        // numbers from 1. The loop moves the query's current record as it goes.
        DataSet &rows = *frame.InvQuery();
        QItemSelection selection;
        for (int row = 0; row < frame.listview->ItemCount(); ++row) {
            rows.setRecNo(row + 1);
            if (std::find(inventories.begin(), inventories.end(), rows.fieldByName(u"INVENTORYNO"_s).asLargeInt())
                != inventories.end()) {
                const QModelIndex index = frame.listview->model()->index(row, 0);
                selection.select(index, index);
            }
        }
        // ClearAndSelect replaces the earlier choice, so selecting 700 after 500 and 600 leaves
        // 700 alone; an empty selection clears the list.
        frame.listview->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect
                                                                 | QItemSelectionModel::Rows);
        // Makes the frame take in the new selection, so that its button, prices and itinerary can
        // be read straight after this helper returns.
        frame.CollectSelection();
    }

    /// The filter window as the user leaves it: OK, after `edit` had its say.
    void answerFilter(std::function<void(TfmInvQueryL2Pull &)> edit = {})
    {
        // `edit` is captured by value because the handler runs after this function has returned,
        // when the window opens. Without an edit the filter is accepted as it stands.
        whenModal<TfmInvQueryL2Pull>([this, edit](TfmInvQueryL2Pull *dialog) {
            ++filtersShown;
            if (edit)
                edit(*dialog);
            dialog->btnOk->click();
        });
    }

    /// The pull window as the user leaves it: `act` selects and pulls (or cancels).
    void answerPull(std::function<void(TfmInventoryPull &, TfrInventoryPull &)> act)
    {
        // A successful pull has already closed the window by the time `act` returns. If it is
        // still open, after a refusal or a mere look, it is cancelled here so that the modal call
        // can return.
        whenModal<TfmInventoryPull>([act](TfmInventoryPull *window) {
            act(*window, *window->PullFrame());
            if (window->isVisible())
                window->PullFrame()->bCancel->click();
        });
    }

    SettingsSandbox sandbox;
    EnvironmentKeys keys;
    std::unique_ptr<InventoryPullWindows> windows;
    // Not owned: the instance that was active before SetUp, possibly none.
    InventoryPullServices *m_previous = nullptr;
    qint64 rescardNo = 0;
    TfmRescard *form = nullptr;
    TfrResReservations *tab = nullptr;
    // Counts the filter windows that a handler has met, which lets a test prove that none was
    // opened.
    int filtersShown = 0;
};

TEST_F(InventoryPullFromRescard, the_program_enables_the_inventory_command_and_pulls_two_details)
{
    ASSERT_TRUE(tab->btnInventory->isEnabled());
    QStringList captions;
    QString title;
    answerFilter([](TfmInvQueryL2Pull &dialog) {
        TfrL2InvFilter *details = dialog.GetfrInvDtl();
        EXPECT_EQ(details->Combo(u"cbAnyAvail"_s)->currentText(), u"Yes"_s);
        EXPECT_EQ(details->Edit(u"edAvailFrom"_s)->text(), u"1"_s);
        EXPECT_FALSE(dialog.GetfrInvGen()->RowShown(u"dpExpireFrom"_s));
        EXPECT_TRUE(dialog.cbInvFilter->isVisible());
        EXPECT_EQ(dialog.cbInvFilter->itemText(0), QString()) << "a res card offers no reservation presets";
    });
    answerPull([&](TfmInventoryPull &window, TfrInventoryPull &frame) {
        title = window.windowTitle();
        // Five inventories with one detail each make five rows.
        EXPECT_EQ(frame.listview->ItemCount(), 5);
        select(frame, {500});
        // Three travelers on one Air detail make 3 units. The caption is stored with a suffix when
        // the button is disabled, so one comparison covers text and state.
        captions << frame.bPull->text() + (frame.bPull->isEnabled() ? "" : " disabled");
        EXPECT_EQ(frame.bPull->menu(), frame.pInvTW) << "one detail: the button drops down its menu";
        EXPECT_EQ(frame.lbItinerary->count(), 2);
        // Air is priced per unit: 100.00 base, 10.00 tax, 5.00 commission, 110.00 in all.
        EXPECT_EQ(frame.eBase.at(0)->text(), QLocale().toString(100.0, 'f', 2));
        // The total is base plus tax, 10000 + 1000 hundredths; the commission isn't added.
        EXPECT_EQ(frame.lTotal.at(0)->text(), QLocale().toString(110.0, 'f', 2));
        // isVisibleTo asks whether the field itself is hidden within the frame, whatever the state
        // of the windows around it.
        EXPECT_FALSE(frame.eBase.at(1)->isVisibleTo(&frame));
        // Three seats and one room: the hotel counts once for the whole party, which gives 4.
        select(frame, {500, 600});
        captions << frame.bPull->text();
        EXPECT_EQ(frame.bPull->menu(), nullptr) << "several details pull on click";
        select(frame, {700});
        captions << frame.bPull->text() + (frame.bPull->isEnabled() ? "" : " disabled");
        // The look at 700 replaced the selection, so the two details are chosen again before the
        // pull.
        select(frame, {500, 600});
        saveScreenshot(&window, u"inventory_pull_two_details"_s);
        frame.bPull->click();
    });
    // This click runs both modal windows and the handlers queued above, so title and captions are
    // filled once it returns.
    tab->btnInventory->click();

    EXPECT_EQ(title, u"Res Card Inventory Pull"_s);
    EXPECT_EQ(captions, (QStringList{u"Pull from Inventory (3)"_s, u"Pull from Inventory (4)"_s,
                                     u"Pull from Inventory (0) disabled"_s}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    // One reservation for each inventory pulled, however many units it took.
    EXPECT_EQ(storedReservations(rescardNo), 2);
    EXPECT_EQ(freeUnits(510), 0) << "the three travelers took the three seats";
    EXPECT_EQ(freeUnits(610), 0) << "the hotel takes one room";
    EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 2);
}

// Runs three refusals through the same steps. Whatever the reason, the message must match, no
// reservation may be stored and the two seats of 910 must remain free.
TEST_F(InventoryPullFromRescard, refusals_of_the_pull)
{
    struct Case
    {
        const char *name;
        // Left empty, it means that the filter is accepted unchanged. An empty `chosen` likewise
        // means that no pull window is expected.
        std::function<void(TfmInvQueryL2Pull &)> filter;
        std::initializer_list<qint64> chosen;
        QStringList messages;
    };
    const Case cases[] = {
        {"three travelers on two seats", {}, {900}, {u"There is no more available Inventory."_s}},
        {"another agent sold the last room meanwhile", {}, {600}, {u"There is no more available Inventory."_s}},
        {"nothing meets the filter",
         [](TfmInvQueryL2Pull &dialog) { dialog.GetfrInvGen()->Edit(u"edInventoryID"_s)->setText(u"NOPE"_s); },
         {},
         {u"No Inventory Records meet your search Criteria. Do you want a new query?"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Declines the offer of a new query, which would otherwise open the filter again with no
        // answer queued for it.
        messages.yes = false;
        answerFilter(c.filter);
        // The case is recognised by the first word of its name, so renaming it would switch off
        // the sale staged below.
        const bool soldMeanwhile = QLatin1String(c.name).startsWith(u"another");
        // Copying an initializer_list doesn't copy its numbers; they live as long as `cases`,
        // which outlasts the handler that uses them.
        const std::initializer_list<qint64> chosen = c.chosen;
        // With no rows found the pull window doesn't open, and a queued answer would be left
        // waiting for the next one.
        if (chosen.size() > 0)
            answerPull([chosen, soldMeanwhile](TfmInventoryPull &, TfrInventoryPull &frame) {
                select(frame, chosen);
                // The room is taken after the row was selected and before the pull, so the refusal
                // has to come from a look at the stored units at pull time, not from the list.
                if (soldMeanwhile)
                    run("update INVENTORYINSTANCE set SHAREQTY = 0 where INVENTORYDETAIL_LINKNO = 610");
                // One detail gives the button a menu, so the pull is triggered from its item;
                // without a menu the click itself pulls.
                if (frame.bPull->menu())
                    frame.PullfromInventoryandImporttoReservation1->trigger();
                else
                    frame.bPull->click();
            });
        tab->PullInventory();
        EXPECT_EQ(messages.shown, c.messages);
        EXPECT_EQ(storedReservations(rescardNo), 0);
        EXPECT_EQ(freeUnits(910), 2);
        // Gives every unit its share back, so the room sold in the second case doesn't carry over
        // to the next one.
        run("update INVENTORYINSTANCE set SHAREQTY = 1");
    }
}

// Calls the pull services directly instead of going through the tab, so the head counts can be
// chosen freely. One filter run serves both picks.
TEST_F(InventoryPullFromRescard, more_than_five_adults_take_no_cruise_and_view_opens_the_record_read_only)
{
    DataSet list;
    // Gives the list its columns while leaving it empty; an accepted pick adds the chosen rows.
    RescardInventoryPull::CreatePullList(list);
    auto module = windows->CreateInventoryModule();
    answerFilter();
    ASSERT_TRUE(windows->ShowPullInvFilter(nullptr, {}));
    ASSERT_TRUE(windows->QueryHasRows());
    bool viewedReadOnly = false;
    answerPull([&](TfmInventoryPull &, TfrInventoryPull &frame) {
        select(frame, {800});
        // Six adults are refused and the window stays open, which is why the View button can be
        // tried in the same visit.
        frame.PullfromInventoryandImporttoReservation1->trigger();
        // Queued inside the running handler, just before the click that opens the record's window
        // on top of the pull window.
        whenModal<TfmInventory>([&](TfmInventory *record) {
            viewedReadOnly = record->ReadOnlyMode();
            record->reject();
        });
        frame.bView->click();
    });
    // The two numbers are travelers and adults. The handler ends without a pull, so the window is
    // cancelled and the pick isn't accepted.
    const InventoryPullServices::Pick pick = windows->PickForRescard(nullptr, *module, 6, 6, list);
    EXPECT_FALSE(pick.Accepted);
    EXPECT_EQ(messages.shown, QStringList{u"Cruise, Hotel or Tour: Cannot create reservation for more than 5 adults."_s});
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(viewedReadOnly);

    // Five adults may: one cabin, and three seats per Air detail for three travelers.
    messages.shown.clear();
    answerPull([](TfmInventoryPull &, TfrInventoryPull &frame) {
        select(frame, {800, 500});
        frame.bPull->click();
    });
    // Three travelers with five adults shows that the numbers play separate parts: seats follow
    // the first, giving 3 for inventory 500, and the cruise limit looks at the second.
    const InventoryPullServices::Pick five = windows->PickForRescard(nullptr, *module, 3, 5, list);
    EXPECT_TRUE(five.Accepted);
    QList<QPair<qint64, int>> rows;
    for (list.first(); !list.eof(); list.next())
        rows << qMakePair(list.fieldByName(u"INVENTORYNO"_s).asLargeInt(), list.fieldByName(u"COUNT"_s).asInteger());
    // Sorted because the order in which the rows are listed isn't part of the expectation.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<QPair<qint64, int>>{{500, 3}, {800, 1}}));
}

TEST_F(InventoryPullFromRescard, a_stored_group_name_default_queries_without_the_window)
{
    UserOptions(keys).WriteRegistryInvInvPullDef(1);
    // The stored default is the user's: the next tests of this process open the filter again.
    const auto restore = qScopeGuard([this] { UserOptions(keys).WriteRegistryInvInvPullDef(0); });
    form->cbGroup->setEditText(u"SPRING GROUP"_s);
    // Setting the group name could count as an edit of the card; clearing the flag lets the pull
    // start from a card without pending changes.
    form->SetRecordChanged(false);
    // A trap rather than an answer: should the filter open after all, it is counted and rejected,
    // so the test fails on the count instead of hanging in a modal window.
    QPointer<QTimer> unexpected = whenModal<TfmInvQueryL2Pull>([this](TfmInvQueryL2Pull *dialog) {
        ++filtersShown;
        dialog->reject();
    });
    messages.yes = false;
    tab->PullInventory();
    EXPECT_EQ(filtersShown, 0);
    // The trap is still waiting for its window and would catch a later one. QPointer turns null if
    // the timer is already gone, and deleting null does nothing.
    delete unexpected.data();
    // No inventory of that group: the query ran on the group name at once.
    EXPECT_EQ(messages.shown,
              QStringList{u"No Inventory Records meet your search Criteria. Do you want a new query?"_s});
}

TEST_F(InventoryPullFromRescard, the_launch_item_is_offered_but_acts_only_for_a_vendor_the_supplier_connection_knows)
{
    struct KnownVendor : TidewireLaunch
    {
        // Matches no seeded vendor until a test sets it.
        qint64 vendorNo = -1;
        bool VendorHasProviders(qint64 vendor) override { return vendor == vendorNo; }
    } launch;
    // Declared after `launch` and therefore run before it is destroyed, so the process isn't left
    // holding a pointer to a dead local.
    const auto uninstall = qScopeGuard([] { TidewireLaunch::SetInstance(nullptr); });
    DataSet list;
    RescardInventoryPull::CreatePullList(list);
    auto module = windows->CreateInventoryModule();
    answerFilter();
    ASSERT_TRUE(windows->ShowPullInvFilter(nullptr, {}));
    QStringList states;
    answerPull([&](TfmInventoryPull &, TfrInventoryPull &frame) {
        QAction *item = frame.PullFromInventoryandLaunchTidewire1;
        // Joins visibility, enabled state and, for a disabled item, the tooltip that gives the
        // reason, so each step is compared as one string.
        const auto state = [item] {
            return QString::fromLatin1(item->isVisible() ? "shown " : "hidden ")
                   + (item->isEnabled() ? u"enabled"_s : u"disabled: "_s + item->toolTip());
        };
        // Three situations follow: no launch installed, one that knows only vendor 999, and one
        // that knows vendor 200. The rows are selected anew each time so that the frame works out
        // the item's state again.
        select(frame, {500});
        states << state();
        TidewireLaunch::SetInstance(&launch);
        launch.vendorNo = 999;
        select(frame, {600});
        states << state();
        launch.vendorNo = 200;
        select(frame, {500});
        states << state();
        frame.bCancel->click();
    });
    // Opens the pull window and so runs the handler above. The handler cancels, hence the result
    // is of no interest.
    windows->PickForRescard(nullptr, *module, 3, 3, list);
    const QString none = u"shown disabled: Inventory Vendor is not assigned to any Tide Wire Provider."_s;
    EXPECT_EQ(states, (QStringList{none, none, u"shown enabled"_s}));
}

namespace {

/// The main window as far as the supplier connection's installation looks at it: not at all.
class NoDesktop final : public DesktopHost
{
public:
    QMdiArea *MdiArea() const override { return nullptr; }
    QMenu *WindowsMenu() const override { return nullptr; }
    bool CommandEnabled(const QString &) const override { return false; }
    void PostBringProfileToFront(qint64) override {}
    void OpenWebPage(const QString &) override {}
    void CheckForActiveAlarms() override {}
    void ShowAlarmCount(int) override {}
    const std::vector<MenuNode> &MenuTree() const override { return m_menu; }

private:
    // Stays empty; it exists because MenuTree() has to return a reference to something that
    // outlives the call.
    std::vector<MenuNode> m_menu;
};

// Finds the feature by name among those registered, so RegisterTidewireSessionWindows() has to run
// first; otherwise the result is null.
const DesktopFeature *supplierSessionFeature()
{
    for (const DesktopFeature &feature : DesktopFeatures::All())
        if (feature.name == u"tidewiresession"_s)
            return &feature;
    return nullptr;
}

} // namespace

TEST_F(InventoryPullFromRescard, the_launch_item_opens_the_pulled_reservation_in_the_supplier_wizard)
{
    // The link between vendor and provider goes before the provider it refers to. SetUp doesn't
    // clear these two tables, so the test removes its own rows before inserting them.
    run("delete from VENDORTIDEWIRE where PROFILE_LINKNO = 200");
    run("delete from TIDEWIREPROVIDER where TIDEWIRENO = 861");
    run("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, XMLIMPORTIND, "
        "ISACTIVE) values (861, 'Sky Air Direct', 'https://127.0.0.1:9/sky', 1, 'Y', 0, 'Y')");
    // This link is what assigns vendor 200 to a provider; without one the launch item stays
    // disabled, as the test before this one shows.
    run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values "
        "(200, 861, 'SKY', 1)");
    RegisterSuppliersClient();
    // The program's cache always knows who logged in; the supplier connection asks it for the stored logins.
    TKSCache::RegisterEntry(TKSCache::Item::MyLogin, [] {
        auto agent = std::make_unique<TLoginSecurity>();
        agent->SetLoginName(u"AMY"_s);
        return TKSCache::made<TLoginSecurity>(std::move(agent));
    });
    const auto forgetLogin = qScopeGuard([] { TKSCache::UnregisterEntry(TKSCache::Item::MyLogin); });
    RegisterTidewireSessionWindows();
    const DesktopFeature *feature = supplierSessionFeature();
    ASSERT_NE(feature, nullptr);
    NoDesktop desktop;
    feature->install(desktop);
    // Guards run in reverse order: the feature is uninstalled while `desktop` and the login entry
    // still exist.
    const auto uninstall = qScopeGuard([feature] { feature->uninstall(); });

    // An earlier pull leaves the res card a reservation of its own, listed before the one the launch pulls.
    answerFilter();
    answerPull([](TfmInventoryPull &, TfrInventoryPull &frame) {
        select(frame, {600});
        frame.PullfromInventoryandImporttoReservation1->trigger();
    });
    tab->btnInventory->click();
    // Stops here if the first pull failed, since the later checks need an older reservation to
    // tell the pulled one from.
    ASSERT_EQ(storedReservations(rescardNo), 1) << messages.shown.join('|').toStdString();

    bool launchOffered = false;
    answerFilter();
    answerPull([&](TfmInventoryPull &, TfrInventoryPull &frame) {
        select(frame, {500});
        // Read before the trigger, because triggering a disabled action does nothing and the later
        // failure wouldn't show the cause.
        launchOffered = frame.PullFromInventoryandLaunchTidewire1->isEnabled();
        frame.PullFromInventoryandLaunchTidewire1->trigger();
    });
    QStringList providers;
    QString vendor;
    bool wizardShown = false;
    // Queued before the second pull, which leads to the wizard. Its texts are copied while it is
    // open, then it is left through the exit button.
    whenModal<TfmTidewireOptions>([&](TfmTidewireOptions *wizard) {
        wizardShown = true;
        vendor = wizard->frGeneral()->lVendor->text();
        for (int i = 0; i < wizard->frGeneral()->cbProviders->count(); ++i)
            providers << wizard->frGeneral()->cbProviders->itemText(i);
        wizard->sbExit->click();
    });
    tab->btnInventory->click();

    EXPECT_TRUE(launchOffered);
    // The wizard may appear only after the click has returned, so events are processed for up to
    // ten seconds until the handler has run. This also keeps the captured locals alive for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return wizardShown; }, 10000)) << messages.shown.join('|').toStdString();
    EXPECT_EQ(providers, QStringList{u"Sky Air Direct"_s}) << "a reservation offers its vendor's providers";
    EXPECT_EQ(vendor, u"SKY AIR"_s);
    EXPECT_EQ(storedReservations(rescardNo), 2);
    // Reservation numbers come from a generator: the air pulled second has the higher one.
    const qint64 pulled =
        value(QStringLiteral("select max(RESERVATIONNO) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(rescardNo))
            .toLongLong();
    // This local hides the fixture's member `windows`; here it is the list of open MDI windows.
    const QList<QMdiSubWindow *> windows = mdi.subWindowList();
    const auto editor = std::find_if(windows.cbegin(), windows.cend(), [](QMdiSubWindow *window) {
        return qobject_cast<TfmReservation *>(window->widget()) != nullptr;
    });
    ASSERT_NE(editor, windows.cend()) << "the pulled reservation is open in its editor";
    // Had the editor opened on the card's first reservation, the hotel pulled earlier, its number
    // would be the lower one and this comparison would fail.
    EXPECT_EQ(qobject_cast<TfmReservation *>((*editor)->widget())->ReservationNo(), pulled)
        << "the editor is on the reservation the launch pulled, not on the res card's first";
}
