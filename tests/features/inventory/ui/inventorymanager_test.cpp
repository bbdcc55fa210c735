/*
 * Drives the Inventory tab of the manager window end to end against the test database: searching,
 * opening, copying and pasting, and deleting. SetUp seeds the rows and fills one
 * InventoryManagerSources with the login, the settings, the profile lookup and three callbacks
 * that log window requests in lists. A test calls openInventory() first, since the other accessors
 * reach through the open window, then refreshWith() to get a result and markInvRows() to choose
 * rows. After that it calls the frame's own actions and compares the logged requests, the recorded
 * messages and direct SQL counts.
 */
#include "features/profiles/ui/profilemanagerfixture.h"
#include "features/inventory/client/inventoryclientregistration.h"

#include "features/inventory/ui/tfrinvenfilterlevel1.h"
#include "features/inventory/ui/tfrinventorymanager.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/query/ui/tfmdeletewhat.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/tvlprofileedit.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

/**
 * The Inventory tab of the manager window over the profile manager's agency:
 * vendor 200 "Blue Seas" with cruises 701 (two details, 7011 and 7012) and
 * 703, and air 702; inventory windows that only record what the manager
 * asked of them.
 */
class InventoryManagerTest : public ProfileManagerFixture
{
protected:
    // A static SetUpTestSuite hides the base one instead of overriding it, so the base version has
    // to be called by name.
    static void SetUpTestSuite()
    {
        ProfileManagerFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterInventoryClient();
    }

    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        // The tests compare counts over the whole INVENTORY table, so rows left by an earlier test
        // would falsify them.
        clearInventory();
        seedManagerProfile(200, "V", "Blue Seas", "null, null, null, null");
        // Together the three calls make three inventories with four details: 7011 and 7012 under
        // 701, 7021 under 702, 7031 under 703. The deletion tests count on exactly these totals.
        seed(701, 4, {7011, 7012});
        seed(702, 1, {7021});
        seed(703, 4, {7031});
        // Rights are held twice, in the login the frame reads and in the session. Both start with
        // read, write and delete, so that a test can take a right from one side and see which of
        // the two refuses.
        login.SetAccess(TLoginSecurity::AccessKind::Inventory,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        // The server module checks the session's own rights.
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                                | TSecAccessType::atDelete);
        environment.AutoQueryInven = TLocalAutoQueryMode::aqEnabled;
        profileLookup = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        // The struct takes plain pointers to fixture members, and the callbacks below capture the
        // fixture itself. The window using them therefore has to be destroyed before these members
        // are.
        inventory.login = &login;
        inventory.globalSettings = &globalSettings;
        inventory.profileLookup = profileLookup.get();
        inventory.windows.open = [this](qint64 inventoryNo, qint64 detailNo) { opened << qMakePair(inventoryNo, detailNo); };
        inventory.windows.openNew = [this](qint64 copyFromNo) { openedNew << copyFromNo; };
        inventory.windows.close = [this](qint64 inventoryNo) { closed << inventoryNo; };
    }

    // The window goes first because it works with profileLookup; the lookup goes before the base
    // fixture takes down what it was created from.
    void TearDown() override
    {
        window.reset();
        profileLookup.reset();
        clearInventory();
        ProfileManagerFixture::TearDown();
    }

    // Reservations refer to an INVENTORYINSTANCE by number, so they are deleted before the
    // instances, and INVENTORY comes last.
    static void clearInventory()
    {
        for (const char *table : {"RESCARDRESERVATION", "INVENTORYINSTANCE", "INVENTORYITEMIZE",
                                  "INVENTORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    // QString::arg fills every place that carries the same marker, so number 701 also yields
    // 'ID701' and 'Block 701'. Each detail gets a quantity of 2. No INVENTORYINSTANCE rows are
    // inserted here, yet the reservation test selects one for detail 7021 and depends on its being
    // there.
    static void seed(qint64 no, int category, const QList<qint64> &details)
    {
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, INVENTORYID, "
                           "DESCRIPTION, AGENCY_LINKNO) values (%1, 200, %2, 'ID%1', 'Block %1', 1)")
                .arg(no)
                .arg(category));
        for (const qint64 detail : details)
            run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, "
                               "DESCRIPTION, AGENCY_LINKNO) values (%1, %2, 2, 'Cabin', 1)")
                    .arg(detail)
                    .arg(no));
    }

    // The tab has to be in sources before openWindow() builds the window, and the inventory struct
    // has to be complete by then. The returned reference is good until TearDown resets the window.
    TfrInventoryManager &openInventory()
    {
        sources.inventory = TfrInventoryManager::Tab(inventory);
        openWindow();
        window->SetActiveManager(TManager::mInventory);
        return invFrame();
    }

    TfrInventoryManager &invFrame() { return *qobject_cast<TfrInventoryManager *>(window->InventoryManager()); }
    TfrInvenFilterLevel1 &invLevel1() { return *invFrame().GetLevel1Frame(); }
    // Usable after refreshWith(): before a query has run, CurrentDataSet() may be null.
    DataSet &invResult() { return *invFrame().CurrentDataSet(); }

    // Returns one value per result row, in row order and with duplicates: an inventory with two
    // details appears twice. The position in the list is the row number that markInvRows() takes.
    QList<qint64> invNumbers(const char *field = "INVENTORYNO")
    {
        QList<qint64> values;
        const Field &f = invResult().fieldByName(QLatin1String(field));
        for (int row = 0; row < invResult().recordCount(); ++row)
            values << invResult().valueAt(row, f).toLongLong();
        return values;
    }

    // Picks a category by its visible text and searches through the Find button, as a user would.
    // findText gives -1 for a text the list lacks, and setting that index clears the choice.
    void refreshWith(const QString &category)
    {
        TfrInvenFilterLevel1 &l1 = invLevel1();
        l1.line1.cbVenTypes->setCurrentIndex(l1.line1.cbVenTypes->findText(category));
        // The quick query timer is stopped before and after the click, so the result comes from
        // the click and isn't replaced by a delayed run while the test reads it.
        window->tmQuickQuery->stop();
        l1.btnFind->click();
        window->tmQuickQuery->stop();
    }

    // Replaces the grid's selection with whole rows. The list must not be empty, as its first
    // entry also becomes the current row.
    void markInvRows(const QList<int> &rows)
    {
        TOPDBGrid *grid = invFrame().gResults;
        grid->clearSelection();
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection built above; a selecting
        // flag could undo the multiple choice.
        grid->selectionModel()->setCurrentIndex(grid->model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    RecordingMessagePresenter messages;
    std::unique_ptr<TdmSelectProfileClient> profileLookup;
    InventoryManagerSources inventory;
    // Filled by the callbacks from SetUp, in call order: inventory and detail number for an opened
    // record, the source number for a new one, and the number of a window to close.
    QList<QPair<qint64, qint64>> opened;
    QList<qint64> openedNew;
    QList<qint64> closed;
};

TEST_F(InventoryManagerTest, the_inventory_tab_lists_the_chosen_category_and_opens_a_found_record)
{
    TfrInventoryManager &frame = openInventory();
    EXPECT_TRUE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabInventory)));
    EXPECT_EQ(frame.lblHeader->text(), QStringLiteral("Inventory"));
    EXPECT_TRUE(window->Serves(QStringLiteral("InventoryManager1")));
    refreshWith(QStringLiteral("Cruise"));
    ASSERT_TRUE(frame.CurrentDataSet() && frame.CurrentDataSet()->isActive());
    QList<qint64> found = invNumbers();
    // std::unique drops only neighbouring duplicates, so the list is sorted first: 701, 701, 703
    // becomes 701, 703.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    EXPECT_EQ(found, (QList<qint64>{701, 703}));
    saveScreenshot(window.get(), QStringLiteral("inventory-manager-tab"));

    frame.ModifyManagerRecord(frame.CurrentDataSet());
    ASSERT_EQ(opened.size(), 1);
    // No row was chosen, so whichever found record is current may be the one opened.
    EXPECT_TRUE(found.contains(opened.first().first));

    frame.RefreshResultsPopup();
    EXPECT_EQ(frame.miModify->text(), QStringLiteral("Modify"));
    // With the write right gone the same menu item reads "Open". The popup has to be refreshed
    // again for the new caption to appear.
    login.SetAccess(TLoginSecurity::AccessKind::Inventory, TSecAccessType::atRead);
    frame.RefreshResultsPopup();
    EXPECT_EQ(frame.miModify->text(), QStringLiteral("Open"));
}

TEST_F(InventoryManagerTest, an_unknown_vendor_stops_the_quick_query)
{
    TfrInventoryManager &frame = openInventory();
    TfrInvenFilterLevel1 &l1 = invLevel1();
    l1.line1.cbFilter->setCurrentIndex(l1.line1.cbFilter->findText(QStringLiteral("Vendor")));
    l1.line1.vlVendor->SetText(QStringLiteral("NOBODY"));
    try {
        l1.line1.vlVendor->ResolveText();
    } catch (const std::exception &) {
        // The picker says so itself; the manager refuses the run below.
    }
    EXPECT_FALSE(l1.IsComponentValid(l1.line1.vlVendor));
    window->tmQuickQuery->stop();
    // Clears whatever resolving the vendor reported, so the message expected below can come only
    // from the Find click.
    messages.errors.clear();
    l1.btnFind->click();
    EXPECT_TRUE(messages.errors.contains(QStringLiteral("No Matching Vendor Profiles Found.")));
    // A refused run may leave no data set at all or an inactive one; both mean that nothing was
    // queried.
    EXPECT_TRUE(!frame.CurrentDataSet() || !frame.CurrentDataSet()->isActive());
}

TEST_F(InventoryManagerTest, copy_then_paste_opens_a_window_copied_from_the_row)
{
    TfrInventoryManager &frame = openInventory();
    EXPECT_FALSE(frame.btnInvenPaste->isEnabled());
    // Copy on an empty result does nothing.
    frame.btnInvenCopy->click();
    EXPECT_NE(globalSettings.CopyTable, TCopyTable::ctInventory);

    refreshWith(QStringLiteral("Air"));
    ASSERT_EQ(invNumbers(), QList<qint64>{702});
    markInvRows({0});
    frame.btnInvenCopy->click();
    EXPECT_EQ(globalSettings.CopyTable, TCopyTable::ctInventory);
    // The copy keeps the inventory number, not the detail number 7021, and paste hands that same
    // number to openNew.
    EXPECT_EQ(globalSettings.CopyRecNo, 702);
    ASSERT_TRUE(frame.btnInvenPaste->isEnabled());
    frame.btnInvenPaste->click();
    EXPECT_EQ(openedNew, QList<qint64>{702});

    // Without the right to add inventory neither is offered.
    login.SetAccess(TLoginSecurity::AccessKind::Inventory, TSecAccessType::atRead);
    frame.ProcessMyLogin();
    EXPECT_FALSE(frame.btnInvenCopy->isEnabled());
    EXPECT_FALSE(frame.btnInvenPaste->isEnabled());
}

TEST_F(InventoryManagerTest, deleting_three_goes_on_past_one_with_reservations)
{
    // A single reservation on one of detail 7021's units is enough to hold back inventory 702.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select first 1 "
        "gen_id(RESERVATIONNO_GENERATOR, 1), INVENTORYINSTANCENO, 1 from INVENTORYINSTANCE where "
        "INVENTORYDETAIL_LINKNO = 7021");
    TfrInventoryManager &frame = openInventory();
    refreshWith(QString());
    // The manager's columns show one row per detail.
    ASSERT_TRUE(frame.CurrentQueryHasDetailColumn());
    const QList<qint64> details = invNumbers("INVENTORYDETAILNO");
    ASSERT_EQ(details.size(), 4);
    // One row of each inventory, the one with reservations second.
    markInvRows({int(details.indexOf(7011)), int(details.indexOf(7021)), int(details.indexOf(7031))});
    QString inventoriesChoice;
    // The answer is queued before DeleteManagerRecord(), because that call doesn't return while
    // the modal dialog is open.
    whenModalShows([&](QWidget &dialog) {
        auto &what = static_cast<TfmDeleteWhat &>(dialog);
        inventoriesChoice = what.rbDel2->text();
        what.rbDel2->click();
        what.Button1->click();
    });
    // Yes answers each question of this run, the one about reservations included, and the deletion
    // then goes on to 703.
    messages.answer = QMessageBox::Yes;
    frame.DeleteManagerRecord();
    EXPECT_EQ(inventoriesChoice, QStringLiteral("Delete selected Inventory Records entirely"));
    EXPECT_EQ(messages.questions.value(0), QStringLiteral("Delete 3 Inventory(s)?"));
    EXPECT_TRUE(messages.questions.contains(TfrInventoryManager::HasReservations));
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("2 of 3 Inventories were deleted.")});
    EXPECT_EQ(count("select count(*) from INVENTORY"), 1);
    EXPECT_EQ(count("select count(*) from INVENTORY where INVENTORYNO = 702"), 1);
    // Closing is requested for 702 as well, although its record stays in the table.
    EXPECT_EQ(closed, (QList<qint64>{701, 702, 703}));
    // The refused row stays marked.
    const QModelIndexList marked = frame.gResults->selectionModel()->selectedRows();
    ASSERT_EQ(marked.size(), 1);
    // The row is looked up in the list read before the deletion, so this check relies on the
    // remaining rows keeping their row numbers.
    EXPECT_EQ(details.at(marked.first().row()), 7021);
}

TEST_F(InventoryManagerTest, two_details_of_one_inventory_delete_exactly_those_two)
{
    seed(704, 4, {7041, 7042, 7043});
    TfrInventoryManager &frame = openInventory();
    refreshWith(QStringLiteral("Cruise"));
    const QList<qint64> details = invNumbers("INVENTORYDETAILNO");
    // Two details of 704 and one of 701: three pairs, two inventories.
    markInvRows({int(details.indexOf(7041)), int(details.indexOf(7043)), int(details.indexOf(7012))});
    // Stays -1 if the dialog never appears, which tells that failure apart from a disabled detail
    // choice (0).
    int detailChoices = -1;
    whenModalShows([&](QWidget &dialog) {
        auto &what = static_cast<TfmDeleteWhat &>(dialog);
        detailChoices = what.rbDel1->isEnabled() ? 1 : 0;
        what.rbDel1->click();
        what.Button1->click();
    });
    frame.DeleteManagerRecord();
    EXPECT_EQ(detailChoices, 1);
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL where INVENTORY_LINKNO = 704"), 1);
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL where INVENTORYDETAILNO = 7042"), 1);
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL where INVENTORYDETAILNO = 7011"), 1);
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL where INVENTORYDETAILNO = 7012"), 0);
    // Deleting details leaves their inventories in place: 701 keeps 7011, 704 keeps 7042, and 702
    // and 703 weren't marked, which makes four.
    EXPECT_EQ(count("select count(*) from INVENTORY"), 4);
}

TEST_F(InventoryManagerTest, one_inventory_is_confirmed_and_no_delete_right_deletes_nothing)
{
    TfrInventoryManager &frame = openInventory();
    refreshWith(QStringLiteral("Air"));
    markInvRows({0});
    whenModalShows([](QWidget &dialog) {
        auto &what = static_cast<TfmDeleteWhat &>(dialog);
        what.rbDel2->click();
        what.Button1->click();
    });
    messages.answer = QMessageBox::No;
    frame.DeleteManagerRecord();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete 1 Inventory(s)?")});
    EXPECT_EQ(count("select count(*) from INVENTORY where INVENTORYNO = 702"), 1);

    login.SetAccess(TLoginSecurity::AccessKind::Inventory, TSecAccessType::atRead | TSecAccessType::atWrite);
    messages.questions.clear();
    // No dialog answer is queued here: the frame refuses before it would ask what to delete.
    frame.DeleteManagerRecord();
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("You do not have adequate rights to delete this record.")});
    EXPECT_EQ(count("select count(*) from INVENTORY"), 3);

    // The frame's check only answers first: the server module refuses a session without the right too.
    login.SetAccess(TLoginSecurity::AccessKind::Inventory,
                    TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
    // Now the login has the delete right and the session lacks it, so the dialog and the question
    // pass and the refusal arrives as an error from the deletion itself.
    m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    whenModalShows([](QWidget &dialog) {
        auto &what = static_cast<TfmDeleteWhat &>(dialog);
        what.rbDel2->click();
        what.Button1->click();
    });
    messages.answer = QMessageBox::Yes;
    frame.DeleteManagerRecord();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("No permission to delete inventory."))) << messages.errors.first().toStdString();
    EXPECT_EQ(count("select count(*) from INVENTORY where INVENTORYNO = 702"), 1);
}
